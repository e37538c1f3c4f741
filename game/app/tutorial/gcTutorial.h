#pragma once
// The tutorial levels' steps: every level of a tutorial pack may come with step windows, one
// window file per step in the folder <pack>/tutorial/<level file's base name>/, shown one after
// another while the level runs. At start-up the manager loads, for every tutorial level, the
// step files meant for the running edition (filterStepsByPostfix) as windows, in the folder's
// sorted order; during play it shows step n of a level, hiding the step before, and remembers
// the level and step on screen so that the next step can be asked for.
//
// A step file is meant for the edition when its reference ("<folder> <file>") holds no "_" at
// all, or when the text from its first "_" to the "." after it (to its end without one) is the
// edition's "tutorial_postfix" ("_pc"): step1.xml and step1_pc.xml are kept, step1_ios.xml is not.
// The first "_" is sought in the whole reference, folder names included, so a tutorial pack's
// folder and its level files' names hold no "_" (every step of a folder tutorial_1 would be
// dropped).
//
// One manager per process (instance); main thread, but for build, which runs on the loading
// thread before the game phase.
#include <deque>
#include <map>
#include <string>
#include <vector>

class ZCPackRegistry;
class ZCWindow;
class ZCWindowManager;

// The references meant for the edition of `postfix`, in their order.
std::vector<std::string> filterStepsByPostfix(const std::deque<std::string>& references, const std::string& postfix);

class gcTutorial {
public:
    // The process's manager, built on first use and destroyed at exit.
    static gcTutorial& instance();
    // Tests make their own.
    gcTutorial() = default;
    gcTutorial(const gcTutorial&) = delete;
    gcTutorial& operator=(const gcTutorial&) = delete;

    // Keeps `windows` and loads the step windows of every level of the tutorial packs (category
    // 1, in the registry's order) through it; a step file that is missing or broken is fatal
    // there. A loaded window that is no step window (gcTutorialStep) is not a step. The first
    // list made for a level name stays.
    void build(ZCPackRegistry& packs, ZCWindowManager& windows, const std::string& postfix);
    // Shows step `index` of `level`: the step on screen is restarted when it is that step, else
    // hidden at once, and that step opened (queued when it is "is_in_stack"). Past the last step,
    // or for a level without steps, only the step on screen is hidden (the level and index stay).
    void showStep(const std::string& level, int index);
    // The step on screen hidden at once and forgotten, and the level emptied (a level closed, or
    // the tutorial left for the first regular level).
    void closeSteps();
    // Forgets the window manager, the steps and the lists (the windows go at exit).
    void clear();

    ZCWindowManager* windowManager = nullptr;
    ZCWindow* currentStep = nullptr;
    // Level name ("<pack>.<level file's base name>") -> the names of its step windows in order.
    std::map<std::string, std::vector<std::string>> steps;
    std::string levelName;
    int stepIndex = 0;

private:
    void hideCurrentStep();
};

/*
 * Turns the tutorial levels' step files into loaded windows once, then shows them by level name
 * and index. build filters each level's references, loads them through the window manager and
 * lists the window names under the level's name; showStep reads that list and opens or queues the
 * window it names. The lists hold names, looked up in the manager at each use, while currentStep
 * is a plain pointer to the window shown last. Until build has run, showStep finds no list and
 * opens nothing.
 */
#include "game/app/tutorial/gcTutorial.h"

#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "game/app/tutorial/gcTutorialStep.h"

namespace {
const char* const kName = "name";
}  // namespace

std::vector<std::string> filterStepsByPostfix(const std::deque<std::string>& references, const std::string& postfix) {
    std::vector<std::string> kept;
    for (const std::string& reference : references) {
        const std::size_t underscore = reference.find('_');
        if (underscore == std::string::npos) {
            kept.push_back(reference);
            continue;
        }
        // Sought from the underscore on, so an earlier dot does not count: in "step1_pc.xml" the
        // "_" is at 5 and the "." at 8, which leaves the three characters "_pc".
        const std::size_t dot = reference.find('.', underscore);
        const std::size_t length = dot == std::string::npos ? std::string::npos : dot - underscore;
        if (reference.compare(underscore, length, postfix) == 0) kept.push_back(reference);
    }
    return kept;
}

gcTutorial& gcTutorial::instance() {
    // Never destroyed: a thread still loading when the process ends may use it after exit() began.
    static gcTutorial& tutorial = *new gcTutorial();
    return tutorial;
}

void gcTutorial::build(ZCPackRegistry& packs, ZCWindowManager& windows, const std::string& postfix) {
    windowManager = &windows;
    for (ZCPack& pack : packs.category(ZCPackRegistry::CATEGORY_TUTORIAL)) {
        for (int i = 0; i < pack.levelCount(); ++i) {
            ZCLevel* level = pack.level(i);
            const ZCProperty* name = level->properties.find(kName);
            std::vector<std::string> names;
            for (const std::string& reference : filterStepsByPostfix(level->tutorialFiles, postfix)) {
                ZCWindow* window = windows.loadWindow(reference);
                auto* step = dynamic_cast<gcTutorialStep*>(window);
                // A window skipped here takes no index: if the second of three is skipped, the
                // third becomes step 1.
                if (!step) continue;
                step->tutorial = this;
                names.push_back(window->name);
            }
            if (!names.empty() && name) steps.emplace(name->text, std::move(names));
        }
    }
}

// The step's name is read through currentStep, so the window must still exist; a step that is no
// longer open is just forgotten.
void gcTutorial::hideCurrentStep() {
    if (!currentStep) return;
    if (windowManager)
        if (ZCWindow* open = windowManager->findOpen(currentStep->name)) open->hide(true);
    currentStep = nullptr;
}

void gcTutorial::showStep(const std::string& level, int index) {
    const auto found = steps.find(level);
    if (found == steps.end() || index < 0 || index >= static_cast<int>(found->second.size()) || !windowManager) {
        hideCurrentStep();
        return;
    }
    ZCWindow* window = windowManager->findLoaded(found->second[static_cast<std::size_t>(index)]);
    // A listed window the manager does not find leaves the step on screen, the level and the index
    // unchanged.
    if (!window) return;
    if (window == currentStep) {
        if (auto* step = dynamic_cast<gcTutorialStep*>(window)) step->restart();
    } else {
        hideCurrentStep();
        const auto* step = dynamic_cast<gcTutorialStep*>(window);
        if (step && step->isInStack())
            windowManager->enqueue(window->name);
        else
            windowManager->open(window->name, false);
    }
    currentStep = window;
    levelName = level;
    stepIndex = index;
}

void gcTutorial::closeSteps() {
    hideCurrentStep();
    levelName.clear();
}

// Drops the pointers without touching the windows, so nothing is hidden here.
void gcTutorial::clear() {
    currentStep = nullptr;
    windowManager = nullptr;
    steps.clear();
    levelName.clear();
    stepIndex = 0;
}

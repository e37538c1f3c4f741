#pragma once
// The finish window of a won level (windows "GP_Finish" for regular packs and "Tutorial_Finish"
// for tutorial packs, _type "TWindow_GameFinish"): the level's results, one to three stars
// popping in one after another, and the ways on. The puzzle screen hands it its results block
// (setResults) when the level is won and queues it some seconds later.
//
// Widgets: buttons 1 next level, 2 restart (after "Confirm_Restart_In_Finish"; no heart is
// taken), 3 back to the level list; labels 4 the level's time, 5 hints used, 6 mistakes,
// 7 money earned, 8 the level's best time, 9 the level's number through its own text (one
// integer directive), 10 the player's money. A label that is missing or no label is skipped.
// The settings element, after the GUI element (it names widgets of the tree):
//   <settings>
//     <param key="star_image_1" value="21"/> ...2, ...3   ids of the one-, two- and three-star
//                                                          pictures, exactly one shown
//     <param key="star_one" value="31"/> star_two, star_three   ids of the animated stars
//     <param key="star_time" value="0.35"/>  seconds between two stars, and each one's wobble
//     <param key="star_amplitude" .../> star_frequency, star_decay   the wobble (ZCBot_Blob)
//   </settings>
// The animated stars are images of a two-half texture: the left half the empty star, the right
// half the won one, which they show as they pop in. Without all three of them none pops.
// Stars: 3 for no mistake, 2 for one, 1 for more.
#include <string>
#include <vector>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/gui/windows/ZCWindow.h"
#include "game/app/windows/gcLevelResultsWindow.h"

namespace ZEM {
class ZC_GUI_OBJECT;
}

class gcWindow_GameFinish : public ZCWindow, public gcLevelResultsWindow {
public:
    static constexpr int NEXT_ID = 1, RESTART_ID = 2, BACK_ID = 3;
    static constexpr int TIME_ID = 4, HINTS_ID = 5, MISTAKES_ID = 6, EARNED_ID = 7, BEST_ID = 8, NUMBER_ID = 9,
                         MONEY_ID = 10;

    ~gcWindow_GameFinish() override = default;

    // The settings, and the three animated stars.
    void loadSettings(const pugi::xml_node& element) override;
    // Keeps the block and fills the labels and the star picture; the animated stars hide.
    void setResults(const gcLevelResult* results) override;
    // The ad of the finish, the level paused, the money labels again.
    void onBeforeShow() override;
    // The won stars pop in.
    void onShown() override;
    void onControl(int id) override;

    // 3, 2 or 1 by the results' mistakes (3 without results).
    int starCount() const;
    void onRestartAnswer(int answer);

    std::wstring numberFormat;
    const gcLevelResult* results = nullptr;  // not owned
    ZCPropertyMap settings;
    std::vector<ZEM::ZC_GUI_OBJECT*> animatedStars;

private:
    ZEM::ZC_GUI_OBJECT* settingWidget(const char* key);
    float settingFloat(const char* key) const;
    void showMoney();
    static void restartAnswered(void* self, int answer);
    // The fade's closure to the pack (or tutorial-pack) list.
    static void fadeToPacks(void* self);
};

ZCWindow* createGameFinishWindow();
// Enters "TWindow_GameFinish" into gWindowTypes (done by a static initialiser); true.
bool registerGameFinishWindow();

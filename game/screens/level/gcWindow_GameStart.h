#pragma once
// The level start window (window "GP_Start", _type "TWindow_GameStart"): it holds the level
// back while it shows the level's number and a tip, and lets it run when it goes. Widgets:
// button 1 closes it; label 2 shows the level's number through its own text, which holds one
// integer directive ("Level %d"); label 3 shows the tip. The settings element lists the tips
// as string keys under the keys "0", "1", ... and nothing else:
//   <settings><param key="0" value="tip_0"/><param key="1" value="tip_1"/></settings>
// When it has hidden the level resumes and the level's first tutorial step shows (when the
// level has tutorial steps).
#include <string>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/gui/windows/ZCWindow.h"

class gcWindow_GameStart : public ZCWindow {
public:
    static constexpr int CLOSE_ID = 1, NUMBER_ID = 2, TIP_ID = 3;

    ~gcWindow_GameStart() override = default;

    void loadSettings(const pugi::xml_node& element) override;
    // Pauses the level, shows its number and a new random tip.
    void onBeforeShow() override;
    void onHidden() override;
    void onControl(int id) override;

    // The index of the tip to show: the shared random state is seeded from the frame timer's
    // millisecond stamp, then, with n tips, stepped once and taken modulo n; with one tip it is
    // 0 and the state is not stepped; without tips -1 (an empty tip).
    int pickTip();

    std::wstring numberFormat;
    ZCPropertyMap settings;
};

ZCWindow* createGameStartWindow();
// Enters "TWindow_GameStart" into gWindowTypes (done by a static initialiser); true.
bool registerGameStartWindow();

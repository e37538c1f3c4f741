#pragma once
// The hearts bar (window "Heart", _type "GG_WINDOW_HEALTH"): label 1 shows how many hearts the
// current player has, label 2 the time until the next heart comes back, or, while the hearts
// are full, its own window-file text, which is a string key (the idle text). The labels follow
// the player once a second while the bar is open and at every show. A click on the bar opens
// "FeedBack_Heart", which hides again as soon as it has shown.
#include <string>

#include "engine/gui/windows/ZCWindow.h"

namespace ZEM {
class ZC_GUI_WLABEL;
}

class gcWindow_BarHealth : public ZCWindow {
public:
    static constexpr int COUNT_ID = 1, TIME_ID = 2;

    ~gcWindow_BarHealth() override = default;

    // Finds the labels and takes the idle text from label 2's key.
    void onGuiLoaded(const pugi::xml_node& element) override;
    void onBeforeShow() override;
    // Counts frame steps; refreshes once a whole second has gathered.
    void update() override;
    void onControl(int id) override;

    // The labels from the current player's hearts (nothing without a player).
    void refreshHearts();

    float secondCounter = 0.0f;
    std::wstring idleText;
    ZEM::ZC_GUI_WLABEL* countLabel = nullptr;
    ZEM::ZC_GUI_WLABEL* timeLabel = nullptr;

private:
    static void onFeedbackShown(void* self);
};

ZCWindow* createBarHealthWindow();
// Enters "GG_WINDOW_HEALTH" into gWindowTypes (done by a static initialiser); true.
bool registerBarHealthWindow();

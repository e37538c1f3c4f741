#pragma once
// The title screen ("Title", _type "GG_WINDOW_TITLE"), the first screen on the desktop: play
// (widget 1), options (2) and exit (3). The greeting line "Title_Top" opens with it and goes at
// once when it hides. Play and options need a player: without one the name prompt asks first,
// and a valid name becomes the current player before the action goes on. Play fades into the
// pack screen through "Fade_Transition"; exit asks "Confirm_Exit" and a yes ends the main loop.
#include <string>

#include "engine/gui/windows/ZCWindow.h"

class gcWindow_Title : public ZCWindow {
public:
    static constexpr int PLAY_ID = 1, OPTIONS_ID = 2, EXIT_ID = 3;
    static constexpr const char* NAME = "Title";
    static constexpr const char* TOP = "Title_Top";
    static constexpr const char* FADE = "Fade_Transition";
    static constexpr const char* OPTIONS = "Options";
    static constexpr const char* CONFIRM_EXIT = "Confirm_Exit";

    void onBeforeShow() override;
    void onBeforeHide() override;
    // Other ids do nothing.
    void onControl(int id) override;

    // "Fade_Transition" opens; once it covers the screen this window goes at once, the pack
    // screen comes (gcGame::showPacks) and the fade uncovers it.
    void fadeToPacks();

private:
    enum class Action { NONE, PLAY, OPTIONS };
    // Runs `action` now with a current player, else after a valid name.
    void withPlayer(Action action);
    void run(Action action);
    static void onNameEntered(void* self, bool accepted, const std::wstring& name);
    static void onFadeShown(void* self);
    static void onExitAnswer(void* self, bool yes);

    Action m_pending = Action::NONE;
};

// The creator of "GG_WINDOW_TITLE".
ZCWindow* createTitleWindow();
// Enters "GG_WINDOW_TITLE" into gWindowTypes (done by a static initialiser); true.
bool registerTitleWindow();

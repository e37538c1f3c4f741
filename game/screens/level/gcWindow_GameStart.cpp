/*
 * Holds a level back while its start window is up. The show step pauses the game and fills the
 * number and tip labels, the close control only hides the window, and the hidden step resumes the
 * game and asks for the level's tutorial step 0. Pause and resume sit in different callbacks, so a
 * change to one needs a matching change to the other.
 */
#include "game/screens/level/gcWindow_GameStart.h"

#include "engine/core/app/ZCFrameTimer.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/core/text/gRandomState.h"
#include "engine/gamedata/packs/ZCLevel.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/screens/ScreenWindowOps.h"

namespace {
const char* const kType = "TWindow_GameStart";
}  // namespace

void gcWindow_GameStart::loadSettings(const pugi::xml_node& element) { settings.load(element); }

int gcWindow_GameStart::pickTip() {
    gRandomState = gFrameTimer ? gFrameTimer->latestStamp : 0u;
    const std::uint32_t count = static_cast<std::uint32_t>(settings.entries().size());
    if (count == 0) return -1;
    if (count == 1) return 0;
    return static_cast<int>(nextRandomState() % count);
}

void gcWindow_GameStart::onBeforeShow() {
    runScreenCommand("gameplay::pause");
    setLabelNumber(findWindowLabel(*this, NUMBER_ID), numberFormat, currentLevelNumber());

    std::wstring tip;
    // With three tips the index is 0, 1 or 2 and is looked up as the key "0", "1" or "2". A gap in
    // the numbering finds no key, and the label then gets an empty text instead of keeping the tip
    // of an earlier show.
    const int index = pickTip();
    const ZCProperty* key = index >= 0 ? settings.find(std::to_string(index)) : nullptr;
    if (key)
        if (const gcAppContext* app = screenApp()) tip = app->stringTable.lookupWide(key->text);
    setLabelText(findWindowLabel(*this, TIP_ID), tip);
}

void gcWindow_GameStart::onHidden() {
    runScreenCommand("gameplay::resume");
    const ZCLevel* level = screenLevel();
    gcTutorial::instance().showStep(level ? level->properties.textOf("name") : std::string(), 0);
}

void gcWindow_GameStart::onControl(int id) {
    if (id == CLOSE_ID) hideWindowItself(*this);
}

ZCWindow* createGameStartWindow() { return new gcWindow_GameStart; }

bool registerGameStartWindow() {
    gWindowTypes().add(kType, &createGameStartWindow);
    return true;
}

namespace {
const bool kRegistered = registerGameStartWindow();
}  // namespace

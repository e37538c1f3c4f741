/*
 * Edits the current player's options live and can take them back. The show step keeps a copy of
 * the player and the full-screen setting, the handlers write each change straight into the player
 * or the configuration and post its event, and cancel writes the kept values back and posts the
 * events again. OK therefore only has to save. With no current player at the show, the handlers
 * that change options do nothing.
 */
#include "game/screens/options/gcWindow_Options.h"

#include <algorithm>
#include <cmath>

#include "engine/core/app/DesignSize.h"
#include "engine/core/app/gDesktopSize.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/widgets/ZC_GUI_SIMPLE_SLIDER.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/player/gcPlayer.h"
#include "game/screens/ScreenWindowOps.h"

namespace {

const char* const kType = "GG_WINDOW_OPTIONS";
const char* const kHelp = "Help";
const char* const kCredits = "Credits";
// The control of "Credits" that closes it.
constexpr int kCreditsClose = 1;
bool fullscreenSetting() { return gcConfig::instance()->gameMap.intOf(gcConfig::KEY_FULLSCREEN) != 0; }

bool desktopPlatform() { return !gcConfig::instance()->isMobilePlatform(); }

}  // namespace

gcWindow_Options::gcWindow_Options() = default;

gcWindow_Options::~gcWindow_Options() = default;

ZEM::ZC_GUI_SIMPLE_SLIDER* gcWindow_Options::slider(int id) {
    return dynamic_cast<ZEM::ZC_GUI_SIMPLE_SLIDER*>(gui->root->findById(id));
}

ZEM::ZC_GUI_CHECKBOX_INTERFACE* gcWindow_Options::checkBox(int id) {
    return dynamic_cast<ZEM::ZC_GUI_CHECKBOX_INTERFACE*>(gui->root->findById(id));
}

void gcWindow_Options::setSlider(int id, float value) {
    ZEM::ZC_GUI_SIMPLE_SLIDER* found = slider(id);
    if (!found) return;
    // Volumes live on the sliders' 0 to 1 scale; an older profile's 0 to 100 is held at the end.
    value = std::clamp(value, 0.0f, 1.0f);
    found->value = value;
    // A slider without a track has no travel to place the thumb on yet, so only the value is
    // stored.
    if (!found->track) return;  // the first load puts the thumb at the value
    // The thumb's centre runs over the travel (track less thumb), from its left end.
    ZEM::ZS_TRANSFORM3 trackWorld;
    found->track->transform->toWorld(trackWorld);
    // The track's position is its centre, so half the travel to the left is the thumb's place for
    // 0. With the centre at 400 and a travel of 200, left is 300, and a value of 0.25 puts the
    // thumb at 350.
    const float left = trackWorld.position.x - found->travel * 0.5f;
    found->setThumbX(static_cast<int>(std::lround(left + value * found->travel)));
    // The thumb stands on a whole pixel; the value stays the stored one, so opening the window
    // again and again never moves it.
    found->value = value;
}

float gcWindow_Options::sliderValue(int id) {
    ZEM::ZC_GUI_SIMPLE_SLIDER* found = slider(id);
    return found ? found->value : 0.0f;
}

void gcWindow_Options::onGuiLoaded(const pugi::xml_node&) {
    setSlider(SOUND, 0.5f);
    setSlider(MUSIC, 0.5f);
    if (ZEM::ZC_GUI_CHECKBOX_INTERFACE* box = checkBox(FULLSCREEN)) box->setChecked(false, true);
    if (ZEM::ZC_GUI_CHECKBOX_INTERFACE* box = checkBox(GAME_CURSOR)) box->setChecked(true, true);
}

void gcWindow_Options::onBeforeShow() {
    // Taken again at each show, because the current player may have changed since the last one. A
    // null here also stops restore, even if a copy from an earlier show is still held.
    player = screenPlayer();
    if (!player) return;
    // The whole player is copied, but restore takes only the two volumes and the cursor choice
    // from it, so other changes made to the player meanwhile survive a cancel.
    backup = std::make_unique<gcPlayer>(*player);
    fullscreenAtOpen = fullscreenSetting();
    m_fullscreenShown = fullscreenAtOpen;
    setSlider(MUSIC, player->musicVolume);
    setSlider(SOUND, player->soundVolume);
    // On a mobile platform the show step leaves both check boxes as they are, and restore skips
    // their values in the same way.
    if (!desktopPlatform()) return;
    if (ZEM::ZC_GUI_CHECKBOX_INTERFACE* box = checkBox(GAME_CURSOR)) box->setChecked(player->gameCursor, true);
    ZEM::ZC_GUI_CHECKBOX_INTERFACE* box = checkBox(FULLSCREEN);
    // A desktop smaller than the game's picture has no windowed game to offer.
    if (gDesktopWidth >= ZEM::DESIGN_WIDTH && gDesktopHeight >= ZEM::DESIGN_HEIGHT) {
        if (box) box->setChecked(fullscreenSetting(), true);
        return;
    }
    if (box) {
        box->setEnabled(false);
        box->setVisible(false);
    }
    if (ZEM::ZC_GUI_OBJECT* caption = gui->root->findById(FULLSCREEN_CAPTION)) caption->setVisible(false);
}

// Compares the setting with the one last shown, so the box is touched only when it differs. The
// FULLSCREEN control updates m_fullscreenShown itself. Without that, the player's own click would
// look like an outside change here, fullscreenAtOpen would move with it, and cancel could no
// longer undo the click.
void gcWindow_Options::update() {
    if (!player || !desktopPlatform()) return;
    const bool now = fullscreenSetting();
    if (now == m_fullscreenShown) return;
    m_fullscreenShown = now;
    fullscreenAtOpen = now;
    if (ZEM::ZC_GUI_CHECKBOX_INTERFACE* box = checkBox(FULLSCREEN)) box->setChecked(now, true);
}

ZEM::ZS_GUI_EVENT* gcWindow_Options::onMouseMove() {
    // The base class handles the move first, so the slider's value read below is the one after
    // this step of the drag.
    ZEM::ZS_GUI_EVENT* event = ZCWindow::onMouseMove();
    if (!event || event->code == ZEM::GUI_EVENT_NONE || !player) return event;
    if (event->id == SOUND) {
        player->soundVolume = sliderValue(SOUND);
        postScreenEvent(EVENT_SOUND_VOLUME_CHANGED);
    } else if (event->id == MUSIC) {
        player->musicVolume = sliderValue(MUSIC);
        postScreenEvent(EVENT_MUSIC_VOLUME_CHANGED);
    }
    return event;
}

void gcWindow_Options::restore() {
    if (!player || !backup) return;
    if (desktopPlatform()) {
        // All values go back before the first event is posted, so whoever answers an event finds
        // the restored state and not a mix of old and new.
        player->gameCursor = backup->gameCursor;
        gcConfig::instance()->gameMap.setBool(gcConfig::KEY_FULLSCREEN, fullscreenAtOpen);
    }
    player->soundVolume = backup->soundVolume;
    player->musicVolume = backup->musicVolume;
    // What was applied during the visit goes back too: the volumes heard, and on the desktop the
    // display mode and the cursor, follow the restored values.
    postScreenEvent(EVENT_SOUND_VOLUME_CHANGED);
    postScreenEvent(EVENT_MUSIC_VOLUME_CHANGED);
    if (desktopPlatform()) {
        postScreenEvent(EVENT_FULLSCREEN_CHANGED);
        postScreenEvent(EVENT_CURSOR_CHANGED);
    }
}

// The user word is the credits window itself, so the closure does not depend on the options
// window.
void gcWindow_Options::onCreditsClick(void* credits, int id) {
    if (id == kCreditsClose) static_cast<ZCWindow*>(credits)->hide(false);
}

void gcWindow_Options::onControl(int id) {
    switch (id) {
        case OK:
            // The changes are already in the player and the configuration, so keeping them takes
            // no more than the save.
            if (gcGame* game = screenGame()) game->save();
            hideOpenWindow(manager, name, false);
            break;
        case CANCEL:
            restore();
            hideOpenWindow(manager, name, false);
            break;
        case HELP:
            // Going to help neither saves nor restores. The values applied so far stay in force,
            // and the next show takes a new copy that includes them.
            hideOpenWindow(manager, name, false);
            openScreenWindow(manager, kHelp);
            break;
        case CREDITS:
            if (ZCWindow* credits = openScreenWindow(manager, kCredits))
                credits->clickClosure = {credits, &gcWindow_Options::onCreditsClick};
            break;
        case FULLSCREEN:
            if (!player) break;
            // The box already shows the player's choice when the control arrives, so its state is
            // the wanted mode. The setting is read back only after the event, since it may not
            // have followed the request.
            if (ZEM::ZC_GUI_CHECKBOX_INTERFACE* box = checkBox(FULLSCREEN))
                gcConfig::instance()->setFullscreen(box->isChecked());
            postScreenEvent(EVENT_FULLSCREEN_CHANGED);
            // The box shows the mode that took: a full screen the window could not enter leaves
            // it unticked.
            m_fullscreenShown = fullscreenSetting();
            if (ZEM::ZC_GUI_CHECKBOX_INTERFACE* box = checkBox(FULLSCREEN)) box->setChecked(m_fullscreenShown, true);
            break;
        case GAME_CURSOR:
            if (!player) break;
            if (ZEM::ZC_GUI_CHECKBOX_INTERFACE* box = checkBox(GAME_CURSOR)) player->gameCursor = box->isChecked();
            postScreenEvent(EVENT_CURSOR_CHANGED);
            break;
        case SOUND:
            if (!player) break;
            player->soundVolume = sliderValue(SOUND);
            postScreenEvent(EVENT_SOUND_VOLUME_CHANGED);
            break;
        case MUSIC:
            if (!player) break;
            player->musicVolume = sliderValue(MUSIC);
            postScreenEvent(EVENT_MUSIC_VOLUME_CHANGED);
            break;
        default:
            break;
    }
}

ZCWindow* createOptionsWindow() { return new gcWindow_Options; }

namespace {
// The comma expression registers the type and then yields true, which gives the static initialiser
// a value to store.
const bool kRegistered = (gWindowTypes().add(kType, &createOptionsWindow), true);
}  // namespace

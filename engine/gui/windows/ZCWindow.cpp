/*
 * The code runs a window from its XML description through showing, living and hiding. load fills
 * the fields and builds the widgets, computePlacement derives where the window rests, enters and
 * leaves, and prepare takes the resources. show and hide only queue bots and a timer; tick
 * advances them, and the timer's callback settles the state and runs the hooks. The flags showing,
 * hiding, inTransition and closed tie this together: they decide whether a show is accepted,
 * whether input is refused and whether a tick does any work.
 */
#include "engine/gui/windows/ZCWindow.h"

#include <cstring>
#include <deque>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/app/gScreenSize.h"
#include "engine/core/geometry/ZS_COLOR.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_SLEEP.h"
#include "engine/graphics/behaviours/first_generation/ZT_BOT_SLEEP.h"
#include "engine/graphics/behaviours/second_generation/BotFactories.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Animation.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiHide.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiShow.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_LerpTick.h"
#include "engine/graphics/rendering/ZS_TEXTURE.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Move.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_MoveLoop.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "platform/GpuDevice.h"

namespace {
const char* const kName = "_name";
const char* const kTypeOpen = "_typeOpen";
const char* const kTypeClose = "_typeClose";
const char* const kTypePos = "_typePos";
const char* const kTimeShow = "_timeShow";
const char* const kTimeHide = "_timeHide";
const char* const kDelayHide = "_delayHide";
const char* const kDelayShow = "_delayShow";
const char* const kModal = "_modal";
const char* const kLayerPlain = "layer";
const char* const kLayer = "_layer";
const char* const kPosition = "_position";
const char* const kGui = "GUI";
const char* const kBackground = "background";
const char* const kStartColor = "START_COLOR";
const char* const kEndColor = "END_COLOR";
const char* const kSize = "SIZE";
const char* const kBots = "bots";
const char* const kSounds = "sounds";
const char* const kItem = "item";
const char* const kId = "id";
const char* const kSound = "sound";
const char* const kSettings = "settings";
const char* const kSettingsUpper = "SETTINGS";
const char* const kBotType = "type";
const char* const kBotGui = "gui";
const char* const kMove = "move";
const char* const kMoveLoop = "move_loop";
const char* const kAnimation = "animation";
const char* const kShow = "show";
const char* const kHide = "hide";

// Where an instant show keeps the window until its delay is spent: off every screen.
constexpr float kParked = -1000.0f;

float floatOf(const pugi::xml_attribute& attribute) {
    // A missing attribute reads as empty text, so both it and text that is no number give 0.
    float value = 0.0f;
    return tryParseFloat(attribute.value(), value) ? value : 0.0f;
}

std::uint32_t uintOf(const pugi::xml_attribute& attribute) {
    std::uint32_t value = 0;
    return tryParseUInt(attribute.value(), value) ? value : 0u;
}

// True when the text begins with 1, t, T, y or Y.
bool firstCharacterTrue(const char* text) { return text[0] != 0 && std::strchr("1tTyY", text[0]) != nullptr; }

float screenWidth() { return static_cast<float>(gScreenWidth); }
float screenHeight() { return static_cast<float>(gScreenHeight); }

// `placement` stands at the screen fractions (fx, fy).
void placeAt(ZEM::ZS_TRANSFORM3_AUTO& placement, float fx, float fy) {
    // The fractions are kept beside the pixels they give, because offScreen works from the
    // fractions. On a screen 1280 wide, 0.5 is stored and x becomes 640.
    placement.autoX = fx;
    placement.autoY = fy;
    placement.position.x = screenWidth() * fx;
    placement.position.y = screenHeight() * fy;
}

// The place a move of `type` starts from (showing) or ends at (hiding), from the resting place;
// the whole resting place for the types that do not move.
ZEM::ZS_TRANSFORM3_AUTO offScreen(const ZEM::ZS_TRANSFORM3_AUTO& rest, ZEM::ZE_SHOW_TYPE type, bool showing) {
    ZEM::ZS_TRANSFORM3_AUTO place = rest;
    const float fx = rest.autoX, fy = rest.autoY;
    // The fractions are mirrored about the screen's edges. For a window resting at half of a 720
    // high screen, SH_MOVE_UP starts at 3 * 0.5 = 1.5, which is y 1080, and leaves to -0.5, which
    // is y -360. The window thus keeps one direction through both moves, and SH_MOVE_DOWN swaps
    // the two places.
    switch (type) {
        case ZEM::SH_MOVE_UP:
            showing ? placeAt(place, fx, 3.0f * fy) : placeAt(place, fx, -fy);
            break;
        case ZEM::SH_MOVE_DOWN:
            showing ? placeAt(place, fx, -fy) : placeAt(place, fx, 3.0f * fy);
            break;
        case ZEM::SH_MOVE_LEFT:
            showing ? placeAt(place, 3.0f * fx, fy) : placeAt(place, -fx, fy);
            break;
        case ZEM::SH_MOVE_RIGHT:
            showing ? placeAt(place, -fx, fy) : placeAt(place, 3.0f * fx, fy);
            break;
        default:
            break;
    }
    return place;
}

}  // namespace

ZCWindow::ZCWindow() : gui(new ZEM::ZC_GUI_CONTAINER), liveTransform(new ZEM::ZS_TRANSFORM3_AUTO) {
    // All widgets hang below this one transform, so a transition moves the whole window by
    // changing it alone.
    gui->root->transform->parent = liveTransform;
    // The callbacks carry the window's address as a plain word and the static functions cast it
    // back, so the window has to stay at this address while a timer can still fire.
    hiddenCallback.userWord = reinterpret_cast<ZCCallback::Word>(this);
    hiddenCallback.function = &ZCWindow::onHideFinished;
    shownCallback.userWord = reinterpret_cast<ZCCallback::Word>(this);
    shownCallback.function = &ZCWindow::onShowFinished;
}

ZCWindow::~ZCWindow() {
    // Bots hold pointers to widget transforms, the background's mesh and the live transform, so
    // they go before the things they point at.
    contentBots.clear();
    transitionBots.clear();
    contentObjects.clear();
    delete gui;
    delete background;
    delete liveTransform;
}

// --- loading ----------------------------------------------------------------------------------

void ZCWindow::load(const pugi::xml_node& element) {
    // An absent attribute leaves its field as it was. The order matters: the show types are read
    // before the times that depend on them, and the position type before the position.
    if (pugi::xml_attribute a = element.attribute(kName)) name = a.value();
    if (pugi::xml_attribute a = element.attribute(kTypeOpen)) openType = ZEM::parseShowType(a.value());
    if (pugi::xml_attribute a = element.attribute(kTypeClose)) closeType = ZEM::parseShowType(a.value());
    if (pugi::xml_attribute a = element.attribute(kTypePos)) posType = ZEM::parsePosType(a.value());
    // The show time also serves as the hide time unless the next line finds one of its own: 0.5
    // alone gives 0.5 for both, and a hide time of 0.2 beside it then replaces the second. An
    // SH_MOMENTAL type ignores its time.
    if (pugi::xml_attribute a = element.attribute(kTimeShow); a && openType != ZEM::SH_MOMENTAL)
        showTime = hideTime = floatOf(a);
    if (pugi::xml_attribute a = element.attribute(kTimeHide); a && closeType != ZEM::SH_MOMENTAL) hideTime = floatOf(a);
    if (pugi::xml_attribute a = element.attribute(kDelayHide)) hideDelay = floatOf(a);
    if (pugi::xml_attribute a = element.attribute(kDelayShow)) showDelay = floatOf(a);
    if (pugi::xml_attribute a = element.attribute(kModal)) modal = firstCharacterTrue(a.value());
    if (pugi::xml_attribute a = element.attribute(kLayerPlain)) layer = uintOf(a);
    // Read second, so this spelling wins when both are present.
    if (pugi::xml_attribute a = element.attribute(kLayer)) layer = uintOf(a);
    if (pugi::xml_attribute a = element.attribute(kPosition)) {
        ZEM::ZS_VECTOR2 at;
        at.parse(a.value());
        // The same two numbers are pixels or screen fractions depending on the position type.
        // POS_MIDDLE_SCREEN uses neither; computePlacement sets that place.
        if (posType == ZEM::POS_IN_PIX) {
            target.position = {at.x, at.y, 0.0f};
        } else if (posType == ZEM::POS_SCREEN_FRACTION) {
            placeAt(target, at.x, at.y);
        }
    }

    // This hook sees the attributes but no widgets yet; onGuiLoaded runs once the widgets exist.
    onLoad(element);

    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        const char* childName = child.name();
        if (std::strcmp(childName, kGui) == 0) {
            gui->loadFromXml(child);
            onGuiLoaded(child);
        } else if (std::strcmp(childName, kBackground) == 0) {
            readBackground(child);
        } else if (std::strcmp(childName, kBots) == 0) {
            readBots(child);
        } else if (std::strcmp(childName, kSounds) == 0) {
            readSounds(child);
        }
    }
    // Settings come after all other children, wherever they stand in the XML, so loadSettings can
    // rely on the widgets, bots and sounds. The upper-case name is tried only when the lower-case
    // one is absent.
    pugi::xml_node settings = element.child(kSettings);
    if (!settings) settings = element.child(kSettingsUpper);
    if (settings) loadSettings(settings);
}

void ZCWindow::readBackground(const pugi::xml_node& element) {
    // A second background element replaces the first; with none yet, deleting null does nothing.
    delete background;
    background = new ZEM::G_SPRITE(element.text().get());
    ZEM::ZS_COLOR color;
    // A colour that is missing or does not parse leaves the field's earlier value in place.
    if (color.parse(element.attribute(kStartColor).value())) backgroundStartColor = color.toU32();
    if (color.parse(element.attribute(kEndColor).value())) backgroundEndColor = color.toU32();
    if (pugi::xml_attribute a = element.attribute(kSize)) {
        ZEM::ZS_VECTOR2 size;
        size.parse(a.value());
        background->setSize(size.x, size.y);
    }
    // TILE="1": the picture repeats at its own size over the background's size.
    if (element.attribute("TILE").as_bool()) background->setTiled(true);
    background->setColor(backgroundStartColor);
    // The centre of the screen, computed by the same expression that coversScreen compares with.
    background->transform()->position = {screenWidth() * 0.5f, screenHeight() * 0.5f, 0.0f};
    background->setAnchor(ZEM::HS_MID);
}

void ZCWindow::readBots(const pugi::xml_node& element) {
    for (pugi::xml_node child : element.children()) {
        if (child.type() != pugi::node_element) continue;
        // The entry is made in the list first and filled in place.
        botDescriptions.emplace_back();
        botDescriptions.back().load(child);
    }
}

void ZCWindow::readSounds(const pugi::xml_node& element) {
    // When an id occurs twice, the later sound replaces the earlier one.
    for (pugi::xml_node item : element.children(kItem))
        sounds[parseInt(item.attribute(kId).value())] = item.attribute(kSound).value();
}

std::string ZCWindow::clickSound(int id) const {
    // Looked up without inserting, so asking for an id that has no sound leaves the map unchanged
    // and gives an empty string.
    auto found = sounds.find(id);
    return found != sounds.end() ? found->second : std::string();
}

// --- placement and resources ------------------------------------------------------------------

void ZCWindow::computePlacement() {
    // The resting place has to be final before the next two lines, since both the entry and the
    // exit are derived from it. Run this after load, which supplies the types and the position.
    if (posType == ZEM::POS_MIDDLE_SCREEN) placeAt(target, 0.5f, 0.5f);
    showFrom = offScreen(target, openType, true);
    hideTo = offScreen(target, closeType, false);
    placeAtShowFrom();
}

void ZCWindow::placeAtShowFrom() {
    // The show-from place's own position: for the moves it is the screen size times its
    // fractions, and a window that rests at a point in pixels keeps that point when it fades or
    // jumps in.
    liveTransform->autoX = showFrom.autoX;
    liveTransform->autoY = showFrom.autoY;
    liveTransform->position.x = showFrom.position.x;
    liveTransform->position.y = showFrom.position.y;
}

void ZCWindow::prepare() {
    if (prepared) return;
    // Set before the work, so a hook that asks for prepare again returns at once instead of taking
    // the resources twice.
    prepared = true;
    gui->loadResources();
    if (background) background->acquireTexture();
    contentObjects.sendMessage(ZEM::MSG_PREPARE, 0, 0, 0, nullptr);
    onPrepared();
}

void ZCWindow::unloadNow() {
    // Both flags are cleared first: the request is spent, and a later prepare will load everything
    // again. collectResources comes last, when the widgets, the background, the content objects
    // and the hook have each had their turn to let go.
    unloadRequested = false;
    prepared = false;
    gui->unloadResources();
    if (background) background->releaseTexture();
    contentObjects.sendMessage(ZEM::MSG_RELEASE, 0, 0, 0, nullptr);
    onUnloaded();
    collectResources();
}

// --- transitions ------------------------------------------------------------------------------

void ZCWindow::applyFadeAlpha(std::uintptr_t window, float* alpha) {
    // A static function with the window as a plain word, because the fade bot stores just a
    // function and a number.
    reinterpret_cast<ZCWindow*>(window)->gui->root->setAlpha(*alpha);
}

void ZCWindow::restoreAlpha() {
    // A fade-out leaves the root at alpha 0. A following show that moves or jumps in never touches
    // alpha, so without this the window would come back invisible.
    if (gui->root->alpha != 1.0f) {
        float whole = 1.0f;
        applyFadeAlpha(reinterpret_cast<std::uintptr_t>(this), &whole);
    }
}

void ZCWindow::startBackgroundFade(std::uint32_t from, std::uint32_t to, float duration, float delay) {
    // With equal colours there is nothing to fade, and no bot is made.
    if (!background || backgroundStartColor == backgroundEndColor) return;
    background->setColor(from);
    transitionBots.add(new ZEM::ZC_BOT_COLOR(duration, &background->mesh(), to, delay));
}

void ZCWindow::clearTransitionBots() {
    // A hook run by a finishing transition bot (a hidden closure that shows the window again)
    // lands here while that bot is still running: it is left to its list, which deletes it.
    ZEM::ZC_BASE* running = transitionBots.current();
    // A copy, because detaching changes the list while the loop walks through it.
    const std::deque<ZEM::ZC_BASE*> bots = transitionBots.objects();
    for (ZEM::ZC_BASE* bot : bots) {
        if (bot == running) continue;
        // Detached before it is deleted, so that the list never holds a dead pointer.
        transitionBots.detach(bot);
        delete bot;
    }
}

void ZCWindow::settleTransitionBots() {
    // A bot with a delay spends the frame its delay runs out without moving, so the move or
    // fade can trail the shown timer by a frame: a window that says it is shown stands whole
    // where it belongs, and takes clicks where it is drawn.
    ZEM::ZC_BASE* running = transitionBots.current();
    // Walked as a copy, since a bot told to finish may leave the list. The running bot is the one
    // whose callback led here, so it is not told to finish again.
    const std::deque<ZEM::ZC_BASE*> bots = transitionBots.objects();
    for (ZEM::ZC_BASE* bot : bots)
        if (bot != running) bot->handleMessage(ZEM::MSG_FINISH, 0.0f, 0.0f, 0.0f, nullptr);
}

int ZCWindow::show(bool instant) {
    // The flag stays set until a hide has ended, so a show asked for in the middle of a hide is
    // refused too and returns 0.
    if (showing) return 0;
    // Leftovers of the last transition would go on pulling at the same transform, alpha and colour
    // as the new bots.
    clearTransitionBots();
    onBeforeShow();
    if (beforeShowClosure.function) beforeShowClosure.function(beforeShowClosure.user);
    closed = false;
    showing = true;
    inTransition = true;

    // An SH_MOMENTAL type makes each show instant, whatever the caller asked for. An instant show
    // has a duration of 0 but still waits for its delay.
    instant = instant || openType == ZEM::SH_MOMENTAL;
    const float d = instant ? 0.0f : showTime;
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    if (instant) {
        restoreAlpha();
        liveTransform->position = {kParked, kParked, 0.0f};
        transitionBots.add(createTransformSleepBot(showDelay, liveTransform, target));
    } else if (openType == ZEM::SH_FADE) {
        // Made transparent at once, not when the fade begins; otherwise the whole window would be
        // visible during the delay. It already stands at its resting place, since offScreen leaves
        // a fading type unmoved.
        gui->root->setAlpha(0.0f);
        transitionBots.add(new ZCBot_LerpTick<float>(showTime, 0.0f, 1.0f, showDelay, self, &ZCWindow::applyFadeAlpha));
    } else {
        restoreAlpha();
        // The move has no start point of its own: it sets out from where placeAtShowFrom left the
        // live transform.
        transitionBots.add(new ZEM::ZC_BOT_MOVE(showTime, 0.0f, liveTransform, target.position.x, target.position.y,
                                                0.0f, showDelay));
    }
    startBackgroundFade(backgroundStartColor, backgroundEndColor, d, showDelay);
    // The timer spans delay and movement together, so a delay of 0.2 and a show time of 0.5 end
    // the show after 0.7 seconds. Its callback is what lifts the refusal of input.
    transitionBots.add(new ZEM::ZC_BOT_SLEEP(showDelay + d, &shownCallback));
    startContentBots();

    // The method always runs, and its result is returned only when no closure is set; a closure's
    // result takes its place.
    const int result = onShowStarted();
    return showResultClosure.function ? showResultClosure.function(showResultClosure.user) : result;
}

int ZCWindow::hide(bool instant) {
    // A window that is not shown has nothing to hide, and none of the hooks run.
    if (!showing) return 0;
    onBeforeHide();
    if (beforeHideClosure.function) beforeHideClosure.function(beforeHideClosure.user);
    // Input is refused from here until the hide ends. The showing flag stays true for that time,
    // which keeps show from starting over the hide.
    inTransition = true;
    hiding = true;

    instant = instant || closeType == ZEM::SH_MOMENTAL;
    const float d = instant ? 0.0f : hideTime;
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    if (instant) {
        // The window is not parked as an instant show is: it stays where it stands until the delay
        // is spent.
        transitionBots.add(createTransformSleepBot(hideDelay, liveTransform, hideTo));
    } else if (closeType == ZEM::SH_FADE) {
        transitionBots.add(new ZCBot_LerpTick<float>(hideTime, 1.0f, 0.0f, hideDelay, self, &ZCWindow::applyFadeAlpha));
    } else {
        transitionBots.add(new ZEM::ZC_BOT_MOVE(hideTime, 0.0f, liveTransform, hideTo.position.x, hideTo.position.y,
                                                0.0f, hideDelay));
    }
    // The colours are swapped against show, so the background fades back the way it came.
    startBackgroundFade(backgroundEndColor, backgroundStartColor, d, hideDelay);
    // The window counts as closed only when this timer fires, after delay and movement; its
    // callback resets the flags.
    transitionBots.add(new ZEM::ZC_BOT_SLEEP(hideDelay + d, &hiddenCallback));

    const int result = onHideStarted();
    return hideResultClosure.function ? hideResultClosure.function(hideResultClosure.user) : result;
}

int ZCWindow::onShowFinished(ZCCallback::Word word) {
    auto* window = reinterpret_cast<ZCWindow*>(word);
    // A hide that began during the show keeps the window refusing input until it has ended;
    // the shown hooks still run, since callers wait for them (screen switches do).
    if (!window->hiding) {
        // Cleared before the hooks run, so a hook already finds a window that takes input.
        window->inTransition = false;
        window->settleTransitionBots();
    }
    window->onShown();
    if (window->shownClosure.function) window->shownClosure.function(window->shownClosure.user);
    return 0;
}

int ZCWindow::onHideFinished(ZCCallback::Word word) {
    auto* window = reinterpret_cast<ZCWindow*>(word);
    // The whole state is reset before any hook runs. A hook may call show right here, which needs
    // the showing flag to be false.
    window->closed = true;
    window->inTransition = false;
    window->showing = false;
    window->hiding = false;
    // The next move in starts from the live transform, so it has to be back at the entry place
    // before a hook can show the window again.
    window->placeAtShowFrom();
    window->onHidden();
    if (window->hiddenClosure.function) window->hiddenClosure.function(window->hiddenClosure.user);
    // A hook that showed the window again keeps the request for the end of the next hide.
    if (window->unloadRequested && window->prepared && !window->inTransition) window->unloadNow();
    return 0;
}

void ZCWindow::startContentBots() {
    // Content bots begin afresh at each show; those left from the last one are dropped first, so
    // no widget is driven twice.
    contentBots.clear();
    for (const ZCPropertyMap& description : botDescriptions) startBot(description);
}

void ZCWindow::startBot(const ZCPropertyMap& description) {
    const ZCProperty* type = description.find(kBotType);
    const ZCProperty* ids = description.find(kBotGui);
    // A description without a type or a widget id starts nothing.
    if (!type || !ids) return;
    const std::string& kind = type->text;
    if (kind == kShow || kind == kHide) {
        // Show and hide bots accept several ids: "3|7|12" makes one bot for each of the three
        // widgets, and an id that is not found is skipped without stopping the rest. The other
        // types take a single id.
        for (const std::string& part : splitByChar(ids->text, '|', true)) {
            ZEM::ZC_GUI_OBJECT* widget = gui->root->findById(parseInt(part));
            if (!widget) continue;
            if (kind == kShow)
                contentBots.add(createGuiShowBot(description, widget));
            else
                contentBots.add(createGuiHideBot(description, widget));
        }
        return;
    }
    ZEM::ZC_GUI_OBJECT* widget = gui->root->findById(ids->intValue);
    if (!widget) return;
    if (kind == kMove) {
        // The bot works on the widget's own transform, below the window's, so it can run while the
        // window itself is moving.
        contentBots.add(createMoveBot(description, widget->transform));
    } else if (kind == kMoveLoop) {
        contentBots.add(createMoveLoopBot(description, widget->transform));
    } else if (kind == kAnimation && widget->kind == ZEM::GUI_KIND_IMAGE) {
        // Only an image has an animation to play; any other widget gets no behaviour.
        contentBots.add(createAnimationBot(description, static_cast<ZEM::ZC_GUI_IMAGE*>(widget)->animation));
    }
}

// --- the frame --------------------------------------------------------------------------------

int ZCWindow::tick() {
    // A closed window reports 0 and does no work; a full tick reports 2.
    if (closed) return 0;
    contentBots.update();
    // This may fire the timer that ends a hide, which closes the window in the middle of the tick;
    // that is why the flag is tested a second time below.
    transitionBots.update();
    gui->lastEvent = gui->root->dispatchUpdate();
    if (closed) return 0;  // the hide ended in this tick
    update();
    contentObjects.update();
    secondsAccumulator += gAppCallbacks.frameDelta;
    // At most one call is made in a tick, even after a frame of 2.5 seconds, and the count then
    // starts again from zero.
    if (secondsAccumulator >= 1.0f) {
        updatePerSecond();
        secondsAccumulator = 0.0f;
    }
    return 2;
}

bool ZCWindow::coversScreen() const {
    // The answer is true only when the background surely hides everything behind it; any doubt
    // gives false. During a transition its colour may still be fading, so that counts as doubt.
    if (!background || !showing || hiding || inTransition) return false;
    const ZEM::ZC_MESH& mesh = background->mesh();
    if (!mesh.texture || !mesh.texture->deviceTexture || !mesh.texture->deviceTexture->opaque) return false;
    // The top byte of each vertex colour is its alpha. One vertex below 255 lets the picture
    // behind show through, even with an opaque texture.
    for (int i = 0; i < mesh.vertexCount; ++i)
        if ((mesh.vertices[i].color >> 24) != 0xffu) return false;
    const ZEM::ZS_TRANSFORM3* t = background->transform();
    const float w = float(screenWidth()), h = float(screenHeight());
    // The exact comparisons of floats hold because readBackground computed the centre from the
    // same expression. A parent, another anchor, a scale or a rotation could uncover an edge, so
    // each of them gives false. After a change of screen size the old centre no longer matches,
    // and the answer is false until the background is placed again.
    return t && !t->parent && background->hotSpot() == ZEM::HS_MID && t->position.x == w * 0.5f &&
           t->position.y == h * 0.5f && t->scale.x == 1.0f && t->scale.y == 1.0f && t->rotation.x == 0.0f &&
           t->rotation.y == 0.0f && t->rotation.z == 0.0f && background->width() >= w && background->height() >= h;
}

void ZCWindow::draw() {
    // Drawn from back to front: the background, the widgets, the content objects, and the overlay
    // on top.
    if (background) background->draw();
    gui->draw();
    contentObjects.draw();
    drawOverlay();
}

// --- input ------------------------------------------------------------------------------------

namespace {
// The button number travels in the pointer argument itself. A receiver casts it back to an integer
// and must not follow it as an address.
void* buttonArgument(int button) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(button)); }
}  // namespace

std::intptr_t ZCWindow::onMouseDown(int button) {
    // During a transition the press is swallowed with RESULT_STOP, so neither widgets nor content
    // objects see it. Otherwise the result is the event's address as a number, or 0 when no widget
    // answered.
    if (inTransition) return ZEM::RESULT_STOP;
    ZEM::ZS_GUI_EVENT* event = gui->root->dispatchPress();
    gui->lastEvent = lastEvent = event;
    contentObjects.sendMessage(ZEM::MSG_POINTER_PRESSED, 0, 0, 0, buttonArgument(button));
    // A widget may report a click already on the press; onControl then runs at once, without the
    // sound and the click closure that a release brings.
    if (event && event->code == ZEM::GUI_EVENT_CLICK) onControl(event->id);
    return reinterpret_cast<std::intptr_t>(event);
}

ZEM::ZS_GUI_EVENT* ZCWindow::onMouseUp(int button) {
    if (inTransition) return nullptr;
    ZEM::ZS_GUI_EVENT* event = gui->root->dispatchRelease();
    // Stored before the handlers run, so that they can read the event from the window or the
    // container.
    gui->lastEvent = lastEvent = event;
    contentObjects.sendMessage(ZEM::MSG_POINTER_RELEASED, 0, 0, 0, buttonArgument(button));
    if (event && event->code == ZEM::GUI_EVENT_CLICK) {
        // The id is copied because the event belongs to the widgets and the handlers may change
        // it. The order is fixed: the sound, then the window's own reaction, then the outside
        // closure, each with the same id.
        const int id = event->id;
        if (clickSoundClosure.function) clickSoundClosure.function(clickSoundClosure.user, clickSound(id));
        onControl(id);
        if (clickClosure.function) clickClosure.function(clickClosure.user, id);
    }
    return event;
}

ZEM::ZS_GUI_EVENT* ZCWindow::onMouseMove() {
    if (inTransition) return nullptr;
    // Content objects hear of a move before the widgets do, the reverse of a press or a release. A
    // move starts no click handling here; its event is only stored and returned.
    contentObjects.sendMessage(ZEM::MSG_POINTER_MOVED, 0, 0, 0, nullptr);
    ZEM::ZS_GUI_EVENT* event = gui->root->dispatchMove();
    gui->lastEvent = lastEvent = event;
    return event;
}

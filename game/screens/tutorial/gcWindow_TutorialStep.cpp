/*
 * Runs one step of a guided lesson: sends its opening commands, watches what the player does, and
 * moves on once the expected thing happens. The finish condition is a list of action words, a list
 * of cells to open, or neither, in which case only a button leads on from here. Game events reach
 * the handlers only between onBeforeShow, which joins the dispatcher, and onHidden, which leaves
 * it. A move the step does not want goes through showError, which flashes the marker and leaves
 * the undo to the next update. The start button takes another way out, into a regular level behind
 * a fade.
 */
#include "game/screens/tutorial/gcWindow_TutorialStep.h"

#include <algorithm>

#include "engine/core/events/GEEvent.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_LerpTick.h"
#include "engine/gui/base/FindWidget.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/game/gcGame.h"
#include "game/app/tutorial/gcTutorial.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/effects/BotValueLerps.h"
#include "game/puzzle/effects/gcBot_Message.h"
#include "game/screens/ScreenWindowOps.h"

namespace {

const char* const kType = "TWindow_TutorialStep";
const char* const kMessagesStart = "messages_start";
const char* const kMessagesEnd = "messages_end";
const char* const kFinish = "finish";
const char* const kElements = "elements";
const char* const kAction = "action";
const char* const kValue = "value";
const char* const kDelay = "delay";
const char* const kErrorTime = "error_time";
const char* const kErrorColorStart = "error_color_start";
const char* const kErrorColorEnd = "error_color_end";
const char* const kErrorId = "error_id";
const char* const kButtonNext = "button_next";
const char* const kButtonStartGame = "button_start_game";
const char* const kIsInStack = "is_in_stack";
const char* const kUndo = "gameplay::process::undo";
// The cell effect that shows a lesson's wrong move on the field, and how long it plays.
const char* const kWrongMoveEffect = "gameplay::process::effect_start::cell::cell::";
const char* const kWrongMoveTime = "0.5";
const char* const kWrongMoveAnimation = "wrong_move";
const char* const kFade = "Fade_Transition";
const char* const kName = "name";

using Step = gcWindow_TutorialStep;

std::vector<Step::Message> readMessages(const pugi::xml_node& list) {
    std::vector<Step::Message> messages;
    for (pugi::xml_node child : list.children()) {
        // Comments and loose text between the elements are nodes too and carry no message.
        if (child.type() != pugi::node_element) continue;
        Step::Message message;
        message.command = child.attribute(kValue).value();
        tryParseFloat(child.attribute(kDelay).value(), message.delay);
        messages.push_back(std::move(message));
    }
    return messages;
}

// AARRGGBB as a colour of four channels from 0 to 1.
ZEM::ZS_COLORf colourOf(const std::string& hex) {
    // For example, 80FF0000 becomes red 1, green 0, blue 0 and alpha 128 / 255, about 0.5; the
    // alpha moves from the front to the end.
    const std::uint32_t argb = parseHex(hex);
    auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xffu) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

// These events bring no data that tells them apart, so each action word gets its own handler
// function. The argument must be a named array with static storage, since C++ accepts no string
// literal here.
template <const char* Action>
void onActionEvent(void* step) {
    static_cast<Step*>(step)->onAction(Action);
}

void onOpenDoneRight(void* step, std::vector<gcElement*>* cells) {
    if (cells) static_cast<Step*>(step)->onCellsOpened(*cells);
}

void onOpenDoneWrong(void* step, std::vector<gcElement*>* cells) {
    // A missing list still counts as a mistake: it becomes an empty one, so the undo and the
    // marker follow without any cells to flash.
    static_cast<Step*>(step)->onWrongMove(cells ? *cells : Step::CellList());
}

void onItemBought(void* step, std::string item) { static_cast<Step*>(step)->onBuy(item); }

void onMarkerStep(std::uintptr_t step, ZEM::ZS_COLORf* colour) {
    // The tween carries the step as a plain integer word, which showError made from `this`; it
    // must be cast back to exactly that type.
    reinterpret_cast<Step*>(step)->setMarkerColor(*colour);
}

// The flash's second half, from the middle colour back to the start colour.
int onFlashTurned(std::uintptr_t word) {
    Step* step = reinterpret_cast<Step*>(word);
    // This tween gets no done callback, so the flash goes there and back once: with an errorTime
    // of 0.3 it lasts 0.6 in all. The marker is not hidden afterwards but rests in the start
    // colour until the next show hides it.
    step->contentBots.add(new ZCBot_LerpTick<ZEM::ZS_COLORf>(step->errorTime, step->errorColorEnd,
                                                             step->errorColorStart, 0.0f, word, &onMarkerStep));
    return 0;
}

}  // namespace

// This only ties events to handlers; nothing arrives until onBeforeShow adds the step to the
// dispatcher.
gcWindow_TutorialStep::gcWindow_TutorialStep() {
    registerHandler(EVENT_OPEN_DONE_RIGHT, this, &onOpenDoneRight);
    registerHandler(EVENT_OPEN_DONE_WRONG, this, &onOpenDoneWrong);
    registerHandler(EVENT_SELECTION_RESET, this, &onActionEvent<Step::ACTION_RESET>);
    registerHandler(EVENT_HINT_OPENED, this, &onActionEvent<Step::ACTION_HINT>);
    registerHandler(EVENT_SHOP_SHOWING, this, &onActionEvent<Step::ACTION_STORE>);
    registerHandler(EVENT_SHOP_CLOSED, this, &onActionEvent<Step::ACTION_CLOSE_STORE>);
    registerHandler(EVENT_ITEM_BOUGHT, this, &onItemBought);
    registerHandler(EVENT_LEVEL_COMPLETED, this, &onActionEvent<Step::ACTION_LEVEL_COMPLETE>);
}

gcWindow_TutorialStep::~gcWindow_TutorialStep() {
    // Covers a step destroyed while still shown, when onHidden has not run; otherwise the
    // dispatcher would keep a pointer to a dead listener.
    if (m_joined)
        if (gcAppContext* context = screenApp()) context->dispatcher.removeListener(this);
    clearMessageBots();
}

void gcWindow_TutorialStep::onLoad(const pugi::xml_node& element) {
    messagesStart = readMessages(element.child(kMessagesStart));
    messagesEnd = readMessages(element.child(kMessagesEnd));
    loadFinish(element.child(kFinish));
}

void gcWindow_TutorialStep::loadFinish(const pugi::xml_node& finish) {
    // Without a finish element there are neither actions nor cells, so right and wrong moves alike
    // pass without effect on the step.
    if (!finish) {
        elementsMode = false;
        return;
    }
    if (pugi::xml_node places = finish.child(kElements)) {
        elementsMode = true;
        for (const ZEM::ZS_POINT& place : parsePointList(places.attribute(kValue).value())) elements.push_back(place);
    }
    bool reading = false;
    for (pugi::xml_node child : finish.children()) {
        if (child.type() != pugi::node_element) continue;
        // The flag stays set once the first "action" child is met, so the actions keep their order
        // in the file.
        if (!reading && std::string(child.name()) == kAction) reading = true;
        if (reading) actions.emplace_back(child.attribute(kValue).value());
    }
}

// A missing setting and a setting of 0 both return 0; `present` tells them apart for callers to
// whom 0 is a real value.
int gcWindow_TutorialStep::settingOf(const char* key, bool* present) const {
    const ZCProperty* value = settings.find(key);
    if (present) *present = value != nullptr;
    return value ? value->intValue : 0;
}

void gcWindow_TutorialStep::loadSettings(const pugi::xml_node& element) {
    settings.load(element);
    const ZCProperty* time = settings.find(kErrorTime);
    // The error time switches the whole marker on: without it errorMarker is not looked up, and a
    // mistake is undone without a flash.
    if (!time) return;
    errorTime = time->floatValue;
    if (const ZCProperty* colour = settings.find(kErrorColorStart)) errorColorStart = colourOf(colour->text);
    if (const ZCProperty* colour = settings.find(kErrorColorEnd)) errorColorEnd = colourOf(colour->text);
    errorMarker = ZEM::findWidgetOfKind<ZEM::ZC_GUI_IMAGE>(gui->root, settingOf(kErrorId), ZEM::GUI_KIND_IMAGE);
}

bool gcWindow_TutorialStep::isInStack() const { return settingOf(kIsInStack) != 0; }

bool gcWindow_TutorialStep::expects(const std::string& action) const {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

void gcWindow_TutorialStep::clearMessageBots() { messageBots.clear(); }

void gcWindow_TutorialStep::sendStartMessages() {
    for (const Message& message : messagesStart) {
        // A message without delay runs at once, in list order. The others wait in messageBots,
        // which update drives, so they go out only while the step is being updated.
        if (message.delay == 0.0f)
            runScreenCommand(message.command);
        else
            messageBots.add(new gcBot_Message(message.command, message.delay));
    }
}

void gcWindow_TutorialStep::sendEndMessages() {
    // Delays are not used here: the step is on its way out, and onHidden would clear any message
    // still waiting.
    for (const Message& message : messagesEnd) runScreenCommand(message.command);
}

void gcWindow_TutorialStep::onBeforeShow() {
    // The flag keeps a second show without a hide in between from joining twice. Without an
    // application it stays false, and the next show tries again.
    if (!m_joined)
        if (gcAppContext* context = screenApp()) {
            context->dispatcher.addListener(this);
            m_joined = true;
        }
    // A working copy: cells are struck from `remaining`, so a step shown again asks for all of
    // them anew.
    remaining = elements;
    undoPending = false;
    if (errorMarker) errorMarker->setVisible(false);
    // Sent last, so that events set off by these commands already find the step joined and reset.
    sendStartMessages();
}

void gcWindow_TutorialStep::onBeforeHide() { sendEndMessages(); }

void gcWindow_TutorialStep::onHidden() {
    // A loaded step that is off the screen must not react to moves made during another one.
    if (m_joined)
        if (gcAppContext* context = screenApp()) context->dispatcher.removeListener(this);
    m_joined = false;
    // A delayed message of a step that is gone must not reach the next step or level.
    clearMessageBots();
    undoPending = false;
    wrongPlaces.clear();
}

void gcWindow_TutorialStep::update() {
    messageBots.update();
    if (undoPending) {
        // Cleared before the command runs, so that a new mistake raised by it would keep its own
        // request for the next update.
        undoPending = false;
        runScreenCommand(kUndo);
        // Where the mistake was: the wrong cells flash once after they have closed again.
        if (!wrongPlaces.empty())
            runScreenCommand(std::string(kWrongMoveEffect) + wrongPlaces + "::" + kWrongMoveTime + "::0::0::" +
                             kWrongMoveAnimation);
        wrongPlaces.clear();
    }
}

void gcWindow_TutorialStep::restart() {
    // Delayed messages of the first run are dropped, or they would arrive mixed with the ones sent
    // again below.
    clearMessageBots();
    sendEndMessages();
    sendStartMessages();
}

void gcWindow_TutorialStep::nextStep() {
    // Showing the next step may take this window off the screen, so each caller in this class does
    // nothing more after this call.
    if (tutorial) tutorial->showStep(tutorial->levelName, tutorial->stepIndex + 1);
}

void gcWindow_TutorialStep::onAction(const std::string& action) {
    // An action the step does not wait for is ignored; unlike a wrong move, it is no error.
    if (expects(action)) nextStep();
}

// The item's name follows ACTION_BUY directly, so a step can wait for one particular purchase.
void gcWindow_TutorialStep::onBuy(const std::string& item) { onAction(std::string(ACTION_BUY) + item); }

void gcWindow_TutorialStep::onCellsOpened(const CellList& cells) {
    // A step that waits for the end of the level lets right moves pass. One that waits for other
    // actions treats even a right move as a mistake, because the player should be doing something
    // else.
    if (expects(ACTION_LEVEL_COMPLETE)) return;
    if (!actions.empty()) {
        showError();
        return;
    }
    if (!elementsMode) return;
    for (const gcElement* cell : cells) {
        // Cells may come in any order and over several moves, and cells outside the list are
        // ignored. With (2,3) and (4,3) remaining, opening (2,3) leaves (4,3), and opening that
        // one moves on.
        const auto found = std::find_if(remaining.begin(), remaining.end(), [cell](const ZEM::ZS_POINT& place) {
            return place.x == cell->column && place.y == cell->row;
        });
        if (found != remaining.end()) remaining.erase(found);
    }
    // A cell list that was empty from the start is met by the first right move.
    if (remaining.empty()) nextStep();
}

void gcWindow_TutorialStep::onWrongMove(const CellList& cells) {
    // A step that asks nothing of the field leaves wrong moves to the game. One that waits for the
    // level's completion does not return here, so its wrong moves are undone.
    if (actions.empty() && !elementsMode) return;
    wrongPlaces.clear();
    for (const gcElement* cell : cells) {
        // Only the cells at fault are flashed; those marked right in the same move are left out.
        // Columns and rows join into a list such as "3 4|5 4".
        if (!cell || cell->right) continue;
        if (!wrongPlaces.empty()) wrongPlaces += '|';
        wrongPlaces += std::to_string(cell->column) + ' ' + std::to_string(cell->row);
    }
    showError();
}

void gcWindow_TutorialStep::setMarkerColor(const ZEM::ZS_COLORf& colour) {
    if (errorMarker) errorMarker->animation->setColor(colour.toArgb());
}

void gcWindow_TutorialStep::showError() {
    // The move's command is delivering the event that brought the step here; the undo deletes
    // it, so it waits for the next update.
    undoPending = true;
    // The undo is already requested, so a step without a marker still takes the move back.
    if (!errorMarker) return;
    errorMarker->setVisible(true);
    setMarkerColor(errorColorStart);
    auto* flash = new ZCBot_LerpTick<ZEM::ZS_COLORf>(errorTime, errorColorStart, errorColorEnd, 0.0f,
                                                     reinterpret_cast<std::uintptr_t>(this), &onMarkerStep);
    // Set before the bot is handed over, so the turn back to the start colour is in place when the
    // first half ends.
    flash->setDoneCallback(reinterpret_cast<std::uintptr_t>(this), &onFlashTurned);
    contentBots.add(flash);
}

void gcWindow_TutorialStep::onControl(int id) {
    bool present = false;
    // Checking `present` matters for id 0: without the setting, settingOf returns 0 and would
    // match a control with that id.
    if (settingOf(kButtonNext, &present) == id && present) {
        nextStep();
        return;
    }
    if (settingOf(kButtonStartGame, &present) != id || !present) return;
    if (ZCWindow* fade = openScreenWindow(manager, kFade)) {
        // The level starts only once the fade covers the screen; when no fade window can be
        // opened, it starts at once.
        fade->shownClosure = {this, &gcWindow_TutorialStep::onStartGameCovered};
    } else {
        onStartGameCovered(this);
    }
}

void gcWindow_TutorialStep::onStartGameCovered(void* user) {
    auto* step = static_cast<Step*>(user);
    ZCWindowManager* manager = step->manager;
    if (manager)
        if (ZCWindow* fade = manager->findLoaded(kFade)) fade->shownClosure = {};
    // The closure is removed first, or the next use of the same fade would start the level again
    // through this step.
    gcAppContext* context = screenApp();
    gcGame* game = screenGame();
    // The first level of the first regular pack; an edition without one goes back to the
    // tutorial packs, and so does a level that does not start.
    std::string first;
    if (context) {
        std::deque<ZCPack>& packs = context->packRegistry.category(ZCPackRegistry::CATEGORY_PACK);
        if (!packs.empty() && packs.front().levelCount() > 0)
            if (const ZCProperty* name = packs.front().firstLevel()->properties.find(kName)) first = name->text;
    }
    // With no level name found, startLevel is not called at all and the tutorial packs come back
    // instead.
    const bool started = game && !first.empty() && game->startLevel(first);
    // Starting the level closed the tutorial's level and forgot its step already: nothing may
    // be assumed to be on screen here.
    if (step->tutorial) step->tutorial->closeSteps();
    if (!started && game) game->showTutorial();
    // Uncovered last, so that the change of screens happens behind the fade.
    hideOpenWindow(manager, kFade, false);
}

ZCWindow* createTutorialStepWindow() { return new gcWindow_TutorialStep; }

namespace {
// Runs during static initialisation and enters the type under its name, from which the registry
// can create the window.
const bool kRegistered = (gWindowTypes().add(kType, &createTutorialStepWindow), true);
}  // namespace

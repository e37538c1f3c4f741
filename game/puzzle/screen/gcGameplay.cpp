/*
 * Runs one puzzle level at a time: it checks and loads the level, routes mouse input and "::"
 * commands to the puzzle state and the on-field parts, and ticks and draws them in a fixed order.
 * Start-up fills the shared services and reads the settings and effects files; after that
 * loadLevel, unloadLevel and restart move the screen between levels. The running flag gates nearly
 * everything, and paused stops time and input while drawing goes on. Textures are held only
 * between show and hide, so a level change on a visible screen goes through both.
 */
#include "game/puzzle/screen/gcGameplay.h"

#include <cstdio>

#include "engine/core/app/DesignSize.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/app/gScreenSize.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/sound/ZCSoundBank.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/packs/ZCPack.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/graphics/behaviours/second_generation/EffectVector.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "game/puzzle/cells/GEElement.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/screen/gcGameplayHost.h"
#include "game/puzzle/services/gcGameplayFile.h"
#include "game/puzzle/services/gcPuzzlePlayer.h"
#include "game/puzzle/services/gcPuzzleServices.h"

namespace {

// The gameplay files the screen reads itself, and the edition's value it reads at its start.
const char* const kGameplaySettings = "settings";
const char* const kGameplayEffects = "effects";
const char* const kEditionInapp = "inapp";
// The smallest cell the game draws, in pixels (the level tool's smallest size).
const int kSmallestCell = 24;
// The space a field and its clue strips keep from every edge of the screen, in pixels.
const int kScreenMargin = 24;

// Items of the player.
const char* const kItemError = "error";
const char* const kItemHintStart = "hint_start";

// The "gameplay::..." verbs.
const char* const kPause = "pause";
const char* const kResume = "resume";
const char* const kClose = "close";
const char* const kRestart = "restart";
const char* const kBuy = "buy";
const char* const kAddMoney = "add_money";
const char* const kControl = "control";
const char* const kAmbient = "ambient";
const char* const kProcess = "process";
const char* const kTutorial = "tutorial";
const char* const kNextStep = "next_step";
const char* const kMaxHint = "max_hint";
// Items of "buy".
const char* const kRefillHint = "refill_hint";
const char* const kSecondChance = "secondchance";

// The hints a "refill_hint" purchase adds.
const std::uint32_t kRefillHints = 4;
// The reset-selection control's id.
const int kControlResetSelection = 4;
// The answer of a press that cancelled the selection.
const int kPressTaken = -109;

// The dispatcher hands back the pointer given at registration, so these functions may only be
// registered with a gcGameplay as self, as the constructor does.
void onCellOpenedEvent(void* self, gcElement* cell) { static_cast<gcGameplay*>(self)->onCellOpened(cell); }
void onCellMistakeEvent(void* self, gcElement* cell) { static_cast<gcGameplay*>(self)->onCellMistake(cell); }
// The command's list may go with the command (an undo from a later handler): the screen works
// on a copy.
void onCommandDoneEvent(void* self, std::vector<gcElement*>* cells) {
    if (cells) static_cast<gcGameplay*>(self)->onCommandDone(std::vector<gcElement*>(*cells));
}
void onCommandMistakesEvent(void* self, std::vector<gcElement*>* cells) {
    if (cells) static_cast<gcGameplay*>(self)->onCommandMistakes(std::vector<gcElement*>(*cells));
}
void onUndoEvent(void* self, std::vector<gcElement*>* cells) {
    if (cells) static_cast<gcGameplay*>(self)->onUndo(std::vector<gcElement*>(*cells));
}

// A missing or unreadable attribute gives 0, so a caller cannot tell it from a written 0.
std::int32_t intAttribute(const pugi::xml_node& node, const char* name) {
    std::int32_t value = 0;
    return tryParseInt(node.attribute(name).value(), value) ? value : 0;
}

// A counter of the input state read as a signed byte, so that KEY_RELEASED (255) is negative.
int signedKeyState(int key) { return gInput ? static_cast<std::int8_t>(gInput->keys[key]) : 0; }
// The released state is the highest value of the byte, so the lower bound alone would count a key
// just let go as held.
bool keyIsDown(int key) {
    if (!gInput) return false;
    const std::uint8_t state = gInput->keys[key];
    return state >= ZEM::KEY_PRESSED && state != ZEM::KEY_RELEASED;
}

}  // namespace

gcGameplay::gcGameplay(const gcPuzzleServices& services, gcGameplayHost& host)
    : m_host(host),
      m_dispatcher(*services.dispatcher),
      m_packs(*services.packs),
      m_trophies(*services.trophies),
      m_sounds(*services.sounds),
      m_edition(*services.edition),
      process(&layout, *services.dispatcher) {
    // Read before the parts are created and before any level starts, because the edition decides
    // later whether hints are handed out by startLevel and by purchases.
    results.inappEdition = !m_edition.textOf(kEditionInapp).empty();
    // What the puzzle's own parts read: the gameplay files, fonts, sounds, texts and windows.
    gPuzzleServices.gameplayFiles = services.gameplayFiles;
    gPuzzleServices.fonts = services.fonts;
    gPuzzleServices.sounds = services.sounds;
    gPuzzleServices.strings = services.strings;
    gPuzzleServices.dispatcher = services.dispatcher;
    gPuzzleServices.packs = services.packs;
    gPuzzleServices.trophies = services.trophies;
    gPuzzleServices.edition = services.edition;
    // The three window functions hold the host by reference, so the host has to outlive this
    // screen; the destructor drops them again.
    gPuzzleServices.openWindow = [&host](const std::string& name) { return host.openWindow(name, false); };
    gPuzzleServices.hideWindow = [&host](const std::string& name) { host.hideWindow(name, false); };
    gPuzzleServices.setShownClosure = [&host](const std::string& name, std::function<void()> closure) {
        host.setShownClosure(name, std::move(closure));
    };
    // The parts read their files and fonts through gPuzzleServices, so it has to be filled by now.
    // They also come before addListener below, which puts their own listeners ahead of the screen.
    m_parts = host.createParts(*this);
    registerHandler(EVENT_CELL_OPENED_RIGHT, this, &onCellOpenedEvent);
    registerHandler(EVENT_OPEN_DONE_RIGHT, this, &onCommandDoneEvent);
    registerHandler(EVENT_CELL_OPENED_WRONG, this, &onCellMistakeEvent);
    registerHandler(EVENT_OPEN_DONE_WRONG, this, &onCommandMistakesEvent);
    registerHandler(EVENT_OPEN_UNDONE, this, &onUndoEvent);
    m_dispatcher.addListener(this);
}

// Listening stops first, so no command arrives at a half-destroyed screen. The coins came from the
// parts and are deleted before them, and the services are emptied only once the parts are gone, so
// a part can still reach them while it is destroyed.
gcGameplay::~gcGameplay() {
    m_dispatcher.removeListener(this);
    clearEffects();
    bots.clear();
    m_parts.reset();
    gPuzzleServices = gcPuzzleServices();
}

// --- start-up ------------------------------------------------------------------------------

void gcGameplay::loadSettings() {
    const gcGameplayFile file(kGameplaySettings);
    const pugi::xml_node root = file.root();
    moneyPerCell = intAttribute(root, "sunime_one");
    moneyPerBonus = intAttribute(root, "sunime_bonus");
    std::uint32_t hints = 0;
    maxHints = tryParseUInt(root.attribute("max_hints").value(), hints) ? hints : 0;
}

void gcGameplay::loadEffects() {
    const gcGameplayFile file(kGameplayEffects);
    const pugi::xml_node root = file.root();
    for (pugi::xml_node element : root.child("animations").children()) {
        // Comments and text between the elements are nodes too and would otherwise become
        // animations with an empty name.
        if (element.type() != pugi::node_element) continue;
        // A later animation of the same name replaces the earlier one.
        const std::string name = element.attribute("name").value();
        layout.animations.erase(name);
        ZEM::G_ANIMATION& animation = layout.animations[name];
        animation.resetToSingleFrame();
        animation.load(element);
        animation.acquireTexture();
    }
    if (pugi::xml_node font = root.child("font_selected")) layout.selectionFont.load(font, gPuzzleServices.fonts);
    if (pugi::xml_node settings = root.child("settings")) layout.settings.load(settings);
    if (pugi::xml_node fly = root.child("hint_fly")) {
        hintDeflection1 = intAttribute(fly, "deflection1");
        hintDeflection2 = intAttribute(fly, "deflection2");
        float speed = 0.0f;
        hintSpeed = tryParseFloat(fly.attribute("speed").value(), speed) ? speed : 0.0f;
        if (pugi::xml_node finish = fly.child("particles_finish")) hintParticlesFinish.load(finish);
        if (pugi::xml_node follow = fly.child("particles_follow")) hintParticlesFollow.load(follow);
    }
    // This has to follow the animation loop, because the coin is given the "money" animation read
    // there. The index operator adds a default animation when the file has none, so the reference
    // is valid either way.
    if (pugi::xml_node bonus = root.child("bonus_effect")) m_parts->loadBonusEffect(bonus, layout.animations["money"]);
    // The hint is invisible until it flies.
    hintArt().setColor(0x00ffffffu);
    // The on-field controls read their files with the effects, once at start-up.
    m_parts->loadControls();
}

// --- lifecycle -----------------------------------------------------------------------------

std::string gcGameplay::levelProblem(const gcFieldLayout& layout, pugi::xml_node elements, ZEM::ZS_POINT strips) {
    // The first check that fails gives the answer, and an empty string means the level can be
    // played. Later checks lean on earlier ones: the grid is known to be positive and small before
    // its cells are counted.
    char text[256];
    const ZEM::ZS_POINT grid = layout.grid;
    if (grid.x <= 0 || grid.y <= 0) {
        std::snprintf(text, sizeof text, "a grid of %d x %d has no cells", grid.x, grid.y);
        return text;
    }
    if (layout.elSize.x < kSmallestCell || layout.elSize.y < kSmallestCell) {
        std::snprintf(text, sizeof text, "cells of %d x %d pixels are smaller than the smallest the game draws (%d)",
                      layout.elSize.x, layout.elSize.y, kSmallestCell);
        return text;
    }
    // Tested against the smallest cell and not the level's own, so this is an upper bound for any
    // field on the design screen; the exact fit is checked next.
    if (grid.x > ZEM::DESIGN_WIDTH / kSmallestCell || grid.y > ZEM::DESIGN_HEIGHT / kSmallestCell) {
        std::snprintf(text, sizeof text, "a grid of %d x %d does not fit the screen with cells of %d pixels", grid.x,
                      grid.y, kSmallestCell);
        return text;
    }
    // The field at its own cells, with the left strip before it and the top strip above it,
    // where the file puts it. In doubles, and asked so that a position that is no number fails.
    const double left = double(layout.topLeft.x) - strips.x, top = double(layout.topLeft.y) - strips.y;
    // The strips lie only to the left and above, so the right and bottom edges are those of the
    // field alone. With topLeft.x at 100, a strip of 60 puts the left edge at 40, which passes the
    // margin of 24, while a strip of 80 puts it at 20, which fails.
    const double right = double(layout.topLeft.x) + layout.fieldSize.x;
    const double bottom = double(layout.topLeft.y) + layout.fieldSize.y;
    const int lastX = ZEM::DESIGN_WIDTH - kScreenMargin, lastY = ZEM::DESIGN_HEIGHT - kScreenMargin;
    if (!(left >= kScreenMargin && top >= kScreenMargin && right <= lastX && bottom <= lastY)) {
        std::snprintf(text, sizeof text,
                      "its field of %d x %d pixels with its clue strips spans x %.0f to %.0f and y %.0f to %.0f, "
                      "past the screen inside its margins (x %d to %d, y %d to %d)",
                      layout.fieldSize.x, layout.fieldSize.y, left, right, top, bottom, kScreenMargin, lastX,
                      kScreenMargin, lastY);
        return text;
    }
    const long long wanted = static_cast<long long>(grid.x) * grid.y;
    long long cells = 0;
    // Counted no further than one past the grid: a file may hold any number of elements.
    for (pugi::xml_node child = elements.first_child(); child && cells <= wanted; child = child.next_sibling())
        cells += child.type() == pugi::node_element;
    // For a 10 x 10 grid, 97 elements are reported as "97 cells". With 130 the count stops at 101,
    // so the text can only say "more than 100 cells".
    if (cells != wanted) {
        std::snprintf(text, sizeof text, "%s%lld cells for a grid of %d x %d", cells > wanted ? "more than " : "",
                      cells > wanted ? wanted : cells, grid.x, grid.y);
        return text;
    }
    return "";
}

bool gcGameplay::loadLevel(const std::string& name) {
    // The earlier level is closed before anything of the new one is checked, so a failed load
    // leaves the screen with no level and not with the old one.
    if (!levelName.empty()) closeLevel();
    endDecided = false;
    inputBlocked = false;
    // The cursor is over no field until it moves: the next move tells whether it is over this one.
    cursorOverField = false;
    if (!currentPlayer()) return false;
    pugi::xml_document* document = acquireXml(name);
    if (!document) fatalLoadError(name);
    levelName = name;
    // The level works on its own copies, so a "max_hint" command during play changes this level
    // only and the next load starts again from the value of the settings file.
    levelAllowedMistakes = allowedMistakes;
    levelMaxHints = maxHints;
    levelMoneyPerCell = moneyPerCell;
    levelMoneyPerBonus = moneyPerBonus;

    const pugi::xml_node root = document->document_element();
    // The puzzle state is reset first, so nothing of an earlier level, or of this one when it
    // fails half-way, stays behind for the next load to add to.
    process.reset();
    std::string problem;
    if (!layout.load(root.child("settings"))) problem = "its settings are missing, incomplete or out of range";
    else if (!root.child("gElements")) problem = "it has no cells (gElements)";
    else problem = levelProblem(layout, root.child("gElements"), m_parts->clueStrips());
    if (!problem.empty())
        std::fprintf(stderr, "%s: %s; the level is not started\n", describeResource(name).c_str(), problem.c_str());
    // The order matters: the cells are read only for a level that passed the checks, and the
    // decoration only once the cells are there. On any failure the name is cleared as well, so the
    // next load does not take this level for one to close.
    if (!problem.empty() || !process.load(root.child("gElements")) || !m_parts->loadDecoration()) {
        process.reset();
        levelName.clear();
        releaseXml(document);
        return false;
    }
    startLevel();
    releaseXml(document);
    // Counted only after a successful start. A level without the property counts from 0, so its
    // first start stores 1, which is the value "add_money" looks for.
    if (ZCLevel* level = currentLevel()) {
        const ZCProperty* plays = level->properties.find("play_count");
        level->properties.setInt("play_count", (plays ? plays->intValue : 0) + 1);
    }
    if (inTutorialPack()) runCommand("process::is_block::true");
    // Posted last, so that listeners find the level running, with its hints and mistakes set.
    m_dispatcher.post(ZEM::gEvent(EVENT_LEVEL_STARTED));
    return true;
}

void gcGameplay::startLevel() {
    const ZCPack* pack = currentPack();
    // Without a pack, or without a "background" property, the texture name becomes empty, so the
    // picture of an earlier pack is not kept.
    const ZCProperty* picture = pack ? pack->property("background") : nullptr;
    background.setTextureName(picture ? picture->text : std::string());

    // Not tested for null here: loadLevel has already refused to start without a player.
    gcPuzzlePlayer* player = currentPlayer();
    allowedMistakes = levelAllowedMistakes = player->itemCount(kItemError);
    m_parts->setMistakesAllowed(levelAllowedMistakes);

    // Hints are added to the count, which unloadLevel has set to 0 after an earlier level. A
    // tutorial gives exactly one, whatever the player owns, and the in-app edition gives none
    // here.
    if (!results.inappEdition)
        results.hintsAvailable += inTutorialPack() ? 1u : static_cast<std::uint32_t>(player->itemCount(kItemHintStart));
    m_parts->setHintCount(results.hintsAvailable);

    runCommand("control::hint::visible::true");
    runCommand("control::store::visible::true");
    runCommand("control::reset_selection::visible::true");
    running = true;
    paused = false;
}

void gcGameplay::unloadLevel() {
    // A second call does nothing, so closing and restarting may both come here without asking
    // first. The flag drops before the rest is taken apart.
    if (!running) return;
    running = false;
    levelName.clear();
    results.mistakes = 0;
    results.money = 0;
    results.time = 0.0f;
    results.hintsUsed = 0;
    results.hintsAvailable = 0;
    results.hintsAwarded = 0;
    process.reset();
    m_parts->clearMistakes();
    m_parts->setMoneyShown(0);
    bots.clear();
    clearEffects();
}

void gcGameplay::clearEffects() {
    // The effects go before the coins, so no effect is left that could still refer to a deleted
    // coin. The coins are raw pointers owned by this list, hence the explicit delete.
    deleteEffects(effects);
    for (gcGameplayParts::Coin* coin : coins) delete coin;
    coins.clear();
    hintArt().setColor(0x00ffffffu);
    hintParticlesFollow.system().emitting = false;
    hintParticlesFinish.system().emitting = false;
}

bool gcGameplay::closeLevel() {
    // The tutorial's steps are closed only when a level was really running; the answer tells the
    // caller which case it was.
    if (!running) return false;
    unloadLevel();
    m_host.closeTutorialSteps();
    return true;
}

void gcGameplay::restart() {
    // A copy is needed because unloadLevel clears levelName, and the name is still wanted for the
    // load below.
    const std::string name = levelName;
    unloadLevel();
    // Hiding before the load releases the textures of the old level while its sprites are still in
    // the layout; showing afterwards acquires those of the new one.
    hide();
    loadLevel(name);
    show();
    m_host.restartTutorialSteps();
}

void gcGameplay::leave(bool restartLevel, bool toShop) {
    if (restartLevel) {
        restart();
        return;
    }
    static const std::string kFade = "Fade_Transition";
    // If the fade window does not open, nothing else happens and the player stays on this screen.
    if (!m_host.openWindow(kFade, false)) return;
    // The change of screen waits until the fade window is shown, so the closure outlives this
    // call: it carries toShop by value and the screen as this, and the name is static for the same
    // reason.
    m_host.setShownClosure(kFade, [this, toShop] {
        m_host.showLevels();
        if (results.inappEdition && toShop) m_host.openWindow("Shop", false);
        m_host.hideWindow(kFade, false);
        // Removing itself is the closure's last step, because its captured values may be gone
        // afterwards; nothing that uses them can follow.
        m_host.setShownClosure(kFade, nullptr);
    });
}

void gcGameplay::show() {
    // Each texture acquired in this method is released in hide, so a sprite added to one has to be
    // added to the other. Coins still in flight are included in both.
    background.acquireTexture();
    background.transform()->position = ZEM::ZS_VECTOR3{0.0f, 0.0f, 0.0f};
    background.setAnchor(ZEM::HS_UL);
    // The pack's picture is a tile that repeats over the whole screen.
    background.setSize(float(gScreenWidth), float(gScreenHeight));
    background.setTiled(true);
    m_parts->show();
    layout.blockSprite.acquireTexture();
    layout.selectionYesSprite.acquireTexture();
    layout.selectionNoSprite.acquireTexture();
    process.show();
    hintParticlesFinish.acquireTexture();
    hintParticlesFollow.acquireTexture();
    for (gcGameplayParts::Coin* coin : coins) coin->acquireTextures();
}

void gcGameplay::hide() {
    background.releaseTexture();
    m_parts->hide();
    layout.blockSprite.releaseTexture();
    layout.selectionYesSprite.releaseTexture();
    layout.selectionNoSprite.releaseTexture();
    process.hide();
    hintParticlesFinish.releaseTexture();
    hintParticlesFollow.releaseTexture();
    for (gcGameplayParts::Coin* coin : coins) coin->releaseTextures();
}

// --- frame and input -----------------------------------------------------------------------

int gcGameplay::update() {
    // The bots tick even while paused or without a level; the rest waits for a running level, so
    // results.time leaves out the pauses.
    bots.update();
    if (!running || paused) return -1;
    results.time += gAppCallbacks.frameDelta;
    m_parts->update();
    process.update();
    updateEffects();
    return 0;
}

void gcGameplay::draw() {
    // Only running is asked, not paused, so the field stays visible behind a pause.
    if (!running) return;
    background.draw();
    // The parts draw in two halves around the puzzle: border and ears lie under the cells, overlay
    // and controls over them, and flying effects come on top of everything.
    m_parts->drawBelowCells();
    process.draw();
    m_parts->drawAboveCells();
    drawEffects();
}

int gcGameplay::onMouseDown(int button) {
    if (!running || paused || inputBlocked) return 0;
    // Only the two marking buttons reach the field and its controls: a middle or side button, the
    // wheel or a key never starts, cancels or changes a mark.
    if (!marksWith(button)) return 0;
    // A press that makes both buttons held cancels the drag and returns before m_dragButton
    // changes. With the left button dragging, a right press leaves it at 1, so the later right
    // release does not commit. When there is no selection to cancel, the press goes on as an
    // ordinary one.
    if (keyIsDown(1) && keyIsDown(2) && process.resetSelection(false)) return kPressTaken;
    m_dragButton = button;
    m_parts->controlsMouseDown(button);
    process.press(actionForButton(button));
    return 0;
}

void gcGameplay::onMouseUp(int button) {
    if (!marksWith(button)) return;
    // The release of the button that started the drag commits it with that button's action; the
    // other one's (after it cancelled the drag) commits nothing. A selection no press started (a
    // tutorial's walk) is committed by either.
    const bool commits = m_dragButton == 0 || m_dragButton == button;
    // Forgotten before the test for pause and blocking, so a release during a pause does not leave
    // a button remembered that is no longer held.
    if (m_dragButton == button) m_dragButton = 0;
    if (!running || paused || inputBlocked) return;
    m_parts->controlsMouseUp(button);
    if (commits) process.applySelection(actionForButton(button), false);
}

int gcGameplay::onMouseMove() {
    if (!running || paused) return -1;
    m_parts->controlsMouseMove();
    if (gMousePos) {
        const float x = static_cast<float>(gMousePos->x), y = static_cast<float>(gMousePos->y);
        // The left and top edges belong to the field, the right and bottom ones do not: from x 100
        // with a width of 300, 100 to just under 400 is inside.
        const bool over = layout.topLeft.x <= x && x < layout.topLeft.x + static_cast<float>(layout.fieldSize.x) &&
                          layout.topLeft.y <= y && y < layout.topLeft.y + static_cast<float>(layout.fieldSize.y);
        // Events go out only when the answer changes, so listeners get one per crossing and not
        // one per mouse move.
        if (over != cursorOverField) {
            cursorOverField = over;
            m_dispatcher.post(ZEM::gEvent(over ? EVENT_FIELD_ENTERED : EVENT_FIELD_LEFT));
        }
    }
    process.drag(actionForDrag());
    return -1;
}

int gcGameplay::actionForButton(int button) const {
    // In check mode the left button squares and the right one crosses; outside it the two swap.
    // Any other button gives NO_ACTION.
    const int left = m_parts->checkMode() ? GEElement::SQUARE : GEElement::CROSS;
    const int right = left == GEElement::SQUARE ? GEElement::CROSS : GEElement::SQUARE;
    if (button == 1) return left;
    if (button == 2) return right;
    return NO_ACTION;
}

int gcGameplay::actionForDrag() const {
    // The button held longer wins, a tie goes to the right one, and with none down the left's.
    const int left = signedKeyState(1), right = signedKeyState(2);
    const bool leftReleased = gInput && gInput->keys[1] == ZEM::KEY_RELEASED;
    // Counters of 12 for the left and 5 for the right choose the left button, 5 and 5 the right
    // one. A right button just released reads as -1 and so cannot win by its count.
    return actionForButton(leftReleased || (right > 0 && right >= left) ? 2 : 1);
}

// --- commands, pause ---------------------------------------------------------------------------

void gcGameplay::onCommand(const std::vector<std::string>& tokens) {
    if (tokens.empty()) return;
    const std::string& verb = tokens[0];
    // The parts behind "control", "ambient" and "process" get the command without its first token,
    // so they see their own verb first. A verb not listed below is ignored.
    const std::vector<std::string> rest(tokens.begin() + 1, tokens.end());
    const std::string argument = rest.empty() ? std::string() : rest[0];
    if (verb == kPause) {
        // pause itself does not ask for a running level, so the test is made here.
        if (running) pause();
    } else if (verb == kResume) {
        resume();
    } else if (verb == kClose) {
        closeLevel();
    } else if (verb == kRestart) {
        restart();
    } else if (verb == kBuy) {
        // The item's name is posted for other listeners before the counts below change.
        m_dispatcher.postString(argument);
        if (argument == kRefillHint) {
            if (!results.inappEdition) results.hintsAvailable += kRefillHints;
            m_parts->setHintCount(results.hintsAvailable);
        } else if (argument == kItemError) {
            const gcPuzzlePlayer* player = currentPlayer();
            // The player's total is read anew and not raised by one, so repeating the command
            // cannot add a mistake twice.
            allowedMistakes = levelAllowedMistakes = player ? player->itemCount(kItemError) : 0;
            m_parts->setMistakesAllowed(levelAllowedMistakes);
        } else if (argument == kSecondChance) {
            grantSecondChance();
        }
    } else if (verb == kAddMoney) {
        const ZCLevel* level = currentLevel();
        const ZCProperty* plays = level ? level->properties.find("play_count") : nullptr;
        gcPuzzlePlayer* player = currentPlayer();
        // Money is credited only during the first play: loadLevel has stored 1 by then, and a
        // restart makes it 2, so repeating a level earns nothing through this command.
        if (plays && plays->intValue == 1 && player) player->addStatistic("money", parseInt(argument));
    } else if (verb == kControl) {
        m_parts->controlsCommand(rest);
    } else if (verb == kAmbient) {
        m_parts->decorationCommand(rest);
    } else if (verb == kProcess) {
        process.onCommand(rest);
    } else if (verb == kTutorial) {
        if (argument == kNextStep) m_host.nextTutorialStep();
    } else if (verb == kMaxHint) {
        std::uint32_t hints = 0;
        // An unreadable number leaves the current limit alone.
        if (tryParseUInt(argument, hints)) levelMaxHints = hints;
    }
}

// The command goes straight to this screen and is handled before the call returns, without passing
// through the dispatcher. "control::hint::visible::true" reaches the controls as "hint",
// "visible", "true".
void gcGameplay::runCommand(const std::string& text) { onCommand(splitByString(text, "::")); }

void gcGameplay::pause() {
    // A repeated pause posts no second event, so listeners see pauses and resumes only when the
    // state changes.
    if (paused) return;
    paused = true;
    m_dispatcher.post(ZEM::gEvent(EVENT_PAUSED));
}

void gcGameplay::resume() {
    if (!running || !paused) return;
    paused = false;
    m_dispatcher.post(ZEM::gEvent(EVENT_RESUMED));
}

bool gcGameplay::hasStartHints() const {
    const gcPuzzlePlayer* player = currentPlayer();
    return player && !results.inappEdition && player->itemCount(kItemHintStart) > 0;
}

void gcGameplay::onControl(int id) {
    // Other ids need no action here; the hint control, for one, calls useHint through its own
    // function.
    if (id == kControlResetSelection) process.resetSelection(false);
}

// --- shared ------------------------------------------------------------------------------------

ZCPack* gcGameplay::currentPack() const { return m_packs.currentPack; }

ZCLevel* gcGameplay::currentLevel() const {
    // Null when no pack is chosen as well as when the pack has no current level, so callers test
    // the result once.
    const ZCPack* pack = currentPack();
    return pack ? pack->currentLevel : nullptr;
}

gcPuzzlePlayer* gcGameplay::currentPlayer() const { return m_host.currentPlayer(); }

bool gcGameplay::inTutorialPack() const {
    const ZCPack* pack = currentPack();
    return pack && pack->category == ZCPackRegistry::CATEGORY_TUTORIAL;
}

void gcGameplay::playSound(const char* name) { m_sounds.playSound(name); }

// The index operator adds a default animation when the effects file has no "hint", so the
// reference is valid even before loading. It must not be kept across loadEffects, which erases and
// recreates entries.
ZEM::G_ANIMATION& gcGameplay::hintArt() { return layout.animations["hint"]; }

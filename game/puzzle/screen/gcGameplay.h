#pragma once
// The puzzle screen: the controller of one running level. The game object embeds one; it loads
// the two gameplay settings files at start-up, starts levels by their resource path, forwards
// the frame, the drawing, presses and moves to the screen, and routes every command that begins
// with "gameplay" to it. The screen owns the field record, the puzzle state, the on-field parts
// (decoration, controls, cell sweep, bonus coin; see gcGameplayParts), the background, and the
// hint's and the coins' flights. It keeps the level's results and decides hints, money, the win
// and the loss from the puzzle's cell events.
//
// Its sources: gcGameplay.cpp (construction, settings files, lifecycle, frame, input, pause and
// the "gameplay::..." commands), gcGameplayHints.cpp (hints and money), gcGameplayEnd.cpp (the
// mistakes, the win and the loss).
//
// Events heard (registered in this order, after every listener built inside the screen):
//   EVENT_CELL_OPENED_RIGHT   money, sounds, bonus coins, free hints
//   EVENT_OPEN_DONE_RIGHT     the win test
//   EVENT_CELL_OPENED_WRONG   the error sound, money for a revealed filled cell
//   EVENT_OPEN_DONE_WRONG     mistakes, the loss, the win test
//   EVENT_OPEN_UNDONE         mistakes taken back
// Events posted: EVENT_LEVEL_STARTED at the end of a load; EVENT_PAUSED and EVENT_RESUMED
// (queued); EVENT_FIELD_ENTERED and EVENT_FIELD_LEFT; EVENT_ITEM_BOUGHT for every "buy";
// EVENT_HINT_STARTED and EVENT_HINT_OPENED (queued); EVENT_LEVEL_ENDED; EVENT_LEVEL_COMPLETED.
//
// Only the left (1) and the right (2) button mark. The game hands a release here after the
// windows' release walk; while a level runs, is not paused and input is not blocked, it goes to
// the controls and commits the selection with actionForButton of the released code, when that
// button started the drag. Any other button or key is never handed to the field or its controls.
//
// Main thread only; the settings files are read on the loading thread before the screen is used.
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events/gListener.h"
#include "engine/graphics/behaviours/second_generation/G_EFFECT_BASE.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "engine/graphics/particles/G_PARTICLES.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/screen/gcGameplayParts.h"
#include "game/puzzle/screen/gcLevelResult.h"
#include "game/puzzle/state/gcProcess.h"

class ZCPack;
class ZCLevel;
class ZCPackRegistry;
class ZCPropertyMap;
class ZCSoundBank;
class ZCTrophyList;
class gcElement;
class gcGameplayHost;
class gcPuzzlePlayer;
struct gcPuzzleServices;

class gcGameplay : public ZEM::gListener {
    // First, so that the members built with them find them set.
    gcGameplayHost& m_host;
    ZEM::gDispatcher& m_dispatcher;
    ZCPackRegistry& m_packs;
    ZCTrophyList& m_trophies;
    ZCSoundBank& m_sounds;
    const ZCPropertyMap& m_edition;  // the edition's values

public:
    using CellList = std::vector<gcElement*>;

    // Reads the edition's "inapp" value, builds the field record, the puzzle state and (through
    // the host) the on-field parts, registers the handlers and joins the application's
    // dispatcher. `services` gives the gameplay files, fonts, sounds, texts, the dispatcher, the
    // packs, the trophies and the edition's values (it must name the dispatcher, the packs, the
    // trophies, the sound bank and the edition, which the screen keeps); the host gives the
    // player and the game around the screen.
    gcGameplay(const gcPuzzleServices& services, gcGameplayHost& host);
    virtual ~gcGameplay();
    gcGameplay(const gcGameplay&) = delete;
    gcGameplay& operator=(const gcGameplay&) = delete;

    // --- start-up ----------------------------------------------------------------------------------
    // The gameplay "settings" file: "sunime_one", "sunime_bonus", "max_hints" (0 when absent).
    // The gameplay "effects" file: the named animations, the selection font, the effect
    // settings ("open_delay", "end_level_time"), the hint's flight and the bonus coin. A
    // missing file ends the process (fatalLoadError, "gameplay." and the key).
    void loadSettings();
    void loadEffects();

    // --- lifecycle -------------------------------------------------------------------------------
    // Starts the level whose file is the resource `name` ("<pack folder> <file>"), for the pack
    // registry's current pack and level and the current player. False without a player and when
    // the file's settings, cells or decoration cannot be read (nothing is left of it then). A
    // missing file ends the process (fatalLoadError with the name). A level the game cannot
    // draw is refused, with one line on stderr naming the file (levelProblem).
    bool loadLevel(const std::string& name);
    // Why the level's read settings and its "gElements" cannot make a field the game draws:
    // cells smaller than the smallest the game draws (24 pixels), a grid that would not fit the
    // screen with cells of that size, a field at its own cells that with its clue strips
    // (`strips`: the left strip's width and the top strip's height) does not lie on the screen
    // inside its 24-pixel margins where the file places it, or a number of cells other than
    // columns x rows (or none). Empty when they can. Looked at before a cell is made: a file may
    // claim a million cells.
    static std::string levelProblem(const gcFieldLayout& layout, pugi::xml_node elements, ZEM::ZS_POINT strips);
    // False when no level runs; else the level is unloaded and the tutorial steps closed.
    bool closeLevel();
    // The same level again from its start (the tutorial from its first step).
    void restart();
    // After a lost level: restart, or fade to the level list (and then the shop, in an edition
    // that sells hints, when `toShop`).
    void leave(bool restartLevel, bool toShop);
    // Take and give back the textures of everything the screen draws.
    void show();
    void hide();

    // --- frame and input -----------------------------------------------------------------------
    // The screen's own timers always; the level's time, parts, puzzle state and effects only
    // while it runs and is not paused (-1 otherwise, 0 after a running frame).
    int update();
    // While a level runs (also paused): background, decoration, cells and clues, overlay and
    // controls, the hint and the coins.
    void draw();
    // 0, or -109 when pressing the second button cancelled the selection.
    int onMouseDown(int button);
    // A button's release: the controls', then the commit of a drag that button started.
    void onMouseUp(int button);
    // Always -1.
    int onMouseMove();
    // The buttons that mark: 1 (left) and 2 (right).
    static bool marksWith(int button) { return button == 1 || button == 2; }
    // What actionForButton gives a button that does not mark.
    static constexpr int NO_ACTION = 0;
    // The marking action of a button (1 left, 2 right; NO_ACTION for any other code), and of a
    // drag.
    int actionForButton(int button) const;
    int actionForDrag() const;

    // --- commands, pause ---------------------------------------------------------------------------
    // The tokens after "gameplay": "pause", "resume", "close", "restart", "buy", "add_money",
    // "control", "ambient", "process", "tutorial", "max_hint"; anything else does nothing.
    void onCommand(const std::vector<std::string>& tokens);
    // A command of this screen without the leading "gameplay" ("control::hint::visible::true").
    void runCommand(const std::string& text);
    void pause();
    void resume();
    // A player exists, the edition gives hints and the player has start hints.
    bool hasStartHints() const;
    // From the on-field controls: the reset-selection button (id 4) cancels the selection.
    void onControl(int id);

    // --- hints and money (gcGameplayHints.cpp) -----------------------------------------------------
    void onCellOpened(gcElement* cell);
    void onCellMistake(gcElement* cell);
    // The hint button's action: flies a hint to a random hidden filled cell and spends one.
    void useHint();
    void onHintLanded(gcElement* cell);
    void spawnBonusCoin(gcElement* cell);
    void onBonusCoinArrived(gcGameplayParts::Coin* coin);
    void updateEffects();
    void drawEffects();

    // --- the end of the level (gcGameplayEnd.cpp) ------------------------------------------------------
    void onCommandDone(const CellList& cells);
    void onCommandMistakes(const CellList& cells);
    void onUndo(const CellList& cells);
    void endLevel(bool won);
    void winLevel();
    void loseLevel();
    void showFinishWindow();
    bool offerSecondChance();
    void grantSecondChance();
    void onSecondChanceAnswer(int answer);
    void onSecondChanceBuyAnswer(int answer);
    void onRestartAnswer(bool yes);
    void onHealthEmptyAnswer(bool yes);

    // The level's place among the packs, and the player (null when none).
    ZCPack* currentPack() const;
    ZCLevel* currentLevel() const;
    gcPuzzlePlayer* currentPlayer() const;
    bool inTutorialPack() const;
    gcGameplayParts& parts() { return *m_parts; }
    // The application's dispatcher the screen and its parts join.
    ZEM::gDispatcher& dispatcher() { return m_dispatcher; }

    std::int32_t allowedMistakes = 6;
    std::uint32_t maxHints = 4;
    std::int32_t moneyPerCell = 0;
    std::int32_t moneyPerBonus = 0;
    // Copies of the four above made at every load; everything during a level reads these.
    std::int32_t levelAllowedMistakes = 0;
    std::uint32_t levelMaxHints = 0;
    std::int32_t levelMoneyPerCell = 0;
    std::int32_t levelMoneyPerBonus = 0;
    std::string levelName;  // the running level's resource path; empty when none
    gcLevelResult results;
    gcFieldLayout layout;
    ZCObjectList bots;      // the screen's own timers: they run every frame, also paused
    std::vector<ZEM::G_EFFECT_BASE*> effects;  // owned: the hint's flight and the coins
    gcProcess process;
    ZEM::G_SPRITE background;
    bool cursorOverField = false;
    bool running = false;
    bool paused = false;
    bool endDecided = false;
    bool inputBlocked = false;
    ZEM::G_PARTICLES hintParticlesFinish;
    ZEM::G_PARTICLES hintParticlesFollow;
    std::int32_t hintDeflection1 = 0;
    std::int32_t hintDeflection2 = 0;
    float hintSpeed = 0.0f;
    std::vector<gcGameplayParts::Coin*> coins;  // owned: the coins in flight

private:
    void unloadLevel();
    // The level copies, the start hints and the controls' commands of a load (steps after the
    // file was read).
    void startLevel();
    // Deletes the flights and coins and hides the hint (a level that goes takes them along).
    void clearEffects();
    // Opens a loss dialog: its answer, a shown closure that pauses the level, 2 s of delay.
    void openLossDialog(const std::string& name);
    void openHealthDialog();
    // Playing a sound of the group "sounds" (a missing one plays nothing).
    void playSound(const char* name);
    // The finish window's timer, and the music's return to the player's volume after the win.
    static int onFinishTimer(uintptr_t self);
    static int onMusicTimer(uintptr_t self);
    ZEM::G_ANIMATION& hintArt();

    std::unique_ptr<gcGameplayParts> m_parts;
    // The marking button whose press came last (0 after its release): only its release commits.
    int m_dragButton = 0;
};

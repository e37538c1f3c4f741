#pragma once
// What the puzzle screen's tests share: a Resources folder of their own holding the shipped
// gameplay files and three small packs (two regular, one tutorial); the application's records
// the screen is given (the real dispatcher, players, packs, sounds, fonts, trophies, in-app store,
// the edition's values and the gameplay files) and a player that keeps the statistics and hearts
// as the game's profile does; a host that gives the screen that player and records what it asks
// of the game and its windows; stand-ins for
// the field's parts (decoration, controls, sweep, bonus coin) that record what the screen tells
// them, or the real parts; and a driver that plays a level as the game does: presses and releases through the input
// state's counters, the cursor on cells, frames at a fixed step with the dispatcher's flush.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <utility>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/sound/ZCSoundBank.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/core/text/gRandomState.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/gamedata/profiles/ZCPlayerManager.h"
#include "engine/gamedata/trophies/ZCTrophyList.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "engine/graphics/objects/ZC_BASE.h"
#include "game/puzzle/cells/gcElement.h"
#include "game/puzzle/screen/gcGameplay.h"
#include "game/puzzle/screen/gcGameplayHost.h"
#include "game/puzzle/screen/gcFieldParts.h"
#include "game/puzzle/screen/gcGameplayParts.h"
#include "game/puzzle/services/gcPuzzlePlayer.h"
#include "game/puzzle/services/gcPuzzleServices.h"
#include "tests/support/TestPaths.h"

namespace stest {

namespace fs = std::filesystem;

// --- stand-ins for the field's parts ---------------------------------------------------------

// A coin: its art, the value text's place and colour, and what happened to it.
class FakeCoin : public gcGameplayParts::Coin {
public:
    explicit FakeCoin(const ZEM::G_ANIMATION& money, int* alive) : art(money), m_alive(alive) { ++*m_alive; }
    ~FakeCoin() override { --*m_alive; }
    ZEM::G_ANIMATION& animation() override { return art; }
    ZEM::ZS_TRANSFORM3& textTransform() override { return text; }
    std::uint32_t& textColor() override { return color; }
    void startTrail() override { trail = true; }
    void setValue(std::int32_t amount) override { value = amount; }
    void acquireTextures() override { art.acquireTexture(); }
    void releaseTextures() override { art.releaseTexture(); }
    void update() override { art.update(); }
    void draw() override { art.draw(); }

    ZEM::G_ANIMATION art;
    ZEM::ZS_TRANSFORM3 text;
    std::uint32_t color = 0xffffffffu;
    bool trail = false;
    std::int32_t value = -1;

private:
    int* m_alive;
};

// A behaviour standing for the line sweep: it only lives in the puzzle state's effect list.
class FakeSweep : public ZEM::ZC_BASE {
public:
    int handleMessage(int, float, float, float, void*) override { return 0; }
};

class FakeParts : public gcGameplayParts {
public:
    bool loadDecoration() override { return decorationLoads; }
    ZEM::ZS_POINT clueStrips() const override { return strips; }
    void setMistakesAllowed(std::int32_t allowed) override { mistakesAllowed = allowed; }
    void clearMistakes() override { ++mistakesCleared; }
    std::int32_t moneyShown() const override { return money; }
    void setMoneyShown(std::int32_t amount) override { money = amount; }
    void decorationCommand(const std::vector<std::string>& tokens) override { decorationCommands.push_back(tokens); }
    void setHintCount(std::uint32_t count) override { hintCounts.push_back(count); }
    bool checkMode() const override { return fills; }
    int controlsMouseDown(int button) override {
        controlPresses.push_back(button);
        return 0;
    }
    int controlsMouseMove() override {
        ++controlMoves;
        return 0;
    }
    void controlsCommand(const std::vector<std::string>& tokens) override { controlCommands.push_back(tokens); }
    void show() override { ++shows; }
    void hide() override { ++hides; }
    void update() override { ++updates; }
    void drawBelowCells() override { ++drawsBelow; }
    void drawAboveCells() override { ++drawsAbove; }
    ZEM::ZC_BASE* makeLineSweep(const std::vector<gcElement*>& cells, const ZEM::G_ANIMATION* animation, float duration,
                                float delay) override {
        sweeps.push_back({cells.size(), animation, duration, delay});
        return new FakeSweep;
    }
    void loadBonusEffect(pugi::xml_node element, const ZEM::G_ANIMATION& money) override {
        coinArt = money;
        flight.speed = element.attribute("speed").as_float();
        flight.deflection = static_cast<std::int32_t>(element.attribute("deflection").as_float());
        flight.endPosition.parse(element.attribute("endpos").value());
        const pugi::xml_node motion = element.child("font").child("motion");
        flight.motionTime = motion.attribute("time").as_float();
        flight.motionOffset.parse(motion.attribute("endoffset").value());
    }
    std::unique_ptr<Coin> newCoin() override {
        auto coin = std::make_unique<FakeCoin>(coinArt, &coinsAlive);
        madeCoins.push_back(coin.get());
        return coin;
    }
    CoinFlight coinFlight() const override { return flight; }

    struct Sweep {
        std::size_t cells;
        const ZEM::G_ANIMATION* animation;
        float duration, delay;
    };

    bool decorationLoads = true;
    ZEM::ZS_POINT strips;  // the clue strips' thickness; none by default
    bool fills = true;
    std::int32_t mistakesAllowed = -1;
    int mistakesCleared = 0;
    std::int32_t money = 0;
    std::vector<std::uint32_t> hintCounts;
    std::vector<std::vector<std::string>> decorationCommands, controlCommands;
    std::vector<int> controlPresses;
    int controlMoves = 0, shows = 0, hides = 0, updates = 0, drawsBelow = 0, drawsAbove = 0;
    std::vector<Sweep> sweeps;
    ZEM::G_ANIMATION coinArt;
    CoinFlight flight;
    std::vector<FakeCoin*> madeCoins;  // not owned; alive while coinsAlive counts them
    int coinsAlive = 0;
};

// --- the application around the screen ------------------------------------------------------------

// The application's records the screen works with, built in the order the game's application
// context builds them (and destroyed in reverse).
struct TestApp {
    TestApp() { trophyList.dispatcher = &dispatcher; }
    ZCStringTable stringTable;
    ZCPackRegistry packRegistry;
    ZCSoundBank soundBank;
    ZCPlayerManager playerManager;
    ZCFontRegistry fontRegistry;
    ZCTrophyList trophyList;
    ZEM::gDispatcher dispatcher;
};

// The edition's values and the gameplay files as the game's configuration keeps them, and the
// record the screen is given of them and of the application.
struct TestConfig {
    gcPuzzleServices puzzleServices() const { return puzzleServicesOf(gameplayMap, editionMap, *gApp); }
    ZCPropertyMap gameplayMap;
    ZCPropertyMap editionMap;
    TestApp* gApp = new TestApp;  // deleted by the fixture
};

// A profile with the statistics and hearts the screen reads and changes: the statistics the
// game's profile starts with, each counter raising its "_max" as that profile's does.
class TestPlayer : public ZCPlayer, public gcPuzzlePlayer {
public:
    TestPlayer() { initStatistic(); }
    void initStatistic() {
        for (const char* key : {"money", "money_max", "hint_use", "without_hint_in_row_max", "without_hint_in_row",
                                "without_error_in_row_max", "without_error_in_row", "fail_level_in_row_max",
                                "fail_level_in_row"})
            statistic.setInt(key, 0);
        statistic.setFloat("level_time_min", 9999.0f);
    }
    int itemCount(const std::string& item) const override { return ZCPlayer::itemCount(item); }
    void addStatistic(const std::string& key, int n) override { setCounter(key, statistic.intOf(key) + n); }
    void resetStatistic(const std::string& key) override { setCounter(key, 0); }
    ZCPropertyMap& statistics() override { return statistic; }
    float musicVolumeSetting() const override { return musicVolume; }
    int heartCount() const override { return health.count; }

    ZCPropertyMap statistic;
    struct {
        std::int32_t count = 0;
    } health;

private:
    void setCounter(const std::string& key, int value) {
        statistic.setInt(key, value);
        if (ZCProperty* maximum = statistic.find(key + "_max"))
            if (value > maximum->intValue) maximum->setInt(value);
    }
};

// --- the game around the screen ----------------------------------------------------------------

// A window as the host's double keeps it.
struct FakeWindow {
    bool confirm = false;
    bool open = false;
    int opened = 0;
    bool queued = false;
    std::function<void()> shown;
    float showDelay = 0.0f;
    std::function<void(int)> answer;
    std::function<void(bool)> boolAnswer;
    std::wstring message;
    const gcLevelResult* results = nullptr;
};

class FakeHost : public gcGameplayHost {
public:
    // `config` gives the edition and the services the game object's doubles use.
    explicit FakeHost(TestConfig& config) : m_config(config) {
        for (const char* name : {"GP_Finish", "Tutorial_Finish", "Fade_Transition", "Shop"}) windows[name];
        for (const char* name : {"Confirm_SecondChance", "Confirm_SecondChanceBuy", "Confirm_Restart_Finish",
                                 "confirm_restart_health_is_empty"})
            windows[name].confirm = true;
    }

    std::unique_ptr<gcGameplayParts> createParts(gcGameplay&) override {
        auto made = std::make_unique<FakeParts>();
        parts = made.get();
        return made;
    }

    void loseHeart() override {
        log.push_back("loseHeart");
        // As the game does: only with hearts in the edition, outside the tutorial.
        TestApp& app = *m_config.gApp;
        TestPlayer* player = dynamic_cast<TestPlayer*>(app.playerManager.current);
        const ZCPack* pack = app.packRegistry.currentPack;
        const bool tutorial = pack && pack->category == ZCPackRegistry::CATEGORY_TUTORIAL;
        if (m_config.editionMap.intOf("heart") != 0 && player && !tutorial && player->health.count > 0)
            --player->health.count;
    }
    // The player manager's current player, as the game gives it.
    gcPuzzlePlayer* currentPlayer() const override {
        return dynamic_cast<TestPlayer*>(m_config.gApp->playerManager.current);
    }
    void save() override { log.push_back("save"); }
    void payLevelTrophies() override {
        log.push_back("payLevelTrophies");
        if (onPayLevelTrophies) onPayLevelTrophies();
    }
    void showLevelTrophies() override { log.push_back("showLevelTrophies"); }
    void awardTrophy(ZEM::G_TROPHY* trophy) override { log.push_back("award " + (trophy ? trophy->name : "-")); }
    void showLevels() override { log.push_back("showLevels"); }
    void restartTutorialSteps() override { log.push_back("tutorial restart"); }
    void nextTutorialStep() override { log.push_back("tutorial next"); }
    void closeTutorialSteps() override { log.push_back("tutorial close"); }

    bool isWindowLoaded(const std::string& name) const override { return windows.count(name) != 0; }
    bool isConfirmWindow(const std::string& name) const override {
        auto it = windows.find(name);
        return it != windows.end() && it->second.confirm;
    }
    bool openWindow(const std::string& name, bool) override {
        FakeWindow* w = find(name);
        if (!w) return false;
        log.push_back("open " + name);
        w->open = true;
        ++w->opened;
        return true;
    }
    void hideWindow(const std::string& name, bool) override {
        FakeWindow* w = find(name);
        if (!w || !w->open) return;
        log.push_back("hide " + name);
        w->open = false;
    }
    void enqueueWindow(const std::string& name) override {
        FakeWindow* w = find(name);
        if (!w) return;
        log.push_back("enqueue " + name);
        w->queued = true;
    }
    void setShownClosure(const std::string& name, std::function<void()> closure) override {
        if (FakeWindow* w = find(name)) w->shown = std::move(closure);
    }
    void setShowDelay(const std::string& name, float seconds) override {
        if (FakeWindow* w = find(name)) w->showDelay = seconds;
    }
    void setConfirmAnswer(const std::string& name, std::function<void(int)> answer) override {
        if (FakeWindow* w = find(name)) w->answer = std::move(answer);
    }
    void setConfirmBoolAnswer(const std::string& name, std::function<void(bool)> answer) override {
        if (FakeWindow* w = find(name)) w->boolAnswer = std::move(answer);
    }
    void setConfirmMessage(const std::string& name, const std::wstring& argument) override {
        if (FakeWindow* w = find(name)) w->message = argument;
    }
    void setFinishResults(const std::string& name, const gcLevelResult* results) override {
        if (FakeWindow* w = find(name)) w->results = results;
    }

    // The window's show has ended: its shown closure runs (a copy, as the window manager runs it).
    void shown(const std::string& name) {
        FakeWindow* w = find(name);
        ASSERT_NE(w, nullptr) << name;
        if (std::function<void()> closure = w->shown) closure();
    }
    // A confirm dialog is answered (3 yes, 4 no, 5 cancel as 1, -1, 0): the bool answer, then the
    // int answer, then the dialog hides.
    void answer(const std::string& name, int answer) {
        FakeWindow* w = find(name);
        ASSERT_NE(w, nullptr) << name;
        std::function<void(bool)> b = w->boolAnswer;
        std::function<void(int)> i = w->answer;
        if (b) b(answer == 1);
        if (i) i(answer);
        hideWindow(name, false);
    }
    FakeWindow* find(const std::string& name) {
        auto it = windows.find(name);
        return it == windows.end() ? nullptr : &it->second;
    }
    // How often the log holds `line`.
    int count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

    std::map<std::string, FakeWindow> windows;
    std::vector<std::string> log;
    FakeParts* parts = nullptr;
    // Called when the screen asks for a won level's trophies, to look at what they are tested with.
    std::function<void()> onPayLevelTrophies;

private:
    TestConfig& m_config;
};

// The ids of the screen's events without arguments that it hears, in the order they came: the
// level's start, end and completion, pause and resume, the cursor entering and leaving the
// field, the selection's reset.
class IdLog : public ZEM::gListener {
public:
    IdLog(ZEM::gDispatcher& dispatcher, std::initializer_list<int> ids) : m_dispatcher(dispatcher) {
        for (int id : ids) listen(id);
        m_dispatcher.addListener(this);
    }
    ~IdLog() { m_dispatcher.removeListener(this); }
    std::vector<int> ids;

private:
    template <int Id>
    static void on(void* self) {
        static_cast<IdLog*>(self)->ids.push_back(Id);
    }
    template <int... Ids>
    void listenAmong(int id, std::integer_sequence<int, Ids...>) {
        ((id == Ids ? (void)registerHandler(id, this, &on<Ids>) : (void)0), ...);
    }
    void listen(int id) {
        listenAmong(id, std::integer_sequence<int, EVENT_LEVEL_STARTED, EVENT_LEVEL_ENDED, EVENT_LEVEL_COMPLETED,
                                                EVENT_PAUSED, EVENT_RESUMED, EVENT_FIELD_ENTERED, EVENT_FIELD_LEFT,
                                                EVENT_SELECTION_RESETTING, EVENT_SELECTION_RESET>{});
    }
    ZEM::gDispatcher& m_dispatcher;
};

// --- levels ----------------------------------------------------------------------------------------

// A level file of 40-pixel cells, one block of the whole grid, centred at (512, 384): the
// picture's rows, '#' filled and anything else empty.
inline std::string levelXml(const std::vector<std::string>& rows, int bonuses = 0) {
    std::string cells;
    for (const std::string& row : rows)
        for (char c : row) cells += c == '#' ? R"(<c type="100"/>)" : R"(<c type="101"/>)";
    const std::string grid = std::to_string(rows[0].size()) + " " + std::to_string(rows.size());
    return R"(<level><settings elSize="40 40" grid=")" + grid + R"(" block=")" + grid +
           R"(" shiftBlock="0 0" position="512 384" bonuses=")" + std::to_string(bonuses) +
           R"("><block/><selection_yes/><selection_no/></settings><gElements>)" + cells + "</gElements></level>";
}

inline void writeText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// --- the fixture --------------------------------------------------------------------------------------

// The edition's gameplay files, by their keys (each file is the key's name).
inline constexpr const char* kGameplayKeys[] = {"settings",     "effects",     "numbers",      "ambient",        "check_mode",
                                                "hint_button",  "pause_button", "store_button", "reset_selection"};

// A host that gives the screen its real on-field parts instead of the stand-ins.
class FieldPartsHost : public FakeHost {
public:
    using FakeHost::FakeHost;
    std::unique_ptr<gcGameplayParts> createParts(gcGameplay& screen) override {
        auto made = std::make_unique<gcFieldParts>(screen, screen.layout, screen.dispatcher());
        fieldParts = made.get();
        return made;
    }
    gcFieldParts* fieldParts = nullptr;
};

class ScreenTest : public ::testing::Test {
protected:
    // A power of two, so sums of steps are exact.
    static constexpr float kStep = 1.0f / 64.0f;

    void SetUp() override {
        previous = fs::current_path();
        const fs::path root = ztest::freshTempDir("screen");
        resources = root / "Resources";
        const fs::path gameplay = resources / "data/share/main/gameplay";
        fs::create_directories(gameplay);
        for (const char* key : kGameplayKeys)
            fs::copy_file(ztest::sourceDir() / "Resources/data/share/main/gameplay" / (std::string(key) + ".xml"),
                          gameplay / (std::string(key) + ".xml"));
        // Two regular packs of two levels and one level, a tutorial pack of one level.
        writePack("pack_a", {{"a1.xml", levelXml({"##.#", ".##."})}, {"a2.xml", levelXml({"##########"})}}, 0);
        writePack("pack_b", {{"b1.xml", levelXml({"#.#"})}}, 3);
        writePack("tutorial_t", {{"t1.xml", levelXml({"##.", ".##"})}}, 0);
        addContent();
        fs::current_path(root);
        const bool first = gFolders == nullptr;
        ZCFolders& folders = ZCFolders::instance();
        if (!first) folders.build();
        gRepository = &repository;
        repository.loadGroup("data/share/main/gameplay");

        input = std::make_unique<ZCInput>();
        gInput = input.get();
        gAppCallbacks.frameDelta = kStep;
        gRandomState = 0;

        config = std::make_unique<TestConfig>();
        app = config->gApp;
        config->editionMap.setString("heart", "1");
        for (const char* key : kGameplayKeys)
            config->gameplayMap.setString(key, std::string("data/share/main/gameplay ") + key + ".xml");
        host = std::make_unique<FakeHost>(*config);
        ASSERT_EQ(app->packRegistry.load(nullptr, "pack.xml"), 1);
        player = new TestPlayer;
        player->name = L"Tester";
        player->items = {{"error", 3}, {"hint_start", 0}, {"life", 5}};
        player->health.count = 5;
        player->initStatistic();
        app->playerManager.players.push_back(player);
        app->playerManager.current = player;
    }
    void TearDown() override {
        screen.reset();
        host.reset();
        ZCInAppStore::instance().products.clear();
        delete config->gApp;
        config.reset();
        gInput = nullptr;
        input.reset();
        collectResources();
        gRepository = nullptr;
        gAppCallbacks.frameDelta = 0.0f;
        fs::current_path(previous);
    }

    // More content of a derived fixture's own, written before the folders are built.
    virtual void addContent() {}
    // The screen's real parts, with the fonts and pictures of the game's content (copied in by
    // the derived fixture's addContent: the folders data/share/font and data/share/image); the
    // fonts need a renderer. Call before the screen is made.
    void useFieldParts() {
        for (const char* group : {"data/share/font", "data/share/image/field", "data/share/image/gui"}) {
            const int mounted = repository.loadGroup(group);  // -110: mounted already
            ASSERT_TRUE(mounted == 1 || mounted == -110) << group;
        }
        ASSERT_TRUE(app->fontRegistry.load("data/share/font fonts.xml"));
        host = std::make_unique<FieldPartsHost>(*config);
    }
    gcFieldParts& field() { return *static_cast<FieldPartsHost&>(*host).fieldParts; }
    // Copies a folder of the game's Resources into the test's.
    void copyShipped(const std::string& folder) {
        fs::create_directories(resources / folder);
        fs::copy(ztest::sourceDir() / "Resources" / folder, resources / folder, fs::copy_options::recursive);
    }

    void writePack(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& levels,
                   int starsToOpen) {
        std::string pages = R"(<pages cols="4" rows="2">)";
        for (const auto& [file, text] : levels) {
            writeText(resources / folder / file, text);
            pages += R"(<level size="160 160"><property/></level>)";
        }
        writeText(resources / folder / "main/pages.xml", pages + "</pages>");
        writeText(resources / folder / "main/pack.xml",
                  R"(<pack size="224 264"><property><param key="is_lock" value="1"/><param key="condition_to_pass" value=")" +
                      std::to_string(starsToOpen) + R"("/><param key="background" value="pack_a/image background.png"/></property></pack>)");
    }

    // The screen, built and with its settings files read, as the game's start-up leaves it.
    void makeScreen() {
        screen = std::make_unique<gcGameplay>(config->puzzleServices(), *host);
        screen->loadSettings();
        screen->loadEffects();
    }
    FakeParts& parts() { return *host->parts; }

    // Starts a level as the game does: the registry's current level, the load, the show.
    ::testing::AssertionResult start(const std::string& levelName) {
        if (!screen) makeScreen();
        ZCPackRegistry& registry = app->packRegistry;
        registry.selectLevel(levelName);
        if (!registry.currentPack || !registry.currentPack->currentLevel)
            return ::testing::AssertionFailure() << "no level " << levelName;
        const ZCProperty* path = registry.currentPack->currentLevel->properties.find("path");
        if (!screen->loadLevel(path->text)) return ::testing::AssertionFailure() << "the load failed";
        screen->show();
        return ::testing::AssertionSuccess();
    }
    ZCLevel* level() { return app->packRegistry.currentPack->currentLevel; }
    void setEdition(const char* key, const std::string& value) { config->editionMap.setString(key, value); }

    // One frame of the game: the key counters age, the screen updates, queued events go out.
    void frame() {
        gInput->update();
        gAppCallbacks.frameDelta = kStep;
        screen->update();
        app->dispatcher.flush();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void seconds(float s) { frames(static_cast<int>(s / kStep + 0.5f)); }

    // The cursor on a cell's centre, the move handed to the screen.
    void moveTo(int column, int row) {
        const gcElement* cell = screen->process.cellAt(column, row);
        ASSERT_NE(cell, nullptr) << column << "," << row;
        gMousePos->x = static_cast<int>(cell->transform.position.x);
        gMousePos->y = static_cast<int>(cell->transform.position.y);
        screen->onMouseMove();
    }
    // A button goes down (the input state's counter, then the game's press) or up (the counter,
    // then what the game's release does after the windows: the controls and the commit, unless
    // the level is paused, blocked or not running).
    int press(int button) {
        gInput->buttonDown(button);
        return screen->onMouseDown(button);
    }
    void release(int button) {
        gInput->keys[button] = ZEM::KEY_RELEASED;
        screen->onMouseUp(button);
    }
    // A move as the player makes it: press on one cell, drag to another, release; then the
    // frames until every cell of it has opened.
    void mark(int fromColumn, int fromRow, int toColumn, int toRow, int button = 1) {
        moveTo(fromColumn, fromRow);
        press(button);
        frame();
        moveTo(toColumn, toRow);
        frame();
        release(button);
        frame();
        settle();
    }
    void click(int column, int row, int button = 1) { mark(column, row, column, row, button); }
    // A press on one cell, a drag to another and the release, with no frame between: the move
    // is committed and none of its cells has opened yet.
    void commit(int fromColumn, int fromRow, int toColumn, int toRow, int button = 1) {
        moveTo(fromColumn, fromRow);
        press(button);
        moveTo(toColumn, toRow);
        release(button);
    }
    // Level a1 (##.# / .##.) played right up to its last run, (1,1) to (2,1); then won.
    void playA1ButItsLastRun() {
        mark(0, 0, 1, 0);
        click(3, 0);
    }
    void winA1() {
        playA1ButItsLastRun();
        mark(1, 1, 2, 1);
        ASSERT_TRUE(screen->endDecided);
    }
    // Enough frames for a command of a dozen cells to open (the shipped open delay is 0.05 s).
    void settle() { seconds(1.0f); }
    gcElement* cell(int column, int row) { return screen->process.cellAt(column, row); }

    fs::path previous, resources;
    ZCRepository repository;
    std::unique_ptr<ZCInput> input;
    std::unique_ptr<TestConfig> config;
    TestApp* app = nullptr;  // the configuration's
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<gcGameplay> screen;
    TestPlayer* player = nullptr;  // owned by the player manager
};

}  // namespace stest

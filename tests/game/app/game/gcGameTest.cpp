// The game object: its loading of the shipped content and saving, new players, hearts, the
// purchase wait, the command strings routed by their target, the windows it prepares, and a
// current player that arrives on the loading thread.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/gamedata/inapp/ZCInAppStore.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "platform/PlatformWindow.h"
#include "tests/game/app/config/ConfigFixture.h"
#include "tests/game/app/game/LoadedGameFixture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The game with its receivers recorded: windows, the puzzle screen's commands and the ad
// placements. Only the windows named in `loaded` exist.
class RecordingGame : public gcGame {
public:
    explicit RecordingGame(gcConfig& config) : gcGame(config) {}

    // The overrides record the call and do not pass it on to gcGame, so a test sees which receiver
    // was chosen without a puzzle screen, ad networks or real windows behind it.
    void runGameplayCommand(const std::vector<std::string>& parts) override { log.push_back("gameplay " + joined(parts)); }
    void runAdPlacement(const std::string& name) override { log.push_back("ad " + name); }
    // The call is logged whether or not the window exists, and the result alone tells the caller
    // if it does. With `loaded` empty, "open Shop" is still recorded and false is returned.
    bool openWindow(const std::string& name, bool instant) override {
        log.push_back("open " + name + (instant ? " at once" : ""));
        return isWindowLoaded(name);
    }
    bool hideOpenWindow(const std::string& name, bool instant) override {
        log.push_back("hide " + name + (instant ? " at once" : ""));
        return isWindowLoaded(name);
    }
    // This stands in for the game's list of loaded windows. The open, hide and prepare overrides
    // answer through it too, so changing `loaded` changes all four answers together.
    bool isWindowLoaded(const std::string& name) const override {
        for (const std::string& window : loaded)
            if (window == name) return true;
        return false;
    }
    bool prepareWindow(const std::string& name) override {
        log.push_back("prepare " + name);
        return isWindowLoaded(name);
    }
    void unloadPreparedWindows() override { log.push_back("unload prepared"); }
    // The three mouse overrides go through record(), which answers false. A move has no button, so
    // it is logged with a 0, as "move 0".
    bool windowsMouseDown(int button) override { return record("press", button); }
    bool windowsMouseUp(int button) override { return record("release", button); }
    bool windowsMouseMove() override { return record("move", 0); }
    void updateWindows() override { log.push_back("update windows"); }

    // Compared by exact name. It starts empty, so a test that needs a window to exist has to name
    // it here first.
    std::vector<std::string> loaded;
    std::vector<std::string> log;

private:
    // Puts "|" between the parts, so {"buy", "refill_hint"} becomes "buy|refill_hint". No parts,
    // or a single empty one, give an empty text, which is why the bare command "gameplay" is
    // logged as "gameplay " with the space at its end.
    static std::string joined(const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : "|") + part;
        return text;
    }
    bool record(const char* what, int button) {
        log.push_back(std::string(what) + " " + std::to_string(button));
        return false;
    }
};

// A game object over an empty configuration (no content), on the recording renderer.
class GameObjectTest : public ztest::RecordingRendererTest {
protected:
    // The game is made last, once the recording renderer is set up and the application state is
    // initialised.
    void SetUp() override {
        ztest::RecordingRendererTest::SetUp();
        gAppState = initAppState();
        game = std::make_unique<RecordingGame>(config);
    }
    // The reverse of SetUp: the game was built on `config`, so it goes before the configuration is
    // shut down, and the renderer's fixture goes last.
    void TearDown() override {
        game.reset();
        config.shutdown();
        ztest::RecordingRendererTest::TearDown();
    }

    // Declared before `game`, so that it is also destroyed after it.
    gcConfig config;
    std::unique_ptr<RecordingGame> game;
};

// Counts deliveries of a queued event.
struct QueuedListener : ZEM::gListener {
    int heard = 0;
    // The handler is a plain function, which the + makes of the lambda. It captures nothing, so
    // the listener comes back to it as `self` and has to be cast before its counter can be raised.
    QueuedListener() {
        registerHandler(EVENT_PAUSED, this, +[](void* self) { ++static_cast<QueuedListener*>(self)->heard; });
    }
};

}  // namespace

// The target is matched with its case, so "Gameplay::pause" reaches nobody. A windows command
// needs a known verb and a name that is not empty, and whatever follows the name is dropped. For
// focus_lost the target itself is the placement, whatever comes after it.
TEST_F(GameObjectTest, CommandStringsGoToTheReceiverTheirTargetNames) {
    const struct {
        const char* command;
        std::vector<std::string> log;
    } cases[] = {
        {"gameplay::pause", {"gameplay pause"}},
        {"gameplay::buy::refill_hint", {"gameplay buy|refill_hint"}},
        {"gameplay::control::hint::visible::true", {"gameplay control|hint|visible|true"}},
        {"gameplay", {"gameplay "}},
        {"windows::open::Shop", {"open Shop"}},
        {"windows::close::Options", {"hide Options"}},
        {"windows::open::Shop::extra", {"open Shop"}},
        {"windows::open", {}},
        {"windows::open::", {}},
        {"windows::toggle::Shop", {}},
        {"focus_lost::show_ad", {"ad focus_lost"}},
        {"focus_lost::anything::at::all", {"ad focus_lost"}},
        {"focus_lost", {"ad focus_lost"}},
        {"Gameplay::pause", {}},
        {"WINDOWS::open::Shop", {}},
        {"shop::open", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // One game serves every case, so what the case before left in the log must go first. The
        // cases that expect an empty log depend on it.
        game->log.clear();
        game->onCommand(c.command);
        EXPECT_EQ(game->log, c.log) << c.command;
    }
}

TEST_F(GameObjectTest, ThePlacementWaitsForTheGameServiceAndAsksNoNetworkThatIsNotThere) {
    // A plain gcGame, because RecordingGame replaces runAdPlacement with a log entry and the real
    // queueing would not run.
    gcGame plain(config);
    plain.runAdPlacement("start_game");
    EXPECT_TRUE(plain.interstitialQueue.empty());
    // Set by hand in place of the service's answer. From here on the queue stays empty for want of
    // a network, and no longer because the answer is awaited.
    plain.gameServiceAnswered = 1;
    plain.runAdPlacement("start_game");  // no network came up: nothing is queued
    plain.runAdPlacement("focus_lost");
    EXPECT_TRUE(plain.interstitialQueue.empty());
}

TEST_F(GameObjectTest, PreparesTheMainWindowsThatAreLoadedAndNoOthers) {
    game->loaded = {"Title_Top", "Options", "Levels"};
    EXPECT_TRUE(game->prepareWindows());
    // The old set is unloaded before the first window is prepared. The log is compared whole, so a
    // window asked for without being loaded would show up as an extra entry.
    EXPECT_EQ(game->log, (std::vector<std::string>{"unload prepared", "prepare Title_Top", "prepare Options",
                                                    "prepare Levels"}));
    // A mobile platform has no title windows.
    config.editionMap.setString(gcConfig::EDITION_PLATFORM, "I");
    game->log.clear();
    // "Title" is loaded this time, so its absence from the log comes from the platform and not
    // from a missing window.
    game->loaded = {"Title", "Packs"};
    game->prepareWindows();
    EXPECT_EQ(game->log, (std::vector<std::string>{"unload prepared", "prepare Packs"}));
}

TEST_F(GameObjectTest, WhileAPurchaseRunsInputIsIgnoredAndOnlyItsAnimationMoves) {
    QueuedListener listener;
    config.gApp->dispatcher.addListener(&listener);
    // The same three inputs before the purchase show that they normally reach the windows. Without
    // this the empty log further down would prove nothing.
    game->onButtonDown(1);
    game->onButtonUp(1);
    game->onMouseMove();
    EXPECT_EQ(game->log, (std::vector<std::string>{"press 1", "release 1", "move 0"}));

    game->onPurchaseStarted();
    EXPECT_TRUE(game->purchaseRunning);
    EXPECT_TRUE(game->purchaseAnimation.playing());
    game->log.clear();
    // Posted while the purchase runs, so the event is held in the queue: the update() below must
    // not deliver it, and the first update() after the purchase must.
    config.gApp->dispatcher.post(EVENT_PAUSED);
    game->onButtonDown(1);
    game->onButtonUp(1);
    game->onMouseMove();
    game->update();
    EXPECT_TRUE(game->log.empty());
    EXPECT_EQ(listener.heard, 0);  // the queued event waits too

    // Finished with true, yet onPurchaseSucceeded was never called for a product. That missing
    // call is what makes the game open the failure dialog.
    game->onPurchaseFinished(nullptr, true);
    EXPECT_FALSE(game->purchaseRunning);
    EXPECT_FALSE(game->purchaseAnimation.playing());
    game->update();
    // A purchase that finished without succeeding says so.
    EXPECT_EQ(game->log, (std::vector<std::string>{"open purchase_fail", "update windows"}));
    EXPECT_EQ(listener.heard, 1);
    // The listener is a local of this test, while the dispatcher belongs to the configuration and
    // outlives it. It has to be taken off before it goes out of scope.
    config.gApp->dispatcher.removeListener(&listener);
}

TEST_F(GameObjectTest, AHeartCountdownCrossingZeroGivesBackExactlyOneHeart) {
    // Static, so that the clock's lambda can read it without a capture. The clock stands still
    // through the update, which keeps the expected times exact.
    static std::int64_t now = 1'000'000;
    gcHealth::WallClock saved = gcHealth::wallClock;
    gcHealth::wallClock = [] { return now; };
    auto* player = new gcPlayer;
    player->name = L"Anna";
    player->items["life"] = 5;
    player->health.count = 3;
    player->health.period = 100;
    // Two refills pending, the first one due now, the second one a period later.
    player->health.pending = {now - 100, now};
    player->health.refilling = true;
    // A step of 0.1 s takes 0.05 s below zero, which gives back one heart, 3 to 4. The first
    // entry, 999,900, is due at 1,000,000, which is now; the second, 1,000,000, is due at
    // 1,000,100, so the countdown starts again at 100 s and refilling goes on.
    player->health.countdown = 0.05;
    config.gApp->playerManager.players.push_back(player);
    config.gApp->playerManager.current = player;
    gAppCallbacks.frameDelta = 0.1f;
    game->update();
    EXPECT_EQ(player->health.count, 4);
    EXPECT_TRUE(player->health.refilling);
    EXPECT_DOUBLE_EQ(player->health.countdown, 100.0);
    // The clock is shared by all gcHealth objects in the process, so the real one is put back for
    // the tests that follow.
    gcHealth::wallClock = saved;
}

TEST_F(GameObjectTest, APlayerFromTheLoadingThreadLeavesTheDisplayToTheMainThread) {
    auto* player = new gcPlayer;
    player->name = L"Anna";
    player->gameCursor = false;  // the system's cursor, not the game's
    config.gApp->playerManager.players.push_back(player);
    // Both cursors start opposite to what this player wants, so each change can be seen when it
    // happens.
    plat::setSystemCursorVisible(false);
    game->cursor.shown = 1;

    std::thread loading([&] { config.gApp->playerManager.selectPlayer(player); });
    // Joined before anything is checked: the selection is then complete, and the main thread reads
    // the cursor's state with no other thread writing it.
    loading.join();
    EXPECT_EQ(game->cursor.shown, 0);                // the game's own state follows at once
    EXPECT_FALSE(plat::systemCursorVisible());      // the platform's waits for the main thread
    game->applyPendingDisplay();
    EXPECT_TRUE(plat::systemCursorVisible());

    // On the main thread the change applies at once.
    player->gameCursor = true;
    // With nobody current, selecting the same player again is a real change of player, this time
    // made on the main thread.
    config.gApp->playerManager.current = nullptr;
    config.gApp->playerManager.selectPlayer(player);
    EXPECT_FALSE(plat::systemCursorVisible());
    EXPECT_EQ(game->cursor.shown, 1);
    // The cursor's visibility belongs to the platform and not to this game object, so it is left
    // visible for later tests.
    plat::setSystemCursorVisible(true);
}

namespace {

// The game object over a copy of the shipped Resources, loaded as the game starts.
class ShippedGameTest : public gametest::LoadedGameTest {};

}  // namespace

TEST_F(ShippedGameTest, LoadsTheShippedContentAndSavesOnlyOnceLoaded) {
    gcAppContext& app = *config->gApp;
    game->save();  // nothing is loaded yet: nothing may be written
    EXPECT_FALSE(fs::exists(userFolder() / "game.xml"));

    ASSERT_TRUE(game->init());
    EXPECT_TRUE(game->loaded());
    EXPECT_EQ(game->playerTemplate.itemCount("life"), 5);
    EXPECT_TRUE(app.packRegistry.loaded);
    EXPECT_FALSE(app.packRegistry.category(ZCPackRegistry::CATEGORY_PACK).empty());
    ASSERT_NE(app.soundBank.findGroup("music"), nullptr);
    ASSERT_NE(app.soundBank.findGroup("sounds"), nullptr);
    EXPECT_FALSE(app.trophyList.trophies.empty());
    EXPECT_EQ(app.fontRegistry.size(), 5u);
    EXPECT_FALSE(app.storeCatalogue.items.empty());
    EXPECT_FALSE(app.leaderboardIds.ids.empty());
    ASSERT_NE(game->cursor.sprite, nullptr);
    EXPECT_TRUE(app.playerManager.players.empty());  // the first run
    EXPECT_TRUE(game->prepareWindows());
    EXPECT_TRUE(game->cursor.sprite->hasRealTexture());

    // The same call that wrote nothing before init() now writes both files. With no players yet,
    // players.xml still gets its root element.
    game->save();
    pugi::xml_document players, copy;
    ASSERT_TRUE(players.load_file((userFolder() / "players.xml").c_str()));
    EXPECT_STREQ(players.document_element().name(), "Players");
    ASSERT_TRUE(copy.load_file((userFolder() / "game.xml").c_str()));
    EXPECT_STREQ(copy.document_element().name(), "game");
}

TEST_F(ShippedGameTest, NewPlayersAreCopiesOfTheTemplateWithNamesOfTheirOwn) {
    ASSERT_TRUE(game->init());
    ZCPlayerManager& manager = config->gApp->playerManager;
    gcPlayer* anna = game->createPlayer(L"Anna");
    ASSERT_NE(anna, nullptr);
    EXPECT_EQ(anna->name, L"Anna");
    EXPECT_EQ(anna->itemCount("life"), game->playerTemplate.itemCount("life"));
    // The health part of a new player must point at that player. A plain copy of the template
    // would carry over the template's owner instead.
    EXPECT_EQ(anna->health.owner, anna);
    EXPECT_EQ(manager.current, anna);  // the only one becomes current
    gcPlayer* ben = game->createPlayer(L"Ben");
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(manager.current, anna);
    // A name already taken gives null and adds nobody, so the count below stays at 2.
    EXPECT_EQ(game->createPlayer(L"Anna"), nullptr);
    EXPECT_EQ(manager.players.size(), 2u);
}

TEST_F(ShippedGameTest, AHeartGoesOnlyInAnEditionWithHeartsAndOutsideTutorialPacks) {
    ASSERT_TRUE(game->init());
    game->loseHeart();  // no player: nothing
    gcPlayer* player = game->createPlayer(L"Anna");
    ASSERT_NE(player, nullptr);
    const int hearts = player->health.count;

    ZCPackRegistry& packs = config->gApp->packRegistry;
    ZCPack tutorial;
    tutorial.category = ZCPackRegistry::CATEGORY_TUTORIAL;
    packs.currentPack = &tutorial;
    game->loseHeart();
    EXPECT_EQ(player->health.count, hearts);
    // Creating the player has not written the file either, so its appearance after the next loss
    // can only come from that loss.
    EXPECT_FALSE(fs::exists(userFolder() / "players.xml"));

    packs.currentPack = &packs.category(ZCPackRegistry::CATEGORY_PACK).front();
    game->loseHeart();
    EXPECT_EQ(player->health.count, hearts - 1);
    EXPECT_TRUE(fs::exists(userFolder() / "players.xml"));  // a heart taken is saved

    // With hearts switched off the count stays where the one real loss left it: from 5 hearts it
    // is 4 here, not 3.
    config->editionMap.setString(gcConfig::EDITION_HEART, "0");
    game->loseHeart();
    EXPECT_EQ(player->health.count, hearts - 1);
    packs.currentPack = nullptr;
}

TEST_F(ShippedGameTest, AnEditionSellingInAppLoadsItsProductsAndShowsThePurchaseOverlay) {
    config->editionMap.setString(gcConfig::EDITION_INAPP, "data/share/main/other inapp.xml");
    ZCInAppStore& store = ZCInAppStore::instance();
    // The store is one object for the whole process. Its size is noted so that the products this
    // edition appends can be cut off again at the end.
    const std::size_t productsBefore = store.products.size();
    ASSERT_TRUE(game->init());
    EXPECT_GT(store.products.size(), productsBefore);
    EXPECT_EQ(store.delegate, game);
    EXPECT_TRUE(game->purchaseBackground.hasRealTexture());
    EXPECT_TRUE(game->purchaseAnimation.hasRealTexture());

    device->clearLog();
    game->draw();
    // Flushed before counting, so that draws the renderer still holds are in the device's log. The
    // purchase must then add exactly two.
    renderer->flush();
    const std::size_t idle = device->draws.size();
    game->onPurchaseStarted();
    game->draw();
    renderer->flush();
    EXPECT_EQ(device->draws.size(), idle + 2);  // the shade, then the turning coin
    game->onPurchaseFinished(nullptr, false);

    // The store outlives this game, so it must not keep a pointer to it, nor products that a later
    // test would find.
    store.delegate = nullptr;
    store.products.resize(productsBefore);
}

// The reason a failed save gives: a full disk or an exhausted quota is said as such, and memory
// that ran out while the text was made; every other failure (or none known) as a folder the game
// cannot write to. A close's text says the same reasons.
TEST(gcGameSaveFailure, AFullDiskIsToldAsSuchAndEveryOtherFailureAsTheFolder) {
    // The two texts go in pairs, one for an ordinary save and one for a save at the close. EISDIR
    // has a pair of its own, for a folder standing where the file should go, and code 0, no known
    // reason, gets the general pair.
    const struct {
        int code;
        const char* key;
        const char* closeKey;
    } cases[] = {
        {ENOSPC, "save_failed_full_txt", "save_failed_close_full_txt"},
        {EDQUOT, "save_failed_full_txt", "save_failed_close_full_txt"},
        {ENOMEM, "save_failed_memory_txt", "save_failed_close_memory_txt"},
        {EISDIR, "save_failed_in_the_way_txt", "save_failed_close_in_the_way_txt"},
        {EACCES, "save_failed_txt", "save_failed_close_txt"},
        {EROFS, "save_failed_txt", "save_failed_close_txt"},
        {EPERM, "save_failed_txt", "save_failed_close_txt"},
        {EIO, "save_failed_txt", "save_failed_close_txt"},
        {ENOENT, "save_failed_txt", "save_failed_close_txt"},
        {0, "save_failed_txt", "save_failed_close_txt"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(gcGame::saveFailedTextKey(c.code), c.key) << std::strerror(c.code);
        EXPECT_STREQ(gcGame::closeSaveFailedTextKey(c.code), c.closeKey) << std::strerror(c.code);
    }
}

// Why a file of the player's was not read, as the notice says it.
TEST(gcGameSaveFailure, AnUnreadFileIsToldWithWhy) {
    // Here 0 means that the system reported no error, so the contents are at fault and the file is
    // called damaged. A refusal is told the same way for EACCES and EPERM, and EIO gets the text
    // for a file that could not be opened.
    const struct {
        int code;
        const char* key;
    } cases[] = {
        {0, "file_damaged_txt"},          {EACCES, "file_denied_txt"},  {EPERM, "file_denied_txt"},
        {EINVAL, "file_not_regular_txt"}, {EFBIG, "file_too_large_txt"}, {EIO, "file_unopened_txt"},
    };
    for (const auto& c : cases) EXPECT_STREQ(gcGame::unreadTextKey(c.code), c.key) << std::strerror(c.code);
}

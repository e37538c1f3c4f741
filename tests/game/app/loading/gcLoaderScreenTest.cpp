// The loading screen on its own: its description, the splashes' timing and skipping, the fades,
// the windows only once the work is done, "Fade_Transition", and what a player sees of the
// backdrop (on OpenGL). The worker is a function of the test's own, so that the test decides
// when the work is done.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/frame/ZS_THREAD.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"
#include "game/app/loading/gcLoaderScreen.h"
#include "platform/GpuDevice.h"
#include "platform/GpuImage.h"
#include "platform/GpuTestWindow.h"
#include "platform/PlatformTime.h"
#include "tests/game/app/config/ConfigFixture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace {

namespace fs = std::filesystem;

// The game as the loading screen sees it: the windows it asks for, recorded. Only the windows
// named in `loaded` exist.
class WindowsDouble : public gcGame {
public:
    explicit WindowsDouble(gcConfig& config) : gcGame(config) {}

    bool openWindow(const std::string& name, bool instant) override {
        opened.push_back(name);
        return loaded == name;
    }
    bool hideOpenWindow(const std::string& name, bool instant) override {
        hidden.push_back(name);
        return true;
    }
    void setWindowShownClosure(const std::string& name, void* user, void (*function)(void*)) override {
        shownUser = user;
        shownFunction = function;
    }
    void updateWindows() override { ++updates; }
    void drawWindows() override { ++draws; }

    std::string loaded;
    std::vector<std::string> opened, hidden;
    void* shownUser = nullptr;
    void (*shownFunction)(void*) = nullptr;
    int updates = 0, draws = 0;
};

// The worker of the tests: it reports the progress the test sets, and returns when told.
std::atomic<int> gWorkProgress{0};
std::atomic<bool> gWorkMayReturn{false};
int testWork(void* loader) {
    auto* screen = static_cast<gcLoaderScreen*>(loader);
    while (!gWorkMayReturn.load()) {
        screen->progress = gWorkProgress.load();
        plat::sleepMs(1);
    }
    screen->progress = gWorkProgress.load();
    return 1;
}

// screen_loading.xml with `splashes` children of the given file, inside a "splashes" element
// with `attributes`.
std::string description(int splashes, const std::string& attributes = "", const char* file = "splash.png") {
    std::string xml = "<loading><splashes " + attributes + ">";
    for (int i = 0; i < splashes; ++i)
        xml += std::string("<splash><FILE>") + file + "</FILE><POS>512 384</POS><HOT_SPOT/></splash>";
    return xml + "</splashes></loading>";
}

// A Resources folder of the test's own with a splash picture (a 64 x 32 swatch) and the
// description written by the test, mounted in a repository; the configuration with a recording
// game for the windows.
class LoaderTest : public ztest::RecordingRendererTest {
protected:
    void SetUp() override {
        ztest::RecordingRendererTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = ztest::freshTempDir(std::string("loader-") + info->name());
        fs::create_directories(base / "Resources/data/share/main/other");
        fs::copy_file(ztest::sourceDir() / "Resources/data/share/image/test/quad_swatch.png", base / "Resources/splash.png");
        ASSERT_TRUE(scope.enter(base, base / "user-data", repository, 1280, 1024));
        config = std::make_unique<gcConfig>();
        game = std::make_unique<WindowsDouble>(*config);
        gWorkProgress = 0;
        gWorkMayReturn = false;
        gAppCallbacks.frameDelta = 0.125f;
    }
    void TearDown() override {
        gWorkMayReturn = true;
        loader.reset();
        game.reset();
        config->shutdown();
        config.reset();
        scope.leave();
        ztest::RecordingRendererTest::TearDown();
    }

    // Writes the description, mounts it and makes the loading screen (not started).
    void make(const std::string& xml) {
        std::ofstream(base / "Resources/data/share/main/other/screen_loading.xml") << xml;
        loadResources("data/share/main/other");
        loader = std::make_unique<gcLoaderScreen>(game.get());
        loader->threadFunction = testWork;
    }
    void startAndFinishWork() {
        loader->start();
        gWorkProgress = 100;
        gWorkMayReturn = true;
        loader->thread->join();
    }
    // The updates it takes until the splash index moves past `index`, at most `limit`.
    int updatesUntilIndexPasses(int index, int limit = 1000) {
        int n = 0;
        while (loader->splashIndex <= index && n < limit) {
            loader->update();
            ++n;
        }
        return n;
    }
    std::uint32_t splashAlpha(int index) const { return loader->splashes[index]->vertices[0].color >> 24; }

    fs::path base;
    ZCRepository repository;
    cfgtest::StartScope scope;
    std::unique_ptr<gcConfig> config;
    std::unique_ptr<WindowsDouble> game;
    std::unique_ptr<gcLoaderScreen> loader;
};

}  // namespace

TEST_F(LoaderTest, ReadsItsTimesAndSplashesAndLeavesOutMissingFiles) {
    make("<loading><splashes time_per_splash=\"1.5\" time_fade=\"0.5\" back_color=\"255 10 20 30\">"
         "<a><FILE>splash.png</FILE><POS>100 200</POS></a>"
         "<b><FILE>missing.png</FILE></b>"
         "<c><FILE>splash.png</FILE><POS>7</POS><HOT_SPOT>ignored</HOT_SPOT></c>"
         "</splashes></loading>");
    EXPECT_FLOAT_EQ(loader->timePerSplash, 1.5f);
    EXPECT_FLOAT_EQ(loader->fadeTime, 0.5f);
    ASSERT_EQ(loader->splashes.size(), 2u);
    const ZEM::ZC_QUAD& first = *loader->splashes[0];
    EXPECT_FLOAT_EQ(first.width(), 64.0f);
    EXPECT_FLOAT_EQ(first.transform->position.x, 100.0f);
    EXPECT_FLOAT_EQ(first.transform->position.y, 200.0f);
    EXPECT_FLOAT_EQ(first.transform->pivot.x, 0.0f);  // no HOT_SPOT: anchored at its corner
    const ZEM::ZC_QUAD& second = *loader->splashes[1];
    EXPECT_FLOAT_EQ(second.transform->position.x, 0.0f);  // fewer than two numbers
    EXPECT_FLOAT_EQ(second.transform->pivot.x, 32.0f);    // HOT_SPOT: centred
    EXPECT_FLOAT_EQ(second.transform->pivot.y, 16.0f);
    // The backdrop covers the screen, centred.
    EXPECT_FLOAT_EQ(loader->backdrop.width(), 1024.0f);
    EXPECT_FLOAT_EQ(loader->backdrop.height(), 768.0f);
    EXPECT_FLOAT_EQ(loader->backdrop.transform()->position.x, 512.0f);
    EXPECT_NE(loader->backdrop.mesh().texture, renderer->defaultTexture());
}

TEST_F(LoaderTest, WithoutItsDescriptionTheScreenIsEmptyAndFinishesWithTheWork) {
    loader = std::make_unique<gcLoaderScreen>(game.get());
    loader->threadFunction = testWork;
    EXPECT_TRUE(loader->splashes.empty());
    loader->start();
    loader->update();
    loader->draw();
    EXPECT_FALSE(loader->isFinished());
    gWorkProgress = 100;
    gWorkMayReturn = true;
    loader->thread->join();
    EXPECT_TRUE(loader->isFinished());  // no "Fade_Transition": at once
    EXPECT_EQ(game->opened, std::vector<std::string>{"Fade_Transition"});
}

TEST_F(LoaderTest, SplashesFadeOneAfterAnotherAndAPressSkipsOne) {
    make(description(3));  // the default times: 2.0 s each, fades of 0.2 s
    loader->start();
    // 16 updates of 0.125 s are 2.0 s.
    EXPECT_EQ(updatesUntilIndexPasses(0), 16);
    EXPECT_EQ(splashAlpha(0), 255u);  // the fade starts with the next update
    loader->update();
    loader->update();
    EXPECT_GT(splashAlpha(0), 0u);
    loader->update();  // 0.2 s passed in the two updates before
    EXPECT_EQ(splashAlpha(0), 0u);
    EXPECT_EQ(splashAlpha(1), 255u);
    // Half a second into the second splash a press fades it at once; the third gets its full time.
    loader->update();
    loader->skipSplash();
    EXPECT_EQ(loader->splashIndex, 2);
    EXPECT_FLOAT_EQ(loader->splashTimer, 0.0f);
    EXPECT_EQ(updatesUntilIndexPasses(2), 16);
    // Presses after the last splash only count on.
    loader->skipSplash();
    EXPECT_EQ(loader->splashIndex, 4);
    EXPECT_FALSE(loader->fadeOutSplash());
}

TEST_F(LoaderTest, TheWindowsRunOnlyOnceTheSplashesAreGoneAndTheWorkIsDone) {
    make(description(1, "time_per_splash=\"0.25\""));
    loader->start();
    gWorkProgress = 40;
    for (int i = 0; i < 4; ++i) {
        loader->update();
        loader->draw();
    }
    EXPECT_EQ(loader->splashIndex, 1);
    // The worker still loads and prepares windows: the main thread keeps off them.
    EXPECT_EQ(game->updates, 0);
    EXPECT_EQ(game->draws, 0);
    EXPECT_FALSE(loader->isFinished());
    gWorkProgress = 100;
    gWorkMayReturn = true;
    loader->thread->join();
    loader->update();
    loader->draw();
    EXPECT_EQ(game->updates, 1);
    EXPECT_EQ(game->draws, 1);
}

TEST_F(LoaderTest, FinishesWhenFadeTransitionHasFullyAppeared) {
    make(description(0));
    game->loaded = "Fade_Transition";
    startAndFinishWork();
    EXPECT_FALSE(loader->isFinished());
    EXPECT_FALSE(loader->isFinished());
    ASSERT_EQ(game->opened.size(), 2u);  // asked again on every call until finished
    ASSERT_EQ(game->shownUser, loader.get());
    ASSERT_NE(game->shownFunction, nullptr);
    game->shownFunction(game->shownUser);  // the window has fully appeared
    EXPECT_TRUE(loader->isFinished());
    EXPECT_EQ(game->hidden, std::vector<std::string>{"Fade_Transition"});
    EXPECT_EQ(game->shownFunction, nullptr);
    EXPECT_EQ(game->opened.size(), 2u);
}

// What a player sees: an opaque splash on the back colour over the whole screen, and a fading
// splash taking its ground with it.
TEST(LoaderPixels, TheBackdropFadesWithItsSplash) {
    plat::GpuTestWindow window(1024, 768);
    ASSERT_NE(window.nativeWindow(), nullptr);
    const fs::path base = ztest::freshTempDir("loader-pixels");
    fs::create_directories(base / "Resources/data/share/main/other");
    fs::copy_file(ztest::sourceDir() / "Resources/data/share/image/test/quad_swatch.png", base / "Resources/splash.png");
    std::ofstream(base / "Resources/data/share/main/other/screen_loading.xml")
        << description(1, "time_per_splash=\"0.1\" time_fade=\"1.0\" back_color=\"255 0 0 0\"");
    ZCRepository repository;
    cfgtest::StartScope scope;
    ASSERT_TRUE(scope.enter(base, base / "user-data", repository, 1024, 768));
    {
        ZCRenderer renderer;
        ASSERT_EQ(renderer.init(window.nativeWindow(), 0.1f, 0.0f), 1);
        loadResources("data/share/main/other");
        gcLoaderScreen loader(nullptr);
        auto frame = [&](const char* name) {
            EXPECT_EQ(renderer.beginFrame(), 1);
            loader.draw();
            renderer.flush();
            std::vector<std::uint8_t> rgba;
            int w = 0, h = 0;
            EXPECT_TRUE(renderer.device()->readPixels(rgba, w, h));
            const fs::path dir = ztest::binaryDir() / "test-output";
            fs::create_directories(dir);
            plat::writePng((dir / name).string(), rgba.data(), w, h);
            EXPECT_EQ(renderer.endFrame(), 0);
            return rgba;
        };
        auto rgb = [](const std::vector<std::uint8_t>& rgba, int x, int y) {
            const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 1024 + x) * 4];
            return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        };
        const auto opaque = frame("loader-backdrop-opaque.png");
        EXPECT_EQ(rgb(opaque, 5, 5), 0x000000u);         // the back colour over the whole screen
        EXPECT_EQ(rgb(opaque, 490, 374), 0xff0000u);     // the swatch's red quarter at the centre
        gAppCallbacks.frameDelta = 0.1f;
        loader.update();                                 // the splash's time is up: it fades
        gAppCallbacks.frameDelta = 0.5f;
        loader.update();                                 // a fade shows its colour at a time
        gAppCallbacks.frameDelta = 0.001f;               // one tick after it was reached
        loader.update();                                 // half way
        const auto half = frame("loader-backdrop-half.png");
        const std::uint32_t ground = rgb(half, 5, 5);    // black at half alpha over the clear grey
        EXPECT_NEAR(int(ground & 0xff), 0x22, 3);
        EXPECT_EQ(ground >> 16, ground & 0xff);
    }
    scope.leave();
}

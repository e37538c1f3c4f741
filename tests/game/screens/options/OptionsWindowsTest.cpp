// The shipped options and help windows with a window manager of the test's own: the sliders'
// thumbs stand where their values say on the thumb's travel, cancel takes back and applies again
// what the visit changed, nothing changes without a player, a small desktop offers no full
// screen, and the help windows lead where their settings say.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/core/app/gDesktopSize.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/events/gListener.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX_INTERFACE.h"
#include "engine/gui/widgets/ZC_GUI_SIMPLE_SLIDER.h"
#include "game/screens/options/gcWindow_HelpEx.h"
#include "game/screens/options/gcWindow_Options.h"
#include "tests/game/screens/RecordingScreenFixture.h"
#include "tests/support/TestPaths.h"

namespace {

// Reads the whole file in one go. A file that cannot be opened gives an empty string here rather
// than a failure, so a wrong name only shows later, in the window built from the text.
std::string shippedWindow(const std::string& file) {
    std::ifstream in(ztest::sourceDir() / "Resources/data/share/windows" / file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Counts the option events as the game hears them.
struct OptionEvents : ZEM::gListener {
    // Keyed by event id. An entry appears only when its event is first counted, so an empty map
    // means none of the four was heard, and comparing whole maps also catches a missing one.
    std::map<int, int> heard;
    // A handler is a plain function that gets only the self pointer and is not told which event
    // called it. Making the id a template argument gives each event a function of its own that
    // knows its key.
    template <int Id>
    static void count(void* self) {
        ++static_cast<OptionEvents*>(self)->heard[Id];
    }
    // Registers this object's address as the self pointer, so the counter must stay where it was
    // built: the handlers of a copy would still count into the original.
    OptionEvents() {
        registerHandler(EVENT_SOUND_VOLUME_CHANGED, this, &count<EVENT_SOUND_VOLUME_CHANGED>);
        registerHandler(EVENT_MUSIC_VOLUME_CHANGED, this, &count<EVENT_MUSIC_VOLUME_CHANGED>);
        registerHandler(EVENT_FULLSCREEN_CHANGED, this, &count<EVENT_FULLSCREEN_CHANGED>);
        registerHandler(EVENT_CURSOR_CHANGED, this, &count<EVENT_CURSOR_CHANGED>);
    }
};

class OptionsWindowsTest : public screentest::RecordingScreenTest {
protected:
    // The base goes first, since the window and the listener need what it sets up. The desktop is
    // made large enough for full screen before the window loads, and the setting starts as off, so
    // that ticking the box is a real change.
    void SetUp() override {
        RecordingScreenTest::SetUp();
        savedDesktop = {gDesktopWidth, gDesktopHeight};
        gDesktopWidth = 1920;
        gDesktopHeight = 1080;
        gcConfig::instance()->gameMap.setBool(gcConfig::KEY_FULLSCREEN, false);
        options = addWindow<gcWindow_Options>(shippedWindow("options.xml"));
        app->dispatcher.addListener(&events);
    }
    // The desktop size and the configuration outlive the test, so both are put back for the next
    // one. The listener leaves while the dispatcher still exists, before the base tears down.
    void TearDown() override {
        app->dispatcher.removeListener(&events);
        gDesktopWidth = savedDesktop.first;
        gDesktopHeight = savedDesktop.second;
        gcConfig::instance()->gameMap.setBool(gcConfig::KEY_FULLSCREEN, false);
        RecordingScreenTest::TearDown();
    }
    // Clears the counts after the show, so that tests count only what they do during the visit and
    // not what opening the window may send.
    void openOptions() {
        driver->openShown("Options");
        events.heard.clear();
    }
    // Null when the id is missing or belongs to another kind of widget.
    ZEM::ZC_GUI_SIMPLE_SLIDER* slider(int id) {
        return dynamic_cast<ZEM::ZC_GUI_SIMPLE_SLIDER*>(options->gui->root->findById(id));
    }
    ZEM::ZC_GUI_CHECKBOX_INTERFACE* box(int id) {
        return dynamic_cast<ZEM::ZC_GUI_CHECKBOX_INTERFACE*>(options->gui->root->findById(id));
    }
    // Thumb and track have transforms of their own, so their positions can only be compared in
    // world space.
    static float worldX(const ZEM::ZS_TRANSFORM3* transform) {
        ZEM::ZS_TRANSFORM3 world;
        transform->toWorld(world);
        return world.position.x;
    }
    // A setting that was never stored counts as off.
    bool fullscreenSetting() const {
        const ZCProperty* value = gcConfig::instance()->gameMap.find(gcConfig::KEY_FULLSCREEN);
        return value && value->intValue != 0;
    }

    // The window added last. Clearing the manager makes this pointer stale, so it has to be set
    // again before the next use.
    gcWindow_Options* options = nullptr;
    OptionEvents events;
    std::pair<int, int> savedDesktop;
};

}  // namespace

TEST_F(OptionsWindowsTest, AThumbStandsWhereItsValueSaysOnItsTravelAndTheValueStaysExact) {
    addPlayer(0.8f, 0.6f);
    openOptions();
    ZEM::ZC_GUI_SIMPLE_SLIDER* sound = slider(gcWindow_Options::SOUND);
    ASSERT_TRUE(sound && sound->track && sound->thumb);
    ASSERT_GT(sound->travel, 0.0f);
    ASSERT_LT(sound->travel, sound->trackWidth);  // the thumb's width is not travel
    // The track's position is its middle, so the travel begins half its length to the left. With
    // the middle at 500 and a travel of 200, value 0 stands at 400 and 0.25 at 450.
    const float left = worldX(sound->track->transform) - sound->travel * 0.5f;
    const struct {
        float given, kept;
    } cases[] = {{0.0f, 0.0f}, {0.25f, 0.25f}, {0.5f, 0.5f}, {0.8f, 0.8f}, {1.0f, 1.0f}, {0.37f, 0.37f},
                 // An older profile's 0 to 100 scale, and nonsense below 0, are held at the ends.
                 {50.0f, 1.0f}, {-0.2f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.given);
        options->setSlider(gcWindow_Options::SOUND, c.given);
        // Compared exactly, while the thumb below may be about half a unit off: the value must not
        // be worked out again from a rounded position.
        EXPECT_EQ(options->sliderValue(gcWindow_Options::SOUND), c.kept);
        EXPECT_NEAR(worldX(sound->thumb->transform), left + c.kept * sound->travel, 0.51f);
    }
    EXPECT_EQ(options->sliderValue(99), 0.0f);
    // Opened again and again, a stored volume is shown as it is: it never creeps.
    options->onControl(gcWindow_Options::OK);
    frames(30);
    // Written straight to the player, so the window has to take the value from there at the next
    // show.
    app->playerManager.current->soundVolume = 0.37f;
    for (int visit = 0; visit < 4; ++visit) {
        openOptions();
        options->onControl(gcWindow_Options::SOUND);  // a click on the thumb without a drag
        options->onControl(gcWindow_Options::OK);
        frames(30);
    }
    EXPECT_EQ(app->playerManager.current->soundVolume, 0.37f);
}

TEST_F(OptionsWindowsTest, CancelPutsBackTheValuesOfTheShowAndAppliesThemAgain) {
    gcPlayer* player = addPlayer(0.8f, 0.6f);
    player->gameCursor = true;
    openOptions();
    EXPECT_TRUE(box(gcWindow_Options::GAME_CURSOR)->isChecked());
    EXPECT_FALSE(box(gcWindow_Options::FULLSCREEN)->isChecked());

    // Each widget is set first and then reported by hand through onControl. Each such pair must
    // end in exactly one event.
    options->setSlider(gcWindow_Options::SOUND, 0.2f);
    options->onControl(gcWindow_Options::SOUND);
    options->setSlider(gcWindow_Options::MUSIC, 1.0f);
    options->onControl(gcWindow_Options::MUSIC);
    box(gcWindow_Options::GAME_CURSOR)->setChecked(false, true);
    options->onControl(gcWindow_Options::GAME_CURSOR);
    box(gcWindow_Options::FULLSCREEN)->setChecked(true, true);
    options->onControl(gcWindow_Options::FULLSCREEN);
    // Every change applied at once.
    EXPECT_EQ(player->soundVolume, 0.2f);
    EXPECT_EQ(player->musicVolume, 1.0f);
    EXPECT_FALSE(player->gameCursor);
    EXPECT_TRUE(fullscreenSetting());
    // The keys are the four event ids as numbers. One count each shows that no change was
    // announced twice.
    EXPECT_EQ(events.heard, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));

    options->onControl(gcWindow_Options::CANCEL);
    EXPECT_EQ(player->soundVolume, 0.8f);
    EXPECT_EQ(player->musicVolume, 0.6f);
    EXPECT_TRUE(player->gameCursor);
    EXPECT_FALSE(fullscreenSetting());
    // The restored values reach the game through the same events.
    EXPECT_EQ(events.heard, (std::map<int, int>{{0, 2}, {1, 2}, {2, 2}, {3, 2}}));
    // Closing takes some frames, so the window is looked for only after them.
    frames(30);
    EXPECT_FALSE(manager->findOpen("Options"));
}

TEST_F(OptionsWindowsTest, WithoutAPlayerTheWindowChangesNothingAndOkStillCloses) {
    openOptions();
    EXPECT_EQ(options->player, nullptr);
    for (int id : {7, 8, 9, 10}) options->onControl(id);
    EXPECT_TRUE(events.heard.empty());
    EXPECT_FALSE(fullscreenSetting());
    options->onControl(gcWindow_Options::OK);
    frames(30);
    EXPECT_FALSE(manager->findOpen("Options"));
}

TEST_F(OptionsWindowsTest, ADesktopSmallerThanTheGameOffersNoFullScreen) {
    const struct {
        int width, height;
        // Both sides must reach 1024 by 768: 1023 fails by a single pixel of width, and 1280 by
        // 720 is wide enough but too low.
        bool offered;
    } cases[] = {{1024, 768, true}, {1023, 768, false}, {1280, 720, false}, {800, 600, false}};
    addPlayer(0.5f, 0.5f);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        gDesktopWidth = c.width;
        gDesktopHeight = c.height;
        // Each size gets a freshly loaded window, with the desktop already set, so nothing carries
        // over from the case before.
        manager->clear();
        options = addWindow<gcWindow_Options>(shippedWindow("options.xml"));
        openOptions();
        EXPECT_EQ(box(gcWindow_Options::FULLSCREEN)->visible, c.offered);
        EXPECT_EQ(box(gcWindow_Options::FULLSCREEN)->enabled, c.offered);
        EXPECT_EQ(options->gui->root->findById(gcWindow_Options::FULLSCREEN_CAPTION)->visible, c.offered);
    }
}

TEST_F(OptionsWindowsTest, TheHelpWindowsLeadWhereTheirSettingsSay) {
    for (const char* file : {"help.xml", "help_solving.xml", "help_gameplay.xml", "help_tipstricks.xml"})
        addWindow<gcWindow_HelpEx>(shippedWindow(file));
    const struct {
        const char* from;
        int id;
        const char* to;  // null: the window stays
    } cases[] = {
        {"Help", 3, "Help_Solving"},   {"Help", 4, "Help_Gameplay"},    {"Help", 5, "Help_TipsTricks"},
        {"Help", 6, "Options"},        {"Help", 7, nullptr},            {"Help_Gameplay", 3, "Options"},
        {"Help_Gameplay", 4, "Help"},  {"Help_TipsTricks", 4, "Help"},  {"Help_Solving", 3, "Options"},
        {"Help_Solving", 9, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + std::to_string(c.id));
        driver->openShown(c.from);
        manager->findLoaded(c.from)->onControl(c.id);
        frames(40);
        // The window closes exactly when the case names a target: control 3 of "Help" closes it
        // and opens "Help_Solving", while control 7 leaves it open.
        EXPECT_EQ(manager->findOpen(c.from) != nullptr, c.to == nullptr);
        if (c.to) {
            EXPECT_NE(manager->findOpen(c.to), nullptr);
        }
        // Empties the screen for the next case. The frame after each hide lets the manager drop
        // the window from the list; without it the same window could stay in front and the loop
        // would not end.
        while (!manager->openWindows.empty()) {
            manager->openWindows.front()->hide(true);
            frames(1);
        }
    }
}

TEST_F(OptionsWindowsTest, TheHelpPagesHaveTheirItemsAndTheirPager) {
    const struct {
        const char* file;
        std::size_t items;
        bool pager;
    } cases[] = {{"help_solving.xml", 4, false}, {"help_gameplay.xml", 3, true}, {"help_tipstricks.xml", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        auto* help = addWindow<gcWindow_HelpEx>(shippedWindow(c.file));
        EXPECT_EQ(help->pages.items.size(), c.items);
        EXPECT_EQ(help->pages.pager != nullptr, c.pager);
        // The cast gives the address of the delegate part inside the window, so this checks that
        // the window itself listens to its pages.
        EXPECT_EQ(help->pages.delegate, static_cast<ZIPagesDelegate*>(help));
        // Dragging pages is the touch screen's: the desktop edition turns them by the pager.
        EXPECT_FALSE(help->pages.slideEffect.enabled);
    }
}

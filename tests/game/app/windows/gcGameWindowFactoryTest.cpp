// The game's window factory: which window files make a window, and of which class.
#include "game/app/windows/gcGameWindowFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/dialogs/ZCWindow_Simple.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"

namespace {

// Parses the text and hands the document to createGameWindow, then takes ownership of the raw
// pointer it returns, so a refused file comes back as an empty unique_ptr. The document is local
// and gone when the caller looks at the window. EXPECT_TRUE is used because gtest's ASSERT macros
// need a function returning void.
std::unique_ptr<ZCWindow> make(const std::string& xml) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str()));
    return std::unique_ptr<ZCWindow>(createGameWindow(document));
}

}  // namespace

TEST(GameWindowFactory, MakesTheEngineWindowsOfItsTableAndNothingForOtherFiles) {
    const struct {
        const char* xml;
        const char* made;  // "simple", "editbox" or null for nothing
    } cases[] = {
        {"<window _type='G_WINDOW_SIMPLE' _name='Fade_Transition'/>", "simple"},
        {"<window _type='G_WINDOW_EDITBOX' _name='Players_EditBox'/>", "editbox"},
        // Comments before the window element are passed over.
        {"<!-- a note --><window _type='G_WINDOW_SIMPLE' _name='A'/>", "simple"},
        {"<window _type='g_window_simple' _name='A'/>", nullptr},  // case counts
        {"<window _type='G_WINDOW_SIMPLE ' _name='A'/>", nullptr}, // the whole text counts
        {"<window _type='G_WINDOW_SIMPLE'/>", nullptr},            // no name
        {"<window _name='A'/>", nullptr},                          // no type
        {"<window _type='G_WINDOW_CONFIRM' _name='A'/>", nullptr}, // the registry's, not the table's
        {"<window _type='TWindow_Unknown' _name='A'/>", nullptr},
    };
    // A row with a null `made` must give no window and ends at the continue; the other rows go on
    // to the class checks.
    for (const auto& c : cases) {
        const std::unique_ptr<ZCWindow> window = make(c.xml);
        if (!c.made) {
            EXPECT_EQ(window, nullptr) << c.xml;
            continue;
        }
        ASSERT_NE(window, nullptr) << c.xml;
        const bool simple = dynamic_cast<ZCWindow_Simple*>(window.get()) != nullptr;
        const bool editbox = dynamic_cast<ZCWindow_Editbox*>(window.get()) != nullptr;
        // Both classes are checked for every window made, so a "simple" row also proves the window
        // is no ZCWindow_Editbox, and an "editbox" row that it is no ZCWindow_Simple. The
        // std::string makes the comparison one of text, not of pointers.
        EXPECT_EQ(simple, std::string(c.made) == "simple") << c.xml;
        EXPECT_EQ(editbox, std::string(c.made) == "editbox") << c.xml;
    }
}

TEST(GameWindowFactory, ReadsAndPlacesTheWindowItMakes) {
    const std::unique_ptr<ZCWindow> window =
        make("<window _type='G_WINDOW_SIMPLE' _name='Fade_Transition' _typeOpen='SH_FADE' _typeClose='SH_FADE' "
             "_timeShow='0.3' _modal='1' _layer='100'/>");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->name, "Fade_Transition");
    EXPECT_TRUE(window->modal);
    EXPECT_EQ(window->layer, 100u);
    // 0.3 has no exact binary form, so the parsed value is compared with gtest's float tolerance.
    EXPECT_FLOAT_EQ(window->showTime, 0.3f);
}

namespace {

// Adds nothing to its base; being a type of its own is enough for dynamic_cast to tell it from a
// plain ZCWindow_Simple.
class GameScreenStandIn : public ZCWindow_Simple {};
ZCWindow* makeStandIn() { return new GameScreenStandIn; }

}  // namespace

TEST(GameWindowFactory, AGameScreenTypeIsTheClassItsScreenEntered) {
    // The screens enter their classes themselves; the stand-in takes the shop's place for the
    // test and the screen's own entry (when there is one) comes back after it.
    ZCWindowTypeRegistry& registry = gWindowTypes();
    const auto entered = registry.creators.find(gcGameWindowTypes::SHOP);
    const ZCWindowCreator own = entered == registry.creators.end() ? nullptr : entered->second;
    registry.add(gcGameWindowTypes::SHOP, &makeStandIn);
    const std::unique_ptr<ZCWindow> window = make("<window _type='GG_WINDOW_SHOP' _name='Shop'/>");
    const std::unique_ptr<ZCWindow> nameless = make("<window _type='GG_WINDOW_SHOP'/>");
    if (own)
        registry.add(gcGameWindowTypes::SHOP, own);
    else
        registry.creators.erase(gcGameWindowTypes::SHOP);
    EXPECT_NE(dynamic_cast<GameScreenStandIn*>(window.get()), nullptr);
    // A registered type still needs a `_name`, like the table's types.
    EXPECT_EQ(nameless, nullptr);
}

TEST(GameWindowFactory, TheApplicationsWindowManagerFallsBackOnItAndPlaysClicksThroughTheSoundBank) {
    // Read before this test builds its gcConfig, so the default must not depend on that object.
    EXPECT_EQ(ZCWindowManager::defaultFallbackCreator, &createGameWindow);
    gcConfig config;
    ZCWindowManager* windows = config.gApp->windowManager;
    ASSERT_NE(windows, nullptr);
    EXPECT_EQ(windows->strings, &config.gApp->stringTable);
    EXPECT_EQ(windows->fallbackCreator, &createGameWindow);
    // The closure's user pointer has to be this very config, not just any gcConfig.
    EXPECT_EQ(windows->clickSoundClosure.user, &config);
    EXPECT_EQ(windows->clickSoundClosure.function, &playSoundCallback);
    // Comes last because the checks above read through gApp and its window manager.
    config.shutdown();
}

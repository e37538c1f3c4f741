// The sidebar: its buttons between the browser screens, home from the level list and from the
// lists, and the home button that a mobile platform shows only with the level list.
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "game/screens/bars/gcWindow_Sidebar.h"
#include "tests/game/screens/ScreensFixture.h"

using namespace scrtest;

namespace {

class SidebarTest : public ScreensTest {
protected:
    // A click on the sidebar's button `id`, where the window file puts it.
    void press(int id) {
        ZCWindow* sidebar = window("Sidebar");
        ZEM::ZC_GUI_OBJECT* button = sidebar ? sidebar->gui->root->findById(id) : nullptr;
        ASSERT_NE(button, nullptr) << id;
        ZEM::ZS_TRANSFORM3 world;
        button->transform->toWorld(world);
        clickAt(static_cast<int>(world.position.x), static_cast<int>(world.position.y));
        settleAll();
    }
    void showLevelList() {
        for (const char* name : {"Level_Title", "Levels", "Sidebar"}) manager.open(name, true);
        settleAll();
    }
};

}  // namespace

TEST_F(SidebarTest, EachButtonOpensItsWindow) {
    const struct {
        int id;
        const char* window;
    } cases[] = {
        {gcWindow_Sidebar::OPTIONS_ID, "Options"},
        {gcWindow_Sidebar::SHOP_ID, "Shop"},
    };
    openShown("Sidebar");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        press(c.id);
        EXPECT_TRUE(shown(c.window));
    }
    // No ad network serves the shipped editions: their sidebar has no way to an empty offer wall.
    EXPECT_EQ(window("Sidebar")->gui->root->findById(gcWindow_Sidebar::OFFERWALL_ID), nullptr);
    drawAndKeep("sidebar-desktop");
}

// The sidebar of an edition with an ad network has the offer wall's button too.
TEST_F(SidebarTest, TheAdNetworkSidebarOpensTheOfferWall) {
    // The test's window list again, with the ad network edition's sidebar (written over the
    // list's file: the mounted folder knows only the files it had when it was mounted).
    const fs::path list = resources.base / "Resources/data/share/windows/screens_list.xml";
    std::ifstream in(list);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("windows sidebar.xml");
    ASSERT_NE(at, std::string::npos);
    text.replace(at, std::string("windows sidebar.xml").size(), "windows sidebar_offerwall.xml");
    resources.write("data/share/windows/screens_list.xml", text);
    manager.clear();
    collectResources();  // the list's old text goes with its cache entry
    ASSERT_EQ(manager.loadList("data/share/windows screens_list.xml"), 1);
    openShown("Sidebar");
    for (int id : {gcWindow_Sidebar::HOME_ID, gcWindow_Sidebar::PACKS_ID, gcWindow_Sidebar::TUTORIAL_ID,
                   gcWindow_Sidebar::TROPHIES_ID, gcWindow_Sidebar::SHOP_ID, gcWindow_Sidebar::OPTIONS_ID})
        EXPECT_NE(window("Sidebar")->gui->root->findById(id), nullptr) << id;
    drawAndKeep("sidebar-offerwall");
    press(gcWindow_Sidebar::OFFERWALL_ID);
    EXPECT_TRUE(shown("Offerwall"));
}

TEST_F(SidebarTest, PacksFromTheLevelListHidesTheBrowserScreensAndAsksForTheAdOnlyInTheFreeEdition) {
    for (const char* free : {"0", "1"}) {
        SCOPED_TRACE(free);
        setEdition(gcConfig::EDITION_FREE, free);
        game->log.clear();
        showLevelList();
        press(gcWindow_Sidebar::PACKS_ID);
        EXPECT_TRUE(shown("Packs"));
        EXPECT_FALSE(shown("Levels"));
        EXPECT_FALSE(shown("Level_Title"));
        EXPECT_EQ(game->count("ad from_levels_to_packs"), free[0] == '1' ? 1 : 0);
        window("Packs")->hide(true);
        settleAll();
    }
}

TEST_F(SidebarTest, PacksWhileThePackListIsOpenDoesNothingNotEvenTheAd) {
    setEdition(gcConfig::EDITION_FREE, "1");
    showLevelList();
    manager.open("Packs", true);
    settleAll();
    press(gcWindow_Sidebar::PACKS_ID);
    EXPECT_TRUE(shown("Levels"));
    EXPECT_TRUE(shown("Packs"));
    EXPECT_EQ(game->count("ad from_levels_to_packs"), 0);
}

TEST_F(SidebarTest, HomeFromTheLevelListGoesToThePacksListOfItsKind) {
    const struct {
        const char* level;
        const char* list;
        const char* other;
    } cases[] = {
        {"pack_1.level02", "Packs", "Tutorial"},
        {"tutorial1.level01", "Tutorial", "Packs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        selectLevel(c.level);
        showLevelList();
        press(gcWindow_Sidebar::HOME_ID);
        EXPECT_FALSE(shown("Levels"));
        EXPECT_TRUE(shown(c.list));
        EXPECT_FALSE(shown(c.other));
        EXPECT_TRUE(shown("Sidebar"));
        window(c.list)->hide(true);
        settleAll();
    }
}

TEST_F(SidebarTest, HomeFromTheListsFadesBackToTheTitleAndClosesTheBars) {
    for (const char* name : {"Back", "Sidebar", "Heart", "Sumie", "Pack_Title", "Packs"}) manager.open(name, true);
    settleAll();
    press(gcWindow_Sidebar::HOME_ID);
    EXPECT_TRUE(shown("Title"));
    for (const char* name : {"Back", "Sidebar", "Heart", "Sumie", "Pack_Title", "Packs", "Fade_Transition"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(manager.findOpen(name), nullptr);
    }
    EXPECT_EQ(window("Fade_Transition")->shownClosure.function, nullptr);
}

TEST_F(SidebarTest, OnTheDesktopTheHomeButtonStaysWithoutTheLevelList) {
    openShown("Sidebar");
    ZEM::ZC_GUI_OBJECT* home = window("Sidebar")->gui->root->findById(gcWindow_Sidebar::HOME_ID);
    ASSERT_NE(home, nullptr);
    EXPECT_TRUE(home->visible);
    EXPECT_TRUE(home->enabled);
    EXPECT_EQ(window("Levels")->showResultClosure.function, nullptr);
}

TEST_F(SidebarTest, OnAMobilePlatformTheHomeButtonIsThereOnlyWithTheLevelList) {
    // The platform is read when the sidebar loads: load the list again on a mobile edition.
    manager.clear();
    setEdition(gcConfig::EDITION_PLATFORM, "I");
    ASSERT_EQ(manager.loadList("data/share/windows screens_list.xml"), 1);
    openShown("Sidebar");
    ZEM::ZC_GUI_OBJECT* home = window("Sidebar")->gui->root->findById(gcWindow_Sidebar::HOME_ID);
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->visible);
    EXPECT_FALSE(home->enabled);
    manager.open("Levels", false);
    EXPECT_TRUE(home->visible);
    EXPECT_TRUE(home->enabled);
    settleAll();
    window("Levels")->hide(false);
    EXPECT_FALSE(home->visible);
    EXPECT_FALSE(home->enabled);
    // Without the level list home does nothing at all on mobile (no way back to a title).
    settleAll();
    manager.open("Packs", true);
    settleAll();
    window("Sidebar")->onControl(gcWindow_Sidebar::HOME_ID);
    settleAll();
    EXPECT_TRUE(shown("Packs"));
    EXPECT_FALSE(shown("Fade_Transition"));
    EXPECT_FALSE(shown("Title"));
}

TEST_F(SidebarTest, TrophiesAndTutorialPacksSwitchScreensUnlessTheirListIsOpen) {
    showLevelList();
    press(gcWindow_Sidebar::TROPHIES_ID);
    EXPECT_TRUE(shown("Trophy"));
    EXPECT_FALSE(shown("Levels"));
    press(gcWindow_Sidebar::TUTORIAL_ID);
    EXPECT_TRUE(shown("Tutorial"));
    EXPECT_FALSE(shown("Trophy"));
    // Again while the tutorial packs show: nothing hides.
    press(gcWindow_Sidebar::TUTORIAL_ID);
    EXPECT_TRUE(shown("Tutorial"));
}

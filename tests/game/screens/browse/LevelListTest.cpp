// The level list: the current pack's levels with their marks, numbers and stars, the heart test,
// and the road from a click on a level through "Fade_Transition" to the level's start.
#include "tests/game/screens/browse/BrowseScene.h"

#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/widgets/ZCGUI_PageNumber.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "game/screens/browse/gcWindow_Level.h"

namespace {

using namespace btest;

// Ids of the shipped level cards (each pack's main/pages.xml).
constexpr int kCard = 1, kNumber = 2, kFirstStar = 4, kLocked = 7, kMarker = 8;

class LevelListTest : public BrowseScene {
protected:
    gcWindow_Level* levels() { return loaded<gcWindow_Level>("Levels"); }
    ZCLevel& level(int index) { return *app->packRegistry.currentPack->level(index); }
    // The u range [u0, u1] a star image of a level's card shows.
    static std::pair<float, float> starSpan(const ZCPagesItem& item, int k) {
        const auto* star = dynamic_cast<const ZEM::ZC_GUI_IMAGE*>(item.gui->root->findById(kFirstStar + k));
        if (!star) return {-1.0f, -1.0f};
        const ZEM::ZS_VERTEX* v = star->animation->mesh().vertices;
        return {std::min(v[0].u, v[1].u), std::max(v[0].u, v[1].u)};
    }
    void showPack(int index, int category = ZCPackRegistry::CATEGORY_PACK) {
        app->packRegistry.currentPack = &pack(index, category);
        openShown("Levels");
    }
};

TEST_F(LevelListTest, TheListIsTheCurrentPacksOwnAndGoesBackWithTheHide) {
    showPack(1);
    gcWindow_Level* window = levels();
    EXPECT_EQ(window->levels, &pack(1).levels);
    EXPECT_EQ(pack(1).levels.delegate, static_cast<ZIPagesDelegate*>(window));
    EXPECT_EQ(pack(1).levels.transform.parent, window->liveTransform);
    EXPECT_EQ(window->contentObjects.size(), 1u);
    ASSERT_NE(pack(1).levels.pager, nullptr);  // "gui_pagination" 7
    EXPECT_FALSE(pack(1).levels.pager->visible);  // seven levels: one page
    window->hide(true);
    step();  // an instant hide ends in the next frame
    EXPECT_EQ(window->levels, nullptr);
    EXPECT_TRUE(window->contentObjects.empty());
    // The next show takes the next current pack's list.
    showPack(0);
    EXPECT_EQ(window->levels, &pack(0).levels);
    EXPECT_EQ(window->contentObjects.size(), 1u);
}

TEST_F(LevelListTest, CardsShowNumbersStarsAndTheMarkerOfTheNewestOpenLevel) {
    app->packRegistry.currentPack = &pack(1);
    for (int i = 0; i < 3; ++i) level(i).properties.setBool("is_open", true);
    level(0).properties.setUInt("stars", 3);
    level(1).properties.setUInt("stars", 2);
    openShown("Levels");
    const struct {
        int level;
        bool open;
        bool marked;
        std::wstring number;
        int stars;
    } cases[] = {
        {0, true, false, L"1", 3},
        {1, true, false, L"2", 2},
        {2, true, true, L"3", 0},
        {3, false, false, L"", 0},
        {6, false, false, L"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        const ZCLevel& item = level(c.level);
        EXPECT_EQ(shown(item, kCard), c.open);
        EXPECT_EQ(shown(item, kLocked), !c.open);
        EXPECT_EQ(shown(item, kMarker), c.marked);
        EXPECT_EQ(shown(item, kNumber), c.open);
        if (c.open) {
            const auto* number = dynamic_cast<const ZEM::ZC_GUI_WLABEL*>(item.gui->root->findById(kNumber));
            EXPECT_EQ(number->text, c.number);
        }
        // Each star shows the right half of its texture when won, the left half when not.
        for (int k = 0; k < 3; ++k) {
            const auto [u0, u1] = starSpan(item, k);
            EXPECT_FLOAT_EQ(u0, k < c.stars ? 0.5f : 0.0f) << k;
            EXPECT_FLOAT_EQ(u1, k < c.stars ? 1.0f : 0.5f) << k;
        }
    }
    drawAndKeep("browse-levels");
    // The second card: paper, its two gold stars and one not won.
    const auto [x, y] = centreOf(level(1));
    EXPECT_TRUE(nearColour(pixel(x - 60, y - 60), kPaper, 12));
    EXPECT_TRUE(nearColour(pixel(x - 34, y + 46), kGold, 30));
    EXPECT_FALSE(nearColour(pixel(x + 34, y + 46), kGold, 60));
    // A closed card is the panel with its lock.
    const auto [cx, cy] = centreOf(level(4));
    EXPECT_TRUE(nearColour(pixel(cx - 60, cy - 60), kPanel, 8));
}

TEST_F(LevelListTest, ARegularLevelWithoutHeartsAsksForTheShopATutorialOneStartsAnyway) {
    player->health.count = 0;
    showPack(0);
    clickItem(level(1));  // closed: the question comes all the same
    EXPECT_TRUE(isOpen("confirm_health_is_empty"));
    EXPECT_FALSE(isOpen("Fade_Transition"));
    settle();
    drawAndKeep("browse-no-hearts");
    auto* question = loaded<ZCWindow_Confirm>("confirm_health_is_empty");
    ASSERT_NE(question, nullptr);
    question->onControl(ZCWindow_Confirm::NO_ID);
    settle();
    EXPECT_FALSE(isOpen("confirm_health_is_empty"));

    levels()->hide(true);
    step();
    showPack(0, ZCPackRegistry::CATEGORY_TUTORIAL);
    clickItem(level(0));
    EXPECT_FALSE(isOpen("confirm_health_is_empty"));
    EXPECT_TRUE(isOpen("Fade_Transition"));
    EXPECT_EQ(levels()->chosenLevel, "tutorial1.level01");
}

TEST_F(LevelListTest, AClosedLevelDoesNothingAnOpenOneFadesOut) {
    showPack(0);
    clickItem(level(1));
    EXPECT_FALSE(isOpen("Fade_Transition"));
    EXPECT_TRUE(levels()->chosenLevel.empty());
    clickItem(level(0));
    EXPECT_EQ(levels()->chosenLevel, "pack_1.level01");
    ZCWindow* fade = loaded("Fade_Transition");
    ASSERT_TRUE(isOpen("Fade_Transition"));
    EXPECT_NE(fade->shownClosure.function, nullptr);
}

}  // namespace

namespace {

// The level start with bars beside the list: stand-ins for "Back", "Sumie" (loaded, never open),
// "Heart" and "Sidebar" on the layer `barLayer`, and a level whose file is no level, so that
// the start fails.
class LevelStartTest : public LevelListTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        LevelListTest::SetUp();
        for (const char* name : {"Back", "Sumie", "Heart", "Sidebar"}) {
            auto* bar = new ZCWindow_Simple;
            bar->name = name;
            bar->layer = static_cast<std::uint32_t>(GetParam());
            bar->manager = manager;
            manager->loadedWindows.push_back(bar);
        }
        for (const char* name : {"Back", "Heart", "Sidebar"}) manager->open(name, true);
        app->packRegistry.currentPack = &pack(0);
        manager->open("Level_Title", true);
        openShown("Levels");
    }
};

TEST_P(LevelStartTest, ALevelThatCannotStartBringsTheLevelListBackUnderTheFade) {
    level(0).properties.setString("path", "data/share/main/pages packs.xml");
    clickItem(level(0));
    ASSERT_TRUE(isOpen("Fade_Transition"));
    ZCWindow* fade = loaded("Fade_Transition");
    ZCWindow* heart = loaded("Heart");
    // Until the fade covers the screen nothing else moves.
    while (fade->inTransition && !fade->hiding) {
        EXPECT_TRUE(isOpen("Levels"));
        step();
    }
    // The level screen closes and comes back; only then does the fade uncover it.
    for (int i = 0; i < 10 && !fade->hiding; ++i) step();
    ASSERT_TRUE(fade->hiding);
    EXPECT_TRUE(isOpen("Levels"));
    EXPECT_TRUE(isOpen("Sidebar"));
    settle();
    step();
    EXPECT_TRUE(isOpen("Levels"));
    EXPECT_TRUE(isOpen("Level_Title"));
    EXPECT_TRUE(isOpen("Heart"));
    EXPECT_FALSE(manager->findOpen("Fade_Transition"));
    EXPECT_EQ(levels()->levels, &pack(0).levels);
    // The start went with the bar it waited for: hiding the bar again starts nothing.
    EXPECT_EQ(heart->hiddenClosure.function, nullptr);
    heart->hide(true);
    settle();
    EXPECT_FALSE(manager->findOpen("Fade_Transition"));
    EXPECT_TRUE(isOpen("Levels"));
    drawAndKeep("browse-levels-after-failed-start");
}

// Bars under the list and bars over it: the list's and the bars' hides end in either order.
INSTANTIATE_TEST_SUITE_P(BarLayers, LevelStartTest, testing::Values(0, 30));

}  // namespace

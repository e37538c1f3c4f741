// The leaderboard ids: their file read through the repository.
#include "engine/gamedata/leaderboard/ZCLeaderboardIds.h"

#include <gtest/gtest.h>

#include "tests/engine/gamedata/FatalLoad.h"
#include "tests/engine/graphics/DrawablesFixture.h"

namespace {

// Feeds ZCLeaderboardIds one well-formed and one broken file through the resource repository, to
// see which entries are kept and that a bad file ends the process. SetUp writes both files and
// loads their folder, so a test names each by folder and file name with a space between. TearDown
// unloads the folder before the base scene is taken down.
class LeaderboardFileTest : public dtest::RepositoryScene {
protected:
    void SetUp() override {
        RepositoryScene::SetUp();
        write("data/share/main/other/boards.xml",
              R"(<leaderboards><board name="Score" leaderboard_id="score.all"/><board name="Time" leaderboard_id="time.best"/>
                 <board name="Score" leaderboard_id="score.second"/><board name="NoId"/><board leaderboard_id="no.name"/>
                 <board name="" leaderboard_id="empty.name"/><other name="Stars" leaderboard_id="stars"/></leaderboards>)");
        write("data/share/main/other/broken.xml", "<leaderboards><board>");
        ASSERT_EQ(loadResources("data/share/main/other"), 1);
    }
    void TearDown() override {
        collectResources();
        unloadResources("data/share/main/other");
        RepositoryScene::TearDown();
    }
};

}  // namespace

TEST_F(LeaderboardFileTest, LeaderboardIdsKeepTheFirstEntryOfAName) {
    ZCLeaderboardIds boards;
    EXPECT_TRUE(boards.load("data/share/main/other boards.xml"));
    EXPECT_EQ(boards.idFor("Score"), "score.all");
    EXPECT_EQ(boards.idFor("Time"), "time.best");
    EXPECT_EQ(boards.idFor("Stars"), "stars");  // children count whatever their names
    // The board without a name attribute stands earlier in the file, so this result shows that a
    // missing name is not treated as an empty one.
    EXPECT_EQ(boards.idFor(""), "empty.name");
    EXPECT_EQ(boards.idFor("NoId"), "");
    EXPECT_EQ(boards.idFor("score"), "");
    // Seven elements leave four ids: the second "Score", the board without an id and the one
    // without a name are not stored.
    EXPECT_EQ(boards.ids.size(), 4u);
    EXPECT_EQ(entry("data/share/main/other boards.xml")->refCount, 0);
}

TEST_F(LeaderboardFileTest, MissingOrBrokenLeaderboardFileIsFatal) {
    // Each name is loaded in a child process of its own, so the first exit does not keep the
    // second file from being tried.
    gdtest::expectFatalLoads<ZCLeaderboardIds>({"data/share/main/other missing.xml", "data/share/main/other broken.xml"});
}

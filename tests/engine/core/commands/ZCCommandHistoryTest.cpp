/*
 * Runs the history with commands that write what is done to them into a list of strings, so one
 * comparison checks both the calls and their order. The history owns a command once it is passed
 * to execute: one that fails is deleted at once, an undone one right after its undo, and the rest
 * oldest first on clear or destruction, without being undone. undo takes the newest command whose
 * isDone is true and passes over those still running.
 */
#include "engine/core/commands/ZCCommandHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A command that writes what happens to it into a shared log.
class LoggedCommand : public ZICommandBase {
public:
    LoggedCommand(std::vector<std::string>& log, const char* id, bool succeeds, bool done)
        : mLog(log), mSucceeds(succeeds), done(done) {
        name = id;
    }
    ~LoggedCommand() override { mLog.push_back("delete " + name); }
    bool execute() override {
        mLog.push_back("execute " + name);
        return mSucceeds;
    }
    void undo() override { mLog.push_back("undo " + name); }
    bool isDone() override { return done; }

private:
    // The destructor writes here too, so the log must outlive the history. The tests therefore
    // declare the log before the history.
    std::vector<std::string>& mLog;
    bool mSucceeds;

public:
    // Public so that a test can complete a command the history already holds.
    bool done;
};

using Log = std::vector<std::string>;

TEST(ZCCommandHistory, ExecuteKeepsOnlyCommandsThatTookEffect) {
    Log log;
    ZCCommandHistory history;
    EXPECT_FALSE(history.execute(nullptr));
    EXPECT_TRUE(history.execute(new LoggedCommand(log, "a", true, true)));
    // The command says it is done, yet it is dropped: the result of execute alone decides whether
    // it is kept.
    EXPECT_FALSE(history.execute(new LoggedCommand(log, "b", false, true)));
    EXPECT_EQ(log, (Log{"execute a", "execute b", "delete b"}));
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history.commands()[0]->name, "a");
}

TEST(ZCCommandHistory, UndoTakesTheNewestCompletedCommand) {
    struct Case {
        const char* what;
        std::vector<bool> done;  // oldest first
        bool answer;
        Log log;                 // after the executes
        std::vector<std::string> left;
    };
    // In the middle case c2 is still running, so undo skips it, takes c1 and leaves c0 and c2 in
    // their old order.
    const Case cases[] = {
        {"empty", {}, false, {}, {}},
        {"newest done", {true, true}, true, {"undo c1", "delete c1"}, {"c0"}},
        {"newer still running", {true, false}, true, {"undo c0", "delete c0"}, {"c1"}},
        {"only one, running", {false}, false, {}, {"c0"}},
        {"middle one", {false, true, false}, true, {"undo c1", "delete c1"}, {"c0", "c2"}},
    };
    for (const Case& c : cases) {
        Log log;
        ZCCommandHistory history;
        for (std::size_t i = 0; i < c.done.size(); ++i) {
            const std::string id = "c" + std::to_string(i);
            history.execute(new LoggedCommand(log, id.c_str(), true, c.done[i]));
        }
        // Drops the execute entries, so that the log holds only what undo causes.
        log.clear();
        EXPECT_EQ(history.undo(), c.answer) << c.what;
        EXPECT_EQ(log, c.log) << c.what;
        std::vector<std::string> left;
        for (const ZICommandBase* command : history.commands()) left.push_back(command->name);
        EXPECT_EQ(left, c.left) << c.what;
    }
}

TEST(ZCCommandHistory, CommandThatCompletesLaterCanBeUndoneThenAndHistoryDeletesOldestFirst) {
    Log log;
    auto* running = new LoggedCommand(log, "open", true, false);
    {
        ZCCommandHistory history;
        history.execute(new LoggedCommand(log, "first", true, true));
        history.execute(running);
        history.execute(new LoggedCommand(log, "last", true, false));
        log.clear();
        EXPECT_TRUE(history.undo());  // only "first" has completed
        // The history owns this command, but the pointer stays valid until the undo below deletes
        // it.
        running->done = true;
        EXPECT_TRUE(history.undo());
        // Only "last" remains and it never completes, so there is nothing to undo.
        EXPECT_FALSE(history.undo());
        EXPECT_EQ(log, (Log{"undo first", "delete first", "undo open", "delete open"}));
        history.execute(new LoggedCommand(log, "again", true, true));
        log.clear();
    }
    // Leaving the block destroyed the history, which deleted what it still held by age, whether
    // completed or not.
    EXPECT_EQ(log, (Log{"delete last", "delete again"}));
}

TEST(ZCCommandHistory, ClearDeletesOldestFirstWithoutUndoingAndLeavesAWorkingHistory) {
    Log log;
    ZCCommandHistory history;
    history.clear();
    history.execute(new LoggedCommand(log, "a", true, true));
    history.execute(new LoggedCommand(log, "b", true, false));
    history.execute(new LoggedCommand(log, "c", true, true));
    log.clear();
    history.clear();
    EXPECT_EQ(log, (Log{"delete a", "delete b", "delete c"}));
    EXPECT_EQ(history.size(), 0u);
    EXPECT_FALSE(history.undo());  // nothing old is left to undo
    log.clear();
    history.execute(new LoggedCommand(log, "d", true, true));
    EXPECT_TRUE(history.undo());
    EXPECT_EQ(log, (Log{"execute d", "undo d", "delete d"}));
}

}  // namespace

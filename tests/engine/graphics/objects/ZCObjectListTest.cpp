/*
 * Drives the object list and the object queue functions with scripted objects that write every
 * tick, draw, message and deletion into one log. A test chooses the answers, runs a pass and
 * compares the log with the expected sequence, which checks order and ownership together. Ticks
 * run front to back and draws back to front, while sorting by priority belongs to a completed
 * update. Several tests change the list from inside a tick, where positions shift under the
 * running pass. The last two work on a plain queue, in which just the front object is ticked.
 */
#include "engine/graphics/objects/ZCObjectList.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/app/ZE_RESULT.h"

using ZEM::ZC_BASE;

namespace {

// An object whose answers are scripted and whose messages and deletion go into a shared log.
struct Probe : ZC_BASE {
    // The log is held by reference and must outlive the probe, whose destructor still writes to
    // it. The priority is a member of the base, so it is set in the body and not in the
    // initializer list.
    Probe(std::vector<std::string>& log, std::string tag, int tickAnswer = 0, float prio = 0.0f)
        : log(log), tag(std::move(tag)), tickAnswer(tickAnswer) {
        priority = prio;
    }
    ~Probe() override { log.push_back("delete " + tag); }

    int handleMessage(int message, float, float, float, void*) override {
        if (message == ZEM::MSG_TICK) {
            log.push_back("tick " + tag);
            // Runs in the middle of the list's pass, before the answer is returned, so a test can
            // add or detach objects here. Calling an empty std::function would throw, hence the
            // check.
            if (onTick) onTick();
            return tickAnswer;
        }
        if (message == ZEM::MSG_DRAW) {
            log.push_back("draw " + tag);
            return drawAnswer;
        }
        // Other messages are logged by number, as in "msg50 A".
        log.push_back("msg" + std::to_string(message) + " " + tag);
        return messageAnswer;
    }

    std::vector<std::string>& log;
    std::string tag;
    int tickAnswer;
    int drawAnswer = 0;
    int messageAnswer = 0;
    std::function<void()> onTick;
};

struct ObjectListTest : ::testing::Test {
    // Deletes the remaining probes while the log they write to still exists; members are destroyed
    // after this body.
    ~ObjectListTest() override { list.clear(); }
    // The list owns the new probe. The returned pointer is good until the list deletes it, which
    // for a finished object happens during update().
    Probe* add(std::string tag, int tickAnswer = 0, float prio = 0.0f) {
        auto* p = new Probe(log, std::move(tag), tickAnswer, prio);
        list.add(p);
        return p;
    }
    std::vector<std::string> order() const {
        std::vector<std::string> tags;
        // The cast holds because add() puts nothing but probes into this list.
        for (auto* o : list.objects()) tags.push_back(static_cast<Probe*>(o)->tag);
        return tags;
    }
    std::vector<std::string> log;
    ZCObjectList list;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(ObjectBase, Defaults) {
    struct Plain : ZC_BASE {
        int handleMessage(int, float, float, float, void*) override { return 0; }
    } plain;
    EXPECT_EQ(plain.name, L"nonamed");
    EXPECT_EQ(plain.secondName, L"nolastname");
    EXPECT_EQ(plain.id, ZEM::makeObjectId("noid"));
    // The id keeps its four characters in memory order, so its bytes read back as the text.
    const char* bytes = reinterpret_cast<const char*>(&plain.id);
    EXPECT_EQ(std::string(bytes, 4), "noid");
    EXPECT_EQ(plain.priority, 0.0f);
    EXPECT_EQ(plain.group, 1);
    EXPECT_EQ(plain.layer, 1);
}

TEST_F(ObjectListTest, FinishedObjectIsDeletedAndTheNextStillTicks) {
    add("A", ZEM::RESULT_DONE);
    add("B", 0);
    // Removing A moves B into its place, and the pass must not step over it. The result 0 is B's
    // answer.
    EXPECT_EQ(list.update(), 0);
    EXPECT_EQ(log, (Log{"tick A", "delete A", "tick B"}));
    EXPECT_EQ(order(), (Log{"B"}));
}

TEST_F(ObjectListTest, StopEndsThePassWithoutResorting) {
    add("A", ZEM::RESULT_STOP, 0.0f);
    add("B", 0, 5.0f);  // a rise in priority, but B is never reached
    add("C", 0, 9.0f);
    // The stop answer is returned at once, and the sort is skipped with the rest of the pass: C
    // stays last despite its priority of 9.
    EXPECT_EQ(list.update(), ZEM::RESULT_STOP);
    EXPECT_EQ(log, (Log{"tick A"}));
    EXPECT_EQ(order(), (Log{"A", "B", "C"}));
}

TEST_F(ObjectListTest, HigherPriorityMovesToTheFrontAndDrawsLast) {
    add("low", 0, 0.0f);
    add("high", 0, 5.0f);
    // The update does the sorting; add() left "low" in front.
    list.update();
    EXPECT_EQ(order(), (Log{"high", "low"}));
    log.clear();
    list.draw();
    EXPECT_EQ(log, (Log{"draw low", "draw high"}));
}

TEST_F(ObjectListTest, SortKeepsTheOrderOfEqualPriorities) {
    for (int i = 0; i < 20; ++i) add("p" + std::to_string(i), 0, 0.0f);
    // A priority close to the largest float must still compare correctly and move past twenty
    // equal entries without disturbing their order.
    add("bot", 0, 3.4e38f);
    list.update();
    Log expected{"bot"};
    for (int i = 0; i < 20; ++i) expected.push_back("p" + std::to_string(i));
    EXPECT_EQ(order(), expected);
}

TEST_F(ObjectListTest, DrawStopsOnStopAnswer) {
    add("front");
    add("middle")->drawAnswer = ZEM::RESULT_STOP;
    add("back");
    // Drawing starts at the back, so the stop from "middle" keeps "front" from being drawn.
    list.draw();
    EXPECT_EQ(log, (Log{"draw back", "draw middle"}));
    // The drawing flag stays set after a stopped draw; the next update clears it.
    EXPECT_TRUE(list.drawing());
    list.update();
    EXPECT_FALSE(list.drawing());
}

TEST_F(ObjectListTest, DefaultLayerFilterSkipsLayerZero) {
    // New objects are on layer 1, so "sprite" passes the default filter and layer 0 does not.
    add("behaviour")->layer = 0;
    add("sprite");
    list.draw();
    EXPECT_EQ(log, (Log{"draw sprite"}));
}

TEST(ObjectListFilter, Modes) {
    struct Case { int mode; int level; uint8_t value; bool expected; };
    // By these cases mode 2 passes values up to the level, 3 the level itself, 5 values from the
    // level upwards and 6 all but the level. Modes 0, 4 and 7 let their values through whatever
    // the level.
    const Case cases[] = {
        {2, 1, 0, true},  {2, 1, 1, true},  {2, 1, 2, false},
        {3, 1, 1, true},  {3, 1, 0, false}, {3, 1, 2, false},
        {5, 1, 0, false}, {5, 1, 1, true},  {5, 1, 2, true},
        {6, 1, 1, false}, {6, 1, 0, true},
        {0, 1, 0, true},  {4, 9, 0, true},  {7, 0, 255, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZCObjectList::passes(c.mode, c.level, c.value), c.expected)
            << "mode " << c.mode << " level " << c.level << " value " << int(c.value);
}

TEST_F(ObjectListTest, GroupFilterSkipsTicks) {
    list.groupMode = ZCObjectList::FILTER_EQUAL;
    list.groupLevel = 2;
    add("one")->group = 1;
    add("two")->group = 2;
    list.update();
    EXPECT_EQ(log, (Log{"tick two"}));
}

TEST_F(ObjectListTest, PausedOrEmptyListAnswersItsSize) {
    EXPECT_EQ(list.update(), 0);
    add("A", 5);
    add("B", 6);
    list.paused = true;
    // A paused list ticks nobody and answers its size, here 2, which is not an object's answer.
    EXPECT_EQ(list.update(), 2);
    EXPECT_TRUE(log.empty());
    list.paused = false;
    EXPECT_EQ(list.update(), 6);  // the answer of the last object ticked
}

TEST_F(ObjectListTest, SendMessageByIdAndLastAnswer) {
    Probe* a = add("A");
    Probe* b = add("B");
    Probe* c = add("C");
    a->messageAnswer = 3;
    b->messageAnswer = 4;
    c->id = ZEM::makeObjectId("cell");
    c->messageAnswer = 9;
    // A and B still have the default id "noid", C does not. The result is the answer of the last
    // object reached, B's 4.
    EXPECT_EQ(list.sendMessage(ZEM::MSG_PREPARE, 0, 0, 0, nullptr, ZEM::makeObjectId("noid")), 4);
    EXPECT_EQ(log, (Log{"msg50 A", "msg50 B"}));
    log.clear();
    EXPECT_EQ(list.sendMessage(ZEM::MSG_RELOAD, 0, 0, 0, nullptr), 9);  // id 0: everybody
    EXPECT_EQ(log, (Log{"msg56 A", "msg56 B", "msg56 C"}));
    // With no object of that id the answer is 0.
    EXPECT_EQ(list.sendMessage(ZEM::MSG_RELOAD, 0, 0, 0, nullptr, ZEM::makeObjectId("none")), 0);
}

TEST_F(ObjectListTest, ObjectsAddedDuringAPassAreTickedInIt) {
    Probe* a = add("A");
    // The child lands behind A while the pass is running, so the pass has to follow the growing
    // list. At a size of 1 the new tag is "child1".
    a->onTick = [&] {
        if (list.size() < 3) add("child" + std::to_string(list.size()));
    };
    list.update();
    EXPECT_EQ(log, (Log{"tick A", "tick child1"}));
    EXPECT_EQ(order(), (Log{"A", "child1"}));
}

TEST_F(ObjectListTest, ObjectDetachingAnEarlierOneDuringAPass) {
    Probe* first = add("first");
    Probe* second = add("second", ZEM::RESULT_DONE);
    add("third");
    // Taking out "first" moves "second" from index 1 to 0 during its own tick. The list must then
    // delete "second" and not its neighbour, and still tick "third" once.
    second->onTick = [&] { EXPECT_TRUE(list.detach(first)); };
    list.update();
    EXPECT_EQ(log, (Log{"tick first", "tick second", "delete second", "tick third"}));
    EXPECT_EQ(order(), (Log{"third"}));
    // A detached object belongs to the caller again.
    delete first;
}

TEST_F(ObjectListTest, DetachReturnsOwnershipAndClearsTheListWord) {
    Probe* a = add("A");
    a->listWord = 42;
    EXPECT_TRUE(list.detach(a));
    // Detaching resets the word the list keeps in the object, whatever it held.
    EXPECT_EQ(a->listWord, 0);
    EXPECT_FALSE(list.detach(a));
    EXPECT_TRUE(list.empty());
    // The empty log shows that detaching did not delete the object.
    EXPECT_TRUE(log.empty());
    delete a;
}

TEST_F(ObjectListTest, ClearDeletesFrontToBack) {
    add("A");
    add("B");
    list.clear();
    EXPECT_EQ(log, (Log{"delete A", "delete B"}));
    EXPECT_TRUE(list.empty());
}

TEST(ObjectSequence, FinishedFrontsAreDeletedAndTheNextTickedInOneCall) {
    Log log;
    ZCObjectQueue queue{new Probe(log, "A", ZEM::RESULT_DONE), new Probe(log, "B", ZEM::RESULT_DONE),
                        new Probe(log, "C", 0), new Probe(log, "D", 0)};
    // Finished fronts are deleted until one is not finished. C stays in front, so D is not ticked.
    EXPECT_TRUE(updateObjectSequence(queue));
    EXPECT_EQ(log, (Log{"tick A", "delete A", "tick B", "delete B", "tick C"}));
    EXPECT_EQ(queue.size(), 2u);
    log.clear();
    deleteLastObject(queue);
    EXPECT_EQ(log, (Log{"delete D"}));
    deleteAllObjects(queue);
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(updateObjectSequence(queue));
    deleteLastObject(queue);  // nothing for an empty queue
}

TEST(ObjectSequence, LastFinishingObjectLeavesItEmpty) {
    Log log;
    ZCObjectQueue queue{new Probe(log, "A", ZEM::RESULT_DONE)};
    // True means that there was an object to tick, even if the queue is empty afterwards. A queue
    // that was empty before the call gives false, as in the test above.
    EXPECT_TRUE(updateObjectSequence(queue));
    EXPECT_TRUE(queue.empty());
}

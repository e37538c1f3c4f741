/*
 * Checks how events reach listeners: post delivers at once in join order, unless the event is
 * marked as queued, in which case it waits for flush. A listener first registers handlers by event
 * id and then joins the dispatcher. Most tests use a Probe, which logs what it hears and can post,
 * join, remove or delete from inside its handler. Changes to the listener list made during a
 * delivery take effect when the pass ends, but a removed listener is not called again even within
 * that pass. The typed post functions reach only handlers of the matching signature.
 */
#include "engine/core/events/gDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/events/ZCProperty.h"

using ZEM::gDispatcher;
using ZEM::gEvent;
using ZEM::gListener;

namespace {

using Log = std::vector<std::string>;

// A listener that logs every event it hears as "name:id" and may run an action while it does.
struct Probe : gListener {
    Probe(const char* n, Log& l) : name(n), log(l) {}
    std::string name;
    Log& log;
    // Runs inside the delivery, which is how the tests change the dispatcher in the middle of a
    // pass.
    std::function<void(int)> onHeard;

    // Handlers get their object as a void pointer. It was registered as a Probe pointer and must
    // be cast back to that same type. The event is logged before the action runs, so events posted
    // by the action appear after it in the log.
    static void heard(void* user, int id) {
        auto* self = static_cast<Probe*>(user);
        self->log.push_back(self->name + ":" + std::to_string(id));
        if (self->onHeard) self->onHeard(id);
    }
    // A handler without arguments is not told which event it got, so the id is built into the
    // function.
    template <int Id>
    static void on(void* user) {
        heard(user, Id);
    }
    template <int Id>
    void listen(gDispatcher& d) {
        // May be called again for another id after joining: the new handler counts at once and the
        // second join has no effect.
        registerHandler(Id, this, &Probe::on<Id>);
        d.addListener(this);
    }
};

TEST(gDispatcher, ListenersHearInJoinOrderAndOnlyIdsTheyRegistered) {
    Log log;
    gDispatcher d;
    Probe a("a", log), b("b", log), c("c", log);
    c.listen<4>(d);
    a.listen<4>(d);
    b.listen<5>(d);
    a.listen<5>(d);  // a joins only once
    EXPECT_EQ(d.listeners().size(), 3u);

    d.post(gEvent(4));
    d.post(gEvent(5));
    d.post(gEvent(6));  // nobody listens
    // The order is that of joining, c, a, b, and not of registration per id: a hears event 5
    // before b because it joined earlier with event 4.
    EXPECT_EQ(log, (Log{"c:4", "a:4", "a:5", "b:5"}));
}

TEST(gDispatcher, FirstRegistrationWinsAndNullFunctionsAreSkipped) {
    Log log;
    gDispatcher d;
    Probe a("a", log);
    EXPECT_TRUE(a.registerHandler(4, &a, &Probe::on<4>));
    // The refused handler would have logged "a:99", so the log below also shows that the first one
    // was kept.
    EXPECT_FALSE(a.registerHandler(4, &a, &Probe::on<99>));
    Probe b("b", log);
    // The cast gives the null pointer the type of a handler without arguments. The entry exists,
    // but delivery must pass over it instead of calling it.
    b.registerHandler(4, &b, static_cast<void (*)(void*)>(nullptr));
    d.addListener(&b);
    d.addListener(&a);
    d.post(gEvent(4));
    EXPECT_EQ(log, (Log{"a:4"}));

    const ClosureHolderBase* entry = nullptr;
    EXPECT_TRUE(a.find(4, entry));
    EXPECT_NE(entry, nullptr);
    EXPECT_FALSE(a.find(5, entry));
}

TEST(gDispatcher, EventTableQueuesExactlyTheQueuedIds) {
    std::vector<int> queued;
    // Walks the ids from -1 to 28, so an event that becomes queued or stops being queued by
    // mistake shows up here.
    for (int id = EVENT_TROPHY_UNLOCKED; id <= EVENT_PROPERTY_CHANGED; ++id)
        if (gEvent(id).queued) queued.push_back(id);
    EXPECT_EQ(queued, (std::vector<int>{EVENT_PAUSED, EVENT_RESUMED, EVENT_HINT_OPENED, EVENT_SHOP_SHOWN,
                                        EVENT_SHOP_CLOSED}));
    // Pins some ids to their numbers, as inserting an event in the middle would shift the later
    // ones.
    EXPECT_EQ(EVENT_TROPHY_UNLOCKED, -1);
    EXPECT_EQ(EVENT_ITEM_BOUGHT, 11);
    EXPECT_EQ(EVENT_OPEN_UNDONE, 22);
    EXPECT_EQ(EVENT_PROPERTY_CHANGED, 28);
}

TEST(gDispatcher, QueuedIdsWaitForFlushAndIdsQueuedDuringFlushComeInTheSameFlush) {
    Log log;
    gDispatcher d;
    Probe a("a", log), b("b", log);
    a.listen<EVENT_PAUSED>(d);
    a.listen<EVENT_SHOP_CLOSED>(d);
    b.listen<EVENT_RESUMED>(d);
    b.listen<EVENT_SHOP_CLOSED>(d);
    // Posts a queued event while flush is running. It goes to the end of the queue and is still
    // delivered by that flush.
    a.onHeard = [&](int id) {
        if (id == EVENT_PAUSED) d.post(gEvent(EVENT_RESUMED));
    };

    d.post(gEvent(EVENT_SHOP_CLOSED));
    d.post(gEvent(EVENT_PAUSED));
    d.post(gEvent(4, true));  // any id can be queued by its sender
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(d.queue().size(), 3u);

    d.flush();
    // The queue held 27, 7 and 4. Event 7 adds 8 behind them, nobody listens to 4, and then b
    // hears 8.
    EXPECT_EQ(log, (Log{"a:27", "b:27", "a:7", "b:8"}));
    EXPECT_TRUE(d.queue().empty());
    log.clear();
    d.flush();
    EXPECT_TRUE(log.empty());
}

TEST(gDispatcher, JoinDuringDeliveryHearsOnlyTheNextEvent) {
    Log log;
    gDispatcher d;
    Probe a("a", log), late("late", log);
    a.listen<4>(d);
    // Registers the handler without joining, so the join can happen inside the delivery.
    late.registerHandler(4, &late, &Probe::on<4>);
    a.onHeard = [&](int) { d.addListener(&late); };

    d.post(gEvent(4));
    EXPECT_EQ(log, (Log{"a:4"}));
    // The join was carried out once the pass had ended.
    ASSERT_EQ(d.listeners().size(), 2u);
    log.clear();
    a.onHeard = nullptr;
    d.post(gEvent(4));
    EXPECT_EQ(log, (Log{"a:4", "late:4"}));
}

TEST(gDispatcher, RemovalDuringDeliveryWaitsForThePassButIsNeverCalledAgain) {
    struct Case {
        const char* what;
        bool nestedPostFirst;  // a posts another event before removing
        bool removeSelf;       // a removes itself instead of b
        Log expected;
    };
    // In the second case the nested post of 5 still reaches b, as it comes before the removal; the
    // outer pass then skips b and goes on to c. In the third case a removes itself and the others
    // still hear event 4.
    const Case cases[] = {
        {"remove a later listener", false, false, {"a:4", "c:4"}},
        {"remove a later listener after a nested post", true, false, {"a:4", "a:5", "b:5", "c:5", "c:4"}},
        {"remove oneself after a nested post", true, true, {"a:4", "a:5", "b:5", "c:5", "b:4", "c:4"}},
    };
    for (const Case& c : cases) {
        Log log;
        gDispatcher d;
        Probe a("a", log), b("b", log), cc("c", log);
        for (Probe* p : {&a, &b, &cc}) {
            p->listen<4>(d);
            p->listen<5>(d);
        }
        a.onHeard = [&](int id) {
            // Event 5 comes from this very action and must not start another removal.
            if (id != 4) return;
            if (c.nestedPostFirst) d.post(gEvent(5));
            d.removeListener(c.removeSelf ? static_cast<gListener*>(&a) : &b);
            // The end of the nested pass must not count as the end of the outer one. Otherwise
            // this removal would change the list while the outer pass is still walking through it.
            EXPECT_EQ(d.listeners().size(), 3u) << "still listed during the pass";
        };
        d.post(gEvent(4));
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_EQ(d.listeners().size(), 2u) << c.what;
    }
}

TEST(gDispatcher, ListenerDestroyedDuringDeliveryIsNotCalled) {
    Log log;
    gDispatcher d;
    Probe a("a", log);
    auto* doomed = new Probe("doomed", log);
    Probe c("c", log);
    a.listen<4>(d);
    doomed->listen<4>(d);
    c.listen<4>(d);
    a.onHeard = [&](int) {
        // The dispatcher may keep the address until the pass ends but must not follow it, because
        // the object is gone after the next line.
        d.removeListener(doomed);  // what a listening class does in its destructor
        delete doomed;
        doomed = nullptr;
    };
    d.post(gEvent(4));  // ASan reports a call into the deleted probe
    EXPECT_EQ(log, (Log{"a:4", "c:4"}));
}

TEST(gDispatcher, RemovalDuringFlushIsSkippedInTheSnapshot) {
    Log log;
    gDispatcher d;
    Probe a("a", log), b("b", log);
    a.listen<EVENT_PAUSED>(d);
    b.listen<EVENT_PAUSED>(d);
    a.listen<EVENT_RESUMED>(d);
    b.listen<EVENT_RESUMED>(d);
    // Runs for both events, so the second call removes a listener that has already been removed,
    // which must do no harm.
    a.onHeard = [&](int) { d.removeListener(&b); };
    d.post(gEvent(EVENT_PAUSED));
    d.post(gEvent(EVENT_RESUMED));
    d.flush();
    // b misses the rest of the first event and the whole of the second, although both were queued
    // while it was still listening.
    EXPECT_EQ(log, (Log{"a:7", "a:8"}));
    EXPECT_EQ(d.listeners(), (std::vector<gListener*>{&a}));
}

TEST(gDispatcher, RemovalCancelsAJoinStillPendingAndUnknownListenersAreIgnored) {
    Log log;
    gDispatcher d;
    Probe a("a", log), passing("passing", log), stranger("stranger", log);
    a.listen<4>(d);
    passing.registerHandler(4, &passing, &Probe::on<4>);
    a.onHeard = [&](int) {
        // Inside a pass the join is only pending. The removal that follows must cancel it, or the
        // listener would enter the list when the pass ends.
        d.addListener(&passing);
        d.removeListener(&passing);
        d.removeListener(&stranger);
    };
    d.post(gEvent(4));
    EXPECT_EQ(d.listeners(), (std::vector<gListener*>{&a}));

    d.removeListener(&stranger);
    EXPECT_EQ(d.listeners().size(), 1u);
    // Outside a delivery a removal takes effect immediately.
    d.removeListener(&a);
    EXPECT_TRUE(d.listeners().empty());
}

TEST(gDispatcher, LeaveAndJoinAgainInOnePassEndsWithOneEntryAtTheEnd) {
    Log log;
    gDispatcher d;
    Probe a("a", log), b("b", log), c("c", log);
    for (Probe* p : {&a, &b, &c}) p->listen<4>(d);
    a.onHeard = [&](int) {
        // Joining again does not bring b back into the running pass. It loses its old place and is
        // added at the end, so the order becomes a, c, b.
        d.removeListener(&b);
        d.addListener(&b);
    };
    d.post(gEvent(4));
    EXPECT_EQ(log, (Log{"a:4", "c:4"}));
    EXPECT_EQ(d.listeners(), (std::vector<gListener*>{&a, &c, &b}));
}

// Stand-ins for the game's cell, marking action and trophy types.
struct Cell {
    int index;
};
enum class Mark { SQUARE = 100, CROSS = 101 };
struct Trophy {
    const char* name;
};

// Has one handler for each argument signature, and each writes down what arrived. Both the choice
// of handler and the values passed can thus be checked from one list.
struct ArgumentProbe : gListener {
    std::vector<std::string> heard;
    static void onText(void* user, std::string text) {
        auto* self = static_cast<ArgumentProbe*>(user);
        self->heard.push_back("text " + text);
        text += " changed";  // its own copy
    }
    static void onElement(void* user, Cell* cell, Mark mark) {
        static_cast<ArgumentProbe*>(user)->heard.push_back("element " + std::to_string(cell->index) + " " +
                                                           std::to_string(static_cast<int>(mark)));
    }
    static void onSingle(void* user, Cell* cell) {
        static_cast<ArgumentProbe*>(user)->heard.push_back("single " + std::to_string(cell->index));
    }
    static void onList(void* user, std::vector<Cell*>* cells) {
        static_cast<ArgumentProbe*>(user)->heard.push_back("list " + std::to_string(cells->size()));
    }
    static void onTrophy(void* user, Trophy* trophy) {
        static_cast<ArgumentProbe*>(user)->heard.push_back(std::string("trophy ") + trophy->name);
    }
    static void onProperty(void* user, std::string key, ZCProperty* property) {
        static_cast<ArgumentProbe*>(user)->heard.push_back("property " + key + "=" + property->text);
    }
    static void onNothing(void* user) { static_cast<ArgumentProbe*>(user)->heard.push_back("nothing"); }
};

TEST(gDispatcher, DeliveriesWithArgumentsReachHandlersOfTheirSignature) {
    gDispatcher d;
    ArgumentProbe p, q;
    // Two listeners are needed because onText changes its string: if the text were shared, the
    // second would receive "hint_pack changed".
    for (ArgumentProbe* probe : {&p, &q}) {
        probe->registerHandler(EVENT_ITEM_BOUGHT, probe, &ArgumentProbe::onText);
        probe->registerHandler(EVENT_SELECTION_STARTED, probe, &ArgumentProbe::onElement);
        probe->registerHandler(EVENT_CELL_OPENED_RIGHT, probe, &ArgumentProbe::onSingle);
        probe->registerHandler(EVENT_OPEN_DONE_RIGHT, probe, &ArgumentProbe::onList);
        probe->registerHandler(EVENT_TROPHY_UNLOCKED, probe, &ArgumentProbe::onTrophy);
        probe->registerHandler(EVENT_PROPERTY_CHANGED, probe, &ArgumentProbe::onProperty);
        probe->registerHandler(EVENT_LEVEL_STARTED, probe, &ArgumentProbe::onNothing);
        d.addListener(probe);
    }
    Cell cell{7};
    std::vector<Cell*> cells{&cell, &cell};
    Trophy trophy{"first_win"};
    ZCProperty money;
    money.setInt(250);

    // postString, postTrophy and postPropertyChanged take no event id. They arrive at the handlers
    // for EVENT_ITEM_BOUGHT, EVENT_TROPHY_UNLOCKED and EVENT_PROPERTY_CHANGED.
    d.postString("hint_pack");
    d.postElement(EVENT_SELECTION_STARTED, &cell, Mark::CROSS);
    d.postSingleElement(EVENT_CELL_OPENED_RIGHT, &cell);
    d.postElements(EVENT_OPEN_DONE_RIGHT, &cells);
    d.postTrophy(&trophy);
    d.postPropertyChanged("money", &money);
    d.post(gEvent(EVENT_LEVEL_STARTED));
    // A sender using the wrong signature reaches nobody.
    d.postSingleElement(EVENT_ITEM_BOUGHT, &cell);

    const std::vector<std::string> expected{"text hint_pack", "element 7 101", "single 7", "list 2",
                                            "trophy first_win", "property money=250", "nothing"};
    EXPECT_EQ(p.heard, expected);
    EXPECT_EQ(q.heard, expected) << "the second listener's text is untouched by the first";
}

TEST(gDispatcher, FlushFromInsideAFlushDoesNothing) {
    Log log;
    gDispatcher d;
    Probe a("a", log);
    a.listen<EVENT_PAUSED>(d);
    a.listen<EVENT_RESUMED>(d);
    // Calls flush again from each delivery. Starting over from the front of the queue would
    // deliver event 7 a second time, so the inner call must return and leave the rest to the outer
    // one.
    a.onHeard = [&](int) { d.flush(); };
    d.post(gEvent(EVENT_PAUSED));
    d.post(gEvent(EVENT_RESUMED));
    d.flush();
    EXPECT_EQ(log, (Log{"a:7", "a:8"}));
}

}  // namespace

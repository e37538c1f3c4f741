/*
 * Exercises a window manager from loading through opening, queuing, input, drawing and clearing.
 * The fixture gives a test its own manager, registers a window type that writes into the fixture's
 * log, and empties the manager before the scene goes down. A test puts windows into the loaded
 * list, from resource files or built in place, opens or queues them by name, and moves time on
 * with frame(). It then compares the names in the open list, which run from front to back, and the
 * lines of the log. Transitions need frames to end, so where a test steps time and clears the log
 * decides what the next check sees.
 */
#include "engine/core/app/gLoadingStop.h"
#include "engine/gui/windows/ZCWindowManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/text/ZCStringTable.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/dialogs/ZCWindow_Simple.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "tests/engine/gui/windows/WindowFixture.h"

namespace {

using wtest::Log;
using wtest::LogWindow;

// The log the windows of the registered test type write into.
Log* gTypeLog = nullptr;

// Reads gTypeLog when it is called, so the pointer has to be set before a list with this type is
// loaded. The registry takes a plain function, which has no other way to reach the fixture's log.
ZCWindow* createLogWindow() { return new LogWindow(gTypeLog); }

// Serves as a recognisable address: the test that uses it compares the function pointer and loads
// nothing through it.
ZCWindow* createNothing(const pugi::xml_document&) { return nullptr; }

class WindowManager : public wtest::WindowScene {
protected:
    void SetUp() override {
        WindowScene::SetUp();
        gTypeLog = &log;
        gWindowTypes().add("TEST_LOG", &createLogWindow);
        // The manager got the table's address while the table was still empty, so the entries have
        // to be in place before a test loads a list. The label checks later look for the text on
        // the right, such as "Title", and not for the key.
        strings.entries = {{"test_title_txt", "Title"}, {"test_question_txt", "Delete %s?"}, {"test_hint_txt", "Letters only"}};
        manager.fallbackCreator = &wtest::createEngineDialog;
        // A closure here is a user pointer with a function that takes it back as its first
        // argument, so the lambda may capture nothing and gets the log through that pointer. The
        // text "open.A" ends up in the log as "event open.A", which sets manager events apart from
        // the lines the windows write.
        manager.windowEventClosure = {&log, [](void* log, const std::string& text) {
                                          static_cast<Log*>(log)->push_back("event " + text);
                                      }};
    }
    void TearDown() override {
        // The windows go first, while the scene and the log they were made with still exist. The
        // type entry and gTypeLog live outside the fixture and would carry over into the next
        // test, with the pointer aimed at a destroyed log.
        manager.clear();
        gWindowTypes().creators.erase("TEST_LOG");
        gTypeLog = nullptr;
        WindowScene::TearDown();
    }
    // A window made from `attributes` with one probe widget of `probe` (none for 0), loaded
    // into the manager.
    LogWindow* add(const std::string& name, const std::string& attributes, int probe = 0) {
        // The attributes are pasted behind the name, so add("A", "_layer='5'") parses <window
        // _name='A' _layer='5'/>. Values need single quotes and must not contain one themselves.
        LogWindow* window = wtest::makeWindow("<window _name='" + name + "' " + attributes + "/>", &log);
        if (probe) window->addProbe(probe);
        // These windows do not come through loadList, so the link to the manager that a loaded
        // window has is set here by hand, before the window can be opened.
        window->manager = &manager;
        manager.loadedWindows.push_back(window);
        return window;
    }
    // Windows that jump in and out.
    LogWindow* addMomental(const std::string& name, const std::string& more = "", int probe = 0) {
        // With no delay given, such a window has finished its show or hide after one frame, so
        // tests about order need no timing. Attributes in `more` join the two transition types on
        // the same element.
        return add(name, "_typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL' " + more, probe);
    }
    void frame(float step = 0.1f) {
        // The step travels through a global that the update reads, so it is set before the call.
        // The default of 0.1 matters to the tests with _timeShow='0.2': two default frames make up
        // one transition.
        gAppCallbacks.frameDelta = step;
        manager.update();
    }
    // Keeps the order of the open list, whose first entry is the topmost window. Windows whose
    // opening is still pending are not in that list and so do not appear here.
    std::vector<std::string> openNames() const {
        std::vector<std::string> names;
        for (const ZCWindow* w : manager.openWindows) names.push_back(w->name);
        return names;
    }

    // Declared before the manager because the manager is built with its address: members are
    // constructed in this order and destroyed in reverse, so the table outlives the manager.
    ZCStringTable strings;
    ZCWindowManager manager{&strings};
};

TEST_F(WindowManager, LoadsEveryWindowOfTheListInOrder) {
    // Set before the load, since the windows are expected to carry it as soon as loadList returns.
    // A lambda without captures turns into a function pointer, which is what makes the comparison
    // in the loop possible.
    manager.clickSoundClosure = {&log, [](void*, const std::string&) {}};
    ASSERT_EQ(manager.loadList("windows scenes.xml"), 1);
    // An ASSERT, because the loop below indexes entries 0 to 3 and would read past the end of a
    // shorter list.
    ASSERT_EQ(manager.loadedWindows.size(), 4u);
    const char* names[] = {"First", "Question", "Name", "Plain"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        ZCWindow* window = manager.loadedWindows[i];
        EXPECT_EQ(window->name, names[i]);
        EXPECT_EQ(window->manager, &manager);
        EXPECT_EQ(window->clickSoundClosure.function, manager.clickSoundClosure.function);
        EXPECT_EQ(manager.findLoaded(names[i]), window);
    }
    EXPECT_NE(dynamic_cast<LogWindow*>(manager.loadedWindows[0]), nullptr);
    EXPECT_NE(dynamic_cast<ZCWindow_Confirm*>(manager.loadedWindows[1]), nullptr);
    EXPECT_NE(dynamic_cast<ZCWindow_Editbox*>(manager.loadedWindows[2]), nullptr);
    EXPECT_NE(dynamic_cast<ZCWindow_Simple*>(manager.loadedWindows[3]), nullptr);
    EXPECT_TRUE(manager.openWindows.empty());
    EXPECT_EQ(manager.findOpen("First"), nullptr);
    // The lookup by name is case-sensitive: "First" is found above, "first" is not.
    EXPECT_EQ(manager.findLoaded("first"), nullptr);

    // Every attribute and child of the first window's file.
    const ZCWindow* first = manager.loadedWindows[0];
    EXPECT_EQ(first->openType, ZEM::SH_MOVE_LEFT);
    EXPECT_EQ(first->closeType, ZEM::SH_MOVE_RIGHT);
    EXPECT_FLOAT_EQ(first->target.position.x, 512.0f);
    EXPECT_FLOAT_EQ(first->target.position.y, 192.0f);
    // The window stands at x 512 and moves sideways, so its off-screen places differ from the
    // target in x. Opening to the left starts at 1536, three times 512, and closing to the right
    // ends at that same place.
    EXPECT_FLOAT_EQ(first->showFrom.position.x, 1536.0f);
    EXPECT_FLOAT_EQ(first->hideTo.position.x, 1536.0f);
    EXPECT_FLOAT_EQ(first->showTime, 0.3f);
    EXPECT_FLOAT_EQ(first->hideTime, 0.2f);
    EXPECT_FLOAT_EQ(first->showDelay, 0.1f);
    EXPECT_FLOAT_EQ(first->hideDelay, 0.05f);
    EXPECT_TRUE(first->modal);
    EXPECT_EQ(first->layer, 4u);
    EXPECT_NE(first->background, nullptr);
    EXPECT_EQ(first->botDescriptions.size(), 1u);
    EXPECT_EQ(first->clickSound(3), "click");
    EXPECT_EQ(logged("settings"), Log{"settings settings First"});
    // Labels show the string table's texts; a text that is no key stays.
    auto* title = dynamic_cast<ZEM::ZC_GUI_WLABEL*>(first->gui->root->findById(7));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, L"Title");
    EXPECT_EQ(static_cast<ZEM::ZC_GUI_WLABEL*>(first->gui->root->findById(8))->text, L"not_a_key");
    // Loading leaves the %s in the message; no argument has been put in at this point.
    EXPECT_EQ(static_cast<ZCWindow_Confirm*>(manager.loadedWindows[1])->messageLabel->text, L"Delete %s?");

    manager.clear();
    EXPECT_TRUE(manager.loadedWindows.empty());
}

// A close request while the content loads: no window of the list is read after it.
TEST_F(WindowManager, AStopRequestEndsTheListBeforeTheNextWindow) {
    // The flag is global, so it is reset directly after the load, and the EXPECT between does not
    // leave the test when it fails, so the reset is always reached. A stopped load still answers
    // 1, unlike the 0 of a manager without a fallback creator.
    gLoadingStop = true;
    EXPECT_EQ(manager.loadList("windows scenes.xml"), 1);
    gLoadingStop = false;
    EXPECT_TRUE(manager.loadedWindows.empty());
}

TEST_F(WindowManager, WithoutAFallbackCreatorNothingLoads) {
    manager.fallbackCreator = nullptr;
    // Without the fallback the whole list is refused: the answer is 0 and no window is kept, not
    // even one whose type is in the registry.
    EXPECT_EQ(manager.loadList("windows scenes.xml"), 0);
    EXPECT_TRUE(manager.loadedWindows.empty());
    // A new manager starts with the default creator (the game's, once it is there).
    ZCWindowManager::defaultFallbackCreator = &createNothing;
    // The constructor copies the default, so the static has to be set before this line. This
    // manager loads nothing and can do without a string table.
    ZCWindowManager other(nullptr);
    EXPECT_EQ(other.fallbackCreator, &createNothing);
    // The default is static and would reach the managers of later tests if it stayed set.
    ZCWindowManager::defaultFallbackCreator = nullptr;
}

TEST_F(WindowManager, MissingOrBrokenFilesAreFatal) {
    // Three kinds of bad input: a list that parses but names a window file that does not exist, a
    // window cut off before its tag ends, and a well-formed window of an unregistered type. The
    // names used below join folder and file with a blank, as in "broken broken.xml".
    resources.write("broken/missing_list.xml", "<scenes><w file='broken nowhere.xml'/></scenes>");
    resources.write("broken/broken.xml", "<window _name='B'");
    resources.write("broken/unknown.xml", "<window _type='NO_SUCH_TYPE' _name='U'/>");
    ASSERT_EQ(loadResources("broken"), 1);
    const char* lists[] = {"broken nolist.xml", "broken missing_list.xml"};
    // EXPECT_EXIT runs the call in a child process, so a fatal end with code 255 does not take the
    // test down and the loops can go on to the next file. The empty pattern accepts whatever the
    // child prints.
    for (const char* list : lists) EXPECT_EXIT(manager.loadList(list), ::testing::ExitedWithCode(255), "") << list;
    const char* files[] = {"broken broken.xml", "broken unknown.xml", "broken nowhere.xml"};
    for (const char* file : files) EXPECT_EXIT(manager.loadWindow(file), ::testing::ExitedWithCode(255), "") << file;
}

TEST_F(WindowManager, TheRegistryMakesWindowsByTheirExactType) {
    EXPECT_EQ(gWindowTypes().create("test_log"), nullptr);
    // Windows taken straight from the registry belong to no manager, so the test has to delete
    // them itself.
    std::unique_ptr<ZCWindow> confirm(gWindowTypes().create("G_WINDOW_CONFIRM"));
    EXPECT_NE(dynamic_cast<ZCWindow_Confirm*>(confirm.get()), nullptr);
    // A later entry of a type replaces the earlier one.
    gWindowTypes().add("TEST_LOG", []() -> ZCWindow* { return new ZCWindow_Simple; });
    std::unique_ptr<ZCWindow> replaced(gWindowTypes().create("TEST_LOG"));
    EXPECT_NE(dynamic_cast<ZCWindow_Simple*>(replaced.get()), nullptr);
}

// The open list is sorted by layer, highest first, and within a layer the later opening comes
// first. A gives {A}; B on the same layer 5 goes before it, {B, A}; C on layer 6 goes before both,
// {C, B, A}.
TEST_F(WindowManager, HigherLayersAndLaterOpeningsStandAbove) {
    addMomental("A", "_layer='5'", 1);
    addMomental("B", "_layer='5'", 2);
    addMomental("C", "_layer='6'", 3);
    EXPECT_EQ(manager.open("A", false), manager.findLoaded("A"));
    manager.open("B", false);
    EXPECT_EQ(openNames(), (std::vector<std::string>{"B", "A"}));
    manager.open("C", false);
    EXPECT_EQ(openNames(), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_EQ(manager.open("Z", false), nullptr);
    frame();
    // The events follow the order of opening, A, B, C, and not the order of the list, which is C,
    // B, A by now.
    EXPECT_EQ(logged("event"), (Log{"event open.A", "event open.B", "event open.C"}));

    log.clear();
    manager.draw();
    // Drawing goes through the list from its back, so C is painted last and lies on top. The input
    // calls below go from the front, so C is asked first.
    EXPECT_EQ(logged("overlay"), (Log{"overlay A", "overlay B", "overlay C"}));
    log.clear();
    EXPECT_FALSE(manager.onMouseDown(1));
    EXPECT_EQ(log, (Log{"press 3", "press 2", "press 1"}));
    // The first window whose widget reports takes the input.
    static_cast<guitest::ProbeWidget*>(manager.findOpen("B")->gui->root->findById(2))->releaseCode = ZEM::GUI_EVENT_CLICK;
    log.clear();
    // C is asked first and stays silent, then B's widget reports a click and the walk ends with
    // true, which is why there is no "release 1". The event names the window and the widget:
    // "click.B.2".
    EXPECT_TRUE(manager.onMouseUp(1));
    EXPECT_EQ(log, (Log{"release 3", "release 2", "control 2 B", "event click.B.2"}));
    log.clear();
    EXPECT_FALSE(manager.onMouseMove());
    EXPECT_EQ(log, (Log{"move 3", "move 2", "move 1"}));
}

TEST_F(WindowManager, AModalWindowEndsEveryWalkAndDeactivatesTheWindowsBelow) {
    addMomental("Low", "_layer='0'", 9);
    addMomental("High", "_layer='5'", 7);
    // Layer 1 lies between High on 5 and Low on 0, so the test has one window above the modal one
    // and one below it.
    addMomental("Modal", "_layer='1' _modal='1'", 8);
    manager.open("Low", false);
    manager.open("High", false);
    log.clear();
    manager.open("Modal", false);
    // The activation pass runs before the sort: the new modal window is the only active one.
    EXPECT_EQ(logged("activated"), Log{"activated Modal"});
    EXPECT_EQ(logged("deactivated"), (Log{"deactivated High", "deactivated Low"}));
    EXPECT_EQ(openNames(), (std::vector<std::string>{"High", "Modal", "Low"}));
    frame();

    for (int walk = 0; walk < 3; ++walk) {
        SCOPED_TRACE(walk);
        log.clear();
        // Walks 0, 1 and 2 are press, release and move. No widget reports anything, yet each call
        // answers true, because the modal window takes the input itself once the walk reaches it.
        const bool taken = walk == 0 ? manager.onMouseDown(1) : walk == 1 ? manager.onMouseUp(1) : manager.onMouseMove();
        EXPECT_TRUE(taken);
        EXPECT_EQ(log.size(), 2u);  // High's widget, then Modal's; Low's is never asked
        EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) { return l.find(" 9") != std::string::npos; }));
    }

    // When the modal window leaves, every window is active again.
    manager.findOpen("Modal")->hide(false);
    log.clear();
    // hide() only starts the hide; the window leaves the open list in the manager's update. The
    // log was cleared in between, so the activations checked below come from this frame.
    frame();
    EXPECT_EQ(openNames(), (std::vector<std::string>{"High", "Low"}));
    EXPECT_EQ(logged("activated"), (Log{"activated High", "activated Low"}));
    EXPECT_EQ(logged("event"), Log{"event close.Modal"});
}

TEST_F(WindowManager, AWindowInTransitionTakesPressesButNotReleases) {
    add("Below", "_layer='1'", 1);
    add("Top", "_layer='2' _timeShow='0.5'", 2);
    manager.open("Below", true);
    frame();
    manager.open("Top", false);
    log.clear();
    // Top is still showing and swallows the press, so Below's widget hears nothing. A release is
    // not held back this way: Top ignores it, and it goes on to Below as "release 1".
    EXPECT_TRUE(manager.onMouseDown(1));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(manager.onMouseUp(1));
    EXPECT_EQ(log, Log{"release 1"});
    // One step as long as Top's show time ends the transition, so the next press reaches both
    // widgets, topmost first.
    frame(0.5f);
    log.clear();
    manager.onMouseDown(1);
    EXPECT_EQ(log, (Log{"press 2", "press 1"}));
}

TEST_F(WindowManager, QueuedWindowsShowOneAfterAnother) {
    add("A", "_timeShow='0.2'");
    add("B", "_timeShow='0.2'");
    add("C", "_timeShow='0.2'");
    // Nothing is queued yet, so A opens at once. B and C wait behind it, and the unknown name Z is
    // answered with null.
    EXPECT_EQ(manager.enqueue("A"), manager.findLoaded("A"));
    manager.enqueue("B");
    manager.enqueue("C");
    EXPECT_EQ(manager.enqueue("Z"), nullptr);
    EXPECT_EQ(openNames(), std::vector<std::string>{"A"});
    // Ends A's show. The show time also sets the hide time, so A's hide takes 0.2 s: after the
    // first 0.1 it is still open, and in the frame that completes the second 0.1 it leaves and B
    // starts.
    frame(0.2f);
    manager.findOpen("A")->hide(false);
    frame(0.1f);
    EXPECT_EQ(openNames(), std::vector<std::string>{"A"});  // still hiding
    frame(0.1f);
    EXPECT_EQ(openNames(), std::vector<std::string>{"B"});
    EXPECT_TRUE(manager.findOpen("B")->showing);
    // An instant hide skips the 0.2 s, so a single frame is enough for the next window to take
    // over.
    manager.findOpen("B")->hide(true);
    frame();
    EXPECT_EQ(openNames(), std::vector<std::string>{"C"});
    manager.findOpen("C")->hide(true);
    frame();
    EXPECT_TRUE(manager.openWindows.empty());
    EXPECT_TRUE(manager.showQueue.empty());
}

// A window queued while it is still hiding from an earlier opening shows once its hide is over.
TEST_F(WindowManager, AWindowQueuedWhileHidingKeepsItsTurn) {
    add("A", "_timeShow='0.2'");
    add("B", "_timeShow='0.2'");
    manager.open("A", true);
    frame();
    manager.findOpen("A")->hide(false);
    // A cannot open yet, because its window is still hiding from the earlier opening. It has to
    // hold the head of the queue all the same, or B would slip in before it.
    manager.enqueue("A");
    manager.enqueue("B");
    frame(0.1f);
    frame(0.1f);  // the hide ends and A leaves: A shows again, B waits
    EXPECT_EQ(openNames(), std::vector<std::string>{"A"});
    EXPECT_TRUE(manager.findOpen("A")->showing);
    EXPECT_FALSE(manager.findOpen("A")->hiding);
    frame(0.2f);
    manager.findOpen("A")->hide(true);
    frame();
    EXPECT_EQ(openNames(), std::vector<std::string>{"B"});
}

// A window opened now does not wait behind the window the queue shows: queued further back, it
// leaves its place there (it does not come a second time); asked for while it still hides, it
// opens again once its hide has ended. The queue goes on as before.
TEST_F(WindowManager, AWindowOpenedNowDoesNotWaitForTheQueue) {
    add("Front", "_timeShow='0.2'");
    add("Notice", "_timeShow='0.2' _layer='9'");
    add("Next", "_timeShow='0.2'");
    // Front opens at once, Notice and Next wait. Opening Notice out of turn puts it before Front
    // in the open list, as its layer 9 is the higher one.
    for (const char* name : {"Front", "Notice", "Next"}) manager.enqueue(name);
    EXPECT_EQ(manager.openNow("Notice"), manager.findLoaded("Notice"));
    EXPECT_EQ(manager.openNow("Z"), nullptr);
    EXPECT_EQ(openNames(), (std::vector<std::string>{"Notice", "Front"}));
    // The window on show stays at the head of the queue until it leaves, so Front is still in it.
    // Notice, opened directly, has been taken out from between the two.
    EXPECT_EQ(manager.showQueue, (std::deque<ZCWindow*>{manager.findLoaded("Front"), manager.findLoaded("Next")}));
    frame(0.2f);
    manager.findOpen("Notice")->hide(false);
    // The request comes during the hide and does not cut it short: 0.1 s later the window is still
    // hiding, and it opens again when the full 0.2 s are over.
    manager.openNow("Notice");
    frame(0.1f);
    EXPECT_TRUE(manager.findOpen("Notice")->hiding);
    frame(0.1f);  // the hide ends: the notice leaves the list and opens again
    EXPECT_EQ(openNames(), (std::vector<std::string>{"Notice", "Front"}));
    EXPECT_TRUE(manager.findOpen("Notice")->showing);
    EXPECT_FALSE(manager.findOpen("Notice")->hiding);
    frame(0.2f);
    manager.findOpen("Notice")->hide(true);
    frame();
    EXPECT_EQ(openNames(), std::vector<std::string>{"Front"});
    manager.findOpen("Front")->hide(true);
    frame();
    // Next follows Front directly. If Notice had kept its place in the queue, it would come a
    // second time here.
    EXPECT_EQ(openNames(), std::vector<std::string>{"Next"});
    manager.findOpen("Next")->hide(true);
    frame();
    EXPECT_TRUE(manager.openWindows.empty());
    EXPECT_TRUE(manager.showQueue.empty());
}

TEST_F(WindowManager, OneWindowLeavesPerFrame) {
    addMomental("A", "", 1);
    addMomental("B", "", 2);
    addMomental("C", "", 3);
    for (const char* name : {"A", "B", "C"}) manager.open(name, false);
    frame();
    manager.findOpen("B")->hide(false);
    manager.findOpen("A")->hide(false);
    log.clear();
    frame();
    // C is ticked, then B ends its hide and leaves; A, after it, is not ticked in this frame and
    // leaves in the next.
    EXPECT_EQ(openNames(), (std::vector<std::string>{"C", "A"}));
    EXPECT_EQ(logged("update"), (Log{"update 3", "update 2"}));
    EXPECT_FALSE(manager.findLoaded("A")->closed);
    frame();
    EXPECT_EQ(openNames(), std::vector<std::string>{"C"});
    // The log was cleared before both frames, so it holds the two closings in the order in which
    // they happened, one per frame.
    EXPECT_EQ(logged("event close"), (Log{"event close.B", "event close.A"}));
}

// Windows opened while a walk or a pass runs show at once and join the open list afterwards.
TEST_F(WindowManager, OpeningsDuringAPassWaitForItsEnd) {
    // Handed to the hooks as their user pointer, since closures are plain functions and cannot
    // capture. It carries the name to open next and brings back the open list as seen from inside
    // the call.
    struct Probe {
        ZCWindowManager* manager;
        std::vector<std::string> openDuringCall;
        std::string name;
    };
    LogWindow* a = addMomental("A", "_layer='1'", 1);
    addMomental("B", "_layer='2'", 2);
    addMomental("C", "_layer='3'");
    addMomental("D", "_layer='4' _modal='1'");
    // Static so that the lambdas without captures can name it. A static keeps its value between
    // runs of the test, so it is filled by assignment on the next line and not by its initializer.
    static Probe probe;
    probe = {&manager, {}, ""};
    auto openNext = [](void* user, int) {
        auto* p = static_cast<Probe*>(user);
        ZCWindow* opened = p->manager->open(p->name, false);
        // Taken right after the opening, while the walk still runs. The new window is showing but
        // must not be in the list yet, so for B the copy holds just A.
        p->openDuringCall.clear();
        for (ZCWindow* w : p->manager->openWindows) p->openDuringCall.push_back(w->name);
        EXPECT_TRUE(opened->showing);
    };
    manager.open("A", false);
    frame();

    // From a click handled by the release walk.
    a->clickClosure = {&probe, openNext};
    probe.name = "B";
    static_cast<guitest::ProbeWidget*>(a->gui->root->findById(1))->releaseCode = ZEM::GUI_EVENT_CLICK;
    EXPECT_TRUE(manager.onMouseUp(1));
    EXPECT_EQ(probe.openDuringCall, std::vector<std::string>{"A"});
    EXPECT_EQ(openNames(), (std::vector<std::string>{"B", "A"}));

    // From a hover handler run by the move walk.
    probe.name = "C";
    a->moveHook = [](LogWindow*) {
        probe.manager->open(probe.name, false);
        // A window that waits for the end of the walk is not found among the open ones, although
        // open() has already been called for it.
        EXPECT_EQ(probe.manager->findOpen(probe.name), nullptr);
    };
    manager.onMouseMove();
    EXPECT_EQ(openNames(), (std::vector<std::string>{"C", "B", "A"}));
    a->moveHook = nullptr;

    // From an activation hook run while a modal window joins: D makes the others inactive,
    // and a window opened from D's activation hook joins the list after the pass.
    ZCWindow* d = manager.findLoaded("D");
    d->activatedClosure = {&probe, [](void* user) {
                               auto* p = static_cast<Probe*>(user);
                               // The hook removes itself before it opens E, so a later activation
                               // of D does not open E again.
                               p->manager->findLoaded("D")->activatedClosure = {};
                               p->manager->open("E", false);
                           }};
    // Added before D opens, because D's hook looks E up by name. Layer 0 puts E at the end of the
    // list even though it joins last.
    addMomental("E", "_layer='0'");
    manager.open("D", false);
    EXPECT_EQ(openNames(), (std::vector<std::string>{"D", "C", "B", "A", "E"}));
}

TEST_F(WindowManager, OpeningAWindowThatStillHidesDoesNothing) {
    add("A", "_timeShow='0.2'");
    manager.open("A", true);
    frame();
    ZCWindow* a = manager.findOpen("A");
    a->hide(false);
    log.clear();
    // The refused opening still answers the window, so the pointer does not tell whether a show
    // began. The empty log does: not even the hook before the show has run.
    EXPECT_EQ(manager.open("A", false), a);
    EXPECT_TRUE(log.empty());
    frame(0.2f);
    EXPECT_TRUE(manager.openWindows.empty());
    manager.open("A", false);
    EXPECT_EQ(openNames(), std::vector<std::string>{"A"});
    // The log has been collecting since before the refused call, so the single line belongs to the
    // second opening.
    EXPECT_EQ(logged("before show"), Log{"before show A"});
}

TEST_F(WindowManager, UnloadingNowOrAfterTheTransition) {
    add("A", "_timeShow='0.2'", 1);
    EXPECT_EQ(manager.unload("Z"), nullptr);
    // Unloading answers the window it found even if there was nothing to unload; null stands for
    // an unknown name.
    EXPECT_EQ(manager.unload("A"), manager.findLoaded("A"));  // not prepared: nothing
    EXPECT_TRUE(logged("unloaded").empty());
    manager.open("A", false);
    EXPECT_TRUE(manager.findLoaded("A")->prepared);
    // The show is still running, so the call only records the request.
    manager.unload("A");
    EXPECT_TRUE(manager.findLoaded("A")->unloadRequested);
    frame(0.2f);
    EXPECT_TRUE(manager.findLoaded("A")->prepared);  // waits for the end of a hide
    // The show is over, so this second call unloads at once, although the window is still open and
    // the first request was still waiting.
    manager.unload("A");
    EXPECT_EQ(logged("unloaded"), Log{"unloaded A"});
    EXPECT_FALSE(manager.findLoaded("A")->prepared || manager.findLoaded("A")->unloadRequested);
}

TEST_F(WindowManager, ClearEmptiesEveryList) {
    addMomental("A");
    addMomental("B");
    // Fills the open list and the queue in one go, as the first queued window opens at once and
    // stays in the queue.
    manager.enqueue("A");
    // With the flag set, the next opening goes to pendingOpens and not to the open list, which
    // gives clear() an entry there to remove.
    manager.busy = true;  // as inside a walk
    manager.open("B", false);
    EXPECT_EQ(manager.pendingOpens.size(), 1u);
    manager.clear();
    EXPECT_TRUE(manager.loadedWindows.empty() && manager.openWindows.empty() && manager.showQueue.empty() &&
                manager.pendingOpens.empty());
    // No walk is running that would reset the flag, so the test does it. The frame after it goes
    // over the emptied lists and must not meet a window that clear() has removed.
    manager.busy = false;
    frame();
}

TEST_F(WindowManager, OpenConfirmHooksTheIntegerAnswerOfConfirmWindowsOnly) {
    ASSERT_EQ(manager.loadList("windows scenes.xml"), 1);
    // Starts at a value other than the expected -1, so the last check fails if the hook is not
    // called.
    int answer = 99;
    Closure<int> hook{&answer, [](void* a, int value) { *static_cast<int*>(a) = value; }};
    auto* question = dynamic_cast<ZCWindow_Confirm*>(manager.openConfirm("Question", hook));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->intResultClosure.user, &answer);
    EXPECT_TRUE(question->showing);
    // This window is no confirm window; it is opened and returned all the same. An unknown name
    // gives null.
    EXPECT_EQ(manager.openConfirm("Plain", hook), manager.findLoaded("Plain"));
    EXPECT_EQ(manager.openConfirm("Nothing", hook), nullptr);
    frame(0.3f);
    question->onControl(ZCWindow_Confirm::NO_ID);
    EXPECT_EQ(answer, -1);
}

}  // namespace

// A window whose background paints the whole screen opaquely hides every window beneath it:
// those are not drawn. Beneath a see-through or a moving cover, and beneath one whose picture
// leaves the screen's corners bare, they are.
TEST_F(WindowManager, WindowsBeneathAnOpaqueFullScreenBackgroundAreNotDrawn) {
    auto addCover = [&](const std::string& name, const char* colour, const char* size) {
        // Start and end colour are the same, so the background's opacity does not depend on how
        // far a fade has come.
        LogWindow* window = wtest::makeWindow(
            "<window _name='" + name + "' _typeOpen='SH_MOMENTAL' _typeClose='SH_MOMENTAL' _layer='5'><background START_COLOR='" +
                colour + "' END_COLOR='" + colour + "' SIZE='" + size + "'>data/share/image/gui white.png</background></window>",
            &log);
        window->manager = &manager;
        manager.loadedWindows.push_back(window);
        return window;
    };
    addMomental("Below", "_layer='1'");
    // The first number of a colour is its alpha: 255 is opaque, 160 lets the windows beneath show
    // through. Card is opaque too, but its 512 by 384 picture covers half the screen's width and
    // height.
    addCover("Cover", "255 43 45 58", "1024 768");
    addCover("Glass", "160 0 0 0", "1024 768");
    addCover("Card", "255 43 45 58", "512 384");
    addMomental("Above", "_layer='9'");
    const struct {
        const char* cover;
        Log drawn;
    } cases[] = {
        {"Cover", {"overlay Cover", "overlay Above"}},
        {"Glass", {"overlay Below", "overlay Glass", "overlay Above"}},
        {"Card", {"overlay Below", "overlay Card", "overlay Above"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cover);
        manager.open("Below", false);
        manager.open(c.cover, false);
        manager.open("Above", false);
        frame();
        // The cases are about a picture that covers what lies beneath, so it has to be loaded
        // before the drawing is judged.
        ASSERT_TRUE(manager.findOpen(c.cover)->background->hasRealTexture());
        log.clear();
        manager.draw();
        EXPECT_EQ(logged("overlay"), c.drawn);
        // Takes the expected answer of isDrawn from the expected drawing, so the two are checked
        // against each other: for Cover both must leave out Below.
        const bool belowDrawn = std::find(c.drawn.begin(), c.drawn.end(), "overlay Below") != c.drawn.end();
        EXPECT_EQ(manager.isDrawn(manager.findOpen("Below")), belowDrawn);
        EXPECT_TRUE(manager.isDrawn(manager.findOpen("Above")));
        for (const std::string name : {"Above", c.cover, "Below"}) manager.findOpen(name)->hide(true);
        // One window leaves per frame, so three windows need three frames. The limit of 5 keeps a
        // window that will not leave from looping forever, and the ASSERT then stops before the
        // next case starts with leftovers.
        for (int i = 0; i < 5 && !manager.openWindows.empty(); ++i) frame();
        ASSERT_TRUE(manager.openWindows.empty());
    }
}

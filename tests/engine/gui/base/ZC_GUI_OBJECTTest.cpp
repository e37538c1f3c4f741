// The widget tree: the four input walks (order, the stopping rule, disabled subtrees, the
// cursor copy, focus), and the tree operations (enable, visibility, alpha, search, load).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/app/ZCInput.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "tests/engine/gui/ProbeWidget.h"

using namespace ZEM;
using guitest::ProbeWidget;

namespace {

using Strings = std::vector<std::string>;

// One input walk described by member pointers: the dispatch method to call on the root, and the
// probe field that sets what a widget reports in that walk. A test can then run one body over the
// whole table.
struct Walk {
    // Also the first word of each line the probes log, so it has to match their spelling; one test
    // compares it with "update" to single that walk out.
    const char* name;
    ZS_GUI_EVENT* (ZC_GUI_OBJECT::*run)();
    int ProbeWidget::*code;
};

const Walk kWalks[] = {
    {"release", &ZC_GUI_OBJECT::dispatchRelease, &ProbeWidget::releaseCode},
    {"press", &ZC_GUI_OBJECT::dispatchPress, &ProbeWidget::pressCode},
    {"move", &ZC_GUI_OBJECT::dispatchMove, &ProbeWidget::moveCode},
    {"update", &ZC_GUI_OBJECT::dispatchUpdate, &ProbeWidget::updateCode},
};

// root 0 -> a 1 -> (a1 11 -> a11 111, a2 12), b 2 -> b1 21
class TreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<ProbeWidget>(0, &log);
        a = root->add(1);
        a1 = a->add(11);
        a11 = a1->add(111);
        a2 = a->add(12);
        b = root->add(2);
        b1 = b->add(21);
    }
    // The root is included, and parents come before their children.
    std::vector<ProbeWidget*> all() const { return {root.get(), a, a1, a11, a2, b, b1}; }
    // The log lines expected when a walk asks the widgets in this order: calls("press", {21, 2})
    // gives "press 21", "press 2".
    Strings calls(const char* walk, std::initializer_list<int> ids) const {
        Strings out;
        for (int id : ids) out.push_back(std::string(walk) + " " + std::to_string(id));
        return out;
    }

    // Declared before the tree, so it is destroyed after the probes that hold its address.
    Strings log;
    std::unique_ptr<ProbeWidget> root;
    // Plain pointers into the tree that root owns.
    ProbeWidget *a, *a1, *a11, *a2, *b, *b1;
};

}  // namespace

TEST_F(TreeTest, EveryWalkAsksChildrenBeforeTheirParentsWhenNobodyReports) {
    for (const Walk& w : kWalks) {
        log.clear();
        EXPECT_EQ(((*root).*w.run)(), nullptr) << w.name;
        EXPECT_EQ(log, calls(w.name, {111, 11, 12, 1, 21, 2, 0})) << w.name;
    }
}

TEST_F(TreeTest, TheFirstWidgetThatReportsEndsEveryWalk) {
    for (const Walk& w : kWalks) {
        log.clear();
        // 12 comes third in the order 111, 11, 12, 1, 21, 2, 0, so neither its parent 1 nor
        // anything after it is asked.
        a2->*w.code = GUI_EVENT_HOVER;
        // A record with code 0 stops a walk just as well.
        b1->*w.code = GUI_EVENT_NONE;
        EXPECT_EQ(((*root).*w.run)(), &a2->event) << w.name;
        EXPECT_EQ(log, calls(w.name, {111, 11, 12})) << w.name;
        // With 12 silent again the walk gets as far as 21. Its record has code 0, yet the walk
        // still ends there: what counts is that a record came back, not its code.
        a2->*w.code = ProbeWidget::SILENT;
        log.clear();
        EXPECT_EQ(((*root).*w.run)(), &b1->event) << w.name;
        EXPECT_EQ(log, calls(w.name, {111, 11, 12, 1, 21})) << w.name;
        b1->*w.code = ProbeWidget::SILENT;
    }
}

TEST_F(TreeTest, ADisabledWidgetKeepsEveryWalkFromItsWholeSubtree) {
    a->enabled = false;  // the flag alone, as a subclass might leave it
    // Would end the press walk if it were reached, so the null result there shows that the subtree
    // was skipped, not merely silent.
    a11->pressCode = GUI_EVENT_PRESS;
    for (const Walk& w : kWalks) {
        log.clear();
        EXPECT_EQ(((*root).*w.run)(), nullptr) << w.name;
        EXPECT_EQ(log, calls(w.name, {21, 2, 0})) << w.name;
    }
}

TEST_F(TreeTest, TheMovePressAndReleaseWalksCopyTheCursorIntoTheWidgetsTheyReach) {
    // The walks take no argument: they read the pointer from this object, which therefore lives
    // through the whole test.
    ZCInput input;
    input.mouse = {40, 50};
    root->dispatchMove();
    for (ProbeWidget* w : all()) {
        EXPECT_EQ(w->cursorX, 40.0f) << w->event.id;
        EXPECT_EQ(w->cursorY, 50.0f) << w->event.id;
    }
    a1->moveCode = GUI_EVENT_HOVER;
    input.mouse = {7, 8};
    root->dispatchMove();
    // 11 reports, so 1 and 0 are not asked for a report, yet they hold the new position: the copy
    // is made on the way down, before the children are visited.
    for (ProbeWidget* w : {root.get(), a, a1, a11}) EXPECT_EQ(w->cursorX, 7.0f) << w->event.id;
    // Widgets after the one that reported keep the cursor of the move before.
    for (ProbeWidget* w : {a2, b, b1}) {
        EXPECT_EQ(w->cursorX, 40.0f) << w->event.id;
        EXPECT_EQ(w->cursorY, 50.0f) << w->event.id;
    }
    // A press or a release is judged where the pointer is now, in every widget it reaches; the
    // update walk leaves the cursor alone.
    input.mouse = {1, 1};
    root->dispatchUpdate();
    EXPECT_EQ(root->cursorX, 7.0f);
    for (auto walk : {&ZC_GUI_OBJECT::dispatchPress, &ZC_GUI_OBJECT::dispatchRelease}) {
        // The press sees x = 2 and the release x = 3, so the second check cannot pass on what the
        // first walk left behind.
        input.mouse.x += 1;
        (root.get()->*walk)();
        for (ProbeWidget* w : all()) EXPECT_EQ(w->cursorX, static_cast<float>(input.mouse.x)) << w->event.id;
    }
}

TEST_F(TreeTest, AFocusingReportFocusesThePathAndUnfocusesTheOtherBranches) {
    for (const Walk& w : kWalks) {
        for (int code : {GUI_EVENT_FOCUS, GUI_EVENT_PRESS, GUI_EVENT_CLICK, GUI_EVENT_ACTIVATE}) {
            // Everything off the path starts focused, while 0, 1 and 11's child 111 start
            // unfocused, so both a gain and a loss of focus show up.
            for (ProbeWidget* p : all()) p->focused = true;
            root->focused = false;
            a->focused = false;
            a11->focused = false;  // the reporter's own flag is its own business
            a11->*w.code = code;
            EXPECT_EQ(((*root).*w.run)(), &a11->event);
            // The update walk clears just the branches it passed before the reporter. 111 is the
            // first widget asked, so nothing comes before it and 12, 2 and 21 stay focused.
            const bool update = std::string(w.name) == "update";
            EXPECT_TRUE(root->focused) << w.name << code;
            EXPECT_TRUE(a->focused) << w.name << code;
            EXPECT_TRUE(a1->focused) << w.name << code;
            EXPECT_FALSE(a11->focused) << w.name << code;
            // Branches after the path lose their focus, except in the update walk.
            EXPECT_EQ(a2->focused, update) << w.name << code;
            EXPECT_EQ(b->focused, update) << w.name << code;
            EXPECT_EQ(b1->focused, update) << w.name << code;
            a11->*w.code = ProbeWidget::SILENT;
        }
    }
}

TEST_F(TreeTest, TheUpdateWalkUnfocusesOnlyTheBranchesBeforeThePath) {
    for (ProbeWidget* p : all()) p->focused = true;
    // 21 reports after the whole branch of 1 has been walked, so that branch loses its focus while
    // the path 0, 2 keeps it.
    b1->updateCode = GUI_EVENT_CLICK;
    root->dispatchUpdate();
    EXPECT_FALSE(a->focused);
    EXPECT_FALSE(a1->focused);
    EXPECT_FALSE(a11->focused);
    EXPECT_FALSE(a2->focused);
    EXPECT_TRUE(b->focused);
    EXPECT_TRUE(b1->focused);
    EXPECT_TRUE(root->focused);
}

TEST_F(TreeTest, OtherCodesLeaveEveryFocusAsItWas) {
    for (int code : {GUI_EVENT_NONE, GUI_EVENT_HOVER, GUI_EVENT_LEAVE, GUI_EVENT_DRAG, GUI_EVENT_CHANGED}) {
        // The one focused widget lies off the path to 111. A report treated as focusing would
        // clear 2 and set 0, 1 and 11, so either effect would be noticed.
        for (ProbeWidget* p : all()) p->focused = p == b;
        a11->pressCode = code;
        EXPECT_EQ(root->dispatchPress(), &a11->event);
        for (ProbeWidget* p : all()) EXPECT_EQ(p->focused, p == b) << code << " " << p->event.id;
    }
}

TEST_F(TreeTest, EnablingReachesTheWholeSubtreeEvenChildrenDisabledOnTheirOwn) {
    a1->setEnabled(false);
    EXPECT_FALSE(a11->enabled);
    root->setEnabled(false);
    for (ProbeWidget* p : all()) EXPECT_FALSE(p->enabled) << p->event.id;
    // Enabling overwrites the flag all the way down; that 11 was disabled separately is not
    // remembered.
    root->setEnabled(true);
    for (ProbeWidget* p : all()) EXPECT_TRUE(p->enabled) << p->event.id;
}

TEST_F(TreeTest, VisibilityAndFocusReachTheWholeSubtree) {
    a->setVisible(false);
    // The flag is written into each descendant, whereas a draw needs just the ancestor's flag to
    // skip a subtree.
    for (ProbeWidget* p : {a, a1, a11, a2}) EXPECT_FALSE(p->visible);
    EXPECT_TRUE(root->visible);
    EXPECT_TRUE(b1->visible);
    root->setFocused(true);
    for (ProbeWidget* p : all()) EXPECT_TRUE(p->focused);
}

TEST_F(TreeTest, DrawingATreeSkipsInvisibleSubtrees) {
    root->drawTree();
    // Parents are drawn before their children, so children appear on top; this is the reverse of
    // the input walks, where children are asked first.
    EXPECT_EQ(log, calls("draw", {0, 1, 11, 111, 12, 2, 21}));
    log.clear();
    a1->visible = false;  // only its own flag: its child is hidden all the same
    root->drawTree();
    EXPECT_EQ(log, calls("draw", {0, 1, 12, 2, 21}));
}

TEST_F(TreeTest, AlphaReachesEveryWidgetAfterItsChildren) {
    ProbeWidget parent(5, &log);
    parent.add(6);
    parent.add(7);
    parent.setAlpha(0.5f);
    EXPECT_EQ(log, calls("alpha", {6, 7, 5}));
    for (ZC_GUI_OBJECT* c : parent.children) EXPECT_FLOAT_EQ(c->alpha, 0.5f);
    EXPECT_FLOAT_EQ(parent.alpha, 0.5f);
}

TEST_F(TreeTest, LoadingAndUnloadingGoParentFirst) {
    root->loadTree();
    EXPECT_EQ(log, calls("load", {0, 1, 11, 111, 12, 2, 21}));
    log.clear();
    // Unloading starts with the widget it is called on and keeps the parent-first order of
    // loading; the root and the branch of 2 are untouched.
    a->unloadTree();
    EXPECT_EQ(log, calls("unload", {1, 11, 111, 12}));
}

TEST(ZC_GUI_OBJECT, FindByIdSearchesDescendantsDepthFirst) {
    Strings log;
    ProbeWidget root(0, &log);
    ProbeWidget* a = root.add(5);
    ProbeWidget* a1 = a->add(7);
    // Shares id 7 with the deeper a1. A search level by level would return this one, so the two
    // ids tell the search orders apart.
    ProbeWidget* b = root.add(7);
    b->add(0);
    EXPECT_EQ(root.findById(7), a1);  // a child's subtree comes before its later siblings
    EXPECT_EQ(root.findById(5), a);
    EXPECT_EQ(root.findById(42), nullptr);
    ProbeWidget lone(0, &log);
    lone.add(3);
    EXPECT_EQ(lone.findById(0), nullptr);  // the widget itself is not compared
}

TEST(ZC_GUI_OBJECT, NewWidgetsAndAddedChildren) {
    ZC_GUI_OBJECT root(4);
    EXPECT_EQ(root.event.id, 4);
    EXPECT_EQ(root.event.code, GUI_EVENT_NONE);
    EXPECT_EQ(root.kind, GUI_KIND_NONE);
    EXPECT_TRUE(root.visible);
    EXPECT_TRUE(root.enabled);
    EXPECT_FALSE(root.focused);
    EXPECT_FLOAT_EQ(root.alpha, 1.0f);
    ASSERT_NE(root.transform, nullptr);
    EXPECT_FLOAT_EQ(root.transform->scale.x, 1.0f);
    // Set before addChild, which passes it on to the child along with the parent and transform
    // links.
    root.owner = 99;
    auto* child = new ZC_GUI_OBJECT(5);
    root.addChild(child);
    EXPECT_EQ(child->parent, &root);
    EXPECT_EQ(child->transform->parent, root.transform);
    EXPECT_EQ(child->owner, 99u);
    child->setPosition(3, 4, 5);
    EXPECT_FLOAT_EQ(child->transform->position.z, 5.0f);
}

TEST(ZC_GUI_OBJECT, ClosuresGetTheWidgetAsArgument) {
    // Static, because a lambda without captures can still write to it.
    static ZCCallback::Word seen = 0;
    ZC_GUI_OBJECT w(1);
    w.clickClosure = ZCCallback::create([](ZCCallback::Word arg) {
        seen = arg;
        return 0;
    });
    // A stored word different from the widget's address: the function must receive the widget in
    // its place.
    w.clickClosure->userWord = 12345;
    w.callClosure(w.clickClosure);
    EXPECT_EQ(seen, reinterpret_cast<ZCCallback::Word>(&w));
    w.hoverClosure = new ZCCallback();  // no function: nothing is called
    w.callClosure(w.hoverClosure);
    w.callClosure(nullptr);
}

// Trophies: the file's trophies and their conditions, how far a value is towards a condition,
// unlocking once, and the announcement to the dispatcher's listeners.
#include "engine/gamedata/trophies/ZCTrophyList.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/events/gDispatcher.h"
#include "tests/engine/gamedata/FatalLoad.h"
#include "tests/engine/graphics/DrawablesFixture.h"

using ZEM::G_TROPHY;

namespace {

// Builds a condition through the real reader instead of setting fields, so parsing is exercised
// too. The document dies on return, so the condition must not refer back into it. The operator is
// inserted unescaped; a raw "<" works because pugixml accepts it inside an attribute value.
// Without a name argument the attribute is absent.
ZS_TROPHY_CONDITION condition(const char* type, const char* value, const char* op, const char* name = nullptr) {
    std::string xml = std::string("<condition value_type=\"") + type + "\" value=\"" + value + "\" operator=\"" + op +
                      "\"" + (name ? std::string(" name=\"") + name + "\"" : "") + "/>";
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str()));
    ZS_TROPHY_CONDITION c;
    EXPECT_TRUE(ZS_TROPHY_CONDITION::read(document.first_child(), c)) << xml;
    return c;
}

// This helper and the three below set one field and leave type and name alone. A condition
// therefore picks the field to compare by its own target type, and the values match conditions
// that have no name.
ZS_TROPHY_VALUE boolValue(bool v) {
    ZS_TROPHY_VALUE value;
    value.boolValue = v;
    return value;
}
ZS_TROPHY_VALUE floatValue(float v) {
    ZS_TROPHY_VALUE value;
    value.floatValue = v;
    return value;
}
ZS_TROPHY_VALUE intValue(std::int32_t v) {
    ZS_TROPHY_VALUE value;
    value.intValue = v;
    return value;
}
ZS_TROPHY_VALUE uintValue(std::uint32_t v) {
    ZS_TROPHY_VALUE value;
    value.uintValue = v;
    return value;
}

// Wraps the given elements in the root element that loadDocument looks for. The document is
// declared before the list, so it is destroyed after it.
struct TrophyFile {
    explicit TrophyFile(const std::string& trophies) {
        EXPECT_TRUE(document.load_string(("<trophies>" + trophies + "</trophies>").c_str())) << trophies;
        list.loadDocument(document);
    }
    pugi::xml_document document;
    ZCTrophyList list;
};

// Hears EVENT_TROPHY_UNLOCKED and keeps the trophies it was told about.
struct UnlockListener : ZEM::gListener {
    // The handler is registered before the listener joins the dispatcher, so no event can reach it
    // unprepared. Nothing here leaves the dispatcher again; the test has to call removeListener
    // itself.
    explicit UnlockListener(ZEM::gDispatcher& d) {
        registerHandler<G_TROPHY*>(EVENT_TROPHY_UNLOCKED, this, &UnlockListener::onUnlocked);
        d.addListener(this);
    }
    // Static because the handler is a plain function that gets the object back as a void pointer.
    // The trophies pushed here stay owned by the list, so heard must not be used after the list is
    // gone.
    static void onUnlocked(void* self, G_TROPHY* trophy) { static_cast<UnlockListener*>(self)->heard.push_back(trophy); }
    std::vector<G_TROPHY*> heard;
};

}  // namespace

// Texts must match exactly. An unknown type falls back to bool and an unknown operator to ">=", so
// "Int" or "uint " with a trailing space quietly changes the type instead of failing.
TEST(TrophyCondition, ValueTypesAndOperatorsByName) {
    struct TypeCase {
        const char* text;
        ZS_TROPHY_VALUE::Type type;
    } types[] = {{"bool", ZS_TROPHY_VALUE::TYPE_BOOL},   {"float", ZS_TROPHY_VALUE::TYPE_FLOAT},
                 {"int", ZS_TROPHY_VALUE::TYPE_INT},     {"uint", ZS_TROPHY_VALUE::TYPE_UINT},
                 {"double", ZS_TROPHY_VALUE::TYPE_BOOL}, {"Int", ZS_TROPHY_VALUE::TYPE_BOOL},
                 {"", ZS_TROPHY_VALUE::TYPE_BOOL},       {"uint ", ZS_TROPHY_VALUE::TYPE_BOOL}};
    // The quotes in the message make an empty text or a trailing space visible when a case fails.
    for (const TypeCase& t : types) EXPECT_EQ(parseTrophyValueType(t.text), t.type) << '"' << t.text << '"';
    struct OpCase {
        const char* text;
        ZS_TROPHY_CONDITION::Operator op;
    } ops[] = {{">", ZS_TROPHY_CONDITION::OP_GREATER},        {"<", ZS_TROPHY_CONDITION::OP_LESS},
               {"==", ZS_TROPHY_CONDITION::OP_EQUAL},         {"!=", ZS_TROPHY_CONDITION::OP_NOT_EQUAL},
               {">=", ZS_TROPHY_CONDITION::OP_GREATER_EQUAL}, {"<=", ZS_TROPHY_CONDITION::OP_LESS_EQUAL},
               {"=>", ZS_TROPHY_CONDITION::OP_GREATER_EQUAL}, {"=", ZS_TROPHY_CONDITION::OP_GREATER_EQUAL},
               {"", ZS_TROPHY_CONDITION::OP_GREATER_EQUAL},   {"< ", ZS_TROPHY_CONDITION::OP_GREATER_EQUAL}};
    for (const OpCase& t : ops) EXPECT_EQ(parseTrophyOperator(t.text), t.op) << '"' << t.text << '"';
}

TEST(TrophyCondition, ReadsTargetsByTypeAndSkipsIncompleteElements) {
    EXPECT_EQ(condition("bool", "yes", "==").target.boolValue, true);
    EXPECT_EQ(condition("bool", "0", "==").target.boolValue, false);
    EXPECT_FLOAT_EQ(condition("float", "2.5", ">=").target.floatValue, 2.5f);
    EXPECT_EQ(condition("int", "-7", ">=").target.intValue, -7);
    // 4000000000 is above the signed 32-bit limit of 2147483647, so a uint target has to be parsed
    // as unsigned.
    EXPECT_EQ(condition("uint", "4000000000", ">=").target.uintValue, 4000000000u);
    // Text that is no number still counts as a value: the condition is read, with a target of 0.
    EXPECT_EQ(condition("int", "abc", ">=").target.intValue, 0);
    EXPECT_EQ(condition("int", "12", "<", "moves").target.name, "moves");
    const ZS_TROPHY_CONDITION typed = condition("uint", "3", "<=");
    EXPECT_EQ(typed.target.type, ZS_TROPHY_VALUE::TYPE_UINT);
    EXPECT_EQ(typed.op, ZS_TROPHY_CONDITION::OP_LESS_EQUAL);
    EXPECT_EQ(typed.target.name, "");

    // The first three each lack one of value_type, value and operator, and the last lacks them
    // all. A missing name is no reason to skip.
    const char* incomplete[] = {
        R"(<condition value="1" operator=">="/>)",
        R"(<condition value_type="int" operator=">="/>)",
        R"(<condition value_type="int" value="1"/>)",
        R"(<condition/>)",
    };
    for (const char* xml : incomplete) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(xml));
        ZS_TROPHY_CONDITION c;
        // The 99 is a marker: a refused element must leave the caller's condition as it was, not
        // half filled.
        c.target.intValue = 99;
        EXPECT_FALSE(ZS_TROPHY_CONDITION::read(document.first_child(), c)) << xml;
        EXPECT_EQ(c.target.intValue, 99) << xml;
    }
}

TEST(TrophyCondition, ProgressByTypeAndOperator) {
    // Every ordered comparison with NaN is false and "!=" is true, which is why the NaN case below
    // expects a progress of 1.
    const float nan = std::nanf("");
    struct Case {
        ZS_TROPHY_CONDITION condition;
        ZS_TROPHY_VALUE value;
        // A progress of 1 or more is what unlocks a trophy. Strict comparisons give just 0 or 1,
        // while ratios can exceed 1 or be negative: with a target of 10, a value of 25 gives 2 and
        // -25 gives -2.
        double progress;
    } cases[] = {
        // int: "==" and ">=" are the truncated ratio, so they unlock at and above the target.
        {condition("int", "10", ">="), intValue(10), 1.0},
        {condition("int", "10", ">="), intValue(25), 2.0},
        {condition("int", "10", ">="), intValue(9), 0.0},
        {condition("int", "10", "=="), intValue(25), 2.0},
        {condition("int", "10", "=="), intValue(-25), -2.0},  // truncated towards 0
        {condition("int", "10", ">"), intValue(10), 0.0},
        {condition("int", "10", ">"), intValue(11), 1.0},
        {condition("int", "10", "<"), intValue(-1), 1.0},
        {condition("int", "10", "<="), intValue(10), 1.0},
        {condition("int", "10", "!="), intValue(10), 0.0},
        {condition("int", "10", "!="), intValue(3), 1.0},
        {condition("int", "-1", ">="), intValue(INT_MIN), 2147483648.0},  // no overflow
        // A target of 0 is not divided by: a positive value reaches it, zero and below do not.
        {condition("int", "0", ">="), intValue(1), 1.0},
        {condition("int", "0", ">="), intValue(0), 0.0},
        {condition("int", "0", "=="), intValue(-4), 0.0},
        {condition("uint", "0", ">="), uintValue(7), 1.0},
        {condition("uint", "0", "=="), uintValue(0), 0.0},
        // uint compares unsigned.
        {condition("uint", "5", ">="), uintValue(4), 0.0},
        {condition("uint", "5", ">="), uintValue(11), 2.0},
        {condition("uint", "5", ">"), uintValue(4000000000u), 1.0},
        {condition("uint", "5", "<"), uintValue(4000000000u), 0.0},
        // float: the float ratio.
        {condition("float", "2.0", ">="), floatValue(2.0f), 1.0},
        {condition("float", "2.0", ">="), floatValue(1.99f), double(1.99f / 2.0f)},
        {condition("float", "120", "<"), floatValue(9999.0f), 0.0},
        {condition("float", "120", "<"), floatValue(95.5f), 1.0},
        {condition("float", "0", ">="), floatValue(3.0f), INFINITY},
        {condition("float", "1", "!="), floatValue(nan), 1.0},
        {condition("float", "1", "=="), floatValue(1.0f), 1.0},
        // bool compares as 0 and 1; "==" and ">=" are equality.
        {condition("bool", "1", ">="), boolValue(true), 1.0},
        {condition("bool", "1", ">="), boolValue(false), 0.0},
        {condition("bool", "0", "=="), boolValue(false), 1.0},
        {condition("bool", "0", ">"), boolValue(true), 1.0},
        {condition("bool", "1", "<"), boolValue(false), 1.0},
        {condition("bool", "1", "!="), boolValue(true), 0.0},
        {condition("bool", "0", "<="), boolValue(true), 0.0},
    };
    for (const Case& t : cases) {
        const ZS_TROPHY_CONDITION& c = t.condition;
        // EXPECT_DOUBLE_EQ allows for tiny rounding and accepts equal infinities, but NaN equals
        // nothing, so the 0 against 0 case has to be checked apart from this table. The 1.99 case
        // divides as float before widening, because a double division would give a slightly
        // different number.
        EXPECT_DOUBLE_EQ(c.progress(t.value), t.progress)
            << "type " << c.target.type << " operator " << c.op << " int " << t.value.intValue << " uint "
            << t.value.uintValue << " float " << t.value.floatValue << " bool " << t.value.boolValue;
    }
    // A float target of 0 against 0 is NaN: it never unlocks.
    EXPECT_FALSE(condition("float", "0", ">=").progress(floatValue(0.0f)) >= 1.0);
}

// The name is checked before any comparison, and both sides must agree, including on having none.
// A value of 50 against a target of 10 gives 5 when the names match and 0 otherwise.
TEST(TrophyCondition, NamesMustBeEqual) {
    ZS_TROPHY_VALUE named = intValue(50);
    named.name = "moves";
    EXPECT_EQ(condition("int", "10", ">=", "moves").progress(named), 5.0);
    EXPECT_EQ(condition("int", "10", ">=", "moves").progress(intValue(50)), 0.0);
    EXPECT_EQ(condition("int", "10", ">=", "Moves").progress(named), 0.0);
    // It works the other way round as well: a condition without a name is not met by a value that
    // has one.
    EXPECT_EQ(condition("int", "10", ">=").progress(named), 0.0);
}

TEST(ZCTrophyList, ReadsTrophiesInFileOrder) {
    TrophyFile f(R"(<trophy name="first" gc_id="gc.first" desc="first_desc" bonus="150"
                            image_open="data/share/image/trophy open.png" image_close="data/share/image/trophy closed.png">
                      <condition value_type="uint" value="5" operator=">="/></trophy>
                    <!-- any element name -->
                    <medal name="second" bonus=""><other/><condition value_type="bool" value="1" operator="=="/>
                      <condition value_type="int" operator="=="/><extra value_type="int" value="3" operator="&lt;"/></medal>
                    loose text)");
    // The comment and the loose text between the elements make no trophies, while "medal" counts
    // like "trophy".
    ASSERT_EQ(f.list.trophies.size(), 2u);
    const G_TROPHY& first = *f.list.trophies[0];
    EXPECT_EQ(first.name, "first");
    EXPECT_EQ(first.gc_id, "gc.first");
    EXPECT_EQ(first.desc, "first_desc");
    EXPECT_EQ(first.bonus, 150);
    EXPECT_FALSE(first.unlocked);
    EXPECT_EQ(first.openImage.textureName(), "data/share/image/trophy open.png");
    EXPECT_EQ(first.closedImage.textureName(), "data/share/image/trophy closed.png");
    ASSERT_EQ(first.conditions.size(), 1u);
    EXPECT_EQ(first.conditions[0].target.uintValue, 5u);

    const G_TROPHY& second = *f.list.trophies[1];
    EXPECT_EQ(second.name, "second");
    EXPECT_EQ(second.gc_id, "");
    // An empty bonus attribute reads as 0, the same as an absent one.
    EXPECT_EQ(second.bonus, 0);
    // The first "condition" and every sibling after it, whatever its name; incomplete ones skipped.
    ASSERT_EQ(second.conditions.size(), 2u);
    // "other" stands before the first condition and is passed over, and the int condition without
    // a value is dropped, so "extra" lands at index 1.
    EXPECT_EQ(second.conditions[1].target.type, ZS_TROPHY_VALUE::TYPE_INT);
    EXPECT_EQ(second.conditions[1].op, ZS_TROPHY_CONDITION::OP_LESS);
}

// loadDocument takes these documents without failing and leaves the list empty or partly filled.
// That differs from load, for which a missing or unparsable file is fatal.
TEST(ZCTrophyList, BadFilesGiveNoOrFewerTrophies) {
    struct Case {
        const char* xml;
        std::size_t trophies;
    } cases[] = {
        {"<trophy_list><t name='a'/></trophy_list>", 0},  // no "trophies" element
        {"<root><trophies><t name='a'/></trophies></root>", 0},  // "trophies" must be the root
        {"<trophies/>", 0},
        {"<trophies>only text</trophies>", 0},
        {"<trophies><t/><t name='b' bonus='x'/></trophies>", 2},
    };
    for (const Case& t : cases) {
        pugi::xml_document document;
        ASSERT_TRUE(document.load_string(t.xml)) << t.xml;
        ZCTrophyList list;
        list.loadDocument(document);
        EXPECT_EQ(list.trophies.size(), t.trophies) << t.xml;
        // Covers both an absent bonus and one that is no number; neither keeps the trophy out of
        // the list.
        for (const auto& trophy : list.trophies) EXPECT_EQ(trophy->bonus, 0) << t.xml;
    }
}

TEST(ZCTrophyList, PicturesFromAnimationDescriptions) {
    TrophyFile f(R"(<t name="a" image_open="open.png" image_close="closed.png">
                      <image_open TEXTURE="data/share/image/test anim_row4.png"><ANIMATION grid="4 1" frames="4" fps="8"/></image_open>
                    </t>)");
    // The image_open child element wins over the attribute of the same name and brings its 4
    // frames. With no such child, image_close falls back to its attribute as a picture of one
    // frame.
    const G_TROPHY& a = *f.list.trophies[0];
    EXPECT_EQ(a.openImage.textureName(), "data/share/image/test anim_row4.png");
    EXPECT_EQ(a.openImage.frameCount(), 4);
    EXPECT_EQ(a.closedImage.textureName(), "closed.png");
    EXPECT_EQ(a.closedImage.frameCount(), 1);
}

// The order of the trophies matters, since the checks use their indexes: 0 and 4 share the name
// "hints", with targets of 5 and 1.
TEST(ZCTrophyList, UnlocksOnceAndAnnouncesIt) {
    TrophyFile f(R"(<t name="hints"><condition value_type="uint" value="5" operator=">="/></t>
                    <t name="two"><condition value_type="bool" value="1" operator="=="/><condition value_type="bool" value="1" operator="=="/></t>
                    <t name="none"/>
                    <t name="named"><condition value_type="int" value="1" operator=">=" name="levels"/></t>
                    <t name="hints"><condition value_type="uint" value="1" operator=">="/></t>)");
    // Declared before the listener so that it is still alive when the listener is removed and
    // destroyed.
    ZEM::gDispatcher dispatcher;
    UnlockListener listener(dispatcher);
    f.list.dispatcher = &dispatcher;

    EXPECT_EQ(f.list.find("hints"), f.list.trophies[0].get());  // the first of that name
    EXPECT_EQ(f.list.find("Hints"), nullptr);
    // An unknown name is answered with false, not treated as an error.
    EXPECT_FALSE(f.list.update("unknown", uintValue(100)));

    // 4 against a target of 5 truncates to 0, so nothing changes; 5 gives 1 and unlocks.
    EXPECT_FALSE(f.list.update("hints", uintValue(4)));
    EXPECT_FALSE(f.list.trophies[0]->unlocked);
    EXPECT_TRUE(listener.heard.empty());
    EXPECT_TRUE(f.list.update("hints", uintValue(5)));
    EXPECT_TRUE(f.list.trophies[0]->unlocked);
    // The event has arrived by the time update returns, so no separate dispatch step is needed
    // before looking at heard.
    ASSERT_EQ(listener.heard.size(), 1u);
    EXPECT_EQ(listener.heard[0], f.list.trophies[0].get());
    // A second update answers false and posts nothing.
    EXPECT_FALSE(f.list.update("hints", uintValue(50)));
    EXPECT_EQ(listener.heard.size(), 1u);
    // The value 50 would have met this trophy's target of 1, but update goes to the first trophy
    // of the name even when that one is already unlocked. A later duplicate is therefore never
    // reached by name.
    EXPECT_FALSE(f.list.trophies[4]->unlocked);

    // Two conditions or none: never.
    EXPECT_FALSE(f.list.update("two", boolValue(true)));
    EXPECT_FALSE(f.list.update("none", boolValue(true)));
    // A condition with a name is not met by a value without one.
    EXPECT_FALSE(f.list.update("named", intValue(3)));
    EXPECT_EQ(listener.heard.size(), 1u);

    // Without a dispatcher the trophy still unlocks.
    f.list.dispatcher = nullptr;
    // The same number as before, now carrying the condition's name: 3 against 1 gives 3, which is
    // enough to unlock.
    ZS_TROPHY_VALUE levels = intValue(3);
    levels.name = "levels";
    EXPECT_TRUE(f.list.update("named", levels));
    // The count stays at 1 although a trophy was just unlocked, because there was no dispatcher to
    // post to.
    EXPECT_EQ(listener.heard.size(), 1u);
    // Taken out by hand while both objects are still alive; the listener is destroyed first at the
    // end of the test.
    dispatcher.removeListener(&listener);
}

TEST(ZCTrophyList, EvaluateIgnoresUnlockedTrophies) {
    TrophyFile f(R"(<t name="a"><condition value_type="float" value="1" operator="&lt;="/></t>)");
    G_TROPHY& a = *f.list.trophies[0];
    a.unlocked = true;
    // 0.5 does satisfy "<= 1", so false here comes from the unlocked flag alone.
    EXPECT_FALSE(a.evaluate(floatValue(0.5f)));
    EXPECT_TRUE(a.unlocked);
    a.unlocked = false;  // the game clears the flags when another player becomes current
    // With the flag cleared the condition decides again: 2 is above 1 and fails, then 0.5 passes.
    EXPECT_FALSE(a.evaluate(floatValue(2.0f)));
    EXPECT_TRUE(a.evaluate(floatValue(0.5f)));
}

class TrophyFileTest : public dtest::RepositoryScene {};

TEST_F(TrophyFileTest, LoadsFromTheRepositoryAndDropsTheDocument) {
    write("data/share/main/other/trophies.xml",
          R"(<?xml version="1.0"?><trophies><t name="a"><condition value_type="bool" value="1" operator="=="/></t></trophies>)");
    ASSERT_EQ(loadResources("data/share/main/other"), 1);
    ZCTrophyList list;
    EXPECT_TRUE(list.load("data/share/main/other trophies.xml"));
    ASSERT_EQ(list.trophies.size(), 1u);
    // load has given back the document it acquired, so the reference count is 0 while the trophies
    // are still in use. They must not depend on the document after loading.
    EXPECT_EQ(entry("data/share/main/other trophies.xml")->refCount, 0);
    unloadResources("data/share/main/other");
}

TEST_F(TrophyFileTest, MissingOrBrokenFileIsFatal) {
    // The elements are never closed, so parsing must fail. The resource still registers; the error
    // is due when the list loads it.
    write("data/share/main/other/broken.xml", "<trophies><t name='a'>");
    ASSERT_EQ(loadResources("data/share/main/other"), 1);
    // The first path names a file this test never writes, the second the malformed one; both must
    // end in the same fatal way instead of giving an empty list.
    gdtest::expectFatalLoads<ZCTrophyList>({"data/share/main/other trophies.xml", "data/share/main/other broken.xml"});
    unloadResources("data/share/main/other");
}

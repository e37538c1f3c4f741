/*
 * Checks that a property keeps one value as integer, unsigned, float, text and vector at the same
 * time, and that a map of such properties reports changes, copies deeply and survives a trip
 * through XML. A property points back to the map that owns it, which is how a change made directly
 * on the property still reaches the map's notifier. Notifications are collected in the global
 * gHeard by recordChange, and the tests that look at it clear it before the step they measure.
 */
#include "engine/core/events/ZCPropertyMap.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/text/ZTextUtils.h"
#include <vector>

namespace {

// The expected content of one property in its five forms. All five are compared after each setter,
// because a setter that forgot one would leave the earlier value there.
struct Forms {
    std::int32_t i;
    std::uint32_t u;
    float f;
    const char* text;
    float vx, vy;
};

void expectForms(const ZCProperty& p, const Forms& f, const std::string& what) {
    EXPECT_EQ(p.intValue, f.i) << what;
    EXPECT_EQ(p.uintValue, f.u) << what;
    EXPECT_FLOAT_EQ(p.floatValue, f.f) << what;
    EXPECT_EQ(p.text, f.text) << what;
    EXPECT_FLOAT_EQ(p.vector.x, f.vx) << what;
    EXPECT_FLOAT_EQ(p.vector.y, f.vy) << what;
}

TEST(ZCProperty, EverySetterFillsEveryForm) {
    struct Case {
        const char* what;
        void (*set)(ZCProperty&);
        Forms forms;
    };
    // Negative and large numbers wrap modulo 2^32 between the two integer forms: -5 becomes
    // 4294967296 - 5 = 4294967291, and 3000000000 becomes 3000000000 - 4294967296 = -1294967296.
    // Floats are cut toward zero, so -1.5 gives -1. Float text has six significant digits at most
    // and a three-digit exponent. For the text "1e3" the integer reader stops at the "e" and gives
    // 1, while the float reader gives 1000. Only a text with two numbers fills the vector.
    const Case cases[] = {
        {"bool true", [](ZCProperty& p) { p.setBool(true); }, {1, 1u, 1.0f, "1", 0, 0}},
        {"bool false", [](ZCProperty& p) { p.setBool(false); }, {0, 0u, 0.0f, "0", 0, 0}},
        {"int -5", [](ZCProperty& p) { p.setInt(-5); }, {-5, 4294967291u, -5.0f, "-5", 0, 0}},
        {"uint 3e9", [](ZCProperty& p) { p.setUInt(3000000000u); },
         {-1294967296, 3000000000u, 3e9f, "3000000000", 0, 0}},
        {"float 2.75", [](ZCProperty& p) { p.setFloat(2.75f); }, {2, 2u, 2.75f, "2.75", 0, 0}},
        {"float -1.5", [](ZCProperty& p) { p.setFloat(-1.5f); }, {-1, 4294967295u, -1.5f, "-1.5", 0, 0}},
        {"float 1e7", [](ZCProperty& p) { p.setFloat(1e7f); }, {10000000, 10000000u, 1e7f, "1e+007", 0, 0}},
        {"float 5e9", [](ZCProperty& p) { p.setFloat(5e9f); },
         {2147483647, 705032704u, 5e9f, "5e+009", 0, 0}},  // int saturates; unsigned keeps low bits
        {"text 1", [](ZCProperty& p) { p.setString("1"); }, {1, 1u, 1.0f, "1", 0, 0}},
        {"text 1.5", [](ZCProperty& p) { p.setString("1.5"); }, {1, 1u, 1.5f, "1.5", 0, 0}},
        {"text 12 34", [](ZCProperty& p) { p.setString("12 34"); }, {12, 12u, 12.0f, "12 34", 12, 34}},
        {"text word", [](ZCProperty& p) { p.setString("hello"); }, {0, 0u, 0.0f, "hello", 0, 0}},
        {"text -3", [](ZCProperty& p) { p.setString("-3"); }, {-3, 4294967293u, -3.0f, "-3", 0, 0}},
        {"text 1e3", [](ZCProperty& p) { p.setString("1e3"); }, {1, 1u, 1000.0f, "1e3", 0, 0}},
    };
    for (const Case& c : cases) {
        ZCProperty p;
        p.setString("9 9");  // every setter replaces the earlier vector as well
        c.set(p);
        expectForms(p, c.forms, c.what);
    }
}

// Counts and times (digits, maybe a fraction) are read without the stream readers; their forms
// must be exactly the readers' for the same text.
TEST(ZCProperty, NumberTextsGetTheReadersForms) {
    // Chosen around the limits of a quick digit reader: leading zeros, nine and ten digits,
    // 16777217, which is 2^24 + 1 and has no exact float, a missing digit on either side of the
    // point, a second point, and a number just past the largest finite float.
    const char* texts[] = {"0",        "7",          "0042",      "123456789", "999999999", "1234567890",
                           "31.5",     "0.1",        "16777217",  "16777217.5", "9999.0",   "1.",
                           ".5",       "12.3.4",     "3.4028236e38", "123456789.987654321"};
    for (const char* text : texts) {
        ZCProperty p;
        p.setString(text);
        std::int32_t i = 0;
        std::uint32_t u = 0;
        float f = 0.0f;
        tryParseInt(text, i);
        tryParseUInt(text, u);
        tryParseFloat(text, f);
        EXPECT_EQ(p.intValue, i) << text;
        EXPECT_EQ(p.uintValue, u) << text;
        // Compared exactly, since EXPECT_FLOAT_EQ would let a difference of one rounding pass.
        EXPECT_EQ(p.floatValue, f) << text;
        EXPECT_EQ(p.text, text);
    }
}

// One notification as received. The property is kept as an address, so a test can tell whose
// property was reported, not just its value.
struct Heard {
    void* user;
    std::string key;
    const ZCProperty* property;
};

// The notifier is a plain function and its user word is itself under test, so the log is global.
std::vector<Heard> gHeard;

void recordChange(void* user, const std::string& key, ZCProperty* property) {
    gHeard.push_back({user, key, property});
}

TEST(ZCPropertyMap, NotifierHearsChangesOfExistingKeysOnly) {
    gHeard.clear();
    int owner = 0;
    ZCPropertyMap map;
    map.userWord = &owner;
    map.notifier = recordChange;

    map.setInt("money", 10);
    map.setBool("sound", true);
    map.setString("name", "Ann");
    map.setFloat("volume", 0.5f);
    map.setUInt("stars", 3u);
    EXPECT_TRUE(gHeard.empty()) << "new keys send nothing";

    // The steps run in order on one map and build on each other. The two setBool steps expect
    // silence: a bool change is stored but not reported, unlike the other setters used here.
    struct Step {
        void (*apply)(ZCPropertyMap&);
        const char* key;  // null: no notification
    };
    const Step steps[] = {
        {[](ZCPropertyMap& m) { m.setInt("money", 11); }, "money"},
        {[](ZCPropertyMap& m) { m.setBool("sound", false); }, nullptr},
        {[](ZCPropertyMap& m) { m.setString("name", std::string("Bob")); }, "name"},
        {[](ZCPropertyMap& m) { m.setString("name", "Cy"); }, "name"},
        {[](ZCPropertyMap& m) { m.setFloat("volume", 0.25f); }, "volume"},
        {[](ZCPropertyMap& m) { m.setUInt("stars", 4u); }, "stars"},
        {[](ZCPropertyMap& m) { m.find("money")->setInt(12); }, "money"},
        {[](ZCPropertyMap& m) { m.find("money")->setBool(true); }, nullptr},
    };
    for (const Step& s : steps) {
        gHeard.clear();
        s.apply(map);
        if (s.key == nullptr) {
            EXPECT_TRUE(gHeard.empty());
            continue;
        }
        ASSERT_EQ(gHeard.size(), 1u) << s.key;
        EXPECT_EQ(gHeard[0].user, &owner);
        EXPECT_EQ(gHeard[0].key, s.key);
        EXPECT_EQ(gHeard[0].property, map.find(s.key));
    }
    // The last step, setBool(true), sent nothing but did replace the 12.
    EXPECT_EQ(map.find("money")->intValue, 1);
    EXPECT_EQ(map.find("name")->text, "Cy");
    EXPECT_EQ(map.find("missing"), nullptr);

    // Without a notifier a change of an existing key is simply stored.
    gHeard.clear();
    map.notifier = nullptr;
    map.setInt("money", 5);
    EXPECT_TRUE(gHeard.empty());
}

TEST(ZCPropertyMap, CopyOwnsItsProperties) {
    gHeard.clear();
    int sourceOwner = 0;
    ZCPropertyMap source;
    source.userWord = &sourceOwner;
    source.notifier = recordChange;
    source.setInt("a", 1);
    source.setInt("b", 2);

    ZCPropertyMap copy(source);
    ZCPropertyMap assigned;
    assigned = source;
    // Copy construction and assignment must both give the new map its own properties and point
    // their owner at it. With the source's owner left in place, a change in the copy would be
    // reported through the wrong map.
    for (ZCPropertyMap* map : {&copy, &assigned}) {
        gHeard.clear();
        for (const auto& [key, property] : map->entries()) EXPECT_EQ(property.owner, map) << key;
        map->setInt("b", 3);
        ASSERT_EQ(gHeard.size(), 1u);
        EXPECT_EQ(gHeard[0].property, map->find("b")) << "the copy's own property, not the source's";
        // The user word is copied along with the notifier, so the copy still reports to the
        // source's user.
        EXPECT_EQ(gHeard[0].user, &sourceOwner);
    }
    // The 3 written into both copies has not reached the source.
    EXPECT_EQ(source.find("b")->intValue, 2);
}

TEST(ZCPropertyMap, TextAndIntOfAMissingKeyAreEmptyAndZero) {
    ZCPropertyMap map;
    map.setString("price", "120 coins");
    EXPECT_EQ(map.textOf("price"), "120 coins");
    // The integer form reads the leading digits and stops at the space.
    EXPECT_EQ(map.intOf("price"), 120);
    EXPECT_EQ(map.textOf("image"), "");
    EXPECT_EQ(map.intOf("image"), 0);
    EXPECT_EQ(map.find("image"), nullptr);  // reading adds no key
}

// Writes the map below a fresh Root element and returns the raw XML without indentation or line
// breaks, so that whole documents can be compared as strings.
std::string saved(const ZCPropertyMap& map) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child("Root");
    map.save(root);
    std::ostringstream out;
    root.print(out, "", pugi::format_raw);
    return out.str();
}

TEST(ZCPropertyMap, ParamFormRoundTrip) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<game>
        <param key="fullscreen" value="true"/>
        <param key="sound" value="false"/>
        <param key="count" value="1"/>
        <param key="TRUE_TEXT" value="TRUE"/>
        <item key="size" value="12 34"/>
        <!-- comments are not entries -->
        <param value="no key"/>
        <param key="missing_value"/>
        <param key="count" value="7"/>
        <param key="lang" value="ru"/>
      </game>)"));
    // Loading looks at attributes, not at the element's name, so "item" counts as well. The exact
    // values "true" and "false" become bools with the texts "1" and "0", while "TRUE" stays text.
    // A missing key is read as the empty key, a missing value as empty text, and a repeated key
    // keeps its last value, here 7.
    ZCPropertyMap map;
    map.load(doc.child("game"));

    struct Expect {
        const char* key;
        std::int32_t i;
        float f;
        const char* text;
    };
    const Expect expected[] = {
        {"fullscreen", 1, 1.0f, "1"}, {"sound", 0, 0.0f, "0"},    {"count", 7, 7.0f, "7"},
        {"TRUE_TEXT", 0, 0.0f, "TRUE"}, {"size", 12, 12.0f, "12 34"}, {"", 0, 0.0f, "no key"},
        {"missing_value", 0, 0.0f, ""}, {"lang", 0, 0.0f, "ru"},
    };
    // Nine elements give eight entries, because "count" appears twice.
    EXPECT_EQ(map.entries().size(), std::size(expected));
    for (const Expect& e : expected) {
        const ZCProperty* p = map.find(e.key);
        ASSERT_NE(p, nullptr) << e.key;
        EXPECT_EQ(p->intValue, e.i) << e.key;
        EXPECT_FLOAT_EQ(p->floatValue, e.f) << e.key;
        EXPECT_EQ(p->text, e.text) << e.key;
    }
    EXPECT_FLOAT_EQ(map.find("size")->vector.y, 34.0f);

    // Saving goes by key order, not load order, and writes "param" even for the entry that came
    // from "item". The empty key comes first, and capitals come before small letters.
    EXPECT_EQ(saved(map),
              "<Root>"
              "<param key=\"\" value=\"no key\"/>"
              "<param key=\"TRUE_TEXT\" value=\"TRUE\"/>"
              "<param key=\"count\" value=\"7\"/>"
              "<param key=\"fullscreen\" value=\"1\"/>"
              "<param key=\"lang\" value=\"ru\"/>"
              "<param key=\"missing_value\" value=\"\"/>"
              "<param key=\"size\" value=\"12 34\"/>"
              "<param key=\"sound\" value=\"0\"/>"
              "</Root>");

    // What was written reads back the same.
    pugi::xml_document again;
    ASSERT_TRUE(again.load_string(saved(map).c_str()));
    ZCPropertyMap reread;
    reread.load(again.child("Root"));
    EXPECT_EQ(saved(reread), saved(map));
    // The file now says "1" instead of "true", so the value returns as text, but its integer form
    // is still 1.
    EXPECT_EQ(reread.find("fullscreen")->intValue, 1);
}

TEST(ZCPropertyMap, SaveOrderIsByteOrderAndEmptyMapWritesNothing) {
    ZCPropertyMap map;
    EXPECT_EQ(saved(map), "<Root/>");
    map.setInt("b", 3);
    map.setString("a", "x");
    map.setInt("B", 1);
    map.setString("\xc3\xa9", "e-acute");  // bytes above 0x7f sort after ASCII
    map.setFloat("f", 1234567.0f);
    // The float is saved through its six-digit text: 1234567 becomes 1.23457e+006, so the last
    // digit is lost on reading back.
    EXPECT_EQ(saved(map),
              "<Root>"
              "<param key=\"B\" value=\"1\"/>"
              "<param key=\"a\" value=\"x\"/>"
              "<param key=\"b\" value=\"3\"/>"
              "<param key=\"f\" value=\"1.23457e+006\"/>"
              "<param key=\"\xc3\xa9\" value=\"e-acute\"/>"
              "</Root>");
}

}  // namespace

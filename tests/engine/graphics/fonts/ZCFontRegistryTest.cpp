// The font registry over the repository: the game's fonts list, broken lists, duplicate names,
// missing descriptions and textures, font styles, and giving the textures back at exit.
#include "engine/graphics/fonts/ZCFontRegistry.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/fonts/ZCBitmapFont.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/fonts/ZCFontStyle.h"
#include "tests/engine/graphics/DrawablesFixture.h"

using namespace ZEM;

namespace {

// Mounts the repository's own font folder before each test. Resources are then named by folder and
// file with a space between them, as in "data/share/font fonts.xml".
class FontRegistryTest : public dtest::RepositoryScene {
protected:
    void SetUp() override {
        RepositoryScene::SetUp();
        ASSERT_EQ(loadResources("data/share/font"), 1);
    }
    // Mounts a folder "lists" holding `fonts.xml` with the given text.
    void list(const std::string& xml) {
        // The file is written first so that it exists when its folder is mounted. A failing ASSERT
        // leaves just this helper, not the test that called it.
        write("lists/fonts.xml", xml);
        ASSERT_EQ(loadResources("lists"), 1);
    }
};

}  // namespace

TEST_F(FontRegistryTest, LoadsTheGameFontsList) {
    ZCFontRegistry registry;
    ASSERT_TRUE(registry.load("data/share/font fonts.xml"));
    for (const char* name : {"small", "medium", "large", "numbers", "title"}) {
        ZCFont* font = registry.find(name);
        ASSERT_NE(font, nullptr) << name;
        EXPECT_TRUE(font->isLoaded()) << name;
        EXPECT_NE(font->texture(), renderer->defaultTexture()) << name;
        EXPECT_NE(font->glyph('?'), nullptr) << name;
        EXPECT_NE(font->glyph('|'), nullptr) << name;
        EXPECT_NE(font->glyph(0xe9), nullptr) << name;  // Latin-1: e acute
        EXPECT_EQ(font->capacity(), 600) << name;
    }
    // Names are matched with their case: "medium" is registered, "Medium" is not.
    EXPECT_EQ(registry.find("Medium"), nullptr);
    // The list's document was given back; the page textures are held.
    EXPECT_LE(entry("data/share/font fonts.xml")->refCount, 0);
    EXPECT_EQ(entry("data/share/font medium.png")->refCount, 1);
    EXPECT_LE(entry("data/share/font medium.xml")->refCount, 0);

    // The registry held the one reference to each page checked here. Giving it back takes the
    // count from 1 to 0, and the entry is unloaded.
    registry.releaseTextures();
    EXPECT_EQ(entry("data/share/font medium.png")->refCount, 0);
    EXPECT_FALSE(entry("data/share/font medium.png")->loaded);  // collected
}

TEST_F(FontRegistryTest, SkipsIncompleteChildrenAndKeepsTheFirstOfAName) {
    // Of the five children two are kept: the first "a" and "c". The second "a" is a duplicate, "b"
    // has no description and the fourth has no name. The element's own name does not matter, as
    // <any> is read like <font>.
    list(R"(<fonts>
        <font name="a" texture="data/share/font small.png" xml="data/share/font small.xml"/>
        <font name="a" texture="data/share/font large.png" xml="data/share/font large.xml"/>
        <font name="b" texture="data/share/font small.png"/>
        <font texture="data/share/font small.png" xml="data/share/font small.xml"/>
        <any name="c" texture="nowhere.png" xml="data/share/font medium.xml"/>
        </fonts>)");
    ZCFontRegistry registry;
    // Capturing has to begin before the load that writes the message. The text is compared whole,
    // so the skipped children must print nothing.
    testing::internal::CaptureStderr();
    ASSERT_TRUE(registry.load("lists fonts.xml"));
    // The missing texture is told, naming the file and the font.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Resources/nowhere.png: font texture of \"c\" missing or unreadable; its labels draw with the default "
              "texture\n");
    EXPECT_EQ(registry.size(), 2u);
    ASSERT_NE(registry.find("a"), nullptr);
    // The expected line height is read from small.xml itself, so the test does not depend on a
    // number copied from the font.
    pugi::xml_document small;
    ASSERT_TRUE(small.load_file((base / "Resources/data/share/font/small.xml").c_str()));
    EXPECT_EQ(registry.find("a")->lineHeight(), small.child("font").child("common").attribute("lineHeight").as_int())
        << "the first entry of the name";
    EXPECT_EQ(registry.find("b"), nullptr);
    // A missing texture draws with the default texture.
    ASSERT_NE(registry.find("c"), nullptr);
    EXPECT_EQ(registry.find("c")->texture(), renderer->defaultTexture());
    EXPECT_TRUE(registry.find("c")->isLoaded());
}

TEST_F(FontRegistryTest, MissingOrBrokenListsFail) {
    ZCFontRegistry registry;
    EXPECT_FALSE(registry.load("lists nowhere.xml"));
    // Well-formed XML is not enough: the root has to be "fonts".
    list("<font/>");
    EXPECT_FALSE(registry.load("lists fonts.xml"));  // no "fonts" element
    write("lists2/fonts.xml", "<fonts><font name=");
    ASSERT_EQ(loadResources("lists2"), 1);
    EXPECT_FALSE(registry.load("lists2 fonts.xml"));  // not XML
    // None of the three failed loads leaves a font behind.
    EXPECT_EQ(registry.size(), 0u);
}

TEST_F(FontRegistryTest, MissingDescriptionStopsTheProgram) {
    list(R"(<fonts><font name="a" texture="data/share/font small.png" xml="data/share/font gone.xml"/></fonts>)");
    // In this style the child process starts the test program again and runs this test from its
    // beginning, so the fixture and the list are set up there too.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The load ends the process, so the registry is made inside the statement, which runs in the
    // child. The last argument is a pattern searched for in the child's error output.
    EXPECT_EXIT(
        {
            ZCFontRegistry registry;
            registry.load("lists fonts.xml");
        },
        ::testing::ExitedWithCode(255), "gone.xml");
}

TEST_F(FontRegistryTest, FontStyleReferencesARegisteredFont) {
    ZCFontRegistry registry;
    ASSERT_TRUE(registry.load("data/share/font fonts.xml"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(R"(<w fntName="numbers" fntColor="80ff0000" fntHotSpot="HS_DR"/>)"));
    ZCFontStyle style;
    EXPECT_TRUE(style.load(doc.first_child(), &registry));
    // The style points at the registry's own font rather than at a copy.
    EXPECT_EQ(style.font, registry.find("numbers"));
    EXPECT_EQ(style.color, 0x80ff0000u);
    EXPECT_EQ(style.hotSpot, HS_DR);

    ASSERT_TRUE(doc.load_string(R"(<w fntName="unknown" fntColor="ff00ff00" fntHotSpot="HS_UL"/>)"));
    // A new style for each case, so no value can be left over from the load before.
    ZCFontStyle unknown;
    // False means that no font was found. The name, colour and hot spot are still taken from the
    // element.
    EXPECT_FALSE(unknown.load(doc.first_child(), &registry));
    EXPECT_EQ(unknown.font, nullptr);
    EXPECT_EQ(unknown.name, "unknown");
    EXPECT_EQ(unknown.color, 0xff00ff00u);
    EXPECT_EQ(unknown.hotSpot, HS_UL);

    ASSERT_TRUE(doc.load_string(R"(<w fntColor="ff00ff00"/>)"));
    ZCFontStyle nameless;
    EXPECT_FALSE(nameless.load(doc.first_child(), &registry));
    EXPECT_EQ(nameless.color, 0xffffffffu);  // nothing read without "fntName"
    // A null node is answered like an element without "fntName".
    EXPECT_FALSE(nameless.load(pugi::xml_node(), &registry));
}

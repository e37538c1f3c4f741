/*
 * Pins down how a player profile is written to and read from its two stored forms, XML and a
 * binary stream. One sample player feeds the exact-text check and both round trips, so a change to
 * it must be matched in their expected values. The XML form carries level and pack progress and is
 * read leniently, with fallback values for absent or malformed fields. The binary form leaves that
 * progress out and reports short or oversized data through the stream's ok flag. Field order and
 * number formatting are compared exactly, so they count as part of the format.
 */
#include "engine/gamedata/profiles/ZCPlayer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/gamedata/profiles/ZCBinaryStream.h"

namespace {

// The returned node is a handle into document, so the caller must keep document alive while using
// it. A parse failure is recorded but does not stop the test, since EXPECT_TRUE is not fatal.
pugi::xml_node parsePlayer(pugi::xml_document& document, const char* xml) {
    EXPECT_TRUE(document.load_string(xml)) << xml;
    return document.document_element();
}

// saveXml fills a node it is given, so the text has to come from saving a whole document. Without
// the XML declaration the expected texts can begin at the player element.
std::string savedText(const ZCPlayer& player) {
    pugi::xml_document document;
    player.saveXml(document.append_child("player"));
    std::ostringstream out;
    document.save(out, "\t", pugi::format_default | pugi::format_no_declaration);
    return out.str();
}

ZCPlayer samplePlayer() {
    ZCPlayer player;
    player.name = L"Zoë Привет";
    player.soundVolume = 0.8f;
    player.musicVolume = 0.25f;
    player.passedTutorial = true;
    player.gameCursor = false;
    // Not in name order here, yet saved as error, hint, life, because the map sorts by key. The
    // negative count shows that counts are signed in both forms.
    player.items = {{"life", 5}, {"hint", -3}, {"error", 2}};
    ZCPropertyMap level;
    level.setUInt("stars", 2);
    level.setFloat("time", 41.5f);
    player.setLevelProperties("pack1.a", level);
    ZCPropertyMap pack;
    // A bool property is saved as 0 or 1, unlike the passed_tutorial and game_cursor attributes,
    // which are written as false or true.
    pack.setBool("is_lock", false);
    player.setPackProperties("pack1", pack);
    return player;
}

TEST(ZCPlayer, DefaultsOfANewProfile) {
    ZCPlayer player;
    EXPECT_TRUE(player.name.empty());
    EXPECT_FLOAT_EQ(player.soundVolume, 50.0f);
    EXPECT_FLOAT_EQ(player.musicVolume, 50.0f);
    EXPECT_FALSE(player.passedTutorial);
    EXPECT_TRUE(player.gameCursor);
    // Asking for an item the profile does not hold gives 0 rather than failing.
    EXPECT_EQ(player.itemCount("life"), 0);
}

TEST(ZCPlayer, WritesAttributesInOrderAndLeavesOutEmptyProgress) {
    ZCPlayer player;
    player.name = L"Anna";
    player.soundVolume = 0.8f;
    player.musicVolume = 0.5f;
    // An empty item map still writes an empty playeritems element, while empty levels and packs
    // write no element.
    EXPECT_EQ(savedText(player),
              "<player name=\"Anna\" sound_volume=\"0.8\" music_volume=\"0.5\" passed_tutorial=\"false\" "
              "game_cursor=\"true\">\n\t<playeritems />\n</player>\n");
}

TEST(ZCPlayer, WritesItemsLevelsAndPacksInNameOrder) {
    EXPECT_EQ(savedText(samplePlayer()),
              "<player name=\"Zoë Привет\" sound_volume=\"0.8\" music_volume=\"0.25\" passed_tutorial=\"true\" "
              "game_cursor=\"false\">\n"
              "\t<playeritems>\n"
              "\t\t<item name=\"error\" count=\"2\" />\n"
              "\t\t<item name=\"hint\" count=\"-3\" />\n"
              "\t\t<item name=\"life\" count=\"5\" />\n"
              "\t</playeritems>\n"
              "\t<levels>\n"
              "\t\t<level name=\"pack1.a\">\n"
              "\t\t\t<param key=\"stars\" value=\"2\" />\n"
              "\t\t\t<param key=\"time\" value=\"41.5\" />\n"
              "\t\t</level>\n"
              "\t</levels>\n"
              "\t<packs>\n"
              "\t\t<pack name=\"pack1\">\n"
              "\t\t\t<param key=\"is_lock\" value=\"0\" />\n"
              "\t\t</pack>\n"
              "\t</packs>\n"
              "</player>\n");
}

TEST(ZCPlayer, XmlRoundTripKeepsEverything) {
    const ZCPlayer original = samplePlayer();
    pugi::xml_document document;
    original.saveXml(document.append_child("player"));
    ZCPlayer copy;
    copy.loadXml(document.document_element());
    EXPECT_EQ(copy.name, original.name);
    EXPECT_FLOAT_EQ(copy.soundVolume, 0.8f);
    EXPECT_FLOAT_EQ(copy.musicVolume, 0.25f);
    EXPECT_TRUE(copy.passedTutorial);
    EXPECT_FALSE(copy.gameCursor);
    EXPECT_EQ(copy.items, original.items);
    // The count must be asserted before the lookups below: operator[] would insert an empty map
    // for a missing key, and find on that would have no property to point at.
    ASSERT_EQ(copy.levelProperties.count("pack1.a"), 1u);
    EXPECT_EQ(copy.levelProperties["pack1.a"].find("stars")->uintValue, 2u);
    EXPECT_FLOAT_EQ(copy.levelProperties["pack1.a"].find("time")->floatValue, 41.5f);
    ASSERT_EQ(copy.packProperties.count("pack1"), 1u);
    EXPECT_EQ(copy.packProperties["pack1"].find("is_lock")->text, "0");
}

TEST(ZCPlayer, ReadingIsLenient) {
    struct Case {
        const char* what;
        const char* xml;
        void (*check)(const ZCPlayer&);
    };
    // The checks capture nothing, which is what lets each lambda convert to the plain function
    // pointer in Case.
    const Case cases[] = {
        {"missing volumes read 0, missing flags false", "<p name='a'/>",
         [](const ZCPlayer& p) {
             // A new player starts with volumes of 50 and the cursor flag true, so these results
             // show that loading overwrites a field even when its attribute is absent.
             EXPECT_FLOAT_EQ(p.soundVolume, 0.0f);
             EXPECT_FLOAT_EQ(p.musicVolume, 0.0f);
             EXPECT_FALSE(p.passedTutorial);
             EXPECT_FALSE(p.gameCursor);
         }},
        {"missing name is empty", "<p sound_volume='0.5'/>",
         [](const ZCPlayer& p) {
             EXPECT_TRUE(p.name.empty());
             EXPECT_FLOAT_EQ(p.soundVolume, 0.5f);
         }},
        {"flags by their first character", "<p passed_tutorial='Yes' game_cursor='1x'/>",
         [](const ZCPlayer& p) {
             EXPECT_TRUE(p.passedTutorial);
             EXPECT_TRUE(p.gameCursor);
         }},
        {"flags false for other first characters", "<p passed_tutorial='no' game_cursor='false'/>",
         [](const ZCPlayer& p) {
             EXPECT_FALSE(p.passedTutorial);
             EXPECT_FALSE(p.gameCursor);
         }},
        {"items from the first 'item' on, whatever the later names",
         "<p><playeritems><skip name='x' count='1'/><item name='a' count='2'/><other name='b' count='-7'/>"
         "<item name='c'/></playeritems></p>",
         [](const ZCPlayer& p) {
             // "skip" stands before the first item, so x is dropped; "other" comes after it, so b
             // is kept; c has no count attribute and reads 0.
             EXPECT_EQ(p.items, (std::map<std::string, int>{{"a", 2}, {"b", -7}, {"c", 0}}));
         }},
        {"a later item of a name replaces the count",
         "<p><playeritems><item name='a' count='2'/><item name='a' count='9'/></playeritems></p>",
         [](const ZCPlayer& p) { EXPECT_EQ(p.itemCount("a"), 9); }},
        {"an unreadable count is 0", "<p><playeritems><item name='a' count='lots'/></playeritems></p>",
         [](const ZCPlayer& p) { EXPECT_EQ(p.itemCount("a"), 0); }},
        {"counts beyond 32 bits end at the limit, text after a number makes no number",
         "<p><playeritems><item name='a' count='1000000000000'/><item name='b' count='-1e3'/>"
         "<item name='c' count='12abc'/><item name='d' count='-99999999999'/></playeritems></p>",
         [](const ZCPlayer& p) {
             // 1000000000000 ends at 2147483647 and -99999999999 at the lowest int, spelled as a
             // subtraction because 2147483648 does not fit an int. "-1e3" and "12abc" give 0, not
             // their leading digits.
             EXPECT_EQ(p.items, (std::map<std::string, int>{{"a", 2147483647}, {"b", 0}, {"c", 0}, {"d", -2147483647 - 1}}));
         }},
        {"volumes are held on the 0 to 1 scale; no number reads 0", "<p sound_volume='50' music_volume='loud'/>",
         [](const ZCPlayer& p) {
             EXPECT_FLOAT_EQ(p.soundVolume, 1.0f);
             EXPECT_FLOAT_EQ(p.musicVolume, 0.0f);
         }},
        {"the first level entry of a name wins",
         "<p><levels><level name='x'><param key='stars' value='1'/></level>"
         "<any name='x'><param key='stars' value='3'/></any><level name='y'/></levels></p>",
         [](const ZCPlayer& p) {
             // The element named "any" follows a level, so it is read as an entry, but its name x
             // is already taken and its 3 is ignored. This is the reverse of items, where the
             // later one wins. The entry y counts although it has no params, hence 2.
             ASSERT_EQ(p.levelProperties.size(), 2u);
             EXPECT_EQ(p.levelProperties.at("x").find("stars")->intValue, 1);
         }},
        {"pack entries of any element name",
         "<p><packs><x name='p1'><param key='is_lock' value='true'/></x></packs></p>",
         [](const ZCPlayer& p) { EXPECT_EQ(p.packProperties.at("p1").find("is_lock")->intValue, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh document and player for each case keep one case's values from leaking into the
        // next.
        pugi::xml_document document;
        ZCPlayer player;
        player.loadXml(parsePlayer(document, c.xml));
        c.check(player);
    }
}

TEST(ZCPlayer, BinaryFormIsLittleEndianWithLengthPrefixedTexts) {
    ZCPlayer player;
    player.name = L"Bö";
    player.soundVolume = 1.0f;
    player.musicVolume = 0.0f;
    player.passedTutorial = true;
    player.gameCursor = false;
    player.items = {{"a", -2}};
    ZCBinaryStream stream;
    player.saveBinary(stream);
    // The name takes 3 bytes, not 2, because ö is two bytes in UTF-8. 1.0f is 0x3f800000 and -2 is
    // 0xfffffffe, both stored lowest byte first. The explicit length of 30 is needed because the
    // text holds zero bytes, at which a plain const char* constructor would stop.
    const std::string expected("\x03\0\0\0" "B\xc3\xb6"
                               "\0\0\x80\x3f" "\0\0\0\0"
                               "\x01" "\x00"
                               "\x01\0\0\0"
                               "\x01\0\0\0" "a" "\xfe\xff\xff\xff",
                               4 + 3 + 8 + 2 + 4 + 4 + 1 + 4);
    EXPECT_EQ(stream.bytes(), expected);
}

TEST(ZCPlayer, BinaryRoundTripLeavesProgressOut) {
    const ZCPlayer original = samplePlayer();
    ZCBinaryStream out;
    original.saveBinary(out);
    ZCBinaryStream in(out.bytes());
    ZCPlayer copy;
    copy.loadBinary(in);
    EXPECT_TRUE(in.ok);
    // Reading must use up exactly the bytes written; a field saved but not loaded would leave some
    // over.
    EXPECT_EQ(in.readPosition(), out.bytes().size());
    EXPECT_EQ(copy.name, original.name);
    EXPECT_FLOAT_EQ(copy.soundVolume, 0.8f);
    EXPECT_FLOAT_EQ(copy.musicVolume, 0.25f);
    EXPECT_TRUE(copy.passedTutorial);
    EXPECT_FALSE(copy.gameCursor);
    EXPECT_EQ(copy.items, original.items);
    EXPECT_TRUE(copy.levelProperties.empty());
    EXPECT_TRUE(copy.packProperties.empty());
}

// Every cut of a valid form reads what lies before the cut and nothing after it.
TEST(ZCPlayer, BinaryCutAnywhereStopsCleanly) {
    ZCPlayer original;
    original.name = L"Al";
    original.soundVolume = 0.5f;
    original.musicVolume = 0.75f;
    original.items = {{"x", 7}, {"y", 8}};
    ZCBinaryStream out;
    original.saveBinary(out);
    const std::string& bytes = out.bytes();
    // With these values the name ends at 6, the item count at 20 and the first item at 29; each
    // item takes 9 bytes, so the whole form is 38. A new or resized field in saveBinary shifts
    // these sums.
    const std::size_t nameEnd = 4 + 2, itemCountEnd = nameEnd + 4 + 4 + 1 + 1 + 4, firstItemEnd = itemCountEnd + 4 + 1 + 4;
    for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        ZCBinaryStream in(bytes.substr(0, cut));
        ZCPlayer copy;
        copy.loadBinary(in);
        // The loop stops short of the full length, so each cut loses at least one byte and the
        // stream must report it.
        EXPECT_FALSE(in.ok);
        EXPECT_EQ(copy.name, cut >= nameEnd ? L"Al" : L"");
        // 50 is the default of a new player, so seeing it means the field was left untouched. The
        // sound volume needs bytes 6 to 9, so it first appears at cut 10.
        EXPECT_FLOAT_EQ(copy.soundVolume, cut >= nameEnd + 4 ? 0.5f : 50.0f);
        // An item is stored once both its name and count are read: cuts 20 to 28 give none, and
        // cuts 29 to 37 give one, even when the second name is already complete.
        EXPECT_EQ(copy.items.size(), cut >= bytes.size() ? 2u : cut >= firstItemEnd ? 1u : 0u);
        if (cut < itemCountEnd) {
            EXPECT_TRUE(copy.items.empty());
        }
    }
}

TEST(ZCPlayer, BinaryLengthsBeyondTheDataAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The literals are split before "a" because a hex escape takes in every hex digit after it, so
    // \xff followed by abc would be one escape. In the last case 0x7ffffff0 is still positive as a
    // signed 32-bit number, but adding the 22 bytes already read would overflow one.
    const Case cases[] = {
        {"name longer than the data", std::string("\xff\xff\xff\xff" "abc", 7)},
        {"item count far beyond the data",
         std::string("\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0" "\xff\xff\xff\xff" "\x01\0\0\0" "a" "\x05\0\0\0", 27)},
        {"item name longer than the data",
         std::string("\0\0\0\0" "\0\0\0\0" "\0\0\0\0" "\0\0" "\x01\0\0\0" "\xf0\xff\xff\x7f" "a", 23)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ZCBinaryStream in(c.bytes);
        ZCPlayer player;
        player.loadBinary(in);
        EXPECT_FALSE(in.ok);
    }
}

}  // namespace

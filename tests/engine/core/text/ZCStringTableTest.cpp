/*
 * Checks how spreadsheet rows become key and text entries and how lookups answer from them. The
 * helpers build a workbook around the given rows, parse it and hand its first Row to load, which
 * walks on through the siblings. The tests then read the table by key, in narrow and wide form,
 * including keys that are repeated, empty or absent.
 */
#include "engine/core/text/ZCStringTable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A spreadsheet like strings.xml with the given rows inside its Table.
std::string workbook(const std::string& rows) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet><Table>"
           "<Column ss:Width=\"100\"/>" +
           rows + "</Table></Worksheet></Workbook>";
}

std::string row(const std::string& key, const std::string& value) {
    return "<Row><Cell><Data ss:Type=\"String\">" + key + "</Data></Cell><Cell><Data ss:Type=\"String\">" + value +
           "</Data></Cell></Row>";
}

// Asking for the child named Row steps over the Column element that comes first in the Table.
pugi::xml_node firstRow(const pugi::xml_document& document) {
    return document.child("Workbook").child("Worksheet").child("Table").child("Row");
}

ZCStringTable loadTable(const std::string& rows, pugi::xml_document& document) {
    // pugixml's load_string copies the text it parses, so the temporary workbook string may go at
    // the end of this line. The document belongs to the caller.
    EXPECT_TRUE(document.load_string(workbook(rows).c_str()));
    ZCStringTable table;
    table.load(firstRow(document));
    return table;
}

}  // namespace

TEST(ZCStringTable, RowsBecomeEntriesHeadingIncluded) {
    pugi::xml_document document;
    ZCStringTable table = loadTable(row("key", "text") + row("play", "Play") + row("play", "Later") +
                                        "<Row><Cell><Data>lonely</Data></Cell></Row>" +
                                        "<Other><Cell><Data>other</Data></Cell><Cell><Data>Kept</Data></Cell></Other>" +
                                        "<Row><Cell/><Cell><Data>no key</Data></Cell></Row>" +
                                        "<Row><Cell><Data>three</Data></Cell><Cell>bare<B>bold</B></Cell>"
                                        "<Cell><Data>ignored</Data></Cell></Row>",
                                    document);
    // Seven elements give seven entries: both "play" rows are stored, and incomplete rows count
    // too.
    ASSERT_EQ(table.entries.size(), 7u);
    struct Case {
        const char* key;
        std::string expected;
    } cases[] = {
        {"key", "text"},                // the heading row is an ordinary entry
        {"play", "Play"},               // the first of two rows with the same key
        {"lonely", "Value not loaded"}, // a row with one cell
        {"other", "Kept"},              // rows are siblings whatever their names
        {"", "no key"},                 // an empty key cell gives an empty key
        {"three", "bold"},              // the text of a cell's first child element
        {"missing", "missing"},         // a key without an entry shows itself
        {"pla", "pla"},
        {"playing", "playing"},
    };
    // The expected side is a std::string, so this compares characters and not addresses. "pla" and
    // "playing" show that only a whole key matches "play".
    for (const Case& c : cases) EXPECT_EQ(table.lookup(c.key), c.expected) << c.key;
    const char* missing = "not there";
    // Here the addresses are compared: an unknown key returns the very pointer passed in, so such
    // an answer lives only as long as the caller's key.
    EXPECT_EQ(table.lookup(missing), missing);
    table.clear();
    EXPECT_TRUE(table.entries.empty());
    EXPECT_STREQ(table.lookup("play"), "play");
}

TEST(ZCStringTable, OtherColumnsAndAppending) {
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(workbook(row("a", "A") + row("b", "B")).c_str()));
    ZCStringTable table;
    // Columns count from 1. With the two swapped, the row "a", "A" is found under "A" and gives
    // "a".
    table.keyColumn = 2;
    table.valueColumn = 1;
    table.load(firstRow(document));
    EXPECT_STREQ(table.lookup("A"), "a");
    table.load(firstRow(document));  // appends; the earlier rows keep winning
    EXPECT_EQ(table.entries.size(), 4u);
    // A null node, as from a sheet without rows, adds nothing and leaves the entries alone.
    table.load(pugi::xml_node());
    EXPECT_EQ(table.entries.size(), 4u);
}

TEST(ZCStringTable, WideLookupGivesOneCharacterPerCodePoint) {
    pugi::xml_document document;
    ZCStringTable table = loadTable(row("hello", "Grüße, Привет, 日本, 🎲") + row("amp", "a &amp; b"), document);
    EXPECT_EQ(table.lookupWide("hello"), L"Grüße, Привет, 日本, 🎲");
    // Twenty code points, counting commas and spaces: 5 + 2 + 6 + 2 + 2 + 2 + 1. The die is one of
    // them, which needs a wchar_t of 32 bits.
    EXPECT_EQ(table.lookupWide(std::string("hello")).size(), 20u);
    // The XML parser has already turned the entity into a plain ampersand before the table sees
    // it.
    EXPECT_EQ(table.lookupWide("amp"), L"a & b");
    EXPECT_EQ(table.lookupWide("unknown_key"), L"unknown_key");
}

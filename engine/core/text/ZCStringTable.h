#pragma once
// The table of localised texts, filled from the rows of a strings.xml spreadsheet: the key in
// one cell of each row, the text in another (the game uses cells 1 and 2).
#include <string>
#include <vector>

#include <pugixml.hpp>

class ZCStringTable {
public:
    struct Entry {
        std::string key;
        std::string value;
    };

    // One entry per row, from `firstRow` through every following sibling whatever its name
    // (a heading row becomes an entry like any other). A row's cells are its child elements
    // counted from 1; a cell's text is the text of its first child element. A missing key or
    // value cell leaves the text "Value not loaded".
    void load(pugi::xml_node firstRow);
    // The value of the first entry with exactly this key; the key itself when there is none.
    const char* lookup(const char* key) const;
    // lookup, decoded from UTF-8 to one wide character per code point.
    std::wstring lookupWide(const char* key) const;
    std::wstring lookupWide(const std::string& key) const;
    void clear();

    std::vector<Entry> entries;
    int keyColumn = 1;
    int valueColumn = 2;
};

/*
 * Turns spreadsheet rows into an ordered list of key and text pairs and finds texts by scanning it
 * from the front. load appends, so call clear first to replace a table.
 */
#include "engine/core/text/ZCStringTable.h"

#include <cstring>

namespace {

const char kNotLoaded[] = "Value not loaded";

std::string cellText(pugi::xml_node cell) {
    for (pugi::xml_node child = cell.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element) return child.child_value();
    return std::string();
}

}  // namespace

void ZCStringTable::load(pugi::xml_node firstRow) {
    for (pugi::xml_node row = firstRow; row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element) continue;
        Entry entry{kNotLoaded, kNotLoaded};
        int column = 0;
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
            if (cell.type() != pugi::node_element) continue;
            // Counts elements alone, so white space or comments between cells do not shift the
            // columns.
            ++column;
            if (column == keyColumn) entry.key = cellText(cell);
            if (column == valueColumn) entry.value = cellText(cell);
        }
        entries.push_back(std::move(entry));
    }
}

const char* ZCStringTable::lookup(const char* key) const {
    if (!key) return "";
    size_t length = std::strlen(key);
    for (const Entry& entry : entries)
        if (entry.key.size() == length && std::memcmp(entry.key.data(), key, length) == 0) return entry.value.c_str();
    // This is the caller's own pointer, valid as long as the argument is. A found value instead
    // points into entries and is good until they change.
    return key;
}

std::wstring ZCStringTable::lookupWide(const char* key) const { return pugi::as_wide(lookup(key)); }

std::wstring ZCStringTable::lookupWide(const std::string& key) const { return lookupWide(key.c_str()); }

void ZCStringTable::clear() { entries.clear(); }

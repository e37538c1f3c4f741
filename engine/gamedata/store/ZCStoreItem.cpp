#include "engine/gamedata/store/ZCStoreItem.h"

namespace {

const char* const kItem = "item";
const char* const kName = "name";
const char* const kPrice = "price";
const char* const kAnnotation = "annotation";
const char* const kImage = "image";
const char* const kInAppKey = "InAppKey";
const char* const kInApp = "inapp";
const char* const kValue = "value";
const char* const kEndless = "endless";

}  // namespace

ZCStoreItem::ZCStoreItem(const pugi::xml_node& element, int depth) {
    setString(kName, element.attribute(kName).value());
    setString(kPrice, element.attribute(kPrice).value());
    setString(kAnnotation, element.attribute(kAnnotation).value());
    setString(kImage, element.attribute(kImage).value());
    setString(kInApp, element.attribute(kInAppKey).value());
    setString(kValue, element.attribute(kValue).value());
    // pugixml's as_bool is the first-character rule (1, T, t, Y, y); absent gives false.
    setBool(kEndless, element.attribute(kEndless).as_bool());
    complete = readEntries(element, subItems, depth + 1);
}

bool ZCStoreItem::readEntries(const pugi::xml_node& parent, std::vector<std::unique_ptr<ZCStoreItem>>& out,
                              int depth) {
    pugi::xml_node entry = parent.child(kItem);
    if (depth > MAX_DEPTH) return !entry;
    bool complete = true;
    for (; entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        out.push_back(std::make_unique<ZCStoreItem>(entry, depth));
        complete = complete && out.back()->complete;
    }
    return complete;
}

const ZCProperty& ZCStoreItem::property(const char* key) const {
    // Every key is set by the constructor; a ZCStoreItem never loses one.
    return *find(key);
}

int ZCStoreItem::value() const { return property(kValue).intValue; }

bool ZCStoreItem::endless() const { return property(kEndless).intValue != 0; }

const std::string& ZCStoreItem::name() const { return property(kName).text; }

ZCStoreItem* ZCStoreItem::findOffer(const std::string& itemName, int owned) {
    // The name must match for the item itself to be the offer; only then do "endless" and the
    // owned count decide, so another item's entry is never offered.
    if (name() == itemName && (endless() || owned < value())) return this;
    for (const std::unique_ptr<ZCStoreItem>& sub : subItems)
        if (ZCStoreItem* offer = sub->findOffer(itemName, owned)) return offer;
    return nullptr;
}

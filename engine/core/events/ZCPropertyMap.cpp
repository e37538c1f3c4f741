/*
 * Keeps properties by key and routes their change reports outward: a property calls
 * propertyChanged with its owner, and that map's notifyChanged finds the key and calls the
 * notifier. The route depends on each stored property pointing at the map that holds it, so
 * insertion and copying both set the owner. Loading feeds XML text through the public setters, and
 * saving writes back each property's text form.
 */
#include "engine/core/events/ZCPropertyMap.h"

namespace {
const char* const kParam = "param";
const char* const kKey = "key";
const char* const kValue = "value";
const char* const kTrue = "true";
const char* const kFalse = "false";
}  // namespace

ZCPropertyMap::ZCPropertyMap(const ZCPropertyMap& other)
    : userWord(other.userWord), notifier(other.notifier), m_entries(other.m_entries) {
    // The copied properties still point at the other map; without this step their changes would be
    // reported there, even after it is gone.
    adoptAll();
}

ZCPropertyMap& ZCPropertyMap::operator=(const ZCPropertyMap& other) {
    if (this != &other) {
        userWord = other.userWord;
        notifier = other.notifier;
        m_entries = other.m_entries;
        adoptAll();
    }
    return *this;
}

ZCPropertyMap::~ZCPropertyMap() = default;

void ZCPropertyMap::adoptAll() {
    for (auto& [key, property] : m_entries) {
        property.owner = this;
        property.changeFunction = &ZCPropertyMap::propertyChanged;
    }
}

template <class Value, class Setter>
void ZCPropertyMap::set(const std::string& key, const Value& value, Setter setter) {
    // An existing property is changed in place, so pointers obtained from find stay valid and its
    // own change function reports the new value.
    auto it = m_entries.find(key);
    if (it != m_entries.end()) {
        (it->second.*setter)(value);
        return;
    }
    // Filled before it belongs to the map, so a new key sends no notification.
    ZCProperty property;
    (property.*setter)(value);
    property.owner = this;
    property.changeFunction = &ZCPropertyMap::propertyChanged;
    m_entries.emplace(key, std::move(property));
}

void ZCPropertyMap::setBool(const std::string& key, bool value) { set(key, value, &ZCProperty::setBool); }

void ZCPropertyMap::setInt(const std::string& key, std::int32_t value) { set(key, value, &ZCProperty::setInt); }

void ZCPropertyMap::setUInt(const std::string& key, std::uint32_t value) { set(key, value, &ZCProperty::setUInt); }

void ZCPropertyMap::setFloat(const std::string& key, float value) { set(key, value, &ZCProperty::setFloat); }

void ZCPropertyMap::setString(const std::string& key, const std::string& value) {
    set(key, value, &ZCProperty::setString);
}

void ZCPropertyMap::setString(const std::string& key, const char* value) {
    setString(key, std::string(value != nullptr ? value : ""));
}

void ZCPropertyMap::propertyChanged(void* owner, ZCProperty* property) {
    if (owner != nullptr) static_cast<ZCPropertyMap*>(owner)->notifyChanged(property);
}

// A property does not know its key, so it is looked up by address, in time linear in the number of
// entries. Returning right after the call keeps the loop from walking on through a map the
// notifier may have changed.
void ZCPropertyMap::notifyChanged(ZCProperty* property) {
    if (notifier == nullptr) return;
    for (auto& [key, entry] : m_entries) {
        if (&entry == property) {
            notifier(userWord, key, property);
            return;
        }
    }
}

ZCProperty* ZCPropertyMap::find(const std::string& key) {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

const ZCProperty* ZCPropertyMap::find(const std::string& key) const {
    auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

std::string ZCPropertyMap::textOf(const std::string& key) const {
    const ZCProperty* property = find(key);
    return property ? property->text : std::string();
}

std::int32_t ZCPropertyMap::intOf(const std::string& key) const {
    const ZCProperty* property = find(key);
    return property ? property->intValue : 0;
}

// Nothing is cleared first, so keys absent from the element keep their values.
void ZCPropertyMap::load(const pugi::xml_node& element) {
    for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        const std::string key = child.attribute(kKey).value();
        const std::string value = child.attribute(kValue).value();
        // Only these exact lower-case words count as flags. "true" is held as text "1", so save
        // writes "1", and loading that again gives the same number forms through setString.
        if (value == kTrue)
            setBool(key, true);
        else if (value == kFalse)
            setBool(key, false);
        else
            setString(key, value);
    }
}

void ZCPropertyMap::save(pugi::xml_node element) const {
    for (const auto& [key, property] : m_entries) {
        pugi::xml_node param = element.append_child(kParam);
        param.append_attribute(kKey).set_value(key.c_str());
        param.append_attribute(kValue).set_value(property.text.c_str());
    }
}

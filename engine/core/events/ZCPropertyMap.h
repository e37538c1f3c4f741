#pragma once
// The engine's key-value record (configuration, command line, levels, packs, store items,
// profiles), ordered by byte-wise key comparison, read and written in the "param" XML form:
//   <param key="name" value="text"/>
// one element per key in key order; booleans are written "1"/"0" and read from "true"/"false"
// (any other value is stored as text). The owner may set a notifier that hears every change of
// an existing key (not new keys, not setBool).
#include <map>
#include <string>

#include <pugixml.hpp>

#include "engine/core/events/ZCProperty.h"

class ZCPropertyMap {
public:
    using Notifier = void (*)(void* user, const std::string& key, ZCProperty* property);

    void* userWord = nullptr;  // handed to the notifier
    Notifier notifier = nullptr;

    ZCPropertyMap() = default;
    // Copies entries, user word and notifier; the copy owns its properties.
    ZCPropertyMap(const ZCPropertyMap& other);
    ZCPropertyMap& operator=(const ZCPropertyMap& other);
    virtual ~ZCPropertyMap();

    // A new key gets its value without a notification; an existing key goes through the
    // property's own setter of the same kind (which notifies, except setBool).
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, std::int32_t value);
    void setUInt(const std::string& key, std::uint32_t value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void setString(const std::string& key, const char* value);  // null reads as empty

    // Change function of every property in a map: forwards to the owner's notifyChanged.
    static void propertyChanged(void* owner, ZCProperty* property);
    // Calls the notifier, when set, with the user word and the key that holds `property`.
    void notifyChanged(ZCProperty* property);

    // The property of a key, or null when the key is missing.
    ZCProperty* find(const std::string& key);
    const ZCProperty* find(const std::string& key) const;
    // The text and the int form of a key; empty and 0 when the key is missing.
    std::string textOf(const std::string& key) const;
    std::int32_t intOf(const std::string& key) const;
    const std::map<std::string, ZCProperty>& entries() const { return m_entries; }

    // Reads every child element of `element` (whatever its name): "key" and "value", each empty
    // when missing; a later duplicate key wins.
    void load(const pugi::xml_node& element);
    // Appends one "param" element per entry, in key order.
    void save(pugi::xml_node element) const;

private:
    template <class Value, class Setter>
    void set(const std::string& key, const Value& value, Setter setter);
    void adoptAll();

    std::map<std::string, ZCProperty> m_entries;
};

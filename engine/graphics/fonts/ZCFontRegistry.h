#pragma once
// The fonts of the game by name, loaded from a fonts list: an XML resource whose "fonts"
// element has one child per font with the attributes "name", "texture" and "xml".
#include <map>
#include <string>

class ZCFont;

class ZCFontRegistry {
public:
    ZCFontRegistry() = default;
    ~ZCFontRegistry();
    ZCFontRegistry(const ZCFontRegistry&) = delete;
    ZCFontRegistry& operator=(const ZCFontRegistry&) = delete;

    // Registers every font of the list `reference`; false when the list cannot be found or read
    // or has no "fonts" element. A font whose description is missing stops the program.
    bool load(const std::string& reference);
    // Gives back every font's texture reference and collects the repository (at exit).
    void releaseTextures();
    // The font registered under `name`, or null.
    ZCFont* find(const std::string& name) const;
    size_t size() const { return m_fonts.size(); }

private:
    void registerFont(const std::string& name, const std::string& texture, const std::string& xml);

    std::map<std::string, ZCFont*> m_fonts;
};

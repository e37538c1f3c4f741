#pragma once
// The font of the font registry: a BMFont-style bitmap font that formats a wide text, lays out
// all its lines by its alignment (a hot spot) with kerning, and submits the whole text as one
// mesh in one call.
//
// drawText takes a printf-style format with typed arguments (formatWide): texts from data or
// users are drawn literally by passing L"%s" and the text, never by passing the text as the
// format.
#include <pugixml.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/text/ZS_FORMAT_ARG.h"
#include "engine/graphics/fonts/ZS_FONT_GLYPH.h"
#include "engine/graphics/rendering/ZS_TEXTURE.h"
#include "engine/graphics/rendering/ZS_VERTEX.h"

class ZCFont {
public:
    // The most characters one draw can hold: one submission of four vertices per character
    // must fit the renderer's batch.
    static constexpr int kMaxCapacity = 8192 / 4 - 1;

    ZCFont();
    ~ZCFont();
    ZCFont(const ZCFont&) = delete;
    ZCFont& operator=(const ZCFont&) = delete;

    // Reads the description below `root` for the page `texture`, with room for `capacity`
    // characters per draw; false without an element or a texture.
    bool load(pugi::xml_node root, ZEM::ZS_TEXTURE* texture, int capacity);
    // Room for `n` characters (at most kMaxCapacity): 4 (n + 1) vertices, 6 (n + 1) indices,
    // n + 1 text characters.
    void reserve(int n);
    // Forgets every glyph; white, centred, not loaded.
    void clear();

    // Sum of the advances up to the first line break (0 when not loaded).
    int measureLine(const wchar_t* text) const;
    // Where a line starts relative to the anchor, by the alignment's column.
    float lineOffsetX(const wchar_t* text) const;
    // Where the block of lines starts relative to the anchor, by the alignment's row.
    float blockOffsetY(const wchar_t* text) const;
    // Formats `format` (formatWide) and draws the result with its anchor at (x, y).
    template <class... Args>
    void drawText(float x, float y, const wchar_t* format, const Args&... args) {
        const auto list = ZEM::formatArgs(args...);
        drawFormatted(x, y, format, list.data(), list.size());
    }
    void drawFormatted(float x, float y, const wchar_t* format, const ZEM::ZS_FORMAT_ARG* args, std::size_t count);

    bool isLoaded() const { return m_loaded; }
    const std::string& faceName() const { return m_face; }
    int lineHeight() const { return m_lineHeight; }
    void setLineHeight(int pixels) { m_lineHeight = pixels; }
    int base() const { return m_base; }
    int capacity() const { return m_capacity; }
    ZEM::ZS_TEXTURE* texture() const { return m_texture; }
    void setTexture(ZEM::ZS_TEXTURE* texture) { m_texture = texture; }
    uint32_t color() const { return m_color; }
    void setColor(uint32_t argb) { m_color = argb; }
    int alignment() const { return m_alignment; }
    void setAlignment(int hotSpot) { m_alignment = hotSpot; }
    uint32_t renderFlags() const { return m_flags; }
    const ZEM::ZS_FONT_GLYPH* glyph(unsigned code) const;
    // What the text is drawn on: drawText sets its position to the anchor, so a font drawn for
    // a widget gets the widget's transform as this one's parent.
    ZEM::ZS_TRANSFORM3& transform() { return m_transform; }

private:
    std::string m_face;
    int m_lineHeight = 0;
    int m_base = 0;
    int m_scaleW = 0;
    int m_scaleH = 0;
    ZEM::ZS_TEXTURE* m_texture = nullptr;
    // Read from the description; every font that reads the same glyphs (a label of each kind
    // is made many times over) shares one table.
    std::shared_ptr<const std::map<unsigned, ZEM::ZS_FONT_GLYPH>> m_glyphs;
    bool m_loaded = false;
    uint32_t m_color = 0xffffffffu;
    int m_alignment = 4;
    uint32_t m_flags;
    ZEM::ZS_TRANSFORM3 m_transform;
    std::vector<ZEM::ZS_VERTEX> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<wchar_t> m_text;
    int m_capacity = 0;
};

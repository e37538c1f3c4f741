#pragma once
// The bitmap font of the line box and the list box: draws one glyph quad at a time from a
// BMFont-style description, with extra letter and line spacing and '?' for missing glyphs.
//
// drawFormat takes a printf-style format with typed arguments (formatWide): texts from data or
// users go through drawText, or through drawFormat with L"%s" and the text.
#include <pugixml.hpp>

#include <map>
#include <memory>

#include "engine/core/text/ZS_FORMAT_ARG.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/graphics/drawables/ZS_QUAD_FRAME.h"
#include "engine/graphics/fonts/ZS_BITMAP_GLYPH.h"
#include "engine/graphics/rendering/ZS_TEXTURE.h"

class ZCBitmapFont {
public:
    static constexpr int kBufferLength = 600;

    ZCBitmapFont(pugi::xml_node font, ZEM::ZS_TEXTURE* texture);
    ~ZCBitmapFont();
    ZCBitmapFont(const ZCBitmapFont&) = delete;
    ZCBitmapFont& operator=(const ZCBitmapFont&) = delete;

    // Reads the description for `texture`: 1, or -1 when no glyph was read.
    int load(pugi::xml_node font, ZEM::ZS_TEXTURE* texture);
    // Draws the glyph of `code` (else '?') with its pen position at (x, y); its advance, or 0
    // when neither glyph exists.
    int drawGlyph(unsigned code, float x, float y);
    int glyphAdvance(unsigned code) const;
    int measureLine(const wchar_t* text) const;
    int lineOffsetX(const wchar_t* text) const;
    // Draws `text` literally, line by line.
    void drawText(float x, float y, const wchar_t* text);
    // Formats `format` (formatWide) into the font's buffer and draws the result.
    template <class... Args>
    void drawFormat(float x, float y, const wchar_t* format, const Args&... args) {
        const auto list = ZEM::formatArgs(args...);
        drawFormatted(x, y, format, list.data(), list.size());
    }
    void drawFormatted(float x, float y, const wchar_t* format, const ZEM::ZS_FORMAT_ARG* args, std::size_t count);

    ZEM::ZC_QUAD* quad() const { return m_quad.get(); }
    int glyphCount() const { return m_glyphCount; }
    int extraSpacing() const { return m_extraSpacing; }
    void setExtraSpacing(int pixels) { m_extraSpacing = pixels; }
    int extraLineSpacing() const { return m_extraLineSpacing; }
    void setExtraLineSpacing(int pixels) { m_extraLineSpacing = pixels; }
    int lineHeight() const { return m_lineHeight; }
    // Set to 20 by loading; the line box reads it as half its caret margin.
    int fixedValue() const { return m_fixedValue; }
    int alignment() const { return m_alignment; }
    void setAlignment(int hotSpot) { m_alignment = hotSpot; }
    const ZEM::ZS_BITMAP_GLYPH* glyph(unsigned code) const;

private:
    std::unique_ptr<ZEM::ZC_QUAD> m_quad;
    int m_glyphCount = 0;
    int m_extraSpacing = 0;
    int m_extraLineSpacing = 0;
    int m_lineHeight = 0;
    int m_fixedValue = 0;
    std::map<unsigned, ZEM::ZS_BITMAP_GLYPH> m_glyphs;
    wchar_t m_wide[kBufferLength];
    float m_textureWidth = 0;
    int m_textureHeight = 0;
    int m_alignment = 0;
};

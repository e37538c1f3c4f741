/*
 * Draws wide text one glyph at a time through a single quad that every glyph reuses. Loading turns
 * the description into a map of texture fractions and pixel metrics; drawing walks the text, looks
 * each character up there and moves a pen by the advance drawGlyph returns. Alignment and extra
 * spacing are read at draw time, so a change shows with the next draw. The scale of the quad's
 * transform also scales the advances. Formatted text passes through one buffer per font, which
 * each call overwrites.
 */
#include "engine/graphics/fonts/ZCBitmapFont.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/drawables/DescriptionNumbers.h"
#include "engine/graphics/fonts/ZS_FONT_DESCRIPTION.h"

using namespace ZEM;

ZCBitmapFont::ZCBitmapFont(pugi::xml_node font, ZS_TEXTURE* texture) {
    m_wide[0] = L'\0';
    load(font, texture);
    m_extraSpacing = 0;
    m_extraLineSpacing = 0;
}

ZCBitmapFont::~ZCBitmapFont() = default;

const ZS_BITMAP_GLYPH* ZCBitmapFont::glyph(unsigned code) const {
    const auto it = m_glyphs.find(code);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

int ZCBitmapFont::load(pugi::xml_node font, ZS_TEXTURE* texture) {
    ZS_FONT_DESCRIPTION d;
    d.read(font);
    m_lineHeight = d.lineHeight;
    m_fixedValue = 20;
    m_textureWidth = texture ? static_cast<float>(texture->width) : 0;
    m_textureHeight = texture ? texture->height : 0;

    // Each load replaces the quad, so a pointer taken from quad() earlier dangles and any
    // transform set on it is lost.
    m_quad = std::make_unique<ZC_QUAD>();
    if (texture) {
        ZS_QUAD_FRAME frame;
        frame.texture = texture;
        frame.width = static_cast<float>(texture->width);
        frame.height = static_cast<float>(texture->height);
        m_quad->setup(&frame);
    }

    // A missing size divides by 1 instead of 0. On a texture 256 wide, a glyph at x 64 with width
    // 32 gets u0 = 0.25 and u1 = 0.375.
    const float tw = m_textureWidth > 0 ? m_textureWidth : 1;
    const float th = m_textureHeight > 0 ? static_cast<float>(m_textureHeight) : 1;
    m_glyphs.clear();
    for (const auto& g : d.glyphs) {
        // A repeated id overwrites the earlier glyph, so the count below is of distinct codes.
        ZS_BITMAP_GLYPH& b = m_glyphs[g.id];
        b.code = g.id;
        b.u0 = static_cast<float>(g.x) / tw;
        b.v0 = static_cast<float>(g.y) / th;
        b.u1 = static_cast<float>(g.x + g.width) / tw;
        b.v1 = static_cast<float>(g.y + g.height) / th;
        b.width = g.width;
        b.height = g.height;
        b.xoffset = g.xoffset;
        b.yoffset = g.yoffset;
        b.xadvance = g.xadvance;
    }
    m_glyphCount = static_cast<int>(m_glyphs.size());
    if (m_glyphCount == 0) return ZEM::RESULT_ERROR;
    m_quad->setHotSpot(0, 0, HS_MID);
    m_alignment = 0;
    return 1;
}

int ZCBitmapFont::drawGlyph(unsigned code, float x, float y) {
    const ZS_BITMAP_GLYPH* g = glyph(code);
    if (!g) g = glyph('?');
    if (!g || !m_quad) return 0;
    const float scaleY = m_quad->transform ? m_quad->transform->scale.y : 1.0f;
    m_quad->drawRegion(x + static_cast<float>(g->xoffset), y + static_cast<float>(g->yoffset) * scaleY,
                       g->u0, g->v0, g->u1, g->v1, static_cast<float>(g->width), static_cast<float>(g->height));
    return g->xadvance;
}

int ZCBitmapFont::glyphAdvance(unsigned code) const {
    const ZS_BITMAP_GLYPH* g = glyph(code);
    return g ? g->xadvance : 0;
}

int ZCBitmapFont::measureLine(const wchar_t* text) const {
    if (!text) return 0;
    const float scaleX = m_quad && m_quad->transform ? m_quad->transform->scale.x : 1.0f;
    int width = 0;
    for (const wchar_t* p = text; *p && *p != L'\n'; ++p) {
        const ZS_BITMAP_GLYPH* g = glyph(static_cast<unsigned>(*p));
        if (!g || g->xadvance < 1) continue;
        // The sum is cut to a whole number after each glyph, not once at the end: two advances of
        // 9 at scale 0.5 give 4, then 8.5 cut to 8.
        width = desc::truncateToInt(static_cast<float>(width) + static_cast<float>(g->xadvance + m_extraSpacing) * scaleX);
    }
    return width;
}

int ZCBitmapFont::lineOffsetX(const wchar_t* text) const {
    const int width = measureLine(text);
    switch (m_alignment) {
    // Hot spots count row by row in threes, so 1, 4 and 7 are the middle column and 2, 5 and 8 the
    // right one. Halving is in integers: a width of 101 gives -50. The row has no effect here.
    case 1: case 4: case 7: return -(width / 2);
    case 2: case 5: case 8: return -width;
    default: return 0;
    }
}

void ZCBitmapFont::drawText(float x, float y, const wchar_t* text) {
    if (!text) return;
    const float scaleX = m_quad && m_quad->transform ? m_quad->transform->scale.x : 1.0f;
    float penX = x + static_cast<float>(lineOffsetX(text));
    float penY = y;
    int line = 0;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\n') {
            ++line;
            // Computed from y and the line number, not added up: with a line height of 20 and 4
            // extra, the third line starts at y + 48.
            penY = y + static_cast<float>(line * (m_lineHeight + m_extraLineSpacing));
            // Each line is aligned by its own width. After a trailing line break p + 1 is the
            // terminator, which measures 0.
            penX = x + static_cast<float>(lineOffsetX(p + 1));
            continue;
        }
        const int advance = drawGlyph(static_cast<unsigned>(*p), penX, penY);
        penX += static_cast<float>(advance + m_extraSpacing) * scaleX;
    }
}

void ZCBitmapFont::drawFormatted(float x, float y, const wchar_t* format, const ZS_FORMAT_ARG* args, std::size_t count) {
    const int written = formatWideArgs(kBufferLength, m_wide, format, args, count);
    // Text cut at the buffer's end is reported as -1, not 0, so the part that fits is still drawn.
    if (written != 0 && m_wide[0] != L'\0') drawText(x, y, m_wide);
}

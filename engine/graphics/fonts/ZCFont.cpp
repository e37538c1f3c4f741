#include "engine/graphics/fonts/ZCFont.h"

#include <climits>
#include <cwchar>
#include <mutex>
#include <vector>

#include "engine/graphics/drawables/ZC_MESH.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/fonts/ZS_FONT_DESCRIPTION.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"

using namespace ZEM;

namespace {

// Alpha blending, anisotropic filter, textured, triangles.
uint32_t fontFlags() {
    uint32_t flags = 0;
    flags &= ~((1u << 6) | (1u << 7) | (1u << 12) | (1u << 14));
    return flags | 0x2432u;
}

using GlyphTable = std::map<unsigned, ZS_FONT_GLYPH>;

// The table equal to `made` that a font holds already, else `made` itself, noted for the next.
// Labels load on the loading thread as well as the main one.
std::shared_ptr<const GlyphTable> sharedTable(std::shared_ptr<const GlyphTable> made) {
    // Never destroyed: a thread still loading when the process ends may use it after exit() began.
    static std::mutex& lock = *new std::mutex();
    static auto& tables = *new std::vector<std::weak_ptr<const GlyphTable>>();
    std::lock_guard<std::mutex> hold(lock);
    std::erase_if(tables, [](const std::weak_ptr<const GlyphTable>& t) { return t.expired(); });
    for (const auto& weak : tables)
        if (auto table = weak.lock(); table && *table == *made) return table;
    tables.push_back(made);
    return made;
}

}  // namespace

ZCFont::ZCFont() : m_flags(fontFlags()) {}

ZCFont::~ZCFont() { clear(); }

const ZS_FONT_GLYPH* ZCFont::glyph(unsigned code) const {
    if (!m_glyphs) return nullptr;
    const auto it = m_glyphs->find(code);
    return it == m_glyphs->end() ? nullptr : &it->second;
}

void ZCFont::clear() {
    if (!m_loaded) return;
    m_glyphs.reset();
    m_color = 0xffffffffu;
    m_alignment = 4;
    m_loaded = false;
}

bool ZCFont::load(pugi::xml_node root, ZS_TEXTURE* texture, int capacity) {
    if (!root || !texture) return false;
    clear();
    m_texture = texture;
    ZS_FONT_DESCRIPTION d;
    d.read(root);
    m_face = d.face;
    m_lineHeight = d.lineHeight;
    m_base = d.base;
    m_scaleW = d.scaleW;
    m_scaleH = d.scaleH;
    // Texture coordinates refer to the size the description was made for; a description that
    // does not say it is taken to refer to the page texture's own size.
    float scaleW = m_scaleW > 0 ? static_cast<float>(m_scaleW) : static_cast<float>(texture->width);
    float scaleH = m_scaleH > 0 ? static_cast<float>(m_scaleH) : static_cast<float>(texture->height);
    if (scaleW <= 0) scaleW = 1;
    if (scaleH <= 0) scaleH = 1;
    auto table = std::make_shared<GlyphTable>();
    for (const auto& g : d.glyphs) {
        ZS_FONT_GLYPH& glyph = (*table)[g.id];
        glyph.width = g.width;
        glyph.height = g.height;
        glyph.xoffset = g.xoffset;
        glyph.yoffset = g.yoffset;
        glyph.xadvance = g.xadvance;
        glyph.u0 = static_cast<float>(g.x) / scaleW;
        glyph.v0 = static_cast<float>(g.y) / scaleH;
        glyph.u1 = static_cast<float>(g.x + g.width) / scaleW;
        glyph.v1 = static_cast<float>(g.y + g.height) / scaleH;
    }
    for (const auto& k : d.kernings) {
        const auto it = table->find(k.second);
        if (it != table->end()) it->second.kerning[k.first] = k.amount;
    }
    m_glyphs = sharedTable(std::move(table));
    reserve(capacity);
    m_loaded = true;
    return true;
}

void ZCFont::reserve(int n) {
    // One text is one submission: it holds at most the renderer's vertex capacity (and its
    // 16-bit indices stay in range).
    if (n < 0) n = 0;
    if (n > kMaxCapacity) n = kMaxCapacity;
    m_capacity = n;
    const size_t quads = static_cast<size_t>(n) + 1;
    m_vertices.assign(quads * 4, ZS_VERTEX{});
    m_indices.resize(quads * 6);
    for (size_t i = 0; i < quads; ++i) {
        const uint16_t base = static_cast<uint16_t>(i * 4);
        uint16_t* q = &m_indices[i * 6];
        q[0] = base;
        q[1] = base + 1;
        q[2] = base + 2;
        q[3] = base;
        q[4] = base + 2;
        q[5] = base + 3;
    }
    m_text.assign(quads, L'\0');
}

int ZCFont::measureLine(const wchar_t* text) const {
    if (!m_loaded || !text) return 0;
    long long width = 0;
    for (const wchar_t* p = text; *p && *p != L'\n'; ++p)
        if (const ZS_FONT_GLYPH* g = glyph(static_cast<unsigned>(*p))) width += g->xadvance;
    // A line of any length answers within the int range.
    return width > INT_MAX ? INT_MAX : width < INT_MIN ? INT_MIN : static_cast<int>(width);
}

float ZCFont::lineOffsetX(const wchar_t* text) const {
    const float width = static_cast<float>(measureLine(text));
    switch (m_alignment) {
    case 1: case 4: case 7: return -(width * 0.5f);
    case 2: case 5: case 8: return -width;
    default: return 0;
    }
}

float ZCFont::blockOffsetY(const wchar_t* text) const {
    float h = 0;
    if (m_loaded && text) {
        int lines = 1;
        for (const wchar_t* p = text; *p; ++p)
            if (*p == L'\n') ++lines;
        h = static_cast<float>(m_lineHeight) * static_cast<float>(lines);
    }
    switch (m_alignment) {
    case 3: case 4: case 5: return -(h * 0.5f);
    case 6: case 7: case 8: return -h;
    default: return 0;
    }
}

void ZCFont::drawFormatted(float x, float y, const wchar_t* format, const ZS_FORMAT_ARG* args, std::size_t count) {
    if (!m_loaded || !format || m_text.empty()) return;
    const int written = formatWideArgs(m_text.size(), m_text.data(), format, args, count);
    // A text longer than the capacity comes back cut at the buffer's end (-1): draw that part.
    if (written == 0 || m_text[0] == L'\0') return;

    const wchar_t* text = m_text.data();
    float penX = lineOffsetX(text);
    float penY = blockOffsetY(text);
    unsigned previous = 0;
    int quads = 0;
    for (const wchar_t* p = text; *p; ++p) {
        if (*p == L'\n') {
            penY += static_cast<float>(m_lineHeight);
            penX = lineOffsetX(p + 1);
            previous = 0;  // kerning never reaches across a line break
            continue;
        }
        const unsigned code = static_cast<unsigned>(*p);
        const ZS_FONT_GLYPH* g = glyph(code);
        if (!g) continue;
        const float left = penX + static_cast<float>(g->kerningAfter(previous) + g->xoffset);
        const float top = penY + static_cast<float>(g->yoffset);
        const float right = left + static_cast<float>(g->width);
        const float bottom = top + static_cast<float>(g->height);
        ZS_VERTEX* v = &m_vertices[static_cast<size_t>(quads) * 4];
        v[0] = ZS_VERTEX{left, top, 0, 0, 0, 0, m_color, g->u0, g->v0};
        v[1] = ZS_VERTEX{right, top, 0, 0, 0, 0, m_color, g->u1, g->v0};
        v[2] = ZS_VERTEX{right, bottom, 0, 0, 0, 0, m_color, g->u1, g->v1};
        v[3] = ZS_VERTEX{left, bottom, 0, 0, 0, 0, m_color, g->u0, g->v1};
        ++quads;
        previous = code;
        penX += static_cast<float>(g->xadvance);
    }
    if (quads == 0 || !gActiveRenderer) return;

    m_transform.position = {x, y, 0};
    setWorldFromTransform(m_transform);
    gActiveRenderer->submit(m_vertices.data(), m_texture, &m_flags, quads * 4, m_indices.data(), quads * 6);
}

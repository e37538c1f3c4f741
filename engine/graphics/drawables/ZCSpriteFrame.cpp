/*
 * Builds a frame of any size from nine sprites laid around a centre. Texture names come in through
 * load() or setParts(); prepare() then takes the textures, measures the borders from the corners
 * and calls layout(), which gives the remaining room to the middle and the edges. The parts hang
 * on the frame's transform, so they move with it. A size set after prepare() shows only once
 * layout() or prepare() runs again.
 */
#include "engine/graphics/drawables/ZCSpriteFrame.h"

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"

using namespace ZEM;

namespace {

const uint32_t kAddressMask = (1u << 15) | (1u << 16);
const uint32_t kWrapU = 1u << 15;
const uint32_t kWrapV = 2u << 15;

void setAddressing(G_SPRITE& s, uint32_t mode) { s.mesh().flags = (s.mesh().flags & ~kAddressMask) | mode; }

}  // namespace

ZCSpriteFrame::ZCSpriteFrame() { attachParts(); }

void ZCSpriteFrame::attachParts() {
    for (G_SPRITE& p : m_parts)
        if (p.transform()) p.transform()->parent = &m_transform;
    // Edges repeat only along the direction they stretch: UP and DN along u, LT and RT along v,
    // the middle along both.
    setAddressing(m_parts[MID], kWrapU | kWrapV);
    setAddressing(m_parts[UP], kWrapU);
    setAddressing(m_parts[DN], kWrapU);
    setAddressing(m_parts[LT], kWrapV);
    setAddressing(m_parts[RT], kWrapV);
}

bool ZCSpriteFrame::load(pugi::xml_node element) {
    if (!element) return false;
    // Must keep the order of the Part enum, since the index picks the part.
    static const char* const names[PART_COUNT] = {"ul", "up", "ur", "rt", "dr", "dn", "dl", "lt", "mid"};
    for (int i = 0; i < PART_COUNT; ++i)
        if (pugi::xml_attribute a = element.attribute(names[i])) m_parts[i].setTextureName(a.value());
    return true;
}

void ZCSpriteFrame::setParts(const std::string& ul, const std::string& up, const std::string& ur,
                             const std::string& lt, const std::string& mid, const std::string& rt,
                             const std::string& dl, const std::string& dn, const std::string& dr) {
    const std::string* names[PART_COUNT] = {&ul, &up, &ur, &rt, &dr, &dn, &dl, &lt, &mid};
    for (int i = 0; i < PART_COUNT; ++i)
        if (!names[i]->empty()) m_parts[i].setTextureName(*names[i]);
}

void ZCSpriteFrame::borders(float& left, float& right, float& top, float& bottom) const {
    const G_SPRITE* p = m_parts;
    // One corner of each side gives the measure and the other stands in when it has no real
    // texture. The edge sprites are not asked, so a side without corners has a border of 0.
    left = p[UL].hasRealTexture() ? p[UL].width() : p[DL].hasRealTexture() ? p[DL].width() : 0;
    right = p[UR].hasRealTexture() ? p[UR].width() : p[DR].hasRealTexture() ? p[DR].width() : 0;
    top = p[UL].hasRealTexture() ? p[UL].height() : p[UR].hasRealTexture() ? p[UR].height() : 0;
    bottom = p[DL].hasRealTexture() ? p[DL].height() : p[DR].hasRealTexture() ? p[DR].height() : 0;
}

void ZCSpriteFrame::prepare() {
    for (G_SPRITE& p : m_parts) p.acquireTexture();
    float left, right, top, bottom;
    borders(left, right, top, bottom);
    m_minWidth = left + right;
    m_minHeight = top + bottom;
    // The minimum overwrites the placeholder, so if the borders change later, setSize(-1, 0) is
    // needed to ask for the new minimum.
    if (m_width == -1) m_width = m_minWidth;
    if (m_height == 0) m_height = m_minHeight;
    layout();
}

// The origin is the centre of the middle part, not of the whole frame. Width 200 with borders 20
// and 30 leaves W = 150: the left corners end at x = -75, the right ones start at 75, and the
// frame spans -95 to 105.
void ZCSpriteFrame::layout() {
    float left, right, top, bottom;
    borders(left, right, top, bottom);
    const float W = m_width - left - right;
    const float H = m_height - top - bottom;
    G_SPRITE* p = m_parts;
    p[MID].setSize(W, H);
    p[UP].setSize(W, p[UP].height());
    p[DN].setSize(W, p[DN].height());
    p[LT].setSize(p[LT].width(), H);
    p[RT].setSize(p[RT].width(), H);
    for (Part e : {MID, UP, DN, LT, RT}) p[e].tileTexCoords();

    const float L = p[MID].hasRealTexture() ? p[MID].width()
                    : p[UP].hasRealTexture() ? p[UP].width()
                    : p[DN].hasRealTexture() ? p[DN].width() : 0;
    const float N = p[MID].hasRealTexture() ? p[MID].height()
                    : p[LT].hasRealTexture() ? p[LT].height()
                    : p[RT].hasRealTexture() ? p[RT].height() : 0;
    // Each part by the hot spot that touches the middle, at the middle's matching edge.
    p[MID].setHotSpot(0, 0, HS_MID);
    p[MID].transform()->position = {0, 0, 0};
    struct Anchor {
        Part part;
        int hotSpot;
        float x, y;
    };
    const Anchor anchors[] = {
        {UL, HS_DR, -L / 2, -N / 2}, {UP, HS_MD, 0, -N / 2}, {UR, HS_DL, L / 2, -N / 2},
        {LT, HS_MR, -L / 2, 0},      {RT, HS_ML, L / 2, 0},  {DL, HS_UR, -L / 2, N / 2},
        {DN, HS_MU, 0, N / 2},       {DR, HS_UL, L / 2, N / 2},
    };
    // Has to follow the setSize calls above, because a change of size sets the pivot again.
    for (const Anchor& a : anchors) {
        p[a.part].setHotSpot(0, 0, a.hotSpot);
        p[a.part].transform()->position = {a.x, a.y, 0};
    }
}

void ZCSpriteFrame::draw() {
    for (G_SPRITE& p : m_parts)
        if (p.hasRealTexture()) p.draw();
}

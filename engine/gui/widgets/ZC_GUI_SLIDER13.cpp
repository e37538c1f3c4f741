/*
 * The code draws a line slider as seven quads cut from one texture strip and keeps them in step
 * with the value and the pointer. The base slider owns the value, the track and the input, while
 * this class measures the frames, places the parts and picks the pictures. loadResources must run
 * first: it takes the texture and calls create, and until then the created flag makes drawing,
 * fill and alpha updates do nothing. Afterwards each press, release and move passes through
 * showing, and both that and setValue end in updateFill, which stretches the fill to the thumb.
 */
#include "engine/gui/widgets/ZC_GUI_SLIDER13.h"

#include <cmath>

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// The base constructor needs a frame width before this slider's own texture is known, so the
// default texture lends one. The division is between integers and drops a remainder; without a
// default texture the width is 0.
float defaultFrameWidth() {
    const ZS_TEXTURE* t = guiDefaultTexture();
    return t != nullptr ? static_cast<float>(t->width / ZC_GUI_SLIDER13::FRAMES) : 0.0f;
}

float distance(float ax, float ay, float bx, float by) { return sqrtFloat((bx - ax) * (bx - ax) + (by - ay) * (by - ay)); }

// The quad's left and right texture coordinates moved half a texel into its frame: filtering
// at the quad's edges then never reaches the neighbouring frame of the strip, whose picture
// lies across (the caps) or along (the body and the fill) the track where this one does not.
void keepInFrame(ZC_QUAD* quad) {
    // Half a texel depends on the texture's width, so a quad without a texture, or with an empty
    // one, is left alone instead of dividing by zero. In a strip 416 pixels wide the inset is 0.5
    // / 416, about 0.0012. Vertices 0 and 3 are the left edge, 1 and 2 the right.
    if (quad->texture == nullptr || quad->texture->width <= 0) return;
    const float half = 0.5f / static_cast<float>(quad->texture->width);
    quad->vertices[0].u += half;
    quad->vertices[3].u += half;
    quad->vertices[1].u -= half;
    quad->vertices[2].u -= half;
}

void showFrame(ZC_QUAD* quad, int frame) {
    quad->selectFrame(ZC_GUI_SLIDER13::FRAMES, frame);
    keepInFrame(quad);
}

// Repeats the quad's texture over its size, moved to `frame` of the strip.
void tileFrame(ZC_QUAD* quad, int frame) {
    // The shift is added to the coordinates just laid, so tiling has to come first. Frame 10 of 13
    // moves u by 10 / 13, about 0.77, and the inset is applied last, to the final place.
    quad->tileTexCoords();
    for (int i = 0; i < quad->vertexCount; ++i)
        quad->vertices[i].u += static_cast<float>(frame) / ZC_GUI_SLIDER13::FRAMES;
    keepInFrame(quad);
}

}  // namespace

ZC_GUI_SLIDER13::ZC_GUI_SLIDER13(int id, const std::string& name, float factor, float minimumValue,
                                 float maximumValue, float stepValue, float initialValue, float sx, float sy,
                                 float ex, float ey, float hitRadius)
    : ZC_BASESLIDER(id, factor, minimumValue, maximumValue, stepValue, initialValue, sx, sy, ex, ey,
                    defaultFrameWidth(), hitRadius),
      textureName(name) {
    kind = GUI_KIND_SLIDER13;
    // The caps, the body and the fill hang on the widget's transform, so their positions are
    // relative to it and they follow when the widget moves.
    for (ZS_TRANSFORM3* own : {&m_startCapTransform, &m_endCapTransform, &m_bodyTransform, &m_fillTransform})
        own->parent = transform;
}

ZC_GUI_SLIDER13::~ZC_GUI_SLIDER13() {
    // A slider that was never loaded still has null quads here, and deleting null does nothing.
    for (ZC_QUAD* quad : {minusQuad, plusQuad, thumbQuad, startCap, endCap, body, fill}) delete quad;
}

void ZC_GUI_SLIDER13::create() {
    frameWidth = texture != nullptr ? static_cast<float>(texture->width / FRAMES) : 0.0f;
    frameHeight = texture != nullptr ? static_cast<float>(texture->height) : 0.0f;
    // The base was built with the default texture's frame width. The track is laid out again with
    // the real one before any offset below is taken from it.
    layOut(frameWidth);
    // With a frame 32 wide, a factor of 1.5 and a track running right, the offset is 48: the body
    // starts 48 past the track's start and the start cap's centre sits at 48 - 16 = 32, so the cap
    // ends exactly where the body begins.
    capOffsetX = directionX * frameWidth * buttonDistanceFactor;
    capOffsetY = directionY * frameWidth * buttonDistanceFactor;
    const float half = frameWidth / 2.0f;
    const float bodyStartX = startX + capOffsetX, bodyStartY = startY + capOffsetY;
    const float bodyEndX = endX - capOffsetX, bodyEndY = endY - capOffsetY;
    bodyLength = distance(bodyStartX, bodyStartY, bodyEndX, bodyEndY);
    m_startCapTransform.position = {bodyStartX - directionX * half, bodyStartY - directionY * half, 0.0f};
    m_endCapTransform.position = {bodyEndX + directionX * half, bodyEndY + directionY * half, 0.0f};
    // Both ends are shortened by the same offset, so the middle of the whole track is also the
    // middle of the body.
    m_bodyTransform.position = {(startX + endX) / 2.0f, (startY + endY) / 2.0f, 0.0f};

    auto part = [&](ZS_TRANSFORM3* on, float height, int frame) {
        ZC_QUAD* quad = createGuiQuad(texture, on);
        quad->setSize(frameWidth, height);
        quad->setHotSpot(0.0f, 0.0f, HS_MID);
        showFrame(quad, frame);
        return quad;
    };
    minusQuad = part(minusTransform, frameHeight, MINUS + minusState);
    plusQuad = part(plusTransform, frameHeight, PLUS + plusState);
    thumbQuad = part(thumbTransform, frameHeight, THUMB + thumbState);
    startCap = part(&m_startCapTransform, frameHeight, START_CAP);
    endCap = part(&m_endCapTransform, frameHeight, END_CAP);
    body = part(&m_bodyTransform, bodyLength, BODY);
    // The fill starts with no height; updateFill at the end of this method gives it its real
    // length.
    fill = part(&m_fillTransform, 0.0f, FILL);
    constexpr std::uint32_t kWrapBoth = 3u << RF_ADDRESS_SHIFT;
    for (ZC_QUAD* wrapped : {thumbQuad, body})
        wrapped->flags = (wrapped->flags & ~static_cast<std::uint32_t>(RF_ADDRESS_MASK)) | kWrapBoth;
    tileFrame(body, BODY);

    // Turned onto the track: the parts face along it, the strips lie along it.
    const float cosine = std::fmax(-1.0f, std::fmin(1.0f, directionX));
    // acos covers only half a turn, so the buttons' heights choose the half. A track running
    // straight down gives acos(0), a quarter turn; one running straight up gives acos(0) + pi,
    // three quarters. A level track to the right takes the second branch and gets a full turn,
    // which looks like none.
    const bool plusBelow = plusTransform->position.y > minusTransform->position.y;
    const float angle = plusBelow ? std::acos(cosine) : std::acos(-cosine) + kPi;
    for (ZS_TRANSFORM3* t : {minusTransform, plusTransform, thumbTransform, &m_startCapTransform, &m_endCapTransform})
        t->rotation.z = angle;
    // The strips stand upright in the picture, so they need a quarter turn less than the parts
    // that face along the track.
    m_bodyTransform.rotation.z = angle - kPi / 2.0f;
    m_fillTransform.rotation.z = angle - kPi / 2.0f;
    // Set before the call below, because updateFill returns at once while the flag is false.
    created = true;
    updateFill();
}

void ZC_GUI_SLIDER13::updateFill() {
    if (!created) return;
    const float fromX = startX + capOffsetX, fromY = startY + capOffsetY;
    // Measured from the body's start, not the track's: with the start at 100, an offset of 48 and
    // the thumb at 248 on a level track, the fill is 100 long.
    fillLength = distance(fromX, fromY, thumbTransform->position.x, thumbTransform->position.y);
    fill->setSize(frameWidth, fillLength);
    fill->setHotSpot(0.0f, 0.0f, HS_MU);
    // The number of repeats follows from the quad's size, so the texture is laid again after each
    // resize.
    tileFrame(fill, FILL);
    m_fillTransform.position = {fromX, fromY, 0.0f};
}

ZS_GUI_EVENT* ZC_GUI_SLIDER13::showing(ZS_GUI_EVENT* result) {
    // Input that left no event code changed nothing to show, so the quads are not touched. The
    // base's result is handed on as it came.
    if (created && event.code != GUI_EVENT_NONE) {
        updateFill();
        showFrame(minusQuad, MINUS + minusState);
        showFrame(plusQuad, PLUS + plusState);
        showFrame(thumbQuad, THUMB + thumbState);
    }
    return result;
}

void ZC_GUI_SLIDER13::setValue(float v) {
    // The base goes first, since updateFill measures to the thumb's position and would otherwise
    // use the old one.
    ZC_BASESLIDER::setValue(v);
    updateFill();
}

void ZC_GUI_SLIDER13::draw() {
    if (!created) return;
    // The order is the layering: the fill goes over the body, and the buttons and the thumb come
    // last.
    for (ZC_QUAD* quad : {startCap, endCap, body, fill, minusQuad, plusQuad, thumbQuad}) quad->draw();
}

void ZC_GUI_SLIDER13::loadResources() {
    // There are three cases. The first load builds everything; a load after an unload finds the
    // default texture and only binds the real one again, keeping the layout; a load with the
    // texture already in place takes no second reference.
    if (!created) {
        texture = acquireGuiTexture(textureName);
        create();
    } else if (texture == guiDefaultTexture()) {
        texture = acquireGuiTexture(textureName);
        for (ZC_QUAD* quad : {minusQuad, plusQuad, thumbQuad, startCap, endCap, body, fill}) quad->bindTexture(texture);
    }
    // Quads made just now do not carry the widget's alpha yet, so it is applied after each load.
    onAlphaChanged(alpha);
}

void ZC_GUI_SLIDER13::unloadResources() {
    // The default texture is not this slider's to release, which also makes a second unload do
    // nothing.
    if (texture == nullptr || texture == guiDefaultTexture()) return;
    releaseTexture(texture);
    // The quads stay alive and are pointed at the default texture, so none keeps a pointer to the
    // one given back.
    texture = guiDefaultTexture();
    if (created)
        for (ZC_QUAD* quad : {minusQuad, plusQuad, thumbQuad, startCap, endCap, body, fill}) quad->bindTexture(texture);
}

void ZC_GUI_SLIDER13::onAlphaChanged(float value) {
    // An alpha set before the first load is not lost on the quads: loadResources applies the
    // stored value once they exist.
    if (!created) return;
    for (ZC_QUAD* quad : {minusQuad, plusQuad, thumbQuad, startCap, endCap, body, fill}) applyAlphaByte(quad, value);
}

}  // namespace ZEM

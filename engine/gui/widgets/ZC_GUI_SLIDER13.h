#pragma once
// The line slider drawn from one strip of thirteen equal frames: 0-2 the minus button (idle,
// hovered, held), 3-5 the plus button, 6-8 the thumb, 9 the track's start cap, 10 its body,
// 11 its end cap, 12 the fill from the start to the thumb. The body and the fill are vertical
// strips in the picture, repeated along the track and turned onto it; the whole slider turns
// to lie along its track, whatever its direction.
#include <string>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/graphics/rendering/ZS_TEXTURE.h"
#include "engine/gui/widgets/ZC_BASESLIDER.h"

namespace ZEM {

class ZC_GUI_SLIDER13 : public ZC_BASESLIDER {
public:
    static constexpr int FRAMES = 13;
    enum Frame : int { MINUS = 0, PLUS = 3, THUMB = 6, START_CAP = 9, BODY = 10, END_CAP = 11, FILL = 12 };

    // Laid out for the renderer's default texture until the first load knows the real frames.
    ZC_GUI_SLIDER13(int id, const std::string& textureName, float buttonDistanceFactor, float minimum, float maximum,
                    float step, float value, float startX, float startY, float endX, float endY, float hitRadius);
    ~ZC_GUI_SLIDER13() override;

    // The seven parts, whatever the visible flag says; nothing before the first load.
    void draw() override;
    ZS_GUI_EVENT* onRelease() override { return showing(ZC_BASESLIDER::onRelease()); }
    ZS_GUI_EVENT* onPress() override { return showing(ZC_BASESLIDER::onPress()); }
    ZS_GUI_EVENT* onMove() override { return showing(ZC_BASESLIDER::onMove()); }
    // The first load lays the slider out for the texture's frames and makes its quads.
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;
    void setValue(float value) override;

    std::string textureName;
    ZS_TEXTURE* texture = nullptr;
    ZC_QUAD* minusQuad = nullptr;  // on the part transforms
    ZC_QUAD* plusQuad = nullptr;
    ZC_QUAD* thumbQuad = nullptr;
    ZC_QUAD* startCap = nullptr;   // on transforms of their own, children of the widget's
    ZC_QUAD* endCap = nullptr;
    ZC_QUAD* body = nullptr;
    ZC_QUAD* fill = nullptr;
    float frameWidth = 0.0f;
    float frameHeight = 0.0f;
    float capOffsetX = 0.0f, capOffsetY = 0.0f;
    float fillLength = 0.0f;
    float bodyLength = 0.0f;
    bool created = false;

private:
    void create();
    // The fill from the track's start to the thumb.
    void updateFill();
    // After input that set a code: the fill and the frames of the buttons and the thumb.
    ZS_GUI_EVENT* showing(ZS_GUI_EVENT* result);
    ZS_TRANSFORM3 m_startCapTransform, m_endCapTransform, m_bodyTransform, m_fillTransform;
};

}  // namespace ZEM

#pragma once
// The hint button: the count of hints left on a button sprite over the hint picture. Its count
// texture is a grid of equal cells, five across and as many rows as it is tall (texture height /
// the button sprite's height): cell n shows the count n, and counts beyond the last cell show
// the last one. While hints are left the button stands at its home and the picture is opaque;
// at none, or once clicked, it slides down by its height and the picture fades out. A left click
// on the button slides it out, plays the sound "hint", and when the slide ends calls the hint
// function with its owner (the puzzle screen's useHint); it takes no click meanwhile.
//
// Settings file "hint_button": root attributes "speed" (the slides' time, s) and "delay" (kept),
// children "background", "TRANSFORM", "hint" (animation) and "button_sprite" (sprite), both
// drawn on the control's transform.
#include "engine/core/app/ZCCallback.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "game/puzzle/controls/gcControl_Base.h"

class gcGameplay;

class gcControl_ButtonHint : public gcControl_Base {
public:
    using HintFunction = void (*)(gcGameplay* owner);

    gcControl_ButtonHint(gcGameplay* owner, HintFunction hintFunction, ZEM::gDispatcher& dispatcher);
    ~gcControl_ButtonHint() override;

    bool load() override;
    void show() override;
    void hide() override;
    int update() override;
    // While visible and hints are left: the background, the picture, the button.
    void draw() override;
    int onMouseDown(int button) override;

    void setCount(int n);
    void slideIn();
    void slideOut(bool withCompletion);
    void onSlideOutDone();

    gcGameplay* owner;
    HintFunction hintFunction;
    ZCCallback completion;
    int count = 0;
    float speed = 1.0f;
    float delay = 2.0f;
    ZEM::ZS_VECTOR2 home, hidden;
    ZEM::G_SPRITE buttonSprite;
    ZEM::G_ANIMATION hint;
    ZCObjectList bots;

private:
    // The count's cell of the texture on the button sprite.
    void showCountCell();
    static int slideOutDone(std::uintptr_t self);

    bool m_launching = false;  // a click's slide-out is under way
};

#pragma once
// A horizontal slider: a track whose left part, up to the thumb, is drawn filled, and a thumb
// dragged along it. The track texture holds the empty track in its left half and the filled one
// in its right half; the value runs from 0 with the thumb's centre at the left end of its
// travel to 1 at the right end. Only a press on the thumb starts a drag; any release ends it.
// The game's volume sliders read `value` while they are dragged.
#include <string>

#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/gui/base/ZCHitArea.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"

namespace ZEM {

class ZC_GUI_SIMPLE_SLIDER : public ZC_GUI_OBJECT {
public:
    ZC_GUI_SIMPLE_SLIDER(int id, const std::string& trackName, const std::string& thumbName);
    ~ZC_GUI_SIMPLE_SLIDER() override;

    // The track, its filled part and the thumb, whatever the visible flag says.
    void draw() override;
    ZS_GUI_EVENT* onRelease() override;
    ZS_GUI_EVENT* onPress() override;
    ZS_GUI_EVENT* onMove() override;
    // The first load builds the track, the thumb and its hit area and puts the thumb back at
    // the value; later loads only take the textures again.
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;

    // Puts the thumb under the screen x, held within its travel, and derives the value from
    // it. A thumb with no room to travel stays at the track's centre and the value is kept.
    void setThumbX(int x);

    std::string trackName;
    std::string thumbName;
    float thumbWidth = 0.0f;
    float thumbHeight = 0.0f;
    float trackWidth = 0.0f;  // half the track texture's width
    float trackHeight = 0.0f;
    ZC_QUAD* track = nullptr;    // on a transform of its own, a child of the widget's
    ZC_QUAD* thumb = nullptr;    // on a transform of its own, a child of the track's
    ZCHitArea* hitArea = nullptr;  // the thumb's rectangle on the thumb's transform
    float travel = 0.0f;  // how far the thumb's centre moves: track width - thumb width
    float value = 0.0f;
    bool dragging = false;

private:
    void create();
    void destroyParts();
    float trackWorldX() const;
};

}  // namespace ZEM

#pragma once
// A bar that fills from the left: one texture holds the empty bar in its left half and the
// filled bar in its right half. The bar is half the texture wide and centred on the position;
// the runner, cut from the right half, is the fraction of that width long and starts at the
// bar's left end.
#include <pugixml.hpp>

#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/gui/widgets/ZC_BASEPROGRESS.h"

namespace ZEM {

class ZC_GUI_PROGRESS_BAR : public ZC_BASEPROGRESS {
public:
    // Id -1 until load reads the element.
    ZC_GUI_PROGRESS_BAR();

    // False without an "ID" attribute; else the id, and both sprites read the same element.
    bool load(pugi::xml_node element);

    // The background, then the runner, whatever the visible flag says.
    void draw() override;
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;
    // Sizes the runner and cuts its texture for the fraction.
    void applyValue() override;

    // The fraction, held within 0..1, shown at once when the bar is loaded.
    void setFraction(float fraction);

    float fraction = 0.0f;
    float fullWidth = -1.0f;  // -1: half the texture's width, taken on the first load
    float barHeight = -1.0f;
    G_SPRITE background;  // both sprites draw on the widget's transform
    G_SPRITE runner;
};

}  // namespace ZEM

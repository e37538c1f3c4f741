/*
 * Shows a fraction as two sprites cut from one texture, the empty bar underneath and the filled
 * runner on top. Loading fixes the full width first, because the runner's length is derived from
 * it; after that a new fraction only resizes and recuts the runner.
 */
#include "engine/gui/widgets/ZC_GUI_PROGRESS_BAR.h"

#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

namespace {
const char* const kId = "ID";
}

ZC_GUI_PROGRESS_BAR::ZC_GUI_PROGRESS_BAR() : ZC_BASEPROGRESS(-1) {
    kind = GUI_KIND_PROGRESS_BAR;
    background.shareTransform(transform);
    runner.shareTransform(transform);
}

bool ZC_GUI_PROGRESS_BAR::load(pugi::xml_node element) {
    pugi::xml_attribute id = element.attribute(kId);
    if (!id) return false;
    event.id = parseInt(id.value());
    background.load(element);
    runner.load(element);
    return true;
}

void ZC_GUI_PROGRESS_BAR::draw() {
    background.draw();
    runner.draw();
}

void ZC_GUI_PROGRESS_BAR::loadResources() {
    background.acquireTexture();
    runner.acquireTexture();
    // Only the first load measures the texture: 200 wide gives a bar of 100.
    if (fullWidth == -1.0f) {
        fullWidth = background.width() * 0.5f;
        barHeight = background.height();
    }
    background.setSize(fullWidth, barHeight);
    background.setTexCoords(0.0f, 0.0f, 0.5f, 1.0f);
    applyValue();
    onAlphaChanged(alpha);
}

void ZC_GUI_PROGRESS_BAR::applyValue() {
    runner.setSize(fraction * fullWidth, barHeight);
    // At a fraction of 0.25 and a full width of 100 the runner is 25 long and shows u from 0.5 to
    // 0.625.
    runner.setTexCoords(0.5f, 0.0f, 0.5f + fraction * 0.5f, 1.0f);
    runner.setHotSpot(fullWidth * 0.5f, 0.0f, HS_ML);
}

void ZC_GUI_PROGRESS_BAR::setFraction(float value) {
    // A NaN fails both comparisons and becomes 0.
    fraction = value >= 1.0f ? 1.0f : value > 0.0f ? value : 0.0f;
    if (fullWidth != -1.0f) applyValue();
}

void ZC_GUI_PROGRESS_BAR::unloadResources() {
    background.releaseTexture();
    runner.releaseTexture();
}

void ZC_GUI_PROGRESS_BAR::onAlphaChanged(float value) {
    applyAlphaByte(&background.mesh(), value);
    applyAlphaByte(&runner.mesh(), value);
}

}  // namespace ZEM

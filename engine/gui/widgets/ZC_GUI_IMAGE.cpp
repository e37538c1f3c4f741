/*
 * Presents one animation as a widget: the constructor gives it the widget's transform and the same
 * XML element to read, and the other methods pass their work on to it.
 */
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"

#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/base/GuiMechanics.h"

namespace ZEM {

namespace {
const char* const kId = "ID";
const char* const kHotSpot = "HOT_SPOT";
}  // namespace

ZC_GUI_IMAGE::ZC_GUI_IMAGE(pugi::xml_node element)
    : ZC_GUI_OBJECT(parseInt(element.attribute(kId).value())), animation(new G_ANIMATION()) {
    kind = GUI_KIND_IMAGE;
    animation->shareTransform(transform);
    animation->load(element);
    // Comes after load so that the element's hot spot has the last word.
    if (pugi::xml_attribute hotSpot = element.attribute(kHotSpot)) animation->setAnchor(parseHotSpot(hotSpot.value()));
}

ZC_GUI_IMAGE::~ZC_GUI_IMAGE() { delete animation; }

ZS_GUI_EVENT* ZC_GUI_IMAGE::update() {
    // Runs for a hidden image too, so one shown again has moved on meanwhile.
    animation->update();
    return nullptr;
}

void ZC_GUI_IMAGE::draw() {
    if (visible) animation->draw();
}

void ZC_GUI_IMAGE::loadResources() {
    animation->acquireTexture();
    onAlphaChanged(alpha);
}

void ZC_GUI_IMAGE::unloadResources() { animation->releaseTexture(); }

void ZC_GUI_IMAGE::onAlphaChanged(float value) { applyAlphaByte(&animation->mesh(), value); }

void ZC_GUI_IMAGE::setAnimationFile(const std::string& name) { animation->setTextureName(name); }

}  // namespace ZEM

#pragma once
// An animated picture on the widget's own transform, without input. Its texture is its texture
// key, so images on one texture are drawn together.
#include <pugixml.hpp>

#include <string>

#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"

namespace ZEM {

class ZC_GUI_IMAGE : public ZC_GUI_OBJECT {
public:
    // Reads the IMAGE element: its "ID", the animation's sprite and ANIMATION keys, and a
    // "HOT_SPOT" name that anchors the image at its position (absent: the animation's own).
    explicit ZC_GUI_IMAGE(pugi::xml_node element);
    ~ZC_GUI_IMAGE() override;

    // Advances the animation by the frame step.
    ZS_GUI_EVENT* update() override;
    void draw() override;
    // Nothing sets the image's code, so it never reports.
    ZS_GUI_EVENT* onRelease() override { return reported(); }
    ZS_GUI_EVENT* onPress() override { return reported(); }
    float width() override { return animation->width(); }
    float height() override { return animation->height(); }
    std::uintptr_t textureKey() override { return reinterpret_cast<std::uintptr_t>(animation->mesh().texture); }
    void loadResources() override;
    void unloadResources() override;
    void onAlphaChanged(float alpha) override;

    // A new texture name; a loaded image gives its texture back and takes the new one at once,
    // otherwise the new texture comes with the next load.
    void setAnimationFile(const std::string& name);

    G_ANIMATION* animation;  // owned; draws on the widget's transform
};

}  // namespace ZEM

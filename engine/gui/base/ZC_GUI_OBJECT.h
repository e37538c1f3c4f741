#pragma once
// The widget tree node every widget derives from. It carries an id and an event record, a
// transform that children are placed relative to, visible, enabled and focused flags, an alpha
// and four user closures (hover, leave, press, click), and owns its children.
//
// Widgets never see input directly: their holder runs one of the four walks on a root
// (dispatchPress, dispatchRelease, dispatchMove, dispatchUpdate). A walk asks the children
// first, in order; the first one that reports ends it, and only a widget whose children all
// stayed silent is asked itself. A disabled widget keeps the walk from its whole subtree.
//
// The virtual operations below are the slots every widget type overrides, in their fixed
// order (types holding a value append theirs after onAlphaChanged); keep that order.
#include <cstdint>
#include <vector>

#include "engine/core/app/ZCCallback.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/behaviours/second_generation/ZIGuiFadeTarget.h"
#include "engine/gui/base/ZE_GUI_KIND.h"
#include "engine/gui/base/ZS_GUI_EVENT.h"

namespace ZEM {

class ZC_GUI_OBJECT : public ZIGuiFadeTarget {
public:
    explicit ZC_GUI_OBJECT(int id);
    // Frees the transform and the closures and deletes every child, first child first.
    ~ZC_GUI_OBJECT() override;
    ZC_GUI_OBJECT(const ZC_GUI_OBJECT&) = delete;
    ZC_GUI_OBJECT& operator=(const ZC_GUI_OBJECT&) = delete;

    virtual ZS_GUI_EVENT* update() { return nullptr; }
    virtual void draw() {}
    virtual ZS_GUI_EVENT* onRelease() { return nullptr; }
    virtual ZS_GUI_EVENT* onPress() { return nullptr; }
    virtual ZS_GUI_EVENT* onMove() { return nullptr; }
    virtual float width() { return 0.0f; }
    virtual float height() { return 0.0f; }
    // What the container groups a depth's widgets by: the texture a widget draws with when it
    // draws with exactly one, else 0.
    virtual std::uintptr_t textureKey() { return 0; }
    // Writes the transform's position.
    virtual void setPosition(float x, float y, float z);
    virtual void setSize(int width, int height) {}
    // Sets the flag here and through the whole subtree.
    virtual void setEnabled(bool enabled);
    // Widgets make their quads and hit areas on the first load and only take their textures
    // again on later ones; unloading gives the textures back and keeps the geometry.
    virtual void loadResources() {}
    virtual void unloadResources() {}
    virtual void onAlphaChanged(float alpha) {}

    // The four walks; each ends in the widget's own onRelease, onPress, onMove or update.
    ZS_GUI_EVENT* dispatchRelease();
    ZS_GUI_EVENT* dispatchPress();
    ZS_GUI_EVENT* dispatchMove();
    ZS_GUI_EVENT* dispatchUpdate();

    // Draws the widget, then its children; an invisible widget hides its subtree.
    void drawTree();
    // The flag on the widget and its whole subtree.
    void setVisible(bool visible) final;
    // Alpha on the whole subtree; every widget gets its onAlphaChanged after its children.
    void setAlpha(float alpha) final;
    void setFocused(bool focused);
    // The first descendant with the id, depth first (the widget itself is not compared).
    ZC_GUI_OBJECT* findById(int id);
    // loadResources (unloadResources) here, then on every child's subtree in order.
    void loadTree();
    void unloadTree();

    // Makes `child` the last child: its parent, its transform's parent and its owner word
    // follow this widget. The tree owns it from now on.
    void addChild(ZC_GUI_OBJECT* child);

    // Calls a closure with the widget as argument, when the record and its function are set.
    void callClosure(const ZCCallback* closure);

    ZS_GUI_EVENT event;
    std::uintptr_t owner = 0;  // the holder's word, set on a root and copied by builders
    ZC_GUI_OBJECT* parent = nullptr;
    std::vector<ZC_GUI_OBJECT*> children;
    ZCCallback* hoverClosure = nullptr;
    ZCCallback* leaveClosure = nullptr;
    ZCCallback* pressClosure = nullptr;
    ZCCallback* clickClosure = nullptr;
    ZE_GUI_KIND kind = GUI_KIND_NONE;
    bool visible = true;
    bool enabled = true;
    bool focused = false;
    ZS_TRANSFORM3* transform;
    float cursorX = 0.0f;  // the input cursor as the last move walk that reached the widget saw it
    float cursorY = 0.0f;
    float alpha = 1.0f;

protected:
    // Clears the event code; the input slots start with it.
    void clearEvent() { event.code = GUI_EVENT_NONE; }
    // Sets the code and hands back the record.
    ZS_GUI_EVENT* report(ZE_GUI_EVENT_CODE code) {
        event.code = code;
        return &event;
    }
    // The record when an earlier step of the slot set a code, else null.
    ZS_GUI_EVENT* reported() { return event.code != GUI_EVENT_NONE ? &event : nullptr; }

private:
    enum class Walk { Release, Press, Move, Update };
    ZS_GUI_EVENT* dispatch(Walk walk);
};

}  // namespace ZEM

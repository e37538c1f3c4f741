#pragma once
// The mistakes panel: a grid of slots, one mark per mistake up to the level's allowance, each
// shown "ping" seconds after the one before it (the waiting marks queue up, only the first of
// them counting down), and a lock on every slot at and beyond the allowance. Undoing a command
// takes back a pending mark, or else the newest shown one, per cell it had opened wrongly.
//
// Slot s stands at pos + ((s mod columns) x (mark width + interval x),
// (s div columns) x (mark height + interval y)), counted in reading order.
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/events/gDispatcher.h"
#include "engine/core/events/gListener.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/objects/ZCObjectList.h"

class gcElement;

class gcAmbient_ErrorPanel : public ZEM::gListener {
public:
    // Hears EVENT_CELL_OPENED_WRONG (onMistake) and EVENT_OPEN_UNDONE (onUndo) and joins
    // `dispatcher`.
    explicit gcAmbient_ErrorPanel(ZEM::gDispatcher& dispatcher);
    ~gcAmbient_ErrorPanel();

    // Reads the "error_panel" element: "pos", "grid", "interval", "ping", and the animations
    // "sprite" (the mark) and "sprite_lock", and "background" when there is one. False without
    // the element or any of the six.
    bool load(pugi::xml_node element);
    // Takes the textures; the background starts once, like a mark, and so stands on its last
    // frame (its first with "reverese").
    void show();
    void hide();
    // The background and the shown marks advance; the first waiting mark counts down.
    void update();
    // While visible: the background, every mark, then the locks.
    void draw();

    // A mistake within the allowance counts and queues its mark.
    void onMistake();
    void onUndo(const std::vector<gcElement*>& cells);
    // The next mark, in the next slot.
    void addMark();
    // Deletes every mark and every waiting one (the count is the caller's).
    void clearMarks();
    // Where slot s stands.
    ZEM::ZS_VECTOR2 slotPosition(std::int32_t slot) const;

    ZEM::ZS_VECTOR2 position;
    std::int32_t allowed = 0;
    std::int32_t count = 0;
    float ping = 0.0f;
    std::int32_t columns = 0, rows = 0;
    std::int32_t intervalX = 0, intervalY = 0;
    std::int32_t markWidth = 0, markHeight = 0;
    ZEM::G_ANIMATION sprite;
    ZEM::G_ANIMATION background;
    ZEM::G_ANIMATION lock;
    bool hasBackground = false;
    std::vector<std::unique_ptr<ZEM::G_ANIMATION>> marks;
    ZCObjectQueue pending;
    bool visible = true;

private:
    static int onPing(std::uintptr_t self);

    ZEM::gDispatcher* m_dispatcher;
};

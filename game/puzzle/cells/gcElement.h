#pragma once
// One cell of the grid: what the hidden picture has there (its type), where it sits, and its
// state in the running level (blocked, bonus, opened, whether the last mark was right). A cell is
// never changed by the player directly: an open command (gcCommand_Open) schedules it, and its
// pending open, a timer in `timers`, fires some frames later and reveals it. Owned by the puzzle
// state, which creates the cells while reading a level and deletes them when the level is reset;
// a deleted cell takes its pending open along.
//
// Most cells have nothing to do in most frames: no pending open, their four animations still.
// The puzzle state runs only the cells that have something running, and hands each cell a byte
// of its own that says so: the cell sets it whenever it starts something (schedules its open,
// opens, plays an effect, takes art that is playing) and clears it when an update leaves nothing
// running. Code that starts one of the public animations or queues a timer by itself calls
// wake(). A cell without such a byte (one made on its own) simply keeps none.
#include <cstdint>

#include "engine/core/geometry/ZS_POINT.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "game/puzzle/cells/GEElement.h"

class gcCommand_Open;
class gcFieldLayout;

class gcElement {
public:
    // Called when a scheduled cell opens: the command that scheduled it, the cell, and whether
    // the command's action equalled the cell's type.
    using OpenCallback = void (*)(gcCommand_Open* command, gcElement* cell, bool right);

    gcElement(int type, int row, int column);
    ~gcElement();
    gcElement(const gcElement&) = delete;
    gcElement& operator=(const gcElement&) = delete;

    // Schedules the cell to open `delay` seconds of frame time from now with `action`. Refused
    // (false, nothing changes) when the cell is already open or its open is already pending.
    bool scheduleOpen(float delay, int action, gcCommand_Open* command, OpenCallback callback);
    // The pending open's completion: the cell is revealed, shows its own type whatever the
    // action was, and reports to the command that scheduled it.
    void open();
    // Copies the layout's "square" and "cross" animations and its two selection sprites into
    // the cell, all drawn relative to the cell's transform; the animations are drawn at the
    // cell's size. A cell opened against the player's mark shows the layout's "square_wrong" or
    // "cross_wrong" (by its type) instead, when the effects file gives one.
    void bindArt(const gcFieldLayout& layout);
    // The art the cell shows once open: the wrong-mark art of its type when it was opened
    // against the mark and that art exists, else its square or cross art.
    ZEM::G_ANIMATION& openArt();
    // Plays `animation` once on the cell, drawn relative to the cell's transform, as the art of
    // the effect `owner` (0 for none); a later effect's art replaces it.
    void playEffect(const ZEM::G_ANIMATION& animation, std::uint32_t owner = 0);
    // Stops the effect art when the effect `owner` started it; art that a later effect put on
    // the cell plays on.
    void stopEffect(std::uint32_t owner);
    // Whether the effect art plays for another effect than `owner`.
    bool effectTakenFrom(std::uint32_t owner) const { return effectArt.playing() && effectOwner != owner; }
    // A number for a new effect, never 0 and never one that is still in use.
    static std::uint32_t newEffectOwner();
    // One frame: the pending open, then the square, cross, wrong and effect animations; then,
    // when nothing runs any more, clears the awake byte.
    void update();

    bool pending() const { return !timers.empty(); }
    // Something needs the cell's update: its pending open or one of its animations playing.
    bool running() const {
        return !timers.empty() || squareArt.playing() || crossArt.playing() || wrongArt.playing() ||
               effectArt.playing();
    }
    // The byte the owner reads to know the cell has something running (not owned; null for
    // none). It is set at once to whether the cell runs something now.
    void setAwakeFlag(std::uint8_t* flag);
    // Sets the awake byte: the owner runs the cell's update from this frame on, until an update
    // finds nothing running.
    void wake() {
        if (m_awake) *m_awake = 1;
    }

    std::int32_t column;
    std::int32_t row;
    std::int32_t type;                 // a GEElement::Type, or whatever number the file gave
    ZEM::ZS_TRANSFORM3 transform;      // position = the cell's centre in screen pixels, z 0
    gcCommand_Open* openCommand = nullptr;  // the command that scheduled the cell (not owned)
    OpenCallback openCallback = nullptr;
    ZCObjectQueue timers;              // at most one ZCBot_Tick: the pending open
    bool blocked = false;              // the player may not select or open the cell
    bool bonus = false;                // pays the bonus and flies a coin when opened right
    bool opened = false;
    bool right = false;                // the last marking action equalled the type
    ZEM::ZS_VECTOR2 topLeft;           // the cell's rectangle: top-left corner ...
    ZEM::ZS_POINT size;                // ... and the layout's cell size
    ZEM::G_SPRITE selectionYes;        // drawn while selected with the fill action
    ZEM::G_SPRITE selectionNo;         // drawn while selected with the cross action
    ZEM::G_ANIMATION squareArt;
    ZEM::G_ANIMATION crossArt;
    ZEM::G_ANIMATION wrongArt;         // the art of this cell's type opened against the mark
    bool hasWrongArt = false;
    ZEM::G_ANIMATION effectArt;
    std::uint32_t effectOwner = 0;     // the effect whose art effectArt is

private:
    static int onTimer(uintptr_t self);

    std::uint8_t* m_awake = nullptr;
};

#pragma once
// A list that runs ZEM::ZC_BASE objects: once per frame it ticks them in descending priority,
// deletes those that answer RESULT_DONE, draws them back to front, and broadcasts messages.
// The list owns its objects. Handlers may append to the list they are run from, so every pass
// walks by index and re-reads the size. Used on the main thread only.

#include <cstddef>
#include <cstdint>
#include <deque>

#include "engine/graphics/objects/ZC_BASE.h"

class ZCObjectList {
public:
    // Filter modes for the group (ticking) and layer (drawing) tests; any other value lets
    // every object take part.
    enum FilterMode : int {
        FILTER_AT_MOST = 2,    // the object's byte <= the level
        FILTER_EQUAL = 3,      // the object's byte == the level
        FILTER_AT_LEAST = 5,   // the object's byte >= the level (default)
        FILTER_NOT_EQUAL = 6,  // the object's byte != the level
    };

    ZCObjectList() = default;
    // Frees only the list's own storage: objects still in it are not deleted. Owners that
    // want their objects gone call clear() first.
    ~ZCObjectList() = default;
    ZCObjectList(const ZCObjectList&) = delete;
    ZCObjectList& operator=(const ZCObjectList&) = delete;

    // Appends an object at the back; the list owns it from then on. Null is ignored.
    void add(ZEM::ZC_BASE* object);

    // The tick pass. Returns the answer of the last object ticked (0 when none was), RESULT_STOP
    // when an object stopped the pass, or the object count when the list is empty or paused.
    int update();
    // The draw pass, from the back (lowest priority) to the front, so the highest is on top.
    void draw();
    // Sends a message to every object from the front, or only to those whose id equals `id`
    // when it is non-zero. Returns the last answer of a handler that ran (0 when none ran).
    int sendMessage(int message, float a, float b, float c, void* argument, uint32_t id = 0);
    // Takes an object out without deleting it; ownership goes back to the caller.
    bool detach(ZEM::ZC_BASE* object);
    // Deletes every object, front to back, and empties the list.
    void clear();

    size_t size() const { return m_objects.size(); }
    bool empty() const { return m_objects.empty(); }
    ZEM::ZC_BASE* at(size_t index) const { return m_objects.at(index); }
    const std::deque<ZEM::ZC_BASE*>& objects() const { return m_objects; }

    // The object being handled during a pass, else null.
    ZEM::ZC_BASE* current() const { return m_current; }
    // True once a draw pass began, false once a tick pass began.
    bool drawing() const { return m_drawing; }

    bool paused = false;  // a paused list is not ticked (it still draws)
    int groupLevel = 1;
    int groupMode = FILTER_AT_LEAST;
    int layerLevel = 1;
    int layerMode = FILTER_AT_LEAST;

    static bool passes(int mode, int level, uint8_t value);

private:
    // Index of `object`, looking at `hint` first; size() when absent.
    size_t indexOf(const ZEM::ZC_BASE* object, size_t hint) const;

    ZEM::ZC_BASE* m_current = nullptr;
    ZEM::ZC_BASE* m_previous = nullptr;
    int m_resortCount = 0;
    bool m_drawing = false;
    std::deque<ZEM::ZC_BASE*> m_objects;
};

// A plain queue of objects used as a sequence: only the front one runs.
using ZCObjectQueue = std::deque<ZEM::ZC_BASE*>;

// Ticks the front object; while the front answers RESULT_DONE it is deleted and the new front
// is ticked in the same call. False when the queue was empty.
bool updateObjectSequence(ZCObjectQueue& queue);
// Deletes and pops the back object; nothing for an empty queue.
void deleteLastObject(ZCObjectQueue& queue);
// Deletes and pops every object from the front.
void deleteAllObjects(ZCObjectQueue& queue);

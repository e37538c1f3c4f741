/*
 * Runs message-driven objects frame by frame: a tick pass advances them and deletes the finished
 * ones, a draw pass shows them, and broadcasts reach them outside both. update() walks forward and
 * restores descending priority at its end, so that draw(), which walks backward, paints the
 * highest priority last. Both passes index the same deque, which a handler may change while it
 * runs, and keep the object being handled in m_current. The free functions at the end treat a
 * queue as a sequence instead, in which only the front object is ticked.
 */
#include "engine/graphics/objects/ZCObjectList.h"

#include <algorithm>

#include "engine/core/app/ZE_RESULT.h"

using ZEM::ZC_BASE;

// The byte is widened to int before the comparison, so a level may lie outside 0 to 255.
// FILTER_AT_LEAST with level 1 admits 1 to 255 and turns away 0; with level 256 it admits nothing.
bool ZCObjectList::passes(int mode, int level, uint8_t value) {
    switch (mode) {
        case FILTER_AT_MOST: return value <= level;
        case FILTER_EQUAL: return value == level;
        case FILTER_AT_LEAST: return value >= level;
        case FILTER_NOT_EQUAL: return value != level;
        default: return true;
    }
}

void ZCObjectList::add(ZC_BASE* object) {
    if (object) m_objects.push_back(object);
}

size_t ZCObjectList::indexOf(const ZC_BASE* object, size_t hint) const {
    if (hint < m_objects.size() && m_objects[hint] == object) return hint;
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    return size_t(it - m_objects.begin());
}

int ZCObjectList::update() {
    if (m_objects.empty() || paused) return int(m_objects.size());
    m_drawing = false;
    m_current = nullptr;
    int answer = 0;
    // The index advances inside the body, because a deletion moves the next object into the
    // current place.
    for (size_t i = 0; i < m_objects.size();) {
        // With no current object, as at the start of the pass, the object is compared with itself
        // and no rise is counted.
        m_previous = m_current ? m_current : m_objects[i];
        m_current = m_objects[i];
        // A rise means the order is broken: priorities 5, 3, 4 count one rise at the 4, and the
        // sort below makes them 5, 4, 3.
        if (m_current->priority > m_previous->priority) ++m_resortCount;
        if (!passes(groupMode, groupLevel, m_current->group)) {
            ++i;
            continue;
        }
        answer = m_current->handleMessage(ZEM::MSG_TICK, 0.0f, 0.0f, 0.0f, nullptr);
        // The handler may have added or detached objects: find the ticked one again.
        size_t at = indexOf(m_current, i);
        if (answer == ZEM::RESULT_DONE) {
            ZC_BASE* finished = m_current;
            m_current = nullptr;
            // An object that detached itself has left m_current null, so the search found nothing
            // and nothing is deleted: it belongs to the caller of detach().
            if (at < m_objects.size()) {
                m_objects.erase(m_objects.begin() + std::ptrdiff_t(at));
                delete finished;
                i = at;
            }
            continue;  // the next object moved into this place
        }
        // This way out skips the sort, but m_resortCount keeps its value, so the next pass that
        // runs to its end sorts.
        if (answer == ZEM::RESULT_STOP) {
            m_current = nullptr;
            return ZEM::RESULT_STOP;
        }
        // When the object detached itself, the next one already stands at i.
        if (at < m_objects.size()) i = at + 1;
    }
    m_current = nullptr;
    if (m_resortCount != 0) {
        // Stable, so objects of equal priority keep their order (and their draw order).
        std::stable_sort(m_objects.begin(), m_objects.end(),
                         [](const ZC_BASE* l, const ZC_BASE* r) { return l->priority > r->priority; });
        m_resortCount = 0;
    }
    return answer;
}

void ZCObjectList::draw() {
    m_drawing = true;
    // Objects that a handler appends land behind the index and are first drawn in the next pass.
    for (size_t i = m_objects.size(); i-- > 0;) {
        if (i >= m_objects.size()) continue;  // a handler removed objects behind us
        m_current = m_objects[i];
        if (!passes(layerMode, layerLevel, m_current->layer)) continue;
        if (m_current->handleMessage(ZEM::MSG_DRAW, 0.0f, 0.0f, 0.0f, nullptr) == ZEM::RESULT_STOP) break;
    }
    m_current = nullptr;
}

// Neither the filters nor `paused` matter here. The size is read again on each round, so an object
// appended by a handler gets the message too.
int ZCObjectList::sendMessage(int message, float a, float b, float c, void* argument, uint32_t id) {
    int answer = 0;
    for (size_t i = 0; i < m_objects.size(); ++i) {
        ZC_BASE* object = m_objects[i];
        if (id != 0 && object->id != id) continue;
        answer = object->handleMessage(message, a, b, c, argument);
    }
    return answer;
}

bool ZCObjectList::detach(ZC_BASE* object) {
    auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it == m_objects.end()) return false;
    m_objects.erase(it);
    object->listWord = 0;
    // Tells a running update() that the ticked object has left, so that it neither deletes it nor
    // steps past the next one.
    if (m_current == object) m_current = nullptr;
    return true;
}

void ZCObjectList::clear() {
    // Take the objects out first, so that a destructor that looks at this list sees it empty.
    std::deque<ZC_BASE*> doomed;
    doomed.swap(m_objects);
    m_current = nullptr;
    m_previous = nullptr;
    for (ZC_BASE* object : doomed) delete object;
}

// Returns true even when this call emptied the queue; the next call is the first to return false.
bool updateObjectSequence(ZCObjectQueue& queue) {
    if (queue.empty()) return false;
    while (!queue.empty()) {
        ZC_BASE* front = queue.front();
        // A null entry counts as finished, so it is dropped and cannot block the sequence.
        int answer = front ? front->handleMessage(ZEM::MSG_TICK, 0.0f, 0.0f, 0.0f, nullptr) : ZEM::RESULT_DONE;
        if (answer != ZEM::RESULT_DONE) break;
        // The handler may have changed the queue; drop the finished object wherever it is now.
        auto it = std::find(queue.begin(), queue.end(), front);
        if (it != queue.end()) queue.erase(it);
        delete front;
    }
    return true;
}

void deleteLastObject(ZCObjectQueue& queue) {
    if (queue.empty()) return;
    ZC_BASE* last = queue.back();
    // Popped before the deletion, so a destructor that looks at the queue no longer finds the
    // object.
    queue.pop_back();
    delete last;
}

void deleteAllObjects(ZCObjectQueue& queue) {
    while (!queue.empty()) {
        ZC_BASE* front = queue.front();
        queue.pop_front();
        delete front;
    }
}

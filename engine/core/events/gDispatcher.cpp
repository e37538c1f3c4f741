/*
 * Runs delivery passes over a listener list that joins and removals leave alone while a pass runs.
 * m_depth counts nested passes; while it is above 0, changes collect in m_toAdd and m_toRemove,
 * and the end of the outermost pass applies them. Queued events store only their id and go out in
 * flush.
 */
#include "engine/core/events/gDispatcher.h"

#include <algorithm>

namespace ZEM {

namespace {

template <class T>
bool contains(const std::vector<T>& list, const T& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T>
void eraseFirst(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void gDispatcher::addListener(gListener* listener) {
    if (listener == nullptr) return;
    const bool joined = contains(m_listeners, listener);
    if (m_depth == 0) {
        if (!joined) m_listeners.push_back(listener);
        return;
    }
    // An entry that waits for removal is still erased when the pass ends; the listener then
    // joins again at the end, so it hears nothing more of this pass either way.
    if ((joined && !isLeaving(listener)) || contains(m_toAdd, listener)) return;
    m_toAdd.push_back(listener);
}

void gDispatcher::removeListener(gListener* listener) {
    eraseFirst(m_toAdd, listener);
    if (!contains(m_listeners, listener)) return;
    if (m_depth == 0)
        eraseFirst(m_listeners, listener);
    else if (!isLeaving(listener))
        m_toRemove.push_back(listener);
}

bool gDispatcher::isLeaving(const gListener* listener) const {
    return std::find(m_toRemove.begin(), m_toRemove.end(), listener) != m_toRemove.end();
}

void gDispatcher::post(const gEvent& event) {
    if (event.queued)
        m_queue.push_back(event.id);
    else
        deliver<>(event.id);
}

// Signatures match by exact type: a handler taking const std::string& instead of std::string is
// reported and not called.
void gDispatcher::postString(const std::string& text) { deliver<std::string>(EVENT_ITEM_BOUGHT, text); }

void gDispatcher::postPropertyChanged(const std::string& key, ZCProperty* property) {
    deliver<std::string, ZCProperty*>(EVENT_PROPERTY_CHANGED, key, property);
}

void gDispatcher::flush() {
    if (m_queue.empty() || m_flushing) return;
    m_flushing = true;
    // One pass covers the whole queue, so a listener that joins during the first id misses the
    // later ones too.
    ++m_depth;
    // Indexed, with the size read anew each time, because handlers may append to m_queue and
    // reallocate it; id is copied for the same reason.
    for (std::size_t i = 0; i < m_queue.size(); ++i) {
        const int id = m_queue[i];
        const std::vector<gListener*> snapshot = m_listeners;
        for (gListener* listener : snapshot) call<>(listener, id);
    }
    endPass();
    m_queue.clear();
    m_flushing = false;
}

void gDispatcher::endPass() {
    if (--m_depth == 0) applyPending();
}

// Joins go to the end and eraseFirst takes the earliest match: with A, B listed, A leaving and
// rejoining gives A, B, A and then B, A.
void gDispatcher::applyPending() {
    for (gListener* listener : m_toAdd) m_listeners.push_back(listener);
    for (gListener* listener : m_toRemove) eraseFirst(m_listeners, listener);
    m_toAdd.clear();
    m_toRemove.clear();
}

}  // namespace ZEM

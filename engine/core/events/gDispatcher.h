#pragma once
// Delivers events by id to every joined listener that has a handler for the id, in the order
// the listeners joined: at once, or for queued events at the next flush (once per game update).
//
// Listeners may join or leave while a delivery runs (also from nested deliveries): the change
// waits until the outermost delivery ends, a listener that joins hears nothing of the running
// delivery, and one that leaves is never called again, so it may be destroyed at once. Main
// thread only; the dispatcher does not own its listeners.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/events/GEEvent.h"
#include "engine/core/events/gEvent.h"
#include "engine/core/events/gListener.h"

class ZCProperty;

namespace ZEM {

class gDispatcher {
public:
    // Appends the listener to the listener list (or, during a delivery, once it ends). A listener
    // already in the list, or already waiting to join, is not added twice.
    void addListener(gListener* listener);
    // Takes the listener out of the list (or, during a delivery, once it ends; it is skipped
    // from now on). Also cancels a join still waiting. A listener not in the list: nothing.
    void removeListener(gListener* listener);

    // A queued event waits for flush; any other is delivered at once, with no argument.
    void post(const gEvent& event);
    // EVENT_ITEM_BOUGHT with the item name; each handler gets its own copy.
    void postString(const std::string& text);
    // Handlers (user, cell*, marking action).
    template <class Cell, class Action>
    void postElement(int id, Cell* cell, Action action) {
        deliver<Cell*, Action>(id, cell, action);
    }
    // Handlers (user, cell*).
    template <class Cell>
    void postSingleElement(int id, Cell* cell) {
        deliver<Cell*>(id, cell);
    }
    // Handlers (user, pointer to the command's list of cells).
    template <class CellList>
    void postElements(int id, CellList* cells) {
        deliver<CellList*>(id, cells);
    }
    // EVENT_TROPHY_UNLOCKED, handlers (user, trophy*).
    template <class Trophy>
    void postTrophy(Trophy* trophy) {
        deliver<Trophy*>(EVENT_TROPHY_UNLOCKED, trophy);
    }
    // EVENT_PROPERTY_CHANGED, handlers (user, std::string key, ZCProperty*).
    void postPropertyChanged(const std::string& key, ZCProperty* property);

    // Delivers the queued ids in post order; ids queued by handlers meanwhile are delivered in
    // the same flush. Then the queue is empty. A flush from inside a flush does nothing.
    void flush();
    // Applies the joins and removals requested during a delivery. Called when the outermost
    // delivery ends.
    void applyPending();

    // Immediate delivery to the handlers of signature Args... of `id`.
    template <class... Args>
    void deliver(int id, Args... arguments) {
        ++m_depth;
        for (std::size_t i = 0; i < m_listeners.size(); ++i) call<Args...>(m_listeners[i], id, arguments...);
        endPass();
    }

    bool dispatching() const { return m_depth > 0; }
    const std::vector<gListener*>& listeners() const { return m_listeners; }
    const std::vector<int>& queue() const { return m_queue; }

private:
    template <class... Args>
    void call(gListener* listener, int id, Args&... arguments) {
        if (isLeaving(listener)) return;
        bool wrongSignature = false;
        const Closure<Args...>* closure = listener->handler<Args...>(id, &wrongSignature);
        if (wrongSignature) {
            std::fprintf(stderr, "gDispatcher: the handler of event %d has another signature\n", id);
            return;
        }
        if (closure != nullptr && closure->function != nullptr) closure->function(closure->user, arguments...);
    }
    bool isLeaving(const gListener* listener) const;
    void endPass();

    std::vector<int> m_queue;
    std::vector<gListener*> m_listeners;
    std::vector<gListener*> m_toAdd;
    std::vector<gListener*> m_toRemove;
    int m_depth = 0;  // deliveries running, nested ones included
    bool m_flushing = false;
};

}  // namespace ZEM

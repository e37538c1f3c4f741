#pragma once
// Base of every object that hears events: one handler per event id, of the signature that the
// id's sender uses (see GEEvent.h). The first handler registered for an id stays. Joining and
// leaving the dispatcher is the deriving class's task (gDispatcher::addListener in its
// constructor, gDispatcher::removeListener before it is destroyed).
#include <map>
#include <memory>

#include "engine/core/events/Closure.h"

namespace ZEM {

class gListener {
public:
    gListener() = default;
    gListener(const gListener&) = delete;
    gListener& operator=(const gListener&) = delete;

    // Stores {user, function} for `id` unless the id already has a handler (answer false).
    template <class... Args>
    bool registerHandler(int id, void* user, void (*function)(void*, Args...)) {
        const ClosureHolderBase* existing = nullptr;
        if (find(id, existing)) return false;
        m_handlers.emplace(id, std::make_unique<ClosureHolder<Args...>>(Closure<Args...>{user, function}));
        return true;
    }

    // True, with the holder, when `id` has a handler.
    bool find(int id, const ClosureHolderBase*& entry) const {
        auto it = m_handlers.find(id);
        if (it == m_handlers.end()) return false;
        entry = it->second.get();
        return true;
    }

    // The handler of `id` taken as the signature Args..., or null when there is none. A handler
    // of another signature also gives null (and is reported by the dispatcher).
    template <class... Args>
    const Closure<Args...>* handler(int id, bool* wrongSignature = nullptr) const {
        const ClosureHolderBase* entry = nullptr;
        if (!find(id, entry)) return nullptr;
        auto* holder = dynamic_cast<const ClosureHolder<Args...>*>(entry);
        if (holder == nullptr && wrongSignature != nullptr) *wrongSignature = true;
        return holder != nullptr ? &holder->closure : nullptr;
    }

private:
    std::map<int, std::unique_ptr<ClosureHolderBase>> m_handlers;
};

}  // namespace ZEM

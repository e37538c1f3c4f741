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
    const bool joined = contains(mListeners, listener);
    if (mDepth == 0) {
        if (!joined) mListeners.push_back(listener);
        return;
    }
    // An entry that waits for removal is still erased when the pass ends; the listener then
    // joins again at the end, so it hears nothing more of this pass either way.
    if ((joined && !isLeaving(listener)) || contains(mToAdd, listener)) return;
    mToAdd.push_back(listener);
}

void gDispatcher::removeListener(gListener* listener) {
    eraseFirst(mToAdd, listener);
    if (!contains(mListeners, listener)) return;
    if (mDepth == 0)
        eraseFirst(mListeners, listener);
    else if (!isLeaving(listener))
        mToRemove.push_back(listener);
}

bool gDispatcher::isLeaving(const gListener* listener) const {
    return std::find(mToRemove.begin(), mToRemove.end(), listener) != mToRemove.end();
}

void gDispatcher::post(const gEvent& event) {
    if (event.queued)
        mQueue.push_back(event.id);
    else
        deliver<>(event.id);
}

void gDispatcher::postString(const std::string& text) { deliver<std::string>(EVENT_ITEM_BOUGHT, text); }

void gDispatcher::postPropertyChanged(const std::string& key, ZCProperty* property) {
    deliver<std::string, ZCProperty*>(EVENT_PROPERTY_CHANGED, key, property);
}

void gDispatcher::flush() {
    if (mQueue.empty() || mFlushing) return;
    mFlushing = true;
    ++mDepth;
    for (std::size_t i = 0; i < mQueue.size(); ++i) {
        const int id = mQueue[i];
        const std::vector<gListener*> snapshot = mListeners;
        for (gListener* listener : snapshot) call<>(listener, id);
    }
    endPass();
    mQueue.clear();
    mFlushing = false;
}

void gDispatcher::endPass() {
    if (--mDepth == 0) applyPending();
}

void gDispatcher::applyPending() {
    for (gListener* listener : mToAdd) mListeners.push_back(listener);
    for (gListener* listener : mToRemove) eraseFirst(mListeners, listener);
    mToAdd.clear();
    mToRemove.clear();
}

}  // namespace ZEM

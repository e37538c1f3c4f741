#include "engine/graphics/objects/ZCObjectList.h"

#include <algorithm>

#include "engine/core/app/ZE_RESULT.h"

using ZEM::ZC_BASE;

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
    if (object) objects_.push_back(object);
}

size_t ZCObjectList::indexOf(const ZC_BASE* object, size_t hint) const {
    if (hint < objects_.size() && objects_[hint] == object) return hint;
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return size_t(it - objects_.begin());
}

int ZCObjectList::update() {
    if (objects_.empty() || paused) return int(objects_.size());
    drawing_ = false;
    current_ = nullptr;
    int answer = 0;
    for (size_t i = 0; i < objects_.size();) {
        previous_ = current_ ? current_ : objects_[i];
        current_ = objects_[i];
        if (current_->priority > previous_->priority) ++resortCount_;
        if (!passes(groupMode, groupLevel, current_->group)) {
            ++i;
            continue;
        }
        answer = current_->handleMessage(ZEM::MSG_TICK, 0.0f, 0.0f, 0.0f, nullptr);
        // The handler may have added or detached objects: find the ticked one again.
        size_t at = indexOf(current_, i);
        if (answer == ZEM::RESULT_DONE) {
            ZC_BASE* finished = current_;
            current_ = nullptr;
            if (at < objects_.size()) {
                objects_.erase(objects_.begin() + std::ptrdiff_t(at));
                delete finished;
                i = at;
            }
            continue;  // the next object moved into this place
        }
        if (answer == ZEM::RESULT_STOP) {
            current_ = nullptr;
            return ZEM::RESULT_STOP;
        }
        // When the object detached itself, the next one already stands at i.
        if (at < objects_.size()) i = at + 1;
    }
    current_ = nullptr;
    if (resortCount_ != 0) {
        // Stable, so objects of equal priority keep their order (and their draw order).
        std::stable_sort(objects_.begin(), objects_.end(),
                         [](const ZC_BASE* l, const ZC_BASE* r) { return l->priority > r->priority; });
        resortCount_ = 0;
    }
    return answer;
}

void ZCObjectList::draw() {
    drawing_ = true;
    for (size_t i = objects_.size(); i-- > 0;) {
        if (i >= objects_.size()) continue;  // a handler removed objects behind us
        current_ = objects_[i];
        if (!passes(layerMode, layerLevel, current_->layer)) continue;
        if (current_->handleMessage(ZEM::MSG_DRAW, 0.0f, 0.0f, 0.0f, nullptr) == ZEM::RESULT_STOP) break;
    }
    current_ = nullptr;
}

int ZCObjectList::sendMessage(int message, float a, float b, float c, void* argument, uint32_t id) {
    int answer = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        ZC_BASE* object = objects_[i];
        if (id != 0 && object->id != id) continue;
        answer = object->handleMessage(message, a, b, c, argument);
    }
    return answer;
}

bool ZCObjectList::detach(ZC_BASE* object) {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it == objects_.end()) return false;
    objects_.erase(it);
    object->listWord = 0;
    if (current_ == object) current_ = nullptr;
    return true;
}

void ZCObjectList::clear() {
    // Take the objects out first, so that a destructor that looks at this list sees it empty.
    std::deque<ZC_BASE*> doomed;
    doomed.swap(objects_);
    current_ = nullptr;
    previous_ = nullptr;
    for (ZC_BASE* object : doomed) delete object;
}

bool updateObjectSequence(ZCObjectQueue& queue) {
    if (queue.empty()) return false;
    while (!queue.empty()) {
        ZC_BASE* front = queue.front();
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

/*
 * Moves the target transform from page to page, by a timed move or by following the pointer. A
 * press inside rect starts a drag, pointer moves shift the target, and the release picks a page
 * and hands it to goToPage; the tick then runs the move, and its done callback makes targetPage
 * current and tells the delegate. pagePositions must match pageCount, pageOffset, turnType and
 * target before this, as goToPage refuses a page that has no position.
 */
#include "engine/gui/pages/ZCSlideEffect.h"

#include <cmath>

#include "engine/core/app/ZCFrameTimer.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_TRANSFORM.h"
#include "engine/gui/pages/ZCSlideEffectDelegate.h"

namespace {

// The frame timer's latest stamp in seconds (0 without a frame timer).
double clockSeconds() { return gFrameTimer ? static_cast<double>(gFrameTimer->latestStamp) / 1000.0 : 0.0; }

}  // namespace

ZCSlideEffect::ZCSlideEffect() {
    // The callback keeps this address, so the object must stay where it is for as long as moves
    // can finish.
    m_moveDone.userWord = reinterpret_cast<ZCCallback::Word>(this);
    m_moveDone.function = &ZCSlideEffect::onMoveFinished;
}

ZCSlideEffect::~ZCSlideEffect() { moves.clear(); }

int ZCSlideEffect::handleMessage(int message, float, float, float, void*) {
    switch (message) {
        case ZEM::MSG_TICK:
            moves.update();
            return 0;
        case ZEM::MSG_POINTER_PRESSED:
            onPress();
            return 0;
        case ZEM::MSG_POINTER_RELEASED:
            if (!dragging) return 0;
            dragging = false;
            return onRelease() ? ZEM::RESULT_STOP : 0;
        case ZEM::MSG_POINTER_MOVED:
            onMove();
            return 0;
        default:
            return 0;
    }
}

void ZCSlideEffect::computePagePositions() {
    pagePositions.clear();
    if (!target) return;
    for (int i = 0; i < pageCount; ++i) {
        // Page 0 is where the target stands at this call. With the target at x = 0 and an offset
        // of 1024, page 2 gets -2048: the target goes left to show the pages on the right.
        ZEM::ZS_TRANSFORM3 page = *target;
        page.parent = nullptr;
        // Vertical pages lie one below the other, as the pages' layout puts them.
        if (turnType == ZEM::SLIDE_VERTICAL)
            page.position.y -= static_cast<float>(i) * pageOffset.y;
        else
            page.position.x -= static_cast<float>(i) * pageOffset.x;
        pagePositions.push_back(page);
    }
}

void ZCSlideEffect::updateThresholds() {
    // A quarter of the rectangle's width: from left 112 to right 912 the margin is 200, so the
    // horizontal limits are 312 and 712.
    const float m = std::fabs(rect.left - rect.right) * 0.25f;
    limitLeft = rect.left;
    limitTop = rect.top;
    limitRight = rect.right;
    limitBottom = rect.bottom;
    switch (turnType) {
        case ZEM::SLIDE_HORIZONTAL:
            limitLeft = rect.left + m;
            limitRight = rect.right - m;
            break;
        case ZEM::SLIDE_VERTICAL:
            limitTop = rect.top + m;
            limitBottom = rect.bottom - m;
            break;
        default:
            limitLeft = limitTop = limitRight = limitBottom = 0.0f;
            break;
    }
}

bool ZCSlideEffect::goToPage(int k) {
    if (k < 0 || k >= pageCount || k >= static_cast<int>(pagePositions.size())) return false;
    // currentPage keeps the old page until the move is done; onMoveFinished then copies this one
    // over.
    targetPage = k;
    const ZEM::ZS_TRANSFORM3& page = pagePositions[k];
    float distance = 0.0f;
    if (target) {
        if (turnType == ZEM::SLIDE_HORIZONTAL)
            distance = std::fabs(page.position.x - target->position.x);
        else if (turnType == ZEM::SLIDE_VERTICAL)
            distance = std::fabs(page.position.y - target->position.y);
    }
    // A move of duration 0 (no distance, or no slide) lands on the page at its first tick.
    auto* move = new ZEM::ZC_BOT_TRANSFORM(speed > 0.0f ? distance / speed : 0.0f, target, page, 0.0f);
    move->setDoneCallback(m_moveDone);
    moves.add(move);
    return true;
}

int ZCSlideEffect::onMoveFinished(ZCCallback::Word self) {
    auto* effect = reinterpret_cast<ZCSlideEffect*>(self);
    effect->currentPage = effect->targetPage;
    if (effect->delegate) effect->delegate->onPageChanged(effect->currentPage, effect->currentPage);
    return 0;
}

void ZCSlideEffect::onPress() {
    if (!enabled || turnType == ZEM::MOMENTAL || !gMousePos) return;
    const float x = static_cast<float>(gMousePos->x), y = static_cast<float>(gMousePos->y);
    if (!(rect.left < x && x < rect.right && rect.top < y && y < rect.bottom)) return;
    dragging = true;
    lastX = gMousePos->x;
    lastY = gMousePos->y;
    pressTime = clockSeconds();
    moves.clear();  // a running page move stops where it is
    if (delegate) delegate->onDragStarted();
}

void ZCSlideEffect::onMove() {
    if (!dragging || !target || !gMousePos) return;
    if (turnType == ZEM::SLIDE_HORIZONTAL)
        target->position.x += static_cast<float>(gMousePos->x - lastX);
    else
        target->position.y += static_cast<float>(gMousePos->y - lastY);
    lastX = gMousePos->x;
    lastY = gMousePos->y;
}

bool ZCSlideEffect::onRelease() {
    // The press cleared the moves, so one present now was started during the drag; it keeps its
    // goal, and the release does not count as a drag.
    if (!moves.empty()) return false;
    int page = currentPage;
    float sx = 0.0f, dy = 0.0f;
    if (target && currentPage >= 0 && currentPage < static_cast<int>(pagePositions.size())) {
        // The shift is measured from the resting place of currentPage, not from the press. A slide
        // from page 0 to page 1 caught halfway, at an offset of 1024, therefore starts with sx at
        // -512.
        sx = target->position.x - pagePositions[currentPage].position.x;
        dy = std::fabs(target->position.y - pagePositions[currentPage].position.y);
    }
    const float dx = std::fabs(sx);
    if (turnType == ZEM::SLIDE_HORIZONTAL && dx >= TURN_DISTANCE) {
        // A quick drag turns by its direction alone, a negative sx meaning the next page. A slower
        // one turns only when the cursor ends beyond one of the limits.
        if (clockSeconds() - pressTime <= FLICK_TIME) {
            page = sx < 0.0f ? page + 1 : page - 1;
        } else if (gMousePos) {
            const float x = static_cast<float>(gMousePos->x);
            if (x < limitLeft)
                ++page;
            else if (x > limitRight)
                --page;
        }
    }
    // Before the first or past the last page goToPage refuses, and the target slides back to the
    // current one.
    if (!goToPage(page)) goToPage(currentPage);
    return (turnType == ZEM::SLIDE_HORIZONTAL ? dx : dy) >= DRAG_DISTANCE;
}

#pragma once
// Swipe paging: moves a target transform (the pages' transform) to the position at which a page
// is shown, with a timed move at a fixed speed, and lets the user drag the pages inside a
// rectangle. On release it decides from the drag's length, duration and end point whether to
// turn to the next page, the previous page or back to the current one:
//   - only horizontal drags of 100 px or more turn a page (vertical drags always snap back);
//   - released within 0.5 s it is a flick: to the left turns forward, to the right back;
//   - slower, the cursor must end beyond a quarter of the rectangle's width from its edge.
// A release after the pages moved 4 px or more answers RESULT_STOP, so the owner does not take
// it as a tap on an item. The press time comes from the frame timer's latest stamp.
#include <vector>

#include "engine/core/app/ZCCallback.h"
#include "engine/core/geometry/ZS_RECT.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "engine/graphics/objects/ZC_BASE.h"
#include "engine/gui/pages/ZE_SLIDE_TYPE.h"

class ZCSlideEffectDelegate;

class ZCSlideEffect : public ZEM::ZC_BASE {
public:
    static constexpr float DEFAULT_SPEED = 1500.0f;  // pixels per second
    static constexpr int TURN_DISTANCE = 100;        // shortest drag that turns a page
    static constexpr double FLICK_TIME = 0.5;        // longest drag that counts as a flick, seconds
    static constexpr int DRAG_DISTANCE = 4;          // shortest move that makes a release a drag's end

    ZCSlideEffect();
    // Deletes a running page move.
    ~ZCSlideEffect() override;

    // MSG_TICK runs the page move; MSG_POINTER_PRESSED, MSG_POINTER_MOVED and
    // MSG_POINTER_RELEASED drive the drag (the release answers RESULT_STOP when it ended a drag).
    int handleMessage(int message, float a, float b, float c, void* argument) override;

    // Starts the move to page k; false, with nothing changed, outside 0 to pageCount - 1.
    bool goToPage(int k);
    // One position per page: the target as it stands now, without parent, moved left by
    // i x the page offset for page i.
    void computePagePositions();
    // The flick limits: a quarter of the rectangle's width inside its edges along the turn axis.
    void updateThresholds();

    bool enabled = true;
    ZEM::ZE_SLIDE_TYPE turnType = ZEM::SLIDE_HORIZONTAL;
    int pageCount = 1;
    float speed = DEFAULT_SPEED;
    ZEM::ZS_RECT rect{412.0f, 284.0f, 612.0f, 484.0f};  // drags start only strictly inside it
    ZEM::ZS_VECTOR2 pageOffset{1024.0f, 768.0f};
    ZCSlideEffectDelegate* delegate = nullptr;
    ZEM::ZS_TRANSFORM3* target = nullptr;
    bool dragging = false;
    int currentPage = 0;
    int targetPage = 0;
    int lastX = 0;
    int lastY = 0;
    double pressTime = 0.0;  // seconds
    std::vector<ZEM::ZS_TRANSFORM3> pagePositions;
    float limitLeft = 0.0f;
    float limitTop = 0.0f;
    float limitRight = 0.0f;
    float limitBottom = 0.0f;
    ZCObjectList moves;  // the running page move

private:
    void onPress();
    void onMove();
    // True when the drag moved the pages DRAG_DISTANCE or more from the current page.
    bool onRelease();
    static int onMoveFinished(ZCCallback::Word self);

    ZCCallback m_moveDone;
};

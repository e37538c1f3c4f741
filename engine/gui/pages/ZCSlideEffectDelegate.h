#pragma once
// What a swipe pager tells its owner: a drag began, and a page move has finished on `page`
// (given twice: the page moved to and the page now current, which are the same).
class ZCSlideEffectDelegate {
public:
    virtual void onDragStarted() = 0;
    virtual void onPageChanged(int page, int currentPage) = 0;

protected:
    ~ZCSlideEffectDelegate() = default;
};

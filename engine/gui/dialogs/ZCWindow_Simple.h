#pragma once
// A window with no behaviour of its own (_type "G_WINDOW_SIMPLE"): clicks reach only its click
// closure.
#include "engine/gui/windows/ZCWindow.h"

class ZCWindow_Simple : public ZCWindow {
public:
    ~ZCWindow_Simple() override = default;
    void onControl(int) override {}
};

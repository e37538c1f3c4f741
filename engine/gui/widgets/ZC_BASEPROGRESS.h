#pragma once
// The base of widgets that show a value along a track: applyValue lays the widget out for the
// value it holds now.
#include "engine/gui/base/ZC_GUI_OBJECT.h"

namespace ZEM {

class ZC_BASEPROGRESS : public ZC_GUI_OBJECT {
public:
    using ZC_GUI_OBJECT::ZC_GUI_OBJECT;

    virtual void applyValue() = 0;
};

}  // namespace ZEM

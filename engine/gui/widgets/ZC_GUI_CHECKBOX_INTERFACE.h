#pragma once
// What every two-state widget offers; the game reads and sets check boxes and switches only
// through it, never through their frames.
#include "engine/gui/base/ZC_GUI_OBJECT.h"

namespace ZEM {

class ZC_GUI_CHECKBOX_INTERFACE : public ZC_GUI_OBJECT {
public:
    using ZC_GUI_OBJECT::ZC_GUI_OBJECT;

    virtual bool isChecked() = 0;
    // `immediate` asks a widget that animates its change to skip the animation.
    virtual void setChecked(bool checked, bool immediate) = 0;
};

}  // namespace ZEM

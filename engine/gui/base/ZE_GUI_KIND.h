#pragma once
// The kind code each widget's constructor stores, so that code walking a tree (label
// localisation, for one) can tell the widget types apart without casts.
#include <cstdint>

namespace ZEM {

enum ZE_GUI_KIND : std::int32_t {
    GUI_KIND_NONE = 0,  // plain object (the tree root), page numbers, simple slider, slider base
    GUI_KIND_BUTTON5 = 1,
    GUI_KIND_CHECKBOX5 = 2,
    GUI_KIND_LINEBOX = 4,
    GUI_KIND_PROGRESS_BAR = 5,
    GUI_KIND_PANEL = 7,
    GUI_KIND_IMAGE = 9,
    GUI_KIND_SLIDER13 = 11,
    GUI_KIND_WLABEL = 13,
    GUI_KIND_LISTBOX = 14,
    GUI_KIND_PANEL9 = 15,
    GUI_KIND_CHECKBOX_IOS = 16,
};

}  // namespace ZEM

#pragma once
// The widget of a tree that a window's code relies on by id: found only when it is of the kind
// the code expects, so a window file that puts another kind of widget under that id leaves the
// window without it rather than with a wrongly typed pointer.
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "engine/gui/base/ZE_GUI_KIND.h"

namespace ZEM {

// The widget `id` of the tree below `root` when it is of `kind`, else null.
template <class W>
W* findWidgetOfKind(ZC_GUI_OBJECT* root, int id, ZE_GUI_KIND kind) {
    ZC_GUI_OBJECT* widget = root ? root->findById(id) : nullptr;
    return widget && widget->kind == kind ? static_cast<W*>(widget) : nullptr;
}

}  // namespace ZEM

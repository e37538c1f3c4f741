#pragma once
// Anchor of a sprite, text or widget: rows top, middle, bottom; columns left, middle, right.

namespace ZEM {

enum ZE_HOT_SPOT : int {
    HS_UL = 0,
    HS_MU = 1,
    HS_UR = 2,
    HS_ML = 3,
    HS_MID = 4,
    HS_MR = 5,
    HS_DL = 6,
    HS_MD = 7,
    HS_DR = 8,
};

}  // namespace ZEM

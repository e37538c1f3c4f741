/*
 * Turns each emblem into a yes-or-no test of one point, built from the toolkit's inside tests and
 * plain range checks. A shape is the union of its parts, so an emblem has a single colour and
 * inner detail can show only as gaps. The test keeps no state between calls, and points may come
 * in any order.
 */
#include "Emblems.h"

#include <cmath>

#include "Draw.h"

namespace imagegen {

bool inEmblem(Emblem e, double u, double v) {
    switch (e) {
        case Emblem::Grid: {  // a small nonogram: three by three cells, five of them filled
            static const bool filled[3][3] = {{true, false, true}, {false, true, false}, {true, false, true}};
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c) {
                    // Cells of 0.4 at a pitch of 0.46 leave gaps of 0.06 and span -0.66 to 0.66,
                    // centred on the picture.
                    const double x0 = -0.66 + c * 0.46, y0 = -0.66 + r * 0.46;
                    const bool in = u >= x0 && u <= x0 + 0.4 && v >= y0 && v <= y0 + 0.4;
                    // An unfilled cell keeps a rim 0.07 wide: (0, -0.46), the middle of the top
                    // centre cell, is outside, while (-0.17, -0.46) is on its rim.
                    const bool frame = in && (u < x0 + 0.07 || u > x0 + 0.33 || v < y0 + 0.07 || v > y0 + 0.33);
                    if (in && (filled[r][c] || frame)) return true;
                }
            return false;
        }
        case Emblem::Flag:  // a pennant on its pole: a pack finished
            return (u >= -0.4 && u <= -0.26 && v >= -0.7 && v <= 0.72) ||
                   inPolygon(u, v, {{-0.26, -0.7}, {0.72, -0.38}, {-0.26, -0.04}}) ||
                   (std::fabs(u + 0.33) <= 0.3 && v >= 0.62 && v <= 0.74);
        case Emblem::Bulb: return inBulb(u, v);
        case Emblem::NoBulb: {  // the bulb struck through
            const double slash = segmentDistance(u, v, -0.62, -0.72, 0.62, 0.62);
            // The bulb is cut away to 0.17 from the slash, leaving a clear band on both sides of
            // the stroke.
            return (inBulb(u, v) && slash > 0.17) || slash < 0.07;
        }
        case Emblem::Check:
            // Both strokes share the point (-0.16, 0.44), so they join without a notch.
            return segmentDistance(u, v, -0.58, 0.02, -0.16, 0.44) < 0.14 ||
                   segmentDistance(u, v, -0.16, 0.44, 0.62, -0.46) < 0.14;
        case Emblem::Clock: {
            const double d = std::sqrt(u * u + v * v);
            return (d >= 0.52 && d <= 0.68) || segmentDistance(u, v, 0, 0, 0, -0.4) < 0.08 ||
                   segmentDistance(u, v, 0, 0, 0.3, 0.08) < 0.08;
        }
        case Emblem::Heart: return inHeart(u, v, 0.7);
        case Emblem::Star1: return inFivePointStar(u, v, 0, 0.06, 0.74);
        case Emblem::Star2: return inFivePointStar(u, v, -0.38, 0.06, 0.44) || inFivePointStar(u, v, 0.38, 0.06, 0.44);
        case Emblem::Star3:
            return inFivePointStar(u, v, -0.5, 0.22, 0.36) || inFivePointStar(u, v, 0, -0.24, 0.42) ||
                   inFivePointStar(u, v, 0.5, 0.22, 0.36);
        case Emblem::Coin1: return inCoin(u, v, 0, 0, 0.6);
        case Emblem::Coin2: return inCoin(u, v, -0.3, 0.12, 0.42) || inCoin(u, v, 0.3, -0.12, 0.42);
        case Emblem::Coin3:
            return inCoin(u, v, -0.4, 0.25, 0.34) || inCoin(u, v, 0.4, 0.25, 0.34) || inCoin(u, v, 0, -0.3, 0.34);
        case Emblem::Crown:
            return inPolygon(u, v, {{-0.66, 0.4}, {-0.66, -0.34}, {-0.33, 0.02}, {0, -0.52}, {0.33, 0.02}, {0.66, -0.34}, {0.66, 0.4}}) ||
                   (std::fabs(u) <= 0.66 && v >= 0.48 && v <= 0.62);
        case Emblem::Shield: {
            if (v < -0.62 || v > 0.72) return false;
            // The sides are straight down to 0.05, then taper to a point at 0.72: at v = 0.385 the
            // half width is 0.28.
            const double half = v < 0.05 ? 0.56 : 0.56 * (0.72 - v) / 0.67;
            return std::fabs(u) <= half;
        }
        case Emblem::HeartPlus: return inHeart(u, v, 0.74);
    }
    return false;
}

}  // namespace imagegen

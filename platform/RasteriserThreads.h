#pragma once
// The threads of Mesa's software rasteriser (llvmpipe), where the game draws without a GPU: one
// per core by default. Every scene it draws wakes each of them, and a frame of the game redraws
// a few small places, so on a machine with many cores waking them cost far more than they draw
// (200 clicks on a 25 x 25 field: 2.7 s of CPU on 2 threads, 3.5 s on 3, 6.8 s on 15). Two still
// draw a whole frame of the design size at about 55 frames a second.
namespace plat {

// The threads the rasteriser is given when the environment names none.
constexpr int kRasteriserThreads = 2;

// Sets LP_NUM_THREADS to kRasteriserThreads for this process unless it is set (the player's
// own choice stays). Takes effect for GL contexts made afterwards, before the first one.
void limitRasteriserThreads();

}  // namespace plat

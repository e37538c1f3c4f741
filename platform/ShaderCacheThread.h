#pragma once
// Mesa's on-disk shader cache writes its entries on a thread of its own at the lowest priority
// (nice 19, SCHED_BATCH), which lives as long as the GL library. When the game ends, the kernel
// frees the process's memory on whichever of its threads ends last; on a machine as busy as its
// cores that thread is often the cache writer, which gets a few percent of a processor, so a
// game holding half a gigabyte (a players.xml of 100,000 players) took up to seconds to end
// after a close while it loaded (and after any close). Without the cache the game's shaders are
// compiled at each start: about 0.17 s of the drawing thread's time with the software
// rasteriser, once, before the first frame.
namespace plat {

// Sets MESA_SHADER_CACHE_DISABLE to "true" for this process unless it is set (the player's own
// choice stays). Takes effect for GL libraries loaded afterwards.
void keepShaderCacheThreadOut();

}  // namespace plat

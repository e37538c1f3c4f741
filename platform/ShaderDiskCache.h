#pragma once
// Mesa's on-disk shader cache writes from a thread of its own at the lowest priority (nice 19).
// Whichever thread of a process ends last frees the process's memory, and when that is this
// one on a busy machine it gets a few milliseconds every half second: a game closed while its
// content loads (half a gigabyte in memory) then took seconds to end instead of a tenth. The
// game's few shaders build in a moment, so it does without the cache and the thread.
namespace plat {

// Sets MESA_SHADER_CACHE_DISABLE for this process unless it is set (the player's own choice
// stays). Takes effect for GL contexts made afterwards, before the first one.
void keepShaderCacheOffDisk();

}  // namespace plat

/*
 * Sets the variable with overwrite 0, so repeated calls change nothing.
 */
#include "platform/ShaderDiskCache.h"

#include <cstdlib>

namespace plat {

void keepShaderCacheOffDisk() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 0); }

}  // namespace plat

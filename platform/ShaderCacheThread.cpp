/*
 * Sets a default through setenv: overwrite 0 keeps even an empty value.
 */
#include "platform/ShaderCacheThread.h"

#include <cstdlib>

namespace plat {

void keepShaderCacheThreadOut() { setenv("MESA_SHADER_CACHE_DISABLE", "true", 0); }

}  // namespace plat

/*
 * Puts the default thread count in the environment; setenv's final 0 keeps an existing value.
 */
#include "platform/RasteriserThreads.h"

#include <cstdlib>
#include <string>

namespace plat {

void limitRasteriserThreads() { setenv("LP_NUM_THREADS", std::to_string(kRasteriserThreads).c_str(), 0); }

}  // namespace plat

/*
 * Defines the stop flag, which starts clear.
 */
#include "engine/core/app/gLoadingStop.h"

std::atomic<bool> gLoadingStop{false};

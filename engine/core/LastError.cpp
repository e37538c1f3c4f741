/*
 * Defines the shared error text, which starts as a non-empty banner, so emptiness cannot signal
 * "no error yet".
 */
#include "engine/core/LastError.h"

std::string gLastError = "Created with Zemvo2";

/*
 * Defines the shared error text, which is not empty even before any failure.
 */
#include "engine/core/resources/LastError.h"

std::string gLastError = "Created with Zemvo2";

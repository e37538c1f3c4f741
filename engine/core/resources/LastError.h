#pragma once
// The engine's last-error text. Nothing in the program reads it; it is kept for diagnosis
// (a debugger or a test can look at it after start-up).
#include <string>

extern std::string gLastError;

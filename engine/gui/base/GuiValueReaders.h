#pragma once
// How GUI descriptions write their values. Numbers are read from the start of the text (white
// space skipped, then the longest number), the rest is ignored, and no number reads 0. Lists of
// numbers are split at every single space, so two spaces in a row make an empty part, which
// reads 0.
#include <cstdint>

std::int32_t readGuiInt(const char* text);
std::uint32_t readGuiUInt(const char* text);
float readGuiFloat(const char* text);
// True when the first character is 1, t, T, y or Y; anything else, the empty text included, is
// false.
bool readGuiBool(const char* text);
// "A R G B" as four decimal numbers into one ARGB word; `fallback` with fewer than four.
std::uint32_t readGuiArgb(const char* text, std::uint32_t fallback);
// One hexadecimal AARRGGBB number (an optional 0x).
std::uint32_t readGuiHexColor(const char* text);
// "x y"; false, with x and y untouched, with fewer than two parts.
bool readGuiPair(const char* text, float& x, float& y);
// "a b" as two integers; 0 0 with fewer than two parts.
void readGuiIntPair(const char* text, int& a, int& b);
// `count` numbers; false, with `out` untouched, with fewer parts.
bool readGuiFloats(const char* text, float* out, int count);

#pragma once
// A 32-bit colour: bytes from the low one up blue, green, red, alpha, so that the word read as
// a whole is ARGB (0xAARRGGBB), the form vertices and settings use.
//
// XML writes a colour in one of two forms, and each format says which: four decimal numbers
// "A R G B" (parse) or one hexadecimal number AARRGGBB with an optional 0x (parseHex).
#include <cstdint>
#include <string>

namespace ZEM {

struct ZS_COLOR {
    std::uint8_t b = 0;
    std::uint8_t g = 0;
    std::uint8_t r = 0;
    std::uint8_t a = 0;

    static ZS_COLOR fromU32(std::uint32_t argb);
    std::uint32_t toU32() const;

    // "A R G B" in decimal, each number's low 8 bits kept (a part without a leading integer
    // reads 0). With fewer than four parts nothing changes and the answer is false.
    bool parse(const std::string& text);
    // One hexadecimal AARRGGBB number: digits up to the first other character, 0 when none.
    void parseHex(const std::string& text);
};

}  // namespace ZEM

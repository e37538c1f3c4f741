#pragma once
// A value offered to a trophy's condition (a count, a time, a flag), and a condition's target.
// Only the form named by the condition's type is compared; the others stay 0.
#include <cstdint>
#include <string>

struct ZS_TROPHY_VALUE {
    enum Type : int { TYPE_BOOL = 0, TYPE_FLOAT = 1, TYPE_INT = 2, TYPE_UINT = 3 };

    std::string name;  // must equal the condition's name (the game leaves both empty)
    bool boolValue = false;
    float floatValue = 0.0f;
    std::int32_t intValue = 0;
    std::uint32_t uintValue = 0;
    Type type = TYPE_BOOL;
};

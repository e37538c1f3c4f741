#pragma once
// A trophy's condition on one named value: a target and a comparison, read from an element
//   <condition value_type="uint" value="10" operator=">=" name=""/>
// "value_type" is "bool", "float", "int" or "uint" (anything else: bool); "operator" is one of
// > < == != >= <= (anything else: >=); "name" is optional.
#include <pugixml.hpp>

#include "engine/gamedata/trophies/ZS_TROPHY_VALUE.h"

struct ZS_TROPHY_CONDITION {
    enum Operator : int {
        OP_GREATER = 0,
        OP_LESS = 1,
        OP_EQUAL = 2,
        OP_NOT_EQUAL = 3,
        OP_GREATER_EQUAL = 4,
        OP_LESS_EQUAL = 5,
    };

    ZS_TROPHY_VALUE target;
    Operator op = OP_GREATER_EQUAL;

    // Reads a condition element; false (and `out` untouched) when "value_type", "value" or
    // "operator" is missing.
    static bool read(const pugi::xml_node& element, ZS_TROPHY_CONDITION& out);

    // How far `value` is towards the target: 0.0 unless the names are equal. The comparisons
    // give 1.0 or 0.0; "==" and ">=" give the ratio value / target for numbers (integer
    // division for int and uint, so it reaches 1 only at value >= target) and equality for
    // bool. An int or uint target of 0 gives 1.0 for a positive value and 0.0 otherwise, as
    // the float ratio would (infinity or NaN), instead of dividing by zero.
    double progress(const ZS_TROPHY_VALUE& value) const;
};

ZS_TROPHY_VALUE::Type parseTrophyValueType(const char* text);
ZS_TROPHY_CONDITION::Operator parseTrophyOperator(const char* text);

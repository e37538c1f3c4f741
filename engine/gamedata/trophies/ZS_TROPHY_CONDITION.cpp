/*
 * Turns a condition element into a typed target with an operator, and measures reported values
 * against it. read() settles the type first, because it decides which field of the target the text
 * is parsed into; progress() later compares that same field on both sides. The four types share
 * compare(), which answers the yes-or-no operators itself and hands "==" and ">=" to a ratio
 * function supplied by the type.
 */
#include "engine/gamedata/trophies/ZS_TROPHY_CONDITION.h"

#include <cstring>

#include "engine/core/text/ZTextUtils.h"

namespace {

const char* const kValueType = "value_type";
const char* const kValue = "value";
const char* const kOperator = "operator";
const char* const kName = "name";

// The comparisons shared by every type; `ratio` answers "==" and ">=".
template <class T, class Ratio>
double compare(T v, T t, ZS_TROPHY_CONDITION::Operator op, Ratio ratio) {
    switch (op) {
        case ZS_TROPHY_CONDITION::OP_GREATER: return v > t ? 1.0 : 0.0;
        case ZS_TROPHY_CONDITION::OP_LESS: return v < t ? 1.0 : 0.0;
        case ZS_TROPHY_CONDITION::OP_NOT_EQUAL: return v != t ? 1.0 : 0.0;  // NaN too
        case ZS_TROPHY_CONDITION::OP_LESS_EQUAL: return v <= t ? 1.0 : 0.0;
        case ZS_TROPHY_CONDITION::OP_EQUAL:
        case ZS_TROPHY_CONDITION::OP_GREATER_EQUAL: return ratio(v, t);
    }
    // Reached only when `op` holds a number outside the enumerators; such a condition has no
    // progress.
    return 0.0;
}

}  // namespace

ZS_TROPHY_VALUE::Type parseTrophyValueType(const char* text) {
    if (std::strcmp(text, "float") == 0) return ZS_TROPHY_VALUE::TYPE_FLOAT;
    if (std::strcmp(text, "int") == 0) return ZS_TROPHY_VALUE::TYPE_INT;
    if (std::strcmp(text, "uint") == 0) return ZS_TROPHY_VALUE::TYPE_UINT;
    // "bool" needs no test of its own, as it ends here with every unknown text. The comparison is
    // case-sensitive, so "Float" also gives bool.
    return ZS_TROPHY_VALUE::TYPE_BOOL;
}

ZS_TROPHY_CONDITION::Operator parseTrophyOperator(const char* text) {
    static const struct {
        const char* text;
        ZS_TROPHY_CONDITION::Operator op;
    } operators[] = {
        {">", ZS_TROPHY_CONDITION::OP_GREATER},        {"<", ZS_TROPHY_CONDITION::OP_LESS},
        {"==", ZS_TROPHY_CONDITION::OP_EQUAL},         {"!=", ZS_TROPHY_CONDITION::OP_NOT_EQUAL},
        {">=", ZS_TROPHY_CONDITION::OP_GREATER_EQUAL}, {"<=", ZS_TROPHY_CONDITION::OP_LESS_EQUAL},
    };
    // The whole text has to match: "<" with a space beside it is not found and becomes ">=".
    for (const auto& entry : operators)
        if (std::strcmp(text, entry.text) == 0) return entry.op;
    return ZS_TROPHY_CONDITION::OP_GREATER_EQUAL;
}

bool ZS_TROPHY_CONDITION::read(const pugi::xml_node& element, ZS_TROPHY_CONDITION& out) {
    const pugi::xml_attribute type = element.attribute(kValueType);
    const pugi::xml_attribute value = element.attribute(kValue);
    const pugi::xml_attribute op = element.attribute(kOperator);
    // Tests presence, not content: an attribute that is there but empty passes, and an empty
    // operator then becomes ">=".
    if (!type || !value || !op) return false;
    ZS_TROPHY_CONDITION condition;
    condition.target.name = element.attribute(kName).value();
    condition.target.type = parseTrophyValueType(type.value());
    switch (condition.target.type) {
        case ZS_TROPHY_VALUE::TYPE_BOOL: condition.target.boolValue = value.as_bool(); break;
        case ZS_TROPHY_VALUE::TYPE_FLOAT: tryParseFloat(value.value(), condition.target.floatValue); break;
        case ZS_TROPHY_VALUE::TYPE_INT: tryParseInt(value.value(), condition.target.intValue); break;
        case ZS_TROPHY_VALUE::TYPE_UINT: tryParseUInt(value.value(), condition.target.uintValue); break;
    }
    condition.op = parseTrophyOperator(op.value());
    out = condition;
    return true;
}

double ZS_TROPHY_CONDITION::progress(const ZS_TROPHY_VALUE& value) const {
    if (value.name != target.name) return 0.0;
    // The target's type alone picks the field; `value.type` is not looked at, so the caller has to
    // fill the field this condition compares.
    switch (target.type) {
        case ZS_TROPHY_VALUE::TYPE_BOOL:
            // Flags are compared as 0 and 1, so ">" with a false target is met by true.
            return compare(int(value.boolValue), int(target.boolValue), op,
                           [](int v, int t) { return v == t ? 1.0 : 0.0; });
        case ZS_TROPHY_VALUE::TYPE_FLOAT:
            // Unlike the integer forms this keeps fractions: 5 against 10 gives 0.5, and 12
            // against 10 gives 1.2 for "==" as well as for ">=".
            return compare(value.floatValue, target.floatValue, op, [](float v, float t) { return double(v / t); });
        case ZS_TROPHY_VALUE::TYPE_INT:
            return compare(value.intValue, target.intValue, op, [](std::int32_t v, std::int32_t t) {
                if (t == 0) return v > 0 ? 1.0 : 0.0;
                // In 64 bits: the lowest int divided by -1 does not fit 32 bits.
                return double(std::int64_t(v) / std::int64_t(t));
            });
        case ZS_TROPHY_VALUE::TYPE_UINT:
            // Unsigned division cannot overflow, so this needs no widening to 64 bits as the int
            // form does.
            return compare(value.uintValue, target.uintValue, op, [](std::uint32_t v, std::uint32_t t) {
                if (t == 0) return v > 0 ? 1.0 : 0.0;
                return double(v / t);
            });
    }
    return 0.0;
}

#pragma once
// One argument of the wide formatter, with its kind: an integer (any integral or enumeration
// type), a real number (float or double) or a wide text (a wide string pointer, which may be
// null, or a std::wstring). The formatter matches each directive against the kind of its
// argument, so a format that comes from data (a localised label text, say) can never make it
// read an argument as something it is not. Types no directive takes are refused when the call
// is compiled.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace ZEM {

struct ZS_FORMAT_ARG {
    enum Kind : std::uint8_t { NONE, INTEGER, REAL, TEXT };

    ZS_FORMAT_ARG() = default;
    template <class T>
        requires(std::is_integral_v<T> || std::is_enum_v<T>)
    ZS_FORMAT_ARG(T value) : kind(INTEGER) {
        if constexpr (std::is_enum_v<T>) {
            setInteger(static_cast<std::underlying_type_t<T>>(value));
        } else {
            setInteger(value);
        }
    }
    template <class T>
        requires std::is_floating_point_v<T>
    ZS_FORMAT_ARG(T value) : kind(REAL), real(static_cast<double>(value)) {}
    ZS_FORMAT_ARG(const wchar_t* value) : kind(TEXT), text(value) {}
    ZS_FORMAT_ARG(std::nullptr_t) : kind(TEXT), text(nullptr) {}
    ZS_FORMAT_ARG(const std::wstring& value) : kind(TEXT), text(value.c_str()) {}

    Kind kind = NONE;
    bool negative = false;              // INTEGER: below 0
    unsigned long long magnitude = 0;   // INTEGER: the absolute value
    double real = 0.0;                  // REAL
    const wchar_t* text = nullptr;      // TEXT

private:
    template <class T>
    void setInteger(T value) {
        if constexpr (std::is_signed_v<T>) {
            negative = value < 0;
            // The magnitude of the most negative value too, without overflowing its type.
            magnitude = negative ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        } else {
            magnitude = static_cast<unsigned long long>(value);
        }
    }
};

// The arguments of one call, in order.
template <class... Args>
std::array<ZS_FORMAT_ARG, sizeof...(Args)> formatArgs(const Args&... args) {
    return {ZS_FORMAT_ARG(args)...};
}

}  // namespace ZEM

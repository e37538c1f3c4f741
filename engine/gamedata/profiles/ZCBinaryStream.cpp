/*
 * Turns numbers and texts into bytes and back, over one string that grows at its end and is read
 * from a moving position. The typed calls go through two templates that copy a value's bits to or
 * from an unsigned integer, and from there to two byte loops that test ok first. Nothing in the
 * bytes marks a type, so reads must repeat the order and types of the writes.
 */
#include "engine/gamedata/profiles/ZCBinaryStream.h"

#include <cstring>
#include <type_traits>

void ZCBinaryStream::writeLittle(std::uint64_t value, int byteCount) {
    if (!ok) return;
    // The lowest byte goes first whatever the machine's own order: 258 in four bytes becomes 2, 1,
    // 0, 0.
    for (int i = 0; i < byteCount; ++i) m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool ZCBinaryStream::readLittle(std::uint64_t& value, int byteCount) {
    if (!ok) return false;
    // m_read moves only after such a test and so never passes the size, which keeps this unsigned
    // difference from wrapping.
    if (m_bytes.size() - m_read < static_cast<std::size_t>(byteCount)) {
        ok = false;
        return false;
    }
    value = 0;
    for (int i = 0; i < byteCount; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(m_bytes[m_read + i])) << (8 * i);
    m_read += byteCount;
    return true;
}

// Both directions keep the bits: integers as their unsigned form, floats as their IEEE bits.
template <class T>
using StoredBits = std::conditional_t<sizeof(T) == 8, std::uint64_t,
                                      std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint8_t>>;

template <class T>
void ZCBinaryStream::writeAs(T value) {
    StoredBits<T> bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeLittle(bits, sizeof(T));
}

void ZCBinaryStream::writeU8(std::uint8_t value) { writeAs(value); }

void ZCBinaryStream::writeU32(std::uint32_t value) { writeAs(value); }

void ZCBinaryStream::writeI32(std::int32_t value) { writeAs(value); }

void ZCBinaryStream::writeI64(std::int64_t value) { writeAs(value); }

void ZCBinaryStream::writeF32(float value) { writeAs(value); }

void ZCBinaryStream::writeF64(double value) { writeAs(value); }

void ZCBinaryStream::writeText(const std::string& text) {
    writeU32(static_cast<std::uint32_t>(text.size()));
    if (ok) m_bytes += text;
}

template <class T>
bool ZCBinaryStream::readAs(T& out) {
    std::uint64_t value;
    if (!readLittle(value, sizeof(T))) return false;
    const StoredBits<T> bits = static_cast<StoredBits<T>>(value);
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

bool ZCBinaryStream::readU8(std::uint8_t& out) { return readAs(out); }

bool ZCBinaryStream::readU32(std::uint32_t& out) { return readAs(out); }

bool ZCBinaryStream::readI32(std::int32_t& out) { return readAs(out); }

bool ZCBinaryStream::readI64(std::int64_t& out) { return readAs(out); }

bool ZCBinaryStream::readF32(float& out) { return readAs(out); }

bool ZCBinaryStream::readF64(double& out) { return readAs(out); }

bool ZCBinaryStream::readText(std::string& out) {
    std::uint32_t length;
    if (!readU32(length)) return false;
    // The four length bytes are consumed by now, so a text cut short leaves the position after
    // them, with ok cleared.
    if (m_bytes.size() - m_read < length) {
        ok = false;
        return false;
    }
    out.assign(m_bytes, m_read, length);
    m_read += length;
    return true;
}

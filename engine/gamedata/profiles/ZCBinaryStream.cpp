#include "engine/gamedata/profiles/ZCBinaryStream.h"

#include <cstring>

void ZCBinaryStream::writeLittle(std::uint64_t value, int byteCount) {
    if (!ok) return;
    for (int i = 0; i < byteCount; ++i) mBytes.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

bool ZCBinaryStream::readLittle(std::uint64_t& value, int byteCount) {
    if (!ok) return false;
    if (mBytes.size() - mRead < static_cast<std::size_t>(byteCount)) {
        ok = false;
        return false;
    }
    value = 0;
    for (int i = 0; i < byteCount; ++i)
        value |= std::uint64_t(static_cast<unsigned char>(mBytes[mRead + i])) << (8 * i);
    mRead += byteCount;
    return true;
}

void ZCBinaryStream::writeU8(std::uint8_t value) { writeLittle(value, 1); }

void ZCBinaryStream::writeU32(std::uint32_t value) { writeLittle(value, 4); }

void ZCBinaryStream::writeI32(std::int32_t value) { writeLittle(static_cast<std::uint32_t>(value), 4); }

void ZCBinaryStream::writeI64(std::int64_t value) { writeLittle(static_cast<std::uint64_t>(value), 8); }

void ZCBinaryStream::writeF32(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeLittle(bits, 4);
}

void ZCBinaryStream::writeF64(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeLittle(bits, 8);
}

void ZCBinaryStream::writeText(const std::string& text) {
    writeU32(static_cast<std::uint32_t>(text.size()));
    if (ok) mBytes += text;
}

bool ZCBinaryStream::readU8(std::uint8_t& out) {
    std::uint64_t value;
    if (!readLittle(value, 1)) return false;
    out = static_cast<std::uint8_t>(value);
    return true;
}

bool ZCBinaryStream::readU32(std::uint32_t& out) {
    std::uint64_t value;
    if (!readLittle(value, 4)) return false;
    out = static_cast<std::uint32_t>(value);
    return true;
}

bool ZCBinaryStream::readI32(std::int32_t& out) {
    std::uint32_t value;
    if (!readU32(value)) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

bool ZCBinaryStream::readI64(std::int64_t& out) {
    std::uint64_t value;
    if (!readLittle(value, 8)) return false;
    out = static_cast<std::int64_t>(value);
    return true;
}

bool ZCBinaryStream::readF32(float& out) {
    std::uint32_t bits;
    if (!readU32(bits)) return false;
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

bool ZCBinaryStream::readF64(double& out) {
    std::uint64_t bits;
    if (!readLittle(bits, 8)) return false;
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

bool ZCBinaryStream::readText(std::string& out) {
    std::uint32_t length;
    if (!readU32(length)) return false;
    if (mBytes.size() - mRead < length) {
        ok = false;
        return false;
    }
    out.assign(mBytes, mRead, length);
    mRead += length;
    return true;
}

#pragma once
// The byte stream of the binary profile form: little-endian integers and IEEE floats, texts as
// an unsigned 32-bit byte length followed by the UTF-8 bytes. Every read and write happens only
// while `ok` is set; a read past the end clears it, so a short or broken input ends the reading
// of everything after the gap without reading garbage.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class ZCBinaryStream {
public:
    // An empty stream to write into.
    ZCBinaryStream() = default;
    // A stream that reads `bytes` from the start.
    explicit ZCBinaryStream(std::string bytes) : m_bytes(std::move(bytes)) {}

    bool ok = true;

    // Everything written so far (or the bytes being read).
    const std::string& bytes() const { return m_bytes; }
    std::size_t readPosition() const { return m_read; }

    void writeU8(std::uint8_t value);
    void writeU32(std::uint32_t value);
    void writeI32(std::int32_t value);
    void writeI64(std::int64_t value);
    void writeF32(float value);
    void writeF64(double value);
    void writeText(const std::string& text);

    // Each answers true when the value was read; false, with `out` untouched, when the stream
    // was not ok or the bytes ran out (which clears `ok`).
    bool readU8(std::uint8_t& out);
    bool readU32(std::uint32_t& out);
    bool readI32(std::int32_t& out);
    bool readI64(std::int64_t& out);
    bool readF32(float& out);
    bool readF64(double& out);
    // A length beyond the bytes left fails before anything is allocated.
    bool readText(std::string& out);

private:
    void writeLittle(std::uint64_t value, int byteCount);
    bool readLittle(std::uint64_t& value, int byteCount);
    template <class T>
    void writeAs(T value);
    template <class T>
    bool readAs(T& out);

    std::string m_bytes;
    std::size_t m_read = 0;
};

#pragma once
// Reads one content file whole: a plain file as it is, or a "zemlzo" file (the tag "zemlzo",
// the unpacked size as a little-endian 32-bit number, then an LZO1X stream) unpacked.
// open() reports the content size; the caller gives read() a buffer of at least that size.
#include <cstdint>
#include <cstdio>
#include <string>

class ZCFileReader {
public:
    ZCFileReader() = default;
    ~ZCFileReader();
    ZCFileReader(const ZCFileReader&) = delete;
    ZCFileReader& operator=(const ZCFileReader&) = delete;

    // False when a file is open already, the file cannot be opened, or a "zemlzo" file ends
    // before its size field.
    bool open(const std::string& path);
    // Fills `destination` with exactly contentSize() bytes; false when there is no open file,
    // no destination, the read comes short, or the packed data does not unpack to exactly the
    // stated size. Never writes more than contentSize() bytes.
    bool read(unsigned char* destination);
    void close();

    uint32_t contentSize() const { return m_contentSize; }
    bool compressed() const { return m_compressed; }
    // False when a "zemlzo" file states more bytes than its packed data could ever unpack to,
    // so the caller need not reserve memory for a size that cannot be right.
    bool sizeIsPossible() const;

private:
    std::FILE* m_file = nullptr;
    uint64_t m_fileSize = 0;
    uint32_t m_contentSize = 0;
    bool m_compressed = false;
};

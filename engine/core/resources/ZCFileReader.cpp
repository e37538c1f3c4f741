#include "engine/core/resources/ZCFileReader.h"

#include <lzo/lzo1x.h>

#include <cstring>
#include <memory>
#include <new>

#include "platform/PlatformFiles.h"

namespace {

constexpr char kTag[6] = {'z', 'e', 'm', 'l', 'z', 'o'};
constexpr uint64_t kHeaderSize = 10;

// lzo_init checks the library against its headers; once per process is enough.
bool lzoReady() {
    static const bool ready = lzo_init() == LZO_E_OK;
    return ready;
}

}  // namespace

ZCFileReader::~ZCFileReader() { close(); }

bool ZCFileReader::open(const std::string& path) {
    if (m_file) return false;
    // Only a regular file is content: a FIFO, a folder or a device under the content's name is
    // refused at once (never waited on, and no size of one is taken).
    m_file = plat::openRegularFileStream(path);
    if (!m_file) return false;
    m_compressed = false;
    m_contentSize = 0;
    m_fileSize = 0;
    if (std::fseek(m_file, 0, SEEK_END) == 0) {
        long end = std::ftell(m_file);
        if (end > 0) m_fileSize = static_cast<uint64_t>(end);
    }
    std::rewind(m_file);

    unsigned char head[6];
    size_t got = std::fread(head, 1, sizeof head, m_file);
    if (got != sizeof head || std::memcmp(head, kTag, sizeof head) != 0) {
        std::rewind(m_file);
        if (m_fileSize > 0xFFFFFFFFull) {  // larger than the 32-bit size the engine keeps
            close();
            return false;
        }
        m_contentSize = static_cast<uint32_t>(m_fileSize);
        return true;
    }
    unsigned char size[4];
    if (std::fread(size, 1, sizeof size, m_file) != sizeof size || !lzoReady()) {
        close();
        return false;
    }
    m_contentSize =
        uint32_t(size[0]) | uint32_t(size[1]) << 8 | uint32_t(size[2]) << 16 | uint32_t(size[3]) << 24;
    m_compressed = true;
    return true;
}

bool ZCFileReader::sizeIsPossible() const {
    if (!m_compressed) return true;
    // Every byte of an LZO1X stream stands for at most 255 bytes of output (a run-length byte
    // of a long match or literal run), so anything beyond that bound cannot be the real size.
    uint64_t packed = m_fileSize > kHeaderSize ? m_fileSize - kHeaderSize : 0;
    return m_contentSize <= packed * 256 + 256;
}

bool ZCFileReader::read(unsigned char* destination) {
    if (!m_file || !destination) return false;
    if (!m_compressed) return std::fread(destination, 1, m_contentSize, m_file) == m_contentSize;

    uint64_t packedSize = m_fileSize > kHeaderSize ? m_fileSize - kHeaderSize : 0;
    std::unique_ptr<unsigned char[]> packed(new (std::nothrow) unsigned char[packedSize ? packedSize : 1]);
    if (!packed) return false;
    if (std::fread(packed.get(), 1, packedSize, m_file) != packedSize) return false;
    // The bounds-checked decoder: corrupt or truncated data fails instead of running past
    // either buffer.
    lzo_uint unpacked = m_contentSize;
    int result = lzo1x_decompress_safe(packed.get(), packedSize, destination, &unpacked, nullptr);
    return result == LZO_E_OK && unpacked == m_contentSize;
}

void ZCFileReader::close() {
    if (m_file) std::fclose(m_file);
    m_file = nullptr;
}

#include "engine/core/resources/ZCFileReader.h"

#include <lzo/lzo1x.h>

#include <cstring>
#include <memory>
#include <new>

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
    if (mFile) return false;
    mFile = std::fopen(path.c_str(), "rb");
    if (!mFile) return false;
    mCompressed = false;
    mContentSize = 0;
    mFileSize = 0;
    if (std::fseek(mFile, 0, SEEK_END) == 0) {
        long end = std::ftell(mFile);
        if (end > 0) mFileSize = static_cast<uint64_t>(end);
    }
    std::rewind(mFile);

    unsigned char head[6];
    size_t got = std::fread(head, 1, sizeof head, mFile);
    if (got != sizeof head || std::memcmp(head, kTag, sizeof head) != 0) {
        std::rewind(mFile);
        if (mFileSize > 0xFFFFFFFFull) {  // larger than the 32-bit size the engine keeps
            close();
            return false;
        }
        mContentSize = static_cast<uint32_t>(mFileSize);
        return true;
    }
    unsigned char size[4];
    if (std::fread(size, 1, sizeof size, mFile) != sizeof size || !lzoReady()) {
        close();
        return false;
    }
    mContentSize = uint32_t(size[0]) | uint32_t(size[1]) << 8 | uint32_t(size[2]) << 16 | uint32_t(size[3]) << 24;
    mCompressed = true;
    return true;
}

bool ZCFileReader::sizeIsPossible() const {
    if (!mCompressed) return true;
    // Every byte of an LZO1X stream stands for at most 255 bytes of output (a run-length byte
    // of a long match or literal run), so anything beyond that bound cannot be the real size.
    uint64_t packed = mFileSize > kHeaderSize ? mFileSize - kHeaderSize : 0;
    return mContentSize <= packed * 256 + 256;
}

bool ZCFileReader::read(unsigned char* destination) {
    if (!mFile || !destination) return false;
    if (!mCompressed) return std::fread(destination, 1, mContentSize, mFile) == mContentSize;

    uint64_t packedSize = mFileSize > kHeaderSize ? mFileSize - kHeaderSize : 0;
    std::unique_ptr<unsigned char[]> packed(new (std::nothrow) unsigned char[packedSize ? packedSize : 1]);
    if (!packed) return false;
    if (std::fread(packed.get(), 1, packedSize, mFile) != packedSize) return false;
    // The bounds-checked decoder: corrupt or truncated data fails instead of running past
    // either buffer.
    lzo_uint unpacked = mContentSize;
    int result = lzo1x_decompress_safe(packed.get(), packedSize, destination, &unpacked, nullptr);
    return result == LZO_E_OK && unpacked == mContentSize;
}

void ZCFileReader::close() {
    if (mFile) std::fclose(mFile);
    mFile = nullptr;
}

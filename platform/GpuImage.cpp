#include "platform/GpuImage.h"

#include <stb_image.h>
#include <stb_image_write.h>
#include <zlib.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace plat {

namespace {

// Textures come as PNG, JPEG, BMP or TGA. The decoder also reads PNM, HDR, PSD, PIC and GIF,
// and its PNM reader runs past the end of a short, malformed file: those formats are refused
// by their leading bytes before the decoder sees them.
bool isRefusedFormat(const std::uint8_t* bytes, std::size_t size) {
    auto startsWith = [&](const char* magic, std::size_t length) {
        return size >= length && std::memcmp(bytes, magic, length) == 0;
    };
    return startsWith("P5", 2) || startsWith("P6", 2) || startsWith("#?", 2) || startsWith("8BPS", 4) ||
           startsWith("\x53\x80\xF6\x34", 4) || startsWith("GIF8", 4);
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Whether a PNG's compressed pixel data inflates to no more than its header allows and ends as a
// deflate stream ends. The decoder takes a stream that stops early as one going on with zero
// bits, and grows its output by doubling up to 2 GB from a few corrupt bytes; so such a file is
// refused before it sees it. Files of other formats answer true.
bool pngDataFits(const std::uint8_t* bytes, std::size_t size) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0) return true;
    std::uint64_t bound = 0;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    std::vector<std::uint8_t> out(64 * 1024);
    std::uint64_t produced = 0;
    bool ended = false, fits = true;
    for (std::size_t at = 8; fits && !ended && at + 12 <= size;) {
        const std::uint32_t length = bigEndian32(bytes + at);
        const std::uint8_t* type = bytes + at + 4;
        if (length > size - at - 12) break;
        const std::uint8_t* data = bytes + at + 8;
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            const std::uint64_t width = bigEndian32(data), height = bigEndian32(data + 4);
            const int depth = data[8], colour = data[9], interlaced = data[12];
            const int channels = colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1;
            const std::uint64_t row = (width * channels * depth + 7) / 8 + 1;
            // Interlaced passes add a filter byte per row of each pass and round each row up.
            bound = row * height + (interlaced ? 7 * (height + 1) * 2 + row * height : 0);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            if (bound == 0) fits = false;
            stream.next_in = const_cast<Bytef*>(data);
            stream.avail_in = length;
            while (fits && stream.avail_in > 0) {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                const int result = inflate(&stream, Z_NO_FLUSH);
                produced += out.size() - stream.avail_out;
                if (produced > bound) fits = false;
                if (result == Z_STREAM_END) {
                    ended = true;
                    break;
                }
                if (result != Z_OK) fits = false;
            }
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    inflateEnd(&stream);
    return fits && ended;
}

}  // namespace

bool readImageInfo(const void* data, std::size_t size, GpuImageInfo& info) {
    if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX)) return false;
    if (isRefusedFormat(static_cast<const std::uint8_t*>(data), size)) return false;
    int w = 0, h = 0, comp = 0;
    if (!stbi_info_from_memory(static_cast<const stbi_uc*>(data), static_cast<int>(size), &w, &h,
                               &comp))
        return false;
    if (w <= 0 || h <= 0) return false;
    info.width = w;
    info.height = h;
    info.mipLevels = 1;
    return true;
}

bool decodeImage(const void* data, std::size_t size, int maxSide, std::vector<std::uint8_t>& rgba,
                 int& width, int& height) {
    GpuImageInfo header;
    if (!readImageInfo(data, size, header)) return false;
    // The decoder reserves room for the declared size before it finds out how much pixel data
    // the file really holds.
    if (header.width > maxSide || header.height > maxSide ||
        std::int64_t(header.width) * header.height > MAX_IMAGE_PIXELS)
        return false;
    if (!pngDataFits(static_cast<const std::uint8_t*>(data), size)) return false;
    int w = 0, h = 0, comp = 0;
    // Never the library's vertical-flip switch: it is global, and loading runs on two threads.
    stbi_uc* pixels = stbi_load_from_memory(static_cast<const stbi_uc*>(data),
                                            static_cast<int>(size), &w, &h, &comp, 4);
    if (pixels == nullptr) return false;
    if (w != header.width || h != header.height) {
        stbi_image_free(pixels);
        return false;
    }
    rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    width = w;
    height = h;
    return true;
}

bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0) return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
    return true;
}

bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height) {
    if (rgba == nullptr || width <= 0 || height <= 0) return false;
    return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace plat

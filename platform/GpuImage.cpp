#include "platform/GpuImage.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>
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

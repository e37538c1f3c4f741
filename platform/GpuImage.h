#pragma once
// Image files for textures: header information, decoding to RGBA and writing PNG. Decoding
// keeps the file's own size and row order (the first row is the top of the picture) and is
// safe on any thread.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GpuDevice.h"

namespace plat {

// At most this many pixels are decoded (256 MiB of RGBA), whatever the device could hold.
constexpr std::int64_t MAX_IMAGE_PIXELS = std::int64_t(1) << 26;

// Width and height from the header alone (mip levels: always 1). False for data that is not
// an image the decoder knows.
bool readImageInfo(const void* data, std::size_t size, GpuImageInfo& info);
// The whole image as RGBA bytes, top row first. False when it cannot be decoded, and, from the
// header alone before anything is allocated for the pixels, when a side is above `maxSide` or
// the image has more than MAX_IMAGE_PIXELS pixels: a small file may declare any size.
bool decodeImage(const void* data, std::size_t size, int maxSide, std::vector<std::uint8_t>& rgba,
                 int& width, int& height);
// The bytes of a file; false when it cannot be read.
bool readFileBytes(const std::string& path, std::vector<std::uint8_t>& bytes);
// Writes RGBA bytes (top row first) as a PNG file.
bool writePng(const std::string& path, const std::uint8_t* rgba, int width, int height);

}  // namespace plat

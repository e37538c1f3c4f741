#pragma once
// Packs bytes into the engine's "zemlzo" form: the six tag bytes "zemlzo", the unpacked size as
// a little-endian 32-bit number, then the LZO1X stream made by liblzo2's compressor. Header-only
// so that the packing tool and the tests make the same bytes.
#include <lzo/lzo1x.h>

#include <cstdint>
#include <vector>

namespace zemlzo {

// Empty on failure (the LZO library could not start, or the input is 4 GiB or more).
inline std::vector<unsigned char> pack(const std::vector<unsigned char>& content) {
    std::vector<unsigned char> out;
    if (lzo_init() != LZO_E_OK || content.size() > 0xFFFFFFFFull) return out;
    // liblzo2's documented worst case for incompressible input.
    std::vector<unsigned char> packed(content.size() + content.size() / 16 + 64 + 3);
    std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
    lzo_uint packedSize = packed.size();
    if (lzo1x_1_compress(content.data(), content.size(), packed.data(), &packedSize, work.data()) != LZO_E_OK)
        return out;
    const char tag[6] = {'z', 'e', 'm', 'l', 'z', 'o'};
    out.insert(out.end(), tag, tag + 6);
    uint32_t size = static_cast<uint32_t>(content.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(size >> (8 * i)));
    out.insert(out.end(), packed.begin(), packed.begin() + packedSize);
    return out;
}

}  // namespace zemlzo

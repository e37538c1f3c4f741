// zemlzo: packs one file into the engine's compressed "zemlzo" form.
//   zemlzo INPUT OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/zemlzo/ZemlzoPack.h"

// Exits with 2 on a wrong argument count and 1 on a later failure. OUTPUT is opened only after
// packing succeeds, so an unopenable or unpackable input leaves an existing one untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zemlzo INPUT OUTPUT\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zemlzo: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<unsigned char> content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<unsigned char> packed = zemlzo::pack(content);
    // Even an empty input packs to more than the ten header bytes, so an empty result can only
    // mean failure.
    if (packed.empty()) {
        std::fprintf(stderr, "zemlzo: cannot pack %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    if (!out) {
        std::fprintf(stderr, "zemlzo: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

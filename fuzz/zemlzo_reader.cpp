// "zemlzo" files and plain files through the reader the repository loads folder files with.
#include <cstdint>
#include <memory>
#include <new>

#include "engine/core/resources/ZCFileReader.h"
#include "fuzz/FuzzFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& path = zfuzz::scratchPath(".zemlzo");
    if (!zfuzz::writeScratch(path, data, size)) return 0;
    ZCFileReader reader;
    if (!reader.open(path) || !reader.sizeIsPossible()) return 0;
    // Exactly the content size, so the sanitizer sees any write beyond it.
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[reader.contentSize() ? reader.contentSize() : 1]);
    if (buffer) reader.read(buffer.get());
    return 0;
}

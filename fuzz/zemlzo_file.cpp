// "zemlzo" and plain files as the game reads the files of folder groups: the input is a file of
// a mounted folder, loaded as raw bytes (the content followed by one 0 byte) and as XML; and read
// by the file reader into a buffer of exactly the size it states, so the sanitizer sees any
// write beyond it.
#include <cstdint>
#include <memory>
#include <new>

#include "engine/core/resources/ZCFileReader.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "fuzz/FuzzResources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources& world = zfuzz::FuzzResources::get();
    world.place(zfuzz::Carrier::FILE, "in", {{"in.bin", data, size}});
    if (ZCResource* entry = gRepository->find("in in.bin")) {
        if (ZCResource::load(ZCFolders::instance(), *entry) == 1 &&
            static_cast<const unsigned char*>(entry->data)[entry->dataSize - 1] != 0)
            __builtin_trap();
        entry->freeRawData();
        entry->getXml();
    }

    ZCFileReader reader;
    if (reader.open(world.folder() + "in/in.bin") && reader.sizeIsPossible()) {
        std::unique_ptr<unsigned char[]> buffer(
            new (std::nothrow) unsigned char[reader.contentSize() ? reader.contentSize() : 1]);
        if (buffer) reader.read(buffer.get());
    }
    world.clear();
    return 0;
}

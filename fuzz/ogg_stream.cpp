// Ogg Vorbis files as the game plays them: a file of a folder group or a zip member, made into a
// sound stream by the repository once decoded whole and once in pieces (no audio device: the
// decoding is the same, nothing reaches OpenAL), then collected.
//
// libvorbisfile 1.3.7 loses memory inside ov_open_callbacks when it refuses a chained file whose
// later link is broken: the serial-number list, and the set-up of the links read before it.
// Those blocks are unreachable once the open has failed, so after every refused stream this
// target frees each block still alive that the Ogg or Vorbis libraries allocated themselves (the
// first frame above the allocator lies in one of them). Freeing them, rather than suppressing
// them, keeps libFuzzer's count of allocations and frees even, so it goes on checking every input
// for leaks of the project's own code, whose blocks are never touched here.
#include <dlfcn.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/asan_interface.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/sound/ZCSoundStream.h"
#include "fuzz/FuzzResources.h"

namespace {

// The blocks allocated and not yet freed while watching.
struct Watch {
    static constexpr size_t kSlots = 1 << 14;
    bool on = false;
    bool overflowed = false;
    size_t count = 0;
    void* live[kSlots];
} gWatch;

void onAllocate(const volatile void* block, size_t) {
    if (!gWatch.on) return;
    if (gWatch.count == Watch::kSlots) {
        gWatch.overflowed = true;
        return;
    }
    gWatch.live[gWatch.count++] = const_cast<void*>(block);
}

void onFree(const volatile void* block) {
    if (!gWatch.on) return;
    for (size_t i = gWatch.count; i-- > 0;) {
        if (gWatch.live[i] == block) {
            gWatch.live[i] = gWatch.live[--gWatch.count];
            return;
        }
    }
}

bool allocatedByTheDecoderLibraries(void* block) {
    void* frames[2];
    int thread = 0;
    if (__asan_get_alloc_stack(block, frames, 2, &thread) < 2) return false;
    Dl_info info;
    if (dladdr(frames[1], &info) == 0 || info.dli_fname == nullptr) return false;
    return std::strstr(info.dli_fname, "/libvorbis") != nullptr || std::strstr(info.dli_fname, "/libogg") != nullptr;
}

ZCSoundStream* makeStream(ZCResource& entry, bool wholeFile) {
    static const int hooked = __sanitizer_install_malloc_and_free_hooks(onAllocate, onFree);
    (void)hooked;
    gWatch.count = 0;
    gWatch.overflowed = false;
    gWatch.on = true;
    ZCSoundStream* stream = entry.getSoundStream(2, wholeFile);
    gWatch.on = false;
    if (stream == nullptr && !gWatch.overflowed) {
        for (size_t i = 0; i < gWatch.count; ++i)
            if (allocatedByTheDecoderLibraries(gWatch.live[i])) std::free(gWatch.live[i]);
    }
    return stream;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources& world = zfuzz::FuzzResources::get();
    for (zfuzz::Carrier carrier : {zfuzz::Carrier::FILE, zfuzz::Carrier::ZIP_MEMBER}) {
        world.place(carrier, "in", {{"in.ogg", data, size}});
        ZCResource* entry = gRepository->find("in in.ogg");
        for (bool wholeFile : {true, false}) {
            if (entry == nullptr) break;
            ZCSoundStream* stream = makeStream(*entry, wholeFile);
            if (stream == nullptr) continue;
            stream->totalTime();
            // A whole-file stream decodes into its one buffer; a chunked one piece after piece
            // (at most a few seconds of it, to keep each input quick).
            for (int piece = 0; piece < (wholeFile ? 1 : 40); ++piece)
                if (stream->fillBuffer(0) <= 0) break;
            collectResources();
        }
        world.clear();
    }
    return 0;
}

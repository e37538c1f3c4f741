// Ogg Vorbis data through the sound stream's decoder and memory reader, as whole-file and as
// chunked streams. Without an audio context nothing reaches OpenAL; the decoding is the same.
#include <cstdint>

#include "engine/core/sound/ZCSoundStream.h"

// libvorbisfile 1.3.7 drops the serial-number list of a stream it rejects while reading the
// headers (8 bytes a time, inside the library); that is not ours to find.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbisfile.so\n"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (bool wholeFile : {true, false}) {
        ZCSoundStream stream;
        if (stream.open(data, size, 2, wholeFile) != 1) continue;
        stream.totalTime();
        // A whole-file stream decodes into its one buffer; a chunked one piece after piece (at
        // most a few seconds of it, to keep each input quick).
        for (int piece = 0; piece < (wholeFile ? 1 : 40); ++piece)
            if (stream.fillBuffer(0) <= 0) break;
    }
    return 0;
}

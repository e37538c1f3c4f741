#pragma once
// What the resource repository needs of the sound output to hold sound streams: a stream made
// over Ogg bytes in memory, and taking one away again. The sound system (or an adapter over it)
// installs itself at start-up; until then sound look-ups answer null.
#include <cstddef>

class ZCSoundStream;

class ZISoundMaker {
public:
    virtual ~ZISoundMaker() = default;

    // A new live stream decoding `data` (not copied: the bytes stay the caller's and must
    // outlive the stream); null when the decoder rejects them.
    virtual ZCSoundStream* createStream(const void* data, std::size_t size, int bufferCount, bool wholeFile) = 0;
    // Stops the stream, takes it out of the live list under the sound lock and deletes it.
    // When this returns, nothing decodes the stream's bytes any more, so the caller may free
    // them.
    virtual void removeStream(ZCSoundStream* stream) = 0;

    // The maker the repository uses; null when none is installed.
    static ZISoundMaker* installed();
    static void install(ZISoundMaker* maker);
};

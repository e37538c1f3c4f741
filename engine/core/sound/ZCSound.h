#pragma once
// One named sound of a sound group: where its Ogg file is and how to decode it. The stream is
// the repository's; the record holds one reference to it while it is acquired.
#include <string>

class ZCSoundStream;

class ZCSound {
public:
    std::string name;
    std::string path;  // resource reference of the Ogg file
    bool looped = false;    // read and kept; playback does not repeat sounds
    // On: the whole sound is decoded into one buffer when the stream is made (short effects);
    // off: it is decoded in pieces while it plays (music).
    bool streamed = false;
    int bufferCount = 0;    // handed on to the stream, without effect
    ZCSoundStream* stream = nullptr;
};

#pragma once
// The sound output as the resource repository sees it: streams made by gSoundSystem, and taken
// away again before the repository frees their bytes. Installed when the sound system is made;
// it stays usable after the system is gone (making answers null, removing deletes).
#include "engine/core/resources/ZISoundMaker.h"

class ZCSoundStreamMaker : public ZISoundMaker {
public:
    static ZCSoundStreamMaker& instance();

    ZCSoundStream* createStream(const void* data, std::size_t size, int bufferCount, bool wholeFile) override;
    void removeStream(ZCSoundStream* stream) override;
};

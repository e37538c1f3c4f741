#include "engine/core/sound/ZCSoundStreamMaker.h"

#include "engine/core/sound/ZCSoundStream.h"
#include "engine/core/sound/ZCSoundSystem.h"

ZCSoundStreamMaker& ZCSoundStreamMaker::instance() {
    // Never destroyed: a thread still loading when the process ends may use it after exit() began.
    static ZCSoundStreamMaker& maker = *new ZCSoundStreamMaker();
    return maker;
}

ZCSoundStream* ZCSoundStreamMaker::createStream(const void* data, std::size_t size, int bufferCount,
                                                bool wholeFile) {
    return createSoundStream(data, size, bufferCount, wholeFile);
}

void ZCSoundStreamMaker::removeStream(ZCSoundStream* stream) {
    if (stream == nullptr) return;
    // A stream of a system that is gone, or of another one, still leaves its list under the
    // lock: its destructor does that before anything is freed.
    if (gSoundSystem == nullptr || gSoundSystem->removeStream(stream) != 1) delete stream;
}

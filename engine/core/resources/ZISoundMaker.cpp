/*
 * Keeps one process-wide pointer to the installed sound maker, without owning it.
 */
#include "engine/core/resources/ZISoundMaker.h"

namespace {
ZISoundMaker* gInstalledSoundMaker = nullptr;
}

ZISoundMaker* ZISoundMaker::installed() { return gInstalledSoundMaker; }

void ZISoundMaker::install(ZISoundMaker* maker) { gInstalledSoundMaker = maker; }

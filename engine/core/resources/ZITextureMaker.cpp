/*
 * Keeps one process-wide pointer to the installed texture maker, which installing another
 * replaces.
 */
#include "engine/core/resources/ZITextureMaker.h"

namespace {
ZITextureMaker* gInstalledTextureMaker = nullptr;
}

ZITextureMaker* ZITextureMaker::installed() { return gInstalledTextureMaker; }

void ZITextureMaker::install(ZITextureMaker* maker) { gInstalledTextureMaker = maker; }

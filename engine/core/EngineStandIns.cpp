#include "engine/core/EngineStandIns.h"

#include "platform/StandInFrame.h"

namespace standin {

namespace {
bool gRendererUp = false;
std::uint32_t gClearColor = 0xff444444;
}  // namespace

void clearServicePointers() {}

void createRenderer(void* windowHandle) {
    gRendererUp = true;
    gClearColor = 0xff444444;
    if (windowHandle) plat::standInFrameOpen();
}

bool rendererExists() { return gRendererUp; }

void setRendererDisplayMode(int, int, bool, bool) {}

void setClearColor(std::uint32_t argb) { gClearColor = argb; }

int beginFrame() { return gRendererUp ? 1 : -1; }

void endFrame() { plat::standInFrameClearAndPresent(gClearColor); }

void deleteRenderer() {
    plat::standInFrameClose();
    gRendererUp = false;
}

}  // namespace standin

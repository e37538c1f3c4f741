#include "engine/core/EngineStandIns.h"

#include "engine/graphics/ZCRenderer.h"

namespace standin {

void clearServicePointers() { gRenderer = nullptr; }

// The renderer is the real one; init's answer is not looked at (a renderer without a device
// answers -1 to every beginFrame, so nothing is drawn).
void createRenderer(void* windowHandle) {
    gRenderer = new ZCRenderer;
    gRenderer->init(windowHandle, 0.1f, 0.0f);
}

bool rendererExists() { return gRenderer != nullptr; }

void setRendererDisplayMode(int width, int height, bool fullScreen, bool stretch) {
    if (gRenderer) gRenderer->setDisplayMode(width, height, fullScreen, stretch);
}

void setClearColor(std::uint32_t argb) {
    if (gRenderer) gRenderer->setClearColor(argb);
}

int beginFrame() { return gRenderer ? gRenderer->beginFrame() : -1; }

void endFrame() {
    if (gRenderer) gRenderer->endFrame();
}

void deleteRenderer() {
    delete gRenderer;
    gRenderer = nullptr;
}

}  // namespace standin

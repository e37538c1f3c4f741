#pragma once
// A stand-in for the renderer, which the engine's start-up, main loop and shutdown drive until the
// real one exists. Each function here stands for one call of the renderer; when it arrives, its
// calls replace these and this file pair goes.
#include <cstdint>

namespace standin {

// initAppState: the renderer's pointer is cleared.
void clearServicePointers();

// The renderer: created on the window's handle; a frame clears to the clear colour and presents.
void createRenderer(void* windowHandle);
bool rendererExists();
void setRendererDisplayMode(int width, int height, bool fullScreen, bool stretch);
void setClearColor(std::uint32_t argb);
int beginFrame();  // 1 when drawing may start
void endFrame();
void deleteRenderer();

}  // namespace standin

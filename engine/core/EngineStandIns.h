#pragma once
// Stand-ins for the renderer, the sound system and the resource repository, which the engine's
// start-up, main loop and shutdown drive until the real ones exist. Each function here is the one
// place its real counterpart is called from; when a subsystem arrives, its calls replace these.
#include <cstdint>

#include "engine/core/ZCCallback.h"

namespace standin {

// initAppState: the renderer, sound system and repository pointers are cleared.
void clearServicePointers();

// The renderer: created on the window's handle; a frame clears to the clear colour and presents.
void createRenderer(void* windowHandle);
bool rendererExists();
void setRendererDisplayMode(int width, int height, bool fullScreen, bool stretch);
void setClearColor(std::uint32_t argb);
int beginFrame();  // 1 when drawing may start
void endFrame();
void deleteRenderer();

// The sound system: 1 when a device is open.
int createSoundSystem();
void deleteSoundSystem();

void createRepository();
void deleteRepository();
// releaseResourceHook's work: drops one reference from the entry whose loaded object it is.
void releaseResource(ZCCallback::Word object);

}  // namespace standin

#pragma once
// The thread that runs the application's frame. Input and the platform window belong to it; the
// loading thread builds windows and widgets too, and must not read the pointer the main thread
// is writing.

// Records the calling thread as the main thread (the engine's start does it).
void markMainThread();
// Whether the caller runs on the main thread; true while none was recorded.
bool onMainThread();

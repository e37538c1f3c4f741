#pragma once
// A hidden window able to carry a GL device, for tests that draw without the engine's own
// window. Starts SDL's video subsystem when nobody did.
namespace plat {

class GpuTestWindow {
public:
    GpuTestWindow(int width, int height);
    ~GpuTestWindow();
    GpuTestWindow(const GpuTestWindow&) = delete;
    GpuTestWindow& operator=(const GpuTestWindow&) = delete;

    // The window for createGlDevice; null when it could not be made.
    void* nativeWindow() const { return m_window; }

private:
    void* m_window = nullptr;
};

}  // namespace plat

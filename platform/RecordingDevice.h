#pragma once
// A GPU device that draws nothing and records what it is asked: every state call and draw as a
// line of text, every draw with its vertices, and the state it would be in. Tests of the
// renderer and of everything drawn through it read these. It can also be told to fail a
// clear, a scene or a reset, or to report a lost device.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/GpuDevice.h"

namespace plat {

struct RecordedDraw {
    GpuLayout layout = GpuLayout::Mesh;
    GpuPrimitive primitive = GpuPrimitive::Triangles;
    int primitiveCount = 0;
    int vertexCount = 0;
    std::vector<std::uint8_t> vertices;  // the vertex bytes as handed over
    std::vector<std::uint16_t> indices;
    GpuTexture* texture = nullptr;
    GpuMatrix world, view, projection;
    bool blend = true, additive = false, pointSprites = false;
    GpuFilter magFilter = GpuFilter::Point, minFilter = GpuFilter::Point;
    GpuAddress addressU = GpuAddress::Clamp, addressV = GpuAddress::Clamp;
};

struct RecordedState {
    bool blend = true;
    bool additive = false;
    bool depthTest = false;
    bool lighting = false;
    bool pointSprites = false;
    bool antialias = false;
    GpuFilter magFilter = GpuFilter::Point, minFilter = GpuFilter::Point;
    GpuAddress addressU = GpuAddress::Clamp, addressV = GpuAddress::Clamp;
    GpuTexture* texture = nullptr;
    GpuMatrix world, view, projection;
};

class RecordingDevice final : public GpuDevice {
public:
    // Without a mode the back buffer has no size until the first reset (the renderer's init).
    explicit RecordingDevice(const GpuMode& mode = GpuMode{});

    bool reset(const GpuMode& mode) override;
    GpuCoopLevel cooperativeLevel() override { return coopLevel; }
    bool beginScene() override;
    void endScene() override;
    bool clear(std::uint32_t argb, float depth, int stencil) override;
    void present() override;
    GpuCaps caps() const override { return deviceCaps; }
    void backBufferSize(int& width, int& height) const override;
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

    void setBlend(bool on) override;
    void setAdditive(bool destOne) override;
    void setDepthTest(bool on) override;
    void setLighting(bool on) override;
    void setFilter(GpuFilter mag, GpuFilter min) override;
    void setAddress(GpuAddress u, GpuAddress v) override;
    void setPointSprites(bool on) override;
    void setAntialias(bool on) override;
    void setTexture(GpuTexture* texture) override;
    void setWorld(const GpuMatrix& world) override;
    void setView(const GpuMatrix& view) override;
    void setProjection(const GpuMatrix& projection) override;
    void draw(GpuLayout layout, const void* vertices, int vertexCount, const std::uint16_t* indices,
              int indexCount, GpuPrimitive primitive, int primitiveCount) override;

    // Forgets the log and the draws (the state stays).
    void clearLog();
    // Lines of the log that start with `prefix`.
    int countLog(const std::string& prefix) const;

    std::vector<std::string> log;
    std::vector<RecordedDraw> draws;
    RecordedState state;
    GpuMode mode;
    GpuCaps deviceCaps{true, 16.0f};
    GpuCoopLevel coopLevel = GpuCoopLevel::Ok;
    bool failClear = false;
    bool failBeginScene = false;
    bool failReset = false;
    bool sceneOpen = false;
    int uploads = 0;

protected:
    void uploadTexture(GpuTexture& texture, const std::uint8_t* rgba) override;
    void releaseTextureObject(unsigned handle) override;

private:
    unsigned m_nextHandle = 1;
};

}  // namespace plat

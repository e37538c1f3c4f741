/*
 * Keeps a shadow copy of the device state and appends a text line to one log for every state
 * change, draw and frame step, in call order. Setters overwrite the shadow state; a draw copies
 * most of it, with its vertex and index data, into its own record, so later changes leave earlier
 * records as they were. Failure flags are looked at after the line is written, so a refused call
 * shows in the log too. Textures get made-up handles and a count instead of real uploads.
 */
#include "platform/RecordingDevice.h"

#include <cstdio>

#include "platform/GpuCoverage.h"

namespace plat {

namespace {

// The returned words end up in log lines, so changing one changes what countLog can match. Values
// other than Point and Linear read as anisotropic.
const char* filterName(GpuFilter f) {
    return f == GpuFilter::Point ? "point" : f == GpuFilter::Linear ? "linear" : "anisotropic";
}
const char* addressName(GpuAddress a) { return a == GpuAddress::Wrap ? "wrap" : "clamp"; }
const char* primitiveName(GpuPrimitive p) {
    return p == GpuPrimitive::Points ? "points" : p == GpuPrimitive::Lines ? "lines" : "triangles";
}

}  // namespace

RecordingDevice::RecordingDevice(const GpuMode& m) : mode(m) {}

// A refused reset leaves mode and state untouched. A successful one does not touch the log, the
// draws or sceneOpen.
bool RecordingDevice::reset(const GpuMode& m) {
    log.push_back("reset " + std::to_string(m.width) + "x" + std::to_string(m.height) +
                  (m.fullScreen ? " full" : " windowed"));
    if (failReset) return false;
    mode = m;
    // Everything but the three matrices falls back to the RecordedState defaults: blending on,
    // point filter, clamped addresses, no texture. A caller must set the rest again after a reset.
    RecordedState fresh;
    fresh.world = state.world;
    fresh.view = state.view;
    fresh.projection = state.projection;
    state = fresh;
    return true;
}

// A second begin without an endScene between is refused. Pending uploads are flushed only once the
// scene is sure to open.
bool RecordingDevice::beginScene() {
    log.push_back("beginScene");
    if (failBeginScene || sceneOpen) return false;
    flushPendingUploads();
    sceneOpen = true;
    return true;
}

void RecordingDevice::endScene() {
    log.push_back("endScene");
    sceneOpen = false;
}

// Depth and stencil are not recorded. The colour is padded to eight hex digits, so 0xff logs as
// "clear 000000ff".
bool RecordingDevice::clear(std::uint32_t argb, float, int) {
    char text[32];
    std::snprintf(text, sizeof text, "clear %08x", static_cast<unsigned>(argb));
    log.push_back(text);
    return !failClear;
}

void RecordingDevice::present() {
    log.push_back("present");
    countPresent();
}

void RecordingDevice::backBufferSize(int& width, int& height) const {
    width = mode.width;
    height = mode.height;
}

void RecordingDevice::setBlend(bool on) {
    state.blend = on;
    log.push_back(std::string("blend ") + (on ? "1" : "0"));
}
void RecordingDevice::setAdditive(bool destOne) {
    state.additive = destOne;
    log.push_back(std::string("additive ") + (destOne ? "1" : "0"));
}
void RecordingDevice::setDepthTest(bool on) {
    state.depthTest = on;
    log.push_back(std::string("depth ") + (on ? "1" : "0"));
}
void RecordingDevice::setLighting(bool on) {
    state.lighting = on;
    log.push_back(std::string("lighting ") + (on ? "1" : "0"));
}
void RecordingDevice::setFilter(GpuFilter mag, GpuFilter min) {
    state.magFilter = mag;
    state.minFilter = min;
    log.push_back(std::string("filter ") + filterName(mag) + " " + filterName(min));
}
void RecordingDevice::setAddress(GpuAddress u, GpuAddress v) {
    state.addressU = u;
    state.addressV = v;
    log.push_back(std::string("address ") + addressName(u) + " " + addressName(v));
}
void RecordingDevice::setPointSprites(bool on) {
    state.pointSprites = on;
    log.push_back(std::string("pointSprites ") + (on ? "1" : "0"));
}
void RecordingDevice::setAntialias(bool on) {
    state.antialias = on;
    log.push_back(std::string("antialias ") + (on ? "1" : "0"));
}
// The log tells textures apart by size only; state.texture holds the pointer itself, unowned.
void RecordingDevice::setTexture(GpuTexture* texture) {
    uploadIfPending(texture);
    state.texture = texture;
    log.push_back(texture != nullptr ? "texture " + std::to_string(texture->width) + "x" +
                                           std::to_string(texture->height)
                                     : std::string("texture none"));
}
void RecordingDevice::setWorld(const GpuMatrix& world) {
    state.world = world;
    log.push_back("world");
}
void RecordingDevice::setView(const GpuMatrix& view) {
    state.view = view;
    log.push_back("view");
}
void RecordingDevice::setProjection(const GpuMatrix& projection) {
    state.projection = projection;
    log.push_back("projection");
}

void RecordingDevice::draw(GpuLayout layout, const void* vertices, int vertexCount,
                           const std::uint16_t* indices, int indexCount, GpuPrimitive primitive,
                           int primitiveCount) {
    if (countingArea())
        addDrawnArea(coveredPixels(state.world, state.view, state.projection, mode.width, mode.height, layout, vertices,
                                   vertexCount, indices, indexCount, primitive, primitiveCount));
    RecordedDraw d;
    d.layout = layout;
    d.primitive = primitive;
    d.primitiveCount = primitiveCount;
    d.vertexCount = vertexCount;
    // Bytes per vertex, needed because the data comes untyped: 4 mesh vertices copy 4 * 36 = 144
    // bytes.
    std::size_t stride = layout == GpuLayout::Mesh ? 36 : 20;
    if (vertices != nullptr && vertexCount > 0) {
        auto* bytes = static_cast<const std::uint8_t*>(vertices);
        d.vertices.assign(bytes, bytes + stride * static_cast<std::size_t>(vertexCount));
    }
    if (indices != nullptr && indexCount > 0) d.indices.assign(indices, indices + indexCount);
    d.texture = state.texture;
    d.world = state.world;
    d.view = state.view;
    d.projection = state.projection;
    d.blend = state.blend;
    d.additive = state.additive;
    d.pointSprites = state.pointSprites;
    d.magFilter = state.magFilter;
    d.minFilter = state.minFilter;
    d.addressU = state.addressU;
    d.addressV = state.addressV;
    draws.push_back(std::move(d));
    log.push_back(std::string("draw ") + (layout == GpuLayout::Mesh ? "mesh " : "point ") +
                  primitiveName(primitive) + " " + std::to_string(primitiveCount));
}

void RecordingDevice::clearLog() {
    log.clear();
    draws.clear();
}

// Plain text match: "draw" counts both layouts, "draw mesh" one of them, and an empty prefix
// counts every line.
int RecordingDevice::countLog(const std::string& prefix) const {
    int n = 0;
    for (const auto& line : log)
        if (line.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

// A texture keeps its first handle when uploaded again, while uploads counts both times. Numbering
// starts at 1 because 0 marks a texture without a handle.
void RecordingDevice::uploadTexture(GpuTexture& texture, const std::uint8_t*) {
    if (texture.handle == 0) texture.handle = m_nextHandle++;
    ++uploads;
}

void RecordingDevice::releaseTextureObject(unsigned) {}

}  // namespace plat

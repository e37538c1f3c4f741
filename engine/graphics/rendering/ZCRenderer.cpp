/*
 * Gathers world-space vertices on the CPU and sends them to the device in as few draws as the
 * state allows. init() or setDisplayMode() leads to reset(), which sets up device, buffers,
 * matrices and cameras; a frame is then beginFrame(), a mix of submit() and drawPoints(), and
 * endFrame(). m_stateWord and m_boundTexture mirror what the batch needs from the device, and a
 * difference from them makes submit() flush. A batch is drawn under the state in force at the
 * flush, so the flush has to precede the change. The texture set is guarded by a lock, the batch
 * is not.
 */
#include "engine/graphics/rendering/ZCRenderer.h"

#include "engine/core/app/DesignSize.h"
#include "engine/core/app/ZE_RESULT.h"
#include "engine/graphics/rendering/ZCRendererTextureMaker.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <numbers>

#include "engine/core/app/gDesktopSize.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "platform/GpuDevice.h"
#include "platform/GpuImage.h"
#include "platform/GpuMatrixMath.h"
#include "platform/PlatformProcess.h"
#include "platform/PlatformWindow.h"

using namespace ZEM;

ZCRenderer* gRenderer = nullptr;
ZCRenderer* gActiveRenderer = nullptr;

namespace {

static_assert(sizeof(ZS_MATRIX4) == sizeof(plat::GpuMatrix) &&
                  std::is_trivially_copyable_v<ZS_MATRIX4>,
              "ZS_MATRIX4 is 16 row-major floats, the device's layout");

plat::GpuMatrix toGpu(const ZS_MATRIX4& m) {
    plat::GpuMatrix g;
    std::memcpy(g.m, &m, sizeof g.m);
    return g;
}

ZS_MATRIX4 fromGpu(const plat::GpuMatrix& g) {
    ZS_MATRIX4 m;
    std::memcpy(&m, g.m, sizeof g.m);
    return m;
}

// The desktop the full-screen back buffer covers.
void desktopSize(int& width, int& height) {
    // An override wins, then the two globals when both are positive, and the platform is asked
    // last.
    if (plat::desktopSizeOverride(width, height)) return;
    if (gDesktopWidth > 0 && gDesktopHeight > 0) {
        width = gDesktopWidth;
        height = gDesktopHeight;
        return;
    }
    plat::Size size = plat::desktopSize();
    width = size.w;
    height = size.h;
}

// Positions times the world matrix (row vectors, translation in the fourth row), the three
// coordinates at once: x, y and z of the result are ((x m0 + y m1) + z m2) + m3 on the rows'
// columns, the operations of the one-coordinate-at-a-time form in their order, so the bits match.
struct WorldRows {
    typedef float Row __attribute__((vector_size(16)));
    Row r0, r1, r2, r3;

    explicit WorldRows(const ZS_MATRIX4& m) {
        // Copying the rows avoids relying on the matrix having the 16-byte alignment of a vector
        // type.
        std::memcpy(&r0, m.m[0], sizeof r0);
        std::memcpy(&r1, m.m[1], sizeof r1);
        std::memcpy(&r2, m.m[2], sizeof r2);
        std::memcpy(&r3, m.m[3], sizeof r3);
    }
    void place(float x, float y, float z, float& ox, float& oy, float& oz) const {
        // With identity rows and a fourth row of (10, 20, 0, 1), the point (1, 2, 0) lands on (11,
        // 22, 0). The fourth lane is computed but dropped, so there is no division by w.
        const Row p = ((r0 * x + r1 * y) + r2 * z) + r3;
        ox = p[0];
        oy = p[1];
        oz = p[2];
    }
};

plat::GpuAddress addressBit(std::uint32_t word, std::uint32_t bit) {
    // The address field holds one bit per direction; `bit` is 1 or 2 after the shift and selects
    // which of them decides between wrap and clamp.
    std::uint32_t mode = (word & RF_ADDRESS_MASK) >> RF_ADDRESS_SHIFT;
    return (mode & bit) ? plat::GpuAddress::Wrap : plat::GpuAddress::Clamp;
}

}  // namespace

// The constructing thread is remembered as the one that owns the batch, and destroyTexture()
// flushes on no other. No device exists yet; the first successful reset() provides it.
ZCRenderer::ZCRenderer() : m_mainThread(std::this_thread::get_id()) {
    m_world.setIdentity();
    m_projection.setIdentity();
    m_letterbox.setIdentity();
    m_view.setIdentity();
    gActiveRenderer = this;
}

ZCRenderer::ZCRenderer(std::unique_ptr<plat::GpuDevice> device) : ZCRenderer() {
    m_suppliedDevice = std::move(device);
}

ZCRenderer::~ZCRenderer() {
    // The maker is uninstalled only while it is still this renderer's own, so one installed since
    // by somebody else stays in place.
    if (m_textureMaker && ZITextureMaker::installed() == m_textureMaker.get()) ZITextureMaker::install(nullptr);
    // This comes before the cameras and the device go, because destroying the bound texture
    // flushes, and a flush reads the current camera and draws on the device.
    if (m_defaultTexture != nullptr) destroyTexture(m_defaultTexture);
    m_defaultTexture = nullptr;
    delete m_firstCamera;
    delete m_secondCamera;
    m_firstCamera = m_secondCamera = m_currentCamera = nullptr;
    // Records still held are freed with their device textures, before the device goes.
    std::unordered_set<ZS_TEXTURE*> left;
    {
        std::lock_guard<std::mutex> hold(m_textureLock);
        // Swapping the set out keeps the lock short and leaves the members empty while the records
        // are freed.
        left.swap(m_textures);
    }
    for (ZS_TEXTURE* texture : left) {
        if (m_device && texture->deviceTexture != nullptr) m_device->destroyTexture(texture->deviceTexture);
        delete texture;
    }
    m_device.reset();
    if (gActiveRenderer == this) gActiveRenderer = nullptr;
}

// --- device, frames ---------------------------------------------------------------------------

int ZCRenderer::init(void* window, float nearDistance, float farDistance) {
    // Window and far distance are stored before the reset below, since createDevice() and
    // updateProjection() read them there.
    m_window = window;
    m_near = nearDistance;
    m_far = farDistance;
    // A new renderer has a requested size of 0 by 0, so this branch runs and its reset() creates
    // the device. If that fails, createTexture() below returns null and init() reports the error.
    if (m_requestedWidth != DESIGN_WIDTH || m_requestedHeight != DESIGN_HEIGHT || m_fullScreen || m_stretch) {
        m_requestedWidth = m_backWidth = m_deviceWidth = DESIGN_WIDTH;
        m_requestedHeight = m_backHeight = m_deviceHeight = DESIGN_HEIGHT;
        m_fullScreen = false;
        m_stretch = false;
        reset();
    }
    m_defaultTexture = createTexture(16, 16);
    if (m_defaultTexture == nullptr) return ZEM::RESULT_ERROR;
    flush();
    useSecondCamera();
    // The repository makes its texture resources through this renderer from now on.
    if (!m_textureMaker) m_textureMaker = std::make_unique<ZCRendererTextureMaker>(*this);
    ZITextureMaker::install(m_textureMaker.get());
    return 1;
}

void ZCRenderer::setDisplayMode(int width, int height, bool fullScreen, bool stretch) {
    // An unchanged mode returns early and so spares the device a reset, which would also drop the
    // current batch.
    if (width == m_requestedWidth && height == m_requestedHeight && fullScreen == m_fullScreen &&
        stretch == m_stretch)
        return;
    m_requestedWidth = width;
    m_requestedHeight = height;
    m_fullScreen = fullScreen;
    m_stretch = stretch;
    m_deviceWidth = width;
    m_deviceHeight = height;
    // Asking for 800 by 600 full screen with stretch on a 1920 by 1080 desktop gives a 1920 by
    // 1080 device, while the requested size stays 800 by 600; updateLetterbox() works from that
    // difference. Without stretch the device is asked for 800 by 600 itself.
    if (fullScreen) {
        if (stretch) {
            int dw = 0, dh = 0;
            desktopSize(dw, dh);
            m_deviceWidth = m_backWidth = dw;
            m_deviceHeight = m_backHeight = dh;
        }
    } else {
        m_backWidth = width;
        m_backHeight = height;
    }
    reset();
}

bool ZCRenderer::createDevice() {
    // A supplied device serves once: the move empties m_suppliedDevice, and reset() comes here
    // only while m_device is null.
    if (m_suppliedDevice) {
        if (!m_suppliedDevice->reset(plat::GpuMode{m_fullScreen, m_deviceWidth, m_deviceHeight}))
            return false;  // kept for the next attempt, like a device that could not be created
        m_device = std::move(m_suppliedDevice);
        return true;
    }
    m_device = plat::createGlDevice(m_window, plat::GpuMode{m_fullScreen, m_deviceWidth, m_deviceHeight});
    return m_device != nullptr;
}

void ZCRenderer::windowResized() {
    // During an open frame nothing happens, because reset() would discard the batch and the state
    // the frame is drawing with.
    if (!m_device || !m_noFrame) return;
    resetToWindow();
}

bool ZCRenderer::resetToWindow() {
    // The flag is raised for this one reset, so that a later setDisplayMode() again passes its
    // mode without it.
    m_followWindow = true;
    const bool done = reset();
    m_followWindow = false;
    return done;
}

bool ZCRenderer::reset() {
    // Whatever is batched is dropped undrawn, even when the device then fails to reset.
    m_batchVertices = 0;
    m_batchIndices = 0;
    m_ringPosition = 0;
    m_pointsInBlock = 0;
    if (m_device) {
        if (!m_device->reset(plat::GpuMode{m_fullScreen, m_deviceWidth, m_deviceHeight, m_followWindow})) return false;
    } else if (!createDevice()) {
        return false;
    }
    // The picture is drawn for the back buffer the device really has: a full-screen window may
    // not have become the desktop's size (no window manager did it), or a window manager may
    // have sized the window otherwise.
    int realWidth = 0, realHeight = 0;
    m_device->backBufferSize(realWidth, realHeight);
    if (realWidth > 0 && realHeight > 0) {
        m_backWidth = realWidth;
        m_backHeight = realHeight;
    }
    // The buffers are sized once and keep that size. Until then they are empty, which submit() and
    // the point functions take as a sign that nothing can be drawn.
    if (m_vertexBuffer.empty()) {
        m_vertexBuffer.resize(VERTEX_CAPACITY);
        m_indexBuffer.resize(INDEX_CAPACITY);
        m_pointBuffer.resize(POINT_CAPACITY);
    }
    // The device is back in its default state; so is the mirror: blending on, second camera,
    // point filter and clamp (the device's sampler defaults), no texture bound.
    m_stateWord = RESET_STATE;
    m_boundTexture = nullptr;
    m_deviceTextureStale = false;
    // Half turns about y and z together negate y and z and keep x. The camera sits at positive z
    // looking along +z, so a point of the plane z = 0 has a camera depth of about -724 for height
    // 600; this turns it into +724, in front of the projection, and makes y grow downwards.
    m_view = fromGpu(plat::matrixYawPitchRoll(std::numbers::pi_v<float>, 0.0f, std::numbers::pi_v<float>));
    m_device->setView(toGpu(m_view));
    // The letterbox comes first because updateProjection() multiplies it in, and both follow the
    // back-buffer size read above. The cameras exist once updateProjection() has run.
    updateLetterbox();
    updateProjection();
    m_currentCamera = m_secondCamera;  // as the mirrored word says
    // The callback comes last, so it finds the device, matrices and cameras ready for use.
    gAppCallbacks.call(SLOT_DEVICE_RESET);
    return true;
}

int ZCRenderer::beginFrame() {
    if (!m_noFrame || !m_device) return ZEM::RESULT_ERROR;
    switch (m_device->cooperativeLevel()) {
        case plat::GpuCoopLevel::Lost:
            return ZEM::RESULT_ERROR;
        case plat::GpuCoopLevel::NeedsReset:
            // The frame is skipped whether or not the reset worked; the next call asks for the
            // device's level again.
            reset();
            return ZEM::RESULT_SKIPPED;
        case plat::GpuCoopLevel::Ok:
            break;
    }
    if (!m_device->beginScene()) return 0;
    if (clear() != 1) {
        // Close the scene again, so that the next frame can begin one.
        m_device->endScene();
        return ZEM::RESULT_ERROR;
    }
    // The frame counts as open only after the scene has begun and been cleared, so endFrame()
    // refuses after any failure above. The counters restart here and can still be read after
    // endFrame().
    m_noFrame = false;
    m_submissions = m_drawCalls = m_stateChanges = 0;
    return 1;
}

int ZCRenderer::endFrame() {
    if (m_noFrame) return ZEM::RESULT_ERROR;
    // The last batch has no later state change to push it out, so it is drawn here while the scene
    // is still open.
    flush();
    m_device->endScene();
    m_device->present();
    m_noFrame = true;
    return 0;
}

int ZCRenderer::clear() {
    if (!m_device) return ZEM::RESULT_ERROR;
    return m_device->clear(m_clearColor, 1.0f, 0) ? 1 : ZEM::RESULT_ERROR;
}

// --- batching ---------------------------------------------------------------------------------

void ZCRenderer::bindDeviceTexture(ZS_TEXTURE* texture) {
    m_device->setTexture(texture != nullptr ? texture->deviceTexture : nullptr);
}

void ZCRenderer::setDeviceWorldToCamera() {
    if (m_currentCamera != nullptr) m_device->setWorld(toGpu(m_currentCamera->matrix));
}

void ZCRenderer::submit(const ZS_VERTEX* vertices, ZS_TEXTURE* texture, const std::uint32_t* flags,
                        int vertexCount, const std::uint16_t* indices, int indexCount) {
    // Without a flags word the call is not even counted; the refusals further down come after the
    // count.
    if (flags == nullptr) return;
    ++m_submissions;
    if (!m_device || m_vertexBuffer.empty() || vertices == nullptr || vertexCount <= 0) return;
    if (indices == nullptr) indexCount = 0;
    // More than the buffers hold can never be drawn in one batch.
    if (vertexCount > VERTEX_CAPACITY || indexCount > INDEX_CAPACITY || indexCount < 0) return;
    std::uint32_t word = *flags;
    // A new batch starts when state or texture differ or the buffers would overflow: 8190 vertices
    // waiting plus 4 more exceed 8192, so the 8190 are drawn and the 4 start at index 0. For
    // untextured shapes pass a null texture, since m_boundTexture is null after one and another
    // pointer would break the batch each time.
    if (renderFlagsDiffer(word) || texture != m_boundTexture || m_deviceTextureStale ||
        m_batchVertices + vertexCount > VERTEX_CAPACITY ||
        m_batchIndices + indexCount > INDEX_CAPACITY) {
        // The flush precedes the binding and applyFlags(), because the waiting vertices belong to
        // the old texture and flush() takes their primitive kind from the old word.
        flush();
        if ((word & RF_TEXTURED) && texture != nullptr) {
            bindDeviceTexture(texture);
            m_boundTexture = texture;
        } else {
            bindDeviceTexture(nullptr);
            m_boundTexture = nullptr;
        }
        m_deviceTextureStale = false;
        applyFlags(word);
    }
    const WorldRows world(m_world);
    ZS_VERTEX* out = &m_vertexBuffer[m_batchVertices];
    for (int i = 0; i < vertexCount; ++i) {
        const ZS_VERTEX& in = vertices[i];
        world.place(in.x, in.y, in.z, out[i].x, out[i].y, out[i].z);
        // Only x, y and z are moved. Everything from nx to the end of the struct is copied as
        // given, which relies on the position fields standing before nx.
        std::memcpy(&out[i].nx, &in.nx, sizeof(ZS_VERTEX) - offsetof(ZS_VERTEX, nx));
    }
    if (indexCount > 0) {
        std::uint16_t* outIndices = &m_indexBuffer[m_batchIndices];
        // Indices count from the submission's own first vertex and are shifted to its place in the
        // batch: with 4 vertices waiting, 0, 1, 2 become 4, 5, 6. m_batchVertices must therefore
        // grow after this loop. Valid indices stay below 8192 and fit 16 bits.
        for (int i = 0; i < indexCount; ++i)
            outIndices[i] = static_cast<std::uint16_t>(indices[i] + m_batchVertices);
        m_batchIndices += indexCount;
    }
    m_batchVertices += vertexCount;
}

void ZCRenderer::flush() {
    if (m_batchVertices == 0) return;
    ++m_drawCalls;
    // The primitive count comes from the indices if there are any, else from the vertices: 6
    // indices as triangles make 2. Integer division leaves out an incomplete last primitive.
    int n = m_batchIndices != 0 ? m_batchIndices : m_batchVertices;
    int kind = static_cast<int>((m_stateWord & RF_PRIMITIVE_MASK) >> RF_PRIMITIVE_SHIFT);
    plat::GpuPrimitive primitive = plat::GpuPrimitive::Points;
    int count = 0;
    switch (kind) {
        case 0:
        case 3:
            primitive = plat::GpuPrimitive::Points;
            count = n;
            break;
        case 1:
            primitive = plat::GpuPrimitive::Lines;
            count = n / 2;
            break;
        case 2:
            primitive = plat::GpuPrimitive::Triangles;
            count = n / 3;
            break;
        default:
            count = 0;  // kinds 4 to 7 draw nothing
            break;
    }
    if (m_device) {
        // The camera is read at draw time, not at submission, so moving the current camera before
        // a flush also moves what is already batched.
        setDeviceWorldToCamera();
        if (count > 0)
            m_device->draw(plat::GpuLayout::Mesh, m_vertexBuffer.data(), m_batchVertices,
                           m_batchIndices != 0 ? m_indexBuffer.data() : nullptr, m_batchIndices,
                           primitive, count);
    }
    m_batchVertices = 0;
    m_batchIndices = 0;
}

bool ZCRenderer::applyFlags(std::uint32_t word) {
    if (renderFlagsEqual(word)) return false;
    ++m_stateChanges;
    const std::uint32_t old = m_stateWord;
    // Only the differing bits reach most device calls. From the reset word 0x20002 to 0x20003 the
    // difference is bit 0, so blending is switched off while filter, camera and primitive are left
    // alone.
    const std::uint32_t changed = old ^ word;
    if (m_device) {
        // Blending is on exactly when bit 1 is set and bit 0 is not, so a word that turned it
        // off never leaves it off for a later word that asks for it.
        if (changed & (RF_BLEND_OFF | RF_ALPHA_BLEND))
            m_device->setBlend((word & RF_ALPHA_BLEND) && !(word & RF_BLEND_OFF));
        if (changed & RF_ADDITIVE) m_device->setAdditive((word & RF_ADDITIVE) != 0);
        if (changed & RF_DEPTH_TEST) m_device->setDepthTest((word & RF_DEPTH_TEST) != 0);
        if (changed & RF_LIGHTING) m_device->setLighting((word & RF_LIGHTING) != 0);
        std::uint32_t oldFilter = (old & RF_FILTER_MASK) >> RF_FILTER_SHIFT;
        std::uint32_t newFilter = (word & RF_FILTER_MASK) >> RF_FILTER_SHIFT;
        if (oldFilter != newFilter) {
            // Filter values 0 and 1 both mean point filtering, so a change between them needs no
            // device call.
            if (newFilter <= 1) {
                if (oldFilter > 1) m_device->setFilter(plat::GpuFilter::Point, plat::GpuFilter::Point);
            } else if (newFilter == 2) {
                m_device->setFilter(plat::GpuFilter::Linear, plat::GpuFilter::Linear);
            } else if (newFilter == 3) {
                // Value 3 asks for anisotropic filtering and falls back to linear on a device
                // without it.
                plat::GpuFilter f = m_device->caps().anisotropic ? plat::GpuFilter::Anisotropic
                                                                 : plat::GpuFilter::Linear;
                m_device->setFilter(f, f);
            }
        }
        // Kinds 0 and 3 both draw points in flush(); kind 3 alone turns them into sprites.
        if (changed & RF_PRIMITIVE_MASK)
            m_device->setPointSprites(((word & RF_PRIMITIVE_MASK) >> RF_PRIMITIVE_SHIFT) == 3);
    }
    if (changed & RF_SECOND_CAMERA) {
        // After submit() or beginPoints() the batch is already empty here. For a direct caller
        // this draws what is waiting with the old camera before the switch.
        flush();
        m_currentCamera = (word & RF_SECOND_CAMERA) ? m_secondCamera : m_firstCamera;
        if (m_device) m_device->setProjection(toGpu(m_projection));
    }
    if (m_device) {
        // Addressing and antialiasing are sent without a comparison whenever the word gets past
        // the early return.
        m_device->setAddress(addressBit(word, 1), addressBit(word, 2));
        m_device->setAntialias((word & RF_ANTIALIAS) != 0);
    }
    // The mirror is stored last, because the flush in the camera branch must still find the old
    // primitive kind.
    m_stateWord = word;
    return true;
}

// --- point sprites ----------------------------------------------------------------------------

void ZCRenderer::beginPoints(ZS_TEXTURE* texture, const std::uint32_t* flags) {
    // Batched meshes are drawn under their own state before the particles' word applies.
    flush();
    applyFlags(*flags);
    m_pointsInBlock = 0;
    if (!m_device || m_pointBuffer.empty()) return;
    ZS_TEXTURE* bind = ((m_stateWord & RF_TEXTURED) && texture != nullptr) ? texture : nullptr;
    bindDeviceTexture(bind);
    // The batch's remembered texture stays as it was; when the device now holds another one,
    // the next submission rebinds instead of drawing with the particles' texture.
    if (bind != m_boundTexture) m_deviceTextureStale = true;
    // endPoints() may leave the position at 4096, the end of the ring, so it is wrapped before the
    // first point is written.
    if (m_ringPosition >= POINT_CAPACITY) m_ringPosition = 0;
}

void ZCRenderer::addPoint(const ZS_POINT_VERTEX& head) {
    if (!m_device || m_pointBuffer.empty()) return;
    ZS_POINT_VERTEX& out = m_pointBuffer[m_ringPosition + m_pointsInBlock];
    // The whole vertex is copied first for its size and colour, then its position is replaced by
    // the world-space one.
    out = head;
    WorldRows(m_world).place(head.x, head.y, head.z, out.x, out.y, out.z);
    // A full block is drawn at once under the state beginPoints() set. 4096 is 8 blocks of 512 and
    // the position moves by whole blocks, so a block cannot run past the end of the buffer.
    if (++m_pointsInBlock == POINT_BLOCK) {
        drawPointBlock(POINT_BLOCK);
        m_ringPosition += POINT_BLOCK;
        if (m_ringPosition >= POINT_CAPACITY) m_ringPosition = 0;
        m_pointsInBlock = 0;
    }
}

void ZCRenderer::endPoints() {
    if (!m_device || m_pointBuffer.empty()) return;
    if (m_pointsInBlock > 0) drawPointBlock(m_pointsInBlock);
    // The position skips a whole block even if it was partly filled. From position 0, 600
    // particles draw 512 and then 88, and the next chain starts at 1024.
    m_ringPosition += POINT_BLOCK;
    m_pointsInBlock = 0;
}

void ZCRenderer::drawPointBlock(int count) {
    setDeviceWorldToCamera();
    // Each vertex is one point, so the same count serves twice. These draws are not part of
    // m_drawCalls, which flush() alone raises.
    m_device->draw(plat::GpuLayout::Point, &m_pointBuffer[m_ringPosition], count, nullptr, 0,
                   plat::GpuPrimitive::Points, count);
}

// --- textures ---------------------------------------------------------------------------------

ZS_TEXTURE* ZCRenderer::registerTexture(plat::GpuTexture* deviceTexture, int width, int height) {
    auto* record = new ZS_TEXTURE;
    record->deviceTexture = deviceTexture;
    record->width = width;
    record->height = height;
    // The record is filled before the lock is taken, as no other thread can know it yet. From the
    // insertion on, the set owns it.
    std::lock_guard<std::mutex> hold(m_textureLock);
    m_textures.insert(record);
    return record;
}

ZS_TEXTURE* ZCRenderer::fallbackTexture() {
    // Failed loads share this one record. Without it each call registers a new record of size 0 by
    // 0 with no device texture, so callers still get a pointer they can use and release.
    if (m_defaultTexture != nullptr) return m_defaultTexture;
    plat::messageBox("defaultTexture not exist!!!", "error");
    return registerTexture(nullptr, 0, 0);
}

ZS_TEXTURE* ZCRenderer::createTexture(int width, int height) {
    if (!m_device) return nullptr;
    plat::GpuTexture* deviceTexture = m_device->createTexture(width, height);
    // Unlike the loading functions this reports failure as null, which is how init() notices that
    // no default texture could be made.
    if (deviceTexture == nullptr) return nullptr;
    return registerTexture(deviceTexture, width, height);
}

ZS_TEXTURE* ZCRenderer::loadTexture(const std::string& path) {
    if (path.empty()) return fallbackTexture();
    std::vector<std::uint8_t> bytes;
    if (!plat::readFileBytes(path, bytes)) return fallbackTexture();
    return loadTextureFromMemory(bytes.data(), bytes.size());
}

ZS_TEXTURE* ZCRenderer::loadTextureFromMemory(const void* data, std::size_t size) {
    plat::GpuImageInfo header;
    // The header is read first, so unreadable data does not reach the device. The record later
    // takes its width and height from this header, not from `decoded`.
    if (!m_device || !plat::readImageInfo(data, size, header)) return fallbackTexture();
    plat::GpuImageInfo decoded;
    plat::GpuTexture* deviceTexture = m_device->createTextureFromMemory(data, size, &decoded);
    if (deviceTexture == nullptr) return fallbackTexture();
    return registerTexture(deviceTexture, header.width, header.height);
}

bool ZCRenderer::fillTexture(ZS_TEXTURE* texture, const std::uint32_t* argb) {
    if (texture == nullptr || texture->deviceTexture == nullptr || !m_device) return false;
    return m_device->updateTexture(texture->deviceTexture, argb);
}

int ZCRenderer::releaseTexture(ZS_TEXTURE* texture) {
    // The default texture is refused because failed loads hand the same record to many holders,
    // and one of them releasing it would pull it from the rest.
    if (texture == nullptr || texture == m_defaultTexture) return ZEM::RESULT_ERROR;
    return destroyTexture(texture) ? 1 : ZEM::RESULT_ERROR;
}

bool ZCRenderer::destroyTexture(ZS_TEXTURE* texture) {
    if (texture == nullptr) return false;
    {
        std::lock_guard<std::mutex> hold(m_textureLock);
        // Only a record the renderer holds is released: an unknown one may already be gone.
        if (m_textures.erase(texture) == 0) return false;
    }
    if (texture == m_boundTexture) {
        // Never take a later record at the same address for the one still bound.
        if (std::this_thread::get_id() == m_mainThread) {
            flush();  // what was batched with it
            if (m_device) m_device->setTexture(nullptr);
            m_boundTexture = nullptr;
        } else {
            // Another thread must not touch the unguarded batch, so it just raises the atomic
            // flag. The next submit() then rebinds, even if a new record has the old address.
            m_deviceTextureStale = true;
        }
    }
    if (texture->deviceTexture != nullptr && m_device) m_device->destroyTexture(texture->deviceTexture);
    if (texture == m_defaultTexture) m_defaultTexture = nullptr;
    delete texture;
    return true;
}

int ZCRenderer::textureCount() {
    std::lock_guard<std::mutex> hold(m_textureLock);
    return static_cast<int>(m_textures.size());
}

// --- camera and projection --------------------------------------------------------------------

void ZCRenderer::updateLetterbox() {
    m_letterbox.setIdentity();
    // With stretch on, the design picture keeps its shape on a back buffer of another shape,
    // full screen or a window sized from outside.
    if (!m_stretch) return;
    if (m_requestedWidth == m_backWidth && m_requestedHeight == m_backHeight) return;
    // A requested size of zero would divide by zero below, so the letterbox stays the identity.
    if (m_requestedWidth <= 0 || m_requestedHeight <= 0) return;
    float sx = static_cast<float>(m_backWidth) / static_cast<float>(m_requestedWidth);
    float sy = static_cast<float>(m_backHeight) / static_cast<float>(m_requestedHeight);
    float m[16];
    std::memcpy(m, &m_letterbox, sizeof m);
    // The axis with room to spare is shrunk. 800 by 600 on 1920 by 1080 gives sx 2.4 and sy 1.8,
    // so x is scaled by 0.75: the picture is 1440 wide with 240 free on each side.
    if (sy < sx)
        m[0] = sy / sx;
    else if (sx < sy)
        m[5] = sx / sy;
    std::memcpy(&m_letterbox, m, sizeof m);
}

void ZCRenderer::updateProjection() {
    const float pi = std::numbers::pi_v<float>;
    float w1 = static_cast<float>(m_requestedWidth + 1);
    float h1 = static_cast<float>(m_requestedHeight + 1);
    // For height 600 this gives about 1451, twice the eye's distance, which puts the plane z = 0
    // near the middle of the range. Once computed, the value is no longer 0 and stays through
    // later display modes.
    if (m_far == 0.0f) m_far = ((h1 * 0.5f) / std::tan(pi / 8.0f)) * 2.0f;
    plat::GpuMatrix projection = plat::matrixPerspectiveFovLH(pi / 4.0f, w1 / h1, 0.1f, m_far);
    // With row vectors the letterbox applies after the projection, so it scales about the screen's
    // centre and leaves equal bars.
    m_projection = fromGpu(plat::matrixMultiply(projection, toGpu(m_letterbox)));
    // Existing cameras are set up again rather than replaced, so pointers to them stay valid
    // across a reset, but any movement given to them is lost.
    if (m_secondCamera == nullptr)
        m_secondCamera = new ZCCamera(m_requestedWidth, m_requestedHeight);
    else
        m_secondCamera->setup(m_requestedWidth, m_requestedHeight);
    if (m_firstCamera == nullptr)
        m_firstCamera = new ZCCamera(m_requestedWidth, m_requestedHeight);
    else
        m_firstCamera->setup(m_requestedWidth, m_requestedHeight);
    if (m_currentCamera == nullptr) m_currentCamera = m_secondCamera;
    if (m_device) m_device->setProjection(toGpu(m_projection));
}

void ZCRenderer::useSecondCamera() {
    // The waiting batch is drawn before the switch, since flush() uses whichever camera is
    // current.
    flush();
    m_currentCamera = m_secondCamera;
    if (m_device) m_device->setProjection(toGpu(m_projection));
}

/*
 * Keeps the records of a device's textures and carries their pixels from whichever thread supplied
 * them to the thread that talks to the GPU. Pixels wait in m_pending until a flush, a bind or a
 * takeUploads moves them on to the back-end's uploadTexture hook. A texture that kept its encoded
 * image can lose its back-end object in the frame sweep and get it back by a second decode.
 * Handles dropped on other threads queue in m_deadHandles for the owning thread. One non-recursive
 * lock, m_textureLock, guards the lists and the waiting state, so a helper that takes it must not
 * be called with it held.
 */
#include "platform/GpuDevice.h"

#include <algorithm>

#include "platform/GpuImage.h"
#include "platform/PlatformProcess.h"

namespace plat {

namespace {
// Atomic because adoptTexture draws from it before taking a lock, and a device's own lock would
// not cover a second device. The pre-increment makes the first serial 1, so 0 stays the mark of a
// record not yet adopted.
std::atomic<std::uint64_t> gTextureSerial{0};
}

GpuDevice::GpuDevice() : m_owner(std::this_thread::get_id()) {}

GpuDevice::~GpuDevice() = default;

namespace {

// Alpha is the fourth byte of a texel, hence the start at 3 and the step of 4. An empty buffer
// counts as not opaque, so nothing is drawn without blending on the strength of no pixels.
bool allOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return !rgba.empty();
}

}  // namespace

GpuTexture* GpuDevice::adoptTexture(int width, int height, std::vector<std::uint8_t> rgba,
                                    std::vector<std::uint8_t> encoded) {
    // The record is filled in without the lock, since no other thread can know its address until
    // it enters the lists below.
    auto* texture = new GpuTexture;
    texture->width = width;
    texture->height = height;
    texture->opaque = allOpaque(rgba);
    texture->pendingPixels = std::move(rgba);
    texture->pending = true;
    texture->encoded = std::move(encoded);
    texture->serial = ++gTextureSerial;
    std::lock_guard<std::mutex> hold(m_textureLock);
    // Starting from the current frame gives a new texture the full kUnusedFrames before the sweep
    // may take its object.
    texture->lastUsedFrame = m_frame.load(std::memory_order_relaxed);
    m_pending.push_back(texture);
    if (!texture->encoded.empty()) m_releasable.push_back(texture);
    return texture;
}

// Expects the texture lock held. A texture is in m_releasable exactly while its encoded bytes are
// not empty, so both are dropped together; otherwise the sweep could release an object that
// nothing can rebuild.
void GpuDevice::forgetEncoded(GpuTexture& texture) {
    if (texture.encoded.empty()) return;
    texture.encoded.clear();
    texture.encoded.shrink_to_fit();
    m_releasable.erase(std::remove(m_releasable.begin(), m_releasable.end(), &texture), m_releasable.end());
}

GpuTexture* GpuDevice::createTexture(int width, int height) {
    if (width < 1 || height < 1 || width > maxTextureSize() || height > maxTextureSize())
        return nullptr;
    // The cast comes first so that the whole product is worked out in size_t rather than int.
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(width) * height * 4, 0);
    return adoptTexture(width, height, std::move(zero));
}

bool GpuDevice::updateTexture(GpuTexture* texture, const std::uint32_t* argb) {
    if (texture == nullptr || argb == nullptr) return false;
    std::size_t count = static_cast<std::size_t>(texture->width) * texture->height;
    // The conversion and the opacity scan run before the lock is taken, so a large image does not
    // hold up the other threads. The word 0x80FF4020 becomes the bytes FF 40 20 80.
    std::vector<std::uint8_t> rgba(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t c = argb[i];
        rgba[i * 4 + 0] = static_cast<std::uint8_t>(c >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(c >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(c);
        rgba[i * 4 + 3] = static_cast<std::uint8_t>(c >> 24);
    }
    const bool opaque = allOpaque(rgba);
    std::lock_guard<std::mutex> hold(m_textureLock);
    // The image is no longer the file's: it cannot be decoded again, so it is never given back.
    forgetEncoded(*texture);
    texture->released = false;
    texture->opaque = opaque;
    texture->pendingPixels = std::move(rgba);
    // Raised under the same lock that stores the pixels, so whoever takes the pixels under the
    // lock reads the version that belongs to them.
    texture->version.fetch_add(1);
    // A texture that already waits has just had its pixels replaced and keeps its one place in the
    // list; a second entry would upload it again from an emptied buffer.
    if (!texture->pending) {
        texture->pending = true;
        m_pending.push_back(texture);
    }
    return true;
}

GpuTexture* GpuDevice::createTextureFromMemory(const void* data, std::size_t size,
                                               GpuImageInfo* info) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!decodeImage(data, size, maxTextureSize(), rgba, width, height)) return nullptr;
    if (info != nullptr) {
        info->width = width;
        info->height = height;
        info->mipLevels = 1;
    }
    std::vector<std::uint8_t> encoded;
    // A 96 x 96 image takes 36864 bytes, above the limit of 32768, and keeps its file if that is
    // smaller; a 64 x 64 one takes 16384 and does not. The bytes are copied because the caller's
    // buffer may go away after the call.
    if (rgba.size() >= kReleasablePixelBytes && size < rgba.size()) {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        encoded.assign(bytes, bytes + size);
    }
    return adoptTexture(width, height, std::move(rgba), std::move(encoded));
}

GpuTexture* GpuDevice::createTextureFromFile(const std::string& path, GpuImageInfo* info) {
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, bytes)) return nullptr;
    return createTextureFromMemory(bytes.data(), bytes.size(), info);
}

void GpuDevice::destroyTexture(GpuTexture* texture) {
    if (texture == nullptr) return;
    {
        std::lock_guard<std::mutex> hold(m_textureLock);
        // Out of the sweep's reach from now on, kept for a frame or not.
        m_releasable.erase(std::remove(m_releasable.begin(), m_releasable.end(), texture), m_releasable.end());
        // A kept texture stays in m_pending if it waits there, so a frame drawn later still finds
        // its pixels uploaded.
        if (m_keepDestroyed) {
            m_kept.push_back(texture);
            return;
        }
    }
    // Called after the block above has let go of the lock, because destroyNow takes it again.
    destroyNow(texture);
}

void GpuDevice::destroyNow(GpuTexture* texture) {
    {
        std::lock_guard<std::mutex> hold(m_textureLock);
        // The lists hold plain pointers, so the record must leave this one before it is deleted,
        // or the next flush would read freed memory.
        m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), texture), m_pending.end());
        if (texture->handle != 0) {
            if (onOwningThread())
                releaseTextureObject(texture->handle);
            else
                m_deadHandles.push_back(texture->handle);
        }
    }
    delete texture;
}

void GpuDevice::flushPendingUploads() {
    if (!onOwningThread()) return;
    std::lock_guard<std::mutex> hold(m_textureLock);
    for (unsigned handle : m_deadHandles) releaseTextureObject(handle);
    m_deadHandles.clear();
    // uploadWaiting leaves m_pending alone, which keeps this loop valid; the list is emptied once
    // all are done.
    for (GpuTexture* texture : m_pending) uploadWaiting(*texture);
    m_pending.clear();
}

void GpuDevice::uploadWaiting(GpuTexture& texture) {
    uploadTexture(texture, texture.pendingPixels.data());
    texture.uploadedVersion = texture.version.load();
    texture.pendingPixels.clear();
    texture.pendingPixels.shrink_to_fit();
    texture.pending = false;
    texture.released = false;
}

// Needs the lock held and the encoded bytes present, which holds for a released texture because
// the sweep picks from m_releasable. uploadedVersion is left as it was, since the image is the
// same.
void GpuDevice::uploadAgain(GpuTexture& texture) {
    std::vector<std::uint8_t> rgba;
    int width = 0, height = 0;
    if (!decodeImage(texture.encoded.data(), texture.encoded.size(), maxTextureSize(), rgba, width, height) ||
        width != texture.width || height != texture.height) {
        // The same bytes decoded before; should they fail now (memory ran out), the texture
        // shows nothing rather than whatever the new object held, and keeps its pixels from now on.
        rgba.assign(static_cast<std::size_t>(texture.width) * texture.height * 4, 0);
        forgetEncoded(texture);
    }
    uploadTexture(texture, rgba.data());
    texture.released = false;
}

void GpuDevice::uploadIfPending(GpuTexture* texture) {
    if (texture == nullptr || !onOwningThread()) return;
    std::lock_guard<std::mutex> hold(m_textureLock);
    noteTextureUse(*texture);
    if (texture->pending) {
        uploadWaiting(*texture);
        m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), texture), m_pending.end());
    } else if (texture->released) {
        uploadAgain(*texture);
    }
}

void GpuDevice::takeUploads(std::vector<Upload>& uploads) {
    std::lock_guard<std::mutex> hold(m_textureLock);
    for (GpuTexture* texture : m_pending) {
        // Pixels and version are taken together under the lock. The entry holds a plain pointer,
        // so the texture must outlive the list until uploadTaken has run.
        uploads.push_back(Upload{texture, std::move(texture->pendingPixels), texture->version.load()});
        texture->pendingPixels.clear();
        texture->pendingPixels.shrink_to_fit();
        texture->pending = false;
    }
    m_pending.clear();
}

void GpuDevice::uploadTaken(std::vector<Upload>& uploads) {
    if (!onOwningThread()) return;
    std::lock_guard<std::mutex> hold(m_textureLock);
    for (unsigned handle : m_deadHandles) releaseTextureObject(handle);
    m_deadHandles.clear();
    for (Upload& upload : uploads) {
        uploadTexture(*upload.texture, upload.rgba.data());
        // The version noted at the taking, not the current one: if version 1 was taken and version
        // 2 arrived since, the object holds 1 and the texture waits again with 2.
        upload.texture->uploadedVersion = upload.version;
        upload.texture->released = false;
    }
    uploads.clear();
}

void GpuDevice::restoreReleased(GpuTexture* texture) {
    if (texture == nullptr || !onOwningThread()) return;
    std::lock_guard<std::mutex> hold(m_textureLock);
    if (texture->released && !texture->pending) uploadAgain(*texture);
}

void GpuDevice::nextTextureFrame() {
    if (!onOwningThread()) return;
    const std::uint64_t frame = m_frame.load(std::memory_order_relaxed) + 1;
    // A separate load and store is enough because the owning thread is the one writer; other
    // threads just read the count.
    m_frame.store(frame, std::memory_order_relaxed);
    if (frame % kReleaseCheckFrames == 0) releaseUnusedTextures();
}

void GpuDevice::releaseUnusedTextures() {
    int released = 0;
    {
        std::lock_guard<std::mutex> hold(m_textureLock);
        const std::uint64_t frame = m_frame.load(std::memory_order_relaxed);
        for (GpuTexture* texture : m_releasable) {
            // A handle of 0 with neither flag set belongs to a texture whose first pixels were
            // taken by takeUploads but not uploaded yet.
            if (texture->pending || texture->released || texture->handle == 0) continue;
            // The sweep runs every 60 frames, so a texture last used in frame 10 is passed over at
            // frame 120 (110 frames) and released at 180.
            if (frame - texture->lastUsedFrame < kUnusedFrames) continue;
            releaseTextureObject(texture->handle);
            texture->handle = 0;
            texture->released = true;
            ++released;
        }
    }
    // The driver's storage of a large texture is a block of its own; what it leaves in the
    // heap's free pages goes back to the system too.
    if (released > 0) releaseFreedMemory();
}

// Turning this off does not destroy what was kept so far; that waits for releaseKeptTextures or
// takeKeptTextures.
void GpuDevice::keepDestroyedTextures(bool keep) {
    std::lock_guard<std::mutex> hold(m_textureLock);
    m_keepDestroyed = keep;
}

// The list is taken out under the lock first, and the lock is free again by the time destroyNow
// needs it for each texture.
void GpuDevice::releaseKeptTextures() { destroyTextures(takeKeptTextures()); }

std::vector<GpuTexture*> GpuDevice::takeKeptTextures() {
    std::vector<GpuTexture*> kept;
    std::lock_guard<std::mutex> hold(m_textureLock);
    kept.swap(m_kept);
    return kept;
}

void GpuDevice::destroyTextures(const std::vector<GpuTexture*>& textures) {
    // destroyTexture would put the texture straight back into m_kept while keeping is on, so this
    // goes to destroyNow directly.
    for (GpuTexture* texture : textures) destroyNow(texture);
}

int GpuDevice::pendingUploadCount() {
    std::lock_guard<std::mutex> hold(m_textureLock);
    return static_cast<int>(m_pending.size());
}

}  // namespace plat

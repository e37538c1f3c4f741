#include "platform/GpuDevice.h"

#include <algorithm>

#include "platform/GpuImage.h"

namespace plat {

namespace {
std::atomic<std::uint64_t> gTextureSerial{0};
}

GpuDevice::GpuDevice() : m_owner(std::this_thread::get_id()) {}

GpuDevice::~GpuDevice() = default;

namespace {

bool allOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return !rgba.empty();
}

}  // namespace

GpuTexture* GpuDevice::adoptTexture(int width, int height, std::vector<std::uint8_t> rgba) {
    auto* texture = new GpuTexture;
    texture->width = width;
    texture->height = height;
    texture->opaque = allOpaque(rgba);
    texture->pendingPixels = std::move(rgba);
    texture->pending = true;
    texture->serial = ++gTextureSerial;
    std::lock_guard<std::mutex> hold(m_textureLock);
    m_pending.push_back(texture);
    return texture;
}

GpuTexture* GpuDevice::createTexture(int width, int height) {
    if (width < 1 || height < 1 || width > maxTextureSize() || height > maxTextureSize())
        return nullptr;
    std::vector<std::uint8_t> zero(static_cast<std::size_t>(width) * height * 4, 0);
    return adoptTexture(width, height, std::move(zero));
}

bool GpuDevice::updateTexture(GpuTexture* texture, const std::uint32_t* argb) {
    if (texture == nullptr || argb == nullptr) return false;
    std::size_t count = static_cast<std::size_t>(texture->width) * texture->height;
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
    texture->opaque = opaque;
    texture->pendingPixels = std::move(rgba);
    texture->version.fetch_add(1);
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
    return adoptTexture(width, height, std::move(rgba));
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
        if (m_keepDestroyed) {
            m_kept.push_back(texture);
            return;
        }
    }
    destroyNow(texture);
}

void GpuDevice::destroyNow(GpuTexture* texture) {
    {
        std::lock_guard<std::mutex> hold(m_textureLock);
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
    for (GpuTexture* texture : m_pending) {
        uploadTexture(*texture, texture->pendingPixels.data());
        texture->pendingPixels.clear();
        texture->pendingPixels.shrink_to_fit();
        texture->pending = false;
    }
    m_pending.clear();
}

void GpuDevice::uploadIfPending(GpuTexture* texture) {
    if (texture == nullptr || !onOwningThread()) return;
    std::lock_guard<std::mutex> hold(m_textureLock);
    if (!texture->pending) return;
    uploadTexture(*texture, texture->pendingPixels.data());
    texture->pendingPixels.clear();
    texture->pendingPixels.shrink_to_fit();
    texture->pending = false;
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), texture), m_pending.end());
}

void GpuDevice::keepDestroyedTextures(bool keep) {
    std::lock_guard<std::mutex> hold(m_textureLock);
    m_keepDestroyed = keep;
}

void GpuDevice::releaseKeptTextures() {
    std::vector<GpuTexture*> kept;
    {
        std::lock_guard<std::mutex> hold(m_textureLock);
        kept.swap(m_kept);
    }
    for (GpuTexture* texture : kept) destroyNow(texture);
}

int GpuDevice::pendingUploadCount() {
    std::lock_guard<std::mutex> hold(m_textureLock);
    return static_cast<int>(m_pending.size());
}

}  // namespace plat

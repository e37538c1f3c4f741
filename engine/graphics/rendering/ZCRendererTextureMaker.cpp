/*
 * Forwards each texture call of the resource repository to the renderer, which does the loading
 * and releasing; the maker holds no state beyond that reference.
 */
#include "engine/graphics/rendering/ZCRendererTextureMaker.h"

#include "engine/graphics/rendering/ZCRenderer.h"

ZEM::ZS_TEXTURE* ZCRendererTextureMaker::defaultTexture() { return m_renderer.defaultTexture(); }

ZEM::ZS_TEXTURE* ZCRendererTextureMaker::textureFromMemory(const void* data, std::size_t size) {
    return m_renderer.loadTextureFromMemory(data, size);
}

void ZCRendererTextureMaker::releaseTexture(ZEM::ZS_TEXTURE* texture) { m_renderer.releaseTexture(texture); }

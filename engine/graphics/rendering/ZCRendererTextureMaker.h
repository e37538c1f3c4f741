#pragma once
// The renderer as the resource repository's texture maker: default texture, textures decoded
// from image bytes, and giving them back. Installed by ZCRenderer::init, removed with the renderer.
#include "engine/core/resources/ZITextureMaker.h"

class ZCRenderer;

class ZCRendererTextureMaker final : public ZITextureMaker {
public:
    explicit ZCRendererTextureMaker(ZCRenderer& renderer) : m_renderer(renderer) {}

    ZEM::ZS_TEXTURE* defaultTexture() override;
    ZEM::ZS_TEXTURE* textureFromMemory(const void* data, std::size_t size) override;
    void releaseTexture(ZEM::ZS_TEXTURE* texture) override;

private:
    ZCRenderer& m_renderer;
};

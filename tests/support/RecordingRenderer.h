#pragma once
// The renderer on the recording device, initialised with a frame open and an empty log: what
// is submitted and drawn (vertices, textures, states) without a GPU. Tests of the renderer and
// of everything drawn through it derive their fixtures from this one.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/graphics/rendering/ZS_POINT_VERTEX.h"
#include "engine/graphics/rendering/ZS_VERTEX.h"
#include "platform/RecordingDevice.h"

namespace ztest {

class RecordingRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<plat::RecordingDevice>();
        device = owned.get();
        renderer = std::make_unique<ZCRenderer>(std::move(owned));
        ASSERT_EQ(renderer->init(nullptr, 0.1f, 0.0f), 1);
        ASSERT_EQ(renderer->beginFrame(), 1);
        device->clearLog();
    }
    void TearDown() override { renderer.reset(); }

    // The vertices of recorded draw `index` (none when there is no such draw).
    std::vector<ZEM::ZS_VERTEX> meshVertices(std::size_t index) const {
        return recordedVertices<ZEM::ZS_VERTEX>(index);
    }
    std::vector<ZEM::ZS_POINT_VERTEX> pointVertices(std::size_t index) const {
        return recordedVertices<ZEM::ZS_POINT_VERTEX>(index);
    }

    plat::RecordingDevice* device = nullptr;
    std::unique_ptr<ZCRenderer> renderer;

private:
    template <class Vertex>
    std::vector<Vertex> recordedVertices(std::size_t index) const {
        std::vector<Vertex> out;
        if (index >= device->draws.size()) return out;
        const plat::RecordedDraw& d = device->draws[index];
        out.resize(static_cast<std::size_t>(d.vertexCount));
        std::memcpy(out.data(), d.vertices.data(), out.size() * sizeof(Vertex));
        return out;
    }
};

}  // namespace ztest

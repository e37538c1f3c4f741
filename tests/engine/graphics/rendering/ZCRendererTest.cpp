// The renderer on the recording device: batching by texture and state word, frames, resets,
// state changes, the point ring and textures.
#include "engine/graphics/rendering/ZCRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "platform/GpuImage.h"
#include "platform/GpuMatrixMath.h"
#include "platform/RecordingDevice.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

using namespace ZEM;

namespace {

// State word of the ordinary textured quad: triangles, anisotropic filter, alpha blending and the
// first camera. The tests switch single bits of it on or off, so each expectation comes down to
// one bit.
constexpr std::uint32_t kQuadWord = 0x2432;

// A node of a singly linked chain with its point vertex at the front. A null next ends the chain,
// so a node left at its default is a chain of one.
struct Particle {
    ZS_POINT_VERTEX head;
    Particle* next = nullptr;
};

class RendererTest : public ztest::RecordingRendererTest {
protected:
    // The base set-up leaves a frame open. That is why tests which need to start a frame call
    // endFrame first and expect 0 from it.
    void SetUp() override {
        RecordingRendererTest::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so without this
        // check the lines below would still run and could use a renderer that was not made.
        if (HasFatalFailure()) return;
        textureA = renderer->createTexture(8, 8);
        textureB = renderer->createTexture(8, 8);
    }
    // Submits a unit square whose first corner is (x, y), in the matrix space that is current at
    // the call. The two triangles share the diagonal 0-2, so each quad adds 4 vertices and 6
    // indices, the numbers on which the batch and primitive counts below rest.
    void quad(ZS_TEXTURE* texture, std::uint32_t word, float x = 0, float y = 0) {
        ZS_VERTEX v[4];
        const float xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            v[i].x = x + xy[i][0];
            v[i].y = y + xy[i][1];
            v[i].color = 0xffffffff;
        }
        static const std::uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
        renderer->submit(v, texture, &word, 4, indices, 6);
    }
    static void setTranslation(ZS_MATRIX4& m, float x, float y) {
        // Translation sits in elements 12 and 13, the last row, as a row-vector product needs. The
        // copy fills the whole matrix, so nothing of an earlier transform stays behind.
        float f[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, 0, 1};
        std::memcpy(&m, f, sizeof f);
    }
    ZS_TEXTURE* textureA = nullptr;
    ZS_TEXTURE* textureB = nullptr;
};

}  // namespace

// A draw ends when a submission differs from the one just before it, not from all earlier ones. A,
// none, A therefore gives 3 draws although the first and last quads match. In "another texture"
// the third quad pushes out the two batched on A, and the closing flush draws B, which makes 2.
TEST_F(RendererTest, ConsecutiveSubmissionsShareADrawUntilTextureOrWordChanges) {
    struct Step {
        int texture;  // 0 A, 1 B, 2 none
        std::uint32_t word;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int drawCalls;
    } cases[] = {
        {"same texture and word", {{0, kQuadWord}, {0, kQuadWord}}, 1},
        {"another texture", {{0, kQuadWord}, {0, kQuadWord}, {1, kQuadWord}}, 2},
        {"bit 18 alone is not compared", {{0, kQuadWord}, {0, kQuadWord | RF_ANTIALIAS}}, 1},
        {"bit 3 is compared", {{0, kQuadWord}, {0, kQuadWord | 0x8}}, 2},
        {"bit 17 is compared", {{0, kQuadWord}, {0, kQuadWord | RF_SECOND_CAMERA}}, 2},
        {"addressing is compared", {{0, kQuadWord}, {0, kQuadWord | 0x18000}}, 2},
        {"untextured word with a texture flushes every time",
         {{0, kQuadWord & ~RF_TEXTURED}, {0, kQuadWord & ~RF_TEXTURED}, {0, kQuadWord & ~RF_TEXTURED}}, 3},
        {"untextured without texture batches", {{2, 0x2032}, {2, 0x2032}}, 1},
        {"back to the texture after an untextured run", {{0, kQuadWord}, {2, 0x2032}, {0, kQuadWord}}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Reopening the frame restarts the submission and draw counters, so the expected numbers
        // hold for each case alone.
        ASSERT_EQ(renderer->endFrame(), 0);
        ASSERT_EQ(renderer->beginFrame(), 1);
        for (const auto& s : c.steps) quad(s.texture == 0 ? textureA : s.texture == 1 ? textureB : nullptr, s.word);
        // The last run is still waiting in the batch here. Without this flush its draw would be
        // missing from the count.
        renderer->flush();
        EXPECT_EQ(renderer->submissions(), static_cast<int>(c.steps.size()));
        EXPECT_EQ(renderer->drawCalls(), c.drawCalls);
    }
}

// 2048 quads of 4 vertices fill the buffer exactly: 8192 vertices and 4096 triangles in one draw.
// Quad 2049 no longer fits, so the full batch is drawn and a second one starts. The first draw
// thus looks the same in both passes.
TEST_F(RendererTest, ABatchHoldsAtMostTheVertexBuffer) {
    for (int quads : {2048, 2049}) {
        SCOPED_TRACE(quads);
        ASSERT_EQ(renderer->endFrame(), 0);
        ASSERT_EQ(renderer->beginFrame(), 1);
        // Clearing the log empties the recorded draws too, so draws[0] below belongs to this pass.
        device->clearLog();
        for (int i = 0; i < quads; ++i) quad(textureA, kQuadWord);
        // Closing the frame draws what is left in the batch. The draw counter keeps its value
        // until the next frame begins, so it can still be read here.
        ASSERT_EQ(renderer->endFrame(), 0);
        EXPECT_EQ(renderer->drawCalls(), quads == 2048 ? 1 : 2);
        ASSERT_FALSE(device->draws.empty());
        EXPECT_EQ(device->draws[0].vertexCount, 8192);
        EXPECT_EQ(device->draws[0].primitiveCount, 4096);
        EXPECT_EQ(device->draws[0].indices.back(), 8191);  // indices count from the batch start
        // The next pass, like the fixture's tear-down, starts from an open frame.
        ASSERT_EQ(renderer->beginFrame(), 1);
    }
}

// Six indices make 6 points, 3 lines or 2 triangles. Kinds 0 and 3 both draw points and differ in
// the sprite state, which kind 3 alone turns on. Kinds 4 and 7 reach the device with no draw at
// all.
TEST_F(RendererTest, PrimitiveKindsDecideWhatIsDrawn) {
    struct Case {
        std::uint32_t kind;
        bool drawn;
        plat::GpuPrimitive primitive;
        int count;  // from 6 indices
    } cases[] = {
        {0, true, plat::GpuPrimitive::Points, 6},   {1, true, plat::GpuPrimitive::Lines, 3},
        {2, true, plat::GpuPrimitive::Triangles, 2}, {3, true, plat::GpuPrimitive::Points, 6},
        {4, false, plat::GpuPrimitive::Points, 0},  {7, false, plat::GpuPrimitive::Points, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        device->clearLog();
        // The frame stays open over all cases, so the counter keeps rising and is compared with
        // its value before the case.
        int before = renderer->drawCalls();
        quad(nullptr, 0x32 | (c.kind << RF_PRIMITIVE_SHIFT));
        renderer->flush();
        EXPECT_EQ(renderer->drawCalls(), before + 1);  // a flush of a non-empty batch counts
        ASSERT_EQ(device->draws.size(), c.drawn ? 1u : 0u);
        if (c.drawn) {
            EXPECT_EQ(device->draws[0].primitive, c.primitive);
            EXPECT_EQ(device->draws[0].primitiveCount, c.count);
        }
        EXPECT_EQ(device->state.pointSprites, c.kind == 3);
    }
}

// Vertices are transformed when they are submitted, which lets quads with different matrices share
// one draw. Vertex 4 is the second quad's first corner: 1 + 10 = 11. Vertex 6 is its opposite
// corner: y = 1 + 1 + 20 = 22. The second quad's indices are raised by the 4 vertices already in
// the batch.
TEST_F(RendererTest, VerticesMoveByTheWorldMatrixAndIndicesByTheBatch) {
    setTranslation(renderer->worldMatrix(), 100, 200);
    quad(textureA, kQuadWord);
    setTranslation(renderer->worldMatrix(), 10, 20);
    quad(textureA, kQuadWord, 1, 1);
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 1u);
    const auto& d = device->draws[0];
    ASSERT_EQ(d.vertexCount, 8);
    const std::vector<ZS_VERTEX> v = meshVertices(0);
    EXPECT_FLOAT_EQ(v[0].x, 100);
    EXPECT_FLOAT_EQ(v[0].y, 200);
    EXPECT_FLOAT_EQ(v[2].x, 101);
    EXPECT_FLOAT_EQ(v[4].x, 11);
    EXPECT_FLOAT_EQ(v[6].y, 22);
    EXPECT_EQ(v[5].color, 0xffffffffu);
    const std::vector<std::uint16_t> expected = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    EXPECT_EQ(d.indices, expected);
    EXPECT_EQ(d.texture, textureA->deviceTexture);
    // The device's world transform is the camera, not the drawable's matrix.
    float camera[16];
    // Copied into plain floats so that the camera can be compared byte for byte with the recorded
    // transform. A world matrix applied here as well would move the vertices twice.
    std::memcpy(camera, &renderer->currentCamera()->matrix, sizeof camera);
    EXPECT_EQ(std::memcmp(d.world.m, camera, sizeof camera), 0);
}

TEST_F(RendererTest, StateChangesOnlyForBitsThatChanged) {
    quad(textureA, kQuadWord);  // from 0x20002: anisotropic filter, triangles, first camera
    EXPECT_EQ(device->state.magFilter, plat::GpuFilter::Anisotropic);
    EXPECT_TRUE(device->state.blend);
    // Blending was already on in the starting state, so setting it again would be a needless
    // device call.
    EXPECT_EQ(device->countLog("blend"), 0);
    EXPECT_EQ(renderer->currentCamera(), renderer->firstCamera());
    // From here the log holds just the second quad's changes: additive is set once and the filter,
    // whose bits are equal in both words, is left alone.
    device->clearLog();
    // 0x18000 joins the two wrap bits, 0x8000 for u and 0x10000 for v. The next two quads set them
    // one at a time to show that the axes are independent.
    quad(textureA, kQuadWord | RF_ADDITIVE | 0x18000);
    EXPECT_EQ(device->countLog("additive 1"), 1);
    EXPECT_EQ(device->countLog("filter"), 0);
    EXPECT_EQ(device->state.addressU, plat::GpuAddress::Wrap);
    EXPECT_EQ(device->state.addressV, plat::GpuAddress::Wrap);
    quad(textureA, (kQuadWord & ~RF_FILTER_MASK) | 0x10 | 0x8000);  // point filter, wrap u
    EXPECT_EQ(device->state.magFilter, plat::GpuFilter::Point);
    EXPECT_EQ(device->state.addressU, plat::GpuAddress::Wrap);
    EXPECT_EQ(device->state.addressV, plat::GpuAddress::Clamp);
    EXPECT_FALSE(device->state.additive);
    quad(textureA, (kQuadWord & ~RF_FILTER_MASK) | 0x20 | 0x10000);  // linear, wrap v
    EXPECT_EQ(device->state.minFilter, plat::GpuFilter::Linear);
    EXPECT_EQ(device->state.addressU, plat::GpuAddress::Clamp);
    EXPECT_EQ(device->state.addressV, plat::GpuAddress::Wrap);
    // Four quads with four different words, each counted once however many bits changed.
    EXPECT_EQ(renderer->stateChanges(), 4);
    // Without anisotropic filtering on the device, filter 3 means linear.
    device->deviceCaps.anisotropic = false;
    // The quad before this one asked for linear, so the filter bits differ and the filter is
    // chosen anew, now with the capability switched off.
    quad(textureA, kQuadWord);
    EXPECT_EQ(device->state.magFilter, plat::GpuFilter::Linear);
}

// Blending needs the alpha-blend bit set and the blend-off bit clear, so two bits decide one
// device state.
TEST_F(RendererTest, BlendingComesBackAfterTheBlendOffBit) {
    quad(textureA, kQuadWord | RF_BLEND_OFF);
    EXPECT_FALSE(device->state.blend);
    quad(textureA, kQuadWord);
    EXPECT_TRUE(device->state.blend);
    quad(textureA, kQuadWord & ~RF_ALPHA_BLEND);
    EXPECT_FALSE(device->state.blend);
    // Both bits change at once: alpha blending is asked for again while blend-off forbids it.
    // Looking at the alpha bit alone would turn blending on here.
    quad(textureA, kQuadWord | RF_BLEND_OFF);
    EXPECT_FALSE(device->state.blend);
    quad(textureA, kQuadWord);
    EXPECT_TRUE(device->state.blend);
}

// A refused call must have no side effects: the second beginFrame does not clear the open picture,
// and the second endFrame does not present again.
TEST_F(RendererTest, FramesOpenOnceAndCloseOnce) {
    EXPECT_EQ(renderer->beginFrame(), -1);  // already open
    EXPECT_EQ(renderer->endFrame(), 0);
    EXPECT_EQ(renderer->endFrame(), -1);
    EXPECT_EQ(device->countLog("present"), 1);
    EXPECT_EQ(device->countLog("clear ff444444"), 0);
    // The colour is stored and takes effect with the clear of the next beginFrame.
    renderer->setClearColor(0xff102030);
    EXPECT_EQ(renderer->beginFrame(), 1);
    EXPECT_EQ(device->countLog("clear ff102030"), 1);
    EXPECT_EQ(renderer->endFrame(), 0);
}

// The results differ by cause: -1 for a lost device or a failed clear, RESULT_SKIPPED after a
// reset, 0 when the scene does not open, and 1 when drawing may start. Only after 1 is there a
// frame to close.
TEST_F(RendererTest, FramesThatCannotBeginAreSkipped) {
    ASSERT_EQ(renderer->endFrame(), 0);
    device->coopLevel = plat::GpuCoopLevel::Lost;
    EXPECT_EQ(renderer->beginFrame(), -1);
    device->coopLevel = plat::GpuCoopLevel::NeedsReset;
    device->clearLog();
    // The reset runs inside this call, yet the frame is still given up, so drawing resumes with a
    // later beginFrame.
    EXPECT_EQ(renderer->beginFrame(), ZEM::RESULT_SKIPPED);
    EXPECT_EQ(device->countLog("reset"), 1);
    device->coopLevel = plat::GpuCoopLevel::Ok;
    device->failBeginScene = true;
    EXPECT_EQ(renderer->beginFrame(), 0);
    device->failBeginScene = false;
    // A failed clear skips the frame but closes the scene, so the next frame is drawn.
    device->failClear = true;
    EXPECT_EQ(renderer->beginFrame(), -1);
    EXPECT_FALSE(device->sceneOpen);
    device->failClear = false;
    EXPECT_EQ(renderer->beginFrame(), 1);
    // Proves that the skipped frames left nothing behind: this quad is the one draw of the frame.
    quad(textureA, kQuadWord);
    EXPECT_EQ(renderer->endFrame(), 0);
    EXPECT_EQ(renderer->drawCalls(), 1);
}

// The renderer remembers the state word and the bound texture so it can skip needless device
// calls. A reset changes the device behind that memory, so both must return to the same values, or
// later changes would be wrongly skipped.
TEST_F(RendererTest, ResetBringsDeviceAndMirrorToTheSameState) {
    // Moves blending, additive, filter and addressing away from their reset values, so that the
    // checks after the reset can tell a restored state from an untouched one.
    quad(textureA, kQuadWord | RF_ADDITIVE | RF_BLEND_OFF | 0x18000);
    ASSERT_EQ(renderer->endFrame(), 0);
    device->clearLog();
    renderer->setDisplayMode(1024, 768, true, true);
    EXPECT_EQ(device->countLog("reset"), 1);
    EXPECT_EQ(renderer->stateWord(), ZCRenderer::RESET_STATE);
    EXPECT_EQ(renderer->boundTexture(), nullptr);
    EXPECT_TRUE(device->state.blend);
    EXPECT_FALSE(device->state.additive);
    EXPECT_EQ(device->state.magFilter, plat::GpuFilter::Point);
    EXPECT_EQ(device->state.minFilter, plat::GpuFilter::Point);
    EXPECT_EQ(device->state.addressU, plat::GpuAddress::Clamp);
    EXPECT_EQ(device->state.texture, nullptr);
    // The same mode again does nothing.
    renderer->setDisplayMode(1024, 768, true, true);
    EXPECT_EQ(device->countLog("reset"), 1);
    // The first textured quad after the reset binds its texture again, even the same one.
    ASSERT_EQ(renderer->beginFrame(), 1);
    quad(textureA, kQuadWord);
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, textureA->deviceTexture);
    EXPECT_TRUE(device->draws[0].blend);
}

// Points are written in blocks of up to 512, so 600 particles give draws of 512 and 88. The ring
// moves on by a whole block even when the block is partly filled, hence position 1024 and not 600.
TEST_F(RendererTest, PointsStreamThroughTheRingInBlocks) {
    std::vector<Particle> chain(600);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        chain[i].head.x = static_cast<float>(i);
        chain[i].head.size = 4;
        chain[i].head.color = 0xff00ff00;
        // The links point into the vector, so it must keep its size while the chain is in use.
        chain[i].next = i + 1 < chain.size() ? &chain[i + 1] : nullptr;
    }
    std::uint32_t word = 0x3416;
    setTranslation(renderer->worldMatrix(), 5, 7);
    renderer->drawPoints(&chain[0], textureA, &word);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].layout, plat::GpuLayout::Point);
    EXPECT_EQ(device->draws[0].primitiveCount, 512);
    EXPECT_EQ(device->draws[1].primitiveCount, 88);
    EXPECT_TRUE(device->draws[0].pointSprites);
    EXPECT_TRUE(device->draws[0].additive);
    EXPECT_EQ(device->draws[0].texture, textureA->deviceTexture);
    // Entry 1 of the second block is index 512 + 1 = 513, so x = 513 + 5 = 518 under the
    // translation set above.
    const ZS_POINT_VERTEX p = pointVertices(1).at(1);  // particle 513
    EXPECT_FLOAT_EQ(p.x, 518);
    EXPECT_FLOAT_EQ(p.y, 7);
    EXPECT_FLOAT_EQ(p.size, 4);
    EXPECT_EQ(p.color, 0xff00ff00u);
    EXPECT_EQ(renderer->pointRingPosition(), 1024);
    EXPECT_EQ(renderer->drawCalls(), 0);  // the point path is not a batch flush
    // The ring wraps at 4096 points: six more blocks of one particle end exactly there.
    chain[0].next = nullptr;
    // 1024 + 6 * 512 = 4096. The position rests at the end of the ring, and the wrap to 0 happens
    // when the next block needs room, which leaves it at 512.
    for (int i = 0; i < 6; ++i) renderer->drawPoints(&chain[0], textureA, &word);
    EXPECT_EQ(renderer->pointRingPosition(), 4096);
    renderer->drawPoints(&chain[0], textureA, &word);
    EXPECT_EQ(renderer->pointRingPosition(), 512);
    // The batch's texture was not changed, yet the next quad binds its own again.
    device->clearLog();
    // The word equals that of the points, so no state bit differs and the texture has to be bound
    // on its own account.
    quad(textureB, 0x3416 & ~0u);
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, textureB->deviceTexture);
}

// Loading does not answer with null on failure: empty, missing, truncated and directory paths all
// give the shared default texture. Callers may hand any result to releaseTexture, because the
// default is refused with -1 and stays alive.
TEST_F(RendererTest, TexturesFromFilesAndMemory) {
    auto dir = ztest::freshTempDir("renderer_textures");
    // Neither 100 nor 37 is a power of two, so the size checks would notice rounding.
    std::vector<std::uint8_t> rgba(100 * 37 * 4, 255);
    std::string png = (dir / "a.png").string();
    ASSERT_TRUE(plat::writePng(png, rgba.data(), 100, 37));
    ZS_TEXTURE* loaded = renderer->loadTexture(png);
    ASSERT_NE(loaded, renderer->defaultTexture());
    EXPECT_EQ(loaded->width, 100);
    EXPECT_EQ(loaded->height, 37);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(plat::readFileBytes(png, bytes));
    ZS_TEXTURE* fromMemory = renderer->loadTextureFromMemory(bytes.data(), bytes.size());
    EXPECT_EQ(fromMemory->width, 100);
    // Half of a real PNG keeps a valid signature and header, so the failure comes while decoding
    // and not at the first look at the file.
    std::vector<std::uint8_t> half(bytes.begin(), bytes.begin() + bytes.size() / 2);
    std::string corrupt = (dir / "corrupt.png").string();
    {
        FILE* f = std::fopen(corrupt.c_str(), "wb");
        std::fwrite(half.data(), 1, half.size(), f);
        std::fclose(f);
    }
    for (const std::string& bad : {std::string(), (dir / "missing.png").string(), corrupt, dir.string()}) {
        SCOPED_TRACE(bad);
        ZS_TEXTURE* t = renderer->loadTexture(bad);
        EXPECT_EQ(t, renderer->defaultTexture());
        EXPECT_EQ(t->width, 16);
        EXPECT_EQ(t->height, 16);
    }
    EXPECT_EQ(renderer->loadTextureFromMemory(half.data(), half.size()), renderer->defaultTexture());
    EXPECT_EQ(renderer->loadTextureFromMemory(nullptr, 0), renderer->defaultTexture());
    // Releasing.
    EXPECT_EQ(renderer->releaseTexture(renderer->defaultTexture()), -1);
    EXPECT_NE(renderer->defaultTexture(), nullptr);
    EXPECT_EQ(renderer->releaseTexture(nullptr), -1);
    // Taken after the refused releases, so the drop by one belongs to the loaded texture alone.
    int count = renderer->textureCount();
    EXPECT_EQ(renderer->releaseTexture(loaded), 1);
    EXPECT_EQ(renderer->textureCount(), count - 1);
    EXPECT_FALSE(renderer->destroyTexture(nullptr));
    EXPECT_EQ(renderer->releaseTexture(fromMemory), 1);
}

// Creating and filling work on a loading thread because the device handle is made later, when the
// drawing thread binds the texture.
TEST_F(RendererTest, TexturesMadeOnAnotherThreadDrawAfterUpload) {
    ZS_TEXTURE* made = nullptr;
    std::thread loader([&] {
        made = renderer->createTexture(2, 2);
        const std::uint32_t fill[4] = {0xff00ff00, 0xff00ff00, 0xff00ff00, 0xff00ff00};
        renderer->fillTexture(made, fill);
    });
    // The join orders the loader's write of the pointer and the texels before the reads below.
    loader.join();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->width, 2);
    quad(made, kQuadWord);
    renderer->flush();
    EXPECT_NE(made->deviceTexture->handle, 0u);  // uploaded when bound
    EXPECT_EQ(renderer->releaseTexture(made), 1);
}

// The batched quad still needs its texture, so releasing it first draws the batch and then drops
// the binding. Otherwise the waiting vertices would be drawn with a destroyed texture.
TEST_F(RendererTest, DestroyingTheBoundTextureDrawsItsBatchFirst) {
    quad(textureA, kQuadWord);
    ASSERT_EQ(renderer->releaseTexture(textureA), 1);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(renderer->boundTexture(), nullptr);
    EXPECT_EQ(renderer->batchedVertices(), 0);
}

TEST(RendererWithoutDevice, AnswersWithoutDrawing) {
    ZCRenderer renderer;
    EXPECT_EQ(renderer.beginFrame(), -1);
    EXPECT_EQ(renderer.endFrame(), -1);
    std::uint32_t word = kQuadWord;
    ZS_VERTEX v[4];
    // Counted as a submission although there is no device to draw on. The next call has no state
    // word and is turned away before the count, which leaves 1.
    renderer.submit(v, nullptr, &word, 4, nullptr, 0);
    renderer.submit(v, nullptr, nullptr, 4, nullptr, 0);
    EXPECT_EQ(renderer.submissions(), 1);
    EXPECT_EQ(renderer.createTexture(4, 4), nullptr);
    // No default texture: a record without a device texture stands in, and is safe to release.
    ZS_TEXTURE* stand = renderer.loadTexture("");
    ASSERT_NE(stand, nullptr);
    EXPECT_EQ(stand->deviceTexture, nullptr);
    EXPECT_EQ(renderer.releaseTexture(stand), 1);
}

TEST(RendererInit, FailsWithoutADevice) {
    auto owned = std::make_unique<plat::RecordingDevice>();
    // Set before the device is moved into the renderer, since the local pointer is empty
    // afterwards. Initialisation includes a reset, so a reset that fails makes init fail before a
    // default texture exists.
    owned->failReset = true;
    ZCRenderer renderer(std::move(owned));
    EXPECT_EQ(renderer.init(nullptr, 0.1f, 0.0f), -1);
    EXPECT_EQ(renderer.defaultTexture(), nullptr);
}

namespace {
// The callback is a plain function with no state of its own, so its count is kept here and set to
// zero by the test that uses it.
int gResetCalls = 0;
int countReset(ZCCallback::Word) {
    ++gResetCalls;
    return 1;
}
}  // namespace

TEST_F(RendererTest, EveryResetCallsTheDeviceResetSlot) {
    // The slot table is global and outlives the test, so the earlier callback is kept and put back
    // at the end. The test's own callback is deleted just before that.
    ZCCallback* before = gAppCallbacks.slot(SLOT_DEVICE_RESET);
    gAppCallbacks.slot(SLOT_DEVICE_RESET) = ZCCallback::create(countReset);
    gResetCalls = 0;
    ASSERT_EQ(renderer->endFrame(), 0);
    renderer->setDisplayMode(1024, 768, true, true);
    EXPECT_EQ(gResetCalls, 1);
    // A change in the third argument alone is a different mode and resets the device again.
    renderer->setDisplayMode(1024, 768, false, true);
    EXPECT_EQ(gResetCalls, 2);
    // A reset that fails stops before the slot.
    device->failReset = true;
    renderer->setDisplayMode(1024, 768, true, true);
    EXPECT_EQ(gResetCalls, 2);
    delete gAppCallbacks.slot(SLOT_DEVICE_RESET);
    gAppCallbacks.slot(SLOT_DEVICE_RESET) = before;
}

// Points bypass the batch, so a waiting quad has to be drawn before the point state is set. In the
// wrong order it would come out additive, as a sprite and with texture B.
TEST_F(RendererTest, PointsDrawTheBatchUnderItsOwnStateFirst) {
    quad(textureA, kQuadWord);
    Particle p;
    p.head = {1, 2, 0, 4, 0xffffffff};
    std::uint32_t word = 0x3416;
    renderer->drawPoints(&p, textureB, &word);
    ASSERT_EQ(device->draws.size(), 2u);
    EXPECT_EQ(device->draws[0].layout, plat::GpuLayout::Mesh);
    EXPECT_FALSE(device->draws[0].pointSprites);
    EXPECT_FALSE(device->draws[0].additive);
    EXPECT_EQ(device->draws[0].texture, textureA->deviceTexture);
    EXPECT_EQ(device->draws[1].texture, textureB->deviceTexture);
}

// The allocator may give the new texture the address of the released one. A renderer comparing
// addresses alone would take it for already bound and skip the binding.
TEST_F(RendererTest, BoundTextureDestroyedOnAnotherThreadIsRebound) {
    quad(textureA, kQuadWord);
    // Empties the batch while the texture is alive, so the release on the other thread has nothing
    // left to draw.
    renderer->flush();
    std::thread loader([&] { EXPECT_EQ(renderer->releaseTexture(textureA), 1); });
    loader.join();
    ZS_TEXTURE* next = renderer->createTexture(4, 4);
    device->clearLog();
    // Even when the new record took the old one's address, it is bound before drawing.
    renderer->submit(nullptr, next, nullptr, 0, nullptr, 0);
    quad(next, kQuadWord);
    renderer->flush();
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, next->deviceTexture);
}

#pragma once
// Scenes for the drawables' tests: the renderer on the recording device (what is submitted and
// drawn: vertices, textures, states) and on the OpenGL device of a hidden window (what a player
// would see, read back as pixels).
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/GpuDevice.h"
#include "platform/GpuTestWindow.h"
#include "platform/PlatformFiles.h"
#include "platform/RecordingDevice.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace dtest {

// A file of the game's Resources folder.
inline std::string resource(const std::string& relative) {
    return (ztest::sourceDir() / "Resources" / relative).string();
}

// The renderer on the recording device, with a frame open.
class RecordingScene : public ztest::RecordingRendererTest {};

// A Resources folder of the test's own holding copies of some of the game's folders below
// data/share, made the folder the engine finds its content in, with a repository over it. The
// renderer, when there is one, makes the repository's textures (it installs itself as the
// texture maker).
class ResourcesCopy {
public:
    void setUp(std::initializer_list<const char*> folders) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        base = ztest::freshTempDir(std::string("repo-") + info->test_suite_name() + "-" + info->name());
        namespace fs = std::filesystem;
        const fs::path game = ztest::sourceDir() / "Resources" / "data" / "share";
        for (const char* folder : folders) {
            fs::create_directories(base / "Resources/data/share" / folder);
            fs::copy(game / folder, base / "Resources/data/share" / folder, fs::copy_options::recursive);
        }
        savedDir = plat::currentDir();
        ASSERT_TRUE(plat::setCurrentDir(base.string()));
        // The folders are built once per process; later tests build them again from here.
        const bool first = gFolders == nullptr;
        ZCFolders& built = ZCFolders::instance();
        if (!first) built.build();
        gRepository = &repository;
    }
    void tearDown() {
        collectResources();
        gRepository = nullptr;
        plat::setCurrentDir(savedDir);
    }
    // Writes a file below the test's Resources folder.
    void write(const std::string& relative, const std::string& text) {
        const std::filesystem::path p = base / "Resources" / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    ZCResource* entry(const std::string& reference) { return repository.find(reference); }

    std::filesystem::path base;
    std::string savedDir;
    ZCRepository repository;
};

// The recording scene over a copy of the game's fonts and test pictures.
class RepositoryScene : public RecordingScene, protected ResourcesCopy {
protected:
    void SetUp() override {
        RecordingScene::SetUp();
        ResourcesCopy::setUp({"font", "image/test", "image/fx"});
    }
    void TearDown() override {
        ResourcesCopy::tearDown();
        RecordingScene::TearDown();
    }
};

// The renderer on the OpenGL device of a hidden window at the design size, and the back buffer
// read after a flush. Shared by the pixel scenes of every layer's tests.
struct GlFrame {
    // Opens the window, the device and the renderer (black clear colour); a fatal failure when
    // one of them cannot be made.
    void openGl() {
        window = std::make_unique<plat::GpuTestWindow>(1024, 768);
        ASSERT_NE(window->nativeWindow(), nullptr);
        auto owned = plat::createGlDevice(window->nativeWindow(), plat::GpuMode{false, 1024, 768});
        ASSERT_NE(owned, nullptr);
        device = owned.get();
        renderer = std::make_unique<ZCRenderer>(std::move(owned));
        ASSERT_EQ(renderer->init(window->nativeWindow(), 0.1f, 0.0f), 1);
        renderer->setClearColor(0xff000000);
    }
    void closeGl() {
        renderer.reset();
        window.reset();
    }
    // Flushes the batch and reads the back buffer.
    void capture() {
        renderer->flush();
        int w = 0, h = 0;
        ASSERT_TRUE(device->readPixels(frame, w, h));
        width = w;
        height = h;
    }
    // The pixel at (x, y) from the top left as 0xAARRGGBB, alpha forced to 255.
    std::uint32_t pixel(int x, int y) const {
        const std::uint8_t* p = &frame[(static_cast<size_t>(y) * width + x) * 4];
        return 0xff000000u | (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    }
    // Writes the frame read last as a PNG.
    void writeFrame(const std::filesystem::path& file) const {
        stbi_write_png(file.string().c_str(), width, height, 4, frame.data(), width * 4);
    }

    std::unique_ptr<plat::GpuTestWindow> window;
    plat::GpuDevice* device = nullptr;
    std::unique_ptr<ZCRenderer> renderer;
    std::vector<std::uint8_t> frame;
    int width = 0, height = 0;
};

// The renderer on OpenGL at the design size, with a frame open; pixels read back after a flush.
class PixelScene : public ::testing::Test, protected GlFrame {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openGl());
        ASSERT_EQ(renderer->beginFrame(), 1);
    }
    void TearDown() override {
        if (HasFailure() && !frame.empty()) saveFrame();
        closeGl();
    }
    // Keeps the frame of a failed test as a PNG beside the test's other output.
    void saveFrame() const {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::filesystem::path out = ztest::freshTempDir(std::string("frame-") + info->name()) / "frame.png";
        writeFrame(out);
        std::fprintf(stderr, "frame saved to %s\n", out.string().c_str());
    }
};

}  // namespace dtest

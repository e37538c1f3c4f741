#pragma once
// Scenes for the widget tests: the game's GUI pictures (and the engine's test pictures) in a
// repository over a Resources folder of the test's own, a real input state whose cursor and
// left-button counter the helpers set as the message pump would, and the renderer on the
// recording device (what is drawn) or on OpenGL (what a player sees).
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "tests/engine/graphics/DrawablesFixture.h"
#include "tests/support/RecordingRenderer.h"
#include "tests/support/TestPaths.h"

namespace guitest {

// Resource names of the pictures the tests use.
inline const char* const kButton = "data/share/image/gui button_primary.png";      // 5 x 160 x 48
inline const char* const kCheckbox = "data/share/image/gui checkbox.png";          // 5 x 32 x 32
inline const char* const kSwitchTrack = "data/share/image/gui switch_track.png";   // 64 x 32
inline const char* const kSwitchKnob = "data/share/image/gui switch_knob.png";     // 32 x 32
inline const char* const kSliderTrack = "data/share/image/gui slider_track.png";   // 2 x 240 x 8
inline const char* const kSliderThumb = "data/share/image/gui slider_thumb.png";   // 24 x 24
inline const char* const kProgress = "data/share/image/gui progress_bar.png";      // 2 x 240 x 16
inline const char* const kPanelMid = "data/share/image/gui panel_mid.png";         // 16 x 16
inline const char* const kSwatch = "data/share/image/test quad_swatch.png";        // 64 x 32
inline const char* const kCellSquare = "data/share/image/gui cell_square.png";     // 32 x 32
inline const char* const kCellCross = "data/share/image/gui cell_cross.png";
inline const char* const kCellEmpty = "data/share/image/gui cell_empty.png";
inline const char* const kLineBox = "data/share/image/gui linebox.png";            // 320 x 48
inline const char* const kListPanel = "data/share/image/gui listbox_panel.png";    // 320 x 168
inline const char* const kListSelection = "data/share/image/gui listbox_select.png";  // 320 x 56
inline const char* const kListRow = "data/share/image/gui listbox_row.png";        // 320 x 56
inline const char* const kSlider13 = "data/share/image/gui slider13.png";          // 13 x 24 x 24
inline const char* const kPageDots = "data/share/image/gui page_dots.png";         // 2 x 16 x 16
inline const char* const kPagePrev = "data/share/image/gui page_prev.png";         // 5 x 48 x 48
inline const char* const kPageNext = "data/share/image/gui page_next.png";
inline const char* const kFont = "data/share/font medium.xml";                     // 20 px, line 23
inline const char* const kFontPage = "data/share/font medium.png";

// The nine parts of the engine's 10 x 10 test frame, row then column.
inline std::array<std::string, 9> testFrameParts() {
    return {"data/share/image/test frame_ul.png", "data/share/image/test frame_up.png",
            "data/share/image/test frame_ur.png", "data/share/image/test frame_lt.png",
            "data/share/image/test frame_mid.png", "data/share/image/test frame_rt.png",
            "data/share/image/test frame_dl.png", "data/share/image/test frame_dn.png",
            "data/share/image/test frame_dr.png"};
}

// Copies of the game's GUI pictures, the engine's test pictures and the game's fonts, mounted as
// the groups "data/share/image/gui", "data/share/image/test" and "data/share/font", and a
// 200 x 10 progress strip (left half red, right half green) among the test pictures.
class GuiResources : public dtest::ResourcesCopy {
public:
    void setUp() {
        ResourcesCopy::setUp({"image/gui", "image/test", "font"});
        std::vector<std::uint8_t> strip(200 * 10 * 4);
        for (int i = 0; i < 200 * 10; ++i) {
            const bool right = (i % 200) >= 100;
            strip[i * 4 + 0] = right ? 0 : 255;
            strip[i * 4 + 1] = right ? 255 : 0;
            strip[i * 4 + 2] = 0;
            strip[i * 4 + 3] = 255;
        }
        stbi_write_png((base / "Resources/data/share/image/test/bar200.png").string().c_str(), 200, 10, 4,
                       strip.data(), 200 * 4);
        ASSERT_EQ(loadResources("data/share/image/gui"), 1);
        ASSERT_EQ(loadResources("data/share/image/test"), 1);
        ASSERT_EQ(loadResources("data/share/font"), 1);
    }
};

// Makes `widget` the last child of `parent` at (x, y).
template <class W>
W* put(ZEM::ZC_GUI_OBJECT* parent, W* widget, float x, float y) {
    parent->addChild(widget);
    widget->setPosition(x, y, 0);
    return widget;
}

// The screen x of a transform's position.
inline float worldX(const ZEM::ZS_TRANSFORM3* transform) {
    ZEM::ZS_TRANSFORM3 world;
    transform->toWorld(world);
    return world.position.x;
}

// Drives a tree as the message pump and the frame would: the cursor, the left button's
// counter, the frame step, and the walk that each of them starts.
class GuiInput {
public:
    ZEM::ZS_GUI_EVENT* moveTo(ZEM::ZC_GUI_OBJECT& root, int x, int y) {
        input.mouse = {x, y};
        return root.dispatchMove();
    }
    // A new update step in which the left button goes down.
    ZEM::ZS_GUI_EVENT* pressLeft(ZEM::ZC_GUI_OBJECT& root) {
        input.update();
        input.buttonDown(1);
        return root.dispatchPress();
    }
    // A new update step in which the left button comes up.
    ZEM::ZS_GUI_EVENT* releaseLeft(ZEM::ZC_GUI_OBJECT& root) {
        input.update();
        input.keys[1] = ZEM::KEY_RELEASED;
        return root.dispatchRelease();
    }
    // A left click at (x, y): a move there, a press and a release, with what the press and the
    // release walks answered.
    struct Click {
        ZEM::ZS_GUI_EVENT* press;
        ZEM::ZS_GUI_EVENT* release;
    };
    Click click(ZEM::ZC_GUI_OBJECT& root, int x, int y) {
        moveTo(root, x, y);
        ZEM::ZS_GUI_EVENT* press = pressLeft(root);
        return {press, releaseLeft(root)};
    }
    // A new update step in which the key `virtualKey` goes down and types `typed` (0: nothing),
    // as the pump hands it on.
    ZEM::ZS_GUI_EVENT* pressKey(ZEM::ZC_GUI_OBJECT& root, int virtualKey, wchar_t typed = 0) {
        input.update();
        input.lastKey = virtualKey;
        input.raise(virtualKey);
        input.typedText[0] = typed;
        input.typedText[1] = 0;
        return root.dispatchPress();
    }
    // A new update step in which the key comes up.
    ZEM::ZS_GUI_EVENT* releaseKey(ZEM::ZC_GUI_OBJECT& root, int virtualKey) {
        input.update();
        input.keys[virtualKey] = ZEM::KEY_RELEASED;
        return root.dispatchRelease();
    }
    // One frame of `step` seconds.
    ZEM::ZS_GUI_EVENT* tick(ZEM::ZC_GUI_OBJECT& root, float step) {
        gAppCallbacks.frameDelta = step;
        input.update();
        return root.dispatchUpdate();
    }

    ZCInput input;
};

// The frame of a strip of `frames` that a quad on a whole texture shows.
inline int shownFrame(const ZEM::ZC_QUAD& quad, int frames) {
    return static_cast<int>(std::lround(quad.vertices[0].u * frames));
}

// The widget tests' scene: resources, input and the renderer on the recording device.
class GuiScene : public ztest::RecordingRendererTest, public GuiInput {
protected:
    // Every vertex drawn since the log was last cleared, in screen pixels (the renderer places
    // the vertices before it hands them over), after flushing the batch.
    std::vector<ZEM::ZS_VERTEX> drawnVertices() {
        renderer->flush();
        std::vector<ZEM::ZS_VERTEX> all;
        for (std::size_t i = 0; i < device->draws.size(); ++i) {
            const std::vector<ZEM::ZS_VERTEX> part = meshVertices(i);
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }
    // The quads drawn with vertex colour `argb`.
    int quadsColoured(std::uint32_t argb) {
        int n = 0;
        for (const ZEM::ZS_VERTEX& v : drawnVertices()) n += v.color == argb ? 1 : 0;
        return n / 4;
    }
    void SetUp() override {
        RecordingRendererTest::SetUp();
        resources.setUp();
        gAppCallbacks.frameDelta = 0.0f;
    }
    void TearDown() override {
        resources.tearDown();
        RecordingRendererTest::TearDown();
    }
    ZEM::ZS_TEXTURE* defaultTexture() const { return renderer->defaultTexture(); }

    GuiResources resources;
};

// The same on OpenGL, for what a player sees.
class GuiPixelScene : public dtest::PixelScene, public GuiInput {
protected:
    void SetUp() override {
        PixelScene::SetUp();
        resources.setUp();
        gAppCallbacks.frameDelta = 0.0f;
    }
    void TearDown() override {
        resources.tearDown();
        PixelScene::TearDown();
    }

    GuiResources resources;
};

}  // namespace guitest

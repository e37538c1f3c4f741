// CPU cost of a screenful of widgets: a tree of widgets in a container, walked every frame by a
// pointer that moves across it (the move and update walks, a press and a release twice a
// second) and drawn depth by depth. Three trees:
//   Widgets: 10 panels, 100 buttons on them, 90 check boxes on the buttons (a texture per depth);
//   Images:  8, 32 and 160 images on three textures interleaved at every depth, which the
//            container's texture grouping gathers into one batch per texture and depth;
//   Text:    the tests' GUI description of every widget type (labels, a list box, a line box,
//            a line slider, a pager...), built by the widget factory, localised.
// On the recording device and on the OpenGL device (off screen on Mesa). Reports time per
// frame and draw calls per frame.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/ContentSupport.h"
#include "bench/PointerPath.h"
#include "bench/RendererBenchSupport.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/factory/GuiFactory.h"
#include "engine/gui/widgets/ZC_GUI_BUTTON5.h"
#include "engine/gui/widgets/ZC_GUI_CHECKBOX5.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/widgets/ZC_GUI_PANEL.h"

using namespace ZEM;

namespace {

const char* const kGroup = "data/share/image/gui";
const char* const kFonts = "data/share/font";


std::string picture(const char* name) { return std::string(kGroup) + " " + name; }

template <class W>
W* place(ZC_GUI_OBJECT* parent, W* widget, float x, float y) {
    parent->addChild(widget);
    widget->setPosition(x, y, 0);
    return widget;
}

void buildWidgets(ZC_GUI_CONTAINER& gui) {
    int id = 1;
    for (int p = 0; p < 10; ++p) {
        auto* panel = place(gui.root, new ZC_GUI_PANEL(id++, picture("panel_mid.png")), 60.0f + 100 * p, 384);
        panel->input.movable = false;
        for (int b = 0; b < 10; ++b) {
            auto* button = place(panel, new ZC_GUI_BUTTON5(id++, picture("button_primary.png")), 0, -330.0f + 70 * b);
            if (b < 9) {
                auto* box = place(button, new ZC_GUI_CHECKBOX5(id++, picture("checkbox.png")), 30, 0);
                box->setChecked((p + b) % 2 == 0, true);
            }
        }
    }
}

ZC_GUI_IMAGE* image(ZC_GUI_OBJECT* parent, int id, int texture, float x, float y) {
    static const char* const names[] = {"cell_square.png", "cell_cross.png", "cell_empty.png"};
    pugi::xml_document doc;
    pugi::xml_node e = doc.append_child("IMAGE");
    e.append_attribute("ID") = id;
    e.append_attribute("TEXTURE") = picture(names[texture % 3]).c_str();
    return place(parent, new ZC_GUI_IMAGE(e), x, y);
}

void buildImages(ZC_GUI_CONTAINER& gui) {
    int id = 1;
    for (int a = 0; a < 8; ++a) {
        ZC_GUI_IMAGE* top = image(gui.root, id++, a, 64.0f + 128 * a, 100);
        for (int b = 0; b < 4; ++b) {
            ZC_GUI_IMAGE* mid = image(top, id++, a + b, -48.0f + 32 * b, 120);
            for (int c = 0; c < 5; ++c) image(mid, id++, a + b + c, 0, 40.0f + 40 * c);
        }
    }
}

void buildFromDescription(ZC_GUI_CONTAINER& gui) {
    pugi::xml_document doc;
    if (!doc.load_file((zbench::Content::sourceDir() / "tests/fixtures/gui/every_widget.xml").string().c_str())) return;
    gui.loadFromXml(doc.child("GUI"));
    ZCStringTable strings;
    strings.entries = {{"fixture_title", "Profiles"}, {"fixture_ok", "OK"}};
    localizeGuiLabels(gui.root, &strings);
}

template <class Build>
void walkAndDraw(benchmark::State& state, ZCRenderer& renderer, Build&& build) {
    zbench::Content content({kGroup, kFonts});
    if (!content.ok) {
        state.SkipWithError("no GUI pictures");
        return;
    }
    ZCInput input;
    ZC_GUI_CONTAINER gui;
    build(gui);
    gui.rebuildLayers();
    gui.loadResources();
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    long frame = 0;
    zbench::runFrames(state, renderer, [&] {
        zbench::movePointer(input, ++frame, 512, 384, 480, 360);
        gui.lastEvent = gui.root->dispatchMove();
        if (frame % 30 == 0) {
            input.buttonDown(1);
            gui.lastEvent = gui.root->dispatchPress();
        } else if (frame % 30 == 1) {
            input.keys[1] = KEY_RELEASED;
            gui.lastEvent = gui.root->dispatchRelease();
        }
        gui.root->dispatchUpdate();
        gui.draw();
    });
    int widgets = 0;
    for (const auto& list : gui.depthLists) widgets += static_cast<int>(list.size());
    state.counters["widgets"] = widgets;
    gui.unloadResources();
}

void BM_GuiWidgetsRecording(benchmark::State& state) {
    zbench::onRecordingDevice(state, [](benchmark::State& s, ZCRenderer& r) { walkAndDraw(s, r, buildWidgets); });
}
void BM_GuiWidgetsGl(benchmark::State& state) {
    zbench::onGlDevice(state, [](benchmark::State& s, ZCRenderer& r) { walkAndDraw(s, r, buildWidgets); });
}
void BM_GuiImagesRecording(benchmark::State& state) {
    zbench::onRecordingDevice(state, [](benchmark::State& s, ZCRenderer& r) { walkAndDraw(s, r, buildImages); });
}
void BM_GuiImagesGl(benchmark::State& state) {
    zbench::onGlDevice(state, [](benchmark::State& s, ZCRenderer& r) { walkAndDraw(s, r, buildImages); });
}
void BM_GuiTextRecording(benchmark::State& state) {
    zbench::onRecordingDevice(state, [](benchmark::State& s, ZCRenderer& r) { walkAndDraw(s, r, buildFromDescription); });
}
void BM_GuiTextGl(benchmark::State& state) {
    zbench::onGlDevice(state, [](benchmark::State& s, ZCRenderer& r) { walkAndDraw(s, r, buildFromDescription); });
}

}  // namespace

BENCHMARK(BM_GuiWidgetsRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiWidgetsGl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuiImagesRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiImagesGl)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GuiTextRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuiTextGl)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }

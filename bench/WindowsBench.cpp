// CPU cost of the window manager with the shipped dialogs: the exit question over the name
// prompt (both modal, each a nine-part panel with labels and buttons over a dimmed screen),
// with the fade between screens showing and hiding over them in a loop, the pointer moving
// across the buttons and typing into the name box. Each frame runs the move walk, a key press
// and its release every half second, the manager's update and its draw. On the recording device
// and on the OpenGL device (off screen on Mesa); reports time and draw calls per frame.
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <string>

#include "bench/ContentSupport.h"
#include "bench/PointerPath.h"
#include "bench/RendererBenchSupport.h"
#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/dialogs/ZCWindow_Simple.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"

namespace {

// The shipped English texts.
void loadTexts(ZCStringTable& strings) {
    pugi::xml_document texts;
    if (texts.load_file((zbench::Content::sourceDir() / "Resources/data/en/strings.xml").string().c_str()))
        strings.load(texts.child("Workbook").child("Worksheet").child("Table").child("Row"));
}

// The game's window factory, as far as the engine's dialogs go.
ZCWindow* createDialog(const pugi::xml_document& document) {
    const pugi::xml_node element = document.document_element();
    const std::string type = element.attribute("_type").value();
    ZCWindow* window = type == "G_WINDOW_EDITBOX" ? static_cast<ZCWindow*>(new ZCWindow_Editbox)
                                                  : static_cast<ZCWindow*>(new ZCWindow_Simple);
    window->load(element);
    window->computePlacement();
    return window;
}

void dialogs(benchmark::State& state, ZCRenderer& renderer) {
    zbench::Content content({"data/share/image/gui", "data/share/font", "data/share/windows", "data/share/main/other"});
    if (!content.ok) {
        state.SkipWithError("no window files");
        return;
    }
    ZCStringTable strings;
    loadTexts(strings);
    ZCInput input;
    ZCWindowManager manager(&strings);
    manager.fallbackCreator = &createDialog;
    if (manager.loadList("data/share/main/other windows.xml") != 1) {
        state.SkipWithError("no window list");
        return;
    }
    manager.open("Players_EditBox", true);
    manager.open("Confirm_Exit", true);
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    long frame = 0;
    zbench::runFrames(state, renderer, [&] {
        zbench::movePointer(input, ++frame, 512, 420, 200, 60);
        manager.onMouseMove();
        if (frame % 30 == 0) {
            input.lastKey = 65;
            input.typedText[0] = L'a';
            input.typedText[1] = 0;
            manager.onMouseDown(65);
        } else if (frame % 30 == 1) {
            manager.onMouseUp(65);
        }
        // The fade shows for a second, then hides for a second.
        if (frame % 120 == 0) manager.open("Fade_Transition", false);
        if (frame % 120 == 60)
            if (ZCWindow* fade = manager.findOpen("Fade_Transition")) fade->hide(false);
        manager.update();
        manager.draw();
    });
    state.counters["open_windows"] = static_cast<double>(manager.openWindows.size());
    manager.clear();
}

void BM_DialogsRecording(benchmark::State& state) { zbench::onRecordingDevice(state, dialogs); }
void BM_DialogsGl(benchmark::State& state) { zbench::onGlDevice(state, dialogs); }

}  // namespace

BENCHMARK(BM_DialogsRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DialogsGl)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return zbench::benchMain(argc, argv); }

// The window list (the edition's "scenes") as the game loads it: the file in a folder or zip
// group, read by the window manager, which loads every window file an entry's "file" names
// through the repository and makes it by the registry or the game's window factory. A list
// naming a file that cannot be read or made stops the game by design (fatalLoadError), so such
// lists end before the manager; the shipped window files are there to be named. Then every
// window is opened by name, the manager runs a few frames with a click, and everything closes.
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "fuzz/FuzzResources.h"
#include "game/app/windows/gcGameWindowFactory.h"

namespace {

// Whether the manager can load and make every window the list names, and the list names at
// most `budget` (every window file is loaded in full: a long list of them is a slow input that
// says nothing of this loader).
bool everyWindowLoads(ZCWindowManager& manager, const pugi::xml_document& list, int budget) {
    for (pugi::xml_node entry : list.document_element().children()) {
        const pugi::xml_attribute file = entry.attribute("file");
        if (!file) continue;
        if (--budget < 0) return false;
        pugi::xml_document* document = acquireXml(file.value());
        if (!document) return false;
        bool made = zfuzz::pagesFilesExist(document->document_element());
        if (made) {
            std::unique_ptr<ZCWindow> window(manager.createWindow(*document));
            if (!window) window.reset(createGameWindow(*document));
            made = window != nullptr;
        }
        releaseXml(document);
        if (!made) return false;
    }
    return true;
}

void play(const pugi::xml_document& list) {
    static ZCStringTable strings;
    static ZCInput input;
    ZCWindowManager manager(&strings);
    if (!everyWindowLoads(manager, list, 8)) return;
    manager.loadList("in windows.xml");
    for (ZCWindow* window : manager.loadedWindows) manager.open(window->name, false);
    gAppCallbacks.frameDelta = 0.1f;
    for (int frame = 0; frame < 4; ++frame) {
        manager.update();
        manager.draw();
    }
    input.update();
    input.mouse = {512, 384};
    input.buttonDown(1);
    manager.onMouseMove();
    manager.onMouseDown(1);
    input.update();
    input.keys[1] = 255;
    manager.onMouseUp(1);
    gAppCallbacks.frameDelta = 1.0f;
    for (int frame = 0; frame < 3; ++frame) manager.update();
    for (ZCWindow* window : manager.loadedWindows) window->unloadNow();
    gAppCallbacks.frameDelta = 0.0f;
    manager.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument("windows.xml", data, size, play);
    return 0;
}

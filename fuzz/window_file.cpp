// Window files as the window manager loads them: the file in a folder or zip group, read through
// the repository and made into the window its "_type" names by the registry, else by the game's
// window factory, loaded and placed; a type neither knows stops the game by design
// (fatalLoadError), so such files end there. The window is then prepared, shown, ticked, given
// input and hidden at a few frame steps, and unloaded. The game's list windows read the pages
// file their "pages" (or "gPages") child names from the shipped content; one that cannot be read
// stops the game by design too, so such windows end before they are made.
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "fuzz/FuzzResources.h"
#include "game/app/windows/gcGameWindowFactory.h"

namespace {

// The window the manager would load from the document (ZCWindowManager::loadWindow), or null
// where the game would stop.
std::unique_ptr<ZCWindow> makeWindow(const pugi::xml_document& document) {
    static ZCWindowManager manager(nullptr);
    if (ZCWindow* registered = manager.createWindow(document)) return std::unique_ptr<ZCWindow>(registered);
    return std::unique_ptr<ZCWindow>(createGameWindow(document));
}

void frames(ZCWindow& window, float step, int count) {
    gAppCallbacks.frameDelta = step;
    for (int i = 0; i < count; ++i) window.tick();
}

void play(const pugi::xml_document& document) {
    if (!zfuzz::pagesFilesExist(document.document_element())) return;
    std::unique_ptr<ZCWindow> window = makeWindow(document);
    if (!window) return;
    static ZCInput input;
    input.mouse = {512, 384};
    window->prepare();
    window->show(false);
    frames(*window, 0.1f, 3);
    if (auto* confirm = dynamic_cast<ZCWindow_Confirm*>(window.get())) confirm->setMessage(L"name", 3, 0.5);
    frames(*window, 1.0f, 2);
    input.update();
    input.buttonDown(1);
    window->onMouseMove();
    window->onMouseDown(1);
    input.update();
    input.keys[1] = 255;
    window->onMouseUp(1);
    window->hide(false);
    frames(*window, 0.0f, 1);
    frames(*window, 0.5f, 4);
    window->show(true);
    frames(*window, 0.25f, 2);
    window->unloadNow();
    gAppCallbacks.frameDelta = 0.0f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument("window.xml", data, size, play);
    return 0;
}

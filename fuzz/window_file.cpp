// Window files: parsed as the repository parses XML, made into the window their "_type" names
// (the engine's dialogs and the game's registered screens; any other type a plain window), read,
// placed and prepared, then shown, ticked, given input and hidden at a few frame steps, and
// unloaded. The game's list windows read the pages file their "pages" (or "gPages") child names
// from the shipped content; one that cannot be read stops the game by design (fatalLoadError),
// so such windows end before they are made.
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/gui/dialogs/ZCWindow_Confirm.h"
#include "engine/gui/dialogs/ZCWindow_Editbox.h"
#include "engine/gui/dialogs/ZCWindow_Simple.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "fuzz/FuzzResources.h"

namespace {

std::unique_ptr<ZCWindow> makeWindow(const std::string& type) {
    if (ZCWindow* registered = gWindowTypes().create(type)) return std::unique_ptr<ZCWindow>(registered);
    if (type == "G_WINDOW_EDITBOX") return std::make_unique<ZCWindow_Editbox>();
    return std::make_unique<ZCWindow_Simple>();
}

// Whether every pages file the window element names can be read.
bool pagesFilesExist(const pugi::xml_node& element) {
    for (const char* child : {"pages", "gPages"}) {
        const pugi::xml_node pages = element.child(child);
        if (!pages) continue;
        pugi::xml_document* document = acquireXml(pages.attribute("file").value());
        if (!document) return false;
        releaseXml(document);
    }
    return true;
}

void frames(ZCWindow& window, float step, int count) {
    gAppCallbacks.frameDelta = step;
    for (int i = 0; i < count; ++i) window.tick();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    const pugi::xml_node element = document.document_element();
    zfuzz::FuzzResources::get();  // the shipped content, where the pages files are
    if (!pagesFilesExist(element)) return 0;
    static ZCInput input;
    input.mouse = {512, 384};
    std::unique_ptr<ZCWindow> window = makeWindow(element.attribute("_type").value());
    window->load(element);
    window->computePlacement();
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
    return 0;
}

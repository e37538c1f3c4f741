// Tutorial step files as the tutorial manager loads them: the file in a folder or zip group,
// loaded by the window manager (the registry or the game's window factory makes it; a file that
// cannot be read or made stops the game by design, fatalLoadError, so such files end there) and
// taken as a step only when its window is one. The step is then shown as the manager shows it,
// told the game's events it waits for (a hint, a reset, the shop, a purchase, a won level), run
// through its timers and messages, restarted, hidden and unloaded.
#include <cstdint>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/GEEvent.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/gui/windows/ZCWindow.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "fuzz/FuzzResources.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/app/tutorial/gcTutorialStep.h"
#include "game/app/windows/gcGameWindowFactory.h"

namespace {

// Whether the window manager would make a window of the document (else the game stops).
bool makesAWindow(ZCWindowManager& manager, const pugi::xml_document& document) {
    for (const char* child : {"pages", "gPages"}) {
        const pugi::xml_node pages = document.document_element().child(child);
        if (!pages) continue;
        pugi::xml_document* list = acquireXml(pages.attribute("file").value());
        if (!list) return false;
        releaseXml(list);
    }
    std::unique_ptr<ZCWindow> window(manager.createWindow(document));
    if (!window) window.reset(createGameWindow(document));
    return window != nullptr;
}

void frames(ZCWindowManager& manager, ZEM::gDispatcher& dispatcher, float step, int count) {
    gAppCallbacks.frameDelta = step;
    for (int i = 0; i < count; ++i) {
        manager.update();
        dispatcher.flush();
    }
}

void play(const pugi::xml_document& document) {
    static ZCStringTable strings;
    ZCWindowManager manager(&strings);
    if (!makesAWindow(manager, document)) return;
    ZCWindow* window = manager.loadWindow("in step.xml");
    auto* step = dynamic_cast<gcTutorialStep*>(window);
    if (!step) {
        manager.clear();
        return;
    }
    ZEM::gDispatcher& dispatcher = gcConfig::instance()->gApp->dispatcher;
    step->isInStack();
    manager.open(window->name, false);
    frames(manager, dispatcher, 0.1f, 3);
    for (int event : {EVENT_HINT_OPENED, EVENT_SELECTION_RESET, EVENT_SHOP_SHOWING, EVENT_SHOP_CLOSED})
        dispatcher.post(ZEM::gEvent(event));
    dispatcher.postString("hint");
    frames(manager, dispatcher, 0.5f, 3);
    step->restart();
    dispatcher.post(ZEM::gEvent(EVENT_LEVEL_COMPLETED));
    frames(manager, dispatcher, 2.0f, 3);
    window->hide(false);
    frames(manager, dispatcher, 1.0f, 3);
    window->unloadNow();
    gAppCallbacks.frameDelta = 0.0f;
    manager.clear();
    dispatcher.flush();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument("step.xml", data, size, play);
    return 0;
}

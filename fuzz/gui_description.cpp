// GUI descriptions as windows and list items load them: the file in a folder or zip group, read
// through the repository and built by the widget factory into a container's tree (as deep as the
// factory builds), its labels localised, loaded against the shipped pictures and fonts (on the
// recording renderer), walked by every input walk at a few cursor places with a click and typed
// keys, drawn and unloaded.
#include <cstdint>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/factory/GuiFactory.h"
#include "fuzz/FuzzResources.h"

namespace {

struct Scene {
    Scene() { strings.entries = {{"title", "Profiles %d %s"}, {"ok", "OK"}}; }
    ZCInput input;
    ZCStringTable strings;
};

// A step in which the key goes down and types `typed`, as the pump hands it on.
void typeKey(ZCInput& input, ZEM::ZC_GUI_OBJECT& root, int key, wchar_t typed) {
    input.update();
    input.lastKey = key;
    input.raise(key);
    input.typedText[0] = typed;
    root.dispatchPress();
    input.update();
    input.keys[key] = ZEM::KEY_RELEASED;
    root.dispatchRelease();
}

void build(const pugi::xml_node& description) {
    static Scene scene;
    ZEM::ZC_GUI_CONTAINER gui;
    gui.loadFromXml(description);
    localizeGuiLabels(gui.root, &scene.strings);
    gui.loadResources();
    ZCInput& input = scene.input;
    gAppCallbacks.frameDelta = 0.1f;
    const int places[][2] = {{512, 384}, {0, 0}, {300, 200}, {700, 500}};
    // A letter, Backspace, the left arrow, Delete and the down arrow.
    const std::pair<int, wchar_t> keys[] = {{65, L'a'}, {8, 0}, {37, 0}, {46, 0}, {40, 0}};
    for (const auto& place : places) {
        input.update();
        input.mouse = {place[0], place[1]};
        gui.root->dispatchMove();
        input.buttonDown(1);
        gui.root->dispatchPress();
        gui.root->dispatchUpdate();
        input.update();
        input.keys[1] = ZEM::KEY_RELEASED;
        gui.root->dispatchRelease();
        for (const auto& [key, typed] : keys) typeKey(input, *gui.root, key, typed);
    }
    gui.draw();
    gui.root->setAlpha(0.5f);
    gui.unloadResources();
    gui.loadResources();
    gui.draw();
    zfuzz::FuzzResources::get().renderer().flush();
    gui.unloadResources();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument(
        "gui.xml", data, size, [](pugi::xml_document& document) { build(document.document_element()); });
    return 0;
}

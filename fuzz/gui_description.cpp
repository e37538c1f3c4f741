// GUI descriptions: the input is parsed as the repository parses XML and built by the widget
// factory into a container's tree, its labels localised, loaded against a scratch Resources
// folder holding one strip picture and one bitmap font (on the recording renderer), walked by
// every input walk at a few cursor places with a click and typed keys, drawn and unloaded.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZE_KEY_STATE.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/factory/GuiFactory.h"
#include "fuzz/FuzzFile.h"
#include "platform/GpuImage.h"
#include "platform/RecordingDevice.h"

namespace {

// A picture 130 pixels wide (two, five and thirteen frames divide it) and a font with the
// glyphs a line box needs, in the group "gui" of a scratch Resources folder.
const char* const kFont = R"(<font><info face="f"/><common lineHeight="12" base="10" scaleW="130" scaleH="26"/>
<pages><page id="0" file="strip.png"/></pages><chars>
<char id="63" x="0" y="0" width="6" height="10" xoffset="0" yoffset="1" xadvance="7"/>
<char id="124" x="6" y="0" width="2" height="12" xoffset="1" yoffset="0" xadvance="4"/>
<char id="65" x="8" y="0" width="8" height="10" xoffset="0" yoffset="1" xadvance="9"/>
<char id="97" x="16" y="0" width="6" height="8" xoffset="0" yoffset="3" xadvance="7"/>
</chars></font>)";

struct Scene {
    Scene() {
        namespace fs = std::filesystem;
        const fs::path root = zfuzz::scratchFolder("-gui");
        const fs::path gui = root / "Resources" / "gui";
        fs::create_directories(gui);
        std::vector<std::uint8_t> pixels(130 * 26 * 4, 200);
        plat::writePng((gui / "strip.png").string(), pixels.data(), 130, 26);
        zfuzz::writeScratch((gui / "font.xml").string(), reinterpret_cast<const std::uint8_t*>(kFont),
                            std::char_traits<char>::length(kFont));
        const fs::path own = fs::current_path();
        fs::current_path(root);
        ZCFolders::instance();
        fs::current_path(own);
        auto owned = std::make_unique<plat::RecordingDevice>();
        device = owned.get();
        renderer = std::make_unique<ZCRenderer>(std::move(owned));
        renderer->init(nullptr, 0.1f, 0.0f);
        renderer->beginFrame();
        strings.entries = {{"title", "Profiles %d %s"}, {"ok", "OK"}};
    }
    plat::RecordingDevice* device = nullptr;
    std::unique_ptr<ZCRenderer> renderer;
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;

    ZCRepository repository;
    gRepository = &repository;
    loadResources("gui");
    {
        ZEM::ZC_GUI_CONTAINER gui;
        gui.loadFromXml(document.document_element());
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
        scene.renderer->flush();
        scene.device->clearLog();
        gui.unloadResources();
    }
    collectResources();
    gRepository = nullptr;
    return 0;
}

// Pages files as the game's lists load them: the file in a folder or zip group, read through the
// repository by the paged view (ZCPages::loadFromFile) into the items the level lists build
// (ZCLevel::make) and the plain items the help pages build, laid out, prepared (their widget
// trees take the shipped pictures and fonts), and paged by input, next and previous, and swipes.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/gamedata/packs/ZCLevel.h"
#include "engine/graphics/objects/ZE_MESSAGE.h"
#include "engine/gui/pages/ZCPages.h"
#include "fuzz/FuzzResources.h"

namespace {

void* button(std::intptr_t b) { return reinterpret_cast<void*>(b); }

void page(ZCPages::ItemMaker maker) {
    static ZCInput input;
    ZCPages pages;
    pages.loadFromFile("in pages.xml", maker);
    pages.handleMessage(ZEM::MSG_PREPARE, 0, 0, 0, nullptr);
    gAppCallbacks.frameDelta = 0.1f;
    const int points[][2] = {{512, 384}, {300, 384}, {700, 200}, {0, 0}};
    for (const auto& p : points) {
        input.mouse = {p[0], p[1]};
        pages.handleMessage(ZEM::MSG_POINTER_PRESSED, 0, 0, 0, button(1));
        input.mouse = {p[0] - 150, p[1] + 40};
        pages.handleMessage(ZEM::MSG_POINTER_MOVED, 0, 0, 0, nullptr);
        pages.handleMessage(ZEM::MSG_POINTER_RELEASED, 0, 0, 0, button(1));
        pages.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    }
    pages.nextPage();
    for (int i = 0; i < 20; ++i) pages.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    pages.previousPage();
    pages.handleMessage(ZEM::MSG_DRAW, 0, 0, 0, nullptr);
    gAppCallbacks.frameDelta = 0.0f;
    pages.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    pages.onePage = true;
    pages.updateVisibleItems();
    pages.updatePageCount();
    pages.handleMessage(ZEM::MSG_RELOAD, 0, 0, 0, nullptr);
    pages.handleMessage(ZEM::MSG_RELEASE, 0, 0, 0, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument("pages.xml", data, size, [](pugi::xml_document&) {
        page(&ZCLevel::make);
        page(nullptr);
    });
    return 0;
}

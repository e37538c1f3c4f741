// The list windows' page items, each element of the input built as every kind of card the game's
// lists build: a trophy card (as the trophy window makes one; a card naming a trophy the
// shipped trophies file lacks is left out, as there), a level card and a help page (the plain
// item, its labels translated). The file is read through the repository from a folder or zip
// group. Every card is placed, prepared (its widget tree takes the shipped pictures and fonts),
// told its trophy was earned, ticked, pressed and released, drawn, reloaded and released.
#include <cstdint>
#include <memory>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/app/ZCInput.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/gamedata/packs/ZCLevel.h"
#include "engine/gamedata/trophies/G_TROPHY.h"
#include "engine/graphics/objects/ZE_MESSAGE.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "fuzz/FuzzResources.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/screens/trophies/gcPagesItem_Trophy.h"

namespace {

gcAppContext& app() {
    static gcAppContext* context = [] {
        zfuzz::FuzzResources::get();
        gcAppContext* made = gcConfig::instance()->gApp;
        made->trophyList.load("data/share/main/other trophies.xml");
        made->stringTable.entries = {{"trophy_1", "First"}, {"help_1", "Help %d"}};
        return made;
    }();
    return *context;
}

void* button(std::intptr_t b) { return reinterpret_cast<void*>(b); }

void run(ZCPagesItem& item) {
    static ZCInput input;
    item.handleMessage(ZEM::MSG_SET_POSITION, 512, 384, 0, nullptr);
    item.handleMessage(ZEM::MSG_PREPARE, 0, 0, 0, nullptr);
    if (auto* card = dynamic_cast<gcPagesItem_Trophy*>(&item)) {
        card->onTrophyChanged(card->trophy());
        card->showEarned(true);
    }
    gAppCallbacks.frameDelta = 0.1f;
    item.handleMessage(ZEM::MSG_TICK, 0, 0, 0, nullptr);
    input.mouse = {512, 384};
    item.handleMessage(ZEM::MSG_POINTER_PRESSED, 0, 0, 0, button(1));
    item.handleMessage(ZEM::MSG_POINTER_MOVED, 0, 0, 0, nullptr);
    item.handleMessage(ZEM::MSG_POINTER_RELEASED, 0, 0, 0, button(1));
    item.handleMessage(ZEM::MSG_DRAW, 0, 0, 0, nullptr);
    item.handleMessage(ZEM::MSG_RELOAD, 0, 0, 0, nullptr);
    item.handleMessage(ZEM::MSG_RELEASE, 0, 0, 0, nullptr);
    gAppCallbacks.frameDelta = 0.0f;
}

void play(const pugi::xml_document& document) {
    gcAppContext& context = app();
    int index = 0;
    for (pugi::xml_node element : document.document_element().children()) {
        if (element.type() != pugi::node_element) continue;
        // A card is built in full: a file of very many is a slow input that says nothing more.
        if (++index > 16) break;
        auto trophy = std::make_unique<gcPagesItem_Trophy>(element, index, &context.stringTable);
        if (trophy->trophy()) run(*trophy);
        std::unique_ptr<ZCPagesItem> level(ZCLevel::make(element, index, &context.stringTable));
        run(*level);
        ZCPagesItem help(element, index, &context.stringTable);
        run(help);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    app();
    zfuzz::FuzzResources::get().withEachDocument("pages.xml", data, size, play);
    return 0;
}

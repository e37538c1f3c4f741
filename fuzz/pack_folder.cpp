// Pack folders: the input is written as both the pack item file and the pages file of a pack
// with three level files and a tutorial step, and the pack registry loads the Resources folder
// holding it; a player's progress is applied, read back and stored, and the pack's lookups
// and totals run. Inputs that do not parse are left out: a broken pack description is fatal by
// design (a message box, then the process ends); so are inputs that begin with the "zemlzo" tag,
// which the repository unpacks first (the zemlzo_reader target covers those).
#include <cstdint>
#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/gamedata/packs/ZCPackRegistry.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/graphics/objects/ZE_MESSAGE.h"
#include "fuzz/FuzzFile.h"

namespace {

const std::string& packFolder() {
    static const std::string folder = [] {
        namespace fs = std::filesystem;
        const fs::path root = zfuzz::scratchFolder("-packs");
        const fs::path pack = root / "Resources" / "pack_f";
        fs::create_directories(pack / "main");
        fs::create_directories(pack / "tutorial" / "b");
        for (const char* file : {"a.xml", "b.c.xml", "c"}) zfuzz::writeScratch((pack / file).string(), nullptr, 0);
        zfuzz::writeScratch((pack / "tutorial" / "b" / "step1.xml").string(), nullptr, 0);
        // The folders are built from the current directory; every path they give is absolute,
        // so the fuzzer's own directory comes back at once (its corpus paths are relative).
        const fs::path own = fs::current_path();
        fs::current_path(root);
        ZCFolders::instance();
        fs::current_path(own);
        return (pack / "main").string() + "/";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size) || !document.document_element()) return 0;
    if (size >= 6 && std::string(reinterpret_cast<const char*>(data), 6) == "zemlzo") return 0;
    const std::string& main = packFolder();
    if (!zfuzz::writeScratch(main + "pack.xml", data, size) || !zfuzz::writeScratch(main + "pages.xml", data, size))
        return 0;

    ZCRepository repository;
    gRepository = &repository;
    {
        ZCPackRegistry registry;
        registry.load(nullptr, "pack.xml");
        ZCPlayer player;
        ZCPropertyMap level;
        level.setString("stars", "3");
        level.setString("time", "12.5");
        player.setLevelProperties("pack_f.a", level);
        registry.applyProgress(&player);
        registry.selectLevel("pack_f.b");
        registry.hasNextPack();
        if (ZCPack* pack = registry.currentPack) {
            pack->progress();
            pack->nextLevel();
            pack->tryUnlock(registry.totalStars());
            pack->property("pack_f.a.stars");
            pack->property("x.y");
            pack->handleMessage(ZEM::MSG_RELOAD, 0, 0, 0, nullptr);
        }
        registry.storeProgress(&player);
        registry.unload();
    }
    collectResources();
    gRepository = nullptr;
    return 0;
}

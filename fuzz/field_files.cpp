// The field's gameplay files: every input that parses is read through the repository as the
// decoration's "ambient" file, the clue strips' "numbers" file and the five control files, by
// their own loaders over a small level (the strips laid out over its clues, the decoration and
// the controls shown and run for a frame), and its root as the effects file's bonus coin. A file
// the repository cannot read as XML ends the process by design (a missing content file), so such
// inputs are skipped.
#include <cstdint>
#include <filesystem>
#include <string>

#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "fuzz/FuzzFile.h"
#include "game/puzzle/controls/gcControlSet.h"
#include "game/puzzle/decoration/gcAmbient.h"
#include "game/puzzle/effects/GG_EFFECT_BONUS.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/services/gcPuzzleServices.h"
#include "game/puzzle/state/gcProcess.h"

namespace {

const char* const kKeys[] = {"ambient", "numbers", "check_mode", "hint_button", "pause_button", "store_button",
                             "reset_selection"};

// A 10 x 5 level of 24-pixel cells in blocks of 5.
const char kLevel[] =
    "<level><settings elSize='24 24' grid='10 5' block='5 5' shiftBlock='-2 -2' position='512 384' bonuses='2'>"
    "<block/><selection_yes/><selection_no/></settings><gElements>"
    "<c type='100'/><c type='100'/><c type='101'/><c type='100'/><c type='101'/><c type='100'/><c type='100'/><c type='100'/><c type='101'/><c type='100'/>"
    "<c type='101'/><c type='100'/><c type='101'/><c type='101'/><c type='101'/><c type='100'/><c type='101'/><c type='100'/><c type='101'/><c type='101'/>"
    "<c type='100'/><c type='100'/><c type='100'/><c type='100'/><c type='100'/><c type='101'/><c type='101'/><c type='101'/><c type='101'/><c type='101'/>"
    "<c type='101'/><c type='101'/><c type='101'/><c type='100'/><c type='101'/><c type='100'/><c type='101'/><c type='100'/><c type='101'/><c type='100'/>"
    "<c type='100'/><c type='101'/><c type='100'/><c type='101'/><c type='100'/><c type='101'/><c type='100'/><c type='101'/><c type='100'/><c type='101'/>"
    "</gElements></level>";

struct Scene {
    ZCRepository repository;
    ZCPropertyMap files;
    ZEM::gDispatcher dispatcher;
    gcFieldLayout layout;
    pugi::xml_document level;
    std::string folder;

    Scene() {
        const std::filesystem::path root = zfuzz::scratchFolder("-field");
        folder = (root / "Resources" / "fz").string();
        std::filesystem::create_directories(folder);
        const std::filesystem::path own = std::filesystem::current_path();
        std::filesystem::current_path(root);
        ZCFolders::instance();
        std::filesystem::current_path(own);
        gRepository = &repository;
        for (const char* key : kKeys) files.setString(key, std::string("fz ") + key + ".xml");
        gPuzzleServices.gameplayFiles = &files;
        level.load_string(kLevel);
        layout.load(level.first_child().child("settings"));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    scene.repository.unloadGroup("fz");
    collectResources();
    for (const char* key : kKeys)
        if (!zfuzz::writeScratch(scene.folder + "/" + key + ".xml", data, size)) return 0;
    if (scene.repository.loadGroup("fz") != 1) return 0;
    // Only files the repository reads as XML reach the loaders (the others are fatal by design).
    pugi::xml_document* readable = acquireXml("fz ambient.xml");
    if (!readable) return 0;
    const pugi::xml_node root = readable->document_element();
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    {
        gcProcess process(&scene.layout, scene.dispatcher);
        gcAmbient ambient(&scene.layout, scene.dispatcher);
        gcControlSet controls(nullptr, nullptr, scene.dispatcher);
        if (process.load(scene.level.first_child().child("gElements")) && ambient.load()) {
            ambient.errorPanel.allowed = 3;
            ambient.show();
            ambient.errorPanel.onMistake();
            ambient.update();
            ambient.hide();
        }
        controls.load();
        controls.show();
        controls.setHintCount(3);
        controls.setHintCount(0);
        controls.update();
        controls.onCommand({"reset_selection", "reset"});
        controls.hide();
        GG_EFFECT_BONUS coin;
        coin.load(root, ZEM::G_ANIMATION());
        GG_EFFECT_BONUS copy(coin);
        copy.startTrail();
        copy.setValue(10);
    }
    releaseXml(readable);
    return 0;
}

// The puzzle's gameplay "settings" and "effects" files: every input that parses is read through
// the repository as both files by the puzzle screen's start-up loaders (money and hints; the
// named animations, the selection font, the effect settings, the hint's flight and particles,
// the bonus coin's element). A file the repository cannot read as XML ends the process by design
// (a missing content file), so such inputs are skipped.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/core/resources/ZCRepository.h"
#include "fuzz/FuzzFile.h"
#include "game/app/config/gcConfig.h"
#include "game/puzzle/screen/gcGameplay.h"
#include "game/puzzle/screen/gcGameplayHost.h"
#include "game/puzzle/services/gcPuzzleServices.h"

namespace {

struct Scene {
    ZCRepository repository;
    gcConfig config;
    gcGameplayHost host;
    gcGameplay* screen = nullptr;
    std::string folder;

    Scene() {
        folder = zfuzz::scratchResources("-gameplay", "fz");
        gRepository = &repository;
        config.gameplayMap.setString(gcConfig::GAMEPLAY_SETTINGS, "fz settings.xml");
        config.gameplayMap.setString(gcConfig::GAMEPLAY_EFFECTS, "fz effects.xml");
        screen = new gcGameplay(config.puzzleServices(), host);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scene scene;
    scene.repository.unloadGroup("fz");
    collectResources();
    for (const char* file : {"/settings.xml", "/effects.xml"})
        if (!zfuzz::writeScratch(scene.folder + file, data, size)) return 0;
    if (scene.repository.loadGroup("fz") != 1) return 0;
    // Only files the repository reads as XML reach the loaders (the others are fatal by design).
    for (const char* reference : {"fz settings.xml", "fz effects.xml"}) {
        pugi::xml_document* readable = acquireXml(reference);
        if (!readable) return 0;
        releaseXml(readable);
    }
    scene.screen->layout.animations.clear();
    scene.screen->loadSettings();
    scene.screen->loadEffects();
    return 0;
}

#pragma once
// The game's own content for the puzzle benchmarks: a repository over the source tree's
// Resources with every folder below data/share mounted, the edition's gameplay map and the font
// registry, handed to the puzzle through gPuzzleServices. Make it after the renderer (the fonts
// and textures are made by it) and drop it before.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "game/puzzle/services/gcPuzzleServices.h"

namespace zbench {

inline std::filesystem::path sourceTree() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

class ShippedContent {
public:
    ShippedContent() {
        namespace fs = std::filesystem;
        const fs::path own = fs::current_path();
        fs::current_path(sourceTree());
        const bool first = gFolders == nullptr;
        ZCFolders& folders = ZCFolders::instance();
        if (!first) folders.build();
        fs::current_path(own);
        gRepository = &repository;
        repository.loadMain();
        std::vector<std::string> groups;
        const fs::path resources = folders.resourceFolder();
        for (const auto& entry : fs::recursive_directory_iterator(resources / "data" / "share"))
            if (entry.is_directory()) groups.push_back(fs::relative(entry.path(), resources).generic_string());
        std::sort(groups.begin(), groups.end());
        for (const std::string& group : groups) repository.loadGroup(group);
        if (pugi::xml_document* file = acquireXml("data/share/main/other gameplay.xml")) {
            gameplayFiles.load(file->document_element());
            releaseXml(file);
        }
        fonts.load("data/share/font fonts.xml");
        gPuzzleServices.gameplayFiles = &gameplayFiles;
        gPuzzleServices.fonts = &fonts;
    }
    ~ShippedContent() {
        gPuzzleServices = gcPuzzleServices();
        fonts.releaseTextures();
        collectResources();
        gRepository = nullptr;
    }
    ShippedContent(const ShippedContent&) = delete;
    ShippedContent& operator=(const ShippedContent&) = delete;

    ZCRepository repository;
    ZCPropertyMap gameplayFiles;
    ZCFontRegistry fonts;
};

}  // namespace zbench

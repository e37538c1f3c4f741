#pragma once
// The game's own content as the puzzle reads it: a repository over the shipped Resources with
// every folder below data/share mounted (as the game's start-up mounts them), the edition's
// gameplay map, the English string table and, when a renderer runs, the font registry, all
// handed to the puzzle through gPuzzleServices. Tests hold one for as long as they load levels;
// the benchmarks use it too (it needs nothing of the test framework).
#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZCStringTable.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "game/puzzle/services/gcPuzzleServices.h"
#include "platform/PlatformFiles.h"

namespace ptest {

class PuzzleContent {
public:
    // `sourceTree` holds the game's Resources folder.
    explicit PuzzleContent(const std::filesystem::path& sourceTree) {
        namespace fs = std::filesystem;
        m_savedDir = plat::currentDir();
        fs::current_path(sourceTree);
        // The folders are built once per process; later users build them again from here.
        const bool first = gFolders == nullptr;
        ZCFolders& folders = ZCFolders::instance();
        if (!first) folders.build();
        m_savedRepository = gRepository;
        gRepository = &repository;
        repository.loadMain();
        std::vector<std::string> groups;
        const fs::path share = fs::path(folders.resourceFolder()) / "data" / "share";
        for (const auto& entry : fs::recursive_directory_iterator(share))
            if (entry.is_directory())
                groups.push_back(fs::relative(entry.path(), folders.resourceFolder()).generic_string());
        std::sort(groups.begin(), groups.end());
        for (const std::string& group : groups) repository.loadGroup(group);
        if (pugi::xml_document* file = acquireXml("data/share/main/other gameplay.xml")) {
            gameplayFiles.load(file->document_element());
            releaseXml(file);
        }
        if (gActiveRenderer) fonts.load("data/share/font fonts.xml");
        if (englishDocument.load_file((sourceTree / "Resources/data/en/strings.xml").c_str()))
            strings.load(englishDocument.child("Workbook").child("Worksheet").child("Table").child("Row"));
        m_savedServices = gPuzzleServices;
        gPuzzleServices.gameplayFiles = &gameplayFiles;
        gPuzzleServices.fonts = &fonts;
        gPuzzleServices.strings = &strings;
    }
    ~PuzzleContent() {
        gPuzzleServices = m_savedServices;
        fonts.releaseTextures();
        collectResources();
        gRepository = m_savedRepository;
        plat::setCurrentDir(m_savedDir);
    }
    PuzzleContent(const PuzzleContent&) = delete;
    PuzzleContent& operator=(const PuzzleContent&) = delete;

    ZCRepository repository;
    ZCPropertyMap gameplayFiles;
    ZCFontRegistry fonts;
    pugi::xml_document englishDocument;
    ZCStringTable strings;

private:
    std::string m_savedDir;
    ZCRepository* m_savedRepository = nullptr;
    gcPuzzleServices m_savedServices;
};

}  // namespace ptest

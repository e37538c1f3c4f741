// Level files: parsed as the repository parses XML, the "settings" read into a field record that
// is reused from input to input (as the puzzle screen reuses its one), the cells and clues built
// and the clue strips laid out from the game's "numbers" file, every place looked up; on grids
// of playable size the first row and column are marked through
// the real selection, opened by the cell timers and undone, so the clue model runs over them.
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
#include "game/puzzle/cells/GEElement.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/services/gcPuzzleServices.h"
#include "game/puzzle/state/gcProcess.h"

namespace {

// The clue strips' file, as the game ships it, in a Resources folder of the run's own.
const char kNumbers[] =
    "<numbers><numbersLeft font='numbers' font_color='FF343C5C' font_cross='FFA9ABB8' interval='24' "
    "shift_first='18 12'><ANIMATION grid='4 1' frames='4' fps='24' loop='0'/></numbersLeft>"
    "<numbersUp font='numbers' font_color='FF343C5C' font_cross='FFA9ABB8' interval='20' shift_first='12 16'>"
    "<ANIMATION grid='4 1' frames='4' fps='24' loop='0'/></numbersUp></numbers>";

void provideNumbersFile() {
    namespace fs = std::filesystem;
    const fs::path root = zfuzz::scratchFolder("-level");
    fs::create_directories(root / "Resources");
    zfuzz::writeScratch((root / "Resources" / "numbers.xml").string(), reinterpret_cast<const uint8_t*>(kNumbers),
                        sizeof kNumbers - 1);
    // Every path the folders give is absolute, so the fuzzer's own directory comes back at once.
    const fs::path own = fs::current_path();
    fs::current_path(root);
    ZCFolders::instance();
    fs::current_path(own);
    static ZCRepository repository;
    gRepository = &repository;
    repository.loadMain();
    static ZCPropertyMap files;
    files.setString("numbers", "numbers.xml");
    gPuzzleServices.gameplayFiles = &files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool provided = (provideNumbersFile(), true);
    (void)provided;
    static ZEM::gDispatcher dispatcher;
    static gcFieldLayout layout;
    static gcProcess process(&layout, dispatcher);
    process.reset();
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    const pugi::xml_node root = document.first_child();
    if (!layout.load(root.child("settings")) || !process.load(root.child("gElements"))) return 0;

    const int columns = layout.grid.x, rows = layout.grid.y;
    int found = 0;
    for (int r = -1; r <= rows; ++r)
        for (int c = -1; c <= columns; ++c) found += process.cellAt(c, r) != nullptr;
    (void)found;
    if (columns > 64 || rows > 64) return 0;

    layout.settings.setFloat("open_delay", 0.0f);
    if (process.pressCell(GEElement::SQUARE, 0, 0, true)) {
        process.extendSelection(GEElement::SQUARE, columns - 1, 0, true);
        process.applySelection(GEElement::SQUARE, true);
    }
    if (process.pressCell(GEElement::CROSS, 0, rows - 1, true)) {
        process.extendSelection(GEElement::CROSS, 0, 0, true);
        process.applySelection(GEElement::CROSS, true);
    }
    gAppCallbacks.frameDelta = 1.0f / 60.0f;
    for (int frame = 0; frame < 3; ++frame) process.update();
    process.pickHintCell();
    process.progress();
    process.onCommand({"undo"});
    process.onCommand({"undo"});
    return 0;
}

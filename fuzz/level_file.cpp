// Level files as the puzzle screen's level start reads them: the file in a folder or zip group
// of the repository, its "settings" read into a field record that is reused from input to input
// (as the puzzle screen reuses its one), the level refused as the level start refuses one the
// game cannot draw (gcGameplay::levelProblem), the cells and clues built and the clue strips
// laid out from the game's "numbers" file, every place looked up; the first row and column are
// marked through the real selection, opened by the cell timers and undone, so the clue model
// runs over them.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/resources/ZCRepository.h"
#include "game/puzzle/cells/GEElement.h"
#include "fuzz/FuzzResources.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/screen/gcGameplay.h"
#include "game/puzzle/services/gcPuzzleServices.h"
#include "game/puzzle/state/gcProcess.h"

namespace {

// The clue strips' file, as the game ships it.
const char kNumbers[] =
    "<numbers><numbersLeft font='numbers' font_color='FF343C5C' font_cross='FFA9ABB8' interval='24' "
    "shift_first='18 12'><ANIMATION grid='4 1' frames='4' fps='24' loop='0'/></numbersLeft>"
    "<numbersUp font='numbers' font_color='FF343C5C' font_cross='FFA9ABB8' interval='20' shift_first='12 16'>"
    "<ANIMATION grid='4 1' frames='4' fps='24' loop='0'/></numbersUp></numbers>";

// The clue strips' thickness of the shipped gameplay "ambient" file: 208 pixels left, 108 above.
const ZEM::ZS_POINT kShippedStrips{208, 108};

void provideNumbersFile() {
    const auto* bytes = reinterpret_cast<const uint8_t*>(kNumbers);
    zfuzz::FuzzResources::get().place(zfuzz::Carrier::FILE, "fz", {{"numbers.xml", bytes, sizeof kNumbers - 1}});
    static ZCPropertyMap files;
    files.setString("numbers", "fz numbers.xml");
    gPuzzleServices.gameplayFiles = &files;
}

void play(const pugi::xml_node& root) {
    static ZEM::gDispatcher dispatcher;
    static gcFieldLayout layout;
    static gcProcess process(&layout, dispatcher);
    process.reset();
    if (!layout.load(root.child("settings")) || !root.child("gElements")) return;
    if (!gcGameplay::levelProblem(layout, root.child("gElements"), kShippedStrips).empty()) return;
    if (!process.load(root.child("gElements"))) return;

    const int columns = layout.grid.x, rows = layout.grid.y;
    int found = 0;
    for (int r = -1; r <= rows; ++r)
        for (int c = -1; c <= columns; ++c) found += process.cellAt(c, r) != nullptr;
    (void)found;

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
    process.reset();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources& resources = zfuzz::FuzzResources::get();
    resources.withEachDocument("level.xml", data, size, [](pugi::xml_document& document) {
        // Mounted with each input, as the world takes back what an input placed.
        provideNumbersFile();
        play(document.document_element());
    });
    return 0;
}

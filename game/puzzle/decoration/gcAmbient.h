#pragma once
// Everything the puzzle screen draws around the cells that is neither a cell, a clue nor a
// control: the block backgrounds and the frame (border), the two clue strips (upEar above the
// field, leftEar left of it), the row and column highlight, the mistakes panel and the money
// counter. It is read from the gameplay "ambient" file at every level load, after the field
// record, since every part is placed on the level's field.
//
// The puzzle screen draws the parts at their places in its frame: border.draw() after the level
// background, upEar.draw() and leftEar.draw(), highlight.draw(), then the cells and clues, then
// drawOverlay() (frame, mistakes panel, money counter), then the controls.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/events/gDispatcher.h"
#include "engine/core/geometry/ZS_POINT.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/fonts/ZCFontStyle.h"
#include "game/puzzle/decoration/gcAmbient_Border.h"
#include "game/puzzle/decoration/gcAmbient_Ear.h"
#include "game/puzzle/decoration/gcAmbient_ErrorPanel.h"
#include "game/puzzle/decoration/gcAmbient_Highlight.h"

class gcFieldLayout;

class gcAmbient {
public:
    // The highlight and the mistakes panel join `dispatcher` (the application's).
    gcAmbient(gcFieldLayout* layout, ZEM::gDispatcher& dispatcher);
    gcAmbient(const gcAmbient&) = delete;
    gcAmbient& operator=(const gcAmbient&) = delete;

    // Reads the gameplay "ambient" file, in this order: the border, the strips "left_ear" and
    // "up_ear" (each required, with its thickness "size"), "highlight", "error_panel" and the
    // money counter "sunime" (a registered font and its "pos", and an optional "icon" child: an
    // animation drawn beside the amount, a coin, showing its last frame like the
    // mistakes panel's marks); false at the first that fails.
    // A missing file ends the program.
    bool load();
    // The same from the file's root element.
    bool load(pugi::xml_node root);
    // The thickness of the left strip (its width) and of the top strip (its height) that the
    // file's "left_ear" and "up_ear" give, from the file or its root element: the same for
    // every level, so known before a level's decoration is read.
    static ZEM::ZS_POINT stripThickness();
    static ZEM::ZS_POINT stripThickness(pugi::xml_node root);
    void show();
    void hide();
    // The mistakes panel's marks and waiting marks.
    void update();
    // The frame, the mistakes panel, then the money counter's icon and amount.
    void drawOverlay();
    // The tokens after "gameplay::ambient": "errors", "is_visible", a boolean shows or hides the
    // mistakes panel; anything else is ignored.
    void onCommand(const std::vector<std::string>& tokens);

    gcFieldLayout* layout;
    gcAmbient_Border border;
    gcAmbient_Ear leftEar;
    gcAmbient_Ear upEar;
    gcAmbient_Highlight highlight;
    gcAmbient_ErrorPanel errorPanel;
    // The money counter; the puzzle screen writes the amount shown.
    bool moneyLoaded = false;
    std::int32_t money = 0;
    ZCFontStyle moneyStyle;
    ZEM::ZS_POINT moneyPosition;
    bool hasMoneyIcon = false;
    ZEM::G_ANIMATION moneyIcon;

private:
    bool loadStrips(pugi::xml_node root);
    bool loadMoney(pugi::xml_node element);
};

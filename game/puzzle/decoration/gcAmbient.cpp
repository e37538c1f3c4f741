/*
 * Reads the decoration from one XML root and passes show, hide and drawing on to its parts.
 * Loading places the strips from the layout's current numbers, so the layout has to be filled in
 * beforehand and a new level needs a new load. The money counter is handled here directly: its
 * icon and its text are drawn under separate conditions, and the amount is read at each draw.
 */
#include "game/puzzle/decoration/gcAmbient.h"

#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/behaviours/second_generation/ZIBotAnimation.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "game/puzzle/field/gcFieldLayout.h"
#include "game/puzzle/services/gcGameplayFile.h"
#include "game/puzzle/services/gcPuzzleServices.h"

namespace {

const char* const kAmbientFile = "ambient";
const float kQuarterTurn = 1.57079632679489661923f;

}  // namespace

// The layout is kept as a bare pointer, here and in the border, so it has to outlive this object.
gcAmbient::gcAmbient(gcFieldLayout* layout, ZEM::gDispatcher& dispatcher)
    : layout(layout), border(layout), highlight(layout, dispatcher), errorPanel(dispatcher) {}

bool gcAmbient::load() {
    const gcGameplayFile file(kAmbientFile);
    return load(file.root());
}

bool gcAmbient::load(pugi::xml_node root) {
    border.load(root);
    // The chain stops at the first failure, and the parts after it keep what they held before.
    return loadStrips(root) && highlight.load(root.child("highlight")) &&
           errorPanel.load(root.child("error_panel")) && loadMoney(root.child("sunime"));
}

ZEM::ZS_POINT gcAmbient::stripThickness(pugi::xml_node root) {
    return {parseInt(root.child("left_ear").attribute("size").value()),
            parseInt(root.child("up_ear").attribute("size").value())};
}

ZEM::ZS_POINT gcAmbient::stripThickness() {
    const gcGameplayFile file(kAmbientFile);
    return stripThickness(file.root());
}

bool gcAmbient::loadStrips(pugi::xml_node root) {
    if (!root) return false;
    const gcFieldLayout& l = *layout;
    const pugi::xml_node left = root.child("left_ear"), up = root.child("up_ear");
    const ZEM::ZS_POINT thickness = stripThickness(root);
    const float leftSize = static_cast<float>(thickness.x);
    const float upSize = static_cast<float>(thickness.y);
    // The left strip crosses the rows, so it takes the layout's y values, and the top strip the x
    // values.
    if (!leftEar.load(left, l.shiftBlock.y, l.elSize.y, l.grid.y, l.block.y)) return false;
    if (!upEar.load(up, l.shiftBlock.x, l.elSize.x, l.grid.x, l.block.x)) return false;
    const float width = static_cast<float>(l.fieldSize.x), height = static_cast<float>(l.fieldSize.y);
    // The top strip stands on the field's top edge; the left one is turned a quarter to the
    // right about the field's bottom-left corner, so it runs up the left edge.
    upEar.transform.position = {l.topLeft.x, l.topLeft.y, 0.0f};
    upEar.transform.rotation = {0.0f, 0.0f, 0.0f};
    upEar.fromFarEnd = false;
    upEar.sizeBackground(width, upSize);
    // The quarter turn sends local x up the screen and negative local y to the left. With the
    // field's top at 50 and a height of 300, the strip starts at y 350 and its far end reaches 50,
    // beside the first row.
    leftEar.transform.position = {l.topLeft.x, l.topLeft.y + height, 0.0f};
    leftEar.transform.rotation = {0.0f, 0.0f, -kQuarterTurn};
    leftEar.fromFarEnd = true;
    leftEar.sizeBackground(height, leftSize);
    return true;
}

bool gcAmbient::loadMoney(pugi::xml_node element) {
    // Cleared first, so that after a failed load drawOverlay shows neither icon nor amount.
    moneyLoaded = false;
    if (!moneyStyle.load(element, gPuzzleServices.fonts)) return false;
    const pugi::xml_attribute pos = element.attribute("pos");
    if (!pos) return false;
    moneyPosition.parse(pos.value());
    // A fresh animation, so that a file without an icon leaves none from the previous load.
    moneyIcon = ZEM::G_ANIMATION();
    hasMoneyIcon = static_cast<bool>(element.child("icon"));
    if (hasMoneyIcon) hasMoneyIcon = moneyIcon.load(element.child("icon"));
    moneyLoaded = true;
    return true;
}

void gcAmbient::show() {
    border.show();
    upEar.show();
    leftEar.show();
    highlight.show();
    errorPanel.show();
    if (hasMoneyIcon) {
        // A still like the mistakes panel's marks: its last frame (its first with "reverese").
        moneyIcon.acquireTexture();
        startAnimationOnce(moneyIcon);
    }
}

void gcAmbient::hide() {
    border.hide();
    upEar.hide();
    leftEar.hide();
    highlight.hide();
    errorPanel.hide();
    moneyIcon.releaseTexture();
}

void gcAmbient::update() { errorPanel.update(); }

void gcAmbient::drawOverlay() {
    border.drawFrame();
    errorPanel.draw();
    if (moneyLoaded && hasMoneyIcon) moneyIcon.draw();
    // The icon above needs no font, so it is drawn even when the amount can't be.
    if (!moneyLoaded || !moneyStyle.font) return;
    ZCFont& font = *moneyStyle.font;
    // Set before each draw, because the font comes from the shared registry and carries no
    // settings of this counter's own.
    font.setColor(moneyStyle.color);
    font.setAlignment(moneyStyle.hotSpot);
    font.drawText(static_cast<float>(moneyPosition.x), static_cast<float>(moneyPosition.y), L"%i", money);
}

void gcAmbient::onCommand(const std::vector<std::string>& tokens) {
    if (tokens.size() >= 3 && tokens[0] == "errors" && tokens[1] == "is_visible")
        errorPanel.visible = parseBool(tokens[2]);
}

/*
 * Draws two lines of text over a window, a greeting and a link below it, and makes the link
 * clickable without a widget behind it. loadSettings and onPrepared supply the fonts, colours and
 * link size, refresh picks the greeting, and draw places both lines from textOrigin. Pointer moves
 * set linkHovered through pointerOnLink, and both onMouseUp and onControl read that flag, so the
 * link answers only while it is lit. A click leads to the profile list, by way of the name prompt
 * when no player is current.
 */
#include "game/screens/title/gcWindow_TitleTop.h"

#include "engine/core/app/ZCInput.h"
#include "engine/core/geometry/ZGeometry.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/gui/base/GuiMechanics.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/windows/ZCWindowManager.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/screens/ScreenWindowOps.h"
#include "game/screens/title/gcNamePrompt.h"

namespace {

const char* const kTitleTopType = "GG_WINDOW_TITLE_TOP";
const char* const kHighlight = "text_color_highlight";
const char* const kShift = "shift";
const char* const kFontMedium = "font_med";
const char* const kFontBig = "font_big";

// `argb` with its alpha scaled by the window's fade.
std::uint32_t faded(std::uint32_t argb, float alpha) {
    // With an alpha of 0x80 and alphaByte giving 128, the result is 128 * 128 / 255 = 64; the
    // three colour bytes stay as they were.
    const std::uint32_t a = (argb >> 24) * alphaByte(alpha) / 255u;
    return (a << 24) | (argb & 0x00FFFFFFu);
}

}  // namespace

void gcWindow_TitleTop::onGuiLoaded(const pugi::xml_node&) {
    ZEM::ZC_GUI_OBJECT* widget = gui->root->findById(ANCHOR_ID);
    // The transform belongs to the widget and is only borrowed here; with a null anchor,
    // textOrigin falls back to the shift alone.
    anchor = widget ? widget->transform : nullptr;
}

void gcWindow_TitleTop::loadSettings(const pugi::xml_node& element) {
    const ZCFontRegistry* fonts = &screenApp()->fontRegistry;
    medium.load(element.child(kFontMedium), fonts);
    big.load(element.child(kFontBig), fonts);
    normalColor = medium.color;
    highlightColor = 0xFFFFFFFFu;
    if (pugi::xml_attribute a = element.attribute(kHighlight)) highlightColor = parseHex(a.value());
    float shift[2] = {0.0f, 0.0f};
    if (pugi::xml_attribute a = element.attribute(kShift)) parseFloats(a.value(), shift, 2);
    shiftX = shift[0];
    shiftY = shift[1];
    // Settings read while the link is lit must not put it back to the normal colour, so the flag
    // decides here too.
    linkColor = linkHovered ? highlightColor : normalColor;
}

void gcWindow_TitleTop::onPrepared() {
    linkText = screenApp()->stringTable.lookupWide(LINK_KEY);
    if (!medium.font) return;
    // The width is halved as an integer, so 121 gives 60. Without a medium font both halves keep
    // their initial 0, and the hit box is then too narrow to hold any pointer.
    linkHalfWidth = static_cast<float>(static_cast<unsigned>(medium.font->measureLine(linkText.c_str())) / 2u);
    linkHalfHeight = static_cast<float>(medium.font->lineHeight()) * 0.5f;
}

void gcWindow_TitleTop::refresh() {
    const ZCPlayer* player = screenApp()->playerManager.current;
    greetingFormat = screenApp()->stringTable.lookupWide(player ? GREETING_KEY : GREETING_NO_PLAYER_KEY);
    greetingArgument = player ? player->name : std::wstring();
}

int gcWindow_TitleTop::bigLineHeight() const { return big.font ? big.font->lineHeight() : 0; }

void gcWindow_TitleTop::textOrigin(float& x, float& y) const {
    x = shiftX;
    y = shiftY;
    if (!anchor) return;
    ZEM::ZS_TRANSFORM3 world;
    anchor->toWorld(world);
    x += world.position.x;
    y += world.position.y;
}

void gcWindow_TitleTop::draw() {
    ZCWindow::draw();
    float x = 0.0f, y = 0.0f;
    textOrigin(x, y);
    const float alpha = gui->root->alpha;
    if (big.font) {
        big.font->setColor(faded(big.color, alpha));
        big.font->setAlignment(big.hotSpot);
        // The greeting's format is the game's own text; the name only fills its %s.
        big.font->drawText(x, y, greetingFormat.c_str(), greetingArgument);
    }
    if (medium.font) {
        medium.font->setColor(faded(linkColor, alpha));
        medium.font->setAlignment(medium.hotSpot);
        medium.font->drawText(x, y + static_cast<float>(bigLineHeight()), L"%s", linkText);
    }
}

bool gcWindow_TitleTop::pointerOnLink() const {
    if (!gMousePos) return false;
    float x = 0.0f, y = 0.0f;
    textOrigin(x, y);
    // With y 100, a half height of 10 and a big line of 40, the middle is 107 and the box runs
    // from 97 to 157, which takes in the link's own y of 140. The edges themselves do not count.
    const float middle = y + 0.7f * linkHalfHeight;
    const int left = static_cast<int>(x - linkHalfWidth), right = static_cast<int>(x + linkHalfWidth);
    const int top = static_cast<int>(middle - linkHalfHeight);
    const int bottom = static_cast<int>(middle + linkHalfHeight + static_cast<float>(bigLineHeight()));
    return left < gMousePos->x && gMousePos->x < right && top < gMousePos->y && gMousePos->y < bottom;
}

void gcWindow_TitleTop::setLinkHovered(bool hovered) {
    linkHovered = hovered;
    linkColor = hovered ? highlightColor : normalColor;
}

ZEM::ZS_GUI_EVENT* gcWindow_TitleTop::onMouseMove() {
    // During a transition the widgets get no move, but the link's colour still follows the
    // pointer.
    ZEM::ZS_GUI_EVENT* event = inTransition ? nullptr : ZCWindow::onMouseMove();
    setLinkHovered(pointerOnLink());
    return event;
}

void gcWindow_TitleTop::onDeactivated() { setLinkHovered(false); }

ZEM::ZS_GUI_EVENT* gcWindow_TitleTop::onMouseUp(int button) {
    ZEM::ZS_GUI_EVENT* event = ZCWindow::onMouseUp(button);
    // The flag from the last move decides, not a new test of the position; a window that is still
    // moving takes no click on the link.
    if (button == 1 && linkHovered && !inTransition) onControl(CHANGE_PROFILE_ID);
    return event;
}

void gcWindow_TitleTop::onControl(int id) {
    // Id 2 counts only while the link is lit, whoever sends it.
    if (id != CHANGE_PROFILE_ID || !linkHovered || !manager) return;
    if (screenApp()->playerManager.current)
        manager->open(PLAYERS, false);
    else
        gcNamePrompt::open(*manager, {this, &onNameEntered});
}

void gcWindow_TitleTop::onNameEntered(void* self, bool accepted, const std::wstring& name) {
    auto* top = static_cast<gcWindow_TitleTop*>(self);
    // The player is created only after an accepted name, and the list opens only if that succeeds.
    // The manager was checked in onControl before the prompt opened.
    if (accepted && gcNamePrompt::createCurrentPlayer(name)) top->manager->open(PLAYERS, false);
}

ZCWindow* createTitleTopWindow() { return new gcWindow_TitleTop; }

bool registerTitleTopWindow() {
    gWindowTypes().add(kTitleTopType, &createTitleTopWindow);
    return true;
}

namespace {
const bool kTitleTopRegistered = registerTitleTopWindow();
}  // namespace

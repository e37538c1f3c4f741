/*
 * Draws one extra line of text over the confirm window. The settings give a font name,
 * onPrepared() turns it into a font pointer, and draw() needs both that pointer and a text set by
 * the caller.
 */
#include "game/screens/title/gcWindow_ConfirmEx.h"

#include "engine/graphics/fonts/ZCFont.h"
#include "engine/graphics/fonts/ZCFontRegistry.h"
#include "engine/gui/base/GuiMechanics.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"

namespace {
const char* const kConfirmExType = "GG_WINDOW_CONFIRM_EX";
const char* const kExtraFont = "font_extra_text";
}  // namespace

void gcWindow_ConfirmEx::loadSettings(const pugi::xml_node& element) {
    extraFontName = element.attribute(kExtraFont).value();
}

void gcWindow_ConfirmEx::onPrepared() { extraFont = gcConfig::instance()->gApp->fontRegistry.find(extraFontName); }

void gcWindow_ConfirmEx::draw() {
    ZCWindow_Confirm::draw();
    if (!extraFont || extraText.empty()) return;
    ZEM::ZS_TRANSFORM3 world;
    // Read at each draw, so the line follows the window when it moves.
    liveTransform->toWorld(world);
    // The registry's fonts are shared: centred and in the font's own white, faded with the
    // window.
    extraFont->setAlignment(4);
    // Alpha fills the top byte above white: an alpha byte of 128 gives 0x80FFFFFF. The cast comes
    // before the shift because 255 << 24 does not fit a signed 32-bit int.
    extraFont->setColor(static_cast<std::uint32_t>(alphaByte(gui->root->alpha)) << 24 | 0x00FFFFFFu);
    extraFont->drawText(world.position.x + extraOffsetX, world.position.y + extraOffsetY, L"%s", extraText);
}

ZCWindow* createConfirmExWindow() { return new gcWindow_ConfirmEx; }

bool registerConfirmExWindow() {
    gWindowTypes().add(kConfirmExType, &createConfirmExWindow);
    return true;
}

namespace {
const bool kConfirmExRegistered = registerConfirmExWindow();
}  // namespace

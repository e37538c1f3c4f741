/*
 * Shows one awarded trophy per opening and holds the level still meanwhile. Awards gather in
 * `pending`; onBeforeShow takes the last one and copies what it needs into strings and widgets, so
 * later drawing does not touch the trophy. The pausedLevel flag links onBeforeShow to onHidden and
 * tells whether play is this window's to resume.
 */
#include "game/screens/trophies/gcWindow_TrophyGet.h"

#include "engine/core/text/ZTextUtils.h"
#include "engine/gamedata/trophies/G_TROPHY.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "engine/gui/base/FindWidget.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_IMAGE.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/config/gcConfig.h"
#include "game/screens/gcScreenQueries.h"

namespace {
const char* const kFontTitle = "fontTitle";
const char* const kFontDescription = "fontDescription";
const char* const kShift = "shift";
const char* const kPause = "gameplay::pause";
const char* const kResume = "gameplay::resume";

void readStyle(const pugi::xml_node& settings, const char* child, ZCFontStyle& style, ZEM::ZS_VECTOR2& shift) {
    const pugi::xml_node element = settings.child(child);
    style.load(element, &gcConfig::instance()->gApp->fontRegistry);
    // Without the attribute, the shift keeps the value it had.
    if (pugi::xml_attribute a = element.attribute(kShift)) shift.parse(a.value());
}

}  // namespace

void gcWindow_TrophyGet::onGuiLoaded(const pugi::xml_node&) {
    picture = ZEM::findWidgetOfKind<ZEM::ZC_GUI_IMAGE>(gui->root, PICTURE_ID, ZEM::GUI_KIND_IMAGE);
    rewardLabel = findWindowLabel(*this, REWARD_ID);
}

void gcWindow_TrophyGet::loadSettings(const pugi::xml_node& element) {
    readStyle(element, kFontTitle, titleStyle, titleShift);
    readStyle(element, kFontDescription, descriptionStyle, descriptionShift);
}

void gcWindow_TrophyGet::onBeforeShow() {
    // Cleared before the early return, so a show that takes no trophy cannot resume a level when
    // it hides.
    pausedLevel = false;
    if (pending.empty()) return;
    ZEM::G_TROPHY* trophy = pending.back();
    pending.pop_back();
    const ZCStringTable& strings = gcConfig::instance()->gApp->stringTable;
    title = strings.lookupWide(trophy->name);
    description = strings.lookupWide(trophy->desc);
    if (picture) picture->setAnimationFile(trophy->openImage.textureName());
    if (rewardLabel) {
        // The label's own text is overwritten below, so its directive is saved first. With "+%d"
        // and a bonus of 50 the label becomes "+50"; reading it again at the next show would find
        // no directive and repeat 50.
        if (rewardFormat.empty()) rewardFormat = rewardLabel->text;
        std::vector<wchar_t> buffer(REWARD_LIMIT + 1);
        formatWide(buffer.size(), buffer.data(), rewardFormat.c_str(), trophy->bonus);
        setLabelText(rewardLabel, buffer.data());
    }
    // Must be asked before the pause command, after which the level would already count as paused.
    pausedLevel = levelRunning() && !levelPaused();
    runScreenCommand(kPause);
}

void gcWindow_TrophyGet::onHidden() {
    // The level may have ended while the pop-up was up, so it is asked again whether one is
    // running.
    if (pausedLevel && levelRunning()) runScreenCommand(kResume);
    pausedLevel = false;
}

void gcWindow_TrophyGet::drawText(const ZCFontStyle& style, const ZEM::ZS_VECTOR2& shift, const std::wstring& text) {
    if (!style.font) return;
    style.font->setColor(style.color);
    style.font->setAlignment(style.hotSpot);
    // The live position makes the text travel with the window. Passing it as an argument of "%s"
    // keeps a percent sign in a title from being read as a directive.
    style.font->drawText(liveTransform->position.x + shift.x, liveTransform->position.y + shift.y, L"%s", text.c_str());
}

void gcWindow_TrophyGet::drawOverlay() {
    drawText(titleStyle, titleShift, title);
    drawText(descriptionStyle, descriptionShift, description);
}

void gcWindow_TrophyGet::onControl(int id) {
    if (id == CLOSE_ID) hideWindowItself(*this);
}

ZCWindow* createTrophyGetWindow() { return new gcWindow_TrophyGet; }

namespace {
const bool kTrophyGetRegistered = (gWindowTypes().add(gcWindow_TrophyGet::TYPE, &createTrophyGetWindow), true);
}  // namespace

#pragma once
// The trophy-earned pop-up ("GG_WINDOW_TROPHY_GET", window "Trophy_Get"). The game pushes every
// trophy it awards onto `pending` (gcPendingTrophies) and queues the window once per award; each show takes the
// trophy pushed last, so trophies awarded while the pop-up is up come newest first.
//
// GUI ids: 1 closes, 2 the trophy's picture (IMAGE, takes the earned picture), 3 the reward
// label, whose text holds the reward as one integer directive ("+%d"). The trophy's title and
// description are drawn over the GUI with two registry fonts, from the settings children
//   <fontTitle fntName="large" fntColor="FFF2C94C" fntHotSpot="HS_MID" shift="0 -40"/>
//   <fontDescription fntName="medium" fntColor="FFF2F2F2" fntHotSpot="HS_MID" shift="0 0"/>
// where "shift" places the text from the window's live position.
//
// A show that takes a trophy pauses a running level; its hide resumes play only when that show
// was what paused it, so a level another window holds paused stays paused.
#include <string>
#include <vector>

#include "engine/core/geometry/ZS_VECTOR2.h"
#include "engine/graphics/fonts/ZCFontStyle.h"
#include "engine/gui/windows/ZCWindow.h"
#include "game/app/game/gcPendingTrophies.h"

namespace ZEM {
class G_TROPHY;
class ZC_GUI_IMAGE;
class ZC_GUI_WLABEL;
}  // namespace ZEM

class gcWindow_TrophyGet : public ZCWindow, public gcPendingTrophies {
public:
    static constexpr const char* TYPE = "GG_WINDOW_TROPHY_GET";
    static constexpr int CLOSE_ID = 1, PICTURE_ID = 2, REWARD_ID = 3;
    static constexpr std::size_t REWARD_LIMIT = 200;  // characters of the reward text

    void onGuiLoaded(const pugi::xml_node& element) override;
    void loadSettings(const pugi::xml_node& element) override;
    // Takes the newest pending trophy into the texts, the picture and the reward, and pauses a
    // running level; with none pending it shows what it showed last and pauses nothing.
    void onBeforeShow() override;
    void onHidden() override;
    void drawOverlay() override;
    void onControl(int id) override;
    // The game's award: the trophy waits on the stack for a show.
    void pushPendingTrophy(ZEM::G_TROPHY* trophy) override { pending.push_back(trophy); }

    std::wstring title;
    std::wstring description;
    std::wstring rewardFormat;  // label 3's first text, kept at the first show
    ZCFontStyle titleStyle;
    ZCFontStyle descriptionStyle;
    ZEM::ZS_VECTOR2 titleShift;
    ZEM::ZS_VECTOR2 descriptionShift;
    ZEM::ZC_GUI_IMAGE* picture = nullptr;      // null without an image of id 2
    ZEM::ZC_GUI_WLABEL* rewardLabel = nullptr;  // null without a label of id 3
    std::vector<ZEM::G_TROPHY*> pending;        // not owned; the newest last
    bool pausedLevel = false;                   // the running show paused the level

private:
    void drawText(const ZCFontStyle& style, const ZEM::ZS_VECTOR2& shift, const std::wstring& text);
};

// The creator of "GG_WINDOW_TROPHY_GET"; entered into gWindowTypes by a static initialiser.
ZCWindow* createTrophyGetWindow();

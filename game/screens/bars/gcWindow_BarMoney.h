#pragma once
// The money bar (window "Sumie", _type "GG_WINDOW_SUNIME"): label 1 shows the stars won over
// the regular packs, label 2 the current player's money; either label may be left out. The bar
// listens to the player's property changes for its whole life, so a change of "money" shows at
// once, also while the bar is closed; the stars are read again at every show.
#include <string>

#include "engine/core/events/gListener.h"
#include "engine/gui/windows/ZCWindow.h"

class ZCProperty;
namespace ZEM {
class ZC_GUI_WLABEL;
class gDispatcher;
}  // namespace ZEM

class gcWindow_BarMoney : public ZCWindow, public ZEM::gListener {
public:
    static constexpr int STARS_ID = 1, MONEY_ID = 2;

    // Joins the application's dispatcher for EVENT_PROPERTY_CHANGED.
    gcWindow_BarMoney();
    // Leaves it.
    ~gcWindow_BarMoney() override;

    void onGuiLoaded(const pugi::xml_node& element) override;
    void onBeforeShow() override;
    void onControl(int) override {}

    // A property of the current player changed: "money" (exactly) shows in label 2.
    void onPropertyChanged(const std::string& key, const ZCProperty* property);

    ZEM::ZC_GUI_WLABEL* starsLabel = nullptr;
    ZEM::ZC_GUI_WLABEL* moneyLabel = nullptr;

private:
    static void propertyChanged(void* self, std::string key, ZCProperty* property);

    ZEM::gDispatcher* m_dispatcher = nullptr;  // the one joined; not owned
};

ZCWindow* createBarMoneyWindow();
// Enters "GG_WINDOW_SUNIME" into gWindowTypes (done by a static initialiser); true.
bool registerBarMoneyWindow();

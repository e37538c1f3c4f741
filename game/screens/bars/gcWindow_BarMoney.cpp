/*
 * Shows two numbers that arrive in different ways. The star total is read from the pack registry
 * before a show, while the money text is read from the player's statistic before a show and also
 * follows property events in between. The constructor sets up the handler and joins the
 * dispatcher, so events can come in before the labels have been found.
 */
#include "game/screens/bars/gcWindow_BarMoney.h"

#include "engine/core/events/GEEvent.h"
#include "engine/core/events/ZCProperty.h"
#include "engine/core/events/gDispatcher.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/player/gcPlayer.h"
#include "game/screens/ScreenWindowOps.h"

namespace {
const char* const kType = "GG_WINDOW_SUNIME";
const char* const kMoney = "money";
}  // namespace

gcWindow_BarMoney::gcWindow_BarMoney() {
    registerHandler(EVENT_PROPERTY_CHANGED, this, &gcWindow_BarMoney::propertyChanged);
    if (gcAppContext* app = screenApp()) {
        // Remembered so that the destructor leaves the very dispatcher joined here. It stays null
        // without an application, and the destructor then has nothing to leave.
        m_dispatcher = &app->dispatcher;
        m_dispatcher->addListener(this);
    }
}

gcWindow_BarMoney::~gcWindow_BarMoney() {
    if (m_dispatcher) m_dispatcher->removeListener(this);
}

void gcWindow_BarMoney::onGuiLoaded(const pugi::xml_node&) {
    moneyLabel = findWindowLabel(*this, MONEY_ID);
    starsLabel = findWindowLabel(*this, STARS_ID);
}

void gcWindow_BarMoney::onBeforeShow() {
    if (const gcAppContext* app = screenApp()) setLabelText(starsLabel, std::to_wstring(app->packRegistry.totalStars()));
    // Without a player or a "money" entry the label keeps the text it had.
    if (const gcPlayer* player = screenPlayer())
        if (const ZCProperty* money = player->statistic.find(kMoney)) setLabelText(moneyLabel, utf8ToWide(money->text));
}

void gcWindow_BarMoney::onPropertyChanged(const std::string& key, const ZCProperty* property) {
    // The label is null until onGuiLoaded has found it, so an earlier event is dropped;
    // onBeforeShow reads the value again.
    if (key == kMoney && moneyLabel && property) setLabelText(moneyLabel, utf8ToWide(property->text));
}

void gcWindow_BarMoney::propertyChanged(void* self, std::string key, ZCProperty* property) {
    static_cast<gcWindow_BarMoney*>(self)->onPropertyChanged(key, property);
}

ZCWindow* createBarMoneyWindow() { return new gcWindow_BarMoney; }

bool registerBarMoneyWindow() {
    gWindowTypes().add(kType, &createBarMoneyWindow);
    return true;
}

namespace {
const bool kRegistered = registerBarMoneyWindow();
}  // namespace

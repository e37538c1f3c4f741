/*
 * Turns a button id into an answer for two closures, and fills the message label from a format.
 * onGuiLoaded has to run before setMessageArgs, which returns at once while the label pointer is
 * null. Registration runs during static initialisation and gives the window type its creator.
 */
#include "engine/gui/dialogs/ZCWindow_Confirm.h"

#include <vector>

#include "engine/core/text/ZTextUtils.h"
#include "engine/gui/base/FindWidget.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/widgets/ZC_GUI_WLABEL.h"
#include "engine/gui/windows/ZCWindowTypeRegistry.h"

namespace {
const char* const kConfirmType = "G_WINDOW_CONFIRM";
}  // namespace

ZCWindow_Confirm::~ZCWindow_Confirm() = default;

void ZCWindow_Confirm::onGuiLoaded(const pugi::xml_node&) {
    messageLabel = ZEM::findWidgetOfKind<ZEM::ZC_GUI_WLABEL>(gui->root, MESSAGE_ID, ZEM::GUI_KIND_WLABEL);
}

void ZCWindow_Confirm::onControl(int id) {
    // Stays false for no and cancel alike; only the integer answer, -1 or 0, tells them apart.
    bool yes = false;
    int answer = 0;
    switch (id) {
        case YES_ID:
            yes = true;
            answer = 1;
            break;
        case NO_ID:
            answer = -1;
            break;
        case CANCEL_ID:
            break;
        default:
            return;
    }
    if (boolResultClosure.function) boolResultClosure.function(boolResultClosure.user, yes);
    if (intResultClosure.function) intResultClosure.function(intResultClosure.user, answer);
    hide(false);
}

void ZCWindow_Confirm::setMessageArgs(const ZEM::ZS_FORMAT_ARG* args, std::size_t count) {
    if (!messageLabel) return;
    // The label shows the filled text afterwards, its directives gone, so the format must be saved
    // first. Translating the label has to come before this.
    if (messageFormat.empty()) messageFormat = messageLabel->text;
    // One element more than the limit, for the terminating zero.
    std::vector<wchar_t> buffer(MESSAGE_LIMIT + 1);
    formatWideArgs(buffer.size(), buffer.data(), messageFormat.c_str(), args, count);
    messageLabel->text = buffer.data();
    messageLabel->font.reserve(static_cast<int>(messageLabel->text.size()));
}

ZCWindow* createConfirmWindow() { return new ZCWindow_Confirm; }

bool registerConfirmWindowType() {
    gWindowTypes().add(kConfirmType, &createConfirmWindow);
    return true;
}

namespace {
const bool kConfirmRegistered = registerConfirmWindowType();
}  // namespace

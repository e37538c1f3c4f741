#pragma once
// A question with yes, no and cancel buttons. Its look comes from its window file
// (_type "G_WINDOW_CONFIRM"); the class fixes the roles of the widget ids: 2 the message label,
// 3 yes, 4 no, 5 cancel (any of the buttons may be left out). An answer goes to both result
// closures (yes: true and 1, no: false and -1, cancel: false and 0), then the window hides.
// The closures stay set after an answer.
//
// The label's translated text is the message's format: setMessage fills it with the caller's
// values (%s texts, %d and %i integers, %f reals, %%). A directive whose value is missing or of
// another kind shows nothing, so a translation can never make it read what was not passed.
#include <cstddef>
#include <string>

#include "engine/core/events/Closure.h"
#include "engine/core/text/ZS_FORMAT_ARG.h"
#include "engine/gui/windows/ZCWindow.h"

namespace ZEM {
class ZC_GUI_WLABEL;
}

class ZCWindow_Confirm : public ZCWindow {
public:
    static constexpr int MESSAGE_ID = 2, YES_ID = 3, NO_ID = 4, CANCEL_ID = 5;
    static constexpr std::size_t MESSAGE_LIMIT = 512;  // characters of a formatted message

    ~ZCWindow_Confirm() override;

    // Finds the message label.
    void onGuiLoaded(const pugi::xml_node& element) override;
    // Yes, no and cancel answer and hide the window; other ids do nothing.
    void onControl(int id) override;

    // The label shows its format filled with `args`, cut at MESSAGE_LIMIT characters. The
    // format is the label's text at the first call, kept for every later one.
    template <class... Args>
    void setMessage(const Args&... args) {
        const auto list = ZEM::formatArgs(args...);
        setMessageArgs(list.data(), list.size());
    }
    void setMessageArgs(const ZEM::ZS_FORMAT_ARG* args, std::size_t count);

    Closure<bool> boolResultClosure;
    Closure<int> intResultClosure;
    ZEM::ZC_GUI_WLABEL* messageLabel = nullptr;  // null when the file has no label of id 2
    std::wstring messageFormat;                  // empty until the first setMessage
};

// The creator of "G_WINDOW_CONFIRM".
ZCWindow* createConfirmWindow();
// Enters "G_WINDOW_CONFIRM" into gWindowTypes (done by a static initialiser); true.
bool registerConfirmWindowType();

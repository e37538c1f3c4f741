#pragma once
// One step of a tutorial level (_type "TWindow_TutorialStep"): a window file in the level's
// tutorial folder (<tutorial pack>/tutorial/<level file's base name>/), loaded with the other
// steps by the tutorial manager (gcTutorial). While it is shown the step sends its scripted
// commands, waits for what it expects of the player and then asks the manager for the next step.
//
//   <window _type="TWindow_TutorialStep" _name="..." ...>
//     <messages_start> <m value="gameplay::process::is_block::true" delay="0"/> ... </messages_start>
//     <messages_end> <m value="..."/> </messages_end>
//     <finish> <elements value="3 4|5 4"/> <action value="use_hint"/> <action value="..."/> </finish>
//     <settings> <param key="error_time" value="0.5"/> <param key="error_color_start" value="FFC83C3C"/>
//                <param key="error_color_end" value="40C83C3C"/> <param key="error_id" value="9"/>
//                <param key="button_next" value="3"/> <param key="button_start_game" value="4"/>
//                <param key="is_in_stack" value="1"/> </settings>
//     <GUI> ... </GUI>
//   </window>
//
// "messages_start" are sent when the step shows (a message with a delay after that many
// seconds), "messages_end" when it hides, all through the game's command dispatch. The step
// waits either for the places of "finish/elements" (column row|column row) to be opened right,
// in one move or several, or for one of the actions named from the first "action" child on:
// "use_reset", "use_hint", "use_store", "close_store", "buy::<item>", "level_did_complete". A
// move the step did not ask for is taken back ("gameplay::process::undo") and the error marker,
// the IMAGE "error_id", flashes from "error_color_start" to "error_color_end" and back (each
// half "error_time" seconds; colours AARRGGBB), then stays in the start colour. Once a wrong move
// is taken back, its cells that were opened against the mark play the effects file's animation
// "wrong_move" once, so that the field shows where the mistake was. The controls
// "button_next" and "button_start_game" advance the step and start the first regular level.
//
// The step hears the game's events only while it is shown, after the puzzle's own listeners.
// The undo of a wrong move waits for the step's next update: the move's command is still
// delivering the event that told the step about it, and the undo deletes that command.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/events/gListener.h"
#include "engine/core/geometry/ZS_COLORf.h"
#include "engine/core/geometry/ZS_POINT.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "engine/gui/windows/ZCWindow.h"
#include "game/app/tutorial/gcTutorialStep.h"

namespace ZEM {
class ZC_GUI_IMAGE;
}
class gcElement;

class gcWindow_TutorialStep : public ZCWindow, public gcTutorialStep, public ZEM::gListener {
public:
    static constexpr char ACTION_RESET[] = "use_reset";
    static constexpr char ACTION_HINT[] = "use_hint";
    static constexpr char ACTION_STORE[] = "use_store";
    static constexpr char ACTION_CLOSE_STORE[] = "close_store";
    static constexpr char ACTION_BUY[] = "buy::";
    static constexpr char ACTION_LEVEL_COMPLETE[] = "level_did_complete";

    struct Message {
        std::string command;
        float delay = 0.0f;
    };
    using CellList = std::vector<gcElement*>;

    // Registers the event handlers; the step joins the dispatcher only while it is shown.
    gcWindow_TutorialStep();
    // Leaves the dispatcher and deletes the pending delayed messages.
    ~gcWindow_TutorialStep() override;

    void onLoad(const pugi::xml_node& element) override;
    void loadSettings(const pugi::xml_node& element) override;
    // Joins the dispatcher, expects every place again, hides the marker and sends the opening
    // messages.
    void onBeforeShow() override;
    // The closing messages, at once and in order.
    void onBeforeHide() override;
    // Leaves the dispatcher; delayed opening messages that have not run yet are dropped.
    void onHidden() override;
    // The delayed messages, then an undo asked for by a wrong move.
    void update() override;
    void onControl(int id) override;

    // The same step again (a restarted level): pending messages dropped, the closing messages,
    // then the opening ones.
    void restart() override;
    // "is_in_stack" is set and not 0.
    bool isInStack() const override;

    // Reads "finish": the places expected and the action names.
    void loadFinish(const pugi::xml_node& finish);
    // A move the step did not want: the undo (at the next update) and the marker's flash.
    void showError();
    // The actions' events: the next step when the step expects `action`.
    void onAction(const std::string& action);
    void onCellsOpened(const CellList& cells);
    void onWrongMove(const CellList& cells);
    void onBuy(const std::string& item);
    // Asks the manager for the step after the current one.
    void nextStep();

    // The marker's colour on every vertex.
    void setMarkerColor(const ZEM::ZS_COLORf& colour);

    ZCPropertyMap settings;
    ZCObjectList messageBots;  // the delayed opening messages, owned
    std::vector<Message> messagesStart;
    std::vector<Message> messagesEnd;
    bool elementsMode = false;
    std::vector<ZEM::ZS_POINT> elements;
    std::vector<ZEM::ZS_POINT> remaining;
    std::vector<std::string> actions;
    ZEM::ZC_GUI_IMAGE* errorMarker = nullptr;
    float errorTime = 0.0f;
    ZEM::ZS_COLORf errorColorStart;
    ZEM::ZS_COLORf errorColorEnd;
    bool undoPending = false;  // a wrong move waits for its undo
    std::string wrongPlaces;   // "column row|..." of the wrong move's wrongly opened cells

private:
    void sendStartMessages();
    void sendEndMessages();
    void clearMessageBots();
    bool expects(const std::string& action) const;
    int settingOf(const char* key, bool* present = nullptr) const;
    // The start-game control's fade: once it covers the screen the first regular level starts.
    static void onStartGameCovered(void* step);
    bool m_joined = false;
};

ZCWindow* createTutorialStepWindow();

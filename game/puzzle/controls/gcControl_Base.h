#pragma once
// The common base of the five on-field controls beside the grid. Each has a name (the first
// token of the "gameplay::control::..." commands it answers), a blocked flag, a transform that
// parents its pictures and widgets (read from the settings file's "TRANSFORM", with positions as
// fractions of the screen through "auto_x" and "auto_y"), an optional background sprite, the
// shown flag (it holds its textures), the visible flag, and its delegates.
//
// The input operations answer 0 when they did nothing and RESULT_STOP (-109) when the control
// took the press or release. Every level start unblocks the control, after its own
// onLevelStarted.
//
// Commands (the tokens after "gameplay::control"; the first must be the control's name):
//   <name>::is_block::<bool>, <name>::visible::<bool>; the controls add their own verbs.
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/events/gDispatcher.h"
#include "engine/core/events/gListener.h"
#include "engine/core/geometry/ZS_TRANSFORM3_AUTO.h"
#include "engine/graphics/drawables/G_SPRITE.h"

class gcControl_Delegate;

class gcControl_Base : public ZEM::gListener {
public:
    // Hears EVENT_LEVEL_STARTED and joins `dispatcher`.
    gcControl_Base(std::string name, ZEM::gDispatcher& dispatcher);
    virtual ~gcControl_Base();
    gcControl_Base(const gcControl_Base&) = delete;
    gcControl_Base& operator=(const gcControl_Base&) = delete;

    virtual bool load() = 0;
    virtual void setBlocked(bool value) { blocked = value; }
    // The background, when there is one.
    virtual void draw();
    virtual int update() { return 0; }
    virtual int onMouseMove() { return 0; }
    virtual int onMouseUp(int) { return 0; }
    virtual int onMouseDown(int) { return 0; }
    // The position from the transform's screen fractions and the screen size.
    virtual void relayout();
    virtual void show();
    virtual void hide();
    virtual void onCommandTokens(const std::vector<std::string>& tokens);
    // Splits the text at "::" and hands the parts to onCommandTokens.
    virtual void onCommand(const std::string& text);
    virtual void onLevelStarted() {}

    // The "background" child (none without one) and the "TRANSFORM" child of a settings file's
    // root.
    void loadBackground(pugi::xml_node root);
    void addDelegate(gcControl_Delegate* delegate);
    // Every delegate's onControl(id).
    void notifyDelegates(int id);

    std::string name;
    bool blocked = false;
    ZEM::ZS_TRANSFORM3_AUTO transform;
    std::unique_ptr<ZEM::G_SPRITE> background;
    bool shown = false;
    bool visible = true;
    std::vector<gcControl_Delegate*> delegates;

protected:
    ZEM::gDispatcher* m_dispatcher;
};

#pragma once
// Real input for the screen tests that drive the real game: where a widget of a loaded window
// stands on the screen, and a click on it as a hand makes one (the pointer comes near, then over
// it, rests there while the widgets take their hover from the moves and their own periodic check,
// and the button goes down and up).
#include <functional>
#include <string>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/base/ZC_GUI_OBJECT.h"
#include "engine/gui/windows/ZCWindow.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"

namespace screentest {

inline ZEM::ZS_VECTOR3 worldOf(const ZEM::ZS_TRANSFORM3* transform) {
    ZEM::ZS_TRANSFORM3 world;
    transform->toWorld(world);
    return world.position;
}

// The screen place of widget `id` of the loaded window `window`.
inline ZEM::ZS_VECTOR3 widgetAt(const std::string& window, int id) {
    ZCWindow* loaded = gametest::loadedWindow(window);
    CHILD_CHECK(loaded);
    ZEM::ZC_GUI_OBJECT* widget = loaded->gui->root->findById(id);
    CHILD_CHECK(widget);
    return worldOf(widget->transform);
}

// `where` is asked again at every step, so a place that moves is followed.
inline gametest::Steps& clickAt(gametest::Steps& steps, std::function<ZEM::ZS_VECTOR3()> where) {
    return steps
        .then([where] {
            const ZEM::ZS_VECTOR3 at = where();
            gametest::moveMouse(static_cast<int>(at.x) - 6, static_cast<int>(at.y) - 4);
        })
        .waitFrames(2)
        .then([where] {
            const ZEM::ZS_VECTOR3 at = where();
            gametest::moveMouse(static_cast<int>(at.x), static_cast<int>(at.y));
        })
        .waitFrames(8)
        .then([where] {
            const ZEM::ZS_VECTOR3 at = where();
            gametest::click(static_cast<int>(at.x), static_cast<int>(at.y));
        });
}

inline gametest::Steps& clickWidget(gametest::Steps& steps, const std::string& window, int id) {
    return clickAt(steps, [window, id] { return widgetAt(window, id); });
}

}  // namespace screentest

#pragma once
// A tutorial step window for the tests of the step manager: a simple window that counts its
// restarts and reads "is_in_stack" from its settings element. Its type "TEST_TUTORIAL_STEP" is
// entered in the window-type registry by gcTutorialTest.cpp, so the real game of the game's test
// binary loads step files of that type too.
#include <pugixml.hpp>

#include "engine/gui/dialogs/ZCWindow_Simple.h"
#include "game/app/tutorial/gcTutorialStep.h"

namespace tuttest {

inline constexpr const char* kStandInStepType = "TEST_TUTORIAL_STEP";

class StandInStep : public ZCWindow_Simple, public gcTutorialStep {
public:
    void restart() override { ++restarts; }
    bool isInStack() const override { return inStack; }
    void loadSettings(const pugi::xml_node& element) override { inStack = element.attribute("is_in_stack").as_int() != 0; }

    int restarts = 0;
    bool inStack = false;
};

}  // namespace tuttest

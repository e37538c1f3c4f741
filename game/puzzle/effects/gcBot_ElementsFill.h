#pragma once
// The scripted walk that also commits: at its finish the selection, extended to the end, is
// committed with the walk's action, as a forced commit (a blocked anchor does not stop it).
#include "game/puzzle/effects/gcBot_ElementsSelection.h"

class gcBot_ElementsFill : public gcBot_ElementsSelection {
public:
    using gcBot_ElementsSelection::gcBot_ElementsSelection;

    void finishNow() override;
};

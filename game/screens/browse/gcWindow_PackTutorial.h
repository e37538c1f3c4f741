#pragma once
// The tutorial-pack list "Tutorial" (_type "TWindow_PackTutorial"): the tutorial packs, with
// "Tutorial_Title" above. Every tutorial pack may be entered: a click makes it the current
// pack and shows its levels, without any lock, open or heart test.
#include "game/screens/browse/gcWindow_PackList.h"

class gcWindow_PackTutorial : public gcWindow_PackList {
public:
    static constexpr const char* TYPE = "TWindow_PackTutorial";

    gcWindow_PackTutorial();

    void onItemClicked(ZCPagesItem* item) override;
};

// The creator of "TWindow_PackTutorial", and its entry in gWindowTypes (done by a static
// initialiser).
ZCWindow* createPackTutorialWindow();
bool registerPackTutorialWindow();

#pragma once
// The trophies of the edition's trophies file, in file order. The game reports values to
// update() under a trophy's name; the call that unlocks a trophy announces it to every
// listener of EVENT_TROPHY_UNLOCKED through the application's dispatcher. The file:
//   <trophies> one child element per trophy (see G_TROPHY), element names free </trophies>
// Loaded on the loading thread, evaluated on the main thread.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/gamedata/trophies/G_TROPHY.h"

namespace ZEM {
class gDispatcher;
}

class ZCTrophyList {
public:
    // Reads the trophies file `fileName` from the repository and appends its trophies; true.
    // A file that is missing or does not parse is fatal (fatalLoadError), like every other
    // content file; one without a "trophies" element gives no trophies.
    bool load(const std::string& fileName);
    // Appends the trophies of the document's "trophies" element.
    void loadDocument(const pugi::xml_node& document);

    // The first trophy named exactly `name`; null when none.
    ZEM::G_TROPHY* find(const std::string& name) const;
    // Evaluates the trophy named `name` with `value`; true when this call unlocked it, which
    // is then posted to the dispatcher (when set). An unknown name answers false.
    bool update(const std::string& name, const ZS_TROPHY_VALUE& value);

    std::vector<std::unique_ptr<ZEM::G_TROPHY>> trophies;
    ZEM::gDispatcher* dispatcher = nullptr;  // set by the application context
};

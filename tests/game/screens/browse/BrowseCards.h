#pragma once
// The cards of the real game's pack and level lists, for tests that run the game in a child
// process (GameProcess.h): where a card stands on the screen and a real click on it.
#include <cstddef>
#include <utility>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/gui/base/ZC_GUI_CONTAINER.h"
#include "engine/gui/pages/ZCPagesItem.h"
#include "game/screens/browse/gcWindow_Level.h"
#include "game/screens/browse/gcWindow_Pack.h"
#include "tests/game/app/startup/GameProcess.h"
#include "tests/support/ChildProcess.h"

namespace gametest {

// The centre of a card on the screen.
inline std::pair<int, int> centreOf(const ZCPagesItem* item) {
    ZEM::ZS_TRANSFORM3 world;
    item->gui->root->transform->toWorld(world);
    return {static_cast<int>(world.position.x), static_cast<int>(world.position.y)};
}

// The card of the index-th pack of "Packs", and of the index-th level of "Levels".
inline const ZCPagesItem* packCard(int index) {
    auto* list = dynamic_cast<gcWindow_Pack*>(loadedWindow("Packs"));
    CHILD_CHECK(list && static_cast<int>(list->packs.items.size()) > index);
    return list->packs.items[static_cast<std::size_t>(index)];
}

inline const ZCPagesItem* levelCard(int index) {
    auto* list = dynamic_cast<gcWindow_Level*>(loadedWindow("Levels"));
    CHILD_CHECK(list && list->levels && static_cast<int>(list->levels->items.size()) > index);
    return list->levels->items[static_cast<std::size_t>(index)];
}

inline void clickCard(const ZCPagesItem* card) {
    const auto [x, y] = centreOf(card);
    click(x, y);
}

}  // namespace gametest

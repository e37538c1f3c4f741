#pragma once
// One trophy of the trophy grid: the trophy its property "trophy" names (a trophy of the
// trophies file), with its title, description and reward, and its picture earned or not yet
// earned. The trophy pages file:
//   <item size="208 216"> <GUI>...</GUI> <property><param key="trophy" value="..."/></property> </item>
// Item GUI ids: 0 the not-yet-earned picture (IMAGE, takes the trophy's image_close), 1 the
// earned picture (IMAGE, image_open), 2 the title, 3 the description, 4 the reward. No other
// widget of the item may have id 0 (the first one found is taken as the picture).
//
// The item hears every unlock for its whole life, so it follows trophies earned while the grid
// is closed.
#include <string>

#include "engine/core/events/gListener.h"
#include "engine/gui/pages/ZCPagesItem.h"

namespace ZEM {
class G_TROPHY;
class gDispatcher;
}  // namespace ZEM

class gcPagesItem_Trophy : public ZCPagesItem, public ZEM::gListener {
public:
    static constexpr int CLOSED_ID = 0, OPEN_ID = 1, TITLE_ID = 2, DESCRIPTION_ID = 3, BONUS_ID = 4;

    // Reads the item element, hears EVENT_TROPHY_UNLOCKED and joins the application's dispatcher.
    gcPagesItem_Trophy(const pugi::xml_node& element, int index, ZCStringTable* strings);
    ~gcPagesItem_Trophy() override;

    // The GUI's resources, then the trophy's texts and pictures and its earned state.
    void prepareGui() override;
    // The trophy's earned state again.
    void reload() override;
    // Element 1 when earned, element 0 when not.
    void showEarned(bool unlocked);
    // An unlocked trophy of this item's name shows as earned.
    void onTrophyChanged(ZEM::G_TROPHY* trophy);

    // The name of the trophy shown (the property "trophy"), empty without it.
    std::string trophyName() const;
    // The trophy of the application's list, null when the name is not there.
    ZEM::G_TROPHY* trophy() const;

private:
    ZEM::gDispatcher* m_dispatcher = nullptr;  // the one joined at construction
};

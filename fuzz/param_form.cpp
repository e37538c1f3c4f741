// The "param" form of property maps (configuration, profiles, bot descriptions of window files),
// parsed as the repository parses XML: read from the root's children, written out, parsed again
// and read back (every key must come back with its text), and handed to the bot factories,
// whose bots then run for a few seconds of frames on a transform, a fading widget stand-in and
// an animation, and are told to finish.
#include <cstdint>
#include <sstream>

#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/events/ZCPropertyMap.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/behaviours/second_generation/BotFactories.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Animation.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiHide.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_GuiShow.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Move.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_MoveLoop.h"
#include "engine/graphics/behaviours/second_generation/ZIGuiFadeTarget.h"
#include "engine/graphics/drawables/G_ANIMATION.h"
#include "engine/graphics/objects/ZCObjectList.h"
#include "engine/graphics/objects/ZE_MESSAGE.h"

namespace {

struct FadeTarget : ZIGuiFadeTarget {
    void setVisible(bool on) override { visible = on; }
    void setAlpha(float a) override { alpha = a; }
    bool visible = true;
    float alpha = 1;
};

void roundTrip(const ZCPropertyMap& map) {
    pugi::xml_document written;
    map.save(written.append_child("params"));
    std::ostringstream text;
    written.save(text);
    pugi::xml_document parsed;
    if (!parsed.load_string(text.str().c_str())) __builtin_trap();
    ZCPropertyMap back;
    back.load(parsed.child("params"));
    if (back.entries().size() != map.entries().size()) __builtin_trap();
    for (const auto& [key, property] : map.entries()) {
        const ZCProperty* again = back.find(key);
        if (again == nullptr || again->text != property.text) __builtin_trap();
    }
}

void runBots(const ZCPropertyMap& description) {
    ZEM::ZS_TRANSFORM3 moved, looped;
    FadeTarget shown, hidden;
    ZEM::G_ANIMATION animation;
    animation.setFrameCount(4);
    ZCObjectList list;
    list.add(createMoveBot(description, &moved));
    list.add(createMoveLoopBot(description, &looped));
    list.add(createGuiShowBot(description, &shown));
    list.add(createGuiHideBot(description, &hidden));
    list.add(createAnimationBot(description, &animation));
    gAppCallbacks.frameDelta = 1.0f / 30;
    for (int frame = 0; frame < 90; ++frame) list.update();
    list.sendMessage(ZEM::MSG_FINISH, 0, 0, 0, nullptr);
    list.update();
    list.clear();
    gAppCallbacks.frameDelta = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZCPropertyMap map;
    map.load(document.document_element());
    roundTrip(map);
    ZCPropertyMap copy(map);
    copy.setFloat("time", copy.find("time") ? copy.find("time")->floatValue * 0.5f : 0.25f);
    runBots(map);
    runBots(copy);
    return 0;
}

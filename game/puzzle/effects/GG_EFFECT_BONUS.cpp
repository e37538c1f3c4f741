/*
 * Loads and draws a coin that flies with a particle trail and then turns into a text. load fills a
 * template and the static flight values; a copy then gets startTrail when its trail is to begin
 * and setValue on arrival. textShown switches between the two looks: draw shows trail and coin
 * until setValue sets it, and the text from then on. startTrail and draw just read the coin's
 * position, so moving it is left to the caller.
 */
#include "game/puzzle/effects/GG_EFFECT_BONUS.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwctype>
#include <vector>

#include "engine/core/text/ZCStringTable.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/fonts/ZCFont.h"
#include "game/puzzle/services/gcPuzzleServices.h"

// Static, so a later load changes these values for coins that already exist as well.
float GG_EFFECT_BONUS::speed = 0.0f;
std::int32_t GG_EFFECT_BONUS::deflection = 0;
ZEM::ZS_VECTOR2 GG_EFFECT_BONUS::endPosition;
float GG_EFFECT_BONUS::motionTime = 0.0f;
ZEM::ZS_VECTOR2 GG_EFFECT_BONUS::motionEndOffset;

namespace {

// Where the trail waits until the coin has played its first pass.
const float kOffScreen = -500.0f;

// A missing attribute keeps the current value, but one that is there and does not parse gives 0.
float floatAttribute(pugi::xml_node element, const char* name, float current) {
    const pugi::xml_attribute a = element.attribute(name);
    if (!a) return current;
    float value = 0.0f;
    return tryParseFloat(a.value(), value) ? value : 0.0f;
}

// Whether `format` holds exactly one integer conversion (%d or %i, with the formatter's zero
// flag, width, precision and "l"), besides any "%%": only such a text may be filled with the
// amount; any other conversion would read an argument that is not there.
bool isOneIntegerFormat(const std::wstring& format) {
    // For example "+%d" and "%d%%" count one conversion and pass; "%d/%d" counts two and "bonus"
    // none, so both are refused, as is "%s" at its letter.
    int integers = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != L'%') continue;
        // A "%" at the very end has no conversion letter, so the text is refused.
        if (++i >= format.size()) return false;
        if (format[i] == L'%') continue;
        while (i < format.size() && (format[i] == L'0' || std::iswdigit(format[i]) || format[i] == L'.' || format[i] == L'l'))
            ++i;
        if (i >= format.size() || (format[i] != L'd' && format[i] != L'i')) return false;
        ++integers;
    }
    return integers == 1;
}

}  // namespace

void GG_EFFECT_BONUS::load(pugi::xml_node element, const ZEM::G_ANIMATION& animation) {
    coin = animation;
    speed = floatAttribute(element, "speed", speed);
    if (element.attribute("deflection")) {
        // Truncated toward zero and held within int: a file may give any number.
        const double read = std::trunc(static_cast<double>(floatAttribute(element, "deflection", 0.0f)));
        // NaN is tested first because clamp would let it through. The limits are compared as
        // doubles, which hold both ends of the 32-bit range exactly, so the cast stays defined:
        // -12.7 becomes -12, and 1e12 becomes INT32_MAX.
        deflection = std::isnan(read) ? 0
                                      : static_cast<std::int32_t>(std::clamp(read, double(INT32_MIN), double(INT32_MAX)));
    }
    if (pugi::xml_attribute end = element.attribute("endpos")) endPosition.parse(end.value());
    if (pugi::xml_node font = element.child("font")) {
        style.load(font, gPuzzleServices.fonts);
        if (pugi::xml_node motion = font.child("motion")) {
            motionTime = floatAttribute(motion, "time", motionTime);
            ZEM::ZS_VECTOR2 start;
            if (pugi::xml_attribute s = motion.attribute("start")) start.parse(s.value());
            textTransform.position = {start.x, start.y, 0.0f};
            if (pugi::xml_attribute offset = motion.attribute("endoffset")) motionEndOffset.parse(offset.value());
        }
        if (pugi::xml_node text = font.child("text")) {
            const std::string key = text.attribute("value").value();
            // Without a string table the key itself serves as the format.
            valueText = gPuzzleServices.strings ? gPuzzleServices.strings->lookupWide(key) : utf8ToWide(key);
        }
    }
    trail.load(element.child("particles_follow"));
    followWith(kOffScreen, kOffScreen);
}

void GG_EFFECT_BONUS::followWith(float x, float y) { trail.system().moveAreaTo(x, y); }

void GG_EFFECT_BONUS::startTrail() {
    const ZEM::ZS_VECTOR3& at = coin.transform()->position;
    followWith(at.x, at.y);
    ZEM::ZC_PARTICLE_SYSTEM_EX& system = trail.system();
    system.emitting = true;
    // A full interval is entered as already passed, so that a particle is due at the emit below
    // and not one interval later.
    system.sinceLastEmission = system.interval;
    system.emit();
}

void GG_EFFECT_BONUS::setValue(int amount) {
    // valueText holds the format before this call and the finished text after it, so the format is
    // used up. "+%d" with 50 becomes "+50"; a second call with 70 would find no conversion in that
    // and show "70". Call it once for each coin, on a copy of the template.
    if (isOneIntegerFormat(valueText)) {
        // One place more than MAX_TEXT, for the terminating zero.
        std::vector<wchar_t> buffer(MAX_TEXT + 1);
        formatWide(buffer.size(), buffer.data(), valueText.c_str(), amount);
        valueText = buffer.data();
    } else {
        valueText = intToWString(amount);
    }
    textShown = true;
}

void GG_EFFECT_BONUS::draw() {
    if (textShown) {
        // With no font nothing is drawn; the coin does not come back.
        if (!style.font) return;
        ZCFont& font = *style.font;
        font.setColor(style.color);
        font.setAlignment(style.hotSpot);
        // The font is used through a pointer and outlasts this call, so its old parent is put back
        // after drawing. Otherwise it would keep the address of this coin's textTransform, even
        // after the coin is gone.
        ZEM::ZS_TRANSFORM3* previous = font.transform().parent;
        font.transform().parent = &textTransform;
        // The text goes in as an argument and not as the format, so a "%" in it is drawn as it
        // stands.
        font.drawText(0.0f, 0.0f, L"%s", valueText.c_str());
        font.transform().parent = previous;
        return;
    }
    const ZEM::ZS_VECTOR3& at = coin.transform()->position;
    followWith(at.x, at.y);
    trail.system().draw();
    coin.draw();
}

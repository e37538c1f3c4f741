/*
 * Classifies a product by the first letter of its type text, with '\0' standing in for empty text
 * because front() needs a character.
 */
#include "engine/gamedata/inapp/ZCInAppProduct.h"

ZCInAppProduct::Type ZCInAppProduct::typeFromText(const std::string& text) {
    const char first = text.empty() ? '\0' : text.front();
    if (first == 'C' || first == 'c') return TYPE_CONSUMABLE;
    if (first == 'N' || first == 'n') return TYPE_NON_CONSUMABLE;
    return TYPE_OTHER;
}

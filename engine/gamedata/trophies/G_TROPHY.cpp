/*
 * Fills a trophy from its XML element and latches it as unlocked when a reported value first meets
 * its condition. load() appends conditions while evaluate() insists on exactly one, so each object
 * is meant to be loaded once.
 */
#include "engine/gamedata/trophies/G_TROPHY.h"

#include "engine/core/text/ZTextUtils.h"

namespace ZEM {

namespace {

const char* const kName = "name";
const char* const kGcId = "gc_id";
const char* const kDesc = "desc";
const char* const kImageOpen = "image_open";
const char* const kImageClose = "image_close";
const char* const kBonus = "bonus";
const char* const kCondition = "condition";

}  // namespace

void G_TROPHY::load(const pugi::xml_node& element) {
    name = element.attribute(kName).value();
    gc_id = element.attribute(kGcId).value();
    desc = element.attribute(kDesc).value();
    openImage.setTextureName(element.attribute(kImageOpen).value());
    closedImage.setTextureName(element.attribute(kImageClose).value());
    bonus = parseInt(element.attribute(kBonus).value());
    if (pugi::xml_node open = element.child(kImageOpen)) openImage.load(open);
    if (pugi::xml_node close = element.child(kImageClose)) closedImage.load(close);
    for (pugi::xml_node node = element.child(kCondition); node; node = node.next_sibling()) {
        ZS_TROPHY_CONDITION condition;
        // The type test skips comments and text between the elements; the element's name is not
        // checked.
        if (node.type() == pugi::node_element && ZS_TROPHY_CONDITION::read(node, condition))
            conditions.push_back(condition);
    }
}

bool G_TROPHY::evaluate(const ZS_TROPHY_VALUE& value) {
    if (unlocked || conditions.size() != 1) return false;
    // With a uint target of 5 and ">=", a value of 4 gives 4 / 5 = 0 and a value of 5 gives 1,
    // which unlocks.
    unlocked = conditions.front().progress(value) >= 1.0;
    return unlocked;
}

}  // namespace ZEM

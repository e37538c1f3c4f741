/*
 * Lets the number of hints decide whether the button stands at home or is tucked away, and turns a
 * click into a delayed call of the hint function. A click blocks the button and starts a slide-out
 * that carries a completion callback; when the slide reports its end, the function is called and
 * the button freed. The count isn't lowered here: the new number has to come back through
 * setCount, which picks the texture cell and the direction of the slide. The slides are bots in a
 * list that update() runs.
 */
#include "game/puzzle/controls/gcControl_ButtonHint.h"

#include <algorithm>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/sound/ZCSoundBank.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_MOVE.h"
#include "engine/graphics/objects/ZE_MESSAGE.h"
#include "game/puzzle/services/gcGameplayFile.h"
#include "game/puzzle/services/gcPuzzleServices.h"

namespace {

const std::uint32_t kOpaque = 0xFFFFFFFFu, kTransparent = 0x00FFFFFFu;

// A missing attribute keeps the current value, but text that is no number gives 0.
float floatAttribute(pugi::xml_node root, const char* name, float current) {
    const pugi::xml_attribute a = root.attribute(name);
    if (!a) return current;
    float value = 0.0f;
    return tryParseFloat(a.value(), value) ? value : 0.0f;
}

}  // namespace

gcControl_ButtonHint::gcControl_ButtonHint(gcGameplay* owner, HintFunction hintFunction, ZEM::gDispatcher& dispatcher)
    : gcControl_Base("hint", dispatcher), owner(owner), hintFunction(hintFunction) {
    // The callback can carry only an integer word, so the control's address travels in it and
    // slideOutDone casts it back.
    completion.userWord = reinterpret_cast<std::uintptr_t>(this);
    completion.function = &gcControl_ButtonHint::slideOutDone;
    buttonSprite.transform()->parent = &transform;
    hint.transform()->parent = &transform;
}

// The bots point at the sprite's transform, the hint mesh and the completion, so they are dropped
// while those still exist.
gcControl_ButtonHint::~gcControl_ButtonHint() { bots.clear(); }

bool gcControl_ButtonHint::load() {
    const gcGameplayFile file("hint_button");
    const pugi::xml_node root = file.root();
    loadBackground(root);
    speed = floatAttribute(root, "speed", speed);
    delay = floatAttribute(root, "delay", delay);
    if (pugi::xml_node h = root.child("hint")) hint.load(h);
    if (pugi::xml_node b = root.child("button_sprite")) {
        buttonSprite.load(b);
        // Both places start equal; show() moves the hidden one down once it has set the button's
        // size.
        home = hidden = {buttonSprite.transform()->position.x, buttonSprite.transform()->position.y};
    }
    return true;
}

void gcControl_ButtonHint::show() {
    if (shown) return;
    if (background) background->acquireTexture();
    hint.acquireTexture();
    buttonSprite.acquireTexture();
    shown = true;
    // One cell across: a fifth of the texture's width, at the button's own height.
    const ZEM::ZS_TEXTURE* texture = buttonSprite.mesh().texture;
    const float width = texture ? static_cast<float>(texture->width) / 5.0f : buttonSprite.width();
    buttonSprite.setSize(width, buttonSprite.height());
    buttonSprite.setAnchor(ZEM::HS_MID);
    showCountCell();
    // Worked out before either slide starts, because slideOut aims at it. With home.y 700 and a
    // height of 80 the hidden y is 780.
    hidden = {home.x, home.y + buttonSprite.height()};
    if (count > 0) slideIn();
    else slideOut(false);
}

void gcControl_ButtonHint::hide() {
    if (background) background->releaseTexture();
    buttonSprite.releaseTexture();
    hint.releaseTexture();
    shown = false;
}

void gcControl_ButtonHint::showCountCell() {
    const ZEM::ZS_TEXTURE* texture = buttonSprite.mesh().texture;
    const float height = buttonSprite.height();
    // At least one row, so the clamp's range stays valid and the division by rows never meets
    // zero. A texture 200 high with a button 100 high has 2 rows, cells 0 to 9: count 7 lands in
    // column 2, row 1, so u runs from 0.4 to 0.6 and v from 0.5 to 1. Count 12 shows cell 9.
    const int rows = texture && height > 0 ? std::max(1, static_cast<int>(texture->height / height)) : 1;
    const int cell = std::clamp(count, 0, 5 * rows - 1);
    const float u = static_cast<float>(cell % 5) * 0.2f, v = static_cast<float>(cell / 5) / static_cast<float>(rows);
    buttonSprite.setTexCoords(u, v, u + 0.2f, v + 1.0f / static_cast<float>(rows));
}

void gcControl_ButtonHint::setCount(int n) {
    count = n;
    showCountCell();
    if (n > 0) slideIn();
    else slideOut(false);
}

void gcControl_ButtonHint::slideIn() {
    // Back in place: clickable again, unless a click's slide-out is still on its way.
    if (!m_launching) setBlocked(false);
    bots.add(new ZEM::ZC_BOT_COLOR(speed, &hint.mesh(), kOpaque, 0.0f));
    bots.add(new ZEM::ZC_BOT_MOVE(speed, 0.0f, buttonSprite.transform(), home.x, home.y, 0.0f, 0.0f));
}

void gcControl_ButtonHint::slideOut(bool withCompletion) {
    // Blocked from the first moment of the slide, so a second click can't start another hint.
    // Without a completion, the button stays blocked until slideIn or a level start frees it.
    setBlocked(true);
    bots.add(new ZEM::ZC_BOT_COLOR(speed, &hint.mesh(), kTransparent, 0.0f));
    auto* move = new ZEM::ZC_BOT_MOVE(speed, 0.0f, buttonSprite.transform(), hidden.x, hidden.y, 0.0f, 0.0f);
    if (withCompletion) {
        m_launching = true;
        // The callback is attached before the list gets the bot, so the slide can't run without
        // it.
        move->handleMessage(ZEM::MSG_SET_DONE_CALLBACK, 0, 0, 0, &completion);
    }
    bots.add(move);
}

int gcControl_ButtonHint::slideOutDone(std::uintptr_t self) {
    reinterpret_cast<gcControl_ButtonHint*>(self)->onSlideOutDone();
    return 0;
}

void gcControl_ButtonHint::onSlideOutDone() {
    // Cleared before the call, so that a setCount made inside the hint function can already
    // unblock through slideIn. The last line frees the button even if the function set no count;
    // at 0 the press test still refuses clicks.
    m_launching = false;
    if (hintFunction) hintFunction(owner);
    setBlocked(false);
}

int gcControl_ButtonHint::onMouseDown(int button) {
    if (blocked || count <= 0 || button != 1 || !buttonSprite.containsCursor()) return 0;
    if (gPuzzleServices.sounds) gPuzzleServices.sounds->playSound("hint");
    slideOut(true);
    return ZEM::RESULT_STOP;
}

int gcControl_ButtonHint::update() {
    bots.update();
    return 0;
}

void gcControl_ButtonHint::draw() {
    // With no hints left nothing is drawn, even while the slide-out is still running.
    if (!visible || count <= 0) return;
    if (background) background->draw();
    hint.draw();
    buttonSprite.draw();
}

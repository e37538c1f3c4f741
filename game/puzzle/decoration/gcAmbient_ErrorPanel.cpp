/*
 * Turns mistake and undo events into a row of marks that appear one after another. A mistake
 * raises count at once and queues a timer; when the timer ends, its callback adds the mark, so
 * count covers both the waiting and the shown marks. Undo takes from the same two lists and lowers
 * count with them. show has to run before marks are placed, because the slot spacing uses the mark
 * size measured there.
 */
#include "game/puzzle/decoration/gcAmbient_ErrorPanel.h"

#include "engine/core/events/GEEvent.h"
#include "engine/core/geometry/ZS_POINT.h"
#include "engine/graphics/behaviours/second_generation/ZCBot_Tick.h"
#include "engine/graphics/behaviours/second_generation/ZIBotAnimation.h"
#include "engine/core/text/ZTextUtils.h"
#include "game/puzzle/cells/gcElement.h"

namespace {

void onWrong(void* self, gcElement*) { static_cast<gcAmbient_ErrorPanel*>(self)->onMistake(); }
void onUndone(void* self, std::vector<gcElement*>* cells) {
    if (cells) static_cast<gcAmbient_ErrorPanel*>(self)->onUndo(*cells);
}

}  // namespace

gcAmbient_ErrorPanel::gcAmbient_ErrorPanel(ZEM::gDispatcher& dispatcher) : m_dispatcher(&dispatcher) {
    // Both handlers are in place before the panel joins the dispatcher, so no event finds it half
    // set up.
    registerHandler(EVENT_CELL_OPENED_WRONG, this, &onWrong);
    registerHandler(EVENT_OPEN_UNDONE, this, &onUndone);
    m_dispatcher->addListener(this);
}

gcAmbient_ErrorPanel::~gcAmbient_ErrorPanel() {
    // The waiting timers hold this panel's address for their callback, so they go before the panel
    // does.
    clearMarks();
    m_dispatcher->removeListener(this);
}

bool gcAmbient_ErrorPanel::load(pugi::xml_node element) {
    if (!element) return false;
    const pugi::xml_attribute p = element.attribute("pos"), g = element.attribute("grid"),
                              i = element.attribute("interval"), t = element.attribute("ping");
    const pugi::xml_node mark = element.child("sprite"), locked = element.child("sprite_lock");
    // Everything required is checked before the first change, so a failed load leaves the panel as
    // it was.
    if (!p || !g || !i || !t || !mark || !locked) return false;
    position.parse(p.value());
    ZEM::ZS_POINT pair{columns, rows};
    pair.parse(g.value());
    columns = pair.x, rows = pair.y;
    pair = {intervalX, intervalY};
    pair.parse(i.value());
    intervalX = pair.x, intervalY = pair.y;
    float seconds = 0.0f;
    ping = tryParseFloat(t.value(), seconds) ? seconds : 0.0f;
    sprite = ZEM::G_ANIMATION();
    lock = ZEM::G_ANIMATION();
    background = ZEM::G_ANIMATION();
    sprite.load(mark);
    lock.load(locked);
    hasBackground = false;
    if (pugi::xml_node b = element.child("background")) {
        background.load(b);
        hasBackground = true;
    }
    return true;
}

void gcAmbient_ErrorPanel::show() {
    for (ZEM::G_ANIMATION* a : {&sprite, &background, &lock}) a->acquireTexture();
    // The background is a still like the marks: it shows its last frame (its first with its
    // "reverese" flag), so that it can share the marks' picture.
    if (hasBackground) startAnimationOnce(background);
    // Measured once the textures have been requested; slotPosition builds on these sizes.
    markWidth = static_cast<std::int32_t>(sprite.width());
    markHeight = static_cast<std::int32_t>(sprite.height());
}

void gcAmbient_ErrorPanel::hide() {
    for (ZEM::G_ANIMATION* a : {&sprite, &background, &lock}) a->releaseTexture();
}

void gcAmbient_ErrorPanel::update() {
    background.update();
    for (const auto& mark : marks) mark->update();
    updateObjectSequence(pending);
}

void gcAmbient_ErrorPanel::onMistake() {
    // With 3 allowed, the third mistake still counts and a fourth changes nothing.
    if (count + 1 > allowed) return;
    ++count;
    // Three mistakes at the same moment with a ping of 0.5 show their marks after about 0.5, 1 and
    // 1.5 seconds, since the timers run in turn.
    auto* timer = new ZCBot_Tick(ping, 0.0f);
    timer->setDoneCallback(reinterpret_cast<std::uintptr_t>(this), &gcAmbient_ErrorPanel::onPing);
    pending.push_back(timer);
}

int gcAmbient_ErrorPanel::onPing(std::uintptr_t self) {
    reinterpret_cast<gcAmbient_ErrorPanel*>(self)->addMark();
    return 0;
}

ZEM::ZS_VECTOR2 gcAmbient_ErrorPanel::slotPosition(std::int32_t slot) const {
    // With 5 columns, slot 7 is column 2 of row 1; marks 20 wide at an interval of 4 put it 48 to
    // the right. Without columns all slots share one row.
    const std::int32_t c = columns > 0 ? slot % columns : slot, r = columns > 0 ? slot / columns : 0;
    return {position.x + static_cast<float>(c * (markWidth + intervalX)),
            position.y + static_cast<float>(r * (markHeight + intervalY))};
}

void gcAmbient_ErrorPanel::addMark() {
    auto mark = std::make_unique<ZEM::G_ANIMATION>(sprite);
    // The number of marks already shown is the index of the next free slot, so this comes before
    // the push.
    const ZEM::ZS_VECTOR2 at = slotPosition(static_cast<std::int32_t>(marks.size()));
    mark->transform()->position = {at.x, at.y, 0.0f};
    startAnimationOnce(*mark);
    marks.push_back(std::move(mark));
}

void gcAmbient_ErrorPanel::onUndo(const std::vector<gcElement*>& cells) {
    for (const gcElement* cell : cells) {
        // Cells marked right cost no mistake and give none back.
        if (!cell || cell->right) continue;
        // Waiting marks are newer than any shown one, so they go first, from the back, which
        // leaves the one counting down until last. With two shown and one waiting, three wrong
        // cells remove the waiting one and then both shown, and count falls by 3.
        if (!pending.empty()) {
            deleteLastObject(pending);
            --count;
        } else if (!marks.empty()) {
            marks.pop_back();
            --count;
        }
    }
}

void gcAmbient_ErrorPanel::clearMarks() {
    marks.clear();
    deleteAllObjects(pending);
}

void gcAmbient_ErrorPanel::draw() {
    if (!visible) return;
    if (hasBackground) background.draw();
    for (const auto& mark : marks) mark->draw();
    ZEM::ZS_TRANSFORM3& t = *lock.transform();
    const ZEM::ZS_TRANSFORM3 saved = t;
    t.scale = {1.0f, 1.0f, 1.0f};
    // Runs back from the last slot: a grid of 5 by 1 with 3 allowed locks slots 4 and 3. An
    // allowance that fills the grid draws no lock.
    for (std::int64_t slot = std::int64_t(columns) * rows - 1; slot >= allowed; --slot) {
        const ZEM::ZS_VECTOR2 at = slotPosition(static_cast<std::int32_t>(slot));
        t.position = {at.x, at.y, 0.0f};
        lock.draw();
    }
    t = saved;
}

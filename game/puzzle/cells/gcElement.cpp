/*
 * Runs one cell of the picture: its delayed opening, the art which that opening starts, and an
 * effect played over it. scheduleOpen queues a timer, update advances it, and the timer's callback
 * leads to open, which starts the art and then reports to the command. Code that starts a timer or
 * an animation calls wake, and update clears the shared awake flag once nothing is running.
 */
#include "game/puzzle/cells/gcElement.h"

#include "engine/graphics/behaviours/second_generation/ZCBot_Tick.h"
#include "engine/graphics/behaviours/second_generation/ZIBotAnimation.h"
#include "game/puzzle/field/gcFieldLayout.h"

namespace {

const char* const kSquareAnimation = "square";
const char* const kCrossAnimation = "cross";
const char* const kSquareWrongAnimation = "square_wrong";
const char* const kCrossWrongAnimation = "cross_wrong";

// The layout's animation of that name; a missing one leaves the cell's still art as it is.
void copyAnimation(const gcFieldLayout& layout, const char* name, ZEM::G_ANIMATION& target) {
    auto it = layout.animations.find(name);
    if (it != layout.animations.end()) target = it->second;
}

}  // namespace

gcElement::gcElement(int type, int row, int column) : column(column), row(row), type(type) {}

// A pending timer holds this cell's address, so it must not outlive the cell.
gcElement::~gcElement() { deleteAllObjects(timers); }

bool gcElement::scheduleOpen(float delay, int action, gcCommand_Open* command, OpenCallback callback) {
    // A timer in the list means an opening is pending; refusing here keeps the first command and
    // callback from being overwritten.
    if (opened || !timers.empty()) return false;
    openCommand = command;
    openCallback = callback;
    auto* timer = new ZCBot_Tick(delay, 0.0f);
    timer->setDoneCallback(reinterpret_cast<uintptr_t>(this), &gcElement::onTimer);
    timers.push_back(timer);
    // Settled when scheduled, not when opened: action 101 on a cell of type 100 is already wrong
    // here.
    right = action == type;
    wake();
    return true;
}

int gcElement::onTimer(uintptr_t self) {
    reinterpret_cast<gcElement*>(self)->open();
    return 0;
}

void gcElement::open() {
    opened = true;
    // A cell of another type shows no art but still reports below, so the command's count can
    // reach the size of its list.
    if (type == GEElement::SQUARE || type == GEElement::CROSS) {
        startAnimationOnce(openArt());
        wake();
    }
    // Comes last because the handlers it reaches may undo the command, which sets opened back to
    // false.
    if (openCallback) openCallback(openCommand, this, right);
}

void gcElement::bindArt(const gcFieldLayout& layout) {
    copyAnimation(layout, kSquareAnimation, squareArt);
    copyAnimation(layout, kCrossAnimation, crossArt);
    // Chosen by what the cell is, not by the action: a SQUARE cell marked as empty shows
    // "square_wrong". Without that animation, openArt falls back on the cell's normal art.
    const auto wrong = layout.animations.find(type == GEElement::SQUARE ? kSquareWrongAnimation : kCrossWrongAnimation);
    hasWrongArt = wrong != layout.animations.end();
    if (hasWrongArt) wrongArt = wrong->second;
    // The effects file's cell art is the edition's, one picture for every level, while each
    // level has its own cell size: the art is drawn a cell large, whatever the picture's size.
    for (ZEM::G_ANIMATION* art : {&squareArt, &crossArt, &wrongArt})
        art->setSize(static_cast<float>(size.x), static_cast<float>(size.y));
    selectionYes = layout.selectionYesSprite;
    selectionNo = layout.selectionNoSprite;
    for (ZEM::G_SPRITE* art : {static_cast<ZEM::G_SPRITE*>(&squareArt), static_cast<ZEM::G_SPRITE*>(&crossArt),
                               static_cast<ZEM::G_SPRITE*>(&wrongArt), &selectionYes, &selectionNo})
        art->transform()->parent = &transform;
    // The layout's art is normally still, but a copy of a playing one plays on here.
    if (running()) wake();
}

ZEM::G_ANIMATION& gcElement::openArt() {
    if (!right && hasWrongArt) return wrongArt;
    return type == GEElement::SQUARE ? squareArt : crossArt;
}

void gcElement::playEffect(const ZEM::G_ANIMATION& animation, std::uint32_t owner) {
    effectArt = animation;
    effectOwner = owner;
    // Set after the copy, so the effect follows this cell whatever the copied animation brought
    // along.
    effectArt.transform()->parent = &transform;
    startAnimationOnce(effectArt);
    wake();
}

// A late stop cannot end a newer effect: if owner 3's effect was replaced by owner 4's, a stop
// from 3 does nothing.
void gcElement::stopEffect(std::uint32_t owner) {
    if (effectOwner == owner) effectArt.setPlaying(false);
}

std::uint32_t gcElement::newEffectOwner() {
    static std::uint32_t last = 0;
    // When the counter wraps round to 0 it moves on to 1, so 0 is never handed out as an owner.
    if (++last == 0) ++last;
    return last;
}

void gcElement::update() {
    // Timers go first, so art started by an opening in this call is updated in the same call.
    updateObjectSequence(timers);
    squareArt.update();
    crossArt.update();
    wrongArt.update();
    effectArt.update();
    if (m_awake && !running()) *m_awake = 0;
}

void gcElement::setAwakeFlag(std::uint8_t* flag) {
    m_awake = flag;
    // Brings a newly attached flag into step at once, so a cell already running is not taken for
    // idle.
    if (m_awake) *m_awake = running() ? 1 : 0;
}

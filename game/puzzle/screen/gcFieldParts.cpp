/*
 * Hands the puzzle screen's requests on to the part that serves them: the decoration, the
 * controls, the sweep effect or the coin template. Calls also run the other way, since the
 * controls reach the screen through the useHint function and through onControl. A frame is drawn
 * in two passes, with the screen's cells between them. Coins are copied from the one template that
 * loadBonusEffect fills, so that load has to come before the first newCoin.
 */
#include "game/puzzle/screen/gcFieldParts.h"

#include "game/puzzle/effects/gcBot_ElementsEffect_Line.h"
#include "game/puzzle/screen/gcGameplay.h"

namespace {

// The controls take a plain function and a screen pointer, so this wraps the member call.
void useHint(gcGameplay* screen) { screen->useHint(); }

// One coin in flight: a copy of the template.
class FieldCoin : public gcGameplayParts::Coin {
public:
    explicit FieldCoin(const GG_EFFECT_BONUS& model) : m_coin(model) {}
    ZEM::G_ANIMATION& animation() override { return m_coin.coin; }
    ZEM::ZS_TRANSFORM3& textTransform() override { return m_coin.textTransform; }
    std::uint32_t& textColor() override { return m_coin.style.color; }
    void startTrail() override { m_coin.startTrail(); }
    void setValue(std::int32_t amount) override { m_coin.setValue(amount); }
    void acquireTextures() override {
        m_coin.coin.acquireTexture();
        m_coin.trail.acquireTexture();
    }
    void releaseTextures() override {
        m_coin.coin.releaseTexture();
        m_coin.trail.releaseTexture();
    }
    void update() override {
        m_coin.trail.system().update();
        m_coin.coin.update();
    }
    void draw() override { m_coin.draw(); }

private:
    GG_EFFECT_BONUS m_coin;
};

}  // namespace

// ambient is declared before controls, so it is built and given the dispatcher first, whatever
// order is written here. The screen is still being constructed, so only its address may be used
// now.
gcFieldParts::gcFieldParts(gcGameplay& screen, gcFieldLayout& layout, ZEM::gDispatcher& dispatcher)
    : ambient(&layout, dispatcher), controls(&screen, &useHint, dispatcher), m_screen(screen) {
    controls.addDelegate(this);
}

bool gcFieldParts::loadControls() { return controls.load(); }

bool gcFieldParts::loadDecoration() { return ambient.load(); }

ZEM::ZS_POINT gcFieldParts::clueStrips() const { return gcAmbient::stripThickness(); }

void gcFieldParts::setMistakesAllowed(std::int32_t allowed) { ambient.errorPanel.allowed = allowed; }

// The allowance stays as it is; marks and count go together so that the panel never keeps one
// without the other.
void gcFieldParts::clearMistakes() {
    ambient.errorPanel.clearMarks();
    ambient.errorPanel.count = 0;
}

std::int32_t gcFieldParts::moneyShown() const { return ambient.money; }

void gcFieldParts::setMoneyShown(std::int32_t amount) { ambient.money = amount; }

void gcFieldParts::decorationCommand(const std::vector<std::string>& tokens) { ambient.onCommand(tokens); }

void gcFieldParts::setHintCount(std::uint32_t count) { controls.setHintCount(static_cast<int>(count)); }

bool gcFieldParts::checkMode() const { return controls.checkMode(); }

int gcFieldParts::controlsMouseDown(int button) { return controls.onMouseDown(button); }

int gcFieldParts::controlsMouseUp(int button) { return controls.onMouseUp(button); }

int gcFieldParts::controlsMouseMove() { return controls.onMouseMove(); }

void gcFieldParts::controlsCommand(const std::vector<std::string>& tokens) { controls.onCommand(tokens); }

void gcFieldParts::show() {
    ambient.show();
    controls.show();
}

void gcFieldParts::hide() {
    ambient.hide();
    controls.hide();
}

void gcFieldParts::update() {
    ambient.update();
    controls.update();
}

void gcFieldParts::drawBelowCells() {
    ambient.border.draw();
    ambient.upEar.draw();
    ambient.leftEar.draw();
    ambient.highlight.draw();
}

void gcFieldParts::drawAboveCells() {
    ambient.drawOverlay();
    controls.draw();
}

// Made with new and not remembered here, so the receiver has to see to its deletion.
ZEM::ZC_BASE* gcFieldParts::makeLineSweep(const std::vector<gcElement*>& cells, const ZEM::G_ANIMATION* animation,
                                          float duration, float delay) {
    return new gcBot_ElementsEffect_Line(cells, animation, duration, delay);
}

void gcFieldParts::loadBonusEffect(pugi::xml_node element, const ZEM::G_ANIMATION& money) {
    bonusTemplate.load(element, money);
}

std::unique_ptr<gcGameplayParts::Coin> gcFieldParts::newCoin() { return std::make_unique<FieldCoin>(bonusTemplate); }

// Static values of the effect, shared by every coin; their order in the braces has to follow the
// fields of CoinFlight.
gcGameplayParts::CoinFlight gcFieldParts::coinFlight() const {
    return {GG_EFFECT_BONUS::speed, GG_EFFECT_BONUS::deflection, GG_EFFECT_BONUS::endPosition, GG_EFFECT_BONUS::motionTime,
            GG_EFFECT_BONUS::motionEndOffset};
}

void gcFieldParts::onControl(int id) { m_screen.onControl(id); }

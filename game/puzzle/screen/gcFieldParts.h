#pragma once
// The puzzle screen's own on-field parts, as the game shows them: the field decoration
// (gcAmbient), the on-field controls (gcControlSet, telling the screen through onControl and
// calling its useHint), the diagonal sweep over a won picture (gcBot_ElementsEffect_Line) and
// the bonus coin (GG_EFFECT_BONUS). The game's host builds them for its screen
// (gcGameplayHost::createParts); they read their gameplay files through the services the
// screen set up.
#include <memory>
#include <string>
#include <vector>

#include "game/puzzle/controls/gcControlSet.h"
#include "game/puzzle/controls/gcControl_Delegate.h"
#include "game/puzzle/decoration/gcAmbient.h"
#include "game/puzzle/effects/GG_EFFECT_BONUS.h"
#include "game/puzzle/screen/gcGameplayParts.h"

class gcGameplay;

class gcFieldParts : public gcGameplayParts, public gcControl_Delegate {
public:
    // Built while `screen` is being constructed: after its puzzle state, before it joins
    // `dispatcher`, so the decoration's and the controls' listeners hear the cell events
    // before the screen.
    gcFieldParts(gcGameplay& screen, gcFieldLayout& layout, ZEM::gDispatcher& dispatcher);

    bool loadControls() override;
    bool loadDecoration() override;
    ZEM::ZS_POINT clueStrips() const override;
    void setMistakesAllowed(std::int32_t allowed) override;
    void clearMistakes() override;
    std::int32_t moneyShown() const override;
    void setMoneyShown(std::int32_t amount) override;
    void decorationCommand(const std::vector<std::string>& tokens) override;

    void setHintCount(std::uint32_t count) override;
    bool checkMode() const override;
    int controlsMouseDown(int button) override;
    int controlsMouseUp(int button) override;
    int controlsMouseMove() override;
    void controlsCommand(const std::vector<std::string>& tokens) override;

    void show() override;
    void hide() override;
    void update() override;
    void drawBelowCells() override;
    void drawAboveCells() override;

    ZEM::ZC_BASE* makeLineSweep(const std::vector<gcElement*>& cells, const ZEM::G_ANIMATION* animation, float duration,
                                float delay) override;
    void loadBonusEffect(pugi::xml_node element, const ZEM::G_ANIMATION& money) override;
    std::unique_ptr<Coin> newCoin() override;
    CoinFlight coinFlight() const override;

    // The controls' notifications go to the screen.
    void onControl(int id) override;

    gcAmbient ambient;
    gcControlSet controls;
    GG_EFFECT_BONUS bonusTemplate;

private:
    gcGameplay& m_screen;
};

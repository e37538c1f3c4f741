#pragma once
// The parts of the field that the puzzle screen owns and drives without making them itself:
//   the decoration     block backgrounds, clue strips, row and column highlight, the mistakes
//                      panel and the on-field money counter;
//   the controls       check mode, hint, pause, store and reset-selection buttons;
//   the cell sweep     the line effect played over the filled cells of a won level;
//   the bonus coin     the template copied for every bonus cell opened right.
// The screen builds them through its host (gcGameplayHost::createParts) and forwards its
// lifecycle, frame, input and commands to them here; the rules (money, hints, mistakes, the end
// of the level) stay with the screen. This class itself is the set of parts that do nothing
// (a decoration that always loads, no controls, no sweep, no coin), for a screen without them.
#include <pugixml.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry/ZS_POINT.h"
#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/core/geometry/ZS_VECTOR2.h"

class gcElement;
namespace ZEM {
class G_ANIMATION;
class ZC_BASE;
}  // namespace ZEM

class gcGameplayParts {
public:
    // One copy of the bonus coin, flying from a bonus cell to the money counter. The screen
    // moves it with behaviours in three stages (a pause of one pass of its animation, the flight,
    // the drift and fade of its value text) and owns it until the last stage has ended.
    class Coin {
    public:
        virtual ~Coin() = default;
        // The coin's art; its transform is the coin's place.
        virtual ZEM::G_ANIMATION& animation() = 0;
        // The place of the value text, and its colour (ARGB), once the coin has arrived.
        virtual ZEM::ZS_TRANSFORM3& textTransform() = 0;
        virtual std::uint32_t& textColor() = 0;
        // The trail starts from where the coin stands (end of the pause).
        virtual void startTrail() = 0;
        // The coin shows the amount it brought instead of itself (on arrival).
        virtual void setValue(std::int32_t amount) = 0;
        virtual void acquireTextures() = 0;
        virtual void releaseTextures() = 0;
        // One frame of the trail and the animation; the drawing of the coin or its value text.
        virtual void update() = 0;
        virtual void draw() = 0;
    };
    // The flight values of the bonus effect, one set for every coin.
    struct CoinFlight {
        float speed = 0.0f;                // pixels per second of the flight
        std::int32_t deflection = 0;       // y offset of the curve's control point
        ZEM::ZS_VECTOR2 endPosition;       // the money counter
        float motionTime = 0.0f;           // the value text's drift and fade, seconds
        ZEM::ZS_VECTOR2 motionOffset;      // the value text's drift
    };

    virtual ~gcGameplayParts() = default;

    // --- the decoration --------------------------------------------------------------------------
    // At every level load, after the field record: false fails the load.
    virtual bool loadDecoration() { return true; }
    // The thickness of the clue strips the decoration draws beside every field: the left one's
    // width and the top one's height, in pixels (none without a decoration).
    virtual ZEM::ZS_POINT clueStrips() const { return {}; }
    // The mistakes panel: how many mistakes get a mark; clearing takes every mark (shown or
    // pending) off and counts from 0 again.
    virtual void setMistakesAllowed(std::int32_t allowed) {}
    virtual void clearMistakes() {}
    // The amount the money counter shows.
    virtual std::int32_t moneyShown() const { return m_moneyShown; }
    virtual void setMoneyShown(std::int32_t amount) { m_moneyShown = amount; }
    // The tokens after "gameplay::ambient".
    virtual void decorationCommand(const std::vector<std::string>& tokens) {}

    // --- the controls ------------------------------------------------------------------------------
    // Once, at start-up, after the effects file: the controls read their own files (the answer
    // is not checked).
    virtual bool loadControls() { return true; }
    // The hint button shows the count (hidden at 0), the store button stands in for it at 0.
    virtual void setHintCount(std::uint32_t count) {}
    // The check-mode switch: true (or without a switch) the left button fills, else it crosses.
    virtual bool checkMode() const { return true; }
    virtual int controlsMouseDown(int button) { return 0; }
    // The release broadcast, which the game hands the controls before it commits the selection.
    virtual int controlsMouseUp(int button) { return 0; }
    virtual int controlsMouseMove() { return 0; }
    // The tokens after "gameplay::control".
    virtual void controlsCommand(const std::vector<std::string>& tokens) {}

    // --- both, with the screen ------------------------------------------------------------------------
    // Take and give back the textures of the decoration and the controls.
    virtual void show() {}
    virtual void hide() {}
    // One running frame: the decoration, then the controls.
    virtual void update() {}
    // Below the cells: block backgrounds and border, the top and the left clue strip, the
    // highlight. Above them: the frame, the mistakes panel and the money counter, then the
    // controls in the order hint, store, reset selection, check mode, pause.
    virtual void drawBelowCells() {}
    virtual void drawAboveCells() {}

    // --- the cell sweep --------------------------------------------------------------------------------
    // A line effect sweeping over `cells` that plays `animation` once on each (null: no effect).
    virtual ZEM::ZC_BASE* makeLineSweep(const std::vector<gcElement*>& cells, const ZEM::G_ANIMATION* animation,
                                        float duration, float delay) {
        return nullptr;
    }

    // --- the bonus coin -----------------------------------------------------------------------------------
    // The effects file's "bonus_effect" element with the animation "money", read once.
    virtual void loadBonusEffect(pugi::xml_node element, const ZEM::G_ANIMATION& money) {}
    // A copy of the coin as loaded, with no textures taken yet; null: no coin flies.
    virtual std::unique_ptr<Coin> newCoin() { return nullptr; }
    virtual CoinFlight coinFlight() const { return {}; }

private:
    std::int32_t m_moneyShown = 0;
};

/*
 * Shows splashes and a loading picture while a worker thread loads, then leaves through a fade.
 * The constructor reads the pictures and timings from an XML document, and start launches the
 * worker. After that, update moves the splashes on and draw paints them over the loading picture.
 * Once splashes and work are both done, the game's windows are updated and drawn too, and
 * isFinished opens the fade window, whose shown closure sets `finished`.
 */
#include "game/app/loading/gcLoaderScreen.h"

#include <pugixml.hpp>

#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/geometry/ZGeometry.h"
#include "engine/core/geometry/ZS_COLOR.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/graphics/behaviours/first_generation/ZC_BOT_COLOR.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "game/app/game/gcGame.h"
#include "game/app/startup/GameStartup.h"
#include "platform/GpuDevice.h"
#include "platform/PlatformFiles.h"

namespace {

// The lower-case names up to "splashes" are children of the document's root, the next three are
// attributes of "splashes", and the upper-case ones are children of a single splash.
const char* const kBackground = "background";
const char* const kLogo = "logo";
const char* const kAnimation = "animation";
const char* const kSplashes = "splashes";
const char* const kTimePerSplash = "time_per_splash";
const char* const kTimeFade = "time_fade";
const char* const kBackColor = "back_color";
const char* const kFile = "FILE";
const char* const kPos = "POS";
const char* const kHotSpot = "HOT_SPOT";

// Where a splash fades to: transparent white.
constexpr std::uint32_t kFadedOut = 0x00ffffff;
constexpr std::uint32_t kOpaqueWhite = 0xffffffff;

// A texture the renderer made for this screen alone (never its shared default texture).
void destroyOwnTexture(ZEM::ZS_TEXTURE* texture) {
    if (gActiveRenderer && texture && texture != gActiveRenderer->defaultTexture())
        gActiveRenderer->destroyTexture(texture);
}

}  // namespace

gcLoaderScreen::gcLoaderScreen(gcGame* game) : m_game(game) {
    threadFunction = runLoading;
    animation.resetToSingleFrame();
    pugi::xml_document* document = acquireXml(SCREEN_LOADING_XML);
    if (!document) return;
    const pugi::xml_node root = document->document_element();
    background.load(root.child(kBackground));
    logo.load(root.child(kLogo));
    animation.load(root.child(kAnimation));
    readSplashes(root.child(kSplashes));
    releaseXml(document);
}

// An absent attribute leaves its member as it was. Without a back colour the backdrop gets no
// texture, and draw then never skips the loading picture.
void gcLoaderScreen::readSplashes(const pugi::xml_node& element) {
    if (!element) return;
    // A value that is no number reads as 0, as the attribute's own reading gives it.
    if (pugi::xml_attribute time = element.attribute(kTimePerSplash)) timePerSplash = time.as_float();
    if (pugi::xml_attribute time = element.attribute(kTimeFade)) fadeTime = time.as_float();
    if (pugi::xml_attribute colorText = element.attribute(kBackColor)) {
        ZEM::ZS_COLOR color = ZEM::ZS_COLOR::fromU32(kOpaqueWhite);
        color.parse(colorText.value());
        if (gActiveRenderer) {
            ZEM::ZS_TEXTURE* texture = gActiveRenderer->createTexture(2, 2);
            const std::uint32_t pixels[4] = {color.toU32(), color.toU32(), color.toU32(), color.toU32()};
            gActiveRenderer->fillTexture(texture, pixels);
            backdrop.setTexture(texture);
        }
        const float width = gAppState ? static_cast<float>(gAppState->windowWidth) : 0.0f;
        const float height = gAppState ? static_cast<float>(gAppState->windowHeight) : 0.0f;
        backdrop.setSize(width, height);
        // The position is the middle of the window: 1024 by 768 gives (512, 384).
        backdrop.transform()->position = {width / 2.0f, height / 2.0f, 0.0f};
    }
    for (pugi::xml_node splash = element.first_child(); splash; splash = splash.next_sibling()) {
        if (splash.type() != pugi::node_element) continue;
        const std::string file = splash.child(kFile).text().get();
        // A splash without a usable file is left out altogether, so it takes up no display time.
        if (file.empty() || !plat::exists(file) || !gActiveRenderer) continue;
        auto* quad = new ZEM::ZC_QUAD(gActiveRenderer->loadTexture(file), nullptr);
        if (pugi::xml_node pos = splash.child(kPos)) {
            float xy[2] = {0.0f, 0.0f};
            // If the pair does not parse, both coordinates go back to 0, so a half-read position
            // is not used.
            if (!parseFloats(pos.text().get(), xy, 2)) xy[0] = xy[1] = 0.0f;
            quad->transform->position = {xy[0], xy[1], 0.0f};
        }
        if (splash.child(kHotSpot)) quad->setHotSpot(0.0f, 0.0f, ZEM::HS_MID);
        splashes.push_back(quad);
    }
}

gcLoaderScreen::~gcLoaderScreen() {
    // The worker may still be loading (a close while loading): it is waited for before this
    // screen's pictures give their textures back, as the repository it fills is the one they
    // are released to. The loader's own end would join it only after these members are gone.
    if (thread) thread->join();
    destroyOwnTexture(backdrop.mesh().texture);
    backdrop.setTexture(nullptr);
    for (ZEM::ZC_QUAD* quad : splashes) {
        destroyOwnTexture(quad->texture);
        delete quad;
    }
    splashes.clear();
    // The fades were made on the quads just deleted, so none may be updated after this point.
    fades.clear();
}

ZEM::ZS_THREAD* gcLoaderScreen::start() {
    ZEM::ZS_THREAD* worker = ZC_LOADER::start();
    startAnimationOnce(animation);
    return worker;
}

bool gcLoaderScreen::fadeOutSplash() {
    if (splashIndex < 0 || splashesDone()) return false;
    // The splash stays in the list and is still drawn while its alpha falls, which lets the next
    // one show through from beneath.
    fades.add(createColorBot(fadeTime, splashes[static_cast<size_t>(splashIndex)], kFadedOut, 0.0f));
    return true;
}

void gcLoaderScreen::skipSplash() {
    // The timer restarts from 0 and any overshoot is dropped. The fade must come before the
    // increment, because fadeOutSplash works on the current index.
    splashTimer = 0.0f;
    fadeOutSplash();
    ++splashIndex;
}

void gcLoaderScreen::update() {
    animation.update();
    fades.update();
    if (!splashesDone()) {
        splashTimer += gAppCallbacks.frameDelta;
        if (splashTimer >= timePerSplash) skipSplash();
    }
    // splashesDone is asked again because skipSplash may just have passed the last splash. The
    // fade window that isFinished opens is among the windows updated here.
    if (splashesDone() && workDone() && m_game) m_game->updateWindows();
}

void gcLoaderScreen::draw() {
    // A splash in full colour lies on its backdrop, which then covers the whole screen when its
    // picture is opaque: nothing drawn before it would show, so drawing starts there.
    const ZEM::ZS_TEXTURE* back = backdrop.mesh().texture;
    const bool backdropHides = back && back->deviceTexture && back->deviceTexture->opaque;
    // `drawn` counts the splashes to paint. With three splashes, the first at alpha 0x80 and the
    // second at 0xff, it becomes 2: the third splash and the loading picture are skipped.
    std::size_t drawn = splashes.size();
    bool covered = false;
    for (std::size_t i = 0; backdropHides && i < splashes.size() && !covered; ++i)
        if ((splashes[i]->vertices[0].color >> 24) == 0xffu) {
            drawn = i + 1;
            covered = true;
        }
    if (!covered) {
        if (splashesDone() && workDone() && m_game) m_game->drawWindows();
        background.draw();
        logo.draw();
        animation.draw();
    }
    // The backdrop keeps its own colour but takes each splash's alpha, so both fade together:
    // alpha 0x80 over a white tint gives 0x80ffffff.
    const std::uint32_t backColor = backdrop.mesh().vertices[0].color & 0x00ffffff;
    // Painting runs from the last index down to 0, so an earlier splash lies over the later ones.
    // The test comes before the decrement, which keeps the unsigned index from wrapping at 0.
    for (std::size_t i = drawn; i-- > 0;) {
        const std::uint32_t alpha = splashes[i]->vertices[0].color & 0xff000000;
        backdrop.setColor(alpha | backColor);
        backdrop.draw();
        splashes[i]->draw();
    }
}

bool gcLoaderScreen::isFinished() {
    if (workDone() && splashesDone() && !finished) {
        // This query also acts: each call made before `finished` is set asks for the fade window
        // again. With no game, or a window that cannot open, it answers true at once rather than
        // wait for a closure that would not come.
        if (!m_game || !m_game->openWindow(FADE_TRANSITION, false)) return true;
        m_game->setWindowShownClosure(FADE_TRANSITION, this, &gcLoaderScreen::onFadeShown);
    }
    return finished != 0;
}

void gcLoaderScreen::onFadeShown(void* user) {
    auto* loader = static_cast<gcLoaderScreen*>(user);
    loader->finished = 1;
    if (!loader->m_game) return;
    loader->m_game->hideOpenWindow(FADE_TRANSITION, false);
    // The closure holds a pointer to this loader, so it is removed before a later showing of the
    // fade could use it.
    loader->m_game->setWindowShownClosure(FADE_TRANSITION, nullptr, nullptr);
}

// The game object as the entry of the command strings, and the ad placements they start.
#include "engine/core/text/gStdRandomState.h"
#include "engine/gamedata/ads/ZCAdManager.h"
#include "game/app/commands/GECommand.h"
#include "game/app/config/gcConfig.h"
#include "game/app/game/gcGame.h"

namespace {

const char* const kStartGame = "start_game";
constexpr int kFullscreenAd = 2;

}  // namespace

void gcGame::onCommand(const std::string& text) {
    if (text.empty()) return;
    const GECommand::Parsed command = GECommand::parse(text);
    switch (command.target) {
        case GECommand::TARGET_GAMEPLAY: runGameplayCommand(command.rest); break;
        case GECommand::TARGET_WINDOWS: runWindowsCommand(command.rest); break;
        case GECommand::TARGET_FOCUS_LOST: runAdPlacement(PLACEMENT_FOCUS_LOST); break;
        case GECommand::TARGET_NONE: break;
    }
}

void gcGame::runWindowsCommand(const std::vector<std::string>& parts) {
    const GECommand::WindowsRequest request = GECommand::parseWindows(parts);
    switch (request.verb) {
        case GECommand::WINDOWS_OPEN: openWindow(request.window, false); break;
        case GECommand::WINDOWS_CLOSE: hideOpenWindow(request.window, false); break;
        case GECommand::WINDOWS_NONE: break;
    }
}

void gcGame::runGameplayCommand(const std::vector<std::string>& parts) { gameplay.onCommand(parts); }

bool gcGame::levelRunsUnpaused() const {
    return gameplay.running && !gameplay.paused && gameplay.process.progress() < 1.0f;
}

void gcGame::runAdPlacement(const std::string& name) {
    if (!gameServiceAnswered) return;
    ZCAdManager& registry = ZCAdManager::instance();
    if (name == kStartGame) {
        if (registry.find(ZEM::AD_NETWORK_CHARTBOOST)) interstitialQueue.push_back(ZEM::AD_NETWORK_CHARTBOOST);
    } else {
        const gcPlayer* player = currentPlayer();
        const bool bought = player && player->inappBought;
        if (m_config.editionInt(gcConfig::EDITION_FREE) != 0 && !bought && interstitialQueue.empty())
            for (int id : {ZEM::AD_NETWORK_CHARTBOOST, ZEM::AD_NETWORK_ADMOB, ZEM::AD_NETWORK_IAD_FS})
                if (registry.find(id)) interstitialQueue.push_back(id);
    }
    if (interstitialQueue.empty()) return;
    shuffleStdRandom(interstitialQueue);
    // The last id whose network is registered is asked; ids without one are dropped on the way.
    while (!interstitialQueue.empty()) {
        if (ZIAdWrapper* network = registry.find(interstitialQueue.back())) {
            network->requestAd(kFullscreenAd, name);
            break;
        }
        interstitialQueue.pop_back();
    }
    if (!interstitialQueue.empty()) interstitialQueue.pop_back();
}

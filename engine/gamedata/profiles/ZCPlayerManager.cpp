#include "engine/gamedata/profiles/ZCPlayerManager.h"

#include <algorithm>
#include <cstdio>

#include <pugixml.hpp>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/core/resources/ZXmlFile.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/gamedata/profiles/ZIPlayerManagerDelegate.h"
#include "platform/PlatformFiles.h"

namespace {
const char* const kFileName = "players.xml";
const char* const kRoot = "Players";
const char* const kCurrent = "current";
const char* const kPlayer = "player";
const char* const kCorruptSuffix = ".corrupt";
}  // namespace

ZCPlayerManager::~ZCPlayerManager() {
    for (ZCPlayer* player : players) delete player;
}

ZCPlayer* ZCPlayerManager::findPlayer(const std::wstring& name) const {
    for (ZCPlayer* player : players)
        if (player->name == name) return player;
    return nullptr;
}

bool ZCPlayerManager::selectByName(const std::wstring& name) {
    ZCPlayer* player = findPlayer(name);
    if (!player) return false;
    current = player;
    if (delegate) delegate->currentPlayerChanged(this, player);
    return true;
}

bool ZCPlayerManager::selectPlayer(const ZCPlayer* player) { return player && selectByName(player->name); }

bool ZCPlayerManager::removePlayer(const std::wstring& name) {
    auto it = std::find_if(players.begin(), players.end(), [&](ZCPlayer* p) { return p->name == name; });
    if (it == players.end()) return false;
    if (current == *it) current = nullptr;
    delete *it;
    players.erase(it);
    return true;
}

std::vector<std::wstring> ZCPlayerManager::playerNames() const {
    std::vector<std::wstring> names;
    names.reserve(players.size());
    for (const ZCPlayer* player : players) names.push_back(player->name);
    return names;
}

bool ZCPlayerManager::save(const std::string& folder) const {
    const std::string path = folder + kFileName;
    if (!m_playersLoaded) {
        std::fprintf(stderr, "Not saving %s: the players were not read from it first\n", path.c_str());
        std::fflush(stderr);
        return false;
    }
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRoot);
    root.append_attribute(kCurrent).set_value(current ? current->nameUtf8().c_str() : "");
    for (const ZCPlayer* player : players) player->saveXml(root.append_child(kPlayer));
    if (!createFolderPath(folder)) {
        std::fprintf(stderr, "Saving %s failed: the folder cannot be made\n", path.c_str());
        std::fflush(stderr);
        return false;
    }
    return saveXmlFile(document, path);
}

bool ZCPlayerManager::loadPlayers(const std::string& folder) {
    const std::string path = folder + kFileName;
    pugi::xml_document document;
    const bool present = plat::exists(path);
    const bool parsed = present && document.load_file(path.c_str()) && document.document_element();
    if (!parsed) {
        if (!present) {
            m_playersLoaded = true;  // the first run: there is nothing to lose
        } else {
            // Keep the file where a save cannot reach it, and let the game start without it.
            const std::string kept = plat::moveAside(path, kCorruptSuffix);
            m_playersLoaded = !kept.empty();
            if (kept.empty())
                std::fprintf(stderr, "%s cannot be read nor moved aside; the players will not be saved\n",
                             path.c_str());
            else
                std::fprintf(stderr, "%s cannot be read; it was kept as %s\n", path.c_str(), kept.c_str());
            std::fflush(stderr);
        }
        if (delegate) delegate->playersLoaded(this);
        return false;
    }
    m_playersLoaded = true;
    const pugi::xml_node root = document.document_element();
    const std::wstring currentName = utf8ToWide(root.attribute(kCurrent).value());
    for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element) continue;
        ZCPlayer* player = playerFactory ? playerFactory() : new ZCPlayer;
        player->loadXml(element);
        if (findPlayer(player->name)) {
            delete player;
            continue;
        }
        players.push_back(player);
        if (players.size() == 1) selectPlayer(player);
    }
    document.reset();
    if (delegate) delegate->playersLoaded(this);
    if (!currentName.empty()) selectByName(currentName);
    return true;
}

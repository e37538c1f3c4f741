#include "engine/gamedata/profiles/ZCPlayerManager.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <unordered_set>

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
const char* const kBackupSuffix = ".bak";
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

bool ZCPlayerManager::save(const std::string& folder, int* errorCode, std::string* inTheWay) const {
    const std::string path = folder + kFileName;
    if (errorCode) *errorCode = 0;
    if (inTheWay) inTheWay->clear();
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
    return saveXmlFile(document, path, errorCode, &m_lastSave, inTheWay);
}

namespace {

// A players file the game could have written: a regular file (a FIFO, a folder or a device is
// never waited on nor read) no larger than any the game writes (kSavedFileLimit) that parses,
// with the root the game writes, and with a player among its elements when it has any. Any other
// root, or elements of which none is a player, make a file that is not the players' (or a form
// of it the game does not read), damaged as much as one that does not parse.
bool parseDocument(pugi::xml_document& document, const std::string& path) {
    if (!loadXmlFile(document, path)) return false;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != kRoot) return false;
    const pugi::xml_node first = root.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
    return !first || root.child(kPlayer);
}

void report(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

}  // namespace

bool ZCPlayerManager::readPlayers(const pugi::xml_document& document, const std::string& path,
                                  const std::atomic<bool>* stop) {
    const pugi::xml_node root = document.document_element();
    const std::wstring currentName = utf8ToWide(root.attribute(kCurrent).value());
    // The names read so far, so that each player's duplicate test is one look-up: a file of a
    // hundred thousand players reads in a moment.
    std::size_t elements = 0;
    for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling()) ++elements;
    // Views of the players' own names, which stay put while the list is read.
    std::unordered_set<std::wstring_view> names;
    names.reserve(players.size() + elements);
    players.reserve(players.size() + elements);
    for (const ZCPlayer* player : players) names.insert(player->name);
    // Elements that are no player (another program's, or an edit's) are left out, never read as
    // players without a name; one line tells how many, naming the first.
    std::size_t skipped = 0;
    std::string firstSkipped;
    for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling()) {
        if (stop && stop->load(std::memory_order_relaxed)) return false;
        if (element.type() != pugi::node_element) continue;
        if (std::string_view(element.name()) != kPlayer) {
            if (skipped++ == 0) firstSkipped = element.name();
            continue;
        }
        ZCPlayer* player = playerFactory ? playerFactory() : new ZCPlayer;
        player->itemDefaults = itemDefaults;
        player->loadXml(element);
        if (!names.insert(std::wstring_view(player->name)).second) {
            delete player;
            continue;
        }
        players.push_back(player);
        if (players.size() == 1) selectPlayer(player);
    }
    if (skipped > 0)
        report(path + ": skipped " + std::to_string(skipped) + (skipped == 1 ? " element" : " elements") +
               " that " + (skipped == 1 ? "is" : "are") + " no player, the first <" + firstSkipped + ">");
    if (delegate) delegate->playersLoaded(this);
    if (!currentName.empty()) selectByName(currentName);
    return true;
}

bool ZCPlayerManager::loadPlayers(const std::string& folder, const std::atomic<bool>* stop) {
    const std::string path = folder + kFileName;
    const std::string backup = path + kBackupSuffix;
    m_keptAs.clear();
    m_loadResult = LoadResult::NOT_READ;
    pugi::xml_document document;
    const bool present = plat::exists(path);
    if (present && parseDocument(document, path)) {
        if (!readPlayers(document, path, stop)) return false;
        m_playersLoaded = true;
        m_loadResult = LoadResult::READ;
        return true;
    }
    if (stop && stop->load()) return false;
    // Saving is safe once a damaged file is out of the way (it is never written over).
    bool saveSafe = true;
    if (present) {
        m_keptAs = plat::moveAside(path, kCorruptSuffix);
        saveSafe = !m_keptAs.empty();
        if (m_keptAs.empty())
            report(path + " cannot be read nor moved aside; the players will not be saved");
        else
            report(path + " cannot be read; it was kept as " + m_keptAs);
    }
    document.reset();
    if (plat::exists(backup) && parseDocument(document, backup)) {
        if (!readPlayers(document, backup, stop)) return false;
        report("The players were read from " + backup);
        m_playersLoaded = saveSafe;
        m_loadResult = LoadResult::RESTORED;
        return true;
    }
    m_playersLoaded = saveSafe;
    m_loadResult = present ? LoadResult::AFRESH : LoadResult::FIRST_RUN;
    if (delegate) delegate->playersLoaded(this);
    return false;
}

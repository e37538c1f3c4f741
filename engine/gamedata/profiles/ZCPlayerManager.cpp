#include "engine/gamedata/profiles/ZCPlayerManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <new>
#include <string_view>
#include <unordered_set>

#include <pugixml.hpp>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/core/resources/ZXmlFile.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/gamedata/profiles/ZIPlayerManagerDelegate.h"
#include "platform/PlatformFiles.h"
#include "platform/PlatformProcess.h"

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
    if (!createFolderPath(folder)) {
        std::fprintf(stderr, "Saving %s failed: the folder cannot be made\n", path.c_str());
        std::fflush(stderr);
        return false;
    }
    const auto build = [this](pugi::xml_document& document) {
        pugi::xml_node root = document.append_child(kRoot);
        root.append_attribute(kCurrent).set_value(current ? current->nameUtf8().c_str() : "");
        for (const ZCPlayer* player : players) player->saveXml(root.append_child(kPlayer));
    };
    return saveXmlFile(build, path, errorCode, &m_lastSave, inTheWay);
}

namespace {

// A players file the game could have written: a regular file (a FIFO, a folder or a device is
// never waited on nor read) no larger than any the game writes (kSavedFileLimit) that parses,
// with the root the game writes, and with a player among its elements when it has any. Any other
// root, or elements of which none is a player, make a file that is not the players' (or a form
// of it the game does not read), damaged as much as one that does not parse. When not, `why`
// gets loadXmlFile's reason (0: damaged). Memory running out throws std::bad_alloc.
bool parseDocument(pugi::xml_document& document, const std::string& path, int* why = nullptr) {
    if (!loadXmlFile(document, path, kSavedFileLimit, why)) return false;
    if (why) *why = 0;
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != kRoot) return false;
    const pugi::xml_node first = root.find_child([](pugi::xml_node node) { return node.type() == pugi::node_element; });
    return !first || root.child(kPlayer);
}

// Reading a players file takes at its peak about eleven times its size in address space (its
// bytes, pugixml's copy of them and its nodes, then the profiles: 305 MB for a file of 28 MB and
// 50,000 profiles). Under an address-space limit the reading leaves kMemoryForOthers to the other
// threads (the loading screen's drawing, the sound), whose allocations would fail where the
// reading took the last of it: a file that does not fit is not begun, and a reading that comes
// near the limit stops, both as memory that ran out (std::bad_alloc).
constexpr std::uintmax_t kReadCostPerByte = 11;
constexpr std::size_t kMemoryForOthers = std::size_t{64} << 20;

void checkRoomToRead(const std::string& path) {
    const std::size_t left = plat::addressSpaceLeft();
    if (left == SIZE_MAX) return;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A file the reading refuses at once (larger than the game writes, no file) costs nothing.
    if (ec || size > kSavedFileLimit) return;
    if (size * kReadCostPerByte + kMemoryForOthers > left) throw std::bad_alloc();
}

void checkRoomLeft() {
    if (plat::addressSpaceLeft() < kMemoryForOthers) throw std::bad_alloc();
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
    std::size_t skipped = 0, visited = 0;
    std::string firstSkipped;
    for (pugi::xml_node element = root.first_child(); element; element = element.next_sibling()) {
        if (stop && stop->load(std::memory_order_relaxed)) return false;
        if ((++visited & 4095) == 0) checkRoomLeft();
        if (element.type() != pugi::node_element) continue;
        if (std::string_view(element.name()) != kPlayer) {
            if (skipped++ == 0) firstSkipped = element.name();
            continue;
        }
        ZCPlayer* player = playerFactory ? playerFactory() : new ZCPlayer;
        player->itemDefaults = itemDefaults;
        try {
            player->loadXml(element);
        } catch (...) {
            delete player;
            throw;
        }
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
    m_keptAs.clear();
    m_unreadBackup = {};
    m_loadResult = LoadResult::NOT_READ;
    const std::size_t before = players.size();
    std::string reading = path;
    try {
        return readFolder(path, stop, reading);
    } catch (const std::bad_alloc&) {
        // The players read so far go, so that there is memory again to tell the player. The
        // files stay as they are, and nothing is saved over them in this run.
        const ZCPlayer* const kept = current;
        bool currentGone = false;
        for (std::size_t i = before; i < players.size(); ++i) {
            currentGone = currentGone || players[i] == kept;
            delete players[i];
        }
        // Without allocating: memory has run out.
        if (before == 0)
            std::vector<ZCPlayer*>().swap(players);
        else
            players.resize(before);
        if (currentGone) current = nullptr;
        m_playersLoaded = false;
        m_loadResult = LoadResult::TOO_LARGE;
        report(reading + " is too large to be read in the memory the game has; it is kept as it is and not saved over");
        return false;
    }
}

bool ZCPlayerManager::readFolder(const std::string& path, const std::atomic<bool>* stop, std::string& reading) {
    const std::string backup = path + kBackupSuffix;
    pugi::xml_document document;
    const bool present = plat::exists(path);
    if (present) checkRoomToRead(path);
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
    if (plat::exists(backup)) {
        reading = backup;
        checkRoomToRead(backup);
        int why = 0;
        if (parseDocument(document, backup, &why)) {
            if (!readPlayers(document, backup, stop)) return false;
            report("The players were read from " + backup);
            m_playersLoaded = saveSafe;
            m_loadResult = LoadResult::RESTORED;
            return true;
        }
        document.reset();
        // A backup that cannot be read (the player's own file of another mode, what is no file, a
        // damaged copy) is kept too: a save would replace it with the next players.xml.
        m_unreadBackup.unread = true;
        m_unreadBackup.errorCode = why;
        m_unreadBackup.keptAs = plat::moveAside(backup, kCorruptSuffix);
        const std::string reason = why == 0 ? std::string("damaged") : std::strerror(why);
        if (m_unreadBackup.keptAs.empty()) {
            saveSafe = false;
            report(backup + " cannot be read (" + reason + ") nor moved aside; the players will not be saved");
        } else {
            report(backup + " cannot be read (" + reason + "); it was kept as " + m_unreadBackup.keptAs);
        }
    }
    m_playersLoaded = saveSafe;
    m_loadResult = present || m_unreadBackup.unread ? LoadResult::AFRESH : LoadResult::FIRST_RUN;
    if (delegate) delegate->playersLoaded(this);
    return false;
}

#include "game/app/config/gcConfig.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include <pugixml.hpp>

#include "engine/core/app/DesignSize.h"
#include "engine/core/app/ZCAppState.h"
#include "engine/core/app/gDesktopSize.h"
#include "engine/core/app/gScreenSize.h"
#include "engine/core/resources/ArchivePassword.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/resources/ZXmlFile.h"
#include "engine/core/text/ZE_HOT_SPOT.h"
#include "engine/core/text/ZTextUtils.h"
#include "engine/frame/AppFrame.h"
#include "engine/gamedata/profiles/ZCPlayer.h"
#include "engine/graphics/drawables/G_SPRITE.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "engine/graphics/rendering/ZE_RENDER_FLAG.h"
#include "game/app/config/gcAppContext.h"
#include "game/app/game/gcGame.h"
#include "game/puzzle/services/gcPuzzleServices.h"
#include "platform/PlatformFiles.h"

ZEM::G_SPRITE* gEarTile = nullptr;
ZEM::G_SPRITE* gEarLine = nullptr;
std::uint8_t gBarsLeftRight = 0;
std::uint8_t gBarsTopBottom = 0;
std::vector<std::string> gDataFolders;

namespace {

const char* const kGameXml = "game.xml";
const char* const kEditionsXml = "data/share/main/other editions.xml";
const char* const kGameplayFile = "edition.gameplay";
const char* const kStringsXml = "strings.xml";
const char* const kDataXml = "data data.xml";
const char* const kDataGroup = "data";
const char* const kShareFolder = "data/share";
const char* const kLanguagePrefix = "data/";
const char* const kUserCopyRoot = "game";
const char* const kWorkbook = "Workbook";
const char* const kWorksheet = "Worksheet";
const char* const kTable = "Table";
const char* const kRow = "Row";
const char* const kEar = "ear";
const char* const kEarTile = "ear_tile";
const char* const kEarLine = "ear_line";
const char* const kMusic = "music";
const char* const kSounds = "sounds";
// The user folder's names when the configuration gives none that can be used.
const char* const kOwnCompany = "Zemvo";
const char* const kOwnProduct = "Nonogram";

constexpr float kVolumeWithoutPlayer = 0.8f;

// A name that stays one folder level below its parent.
std::string folderName(const std::string& name, const char* own) {
    if (name.empty() || name == "." || name == "..") return own;
    for (unsigned char c : name)
        if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return own;
    return name;
}

// Appends every file and folder below `folder` to `out`: each entry's own contents first, then
// the folder's entries, files before folders, each sorted.
void collectDataFolders(const std::string& folder, std::vector<std::string>& out) {
    std::vector<std::string> names;
    listFolder(names, folder, 0, "*");
    listFolder(names, folder, 1, "*");
    std::vector<std::string> own;
    own.reserve(names.size());
    for (const std::string& name : names) own.push_back(folder + "/" + name);
    for (const std::string& path : own) collectDataFolders(path, out);
    out.insert(out.end(), own.begin(), own.end());
}

// Draws `sprite` once with its `hotSpot` at (x, y), unrotated and unscaled.
void drawOnceAt(ZEM::G_SPRITE& sprite, int hotSpot, float x, float y) {
    sprite.setAnchor(hotSpot);
    ZEM::ZS_TRANSFORM3& transform = *sprite.transform();
    transform.position = {x, y, 0.0f};
    transform.rotation = {0.0f, 0.0f, 0.0f};
    transform.scale = {1.0f, 1.0f, 1.0f};
    sprite.draw();
}

int textureWidth(const ZEM::G_SPRITE& sprite) {
    const ZEM::ZS_TEXTURE* texture = sprite.mesh().texture;
    return texture ? texture->width : 0;
}

int textureHeight(const ZEM::G_SPRITE& sprite) {
    const ZEM::ZS_TEXTURE* texture = sprite.mesh().texture;
    return texture ? texture->height : 0;
}

void deleteEarSprites() {
    delete gEarTile;
    delete gEarLine;
    gEarTile = gEarLine = nullptr;
}

}  // namespace

gcConfig* gcConfig::instance() {
    static gcConfig config;
    return &config;
}

gcConfig::gcConfig() { createInstance(); }

gcConfig::~gcConfig() {
    m_game.reset();
    gameMap = ZCPropertyMap();
    gameplayMap = ZCPropertyMap();
    editionMap = ZCPropertyMap();
}

void gcConfig::createInstance() {
    gameMap = ZCPropertyMap();
    gameplayMap = ZCPropertyMap();
    editionMap = ZCPropertyMap();
    gApp = new gcAppContext;
    gApp->windowManager->clickSoundClosure = {this, &playSoundCallback};
}

bool gcConfig::load(bool takeUserFolder) { return readSettings(takeUserFolder) && finishLoad(); }

bool gcConfig::readSettings(bool takeUserFolder) {
    m_userFolderBusy = false;
    m_userFolderLockBlocked.clear();
    loadResources("");
    loadResources(kDataGroup);
    mountDataFolders();

    pugi::xml_document* game = acquireXml(kGameXml);
    if (!game) fatalLoadError(kGameXml);
    gameMap.load(game->document_element());
    releaseXml(game);

    if (!selectEdition()) {
        std::fprintf(stderr, "%s has no edition \"%s\"\n", kEditionsXml, gameMap.textOf(KEY_EDITION).c_str());
        std::fflush(stderr);
        return false;
    }
    selectLanguage();
    return !takeUserFolder || lockUserFolder();
}

bool gcConfig::finishLoad() {
    if (gAppState) gAppState->stretch = 1;
    if (!loadEarSprites()) {
        std::fprintf(stderr, "%s is missing or does not parse\n", kDataXml);
        std::fflush(stderr);
        return false;
    }
    readUserGameXml();
    applyDisplayMode();
    if (!m_game) m_game = std::make_unique<gcGame>(*this);
    gApp->game = m_game.get();
    return true;
}

bool gcConfig::lockUserFolder() {
    const std::string folder = getUserFolder();
    const std::string path = folder + USER_FOLDER_LOCK;
    int code = 0;
    const plat::LockResult result =
        createFolderPath(folder) ? plat::lockForProcess(path, &code) : plat::LockResult::UNUSABLE;
    if (result == plat::LockResult::HELD) return true;
    if (result == plat::LockResult::BUSY) {
        m_userFolderBusy = true;
        std::fprintf(stderr, "The game is already running on %s; this one ends without reading or writing it\n",
                     folder.c_str());
    } else if (result == plat::LockResult::BLOCKED) {
        // Without the lock a second game could play on the same folder and save over this one's
        // progress: the game does not start until the way is clear.
        m_userFolderLockBlocked = path;
        std::fprintf(stderr,
                     "%s cannot be locked (%s); the game does not start, so that no second game plays on the "
                     "folder: move it away and start again\n",
                     path.c_str(), code == EISDIR ? "a folder that is not empty stands there" : std::strerror(code));
    } else {
        // Nothing can be written there either, so nothing can be lost to a second game; the
        // saves will say that they fail.
        std::fprintf(stderr,
                     "%s cannot be locked (%s); the folder cannot be written, so the game goes on without the lock\n",
                     path.c_str(), code ? std::strerror(code) : "the folder cannot be made");
    }
    std::fflush(stderr);
    return result == plat::LockResult::UNUSABLE;
}

bool gcConfig::scanEditions(const pugi::xml_node& root, const std::string& edition, ZCPropertyMap& editionMap) {
    for (pugi::xml_node entry = root.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element) continue;
        editionMap.load(entry);
        if (editionMap.textOf(EDITION_TYPE) == edition) return true;
    }
    return false;
}

bool gcConfig::selectEdition() {
    pugi::xml_document* editions = acquireXml(kEditionsXml);
    if (!editions) fatalLoadError(kEditionsXml);
    const bool matched = scanEditions(editions->document_element(), gameMap.textOf(KEY_EDITION), editionMap);
    releaseXml(editions);

    const std::string gameplayFile = editionMap.textOf(EDITION_GAMEPLAY);
    pugi::xml_document* gameplay = acquireXml(gameplayFile);
    if (!gameplay) fatalLoadError(gameplayFile, kGameplayFile);
    gameplayMap.load(gameplay->document_element());
    releaseXml(gameplay);
    return matched;
}

void gcConfig::selectLanguage() {
    ZCLanguageManager& languages = gApp->languageManager;
    languages.unload();
    languages.folderPrefix = kLanguagePrefix;
    languages.password = archivePassword();
    languages.defaultLanguage = gameMap.textOf(KEY_LANG);
    languages.fallbackLanguage = languages.defaultLanguage;
    pugi::xml_document* strings = languages.select("");
    if (!strings) fatalLoadError(languages.languageFolder(languages.defaultLanguage) + " " + kStringsXml);

    ZCStringTable& table = gApp->stringTable;
    table.clear();
    table.keyColumn = 1;
    table.valueColumn = 2;
    table.load(strings->child(kWorkbook).child(kWorksheet).child(kTable).child(kRow));
    // From now on a file the game cannot do without is told in the game's language.
    setFatalLoadStrings(&table);
}

void gcConfig::mountDataFolders() {
    gDataFolders.clear();
    collectDataFolders(kShareFolder, gDataFolders);
    for (const std::string& name : gDataFolders) loadResources(name.c_str());
}

std::string gcConfig::getUserFolder() const {
    std::string root = plat::userDataFolder();
    // Without a home folder the user data stays beside the game.
    if (root.empty()) root = ZCFolders::instance().baseFolder() + ".local/share";
    if (root.back() != '/') root += '/';
    return root + folderName(gameMap.textOf(KEY_COMPANY), kOwnCompany) + "/" +
           folderName(gameMap.textOf(KEY_PRODUCT), kOwnProduct) + "/";
}

bool gcConfig::saveUserGameXml(int* errorCode, std::string* inTheWay) const {
    if (errorCode) *errorCode = 0;
    if (inTheWay) inTheWay->clear();
    const std::string folder = getUserFolder();
    const std::string path = folder + kGameXml;
    if (m_userCopyBlocked) {
        std::fprintf(stderr, "Not saving %s: it cannot be read and could not be moved aside\n", path.c_str());
        std::fflush(stderr);
        return false;
    }
    if (!createFolderPath(folder)) {
        std::fprintf(stderr, "Saving %s failed: the folder cannot be made\n", path.c_str());
        std::fflush(stderr);
        return false;
    }
    const auto build = [this](pugi::xml_document& document) { gameMap.save(document.append_child(kUserCopyRoot)); };
    return saveXmlFile(build, path, errorCode, &m_userCopyLastSave, inTheWay);
}

void gcConfig::takeUserCopy(const pugi::xml_document& document) {
    ZCPropertyMap copy;
    copy.load(document.document_element());
    if (const ZCProperty* fullScreen = copy.find(KEY_FULLSCREEN)) gameMap.setString(KEY_FULLSCREEN, fullScreen->text);
}

bool gcConfig::readUserGameXml() {
    const std::string path = getUserFolder() + kGameXml;
    const std::string backup = path + ".bak";
    m_userCopyBlocked = false;
    const bool present = plat::exists(path);
    pugi::xml_document document;
    bool read = false;
    try {
        read = present && loadXmlFile(document, path);
    } catch (const std::bad_alloc&) {
        // No damage: the copy stays, and is not saved over in this run.
        m_userCopyBlocked = true;
        std::fprintf(stderr, "%s cannot be read in the memory the game has; it will not be saved\n", path.c_str());
        std::fflush(stderr);
        return true;
    }
    if (read) {
        takeUserCopy(document);
        return true;
    }
    if (present) {
        // A copy cut short says nothing (what parsed before the break is not taken either); it
        // is kept as it is, out of the next save's way.
        const std::string kept = plat::moveAside(path, ".corrupt");
        m_userCopyBlocked = kept.empty();
        if (kept.empty())
            std::fprintf(stderr, "%s cannot be read nor moved aside; it will not be saved\n", path.c_str());
        else
            std::fprintf(stderr, "%s cannot be read; it was kept as %s\n", path.c_str(), kept.c_str());
        std::fflush(stderr);
    }
    document.reset();
    try {
        if (plat::exists(backup) && loadXmlFile(document, backup)) {
            takeUserCopy(document);
            return true;
        }
    } catch (const std::bad_alloc&) {
        // The backup is only a fallback: the game goes on with the edition's choice.
    }
    return present;
}

void gcConfig::applyDisplayMode() {
    // Only a desktop known to be smaller than the picture asks for full screen: an unknown one
    // (0 x 0) keeps the player's choice.
    const bool desktopKnown = gDesktopWidth > 0 && gDesktopHeight > 0;
    if (desktopKnown && (gDesktopWidth < ZEM::DESIGN_WIDTH || gDesktopHeight < ZEM::DESIGN_HEIGHT))
        gameMap.setBool(KEY_FULLSCREEN, true);
    // The choice stays the player's whatever the window becomes: a full screen that could not be
    // entered (or waits for a minimised window to be shown) leaves it as it is, and so does one
    // the window manager made or ended.
    setDisplayMode(gameMap.intOf(KEY_FULLSCREEN) != 0);
    if (gAppState) {
        gScreenWidth = gAppState->windowWidth;
        gScreenHeight = gAppState->windowHeight;
    }
    gBarsLeftRight = 0;
    gBarsTopBottom = 0;
    // Compared as desktop height / 768 > desktop width / 1024, in integers.
    if (static_cast<long long>(gDesktopHeight) * ZEM::DESIGN_WIDTH > static_cast<long long>(gDesktopWidth) * ZEM::DESIGN_HEIGHT)
        gBarsTopBottom = 1;
    else
        gBarsLeftRight = 1;
}

void gcConfig::setFullscreen(bool fullScreen) { gameMap.setBool(KEY_FULLSCREEN, fullScreen); }

int gcConfig::platformCode() const { return parsePlatform(editionMap.textOf(EDITION_PLATFORM)); }

bool gcConfig::isMobilePlatform() const {
    const int code = platformCode();
    return code != ZEM::PLATFORM_NONE && code != ZEM::PLATFORM_O;
}

void gcConfig::placeEars() {
    if (!gEarTile || !gEarLine || !gAppState) return;
    // What the picture is drawn into: the desktop in full screen (and on a mobile platform), the
    // window at the size it really has otherwise. The mode is the one the window is in, which
    // is not the player's choice while full screen could not be entered or the window manager
    // took the window out of it.
    const bool windowed = gAppState->fullScreen == 0 && !isMobilePlatform();
    long long desktopWidth = gDesktopWidth, desktopHeight = gDesktopHeight;
    const int windowWidth = gAppState->windowWidth, windowHeight = gAppState->windowHeight;
    if (windowed) {
        const ZCRenderer* renderer = gRenderer;
        if (!renderer || windowWidth <= 0 || windowHeight <= 0) return;
        desktopWidth = renderer->backBufferWidth();
        desktopHeight = renderer->backBufferHeight();
        // A window of the picture's own shape leaves no bars.
        if (desktopWidth * windowHeight == desktopHeight * windowWidth) return;
    }
    if (desktopWidth <= 0 || desktopHeight <= 0) return;
    const float right = static_cast<float>(windowWidth), bottom = static_cast<float>(windowHeight);
    // Which sides the bars stand on: the desktop's (set with the display mode), or the window's.
    bool leftRight = gBarsLeftRight != 0, topBottom = gBarsTopBottom != 0;
    if (windowed) {
        leftRight = desktopHeight * windowWidth < desktopWidth * windowHeight;
        topBottom = !leftRight;
    }

    if (leftRight) {
        // The picture's width on the desktop's shape, in design pixels, cut to a whole pixel.
        const long long wide = desktopWidth * windowHeight / desktopHeight;
        const long long tileWidth = 3 * (wide - windowWidth) / 2;
        gEarTile->setSize(static_cast<float>(tileWidth), bottom);
        gEarLine->setSize(static_cast<float>(textureWidth(*gEarLine)), bottom);
        gEarTile->tileTexCoords();
        gEarLine->tileTexCoords();
        for (ZEM::G_SPRITE* sprite : {gEarTile, gEarLine}) {
            drawOnceAt(*sprite, ZEM::HS_UL, right, 0.0f);
            drawOnceAt(*sprite, ZEM::HS_UR, 0.0f, 0.0f);
        }
    } else if (topBottom) {
        // At least the bars' height and the picture's width in design pixels (a window smaller
        // than the picture draws it scaled down).
        const long long tall = desktopHeight * windowWidth / desktopWidth;
        const long long tileHeight = std::max((desktopHeight - windowHeight) / 2, (tall - windowHeight + 1) / 2);
        const long long lineWidth = std::max<long long>(desktopWidth, windowWidth);
        gEarTile->setSize(right, static_cast<float>(tileHeight));
        gEarLine->setSize(static_cast<float>(lineWidth), static_cast<float>(textureHeight(*gEarLine)));
        gEarTile->tileTexCoords();
        gEarLine->tileTexCoords();
        for (ZEM::G_SPRITE* sprite : {gEarTile, gEarLine}) {
            drawOnceAt(*sprite, ZEM::HS_UL, 0.0f, bottom);
            drawOnceAt(*sprite, ZEM::HS_DL, 0.0f, 0.0f);
        }
    }
}

void gcConfig::muteChannels() {
    setMusicVolume(0.0f);
    setSoundVolume(0.0f);
}

void gcConfig::restoreVolumes() {
    const ZCPlayer* player = gApp->playerManager.current;
    setMusicVolume(player ? player->musicVolume : kVolumeWithoutPlayer);
    setSoundVolume(player ? player->soundVolume : kVolumeWithoutPlayer);
}

void gcConfig::setMusicVolume(float volume) {
    if (ZCSoundGroup* group = gApp->soundBank.findGroup(kMusic)) group->setVolume(volume);
}

void gcConfig::setSoundVolume(float volume) {
    if (ZCSoundGroup* group = gApp->soundBank.findGroup(kSounds)) group->setVolume(volume);
}

void gcConfig::shutdown() {
    deleteEarSprites();
    if (!gApp) return;
    if (gApp->game) gApp->game->shutdown();
    gApp->windowManager->clear();
    gApp->packRegistry.unload();
    gApp->languageManager.unload();
    collectResources();
    for (const std::string& name : gDataFolders) unloadResources(name.c_str());
    unloadResources(kDataGroup);
    unloadResources("");
    collectResources();
    // The game's puzzle screen and its parts listen on the context's dispatcher: the game goes
    // while the context still stands, never after it.
    m_game.reset();
    delete gApp;
    gApp = nullptr;
}

std::string gcConfig::editionText(const char* key) const { return editionMap.textOf(key); }

int gcConfig::editionInt(const char* key) const { return editionMap.intOf(key); }

gcPuzzleServices gcConfig::puzzleServices() const { return puzzleServicesOf(gameplayMap, editionMap, *gApp); }

bool loadEarSprites() {
    pugi::xml_document* data = acquireXml(kDataXml);
    if (!data) return false;
    deleteEarSprites();
    const pugi::xml_node ear = data->document_element().child(kEar);
    gEarTile = new ZEM::G_SPRITE(ear.child(kEarTile));
    gEarLine = new ZEM::G_SPRITE(ear.child(kEarLine));
    for (ZEM::G_SPRITE* sprite : {gEarTile, gEarLine}) {
        sprite->mesh().flags |= ZEM::RF_ADDRESS_MASK;  // wrap in both directions
        sprite->acquireTexture();
    }
    releaseXml(data);
    return true;
}

void playSoundCallback(void* config, const std::string& name) {
    gcConfig* owner = static_cast<gcConfig*>(config);
    if (owner && owner->gApp) owner->gApp->soundBank.playSound(name);
}

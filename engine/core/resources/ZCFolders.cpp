#include "engine/core/resources/ZCFolders.h"

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/LastError.h"
#include "engine/core/text/ZTextUtils.h"
#include "platform/PlatformFiles.h"

ZCFolders* gFolders = nullptr;

ZCFolders& ZCFolders::instance() {
    static ZCFolders folders;
    if (!gFolders) {
        folders.build();
        gFolders = &folders;
    }
    return folders;
}

void ZCFolders::build() {
    std::string current = plat::currentDir();
    // A current directory that cannot be read (it was removed) stays relative rather than
    // turning into the root folder.
    if (current.empty()) current = ".";
    toForwardSlashes(current);
    // currentDir() has no trailing "/" except for the root folder itself.
    if (!current.empty() && current.back() == '/') current.pop_back();
    m_base = current + "/";
    m_resources = current + "/Resources/";
    if (!plat::exists(m_resources)) {
        if (!createFolderPath(m_resources)) gLastError = "Cant create \"Resources\"directory";
        gAppCallbacks.call(ZEM::SLOT_RESOURCES_CHECKED);
    }
    plat::setCurrentDir(m_resources);
    m_current = m_resources;
}

bool createFolderPath(const std::string& path) {
    if (path.empty()) return false;
    if (plat::exists(path)) return plat::isFolder(path);
    std::string slashed = path;
    toForwardSlashes(slashed);
    // Join the parts again one by one, each with its trailing "/", making what is missing.
    for (size_t end = slashed.find('/'); ; end = slashed.find('/', end + 1)) {
        std::string prefix = end == std::string::npos ? slashed : slashed.substr(0, end + 1);
        if (!prefix.empty() && prefix != "/" && !plat::exists(prefix)) plat::makeFolder(prefix);
        if (end == std::string::npos) break;
    }
    return plat::isFolder(slashed);
}

void listFolder(std::vector<std::string>& out, const std::string& folder, int mode, const std::string& extension) {
    if (mode != 0 && mode != 1) return;
    std::vector<std::string> names =
        plat::listFolder(folder, mode == 0 ? plat::ListMode::Files : plat::ListMode::Folders, extension);
    out.insert(out.end(), names.begin(), names.end());
}

std::vector<std::string> listFiles(const std::string& folder) {
    std::vector<std::string> names;
    listFolder(names, folder, 0, "*");
    return names;
}

#include "platform/PlatformFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace plat {

std::string currentDir() {
    std::error_code ec;
    std::string dir = fs::current_path(ec).generic_string();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

bool setCurrentDir(const std::string& path) {
    std::error_code ec;
    fs::current_path(path, ec);
    return !ec;
}

bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_directory(path, ec);
}

bool makeFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::create_directory(path, ec);
}

std::vector<std::string> listFolder(const std::string& folder, ListMode mode, const std::string& ext) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? "." : folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        bool wanted = mode == ListMode::Folders ? it->is_directory(typeError) : it->is_regular_file(typeError);
        if (!wanted) continue;
        std::string name = it->path().filename().string();
        if (name == "." || name == "..") continue;
        if (ext != "*") {
            std::string suffix = "." + ext;
            if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
        }
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string userDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return xdg;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share";
}

}  // namespace plat

// The layers and their one direction: platform, core, graphics, gui, gamedata, the application
// frame, then the game's: the puzzle, the game application, its screens. A file may include its
// own layer and the layers below it, never one above; each layer's tests follow the same rule. Only platform/ may talk to SDL and OpenGL: everything
// above it uses our own small interfaces.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

namespace {

struct Layer {
    const char* folder;  // below the source root; tests/<folder> holds the layer's tests
    int rank;
};

// Lowest first. A folder below engine/ or game/ that is not listed here fails the test until it
// is given its place.
const Layer kLayers[] = {
    {"platform", 0},        {"engine/core", 1},  {"engine/graphics", 2}, {"engine/gui", 3},
    {"engine/gamedata", 4}, {"engine/frame", 5}, {"game/puzzle", 6},     {"game/app", 7},
    {"game/screens", 8},
};

bool under(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           path[folder.size()] == '/';
}

// The layer a source path (relative to the root, or to tests/) belongs to.
std::optional<Layer> layerOf(std::string path) {
    if (under(path, "tests")) path = path.substr(6);
    for (const Layer& layer : kLayers)
        if (under(path, layer.folder)) return layer;
    return std::nullopt;
}

bool isSource(const fs::path& path) {
    static const std::regex source(R"(\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inl)$)");
    return std::regex_search(path.string(), source);
}

// Every source file below `top` (relative to the root), sorted.
std::vector<std::string> sourcesBelow(const fs::path& root, const std::string& top) {
    std::vector<std::string> files;
    if (!fs::exists(root / top)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root / top))
        if (entry.is_regular_file() && isSource(entry.path()))
            files.push_back(fs::relative(entry.path(), root).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

struct Include {
    int line;
    std::string text;  // the whole line
    std::string path;  // the included path, relative to the root
};

// The quoted includes of one file; a path that names no top folder is resolved beside the file.
std::vector<Include> includesOf(const fs::path& root, const std::string& file) {
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<Include> found;
    std::ifstream in(root / file);
    std::string line;
    std::smatch match;
    for (int number = 1; std::getline(in, line); ++number) {
        if (!std::regex_search(line, match, quoted)) continue;
        std::string path = match[1];
        if (!fs::exists(root / path))
            path = (fs::path(file).parent_path() / path).lexically_normal().generic_string();
        found.push_back({number, line, path});
    }
    return found;
}

const std::vector<std::string> kLayeredTops = {"platform", "engine", "game", "tests"};

}  // namespace

TEST(Layering, EveryIncludeRunsDownTheLayers) {
    const fs::path root = ztest::sourceDir();
    std::string offenders;
    for (const std::string& top : kLayeredTops) {
        for (const std::string& file : sourcesBelow(root, top)) {
            const auto from = layerOf(file);
            if (!from) continue;
            for (const Include& include : includesOf(root, file)) {
                const auto to = layerOf(include.path);
                if (to && to->rank > from->rank)
                    offenders += file + ":" + std::to_string(include.line) + ": " + include.text + "   (" +
                                 from->folder + " may not use " + to->folder + ")\n";
            }
        }
    }
    EXPECT_TRUE(offenders.empty()) << "Includes that run up a layer:\n" << offenders;

    std::string unknown;
    for (const std::string top : {"engine", "game"})
        for (const auto& entry : fs::directory_iterator(root / top)) {
            const std::string path = top + "/" + entry.path().filename().string();
            if (entry.is_directory() ? !layerOf(path + "/x") : isSource(entry.path())) unknown += path + "\n";
        }
    EXPECT_TRUE(unknown.empty()) << "Folders and sources below engine/ and game/ with no place among the layers:\n"
                                 << unknown;
}

TEST(Layering, OnlyPlatformIncludesSdlOrGlHeaders) {
    const fs::path root = ztest::sourceDir();
    const std::regex forbidden(R"(^\s*#\s*include\s*[<"]\s*(SDL2?/|SDL[_.]|GL/|GLES\d*/|EGL/|KHR/|epoxy/|GLFW/))");
    std::string offenders;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), root);
        const std::string top = rel.begin()->string();
        if (it->is_directory()) {
            if (top == "platform" || top == "tests" || top.rfind("build", 0) == 0 || top[0] == '.')
                it.disable_recursion_pending();
            continue;
        }
        if (!isSource(rel)) continue;
        std::ifstream in(it->path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, forbidden)) offenders += rel.string() + ":" + std::to_string(number) + ": " + line + "\n";
    }
    EXPECT_TRUE(offenders.empty()) << "SDL or GL headers outside platform/:\n" << offenders;
}

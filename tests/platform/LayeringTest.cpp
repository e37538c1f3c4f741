// Only platform/ may talk to SDL and OpenGL: everything above it uses our own small interfaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include "tests/support/TestPaths.h"

namespace fs = std::filesystem;

TEST(Layering, OnlyPlatformIncludesSdlOrGlHeaders) {
    const fs::path root = ztest::sourceDir();
    const std::regex forbidden(R"(^\s*#\s*include\s*[<"]\s*(SDL2?/|SDL[_.]|GL/|GLES\d*/|EGL/|KHR/|epoxy/|GLFW/))");
    const std::regex source(R"(\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inl)$)");
    std::string offenders;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path rel = fs::relative(it->path(), root);
        const std::string top = rel.begin()->string();
        if (it->is_directory()) {
            if (top == "platform" || top == "tests" || top.rfind("build", 0) == 0 || top[0] == '.')
                it.disable_recursion_pending();
            continue;
        }
        if (!std::regex_search(rel.string(), source)) continue;
        std::ifstream in(it->path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, forbidden)) offenders += rel.string() + ":" + std::to_string(number) + ": " + line + "\n";
    }
    EXPECT_TRUE(offenders.empty()) << "SDL or GL headers outside platform/:\n" << offenders;
}

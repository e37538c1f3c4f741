#pragma once
// The loaders under test read files, so each input is written to one scratch file per process.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/resources/ZCFolders.h"

namespace zfuzz {

// In memory (/dev/shm) when the machine has it: rewriting a file on ext4 flushes it to the disk
// on every close, which would slow the run a hundredfold.
inline const std::string& scratchPath(const char* suffix) {
    static const std::string path = [suffix] {
        std::error_code ec;
        std::filesystem::path folder =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        return (folder / ("zemvo-fuzz-" + std::to_string(getpid()) + suffix)).string();
    }();
    // Removed when the run ends normally; a crash leaves it beside the reported input.
    static const struct Remover {
        const std::string& file;
        ~Remover() { std::remove(file.c_str()); }
    } remover{path};
    return path;
}

// A scratch folder beside the scratch file, made on first use and removed with everything in it
// when the run ends normally.
inline const std::string& scratchFolder(const char* suffix) {
    static const std::string path = [suffix] {
        std::string folder = scratchPath(suffix) + "-folder";
        std::filesystem::create_directories(folder);
        return folder;
    }();
    static const struct Remover {
        const std::string& folder;
        ~Remover() {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
    } remover{path};
    return path;
}

// A Resources folder of the run's own in a scratch folder, made the one the engine finds its
// content in, with an empty sub-folder `group` for the target's files; answers that sub-folder.
// The folders are built from the scratch folder; libFuzzer's own paths stay relative to the
// folder it was started in.
inline std::string scratchResources(const char* suffix, const char* group) {
    const std::filesystem::path root = scratchFolder(suffix);
    const std::filesystem::path folder = root / "Resources" / group;
    std::filesystem::create_directories(folder);
    const std::filesystem::path own = std::filesystem::current_path();
    std::filesystem::current_path(root);
    ZCFolders::instance();
    std::filesystem::current_path(own);
    return folder.string();
}

// False when the file could not be written (the input is then skipped).
inline bool writeScratch(const std::string& path, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

}  // namespace zfuzz

#pragma once
// The game's content for the benchmarks: a repository over the source tree's Resources folder
// (found from this file's place) with the given groups mounted, for as long as it lives.
#include <filesystem>
#include <initializer_list>
#include <string>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "platform/PlatformFiles.h"

namespace zbench {

class Content {
public:
    explicit Content(std::initializer_list<const char*> groups) {
        savedDir_ = plat::currentDir();
        plat::setCurrentDir(sourceDir().string());
        if (gFolders != nullptr) ZCFolders::instance().build();
        ZCFolders::instance();
        gRepository = &repository_;
        for (const char* group : groups) ok = loadResources(group) == 1 && ok;
    }
    ~Content() {
        collectResources();
        gRepository = nullptr;
        plat::setCurrentDir(savedDir_);
    }
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    static std::filesystem::path sourceDir() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

    bool ok = true;  // every group mounted

private:
    std::string savedDir_;
    ZCRepository repository_;
};

}  // namespace zbench

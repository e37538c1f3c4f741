// Cost of a zip group with many members: an archive of 2,000 small members made by the zip
// tool, mounted through the repository and every member loaded as raw bytes, then unmounted.
// Reports the time of one mount plus all loads, and of the mount alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMembers = 2000;
const char* const kGroup = "many.zip";

// A folder of its own holding Resources/many.zip, made once; the folders are built there, so
// Resources becomes the current directory.
bool prepareArchive() {
    static const bool ready = [] {
        fs::path root = fs::temp_directory_path() / ("zemvo-zip-bench-" + std::to_string(getpid()));
        fs::path stage = root / "stage";
        fs::create_directories(stage / "levels");
        fs::create_directories(root / "Resources");
        for (int i = 0; i < kMembers; ++i) {
            std::ofstream out(stage / "levels" / ("level" + std::to_string(i) + ".xml"));
            out << "<level id=\"" << i << "\"><row>1 0 1 1 0</row><row>0 1 1 0 1</row></level>\n";
        }
        std::string command = "cd '" + stage.string() + "' && zip -q -X -D -r '" +
                              (root / "Resources" / kGroup).string() + "' levels";
        if (std::system(command.c_str()) != 0) return false;
        // The first use of the folders builds them from the current directory.
        fs::current_path(root);
        ZCFolders::instance();
        static const fs::path made = root;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(made, ec);
        });
        return true;
    }();
    return ready;
}

void BM_MountAndLoadAll(benchmark::State& state) {
    if (!prepareArchive()) return state.SkipWithError("the zip tool failed");
    for (auto _ : state) {
        ZCRepository repository;
        if (repository.loadGroup(kGroup) != 1) return state.SkipWithError("mount failed");
        ZCResourceGroup* group = repository.findGroup(kGroup);
        int loaded = 0;
        for (auto& [name, entry] : group->entries) {
            if (ZCResource::load(ZCFolders::instance(), *entry) == 1) ++loaded;
            entry->freeRawData();
        }
        if (loaded != kMembers) return state.SkipWithError("a member did not load");
        repository.unloadGroup(kGroup);
    }
    state.counters["members"] = kMembers;
}
BENCHMARK(BM_MountAndLoadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MountOnly(benchmark::State& state) {
    if (!prepareArchive()) return state.SkipWithError("the zip tool failed");
    for (auto _ : state) {
        ZCRepository repository;
        if (repository.loadGroup(kGroup) != 1) return state.SkipWithError("mount failed");
        repository.unloadGroup(kGroup);
    }
}
BENCHMARK(BM_MountOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

/*
 * Shares one decoded stream per reference string through a table of file bytes, stream and count.
 * Acquiring reads the file and creates the stream on first use, then only raises the count;
 * releasing finds the entry by stream pointer and tears it down when the count reaches zero. One
 * mutex covers both paths, file reading included.
 */
#include "engine/core/SoundStreamLookup.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/ZCSoundSystem.h"
#include "engine/core/ZCSoundStream.h"

namespace {

struct Entry {
    // Must outlive the stream, which decodes from this memory; the entry sits behind a unique_ptr,
    // so moving it into the map leaves the buffer where it is.
    std::vector<unsigned char> bytes;
    ZCSoundStream* stream = nullptr;
    int references = 0;
};

std::mutex gLookupLock;
std::map<std::string, std::unique_ptr<Entry>> gEntries;

std::filesystem::path fileOf(const std::string& reference) {
    const std::filesystem::path resources = std::filesystem::current_path() / "Resources";
    // Splits at the first space only: "music theme one.ogg" becomes Resources/music/theme one.ogg.
    const auto space = reference.find(' ');
    if (space == std::string::npos) return resources / reference;
    return resources / reference.substr(0, space) / reference.substr(space + 1);
}

}  // namespace

ZCSoundStream* acquireSoundStream(const std::string& reference, int bufferCount, bool streamed) {
    std::lock_guard<std::mutex> hold(gLookupLock);
    auto found = gEntries.find(reference);
    if (found == gEntries.end()) {
        std::error_code error;
        const auto file = fileOf(reference);
        if (reference.empty() || !std::filesystem::is_regular_file(file, error)) return nullptr;
        std::ifstream in(file, std::ios::binary);
        auto entry = std::make_unique<Entry>();
        entry->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        entry->stream = createSoundStream(entry->bytes.data(), entry->bytes.size(), bufferCount, streamed);
        // A failed decode is not stored, so the next acquire tries the file again.
        if (entry->stream == nullptr) return nullptr;
        found = gEntries.emplace(reference, std::move(entry)).first;
    }
    // A new entry starts at 0 and leaves here with 1; a hit keeps the buffer count and streaming
    // mode of the first acquire.
    ++found->second->references;
    return found->second->stream;
}

void releaseSoundStream(ZCSoundStream* stream) {
    std::lock_guard<std::mutex> hold(gLookupLock);
    for (auto it = gEntries.begin(); it != gEntries.end(); ++it) {
        if (it->second->stream != stream) continue;
        if (--it->second->references > 0) return;
        // The stream goes first (out of the audio thread's list, under its lock), the bytes it
        // decodes from after it.
        if (gSoundSystem == nullptr || gSoundSystem->removeStream(stream) != 1) delete stream;
        gEntries.erase(it);
        return;
    }
}

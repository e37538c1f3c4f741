#pragma once
// The content world of the fuzz targets, set up once per process the way the game sets up its
// own: a Resources folder in memory whose "data" folder is the project's shipped content, the
// repository with the game's image, font and sound folders mounted, the renderer on the
// recording device as the repository's texture maker, and a sound system without a device as
// its sound maker.
//
// Each input reaches the repository the way content reaches the game: as a file of a folder
// group, the same file packed as "zemlzo", or a member of a zip group. After each input the
// targets' objects are gone, so clear() collects, unmounts, and stops the run when anything
// still holds a reference, a texture or a sound stream: that is a leak the sanitizer cannot see.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <minizip/zip.h>
#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCFolders.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/sound/ZCSoundSystem.h"
#include "engine/graphics/rendering/ZCRenderer.h"
#include "platform/RecordingDevice.h"
#include "tools/zemlzo/ZemlzoPack.h"

namespace zfuzz {

// How a placed file reaches the repository.
enum class Carrier {
    FILE,         // a file of a folder group, as it is
    PACKED_FILE,  // a file of a folder group, packed as "zemlzo"
    ZIP_MEMBER,   // a stored member of a zip group
};
inline constexpr Carrier ALL_CARRIERS[] = {Carrier::FILE, Carrier::PACKED_FILE, Carrier::ZIP_MEMBER};

struct PlacedFile {
    std::string name;
    const uint8_t* data;
    size_t size;
};

class FuzzResources {
public:
    // The folders of the shipped content that the game mounts and the descriptions refer to.
    static constexpr const char* SHIPPED_GROUPS[] = {
        "data/share/image/gui", "data/share/image/fx",     "data/share/image/test",
        "data/share/font",      "data/share/main/sounds",  "data/share/main/other",
        "data/share/windows",   "data",
    };

    static FuzzResources& get() {
        static FuzzResources resources;
        return resources;
    }

    // Writes `files` as the group `group` (a path below Resources) and mounts it unless
    // `mount` is false. The group's reference prefix is `group` + " ".
    void place(Carrier carrier, const std::string& group, const std::vector<PlacedFile>& files, bool mount = true) {
        std::filesystem::path path = m_resources / group;
        std::filesystem::create_directories(path.parent_path());
        if (carrier == Carrier::ZIP_MEMBER) {
            writeZip(path, files);
        } else {
            std::filesystem::create_directories(path);
            for (const PlacedFile& file : files) {
                std::vector<unsigned char> bytes(file.data, file.data + file.size);
                if (carrier == Carrier::PACKED_FILE) bytes = zemlzo::pack(bytes);
                std::ofstream(path / file.name, std::ios::binary)
                    .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            }
        }
        m_placed.push_back(group);
        if (mount) gRepository->loadGroup(group);
    }

    // Places the input as `name` of the group "in" by each carrier in turn and hands the parsed
    // document, when it parses, to `body`, holding one reference to it meanwhile; clears after
    // each carrier.
    template <class Body>
    void withEachDocument(const std::string& name, const uint8_t* data, size_t size, Body body) {
        for (Carrier carrier : ALL_CARRIERS) {
            place(carrier, "in", {{name, data, size}});
            if (pugi::xml_document* document = acquireXml("in " + name)) {
                body(*document);
                releaseXml(document);
            }
            clear();
        }
    }

    // Puts the input in place of the shipped file `relative` (below Resources/data), as it is
    // and packed as "zemlzo", runs `body` each time, and puts the shipped file back; clears
    // after each. For the files the game reads by a fixed reference.
    template <class Body>
    void withShippedFile(const std::string& relative, const uint8_t* data, size_t size, Body body) {
        const std::filesystem::path own = m_resources / "data" / relative;
        for (Carrier carrier : {Carrier::FILE, Carrier::PACKED_FILE}) {
            std::vector<unsigned char> bytes(data, data + size);
            if (carrier == Carrier::PACKED_FILE) bytes = zemlzo::pack(bytes);
            std::filesystem::remove(own);
            std::ofstream(own, std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
            body();
            clear();
            std::filesystem::remove(own);
            std::filesystem::create_symlink(m_shipped / relative, own);
        }
    }

    // After an input: collects, unmounts and removes what place() made, and stops the run when
    // an entry is still referenced or loaded, a texture is still alive or a stream still listed.
    void clear() {
        m_renderer->endFrame();
        m_renderer->beginFrame();
        m_device->clearLog();
        collectResources();
        for (const std::string& group : m_placed) {
            gRepository->unloadGroup(group);
            std::error_code ec;
            std::filesystem::remove_all(m_resources / group, ec);
        }
        m_placed.clear();
        for (ZCResourceGroup* group : gRepository->groups)
            for (const auto& [name, entry] : group->entries)
                if (entry->refCount != 0 || entry->loaded) fail("still held: " + group->name + " " + name);
        if (gRepository->groups.size() != std::size(SHIPPED_GROUPS)) fail("a placed group stayed mounted");
        if (m_renderer->textureCount() != m_textureBaseline) fail("a texture outlived its users");
        if (gSoundSystem->streamCount() != 0) fail("a sound stream outlived its users");
        gAppCallbacks.frameDelta = 0;
    }

    ZCRenderer& renderer() { return *m_renderer; }
    // The Resources folder, ending in "/".
    const std::string& folder() const { return ZCFolders::instance().resourceFolder(); }

private:
    FuzzResources() {
        std::filesystem::path root = std::filesystem::path(std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp") /
                                     ("zemvo-fuzz-world-" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        m_resources = root / "Resources";
        std::filesystem::create_directories(m_resources);
        // The shipped content, file by file: a target may put its input in place of one file
        // that the game reads by a fixed name (withShippedFile), and nothing of the source
        // tree is ever written.
        m_shipped = std::filesystem::path(ZEMVO_SOURCE_DIR) / "Resources" / "data";
        for (const auto& item : std::filesystem::recursive_directory_iterator(m_shipped)) {
            const std::filesystem::path own = m_resources / "data" / std::filesystem::relative(item.path(), m_shipped);
            if (item.is_directory()) std::filesystem::create_directories(own);
            else std::filesystem::create_symlink(item.path(), own);
        }
        std::filesystem::current_path(root);
        ZCFolders::instance();  // Resources becomes the current directory
        static const std::filesystem::path made = root;
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(made, ec);
        });

        gRepository = new ZCRepository;
        for (const char* group : SHIPPED_GROUPS) gRepository->loadGroup(group);
        auto device = std::make_unique<plat::RecordingDevice>();
        m_device = device.get();
        m_renderer = new ZCRenderer(std::move(device));
        m_renderer->init(nullptr, 0.1f, 0.0f);
        m_renderer->beginFrame();
        m_textureBaseline = m_renderer->textureCount();
        gSoundSystem = new ZCSoundSystem;  // never opened: no device, streams decode silently
    }

    static void writeZip(const std::filesystem::path& path, const std::vector<PlacedFile>& files) {
        zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
        if (!zip) return;
        for (const PlacedFile& file : files) {
            zip_fileinfo info{};
            if (zipOpenNewFileInZip64(zip, file.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, 0, 0, 0) != ZIP_OK)
                break;
            zipWriteInFileInZip(zip, file.data, static_cast<unsigned>(file.size));
            zipCloseFileInZip(zip);
        }
        zipClose(zip, nullptr);
    }

    [[noreturn]] static void fail(const std::string& what) {
        std::fprintf(stderr, "==FuzzResources== %s\n", what.c_str());
        __builtin_trap();
    }

    std::filesystem::path m_resources;
    std::filesystem::path m_shipped;
    std::vector<std::string> m_placed;
    plat::RecordingDevice* m_device = nullptr;
    ZCRenderer* m_renderer = nullptr;
    int m_textureBaseline = 0;
};

// Whether every pages file a window element names can be read: a list window reads its own
// when it is made, and one that is missing stops the game too.
inline bool pagesFilesExist(const pugi::xml_node& element) {
    for (const char* child : {"pages", "gPages"}) {
        const pugi::xml_node pages = element.child(child);
        if (!pages) continue;
        pugi::xml_document* document = acquireXml(pages.attribute("file").value());
        if (!document) return false;
        releaseXml(document);
    }
    return true;
}

}  // namespace zfuzz

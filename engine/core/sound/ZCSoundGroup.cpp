/*
 * Keeps sounds in a map sorted by name, plays them through streams borrowed from the repository,
 * and steps through them as a playlist. After load, acquireStreams must run before anything is
 * heard, since start ignores a sound without a stream. References go back through releaseStreams,
 * which has to come before clear because clear only drops the records.
 */
#include "engine/core/sound/ZCSoundGroup.h"

#include <cstdlib>

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/resources/ZCResource.h"
#include "engine/core/sound/ZCSoundStream.h"

ZCSoundGroup::~ZCSoundGroup() { clear(); }

int ZCSoundGroup::load(pugi::xml_node group) {
    for (pugi::xml_node element : group.children()) {
        if (element.type() != pugi::node_element) continue;
        auto sound = std::make_unique<ZCSound>();
        sound->name = element.attribute("name").value();
        sound->path = element.attribute("path").value();
        // pugixml's as_bool is the first-character rule: 1, t, T, y or Y is true.
        sound->streamed = element.attribute("streamed").as_bool();
        sound->bufferCount = static_cast<int>(std::strtol(element.attribute("cnt_buffers").value(), nullptr, 10));
        sound->looped = element.attribute("looped").as_bool();
        auto& slot = m_sounds[sound->name];
        // A repeated name frees the earlier record on the next line, so m_current must not keep
        // pointing at it.
        if (slot.get() == m_current) m_current = nullptr;
        slot = std::move(sound);
    }
    return 1;
}

ZCSound* ZCSoundGroup::find(const std::string& name) const {
    auto found = m_sounds.find(name);
    return found != m_sounds.end() ? found->second.get() : nullptr;
}

int ZCSoundGroup::acquireStreams() {
    if (gRepository == nullptr) return 1;
    for (auto& [name, sound] : m_sounds) {
        // A record that already has its stream is skipped, so repeated calls still count one
        // reference per record.
        if (sound->stream != nullptr) continue;
        ZCResource* entry = gRepository->find(sound->path);
        if (entry == nullptr) continue;
        // An entry that is a stream already answers it; otherwise one is made now.
        ZCSoundStream* stream = entry->getSoundStream(sound->bufferCount, sound->streamed);
        if (stream == nullptr) continue;
        ++entry->refCount;
        sound->stream = stream;
    }
    return 1;
}

int ZCSoundGroup::releaseStreams() {
    for (auto& [name, sound] : m_sounds) {
        if (sound->stream == nullptr) continue;
        if (gRepository != nullptr)
            if (ZCResource* entry = gRepository->findByData(sound->stream)) --entry->refCount;
        // Collection may free the stream from now on, so the record lets go of it.
        sound->stream = nullptr;
    }
    return 1;
}

void ZCSoundGroup::setVolume(float volume) {
    m_volume = volume;
    for (auto& [name, sound] : m_sounds)
        if (sound->stream != nullptr) sound->stream->setGain(volume);
}

void ZCSoundGroup::start(ZCSound& sound) {
    // At volume 0 nothing starts, and a later setVolume does not start it either.
    if (m_volume <= 0.0f || sound.stream == nullptr) return;
    sound.stream->stop();
    sound.stream->play();
    sound.stream->setGain(m_volume);
}

int ZCSoundGroup::play() {
    if (m_sounds.empty()) return ZEM::RESULT_ERROR;
    m_current = m_sounds.begin()->second.get();
    start(*m_current);
    m_playlist = true;
    return 1;
}

void ZCSoundGroup::advance() {
    if (!m_playlist || m_current == nullptr) return;
    if (m_current->stream != nullptr && m_current->stream->isPlaying()) return;
    // Order is by name, not by file: "10" comes before "2". After the last name upper_bound gives
    // end and the list wraps to the first, so a lone sound repeats.
    auto next = m_sounds.upper_bound(m_current->name);
    if (next == m_sounds.end()) next = m_sounds.begin();
    m_current = next->second.get();
    start(*m_current);
}

void ZCSoundGroup::clear() {
    m_sounds.clear();
    // m_playlist stays set; the null pointer is what keeps advance idle until play runs again.
    m_current = nullptr;
}

/*
 * Builds groups from XML, starts effects by name and drives playlists from a frame timer; the map
 * owns the groups, so a pointer from findGroup lasts only until clear or until a load replaces
 * that name.
 */
#include "engine/core/sound/ZCSoundBank.h"

#include "engine/core/app/ZE_RESULT.h"
#include "engine/core/app/ZS_APP_CALLBACKS.h"

ZCSoundBank::~ZCSoundBank() { clear(); }

int ZCSoundBank::load(pugi::xml_node sound) {
    for (pugi::xml_node element : sound.children()) {
        if (element.type() != pugi::node_element) continue;
        auto group = std::make_unique<ZCSoundGroup>();
        group->load(element);
        m_groups[element.attribute("name").value()] = std::move(group);
    }
    return 1;
}

ZCSoundGroup* ZCSoundBank::findGroup(const std::string& name) const {
    auto found = m_groups.find(name);
    return found != m_groups.end() ? found->second.get() : nullptr;
}

int ZCSoundBank::playSound(const std::string& name) {
    ZCSoundGroup* group = findGroup("sounds");
    if (group == nullptr) return ZEM::RESULT_ERROR;
    ZCSound* sound = group->find(name);
    if (sound == nullptr || sound->stream == nullptr) return ZEM::RESULT_ERROR;
    // The answer is 1 even at group volume 0, where start returns without playing.
    group->start(*sound);
    return 1;
}

void ZCSoundBank::update() { update(gAppCallbacks.frameDelta); }

void ZCSoundBank::update(float frameStep) {
    if (!m_timerEnabled) return;
    m_elapsed += frameStep;
    if (m_elapsed < m_checkInterval) return;
    // The overshoot is dropped: with an interval of 1 and steps of 0.4, the third step reaches 1.2
    // and the count restarts at 0, not 0.2.
    m_elapsed = 0.0f;
    for (auto& [name, group] : m_groups)
        if (group->isPlaylist()) group->advance();
}

void ZCSoundBank::setCheckInterval(float seconds) {
    m_checkInterval = seconds;
    m_elapsed = 0.0f;
}

void ZCSoundBank::clear() { m_groups.clear(); }

// sound.xml as the game loads it: the file in a folder or zip group, read by the sound bank; the
// streams of every group acquired from the shipped sounds, the group's volume set, the playlist
// started and advanced by the bank's timer, every sound played by name, and the streams given
// back before the bank is cleared.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/core/resources/ZCRepository.h"
#include "engine/core/sound/ZCSoundBank.h"
#include "engine/core/sound/ZCSoundGroup.h"
#include "fuzz/FuzzResources.h"

namespace {

void play(pugi::xml_node sound) {
    ZCSoundBank bank;
    bank.load(sound);
    for (pugi::xml_node groupElement : sound.children()) {
        ZCSoundGroup* group = bank.findGroup(groupElement.attribute("name").value());
        if (group == nullptr) continue;
        group->acquireStreams();
        group->setVolume(0.5f);
        group->play();
        group->advance();
        for (pugi::xml_node soundElement : groupElement.children())
            bank.playSound(soundElement.attribute("name").value());
    }
    bank.setTimerEnabled(true);
    bank.setCheckInterval(0.1f);
    for (int i = 0; i < 10; ++i) bank.update(0.05f);
    for (pugi::xml_node groupElement : sound.children())
        if (ZCSoundGroup* group = bank.findGroup(groupElement.attribute("name").value())) group->releaseStreams();
    bank.clear();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument(
        "sound.xml", data, size, [](pugi::xml_document& document) { play(document.child("sound")); });
    return 0;
}

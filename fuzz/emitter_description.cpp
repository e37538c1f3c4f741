// Particle emitter descriptions as the game loads them: a file of a folder or zip group read by
// an emitter, its texture taken from the shipped images, the system run for a burst and a
// second of updates and drawn through the renderer each step; a copy runs too.
#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/resources/ZCRepository.h"
#include "engine/core/text/gRandomState.h"
#include "engine/graphics/particles/G_PARTICLES.h"
#include "engine/graphics/particles/ZS_EMITTER_DESCRIPTION.h"
#include "fuzz/FuzzResources.h"

namespace {

void run(pugi::xml_node element) {
    ZEM::ZS_EMITTER_DESCRIPTION description;
    description.read(element);

    gRandomState = 0;
    ZEM::G_PARTICLES emitter;
    emitter.load(element);
    emitter.acquireTexture();
    ZEM::ZC_PARTICLE_SYSTEM_EX& system = emitter.system();
    system.emitting = true;
    for (int i = 0; i < 20; ++i) {
        system.sinceLastEmission = system.interval;
        system.emit();
    }
    gAppCallbacks.frameDelta = 1.0f / 20;
    for (int i = 0; i < 20; ++i) {
        system.update();
        system.draw();
    }
    ZEM::G_PARTICLES copy(emitter);
    copy.acquireTexture();
    copy.system().update();
    copy.system().draw();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zfuzz::FuzzResources::get().withEachDocument(
        "in.xml", data, size, [](pugi::xml_document& document) { run(document.document_element()); });
    return 0;
}

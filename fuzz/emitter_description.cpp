// Particle emitter descriptions: parsed as the repository parses XML, read by an emitter, and
// the system run for a burst and a second of updates (no renderer: nothing is drawn).
#include <cstdint>

#include <pugixml.hpp>

#include "engine/core/app/ZS_APP_CALLBACKS.h"
#include "engine/core/text/gRandomState.h"
#include "engine/graphics/particles/G_PARTICLES.h"
#include "engine/graphics/particles/ZS_EMITTER_DESCRIPTION.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    if (!document.load_buffer(data, size)) return 0;
    ZEM::ZS_EMITTER_DESCRIPTION description;
    description.read(document.document_element());

    gRandomState = 0;
    ZEM::G_PARTICLES emitter;
    emitter.load(document.document_element());
    ZEM::ZC_PARTICLE_SYSTEM_EX& system = emitter.system();
    system.emitting = true;
    for (int i = 0; i < 20; ++i) {
        system.sinceLastEmission = system.interval;
        system.emit();
    }
    gAppCallbacks.frameDelta = 1.0f / 20;
    for (int i = 0; i < 20; ++i) system.update();
    ZEM::G_PARTICLES copy(emitter);
    copy.system().update();
    gAppCallbacks.frameDelta = 0;
    return 0;
}

#pragma once
// A particle emitter of the effect settings: a named texture of the repository and a particle
// system with sizes and accelerations, read from an emitter element.
//
// A copy (the bonus coin copies a template emitter for every bonus cell) keeps every setting
// but starts with no particles and the default texture, and takes its own texture reference
// when it acquires it.
#include <pugixml.hpp>

#include <string>

#include "engine/graphics/particles/ZC_PARTICLE_SYSTEM_EX.h"

namespace ZEM {

class G_PARTICLES {
public:
    G_PARTICLES();
    G_PARTICLES(const G_PARTICLES& prototype);
    G_PARTICLES& operator=(const G_PARTICLES&) = delete;
    virtual ~G_PARTICLES();

    // Reads the emitter description; true when it came through to "endColor".
    bool load(pugi::xml_node element);
    void acquireTexture();
    void releaseTexture();

    const std::string& textureName() const { return m_name; }
    ZC_PARTICLE_SYSTEM_EX& system() { return m_system; }
    const ZC_PARTICLE_SYSTEM_EX& system() const { return m_system; }

private:
    bool holdsRealTexture() const;

    std::string m_name;
    ZC_PARTICLE_SYSTEM_EX m_system;
};

}  // namespace ZEM

#pragma once
// The engine's drawable picture: a quad whose texture is a named resource of the repository,
// taken and given back by reference count, with a size (by default the texture's), a hot spot
// and a transform, described in XML by sprite elements.
#include <pugixml.hpp>

#include <string>

#include "engine/graphics/drawables/ZC_MESH.h"

namespace ZEM {

class G_SPRITE {
public:
    G_SPRITE();
    explicit G_SPRITE(const std::string& textureName);
    explicit G_SPRITE(pugi::xml_node element);
    G_SPRITE(const G_SPRITE& other);
    G_SPRITE& operator=(const G_SPRITE& other);
    virtual ~G_SPRITE();

    // Reads a sprite element; false for a missing element. Sets only the texture's name: the
    // texture itself is taken by acquireTexture.
    virtual bool load(pugi::xml_node element);
    virtual void acquireTexture();
    virtual void releaseTexture();

    void setTexture(ZS_TEXTURE* texture);
    void setTextureName(const std::string& name);
    void setHotSpot(float x, float y, int hotSpot);
    // Makes `hotSpot` (0 to 8) the sprite's own anchor: the pivot is set from it now and again
    // whenever the texture or the size changes (setHotSpot moves the pivot only until then).
    void setAnchor(int hotSpot);
    // Draws on `transform` from now on, which stays its owner's; a transform the sprite owned
    // is deleted. Null gives the sprite a new transform of its own.
    void shareTransform(ZS_TRANSFORM3* transform);
    // Size in pixels; the vertices are placed and the pivot set from the hot spot again.
    void setSize(float width, float height);
    // Texture coordinates that repeat the texture over the sprite's size (with wrap addressing).
    void tileTexCoords();
    // From now on the texture repeats at its own size over the sprite's size, with wrap
    // addressing both ways, measured again whenever the texture or the size changes (a small
    // tile can so cover the screen). Off by default.
    void setTiled(bool tiled);
    bool tiled() const { return m_tiled; }
    void setTexCoords(float u0, float v0, float u1, float v1);
    void setColor(uint32_t argb);
    void draw();
    // Whether the mouse is over the sprite's rectangle (rotation and scale are ignored).
    bool containsCursor() const;

    bool hasRealTexture() const;
    const std::string& textureName() const { return m_name; }
    float width() const { return m_width; }
    float height() const { return m_height; }
    int hotSpot() const { return m_hotSpot; }
    ZS_TRANSFORM3* transform() const { return m_mesh.transform; }
    ZC_MESH& mesh() { return m_mesh; }
    const ZC_MESH& mesh() const { return m_mesh; }

protected:
    void placeVertices();
    void applyHotSpot();

    ZC_MESH m_mesh;
    std::string m_name;
    float m_width = -1;
    float m_height = -1;
    int m_hotSpot = 4;
    bool m_ownsTransform = true;
    bool m_tiled = false;

private:
    void applyTiling();
    void init();
    // Back to a new sprite's state on the same vertex array.
    void reset();
    void copyFrom(const G_SPRITE& other);
    void destroy();
};

// The texture of the repository entry `name` with one more reference on the entry, or the
// renderer's default texture (not counted) when there is no such entry or it is no texture.
ZS_TEXTURE* acquireNamedTexture(const std::string& name);

}  // namespace ZEM

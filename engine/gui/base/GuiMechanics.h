#pragma once
// What every widget does the same way: taking its textures from the repository by name and
// giving them back (the renderer's default texture stands in for a missing one and is never
// counted), writing its alpha into its vertices, building a quad on one frame of a strip, and
// making a bitmap font from a font description.
#include <cstdint>
#include <string>

#include "engine/core/geometry/ZS_TRANSFORM3.h"
#include "engine/graphics/drawables/ZC_MESH.h"
#include "engine/graphics/drawables/ZC_QUAD.h"
#include "engine/graphics/fonts/ZCBitmapFont.h"
#include "engine/graphics/rendering/ZS_TEXTURE.h"

// The renderer's default texture (null without a renderer).
ZEM::ZS_TEXTURE* guiDefaultTexture();

// The texture of the resource `name` with one more reference on its entry; the default texture
// when the name finds nothing that loads as a texture.
ZEM::ZS_TEXTURE* acquireGuiTexture(const std::string& name);

// A quad still on the default texture takes the texture of `name` (the textures of a loaded
// widget stay as they are, so loading twice adds no reference).
void rebindGuiTexture(ZEM::ZC_QUAD* quad, const std::string& name);
// A quad on a real texture gives it back to the repository and takes the default texture.
void unbindGuiTexture(ZEM::ZC_QUAD* quad);

// 255 from 1.0 up, 0 at 0 and below (and for NaN), else alpha x 255 rounded.
std::uint8_t alphaByte(float alpha);
// The alpha byte into the top byte of the colour of every vertex of the mesh.
void applyAlphaByte(ZEM::ZC_MESH* mesh, float alpha);

float sqrtFloat(float value);

// Whether the input state's left-button counter holds `state` (a ZE_KEY_STATE); false without
// an input state.
bool leftButtonIs(std::uint8_t state);
// The input state's cursor as floats; false, with x and y untouched, without an input state.
bool readGuiCursor(float& x, float& y);

// A quad on the whole texture at its size, drawn on `transform` (null: a transform of its own),
// even when there is no texture to set it up from.
ZEM::ZC_QUAD* createGuiQuad(ZEM::ZS_TEXTURE* texture, ZEM::ZS_TRANSFORM3* transform);

// The bitmap font of the "font" element of the XML description `descriptionName` on the page
// texture `textureName`, its glyphs in `argb`; null when there is no such description (told
// on stderr, once per file and run).
ZCBitmapFont* createGuiBitmapFont(const std::string& descriptionName, const std::string& textureName, std::uint32_t argb);

// A quad on the texture of `name` and `transform`, one frame of a strip of `frames` equal frames
// wide and the texture's height, anchored at its centre, showing frame `frame`.
ZEM::ZC_QUAD* createStripQuad(const std::string& name, ZEM::ZS_TRANSFORM3* transform, int frames, int frame);

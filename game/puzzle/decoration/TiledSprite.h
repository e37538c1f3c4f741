#pragma once
// The field decoration's repeating pictures (the clue strips' backgrounds, the highlight bars):
// a sprite sized to any width and height whose texture repeats over it instead of stretching.
#include "engine/graphics/drawables/G_SPRITE.h"

// The sprite's quad becomes width x height with its hot spot applied again; its texture
// coordinates run from 0 to trunc(width) / texture width and trunc(height) / texture height,
// with wrap addressing both ways, so the texture repeats at its own size. Call it again once the
// sprite holds its real texture: the repeat is measured against the texture it has.
void sizeTiled(ZEM::G_SPRITE& sprite, float width, float height);

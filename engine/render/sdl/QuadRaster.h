#pragma once

#include "engine/base/Types.h"
#include "engine/render/Image.h"

#include <SDL.h>

namespace eng::sdl {

// Half-open pixel box that drawing stays inside.
struct PixelBox {
    int x0, y0, x1, y1;
};

// Draws a texture region mapped by an affine quad straight into an ARGB8888 surface: nearest
// texel read at each pixel's centre, tint multiplied in, alpha-blended like SDL_BLENDMODE_BLEND.
// `pixel` and `uv` hold the quad's corners (bottom-left, bottom-right, top-right, top-left) on
// screen and in the texture's pixels; texels outside `region` are never read.
void rasterQuad(SDL_Surface* target, const PixelBox& clip, const Image& texture, const SDL_Rect& region,
                const SDL_FPoint pixel[4], const SDL_FPoint uv[4], Color4B tint);

}  // namespace eng::sdl

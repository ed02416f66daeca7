/*
 * Fills a quad row by row. One affine map from screen pixels to texels is worked out per call from
 * the edges leaving corner 0; each row then finds its span where its centre line crosses the
 * outline and steps through the texture in fixed point. The clip box must lie inside the target
 * and the region inside the texture, since neither is checked here.
 */
#include "engine/render/sdl/QuadRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng::sdl {

namespace {

// x / 255, rounded, for x in 0..255*255.
inline uint32_t div255(uint32_t x) {
    // Avoids a division: 65025 gives (65153 + 254) >> 8 = 255, and 128 gives (256 + 1) >> 8 = 1.
    return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// Texture positions stay far below 2^15 texels, so 16.16 holds them.
inline int32_t toFixed(float v) {
    return static_cast<int32_t>(std::lround(v * 65536.f));
}

}  // namespace

void rasterQuad(SDL_Surface* target, const PixelBox& clip, const Image& texture, const SDL_Rect& region,
                const SDL_FPoint pixel[4], const SDL_FPoint uv[4], Color4B tint) {
    const float ex = pixel[1].x - pixel[0].x, ey = pixel[1].y - pixel[0].y;
    const float fx = pixel[3].x - pixel[0].x, fy = pixel[3].y - pixel[0].y;
    const float det = ex * fy - fx * ey;
    // A zero determinant means the quad has collapsed to a line or point, so the inverse below
    // does not exist.
    if (det == 0.f || region.w <= 0 || region.h <= 0) return;
    // Texture position per screen pixel step, from the inverse of the quad's edge matrix.
    const float dadx = fy / det, dady = -fx / det, dbdx = -ey / det, dbdy = ex / det;
    const float du1 = uv[1].x - uv[0].x, dv1 = uv[1].y - uv[0].y;
    const float du3 = uv[3].x - uv[0].x, dv3 = uv[3].y - uv[0].y;
    const float dudx = dadx * du1 + dbdx * du3, dudy = dady * du1 + dbdy * du3;
    const float dvdx = dadx * dv1 + dbdx * dv3, dvdy = dady * dv1 + dbdy * dv3;

    float minY = pixel[0].y, maxY = pixel[0].y;
    for (int i = 1; i < 4; ++i) {
        minY = std::min(minY, pixel[i].y);
        maxY = std::max(maxY, pixel[i].y);
    }
    // A row is drawn when its centre lies in [minY, maxY): 2.3 to 5.5 covers rows 2 to 4. Quads
    // that share an edge therefore do not both draw the pixels along it. Columns follow the same
    // rule.
    const int yStart = std::max(clip.y0, static_cast<int>(std::ceil(minY - 0.5f)));
    const int yEnd = std::min(clip.y1, static_cast<int>(std::ceil(maxY - 0.5f)));

    const int texW = texture.getWidth();
    const uint8_t* texels = texture.getPixels().data();
    const int rx0 = region.x, rx1 = region.x + region.w - 1;
    const int ry0 = region.y, ry1 = region.y + region.h - 1;
    const uint32_t tr = tint.r, tg = tint.g, tb = tint.b, ta = tint.a;
    const int32_t du = toFixed(dudx), dv = toFixed(dvdx);

    SDL_LockSurface(target);
    for (int y = yStart; y < yEnd; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        // Where this row's centre line crosses the quad's edges.
        float left = 0.f, right = 0.f;
        int crossings = 0;
        for (int i = 0; i < 4; ++i) {
            const SDL_FPoint& a = pixel[i];
            const SDL_FPoint& b = pixel[(i + 1) % 4];
            // Horizontal edges never pass this half-open test, so the division below cannot be by
            // zero.
            if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y)) {
                const float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
                left = crossings == 0 ? x : std::min(left, x);
                right = crossings == 0 ? x : std::max(right, x);
                ++crossings;
            }
        }
        if (crossings < 2) continue;
        const int xStart = std::max(clip.x0, static_cast<int>(std::ceil(left - 0.5f)));
        const int xEnd = std::min(clip.x1, static_cast<int>(std::ceil(right - 0.5f)));
        if (xStart >= xEnd) continue;

        const float ox = static_cast<float>(xStart) + 0.5f - pixel[0].x;
        const float oy = yc - pixel[0].y;
        // 16.16 fixed point along the row: no float-to-int rounding per pixel.
        int32_t u = toFixed(uv[0].x + dudx * ox + dudy * oy);
        int32_t v = toFixed(uv[0].y + dvdx * ox + dvdy * oy);
        // The pitch is in bytes, so it is applied before the cast to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
        for (int x = xStart; x < xEnd; ++x, u += du, v += dv) {
            // Rounding can carry a step just past the region; the clamp keeps neighbouring
            // pictures of a sheet from showing at the border.
            const int tx = std::clamp(u >> 16, rx0, rx1);
            const int ty = std::clamp(v >> 16, ry0, ry1);
            const uint8_t* s = texels + (static_cast<size_t>(ty) * texW + tx) * 4;
            const uint32_t sa = div255(s[3] * ta);
            if (sa == 0) continue;
            const uint32_t sr = div255(s[0] * tr), sg = div255(s[1] * tg), sb = div255(s[2] * tb);
            if (sa == 255) {
                row[x] = 0xFF000000u | (sr << 16) | (sg << 8) | sb;
                continue;
            }
            // Source colour is weighted by its alpha, the old pixel by the rest: 200 at alpha 128
            // over 100 gives (25600 + 12700) / 255, about 150. Over an opaque pixel, alpha comes
            // to 128 + 127 = 255, so the target stays opaque.
            const uint32_t d = row[x];
            const uint32_t inv = 255 - sa;
            const uint32_t r = div255(sr * sa + ((d >> 16) & 0xFF) * inv);
            const uint32_t g = div255(sg * sa + ((d >> 8) & 0xFF) * inv);
            const uint32_t b = div255(sb * sa + (d & 0xFF) * inv);
            const uint32_t a = sa + div255((d >> 24) * inv);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(target);
}

}  // namespace eng::sdl

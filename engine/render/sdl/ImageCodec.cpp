#include "engine/render/sdl/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace eng::sdl {

std::optional<Image> decodeImage(const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0) return std::nullopt;
    // Decoders are set up once, before pictures decode on several threads at a time.
    static std::once_flag decoders;
    std::call_once(decoders, [] { IMG_Init(IMG_INIT_PNG); });
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr) return std::nullopt;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (loaded == nullptr) return std::nullopt;
    // Pictures with alpha usually decode as RGBA already: no conversion pass for them.
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (rgba == nullptr) return std::nullopt;
    }

    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        std::memcpy(pixels.data() + static_cast<size_t>(y) * w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    Image image(w, h, std::move(pixels));
    if (image.isEmpty()) return std::nullopt;
    return image;
}

bool encodePng(const Image& image, const std::string& fullPath) {
    if (image.isEmpty()) return false;
    // SDL only reads from the buffer here; the cast is for its C signature.
    auto* pixels = const_cast<uint8_t*>(image.getPixels().data());
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, image.getWidth(), image.getHeight(), 32,
                                                              image.getWidth() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return false;
    const bool ok = IMG_SavePNG(surface, fullPath.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace eng::sdl

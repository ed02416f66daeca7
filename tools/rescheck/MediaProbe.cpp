/*
 * Checks media files by opening them with the SDL libraries. The constructor starts the libraries
 * and records why audio is unavailable instead of failing, so pictures and fonts can still be
 * probed on a machine without working sound. Each probe frees what it loaded before returning and
 * explains a failure through its error argument.
 */
#include "tools/rescheck/MediaProbe.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <set>
#include <vector>

namespace rescheck {
namespace {

// Code points of UTF-8 text; a malformed byte stands for U+FFFD, which no font is asked for
// by accident: it is reported like any other missing character.
std::vector<Uint32> decodeUtf8(const std::string& text) {
    std::vector<Uint32> out;
    for (size_t i = 0; i < text.size();) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a character.
        const int extra = b < 0x80           ? 0
                          : (b >> 5) == 0x6  ? 1
                          : (b >> 4) == 0xe  ? 2
                          : (b >> 3) == 0x1e ? 3
                                             : -1;
        // The last continuation byte, at i + extra, must still lie inside the text, so a sequence
        // cut off at the end counts as malformed.
        if (extra < 0 || i + extra >= text.size()) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The shifted mask keeps the lead byte's payload bits. For E3 81 82 it leaves 3, and the
        // loop turns that into 0xC1 and then 0x3042.
        Uint32 c = extra == 0 ? b : (b & (0x3f >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char cont = static_cast<unsigned char>(text[i + k]);
            ok = ok && (cont & 0xc0) == 0x80;
            c = (c << 6) | (cont & 0x3f);
        }
        out.push_back(ok ? c : 0xfffd);
        // After a bad sequence only one byte is passed over, so a valid character starting right
        // behind it is still read.
        i += ok ? extra + 1 : 1;
    }
    return out;
}

}  // namespace

MediaProbe::MediaProbe() {
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    // Decoding needs no loudspeaker: without a choice of the caller, take the silent driver.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    // SDL picks the audio driver during this call, so the environment variable has to be set
    // before it.
    if (SDL_Init(SDL_INIT_AUDIO) != 0) {
        m_audioError = std::string("no audio: ") + SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        m_audioError = std::string("cannot open audio (try SDL_AUDIODRIVER=dummy): ") + Mix_GetError();
        return;
    }
    m_audioOpen = true;
}

MediaProbe::~MediaProbe() {
    // The device is closed only if it was opened, and SDL itself shuts down last because the other
    // libraries rest on it.
    if (m_audioOpen) Mix_CloseAudio();
    Mix_Quit();
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

std::optional<MediaProbe::ImageSize> MediaProbe::decodeImage(const std::string& path,
                                                             std::string& error) const {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        error = std::string("does not decode: ") + IMG_GetError();
        return std::nullopt;
    }
    ImageSize size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (size.width <= 0 || size.height <= 0) {
        error = "decodes to an empty picture";
        return std::nullopt;
    }
    return size;
}

bool MediaProbe::decodeSound(const std::string& path, std::string& error) const {
    // The reason stored by the constructor is repeated for each sound, so a missing device is not
    // mistaken for a broken file.
    if (!m_audioOpen) {
        error = m_audioError;
        return false;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        error = std::string("does not decode: ") + Mix_GetError();
        return false;
    }
    // The length is read before the chunk is freed. A file can load without error and still hold
    // no samples.
    const bool empty = chunk->alen == 0;
    Mix_FreeChunk(chunk);
    if (empty) {
        error = "decodes to no samples";
        return false;
    }
    // Music goes through the streaming decoder, which the engine uses for it.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        error = std::string("does not open as music: ") + Mix_GetError();
        return false;
    }
    Mix_FreeMusic(music);
    return true;
}

bool MediaProbe::openFont(const std::string& path, const std::string& sample, std::string& error) const {
    // The point size has no bearing on which characters the font provides.
    TTF_Font* font = TTF_OpenFont(path.c_str(), 24);
    if (!font) {
        error = std::string("does not open: ") + TTF_GetError();
        return false;
    }
    std::string missing;
    int missingCount = 0;
    std::set<Uint32> seen;
    for (Uint32 c : decodeUtf8(sample)) {
        // Control characters such as line breaks are not drawn, and the set makes a repeated
        // character count once.
        if (c < 0x20 || !seen.insert(c).second || TTF_GlyphIsProvided32(font, c)) continue;
        // Each missing character is counted but only the first eight are spelled out: ten missing
        // give "lacks 10" followed by eight codes.
        if (++missingCount <= 8) {
            char code[16];
            SDL_snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
            missing += code;
        }
    }
    TTF_CloseFont(font);
    if (missingCount > 0) {
        error = "lacks " + std::to_string(missingCount) + " character(s) it must draw:" + missing;
        return false;
    }
    return true;
}

}  // namespace rescheck

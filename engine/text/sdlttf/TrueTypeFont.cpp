/*
 * Opens font faces with SDL_ttf, measures single lines of text and renders them to RGBA images. A
 * request resolves the file name, then looks in a process-wide cache of faces. On a miss it maps
 * the file, or reuses a mapping another size still holds, and opens a face on those bytes.
 * Measuring and rendering then go straight to the opened face.
 */
#include "engine/text/TrueTypeFont.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/fs/MappedFile.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace eng {

struct TrueTypeFont::Impl {
    // The face reads its glyphs from the file's bytes for as long as it lives.
    std::shared_ptr<const MappedFile> file;
    // Closed in the destructor body, which runs before the members are destroyed, so `file` still
    // holds the bytes while SDL_ttf shuts the face down.
    TTF_Font* font = nullptr;

    ~Impl() {
        if (font) TTF_CloseFont(font);
    }
};

namespace {

// The static initialiser runs once, so a failed start is logged once and remembered: later calls
// return false without trying again.
bool ensureInit() {
    static const bool ready = [] {
        if (TTF_Init() != 0) {
            logError("text: SDL_ttf could not start: %s", TTF_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

struct Cache {
    // Font files by full path, shared by the sizes of one file and let go with the last of them.
    std::map<std::string, std::weak_ptr<const MappedFile>> files;
    // Strong references with no removal, so a face once opened stays for the rest of the run, and
    // its mapped file with it.
    std::map<std::pair<std::string, int>, std::shared_ptr<TrueTypeFont>> faces;
};

Cache& cache() {
    // Never destroyed: labels released at exit may still hold faces.
    static auto* instance = new Cache();
    return *instance;
}

}  // namespace

TrueTypeFont::TrueTypeFont(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

TrueTypeFont::~TrueTypeFont() = default;

std::shared_ptr<TrueTypeFont> TrueTypeFont::get(const std::string& fontFile, int pixelSize) {
    if (pixelSize <= 0) {
        logError("text: font size %d for %s", pixelSize, fontFile.c_str());
        return nullptr;
    }
    if (!ensureInit()) return nullptr;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(fontFile);
    if (fullPath.empty()) {
        logWarning("missing resource: %s", fontFile.c_str());
        return nullptr;
    }
    Cache& c = cache();
    // Keyed by the resolved path, so two names that lead to the same file share one face per size.
    const auto key = std::make_pair(fullPath, pixelSize);
    if (auto it = c.faces.find(key); it != c.faces.end()) return it->second;

    // A reference into the map, so the assignment below fills the entry. If opening the face
    // fails, the local `file` goes away and this weak pointer expires; the next request maps the
    // file afresh.
    std::weak_ptr<const MappedFile>& known = c.files[fullPath];
    std::shared_ptr<const MappedFile> file = known.lock();
    if (!file) {
        std::optional<MappedFile> opened = MappedFile::open(fullPath);
        if (!opened) return nullptr;
        file = std::make_shared<const MappedFile>(std::move(*opened));
        known = file;
    }
    // The stream reads the mapped bytes in place, without a copy. The 1 passed to TTF_OpenFontRW
    // hands the stream over, and SDL_ttf closes it on failure too, so it is not freed here.
    SDL_RWops* stream = SDL_RWFromConstMem(file->data(), static_cast<int>(file->size()));
    TTF_Font* font = stream ? TTF_OpenFontRW(stream, 1, pixelSize) : nullptr;
    if (!font) {
        logError("text: %s is not a usable font: %s", fontFile.c_str(), TTF_GetError());
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->file = std::move(file);
    impl->font = font;
    // The constructor is private, so std::make_shared could not reach it.
    std::shared_ptr<TrueTypeFont> face(new TrueTypeFont(std::move(impl)));
    c.faces.emplace(key, face);
    return face;
}

float TrueTypeFont::measure(const std::string& text) const {
    if (text.empty()) return 0.f;
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(m_impl->font, text.c_str(), &w, &h) != 0) return 0.f;
    return static_cast<float>(w);
}

int TrueTypeFont::getHeight() const {
    return TTF_FontHeight(m_impl->font);
}

int TrueTypeFont::getLineSkip() const {
    return TTF_FontLineSkip(m_impl->font);
}

Image TrueTypeFont::renderLine(const std::string& text) const {
    if (text.empty()) return Image{};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(m_impl->font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) {
        logWarning("text: could not render \"%s\": %s", text.c_str(), TTF_GetError());
        return Image{};
    }
    // RGBA32 means the bytes lie in memory as R, G, B, A on either endianness, whatever layout the
    // renderer chose.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return Image{};
    const int w = rgba->w;
    const int h = rgba->h;
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface row may be padded: `pitch` can exceed w * 4, while the
    // image's rows are packed.
    for (int y = 0; y < h; ++y) {
        std::memcpy(&pixels[static_cast<size_t>(y) * w * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return Image(w, h, std::move(pixels));
}

}  // namespace eng

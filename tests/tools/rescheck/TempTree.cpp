/*
 * Gives a test its own directory tree: the constructor makes an empty root, the writers fill it
 * with text files and one-colour PNGs, and the destructor deletes it.
 */
#include "TempTree.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <stdexcept>

TempTree::TempTree() {
    // The process id separates test programs running at once; the counter separates trees within
    // one process.
    static std::atomic<int> counter{0};
    m_root = std::filesystem::path(MIREL_BINARY_DIR) / "test-scratch" /
             ("rescheck-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so an interrupted run may have left a directory of this name.
    std::filesystem::remove_all(m_root);
    std::filesystem::create_directories(m_root);
}

TempTree::~TempTree() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(m_root, ec);
}

void TempTree::write(const std::string& relative, const std::string& content) const {
    const auto p = m_root / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

void TempTree::writePng(const std::string& relative, int width, int height) const {
    const auto p = m_root / relative;
    std::filesystem::create_directories(p.parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) throw std::runtime_error(SDL_GetError());
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 80, 255));
    const int rc = IMG_SavePNG(s, p.string().c_str());
    // Freed before rc is tested, so the throw below cannot leak the surface.
    SDL_FreeSurface(s);
    if (rc != 0) throw std::runtime_error(IMG_GetError());
}

#pragma once

#include <filesystem>

// Writes a short 16-bit mono silent WAV file: a sound both SDL_mixer loaders accept.
bool writeSilentWav(const std::filesystem::path& path, double seconds = 0.25);

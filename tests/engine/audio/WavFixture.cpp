/*
 * Builds a complete WAV file in memory, the header fields in order and then zero samples, and
 * writes it to disk in one go.
 */
#include "WavFixture.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// Lowest byte first, the order RIFF requires, whatever the byte order of the host.
void put32(std::vector<char>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void put16(std::vector<char>& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool writeSilentWav(const std::filesystem::path& path, double seconds) {
    constexpr uint32_t rate = 22050;
    // The fraction is cut off: 0.25 s gives 5512 samples and so 11024 data bytes.
    const auto samples = static_cast<uint32_t>(rate * seconds);
    const uint32_t dataBytes = samples * 2;
    std::vector<char> out{'R', 'I', 'F', 'F'};
    // The RIFF size counts what follows this field: 36 header bytes plus the samples.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, rate);
    put32(out, rate * 2);
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    out.resize(out.size() + dataBytes, 0);
    std::ofstream file(path, std::ios::binary);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A stream that failed to open stays failed, so a missing directory yields false.
    return static_cast<bool>(file);
}

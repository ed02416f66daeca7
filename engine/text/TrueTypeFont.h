#pragma once

#include "engine/render/Image.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {

// A TrueType (or OpenType with TrueType outlines) face at one pixel size. Faces are shared:
// every label asking for the same file and size gets the same one.
class TrueTypeFont {
public:
    // Null, with a log line, when the file is missing or not a font.
    [[nodiscard]] static std::shared_ptr<TrueTypeFont> get(const std::string& fontFile, int pixelSize);

    ~TrueTypeFont();
    TrueTypeFont(const TrueTypeFont&) = delete;
    TrueTypeFont& operator=(const TrueTypeFont&) = delete;

    // Advance width of one line of UTF-8 text, in pixels.
    [[nodiscard]] float measure(const std::string& text) const;
    // Height of a rendered line (ascent + descent).
    [[nodiscard]] int getHeight() const;
    // The face's recommended distance between baselines.
    [[nodiscard]] int getLineSkip() const;
    // One line, white with the glyph coverage in alpha, getHeight() rows; empty for "".
    [[nodiscard]] Image renderLine(const std::string& text) const;

private:
    struct Impl;
    explicit TrueTypeFont(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace eng

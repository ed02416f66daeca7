#pragma once

#include "engine/base/Types.h"

#include <string>
#include <vector>

// The small XML markup of the help, terms and commercial-transactions documents: top-level
// `p` paragraphs (attributes `color`, an integer in any C base, and `size`, added to 32) and
// `hr` gaps; other elements are skipped.
class DocumentMarkup {
public:
    static constexpr float BASE_FONT_SIZE = 32;
    static constexpr float GAP_HEIGHT = 32;

    struct Block {
        enum class Kind { Paragraph, Gap };
        Kind kind = Kind::Paragraph;
        std::string text;
        eng::Color4B color = eng::Color4B::BLACK;
        // The whole font size, the fraction of `size` dropped.
        int fontSize = static_cast<int>(BASE_FONT_SIZE);
    };

    // The blocks in document order; false (and `error` set) when the text is not well-formed XML.
    static bool parse(const std::string& text, std::vector<Block>& blocks, std::string& error);
};

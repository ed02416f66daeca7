/*
 * Turns document text into a flat list of paragraph and gap blocks for a screen to lay out. The
 * XML is checked as a whole first, then its top-level elements are walked in order, with the two
 * helpers turning attribute text into numbers.
 */
#include "home/sub/DocumentMarkup.h"

#include "framework/sys/Decimal.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Any C base ("0xff0000" works); not a number reads as 0.
long readColor(const char* text) {
    if (!text) return 0;
    // Base 0 lets the prefix decide, so a leading zero means octal: "010" reads as 8.
    return std::strtol(text, nullptr, 0);
}

// The base plus the size given; a size that leaves no readable font (or none at all) keeps the base.
int fontSizeFor(const char* text) {
    constexpr float kLargest = 512;
    const float size = DocumentMarkup::BASE_FONT_SIZE + ruk::sys::readDecimal(text);
    // With a base of 32, a size of 8.5 gives 40.5 and then 40, while -31.5 gives 0.5, which is
    // under 1, and falls back to 32.
    if (!std::isfinite(size) || size < 1 || size > kLargest)
        return static_cast<int>(DocumentMarkup::BASE_FONT_SIZE);
    return static_cast<int>(size);
}

}  // namespace

bool DocumentMarkup::parse(const std::string& text, std::vector<Block>& blocks, std::string& error) {
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // On failure the caller's blocks are untouched; on success new ones are appended without
    // clearing the vector.
    if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) {
        error = document.ErrorStr() ? document.ErrorStr() : "not well-formed";
        return false;
    }
    for (const tinyxml2::XMLElement* element = document.FirstChildElement(); element;
         element = element->NextSiblingElement()) {
        if (std::strcmp(element->Name(), "p") == 0) {
            Block block;
            // GetText yields null for an empty element, which becomes an empty paragraph.
            block.text = element->GetText() ? element->GetText() : "";
            if (element->Attribute("color")) {
                const auto rgb = static_cast<unsigned long>(readColor(element->Attribute("color")));
                // Each cast keeps the low eight bits: 0xff8000 gives red 0xff, green 0x80 and blue
                // 0x00. Bits above the lowest 24 are dropped.
                block.color = eng::Color4B(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                                           static_cast<uint8_t>(rgb), 255);
            }
            block.fontSize = fontSizeFor(element->Attribute("size"));
            blocks.push_back(std::move(block));
        } else if (std::strcmp(element->Name(), "hr") == 0) {
            Block gap;
            gap.kind = Block::Kind::Gap;
            blocks.push_back(std::move(gap));
        }
    }
    return true;
}

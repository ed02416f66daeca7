#include "engine/text/LineBreaker.h"

#include <string_view>

namespace eng {

namespace {

// One code point and the bytes it came from.
struct Point {
    char32_t code;
    std::string_view bytes;
};

// The lead byte gives the sequence length and the top bits; each following byte adds six more. E3
// 81 82 starts as 0x03, becomes 0xC1, then 0x3042.
std::vector<Point> decodePoints(const std::string& text) {
    std::vector<Point> points;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else if (lead >= 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if (lead >= 0xC0) {
            length = 2;
            code = lead & 0x1F;
        }
        // A single byte is valid only below 0x80, so a stray continuation byte fails here. A
        // longer sequence must fit in the remaining bytes before the loop may read them.
        bool valid = length == 1 ? lead < 0x80 : i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            // A stray byte stands for itself, so nothing of the text is lost.
            length = 1;
            code = lead;
        }
        points.push_back({code, std::string_view(text).substr(i, length)});
        i += length;
    }
    return points;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Scripts written without spaces (CJK, kana, full-width forms, Hangul) may break anywhere.
bool breaksAnywhere(char32_t c) {
    // The limit is one plain threshold: emoji lie above it and break anywhere too, while U+2026
    // (…) lies below and behaves like a letter.
    return c >= 0x2E80;
}

bool cannotStartLine(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．・：；？！ー）」』】〕〉》｝］ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ…‥･ｰ｡､!?.,:;)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool cannotEndLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"「『（【〔〈《｛［([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// A run that is never split: a word, a run of spaces, or one character of a script that
// breaks anywhere, with the punctuation that must stay beside it.
struct Chunk {
    std::string text;
    bool spaces = false;
};

// For 「あ」い the bracket pulls あ in through glueNext and 」 joins as closing punctuation, giving the
// chunks 「あ」 and い. Nothing but more spaces joins a run of spaces, so that run can be dropped
// whole at a wrap.
std::vector<Chunk> chunksOf(const std::vector<Point>& points) {
    std::vector<Chunk> chunks;
    bool glueNext = false;  // the previous chunk ended on an opening bracket
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const bool space = isSpace(p.code);
        const bool word = !space && !breaksAnywhere(p.code);
        const bool continuesWord =
            word && i > 0 && !isSpace(points[i - 1].code) && !breaksAnywhere(points[i - 1].code);
        const bool continuesSpaces = space && i > 0 && isSpace(points[i - 1].code);
        const bool joinsPrevious =
            !chunks.empty() && (continuesWord || continuesSpaces ||
                                (!space && (glueNext || cannotStartLine(p.code)) && !chunks.back().spaces));
        if (joinsPrevious) {
            chunks.back().text.append(p.bytes);
        } else {
            chunks.push_back({std::string(p.bytes), space});
        }
        glueNext = !space && cannotEndLine(p.code);
    }
    return chunks;
}

void trimTrailingSpaces(std::string& line) {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    while (line.size() >= 3 && line.compare(line.size() - 3, 3, "\u3000") == 0) line.resize(line.size() - 3);
}

std::string joined(const std::vector<Chunk>& chunks) {
    std::string text;
    for (const Chunk& chunk : chunks) text += chunk.text;
    trimTrailingSpaces(text);
    return text;
}

size_t visibleCount(const std::vector<Chunk>& chunks) {
    size_t count = 0;
    for (const Chunk& chunk : chunks) {
        if (!chunk.spaces) count += decodePoints(chunk.text).size();
    }
    return count;
}

// A wrapped paragraph should not end on a line of one or two characters ("す！" alone): the
// line before gives up its last chunks while it keeps as many characters as the last line
// (and no fewer than that short limit itself) and the last line still fits.
void avoidShortLastLine(std::vector<std::vector<Chunk>>& lines, float maxWidth,
                        const LineBreaker::Measure& measure) {
    constexpr size_t kShortest = 3;
    if (lines.size() < 2) return;
    std::vector<Chunk>& before = lines[lines.size() - 2];
    std::vector<Chunk>& last = lines.back();
    while (visibleCount(last) < kShortest) {
        std::vector<Chunk> giving = before;
        while (!giving.empty() && giving.back().spaces) giving.pop_back();
        if (giving.size() < 2) return;
        std::vector<Chunk> taking{giving.back()};
        giving.pop_back();
        // The space that stood between them stays between them.
        if (!before.empty() && before.back().spaces && !last.empty()) taking.push_back(before.back());
        taking.insert(taking.end(), last.begin(), last.end());
        while (!giving.empty() && giving.back().spaces) giving.pop_back();
        const size_t kept = visibleCount(giving);
        if (kept < kShortest || kept < visibleCount(taking) || measure(joined(taking)) > maxWidth) return;
        before = std::move(giving);
        last = std::move(taking);
    }
}

void breakParagraph(const std::string& paragraph, float maxWidth, const LineBreaker::Measure& measure,
                    std::vector<std::string>& lines) {
    std::vector<std::vector<Chunk>> wrapped;
    std::vector<Chunk> line;
    for (Chunk& chunk : chunksOf(decodePoints(paragraph))) {
        // Spaces opening a paragraph stay; those at a wrap are dropped.
        if (line.empty()) {
            line.push_back(std::move(chunk));
            continue;
        }
        line.push_back(chunk);
        if (measure(joined(line)) <= maxWidth) continue;
        line.pop_back();
        if (!joined(line).empty()) wrapped.push_back(std::move(line));
        line.clear();
        if (!chunk.spaces) line.push_back(std::move(chunk));
    }
    wrapped.push_back(std::move(line));
    avoidShortLastLine(wrapped, maxWidth, measure);
    for (const std::vector<Chunk>& chunks : wrapped) lines.push_back(joined(chunks));
}

}  // namespace

// Returns at least one line: "" gives one empty line and "a\n" gives "a" and "". An empty measure
// function turns wrapping off, just as a zero width does.
std::vector<std::string> LineBreaker::split(const std::string& text, float maxWidth, const Measure& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (maxWidth > 0 && measure) {
            breakParagraph(paragraph, maxWidth, measure, lines);
        } else {
            lines.push_back(std::move(paragraph));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

std::vector<char32_t> LineBreaker::decode(const std::string& text) {
    std::vector<char32_t> codes;
    for (const Point& p : decodePoints(text)) codes.push_back(p.code);
    return codes;
}

}  // namespace eng

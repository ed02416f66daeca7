/*
 * Turns the text of a bitmap font file into lookup tables for glyphs, kerning and page pictures,
 * and shares one read-only result per full path. Parsing goes line by line: the first word picks
 * the kind of line, the rest is split into key=value fields, and numbers are checked before they
 * are stored. Totals are compared once all lines are read, since lines may come in any order. The
 * cached entry point adds the check that glyphs sit on existing pages, then stores the result;
 * failures are not stored, so a later request reads the file again.
 */
#include "engine/text/BMFontConfiguration.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <map>
#include <sstream>

namespace eng {

namespace {

// The key=value pairs of one line; values may be quoted and then contain spaces.
std::map<std::string, std::string> fieldsOf(const std::string& line, size_t from) {
    // For ` id=65 file="a b.png"` this gives id as 65 and file as a b.png. A repeated key keeps
    // its last value.
    std::map<std::string, std::string> fields;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t eq = line.find('=', i);
        // Trailing text without '=' is dropped. Every other pass moves i past an '=', so the loop
        // ends.
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            // An unclosed quote takes the rest of the line as its value.
            const size_t close = line.find('"', i + 1);
            value = line.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const size_t end = line.find_first_of(" \t", i);
            value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? line.size() : end;
        }
        fields[key] = value;
    }
    return fields;
}

// No field of a font comes near this; anything beyond is damage, and would not fit the
// integers (ids, pages, code points) the fields become.
constexpr double kLargestField = 1e7;

// The whole value must be a number: "4O" is a damaged 40, not a 4.
bool number(const std::string& text, float& out) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it can't use, so end must reach the end of the text.
    // Empty text would pass that test, as nothing is left over, and is refused separately.
    if (text.empty() || end != text.c_str() + text.size()) return false;
    if (!(std::abs(value) <= kLargestField)) return false;  // NaN too
    out = static_cast<float>(value);
    return true;
}

// The fields of one line, read with the reason for the first one that is missing or bad.
class LineFields {
public:
    LineFields(const std::string& kind, int lineNumber, const std::string& line, size_t from)
        : m_kind(kind), m_lineNumber(lineNumber), m_fields(fieldsOf(line, from)) {}

    // Must be present and a number.
    bool need(const char* key, float& out, std::string& error) const {
        // Absence is tested here because may() accepts a missing key and would leave the caller's
        // default in place unnoticed.
        if (m_fields.count(key) == 0) {
            error = where() + " lacks " + key;
            return false;
        }
        return may(key, out, error);
    }
    // May be absent (`out` keeps its value); when present, must be a number.
    bool may(const char* key, float& out, std::string& error) const {
        auto it = m_fields.find(key);
        // A value that fails leaves `out` untouched, since number() writes only on success.
        if (it == m_fields.end() || number(it->second, out)) return true;
        error = where() + " has a bad " + key + " '" + it->second + "'";
        return false;
    }
    // The pointer leads into this object's own map and is good only as long as the object lives.
    [[nodiscard]] const std::string* text(const char* key) const {
        auto it = m_fields.find(key);
        return it == m_fields.end() ? nullptr : &it->second;
    }
    [[nodiscard]] std::string where() const {
        return "line " + std::to_string(m_lineNumber) + ": '" + m_kind + "'";
    }

private:
    std::string m_kind;
    int m_lineNumber;
    std::map<std::string, std::string> m_fields;
};

uint64_t pairKey(char32_t first, char32_t second) {
    // Puts first in the high 32 bits and second in the low ones, so (65, 86) and (86, 65) get
    // different keys. The cast has to come before the shift, because char32_t is too narrow to be
    // shifted by 32.
    return (static_cast<uint64_t>(first) << 32) | second;
}

}  // namespace

std::optional<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text,
                                                              const std::string& directory,
                                                              std::string& error) {
    BMFontConfiguration config;
    bool haveCommon = false;
    float pageCount = 0;
    // Minus one marks a count that was not given and turns off the comparison at the end.
    float charCount = -1;  // the "chars" line is optional
    int charLines = 0;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        // getline removes only the '\n', so a file with CRLF line ends would leave '\r' in the
        // last value and make its number bad.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t space = line.find(' ');
        const std::string kind = line.substr(0, space);
        // A line without a space is all kind and no fields. Kinds not handled below are skipped
        // without an error.
        const LineFields fields(kind, lineNumber, line, space == std::string::npos ? line.size() : space);
        if (kind == "info") {
            float size = 0;
            std::string ignored;  // only labels that ask for the font's size see it
            // A negative size is kept as its magnitude: -32 becomes 32. A bad one leaves the font
            // size at 0 and does not reject the font.
            if (fields.may("size", size, ignored)) config.m_fontSize = std::abs(size);
        } else if (kind == "common") {
            // The chain stops at the first failure, so error describes the earliest bad field in
            // this order.
            if (!fields.need("lineHeight", config.m_lineHeight, error) ||
                !fields.need("base", config.m_base, error) ||
                !fields.need("scaleW", config.m_scaleW, error) ||
                !fields.need("scaleH", config.m_scaleH, error) || !fields.need("pages", pageCount, error))
                return std::nullopt;
            if (config.m_lineHeight <= 0) {
                error = fields.where() + " has no line height";
                return std::nullopt;
            }
            haveCommon = true;
        } else if (kind == "page") {
            float id = -1;
            if (!fields.need("id", id, error)) return std::nullopt;
            // The upper bound also limits how far the resize below can grow the page list.
            if (id < 0 || id > 255) {
                error = fields.where() + " has a bad id " + std::to_string(static_cast<int>(id));
                return std::nullopt;
            }
            const std::string* file = fields.text("file");
            if (file == nullptr || file->empty()) {
                error = "page " + std::to_string(static_cast<int>(id)) + " names no file";
                return std::nullopt;
            }
            const auto index = static_cast<size_t>(id);
            // Pages may arrive in any order: id 2 first makes three entries, with 0 and 1 empty
            // until their own lines fill them.
            if (config.m_pages.size() <= index) config.m_pages.resize(index + 1);
            // The two parts are joined as they are, so directory must be empty or end in a slash.
            config.m_pages[index] = directory + *file;
        } else if (kind == "chars") {
            if (!fields.may("count", charCount, error)) return std::nullopt;
        } else if (kind == "char") {
            float id = -1;
            float x = 0, y = 0, w = 0, h = 0, page = 0;
            BMFontGlyph g;
            if (!fields.need("id", id, error) || !fields.need("x", x, error) || !fields.need("y", y, error) ||
                !fields.need("width", w, error) || !fields.need("height", h, error) ||
                !fields.need("xadvance", g.xAdvance, error) || !fields.may("xoffset", g.xOffset, error) ||
                !fields.may("yoffset", g.yOffset, error) || !fields.may("page", page, error))
                return std::nullopt;
            if (id < 0) {
                error = fields.where() + " has a bad id " + std::to_string(static_cast<int>(id));
                return std::nullopt;
            }
            g.source = Rect(x, y, w, h);
            g.page = static_cast<int>(page);
            config.m_glyphs[static_cast<char32_t>(id)] = g;
            // Counts lines, not distinct glyphs: a repeated id replaces the earlier glyph but
            // still counts towards the declared total.
            ++charLines;
        } else if (kind == "kerning") {
            float first = 0, second = 0, amount = 0;
            std::string ignored;  // a damaged kerning pair only loses that pair
            if (fields.need("first", first, ignored) && fields.need("second", second, ignored) &&
                fields.need("amount", amount, ignored) && first >= 0 && second >= 0) {
                config.m_kerning[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
                    amount;
            }
        }
    }
    if (!haveCommon) {
        error = "no 'common' line";
        return std::nullopt;
    }
    // Only filled entries count, so ids 0 and 2 make two pages although the list has three
    // entries. A repeated page id counts once.
    const auto pagesFound = std::count_if(config.m_pages.begin(), config.m_pages.end(),
                                          [](const std::string& page) { return !page.empty(); });
    if (pagesFound == 0 || pagesFound != static_cast<std::ptrdiff_t>(pageCount)) {
        error = "common says " + std::to_string(static_cast<int>(pageCount)) + " page(s), found " +
                std::to_string(pagesFound);
        return std::nullopt;
    }
    if (charLines == 0) {
        error = "no 'char' line";
        return std::nullopt;
    }
    // This catches a file cut off among its char lines, which would otherwise parse well with
    // glyphs missing.
    if (charCount >= 0 && static_cast<int>(charCount) != charLines) {
        error = "chars count " + std::to_string(static_cast<int>(charCount)) + " but " +
                std::to_string(charLines) + " char lines";
        return std::nullopt;
    }
    return config;
}

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::get(const std::string& fntFile) {
    // Never destroyed: labels released at exit may still hold configurations.
    static auto* cache = new std::map<std::string, std::shared_ptr<const BMFontConfiguration>>();
    // The resolved path is the key, so different names that resolve to the same file share one
    // configuration.
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        logWarning("missing resource: %s", fntFile.c_str());
        return nullptr;
    }
    if (auto it = cache->find(fullPath); it != cache->end()) return it->second;
    auto text = FileUtils::getInstance().getStringFromFile(fullPath);
    if (!text) return nullptr;
    const size_t slash = fullPath.rfind('/');
    std::string error;
    auto parsed =
        parse(*text, slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1), error);
    if (!parsed) {
        logError("bitmap font: %s is damaged: %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    // Must run before the move below empties parsed, and before caching, so that a cached font has
    // a page for each of its glyphs.
    for (const auto& [code, g] : parsed->m_glyphs) {
        if (!parsed->hasPage(g.page)) {
            logError("bitmap font: %s is damaged: char %u is on page %d, which it does not have",
                     fntFile.c_str(), static_cast<unsigned>(code), g.page);
            return nullptr;
        }
    }
    auto config = std::make_shared<const BMFontConfiguration>(std::move(*parsed));
    cache->emplace(fullPath, config);
    return config;
}

bool BMFontConfiguration::hasPage(int id) const {
    // The sign is tested before the cast, which would turn a negative id into a huge index. An
    // empty entry is a gap in the ids and counts as no page.
    return id >= 0 && static_cast<size_t>(id) < m_pages.size() && !m_pages[id].empty();
}

std::vector<char32_t> BMFontConfiguration::getGlyphCodes() const {
    std::vector<char32_t> codes;
    codes.reserve(m_glyphs.size());
    for (const auto& [code, g] : m_glyphs) codes.push_back(code);
    // The unordered map yields codes in no fixed order; sorting makes the result repeatable.
    std::sort(codes.begin(), codes.end());
    return codes;
}

// Null when the font lacks the code. Otherwise the pointer leads into this configuration, so the
// caller must keep the configuration alive while using it.
const BMFontGlyph* BMFontConfiguration::glyph(char32_t code) const {
    auto it = m_glyphs.find(code);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(char32_t first, char32_t second) const {
    auto it = m_kerning.find(pairKey(first, second));
    // A pair that isn't listed needs no adjustment, so callers can add the result without
    // checking.
    return it == m_kerning.end() ? 0.f : it->second;
}

}  // namespace eng

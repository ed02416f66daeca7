#include "engine/text/BMFontConfiguration.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <cstdlib>
#include <map>
#include <sstream>

namespace eng {

namespace {

// The key=value pairs of one line; values may be quoted and then contain spaces.
std::map<std::string, std::string> fieldsOf(const std::string& line, size_t from) {
    std::map<std::string, std::string> fields;
    size_t i = from;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t eq = line.find('=', i);
        if (eq == std::string::npos) break;
        std::string key = line.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        if (i < line.size() && line[i] == '"') {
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

bool number(const std::map<std::string, std::string>& fields, const char* key, float& out) {
    auto it = fields.find(key);
    if (it == fields.end()) return false;
    char* end = nullptr;
    const double value = std::strtod(it->second.c_str(), &end);
    if (end == it->second.c_str()) return false;
    out = static_cast<float>(value);
    return true;
}

float numberOr(const std::map<std::string, std::string>& fields, const char* key, float fallback) {
    float value = fallback;
    return number(fields, key, value) ? value : fallback;
}

uint64_t pairKey(char32_t first, char32_t second) {
    return (static_cast<uint64_t>(first) << 32) | second;
}

}  // namespace

std::optional<BMFontConfiguration> BMFontConfiguration::parse(const std::string& text,
                                                              const std::string& directory) {
    BMFontConfiguration config;
    bool haveCommon = false;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const size_t space = line.find(' ');
        const std::string kind = line.substr(0, space);
        const auto fields = fieldsOf(line, space == std::string::npos ? line.size() : space);
        if (kind == "info") {
            config.m_fontSize = std::abs(numberOr(fields, "size", 0));
        } else if (kind == "common") {
            haveCommon = number(fields, "lineHeight", config.m_lineHeight);
            config.m_base = numberOr(fields, "base", config.m_lineHeight);
        } else if (kind == "page") {
            float id = -1;
            auto file = fields.find("file");
            if (!number(fields, "id", id) || id < 0 || id > 255 || file == fields.end()) {
                logError("bitmap font: bad page line %d", lineNumber);
                return std::nullopt;
            }
            const auto index = static_cast<size_t>(id);
            if (config.m_pages.size() <= index) config.m_pages.resize(index + 1);
            config.m_pages[index] = directory + file->second;
        } else if (kind == "char") {
            float id = -1;
            BMFontGlyph g;
            float x = 0, y = 0, w = 0, h = 0;
            if (!number(fields, "id", id) || id < 0 || !number(fields, "x", x) || !number(fields, "y", y) ||
                !number(fields, "width", w) || !number(fields, "height", h) ||
                !number(fields, "xadvance", g.xAdvance)) {
                logError("bitmap font: bad char line %d", lineNumber);
                return std::nullopt;
            }
            g.source = Rect(x, y, w, h);
            g.xOffset = numberOr(fields, "xoffset", 0);
            g.yOffset = numberOr(fields, "yoffset", 0);
            g.page = static_cast<int>(numberOr(fields, "page", 0));
            config.m_glyphs[static_cast<char32_t>(id)] = g;
        } else if (kind == "kerning") {
            float first = 0, second = 0, amount = 0;
            if (number(fields, "first", first) && number(fields, "second", second) &&
                number(fields, "amount", amount)) {
                config.m_kerning[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] =
                    amount;
            }
        }
    }
    if (!haveCommon || config.m_lineHeight <= 0 || config.m_pages.empty()) {
        logError("bitmap font: no line height or no page");
        return std::nullopt;
    }
    for (const auto& [code, g] : config.m_glyphs) {
        if (g.page < 0 || static_cast<size_t>(g.page) >= config.m_pages.size() ||
            config.m_pages[g.page].empty()) {
            logError("bitmap font: glyph %u on a page that does not exist", static_cast<unsigned>(code));
            return std::nullopt;
        }
    }
    return config;
}

std::shared_ptr<const BMFontConfiguration> BMFontConfiguration::get(const std::string& fntFile) {
    // Never destroyed: labels released at exit may still hold configurations.
    static auto* cache = new std::map<std::string, std::shared_ptr<const BMFontConfiguration>>();
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        logWarning("missing resource: %s", fntFile.c_str());
        return nullptr;
    }
    if (auto it = cache->find(fullPath); it != cache->end()) return it->second;
    auto text = FileUtils::getInstance().getStringFromFile(fullPath);
    if (!text) return nullptr;
    const size_t slash = fullPath.rfind('/');
    auto parsed = parse(*text, slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1));
    if (!parsed) {
        logError("bitmap font: %s is damaged", fntFile.c_str());
        return nullptr;
    }
    auto config = std::make_shared<const BMFontConfiguration>(std::move(*parsed));
    cache->emplace(fullPath, config);
    return config;
}

const BMFontGlyph* BMFontConfiguration::glyph(char32_t code) const {
    auto it = m_glyphs.find(code);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(char32_t first, char32_t second) const {
    auto it = m_kerning.find(pairKey(first, second));
    return it == m_kerning.end() ? 0.f : it->second;
}

}  // namespace eng

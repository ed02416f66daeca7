#include "tools/rescheck/BitmapFontFile.h"

#include <charconv>
#include <sstream>

namespace rescheck {
namespace {

// "char id=48 x=1 ... file="a b.png"" -> tag and key/value pairs (quotes removed).
struct Line {
    std::string tag;
    std::map<std::string, std::string> fields;
};

Line split(const std::string& raw) {
    Line line;
    size_t i = 0;
    auto skipSpace = [&] {
        while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t' || raw[i] == '\r')) ++i;
    };
    skipSpace();
    while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t') line.tag += raw[i++];
    while (true) {
        skipSpace();
        if (i >= raw.size()) break;
        std::string key;
        while (i < raw.size() && raw[i] != '=' && raw[i] != ' ') key += raw[i++];
        std::string value;
        if (i < raw.size() && raw[i] == '=') {
            ++i;
            if (i < raw.size() && raw[i] == '"') {
                size_t close = raw.find('"', i + 1);
                value = raw.substr(i + 1, close == std::string::npos ? std::string::npos : close - i - 1);
                i = close == std::string::npos ? raw.size() : close + 1;
            } else {
                while (i < raw.size() && raw[i] != ' ' && raw[i] != '\t' && raw[i] != '\r') value += raw[i++];
            }
        }
        line.fields[key] = value;
    }
    return line;
}

bool intField(const Line& line, const char* key, int& out, std::string& error) {
    auto it = line.fields.find(key);
    if (it == line.fields.end()) {
        error = "'" + line.tag + "' line lacks " + key;
        return false;
    }
    const std::string& v = it->second;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc() || end != v.data() + v.size()) {
        error = "'" + line.tag + "' line has a bad " + key + " '" + v + "'";
        return false;
    }
    return true;
}

}  // namespace

std::optional<BitmapFontFile> BitmapFontFile::parse(const std::string& text, std::string& error) {
    BitmapFontFile font;
    bool haveCommon = false;
    int pageCount = 0, charCount = -1;
    std::istringstream in(text);
    for (std::string raw; std::getline(in, raw);) {
        Line line = split(raw);
        if (line.tag == "common") {
            if (!intField(line, "lineHeight", font.m_lineHeight, error) ||
                !intField(line, "base", font.m_base, error) ||
                !intField(line, "scaleW", font.m_scaleW, error) ||
                !intField(line, "scaleH", font.m_scaleH, error) || !intField(line, "pages", pageCount, error))
                return std::nullopt;
            haveCommon = true;
        } else if (line.tag == "page") {
            int id = 0;
            if (!intField(line, "id", id, error)) return std::nullopt;
            auto file = line.fields.find("file");
            if (file == line.fields.end() || file->second.empty()) {
                error = "page " + std::to_string(id) + " names no file";
                return std::nullopt;
            }
            font.m_pages[id] = file->second;
        } else if (line.tag == "chars") {
            if (!intField(line, "count", charCount, error)) return std::nullopt;
        } else if (line.tag == "char") {
            Glyph g;
            if (!intField(line, "id", g.id, error) || !intField(line, "x", g.x, error) ||
                !intField(line, "y", g.y, error) || !intField(line, "width", g.width, error) ||
                !intField(line, "height", g.height, error) || !intField(line, "page", g.page, error))
                return std::nullopt;
            font.m_glyphs.push_back(g);
        }
    }
    if (!haveCommon) {
        error = "no 'common' line";
        return std::nullopt;
    }
    if (font.m_pages.empty() || static_cast<int>(font.m_pages.size()) != pageCount) {
        error = "common says " + std::to_string(pageCount) + " page(s), found " +
                std::to_string(font.m_pages.size());
        return std::nullopt;
    }
    if (font.m_glyphs.empty() || (charCount >= 0 && charCount != static_cast<int>(font.m_glyphs.size()))) {
        error = "chars count " + std::to_string(charCount) + " but " + std::to_string(font.m_glyphs.size()) +
                " char lines";
        return std::nullopt;
    }
    return font;
}

std::vector<std::string> BitmapFontFile::glyphsOutside() const {
    std::vector<std::string> out;
    for (const Glyph& g : m_glyphs) {
        const std::string what = "char " + std::to_string(g.id);
        if (!m_pages.count(g.page)) {
            out.push_back(what + " is on page " + std::to_string(g.page) + ", which does not exist");
        } else if (g.x < 0 || g.y < 0 || g.width < 0 || g.height < 0 || g.x + g.width > m_scaleW ||
                   g.y + g.height > m_scaleH) {
            out.push_back(what + " reaches outside its " + std::to_string(m_scaleW) + "x" +
                          std::to_string(m_scaleH) + " page");
        }
    }
    return out;
}

}  // namespace rescheck

#include "tools/rescheck/SheetFile.h"

#include <tinyxml2.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <map>
#include <regex>

namespace rescheck {
namespace {

using tinyxml2::XMLElement;

// A plist dict as key -> value element.
std::map<std::string, const XMLElement*> dictOf(const XMLElement* dict) {
    std::map<std::string, const XMLElement*> out;
    if (!dict || std::strcmp(dict->Name(), "dict") != 0) return out;
    for (const XMLElement* key = dict->FirstChildElement("key"); key; key = key->NextSiblingElement("key")) {
        const XMLElement* value = key->NextSiblingElement();
        if (value && key->GetText()) out[key->GetText()] = value;
    }
    return out;
}

const XMLElement* find(const std::map<std::string, const XMLElement*>& d, const char* key) {
    auto it = d.find(key);
    return it == d.end() ? nullptr : it->second;
}

std::optional<double> number(const XMLElement* e) {
    if (!e || !e->GetText()) return std::nullopt;
    if (std::strcmp(e->Name(), "integer") != 0 && std::strcmp(e->Name(), "real") != 0 &&
        std::strcmp(e->Name(), "string") != 0)
        return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(e->GetText(), &end);
    if (end == e->GetText()) return std::nullopt;
    return v;
}

bool boolean(const XMLElement* e) {
    return e && std::strcmp(e->Name(), "true") == 0;
}

// "{{x,y},{w,h}}" -> four numbers.
std::optional<std::array<double, 4>> rect(const XMLElement* e) {
    if (!e || !e->GetText()) return std::nullopt;
    static const std::regex pattern(
        R"(^\s*\{\s*\{\s*(-?[\d.]+)\s*,\s*(-?[\d.]+)\s*\}\s*,\s*\{\s*(-?[\d.]+)\s*,\s*(-?[\d.]+)\s*\}\s*\}\s*$)");
    std::cmatch m;
    if (!std::regex_match(e->GetText(), m, pattern)) return std::nullopt;
    return std::array<double, 4>{std::atof(m[1].first), std::atof(m[2].first), std::atof(m[3].first),
                                 std::atof(m[4].first)};
}

}  // namespace

std::optional<SheetFile> SheetFile::parse(const std::string& xml, std::string& error) {
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        error = std::string("not well-formed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "?");
        return std::nullopt;
    }
    const XMLElement* plist = doc.FirstChildElement("plist");
    auto root = dictOf(plist ? plist->FirstChildElement("dict") : nullptr);
    auto frames = dictOf(find(root, "frames"));
    if (frames.empty()) {
        error = "no frames";
        return std::nullopt;
    }
    SheetFile sheet;
    auto meta = dictOf(find(root, "metadata"));
    if (auto f = number(find(meta, "format"))) sheet.m_format = static_cast<int>(*f);
    if (sheet.m_format < -1 || sheet.m_format > 3) {
        error = "unknown format " + std::to_string(sheet.m_format);
        return std::nullopt;
    }
    for (const char* key : {"textureFileName", "realTextureFileName"}) {
        const XMLElement* t = find(meta, key);
        if (t && t->GetText() && *t->GetText()) {
            sheet.m_texture = t->GetText();
            break;
        }
    }
    for (const auto& [name, value] : frames) {
        auto f = dictOf(value);
        Frame frame;
        frame.name = name;
        if (auto r = rect(find(f, "frame"));
            r && sheet.m_format != 0 && sheet.m_format != 3) {  // formats 1, 2
            frame.x = (*r)[0], frame.y = (*r)[1], frame.width = (*r)[2], frame.height = (*r)[3];
            frame.rotated = boolean(find(f, "rotated"));
        } else if (auto r3 = rect(find(f, "textureRect"));
                   r3 && (sheet.m_format == 3 || sheet.m_format == -1)) {
            frame.x = (*r3)[0], frame.y = (*r3)[1], frame.width = (*r3)[2], frame.height = (*r3)[3];
            frame.rotated = boolean(find(f, "textureRotated"));
        } else if (auto x = number(find(f, "x")); x && sheet.m_format <= 0) {
            frame.x = *x;
            frame.y = number(find(f, "y")).value_or(-1);
            frame.width = number(find(f, "width")).value_or(0);
            frame.height = number(find(f, "height")).value_or(0);
        } else {
            error = "frame '" + name + "' has no rectangle for format " + std::to_string(sheet.m_format);
            return std::nullopt;
        }
        sheet.m_frames.push_back(std::move(frame));
    }
    return sheet;
}

std::vector<std::string> SheetFile::framesOutside(int textureWidth, int textureHeight) const {
    std::vector<std::string> out;
    for (const Frame& f : m_frames) {
        const double w = f.rotated ? f.height : f.width;
        const double h = f.rotated ? f.width : f.height;
        if (w <= 0 || h <= 0) {
            out.push_back("frame '" + f.name + "' is empty");
        } else if (f.x < 0 || f.y < 0 || f.x + w > textureWidth || f.y + h > textureHeight) {
            out.push_back("frame '" + f.name + "' (" + std::to_string(static_cast<int>(f.x)) + "," +
                          std::to_string(static_cast<int>(f.y)) + " " + std::to_string(static_cast<int>(w)) +
                          "x" + std::to_string(static_cast<int>(h)) + ") reaches outside the " +
                          std::to_string(textureWidth) + "x" + std::to_string(textureHeight) + " texture");
        }
    }
    return out;
}

}  // namespace rescheck

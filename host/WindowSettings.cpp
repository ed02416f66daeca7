/*
 * Reads and writes the window's settings as a JSON object under the key "window". Loading is all
 * or nothing: the flags and the placement are checked one after another, and the first value of a
 * wrong type throws away the rest and yields the defaults. Saving writes both flags in full but
 * the placement only when there is one, and loading takes the absence of "width" to mean just
 * that.
 */
#include "WindowSettings.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"
#include "engine/fs/RegularFile.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <optional>

namespace host {

namespace {

// Fails on a missing key as well as on a wrong type; IsInt also refuses fractions and numbers too
// large for an int. On failure out keeps its value.
bool readInt(const rapidjson::Value& object, const char* key, int& out) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsInt()) return false;
    out = it->value.GetInt();
    return true;
}

bool readBool(const rapidjson::Value& object, const char* key, bool& out) {
    const auto it = object.FindMember(key);
    if (it == object.MemberEnd()) return true;  // not written yet: the default
    if (!it->value.IsBool()) return false;
    out = it->value.GetBool();
    return true;
}

}  // namespace

WindowSettings WindowSettings::load(const std::string& path) {
    const std::optional<std::string> text = eng::readRegularFile(path);
    if (!text) return {};
    rapidjson::Document doc;
    doc.Parse(text->c_str());
    const rapidjson::Value* window = nullptr;
    if (!doc.HasParseError() && doc.IsObject()) {
        const auto it = doc.FindMember("window");
        if (it != doc.MemberEnd() && it->value.IsObject()) window = &it->value;
    }
    WindowSettings settings;
    bool sound = window != nullptr && readBool(*window, "maximized", settings.maximized) &&
                 readBool(*window, "fullscreen", settings.fullscreen);
    // The width stands for the whole placement: without it x, y and height are ignored, with it
    // the other three must be there too.
    if (sound && window->HasMember("width")) {
        Placement p;
        sound = readInt(*window, "x", p.x) && readInt(*window, "y", p.y) &&
                readInt(*window, "width", p.width) && readInt(*window, "height", p.height) && p.width > 0 &&
                p.height > 0;
        if (sound) settings.placement = p;
    }
    if (!sound) {
        eng::logWarning("window settings in %s are damaged; using the defaults", path.c_str());
        // A fresh value, since settings may already hold a flag read before the damage was met.
        return {};
    }
    return settings;
}

bool WindowSettings::save(const std::string& path) const {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buffer);
    w.StartObject();
    w.Key("window");
    w.StartObject();
    if (placement) {
        w.Key("x");
        w.Int(placement->x);
        w.Key("y");
        w.Int(placement->y);
        w.Key("width");
        w.Int(placement->width);
        w.Key("height");
        w.Int(placement->height);
    }
    w.Key("maximized");
    w.Bool(maximized);
    w.Key("fullscreen");
    w.Bool(fullscreen);
    w.EndObject();
    w.EndObject();
    if (!eng::FileUtils::getInstance().writeStringToFile(std::string(buffer.GetString()) + "\n", path)) {
        eng::logError("cannot write the window settings to %s", path.c_str());
        return false;
    }
    return true;
}

}  // namespace host

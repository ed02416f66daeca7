/*
 * Turns property list XML into a Value tree. parse lets tinyxml2 build the document, skips the
 * outer plist element and calls readElement, which recurses through readDict and readArray for
 * containers. A failure at any depth fills the shared error string and gives up the whole
 * document, so no partial tree is returned; parse then logs that one message with the name of its
 * source.
 */
#include "engine/plist/Plist.h"

#include "engine/base/Log.h"
#include "engine/fs/FileUtils.h"

#include <tinyxml2.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

using tinyxml2::XMLElement;

// Whole text must be a number, blanks around it allowed.
bool wholeNumber(const char* text, const char* end) {
    // The conversion consumed nothing, as with "abc" or an empty text.
    if (end == text) {
        return false;
    }
    // strtoll and strtod skip leading blanks themselves, so only trailing ones are handled here:
    // "12 " passes, "12px" does not.
    while (*end == ' ' || *end == '\t' || *end == '\n' || *end == '\r') {
        ++end;
    }
    return *end == '\0';
}

std::optional<Value> readInteger(const char* text) {
    // strtoll sets errno only on failure, so a leftover ERANGE would otherwise look like an
    // overflow.
    errno = 0;
    char* end = nullptr;
    const long long n = std::strtoll(text, &end, 10);
    if (!wholeNumber(text, end)) {
        return std::nullopt;
    }
    // 2147483648 is one past INT_MAX and becomes the double 2147483648.0. Beyond the long long
    // range n is clamped, so the text is read again as a double to keep its magnitude.
    if (errno == ERANGE || n > INT_MAX || n < INT_MIN) {
        return Value(std::strtod(text, nullptr));
    }
    return Value(static_cast<int>(n));
}

std::optional<Value> readReal(const char* text) {
    char* end = nullptr;
    const double d = std::strtod(text, &end);
    if (!wholeNumber(text, end)) {
        return std::nullopt;
    }
    return Value(d);
}

std::optional<Value> readElement(const XMLElement& element, std::string& error);

// Expects keys and values in turn, and steps over two elements a round. An empty dict gives an
// empty map.
std::optional<Value> readDict(const XMLElement& element, std::string& error) {
    ValueMap map;
    for (const XMLElement* key = element.FirstChildElement(); key != nullptr;) {
        if (std::strcmp(key->Name(), "key") != 0) {
            error = std::string("expected <key> in <dict>, found <") + key->Name() + ">";
            return std::nullopt;
        }
        // Whatever element follows is taken as the value. Two keys in a row therefore fail in
        // readElement with "unknown element <key>".
        const XMLElement* item = key->NextSiblingElement();
        if (item == nullptr) {
            error = std::string("key \"") + (key->GetText() ? key->GetText() : "") + "\" has no value";
            return std::nullopt;
        }
        std::optional<Value> value = readElement(*item, error);
        if (!value) {
            return std::nullopt;
        }
        // A repeated key overwrites the earlier value, so the last one wins.
        map[key->GetText() ? key->GetText() : ""] = std::move(*value);
        key = item->NextSiblingElement();
    }
    return Value(std::move(map));
}

std::optional<Value> readArray(const XMLElement& element, std::string& error) {
    ValueVector vector;
    for (const XMLElement* item = element.FirstChildElement(); item != nullptr;
         item = item->NextSiblingElement()) {
        // One bad item fails the whole array; skipping it would shift the indexes of those after
        // it.
        std::optional<Value> value = readElement(*item, error);
        if (!value) {
            return std::nullopt;
        }
        vector.push_back(std::move(*value));
    }
    return Value(std::move(vector));
}

std::optional<Value> readElement(const XMLElement& element, std::string& error) {
    const char* name = element.Name();
    // GetText gives null for an element without text. An empty string element thus yields an empty
    // string, while an empty integer is reported as not a number.
    const char* text = element.GetText() ? element.GetText() : "";
    if (std::strcmp(name, "dict") == 0) {
        return readDict(element, error);
    }
    if (std::strcmp(name, "array") == 0) {
        return readArray(element, error);
    }
    if (std::strcmp(name, "string") == 0 || std::strcmp(name, "date") == 0) {
        return Value(std::string(text));
    }
    if (std::strcmp(name, "true") == 0) {
        return Value(true);
    }
    if (std::strcmp(name, "false") == 0) {
        return Value(false);
    }
    std::optional<Value> number;
    if (std::strcmp(name, "integer") == 0) {
        number = readInteger(text);
    } else if (std::strcmp(name, "real") == 0) {
        number = readReal(text);
    } else {
        // Element names are matched exactly, including case, and any other type, such as <data>,
        // rejects the document.
        error = std::string("unknown element <") + name + ">";
        return std::nullopt;
    }
    // The number readers return none without a message, so the error is written here, where the
    // element's name is known.
    if (!number) {
        error = std::string("<") + name + "> holds \"" + text + "\", not a number";
    }
    return number;
}

std::optional<Value> parse(const std::string& xml, const std::string& origin) {
    tinyxml2::XMLDocument document;
    if (document.Parse(xml.data(), xml.size()) != tinyxml2::XML_SUCCESS) {
        logWarning("plist %s: %s", origin.c_str(), document.ErrorStr());
        return std::nullopt;
    }
    const XMLElement* root = document.RootElement();
    // The wrapper is optional: a bare <dict> as root is read too. Inside a wrapper only the first
    // element counts.
    if (root != nullptr && std::strcmp(root->Name(), "plist") == 0) {
        root = root->FirstChildElement();
    }
    // Reached by a wrapper that holds no element.
    if (root == nullptr) {
        logWarning("plist %s: no value", origin.c_str());
        return std::nullopt;
    }
    std::string error;
    std::optional<Value> value = readElement(*root, error);
    if (!value) {
        logWarning("plist %s: %s", origin.c_str(), error.c_str());
    }
    return value;
}

}  // namespace

std::optional<Value> Plist::parseFile(const std::string& name) {
    std::optional<std::string> xml = FileUtils::getInstance().getStringFromFile(name);
    // Returns none without reaching parse, so this code logs nothing for a file that could not be
    // read.
    if (!xml) {
        return std::nullopt;
    }
    return parse(*xml, name);
}

std::optional<Value> Plist::parseString(const std::string& xml) {
    return parse(xml, "(text)");
}

}  // namespace eng

#pragma once

#include <optional>
#include <string>

namespace rescheck {

// A resource name built with one printf conversion, such as "img/zombie/zombie_%02d.plist"
// or "script/%s.gsf"; expanding it with an id gives one concrete name.
class NameFamily {
public:
    // Nothing when `pattern` has no conversion, more than one, or one we cannot expand
    // (anything but d, i, u, x, X and s with optional flags and width).
    [[nodiscard]] static std::optional<NameFamily> parse(const std::string& pattern);
    // Whether `name` holds a printf conversion at all ("%%" does not count).
    [[nodiscard]] static bool hasConversion(const std::string& name);

    // The name for one id; nothing when an integer conversion gets a value that is not an integer.
    [[nodiscard]] std::optional<std::string> expand(const std::string& value) const;
    [[nodiscard]] const std::string& pattern() const { return m_pattern; }
    [[nodiscard]] bool takesText() const { return m_conversion == 's'; }

private:
    std::string m_pattern;
    std::string m_prefix;  // text before the conversion, "%%" already folded to "%"
    std::string m_format;  // the conversion itself, e.g. "%02d"
    std::string m_suffix;
    char m_conversion = 'd';
};

}  // namespace rescheck

/*
 * Cuts a printf-style name into the text before its single conversion, the conversion itself and
 * the text after it, then joins the pieces again around one id. The plain-name test and the parser
 * share one scanner, so they agree on what counts as a conversion. Only the conversion goes
 * through snprintf; the text around it is unescaped once at parse time and then joined on as it
 * stands.
 */
#include "tools/rescheck/NameFamily.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <vector>

namespace rescheck {
namespace {

struct Conversion {
    size_t begin;
    size_t end;  // one past the conversion character
    char kind;
};

// Every conversion in `s`, or nothing if one of them is malformed.
std::optional<std::vector<Conversion>> conversions(const std::string& s) {
    std::vector<Conversion> found;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '%') continue;
        if (i + 1 < s.size() && s[i + 1] == '%') {
            ++i;
            continue;
        }
        size_t j = i + 1;
        while (j < s.size() && std::strchr("-+ #0", s[j])) ++j;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
        // A percent sign followed by nothing but flags and digits runs off the end, as in
        // "zombie_%02", and that makes the whole string malformed.
        if (j >= s.size()) return std::nullopt;
        found.push_back({i, j + 1, s[j]});
        i = j;
    }
    return found;
}

std::string unescapePercent(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        // Steps over the second sign of a pair, so "100%%" becomes "100%" and "%%%%" becomes "%%".
        if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%') ++i;
    }
    return out;
}

}  // namespace

bool NameFamily::hasConversion(const std::string& name) {
    auto found = conversions(name);
    return !found || !found->empty();  // a malformed one still is not a plain name
}

std::optional<NameFamily> NameFamily::parse(const std::string& pattern) {
    auto found = conversions(pattern);
    if (!found || found->size() != 1) return std::nullopt;
    const Conversion c = found->front();
    if (!std::strchr("diuxXs", c.kind)) return std::nullopt;
    NameFamily family;
    family.m_pattern = pattern;
    family.m_prefix = unescapePercent(pattern.substr(0, c.begin));
    family.m_format = pattern.substr(c.begin, c.end - c.begin);
    family.m_suffix = unescapePercent(pattern.substr(c.end));
    family.m_conversion = c.kind;
    return family;
}

std::optional<std::string> NameFamily::expand(const std::string& value) const {
    if (takesText()) return m_prefix + value + m_suffix;
    long long number = 0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The number must use up the whole value: "12a" stops at the "a" and is refused, and so are an
    // empty value and one too large for long long.
    if (ec != std::errc() || end != value.data() + value.size()) return std::nullopt;
    std::string format = m_format;
    // The length goes in front of the conversion character to match the long long argument, so
    // "%02d" becomes "%02lld" and 7 gives "07".
    format.insert(format.size() - 1, "ll");
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format.c_str(), number);
    return m_prefix + buffer + m_suffix;
}

}  // namespace rescheck

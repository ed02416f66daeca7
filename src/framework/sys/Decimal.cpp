/*
 * Measures out the longest plain decimal prefix by hand, then lets strtof convert a copy of just
 * that part.
 */
#include "framework/sys/Decimal.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace ruk::sys {

namespace {

// The cast matters: isdigit is undefined for negative char values.
bool isDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

float readDecimal(const char* text) {
    if (text == nullptr) return 0.f;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    // strtof also takes hexadecimal and words: hand it only the decimal part.
    const char* p = text;
    if (*p == '+' || *p == '-') ++p;
    size_t digits = 0;
    for (; isDigit(*p); ++p) ++digits;
    if (*p == '.') {
        for (++p; isDigit(*p); ++p) ++digits;
    }
    // Catches a lone "-" or ".".
    if (digits == 0) return 0.f;
    if (*p == 'e' || *p == 'E') {
        const char* exponent = p + 1;
        if (*exponent == '+' || *exponent == '-') ++exponent;
        // Without a digit here `p` stays on the letter, so "2e+" reads as 2.
        if (isDigit(*exponent)) {
            for (p = exponent; isDigit(*p); ++p) {
            }
        }
    }
    const std::string number(text, p);
    errno = 0;
    const float value = std::strtof(number.c_str(), nullptr);
    // ERANGE also covers values too small for a float, such as "1e-60".
    if (errno == ERANGE || !std::isfinite(value)) return 0.f;
    return value;
}

}  // namespace ruk::sys

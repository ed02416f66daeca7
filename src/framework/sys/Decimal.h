#pragma once

namespace ruk::sys {

// The decimal number at the start of `text` (leading blanks skipped, trailing text
// ignored): digits with an optional sign, fraction and exponent. Hexadecimal, "inf",
// "nan", no number at all or a value out of range read as 0.
[[nodiscard]] float readDecimal(const char* text);

}  // namespace ruk::sys

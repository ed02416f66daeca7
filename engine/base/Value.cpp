/*
 * Implements a value that is null, a bool, a number, text, a list or a map, and converts between
 * these when read. The type tag decides which member counts, and the others are ignored. Reading
 * through an unsuitable type gives false, zero, empty text or a shared empty container. The
 * non-const container accessors instead change the value into the container asked for and discard
 * what it held. Lists and maps are owned by pointer and copied in full.
 */
#include "engine/base/Value.h"

#include <strings.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// The const accessors return references to these on a type mismatch, so they cannot be locals.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;

// Converting a double outside the range of int is undefined behaviour, so both ends are handled
// before the cast. NaN would slip past both comparisons and needs its own test. 3e9 gives INT_MAX,
// and -2.9 gives -2.
int clampToInt(double d) {
    if (std::isnan(d)) {
        return 0;
    }
    if (d >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (d <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(d);
}

}  // namespace

Value::Value() = default;
Value::Value(bool v) : m_type(Type::Bool), m_bool(v) {}
Value::Value(int v) : m_type(Type::Int), m_int(v) {}
Value::Value(double v) : m_type(Type::Double), m_double(v) {}
// Widening keeps the float's rounding, so 0.1f is stored as about 0.10000000149 and does not equal
// a Value made from the double 0.1.
Value::Value(float v) : m_type(Type::Double), m_double(v) {}
// Without this overload a string literal would convert to bool. A null pointer gives empty text,
// not a Null value.
Value::Value(const char* v) : m_type(Type::String), m_string(v ? v : "") {}
Value::Value(std::string v) : m_type(Type::String), m_string(std::move(v)) {}
Value::Value(ValueVector v) : m_type(Type::Vector), m_vector(std::make_unique<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : m_type(Type::Map), m_map(std::make_unique<ValueMap>(std::move(v))) {}

Value::Value(const Value& other) {
    copyFrom(other);
}

Value::Value(Value&& other) noexcept
    : m_type(other.m_type),
      m_bool(other.m_bool),
      m_int(other.m_int),
      m_double(other.m_double),
      m_string(std::move(other.m_string)),
      m_vector(std::move(other.m_vector)),
      m_map(std::move(other.m_map)) {
    // The containers have moved away. With its old tag the source would be a list or map whose
    // accessor dereferences a null pointer.
    other.m_type = Type::Null;
}

Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // Copy first: `other` may live inside this value's own container.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& other) noexcept {
    // Without this check, moving a value onto itself would end with the tag set to Null.
    if (this != &other) {
        m_type = other.m_type;
        m_bool = other.m_bool;
        m_int = other.m_int;
        m_double = other.m_double;
        m_string = std::move(other.m_string);
        m_vector = std::move(other.m_vector);
        m_map = std::move(other.m_map);
        other.m_type = Type::Null;
    }
    return *this;
}

Value::~Value() = default;

void Value::reset() {
    m_type = Type::Null;
    m_bool = false;
    m_int = 0;
    m_double = 0.0;
    m_string.clear();
    m_vector.reset();
    m_map.reset();
}

void Value::copyFrom(const Value& other) {
    m_type = other.m_type;
    m_bool = other.m_bool;
    m_int = other.m_int;
    m_double = other.m_double;
    m_string = other.m_string;
    // Copying the elements comes back to this function for each one, so nested containers are
    // duplicated too and nothing is shared.
    m_vector = other.m_vector ? std::make_unique<ValueVector>(*other.m_vector) : nullptr;
    m_map = other.m_map ? std::make_unique<ValueMap>(*other.m_map) : nullptr;
}

bool Value::asBool() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool;
        case Type::Int:
            return m_int != 0;
        case Type::Double:
            return m_double != 0.0;
        case Type::String:
            // Only these three spellings are false, the last in any letter case. The text 0.0 is
            // therefore true, although asDouble reads it as zero.
            return !(m_string.empty() || m_string == "0" || strcasecmp(m_string.c_str(), "false") == 0);
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool ? 1 : 0;
        case Type::Int:
            return m_int;
        case Type::Double:
            return clampToInt(m_double);
        case Type::String: {
            // Like atoi, but a decimal text keeps its integer part and huge ones clamp.
            const char* text = m_string.c_str();
            char* end = nullptr;
            // Parsing stops at the first character that does not fit: 12.7abc gives 12, and
            // 99999999999 clamps to INT_MAX. Text without a leading number leaves end at the start
            // and gives 0.
            const double d = std::strtod(text, &end);
            return end == text ? 0 : clampToInt(d);
        }
        default:
            return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

double Value::asDouble() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool ? 1.0 : 0.0;
        case Type::Int:
            return m_int;
        case Type::Double:
            return m_double;
        case Type::String: {
            const char* text = m_string.c_str();
            char* end = nullptr;
            const double d = std::strtod(text, &end);
            return end == text ? 0.0 : d;
        }
        default:
            return 0.0;
    }
}

std::string Value::asString() const {
    switch (m_type) {
        case Type::Bool:
            return m_bool ? "true" : "false";
        case Type::Int:
            return std::to_string(m_int);
        case Type::Double: {
            char buffer[64];
#ifdef __EMSCRIPTEN__
            // The web's C++ library lacks to_chars for doubles: the shortest %g that reads back.
            for (int precision = 1; precision <= 17; ++precision) {
                // For a finite value 17 significant digits are always enough, while 0.1 already
                // matches at one digit. NaN never compares equal, so it just keeps the last
                // attempt.
                std::snprintf(buffer, sizeof buffer, "%.*g", precision, m_double);
                if (std::strtod(buffer, nullptr) == m_double) break;
            }
            return buffer;
#else
            // Writes the shortest text that reads back as the same double, so 2.0 becomes 2. No
            // terminator is added, so result.ptr marks the end.
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, m_double);
            return std::string(buffer, result.ptr);
#endif
        }
        case Type::String:
            return m_string;
        default:
            return {};
    }
}

const ValueVector& Value::asValueVector() const {
    // The pointer is not checked, so code that sets the Vector tag must also set m_vector.
    return m_type == Type::Vector ? *m_vector : kEmptyVector;
}

const ValueMap& Value::asValueMap() const {
    return m_type == Type::Map ? *m_map : kEmptyMap;
}

// Calling this on text or a map erases it, even if the caller only meant to look. Read through a
// const reference to keep the value.
ValueVector& Value::asValueVector() {
    if (m_type != Type::Vector) {
        reset();
        m_type = Type::Vector;
        m_vector = std::make_unique<ValueVector>();
    }
    return *m_vector;
}

// An existing map is returned with its entries, while a Null value becomes an empty map that can
// be filled in place.
ValueMap& Value::asValueMap() {
    if (m_type != Type::Map) {
        reset();
        m_type = Type::Map;
        m_map = std::make_unique<ValueMap>();
    }
    return *m_map;
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place: the int 1 and the double 1.0 are unequal.
    if (m_type != other.m_type) {
        return false;
    }
    switch (m_type) {
        case Type::Null:
            return true;
        case Type::Bool:
            return m_bool == other.m_bool;
        case Type::Int:
            return m_int == other.m_int;
        case Type::Double:
            return m_double == other.m_double;
        case Type::String:
            return m_string == other.m_string;
        case Type::Vector:
            // Compares the elements with this same operator, so nesting is followed to any depth
            // and one NaN inside makes two lists unequal.
            return *m_vector == *other.m_vector;
        case Type::Map:
            return *m_map == *other.m_map;
    }
    return false;
}

}  // namespace eng

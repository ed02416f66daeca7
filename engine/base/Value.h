#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;

// A loosely typed value, as read from property lists and other data files.
// Conversions are lenient: asking for a type the value does not hold converts
// when it can ("12" -> 12) and answers 0, "" or an empty container otherwise.
class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Vector, Map };

    Value();
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(double v);
    explicit Value(float v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    [[nodiscard]] Type getType() const { return m_type; }
    [[nodiscard]] bool isNull() const { return m_type == Type::Null; }

    [[nodiscard]] bool asBool() const;
    [[nodiscard]] int asInt() const;
    [[nodiscard]] float asFloat() const;
    [[nodiscard]] double asDouble() const;
    [[nodiscard]] std::string asString() const;
    // Empty container when the value holds something else.
    [[nodiscard]] const ValueVector& asValueVector() const;
    [[nodiscard]] const ValueMap& asValueMap() const;
    // Mutable access; a value of another type becomes an empty container first.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void reset();
    void copyFrom(const Value& other);

    Type m_type = Type::Null;
    bool m_bool = false;
    int m_int = 0;
    double m_double = 0.0;
    std::string m_string;
    std::unique_ptr<ValueVector> m_vector;
    std::unique_ptr<ValueMap> m_map;
};

}  // namespace eng

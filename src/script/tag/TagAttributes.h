#pragma once

#include "engine/base/Types.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace gs {

class GSAnalyzer;

// Each element of a script declares the attributes it reads, once, beside the code that reads
// them; the game reads an attribute only through its element's declaration, and the script
// checker judges the attributes a writer gives by the same declaration.
namespace attr {

// What an attribute holds: how the game reads it, and what the checker can judge of it.
enum class Kind {
    TEXT,        // any text
    INT,         // a decimal integer
    FLOAT,       // a decimal number
    BOOL,        // "true", "false" or an integer
    COLOR,       // a signed 32-bit 0xAARRGGBB as a decimal integer
    TWEEN,       // an easing name
    PLIST,       // a sprite-sheet property list that must exist
    IMAGE,       // a picture that must exist
    SOUND_FILE,  // a sound file that must exist and be on the sound manager's lists
    OBJECT_DEF,  // names an object it places
    OBJECT_REF,  // names an object placed earlier
    SHAPE_DEF,   // names a shape it defines
    SHAPE_REF,   // names a shape defined earlier
    SOUND_DEF,   // names a sound id it defines
    SOUND_REF,   // names a sound id defined earlier
};

struct Spec {
    const char* name;
    Kind kind;
    bool required = false;  // the element does nothing without it
};

// A declared attribute, typed by how its value is read. Only a declaration hands them out.
template <typename Value>
class Ref {
public:
    [[nodiscard]] constexpr const char* name() const { return m_Name; }

private:
    template <std::size_t>
    friend class List;
    constexpr explicit Ref(const char* name) : m_Name(name) {}
    const char* m_Name;
};

// The attributes of one element. The lookups run while compiling: reading a name the list
// does not hold, or reading it as another kind, does not build.
template <std::size_t N>
class List {
public:
    template <std::size_t M>
    requires(M == N) constexpr explicit List(const Spec (&specs)[M]) {
        for (std::size_t i = 0; i < N; ++i) m_Specs[i] = specs[i];
    }
    constexpr List() requires(N == 0) = default;

    [[nodiscard]] constexpr std::span<const Spec> all() const { return m_Specs; }

    // Any kind but the numbers, the booleans and the colours is read as text.
    [[nodiscard]] consteval Ref<const char*> text(std::string_view name) const {
        const Spec& spec = find(name);
        if (spec.kind == Kind::INT || spec.kind == Kind::FLOAT || spec.kind == Kind::BOOL ||
            spec.kind == Kind::COLOR)
            throw "the attribute is declared as a number, a boolean or a colour";
        return Ref<const char*>(spec.name);
    }
    [[nodiscard]] consteval Ref<int> integer(std::string_view name) const { return as<int>(name, Kind::INT); }
    [[nodiscard]] consteval Ref<float> real(std::string_view name) const {
        return as<float>(name, Kind::FLOAT);
    }
    [[nodiscard]] consteval Ref<bool> boolean(std::string_view name) const {
        return as<bool>(name, Kind::BOOL);
    }
    [[nodiscard]] consteval Ref<eng::Color4B> color(std::string_view name) const {
        return as<eng::Color4B>(name, Kind::COLOR);
    }

private:
    // Constexpr, not consteval, so the lookups may call them on `this`; a throw reached while
    // compiling still stops the build.
    [[nodiscard]] constexpr const Spec& find(std::string_view name) const {
        for (const Spec& spec : m_Specs) {
            if (name == spec.name) return spec;
        }
        throw "the element does not declare this attribute";
    }
    template <typename Value>
    [[nodiscard]] constexpr Ref<Value> as(std::string_view name, Kind kind) const {
        const Spec& spec = find(name);
        if (spec.kind != kind) throw "the attribute is declared as another kind";
        return Ref<Value>(spec.name);
    }

    std::array<Spec, N> m_Specs{};
};
template <std::size_t M>
List(const Spec (&)[M]) -> List<M>;

// Numbers from the start of the value (0 when none), booleans as "true", "false" or an
// integer, colours as signed 0xAARRGGBB integers; none when the attribute is not given.
[[nodiscard]] const char* read(const tinyxml2::XMLElement* element, Ref<const char*> attribute);
// The value passed through the interpreter's variables.
[[nodiscard]] const char* name(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element,
                               Ref<const char*> attribute);
[[nodiscard]] std::optional<int> read(const tinyxml2::XMLElement* element, Ref<int> attribute);
[[nodiscard]] std::optional<float> read(const tinyxml2::XMLElement* element, Ref<float> attribute);
[[nodiscard]] std::optional<bool> read(const tinyxml2::XMLElement* element, Ref<bool> attribute);
[[nodiscard]] std::optional<eng::Color4B> read(const tinyxml2::XMLElement* element,
                                               Ref<eng::Color4B> attribute);

}  // namespace attr

// An element of the script format and the attributes it reads. A reserved element's attributes
// belong to the format and are not read at all.
struct TagSchema {
    const char* element;
    std::span<const attr::Spec> attributes;
    bool reserved = false;
};

}  // namespace gs

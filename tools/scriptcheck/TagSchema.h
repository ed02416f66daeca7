#pragma once

#include <string>
#include <vector>

namespace scriptcheck {

// What an attribute holds, as far as the checker can judge it.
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

struct Attribute {
    const char* name;
    Kind kind;
    bool required;
};

// The attributes each step reads. Null for a name that is not an element of the script format;
// reserved steps answer an empty list and `reserved`.
struct TagSchema {
    const char* element;
    bool reserved;
    std::vector<Attribute> attributes;
};
[[nodiscard]] const TagSchema* schemaFor(const std::string& element);

}  // namespace scriptcheck

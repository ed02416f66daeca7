#pragma once

#include "engine/base/Types.h"

#include <memory>

namespace tinyxml2 {
class XMLElement;
}  // namespace tinyxml2

namespace gs {

class GSAnalyzer;
struct TagSchema;

// One step of a script. execute() starts it: true means it is over and may be destroyed at once,
// false means it keeps running and isComplete() is polled once a frame until it answers true.
class GSTInterface {
public:
    virtual ~GSTInterface() = default;
    virtual bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) = 0;
    virtual bool isComplete() = 0;

    // A new tag for the element name, or null for a name that is not a step.
    [[nodiscard]] static std::unique_ptr<GSTInterface> getClass(const char* name);
    // The declaration of the step of that name, or null for a name that is not a step.
    [[nodiscard]] static const TagSchema* schemaOf(const char* name);

    // Colours are written as signed 0xAARRGGBB.
    [[nodiscard]] static eng::Color4B intToColor4B(int value);
    [[nodiscard]] static eng::Color3B intToColor3B(int value);
    // The number at the start of the text; 0 when there is none or it is out of range.
    [[nodiscard]] static float strToFloat(const char* text);
    [[nodiscard]] static int strToInt(const char* text);
};

}  // namespace gs

#pragma once

#include "script/GSTInterface.h"
#include "script/tag/TagAttributes.h"

namespace eng {
class ActionInterval;
}  // namespace eng

namespace gs {

// Sets or animates an object's position, scale, rotation, colour and opacity; with "isWait" it
// holds the run until the animation is over.
class GSTTransformObject : public GSTInterface {
public:
    static constexpr attr::List ATTRIBUTES{{
        {"objectName", attr::Kind::OBJECT_REF, true},
        {"duration", attr::Kind::FLOAT},
        {"isRelative", attr::Kind::BOOL},
        {"positionX", attr::Kind::FLOAT},
        {"positionY", attr::Kind::FLOAT},
        {"scaleX", attr::Kind::FLOAT},
        {"scaleY", attr::Kind::FLOAT},
        {"rotation", attr::Kind::FLOAT},
        {"color", attr::Kind::COLOR},
        {"tween", attr::Kind::TWEEN},
        {"priority", attr::Kind::INT},
        {"isWait", attr::Kind::BOOL},
    }};

    bool execute(GSAnalyzer* analyzer, const tinyxml2::XMLElement* element) override;
    bool isComplete() override;

    // The action eased by the named curve; unknown names ease linearly.
    [[nodiscard]] static eng::ActionInterval* createTween(const char* name, eng::ActionInterval* action);
    // Whether the name is one of the easings (others ease linearly).
    [[nodiscard]] static bool isTweenName(const char* name);
    void onClose();

private:
    bool m_IsRunning = false;
};

}  // namespace gs

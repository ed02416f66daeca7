#pragma once

#include "engine/scene/Node.h"

namespace eng {

// The root of what the director shows; its content size is the visible size.
class Scene : public Node {
public:
    ENG_CREATE_FUNC(Scene)
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace eng

#pragma once

#include "engine/scene/Node.h"

namespace eng {

// A full-screen node placed by its origin.
class Layer : public Node {
public:
    ENG_CREATE_FUNC(Layer)
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace eng

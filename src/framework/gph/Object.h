#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <cstdint>

namespace ruk::dvi {
class Touch;
}

namespace ruk::gph {

// A retained framework object: a node the object manager keeps under an id and updates
// every frame with the primary touch tracker and the frame's interaction mask.
class Object {
public:
    explicit Object(eng::Node* node) : m_Node(node) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual void Update(const dvi::Touch& touch, int32_t mask) {
        (void)touch;
        (void)mask;
    }

    [[nodiscard]] eng::Node* GetNode() const { return m_Node.get(); }

private:
    eng::RefPtr<eng::Node> m_Node;
};

}  // namespace ruk::gph

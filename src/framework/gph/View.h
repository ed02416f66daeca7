#pragma once

#include "framework/gph/Object.h"

#include <memory>

namespace ruk::gph {

// A plain full-screen node that hosts other framework objects.
class View : public Object {
public:
    // Added to `parent` at `z`; `inset` shrinks the width and height by that many units.
    static std::unique_ptr<View> Create(eng::Node* parent, int z, float width, float height, float inset = 0);

private:
    explicit View(eng::Node* node) : Object(node) {}
};

}  // namespace ruk::gph

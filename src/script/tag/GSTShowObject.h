#pragma once

#include "script/tag/GSTObjectVisibility.h"

namespace gs {

// Makes an object visible.
class GSTShowObject : public GSTObjectVisibility {
public:
    GSTShowObject() : GSTObjectVisibility(true) {}
};

}  // namespace gs

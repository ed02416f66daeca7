#pragma once

#include "script/tag/GSTObjectVisibility.h"

namespace gs {

// Makes an object invisible.
class GSTHideObject : public GSTObjectVisibility {
public:
    GSTHideObject() : GSTObjectVisibility(false) {}
};

}  // namespace gs

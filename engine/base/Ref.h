#pragma once

#include "engine/base/Create.h"

// Two-phase creation for types with a default constructor and `bool init()`:
// an autoreleased object, or null when init fails.
#define ENG_CREATE_FUNC(Type)         \
    friend class ::eng::Factory;      \
    static Type* create() {           \
        return ::eng::create<Type>(); \
    }

namespace eng {

// Intrusive reference count. A new object starts at 1; the release that brings
// it to 0 deletes it. `autorelease` hands one reference to the frame's pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();
    [[nodiscard]] unsigned getReferenceCount() const { return m_referenceCount; }

protected:
    Ref();

private:
    unsigned m_referenceCount = 1;
};

}  // namespace eng

/*
 * Keeps the count and deletes the object when it reaches 0; autorelease leaves the count
 * unchanged, since the pool releases that reference later.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace eng {

Ref::Ref() = default;

Ref::~Ref() = default;

void Ref::retain() {
    // The count is not atomic, so threads must not change it concurrently.
    ++m_referenceCount;
}

void Ref::release() {
    if (m_referenceCount == 0) {
        // Already being destroyed: a second release would double-free.
        logError("Ref::release on an object with no references left");
        return;
    }
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

}  // namespace eng

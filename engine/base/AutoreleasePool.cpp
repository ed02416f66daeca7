#include "engine/base/AutoreleasePool.h"

#include "engine/base/Ref.h"

#include <algorithm>

namespace eng {

AutoreleasePool& AutoreleasePool::getInstance() {
    // Never destroyed: objects released at exit may still reach for it.
    static auto* pool = new AutoreleasePool();
    return *pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object) m_objects.push_back(object);
}

void AutoreleasePool::clear() {
    // Swap first: a destructor may autorelease new objects, which then wait for
    // the next clear. The buffer is kept to avoid a per-frame allocation.
    m_draining.swap(m_objects);
    for (Ref* object : m_draining) object->release();
    m_draining.clear();
}

bool AutoreleasePool::contains(Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace eng

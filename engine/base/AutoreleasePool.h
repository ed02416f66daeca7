#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Holds one reference per autoreleased object until the end of the frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added so far; objects autoreleased while clearing
    // stay for the next clear.
    void clear();
    [[nodiscard]] bool contains(Ref* object) const;
    [[nodiscard]] size_t size() const { return m_objects.size(); }

private:
    AutoreleasePool() = default;

    std::vector<Ref*> m_objects;
    std::vector<Ref*> m_draining;
};

}  // namespace eng

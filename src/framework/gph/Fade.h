#pragma once

#include "framework/gph/Object.h"

#include <cstdint>
#include <memory>

namespace ruk::gph {

// The screen fade: a black full-screen rectangle whose opacity is the level
// (0 clear … 255 black). Every field is one byte, as the frame's arithmetic expects.
class Fade : public Object {
public:
    // A black rectangle of the given size at level 255, added to `parent` at `z`.
    static std::unique_ptr<Fade> Create(eng::Node* parent, int z, float width, float height);

    // From the current level to `target` over `frames` clock frames.
    void Start(uint8_t target, uint8_t frames);
    // One clock frame of progress.
    void Step();
    void Update(const dvi::Touch& touch, int32_t mask) override;

    [[nodiscard]] uint8_t GetLevel() const { return m_Level; }
    // Where the fade under way is going (its level when none is).
    [[nodiscard]] uint8_t GetTarget() const { return m_Target; }

private:
    explicit Fade(eng::Node* node) : Object(node) {}
    void Apply();

    uint8_t m_Level = 255;
    uint8_t m_Target = 255;
    uint8_t m_Start = 255;
    uint8_t m_Duration = 0;
    uint8_t m_Counter = 0;
};

}  // namespace ruk::gph

/*
 * Ramps the opacity of a black rectangle in a straight line, counted in clock frames. Start takes
 * the current level as the ramp's origin, so a fade begun during another carries on without a
 * jump, and Update runs one Step for each frame the clock reports.
 */
#include "framework/gph/Fade.h"

#include "framework/sys/Time.h"

#include "engine/scene/LayerColor.h"

#include <new>

namespace ruk::gph {

std::unique_ptr<Fade> Fade::Create(eng::Node* parent, int z, float width, float height) {
    auto* rect = eng::LayerColor::create(eng::Color4B{0, 0, 0, 255}, width, height);
    if (!rect) return nullptr;
    if (parent) parent->addChild(rect, z);
    return std::unique_ptr<Fade>(new (std::nothrow) Fade(rect));
}

void Fade::Start(uint8_t target, uint8_t frames) {
    m_Start = m_Level;
    m_Target = target;
    m_Duration = frames;
    m_Counter = 0;
    if (frames == 0) {
        m_Level = target;
        Apply();
    }
}

void Fade::Step() {
    if (m_Counter >= m_Duration) return;
    ++m_Counter;
    if (m_Counter == m_Duration) {
        m_Level = m_Target;
    } else {
        // Integer division truncates towards zero, also when fading down.
        int delta = static_cast<int>(m_Target) - static_cast<int>(m_Start);
        // Fading 255 to 0 over 60 frames, the first step adds -255 / 60 = -4 and gives 251.
        m_Level = static_cast<uint8_t>(m_Start + m_Counter * delta / m_Duration);
    }
    Apply();
}

void Fade::Update(const dvi::Touch&, int32_t) {
    for (int32_t i = 0; i < sys::Time::GetFrames(); ++i) Step();
}

void Fade::Apply() {
    if (auto* node = GetNode()) node->setOpacity(m_Level);
}

}  // namespace ruk::gph

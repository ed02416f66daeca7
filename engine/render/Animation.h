#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace eng {

// Frames shown one after another, each for `delayPerUnit` seconds, the whole run `loops` times.
class Animation : public Ref {
public:
    static Animation* create();
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames,
                                             float delayPerUnit = 0.f, unsigned loops = 1);

    // Null frames are skipped.
    void addSpriteFrame(SpriteFrame* frame);
    // A frame covering a whole image file; a missing file adds nothing.
    void addSpriteFrameWithFile(const std::string& imageFile);

    [[nodiscard]] const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return m_frames; }
    [[nodiscard]] float getDelayPerUnit() const { return m_delayPerUnit; }
    void setDelayPerUnit(float delay) { m_delayPerUnit = delay; }
    [[nodiscard]] unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    // Back to the sprite's frame from before the animation when it stops.
    [[nodiscard]] bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    // One loop, in seconds.
    [[nodiscard]] float getDuration() const;

    [[nodiscard]] Animation* clone() const;

private:
    friend class Factory;
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> m_frames;
    float m_delayPerUnit = 0.f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace eng

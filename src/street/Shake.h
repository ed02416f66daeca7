#pragma once

#include "engine/action/ActionInterval.h"

// Jitters its target about where it stood, and puts it back at the end.
class Shake : public eng::ActionInterval {
public:
    static Shake* create(float duration, float strength);
    static Shake* create(float duration, float strengthX, float strengthY);

    [[nodiscard]] Shake* clone() const override;
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

protected:
    friend class eng::Factory;
    Shake() = default;

private:
    float startX = 0.f;
    float startY = 0.f;
    float strengthX = 0.f;
    float strengthY = 0.f;
};

#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

class MaskLayer;

// The zombie powder's pink screen: it fades in and out over everything and takes every touch
// meanwhile; its end sends "MIREL_ITEM_USE_CLOSE".
class PinkScreenEffect : public eng::ActionInterval {
public:
    static constexpr float DURATION = 2.2f;

    static PinkScreenEffect* create();

    [[nodiscard]] PinkScreenEffect* clone() const override;
    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    void stop() override;

    [[nodiscard]] MaskLayer* getLayer() const { return layer.get(); }

protected:
    friend class eng::Factory;
    PinkScreenEffect() = default;
    bool init();

private:
    eng::RefPtr<MaskLayer> layer;
};

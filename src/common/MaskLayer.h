#pragma once

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerTouch.h"
#include "engine/scene/Layer.h"

namespace eng {
class Event;
class Touch;
}  // namespace eng

// A full-screen layer that claims every touch reaching it, so nothing drawn below it reacts;
// what is drawn above it still gets its touches first.
class MaskLayer : public eng::Layer {
public:
    ENG_CREATE_FUNC(MaskLayer)
    bool init() override;
    void onEnter() override;

    // True: the touch is claimed and swallowed.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);

protected:
    MaskLayer() = default;

private:
    eng::RefPtr<eng::EventListenerTouchOneByOne> m_listener;
};

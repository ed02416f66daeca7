#pragma once

#include "SceneFixture.h"
#include "app/svd/SvdTypes.h"
#include "street/ZActor.h"

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/time/Clock.h"
#include "engine/time/Random.h"

#include <array>
#include <cstdint>
#include <string>

namespace test {

// A small street: the two areas set as the street scene sets them, an actor layer placed so
// that the visible area is the whole screen, fifteen empty old-man records, the heroine's
// record, a seeded random source and the wall clock in hand.
//
// Screen (design units, 1242 × 2208): the actor layer's origin is at (0, 2000), so node y 208
// is the top of the screen and node y −2000 its bottom; the street runs from node y 0 down to
// −1700.
class StreetFixture : public SceneFixture {
protected:
    static constexpr float kStreetWidth = 1242.f;
    static constexpr float kStreetHeight = 1700.f;
    static constexpr float kLayerY = 2000.f;
    static constexpr float kTopMargin = 208.f;

    void SetUp() override {
        SceneFixture::SetUp();
        eng::Random::seedAll(20260101);
        ZActor::setActiveArea({0, 0, kStreetWidth, kStreetHeight});
        ZActor::setVisibleArea({0, -kTopMargin, kStreetWidth, kLayerY + kTopMargin});
        m_layer = eng::Layer::create();
        m_layer->setPosition(0, kLayerY);
        scene()->addChild(m_layer.get());
        m_girl = MirelState{1, 1, 0, 10, 0, 600.f, -800.f};
    }

    void TearDown() override {
        m_layer = nullptr;
        SceneFixture::TearDown();
    }

    [[nodiscard]] eng::Layer* layer() const { return m_layer.get(); }

    // Wall-clock time now, as the save record keeps it.
    static SvdTime now() {
        const eng::TimeValue t = eng::Clock::now();
        return SvdTime{static_cast<int32_t>(t.sec), static_cast<int32_t>(t.usec)};
    }
    static SvdTime later(double seconds) {
        const eng::TimeValue t = eng::Clock::now();
        const auto total = static_cast<int64_t>(t.sec * 1000000 + t.usec + seconds * 1000000);
        return SvdTime{static_cast<int32_t>(total / 1000000), static_cast<int32_t>(total % 1000000)};
    }
    static void setClock(const SvdTime& time) { eng::Clock::set(eng::TimeValue{time.sec, time.usec}); }

    // A record of a given status, with a countdown of `duration` seconds that began at `start`.
    static ZOldboyState record(OldboyStatus status, int oldboyId = 1, int zombieId = 1, int duration = 30,
                               SvdTime start = now(), float x = 400.f, float y = -900.f) {
        return ZOldboyState{
            status, 0, oldboyId, zombieId, duration, start, SvdTime{start.sec + duration, start.usec}, x, y};
    }

    // The node position of a point of the screen, and back.
    [[nodiscard]] eng::Vec2 onScreen(const eng::Vec2& streetPoint) const {
        return m_layer->convertToWorldSpace(streetPoint);
    }

    // Whether the sprite shows the named frame of the cache.
    static bool shows(const eng::Sprite* sprite, const std::string& frame) {
        return sprite &&
               sprite->isFrameDisplayed(eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame));
    }

    std::array<ZOldboyState, 15> m_oldboys{};
    MirelState m_girl{};

private:
    eng::RefPtr<eng::Layer> m_layer;
};

}  // namespace test

#pragma once

#include "platform/ads/AdfurikunSpot.h"

#include "engine/base/RefPtr.h"
#include "engine/event/EventListenerCustom.h"

#include <functional>
#include <string>

namespace eng {
class EventCustom;
}  // namespace eng

// Reward videos. The result codes: 0 the video failed to play, 1 it started, 2 it was
// watched to the end, 3 the player closed it before the end (no reward, and no failure).
class AdfurikunSpotMovieReward : public AdfurikunSpot {
public:
    static constexpr int RESULT_FAILED = 0;
    static constexpr int RESULT_STARTED = 1;
    static constexpr int RESULT_WATCHED = 2;
    static constexpr int RESULT_CLOSED_EARLY = 3;
    using Callback = std::function<void(int code)>;

    static AdfurikunSpotMovieReward* create(const std::string& spotId);
    ~AdfurikunSpotMovieReward() override;

    // Plays a video; the callback hears 1 when it starts and then 2, 3 or 0. A new request
    // replaces the callback of one still waiting.
    void show(Callback callback);
    [[nodiscard]] bool isWaiting() const;

private:
    using AdfurikunSpot::AdfurikunSpot;
    void onCallback(eng::EventCustom* event);
    void stopListening();

    Callback m_callback;
    // Held, so that a scene switch clearing the dispatcher cannot leave it dangling.
    eng::RefPtr<eng::EventListenerCustom> m_listener;
};

/*
 * Plays a reward video and brings its results back to one callback. show() listens for the spot's
 * custom event before it asks Java to play, so even an immediate answer is heard. Code 1 leaves
 * the listener in place for the final result; any other code ends the wait.
 */
#include "platform/ads/AdfurikunSpotMovieReward.h"

#include "platform/ads/AdfurikunModule.h"

#include "engine/event/EventCustom.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace {
eng::EventDispatcher* dispatcher() {
    return eng::Director::getInstance().getEventDispatcher();
}
}  // namespace

AdfurikunSpotMovieReward* AdfurikunSpotMovieReward::create(const std::string& spotId) {
    return eng::createWith<AdfurikunSpotMovieReward>(eng::noInit, spotId);
}

// The listener's lambda holds a bare this, so it must leave the dispatcher before the spot goes.
AdfurikunSpotMovieReward::~AdfurikunSpotMovieReward() {
    stopListening();
}

void AdfurikunSpotMovieReward::show(Callback callback) {
    m_callback = std::move(callback);
    // One listener at a time: the answers of an earlier request now reach the new callback.
    stopListening();
    m_listener = dispatcher()->addCustomEventListener(AdfurikunModule::movieRewardEventName(getSpotId()),
                                                      [this](eng::EventCustom* e) { onCallback(e); });
    AdfurikunModule::showMovieReward(getSpotId());
}

// An event without data counts as code 0, a failure. After 1 and 2, the 3 sent on closing finds no
// listener, so a watched video is not also reported as closed early.
void AdfurikunSpotMovieReward::onCallback(eng::EventCustom* event) {
    const auto* data = static_cast<const int*>(event->getUserData());
    const int code = data ? *data : 0;
    if (code != 1) stopListening();
    Callback callback = m_callback;  // it may start another video
    // Cleared before the call, not after: a callback that calls show() stores a new callback here,
    // and a later clear would wipe it.
    if (code != 1) m_callback = nullptr;
    if (callback) callback(code);
}

// Holding the listener is not enough, because the dispatcher may have dropped it in the meantime.
bool AdfurikunSpotMovieReward::isWaiting() const {
    return m_listener && m_listener->isRegistered();
}

void AdfurikunSpotMovieReward::stopListening() {
    if (isWaiting()) dispatcher()->removeEventListener(m_listener.get());
    m_listener = nullptr;
}

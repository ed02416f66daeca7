#pragma once

#include <functional>

// The advertising requests of the home and street scenes. The advertising facade is not
// connected yet: until it is, each request is only logged.
namespace ads {

// Between two sub-scenes.
void showInterstitial();
// After a number of bites on the street.
void showInterstitialByGoodAD();
// The offer wall.
void showWall();
// The icon strip at (4, 4) and the banner centred at the bottom, once the navigator is built.
void showIconAndBanner();
// The share screen's reward video, its result codes to `callback`: 0 failed, 1 started, 2
// watched to the end. False when no video can be shown; the callback is then never called.
// Until the facade is connected no video can play, so it answers false.
bool showMovieReward(std::function<void(int)> callback);

}  // namespace ads

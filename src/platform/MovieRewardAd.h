#pragma once

#include <functional>

// The reward video of the share screen. The advertising facade is not connected yet: until
// it is, no video can play, so the request is logged and answers false without calling back.
namespace ads {

// Result codes to `callback`: 0 failed, 1 started, 2 watched to the end. False when no video
// can be shown; the callback is then never called.
bool showMovieReward(std::function<void(int)> callback);

}  // namespace ads

/*
 * Refuses each reward video request after logging it, discarding the callback on return.
 */
#include "platform/MovieRewardAd.h"

#include "engine/base/Log.h"

namespace ads {

bool showMovieReward(std::function<void(int)> /*callback*/) {
    eng::logInfo("reward video requested; no advertising is connected");
    return false;
}

}  // namespace ads

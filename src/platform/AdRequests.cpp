#include "platform/AdRequests.h"

#include "engine/base/Log.h"

namespace ads {

void showInterstitial() {
    eng::logInfo("ad request: interstitial");
}

void showInterstitialByGoodAD() {
    eng::logInfo("ad request: bite interstitial");
}

void showWall() {
    eng::logInfo("ad request: offer wall");
}

void showIconAndBanner() {
    eng::logInfo("ad request: icon strip and banner");
}

bool showMovieReward(std::function<void(int)> /*callback*/) {
    eng::logInfo("ad request: reward video (none can play)");
    return false;
}

}  // namespace ads

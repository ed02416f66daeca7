/*
 * Writes one log line per request and returns; nothing is queued or retried, and callers get no
 * result.
 */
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

}  // namespace ads

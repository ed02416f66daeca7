/*
 * Answers the game's ad requests by driving one shared `AdLayer` and posting the SDK's callbacks
 * to the main-thread queue. Inline spots are remembered by number, and a change to a placed spot
 * is pushed to the layer through `refreshInline`. Full-screen requests first check that no other
 * full-screen ad is showing, then report the start, and later the close from the layer's callback.
 */
#include "desktop/DesktopAds.h"

#include "app/Settings.h"
#include "common/NodeHelpers.h"
#include "platform/ads/AdfurikunModule.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/platform/Dialogs.h"
#include "engine/scene/Director.h"

#include <algorithm>

namespace {

// The SDK answers later, on the main thread.
template <typename Answer>
void later(Answer answer) {
    // Queued even though the answer is already known, so that the game's callback does not run
    // inside the very call that asked for it.
    eng::MainThreadQueue::getInstance().post(std::move(answer));
}

// Icons come in squares as tall as a banner.
constexpr int kIconSize = 50;

}  // namespace

// May return null when the layer cannot be created, so callers check it. A later call then tries
// again.
AdLayer* DesktopAds::layer() {
    if (!m_layer) {
        m_layer = AdLayer::create(kDefaultTTFFile);
        if (!m_layer) return nullptr;
        m_layer->onInlineTap = [] { eng::Dialogs::getInstance().openURL(app::Settings::kStoreWebUrl); };
    }
    auto& director = eng::Director::getInstance();
    // The director drops its overlays on a reset; join them again.
    const auto& overlays = director.getOverlayNodes();
    // Looked up on each call, so the layer is added back after a reset but never twice.
    const bool joined =
        std::any_of(overlays.begin(), overlays.end(),
                    [this](const eng::RefPtr<eng::Node>& n) { return n.get() == m_layer.get(); });
    if (!joined) director.addOverlayNode(m_layer.get());
    return m_layer.get();
}

// There is nothing to load, so the spot is reported ready straight away.
void DesktopAds::registerSpotInterstitial(const std::string& spotId) {
    later([spotId] { AdfurikunModule::onAdReadyCompleted(spotId); });
}

void DesktopAds::registerSpotWall(const std::string& spotId) {
    later([spotId] { AdfurikunModule::onAdReadyCompleted(spotId); });
}

// Serves two steps for one inline number: a call with a spot id stores it and reports ready
// without drawing, and a later call with an empty id places the ad and reports it shown under the
// stored id.
void DesktopAds::show(const std::string& spotId, int inlineNumber, int x, int y, int width, int height) {
    Inline& spot = m_inline[inlineNumber];
    if (!spotId.empty()) {
        // Creation hands the spot over; it shows once placed.
        spot.spotId = spotId;
        later([spotId] { AdfurikunModule::onAdReadyCompleted(spotId); });
        return;
    }
    // One bad side replaces both: 320 by 0 becomes 50 by 50.
    if (width <= 0 || height <= 0) width = height = kIconSize;  // the SDK sizes icon strips itself
    spot.pixels = eng::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                            static_cast<float>(height));
    spot.visible = true;
    refreshInline(inlineNumber);
    const std::string id = spot.spotId;
    later([id] { AdfurikunModule::onAdShowCompleted(id); });
}

// An unknown number is ignored and adds no entry. Hiding keeps the stored rectangle, so showing
// the spot again puts it back in the same place.
void DesktopAds::setVisibility(int inlineNumber, bool visible) {
    auto it = m_inline.find(inlineNumber);
    if (it == m_inline.end()) return;
    it->second.visible = visible;
    refreshInline(inlineNumber);
}

void DesktopAds::refreshInline(int inlineNumber) {
    AdLayer* ads = layer();
    if (!ads) return;
    const Inline& spot = m_inline[inlineNumber];
    // An empty rectangle is how the layer is told to remove the box.
    const eng::Rect shown = spot.visible ? spot.pixels : eng::Rect();
    // The first inline spot is the banner, the next the icon strip.
    inlineNumber == 0 ? ads->setBanner(shown) : ads->setIcons(shown);
}

void DesktopAds::showInterstitial(const std::string& spotId) {
    AdLayer* ads = layer();
    // Starting a second ad would overwrite the first one's close callback, and the game would
    // never hear that the first had closed.
    if (!ads || ads->getFullScreen() != AdLayer::FullScreen::None) {
        later([spotId] { AdfurikunModule::onFailed(spotId, "AD_NOT_READY"); });
        return;
    }
    ads->showInterstitial(
        [spotId](bool) { later([spotId] { AdfurikunModule::onAdCloseCompleted(spotId); }); });
    later([spotId] { AdfurikunModule::onAdShowCompleted(spotId); });
}

// The wall is a web page, so there is no closing to wait for: shown and closed are reported
// together, in that order.
void DesktopAds::showWall(const std::string& spotId) {
    eng::Dialogs::getInstance().openURL(app::Settings::kWebUrl);
    later([spotId] {
        AdfurikunModule::onAdShowCompleted(spotId);
        AdfurikunModule::onAdCloseCompleted(spotId);
    });
}

void DesktopAds::showMovieReward(const std::string& spotId) {
    AdLayer* ads = layer();
    if (!ads || ads->getFullScreen() != AdLayer::FullScreen::None) {
        later([spotId] { AdfurikunModule::nativeOnMovieRewardFailedPlaying(spotId); });
        return;
    }
    ads->showVideo(kVideoSeconds, [spotId](bool watched) {
        later([spotId, watched] {
            // A skip is only the close, as an ad SDK reports a video closed early.
            if (watched) AdfurikunModule::nativeOnMovieRewardFinishedPlaying(spotId);
            AdfurikunModule::onAdCloseCompleted(spotId);
        });
    });
    // The video's length is above zero, so it cannot end inside `showVideo`, and the start is
    // posted before any finish or close.
    later([spotId] { AdfurikunModule::nativeOnMovieRewardStartPlaying(spotId); });
}

void DesktopAds::showGoodAd() {
    // The second network's interstitial looks like ours; nothing answers it.
    AdLayer* ads = layer();
    // While another full-screen ad shows, the request is dropped without an answer.
    if (ads && ads->getFullScreen() == AdLayer::FullScreen::None) ads->showInterstitial([](bool) {});
}

// Asking does not create the layer; no layer means no ad.
AdLayer::FullScreen DesktopAds::fullScreen() const {
    return m_layer ? m_layer->getFullScreen() : AdLayer::FullScreen::None;
}

void DesktopAds::closeFullScreen() {
    if (m_layer) m_layer->closeFullScreen();
}

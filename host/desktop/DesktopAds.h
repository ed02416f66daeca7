#pragma once

#include "desktop/AdLayer.h"

#include "engine/base/RefPtr.h"
#include "engine/java/JavaBridge.h"

#include <map>
#include <string>
#include <vector>

// The ad SDKs' Java side on Linux: the calls the game makes, answered as a phone's SDK would
// (house ads drawn by the engine, answers on the main thread a moment later). The density
// is 1, so the SDK's units are the window's pixels.
class DesktopAds {
public:
    // How long a reward video plays before it counts as watched.
    static constexpr float kVideoSeconds = 5.f;

    DesktopAds() = default;

    void registerSpotInterstitial(const std::string& spotId);
    void registerSpotWall(const std::string& spotId);
    void show(const std::string& spotId, int inlineNumber, int x, int y, int width, int height);
    void setVisibility(int inlineNumber, bool visible);
    void showInterstitial(const std::string& spotId);
    void showWall(const std::string& spotId);
    void showMovieReward(const std::string& spotId);
    void showGoodAd();

    // The layer drawing them (created on first use and put on the director's overlays).
    [[nodiscard]] AdLayer* layer();
    // What a full-screen ad shows, for a host that answers for the player.
    [[nodiscard]] AdLayer::FullScreen fullScreen() const;
    void closeFullScreen();

private:
    struct Inline {
        std::string spotId;
        eng::Rect pixels;
        bool visible = false;
    };
    void refreshInline(int inlineNumber);

    eng::RefPtr<AdLayer> m_layer;
    std::map<int, Inline> m_inline;
};

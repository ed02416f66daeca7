#pragma once

#include "engine/base/Types.h"

#include <functional>

class AdfurikunSpot;

// Horizontal placement of an inline ad: 0 left, 1 centre, 2 right.
using AdAlignPosition = int;
// Vertical placement: 0 bottom, 1 middle, 2 top.
using AdValignPosition = int;

// The game's one door to advertising. Each kind can be switched off by the version file's
// flags; a show call that shows nothing answers false, and callers carry on as if no ad
// had been asked for.
class AdsManager {
public:
    // Once at launch: screen adjustment on, the five spots created and registered.
    static void registerSpot();

    static bool showBanner(AdAlignPosition align, AdValignPosition valign);
    static void hideBanner();
    // At (x, y) in the SDK's units.
    static bool showIcon(float x, float y);
    static void hideIcon();
    static bool showInterstitial();
    static bool showWall();
    // The callback hears 1 when the video starts, then 2 (watched) or 0 (failed).
    static bool showMovieReward(std::function<void(int code)> callback);
    static void showInterstitialByGoodAD();

    static void pause();
    static void resume();
    static void finalize();

    [[nodiscard]] static eng::Size getBannerSize();

    // Kinds the game never shows.
    static bool showTextPopup();
    static bool showBigBanner();
    static void hideBigBanner();
    static bool showMediumRectangle();
    static void hideMediumRectangle();

    // The registered spot of that id, or none.
    [[nodiscard]] static AdfurikunSpot* getSpot(const char* spotId);
    // Forgets every spot; for tests.
    static void reset();
};

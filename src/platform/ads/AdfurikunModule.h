#pragma once

#include <string>

// The ad SDK's engine plug-in on the Java side: the calls the native spots make, the screen
// adjustment they share, and the SDK's answers, which become notifications of the engine's
// notification centre (and, for reward videos, custom events).
class AdfurikunModule {
public:
    // Native -> Java.
    static void registerSpotInterstitial(const std::string& spotId, int a, int b, int c);
    static void registerSpotWall(const std::string& spotId);
    static void show(const std::string& spotId, int inlineNumber, int x, int y, int width, int height,
                     float adjust);
    static void setVisibility(int inlineNumber, bool visible);
    static void showInterstitial(const std::string& spotId);
    static void showWall(const std::string& spotId);
    static void showMovieReward(const std::string& spotId);
    static void onPause();
    static void onResume();
    static void onFinalize();

    // Screen adjustment: sizes are scaled so that 320 units span the screen's width.
    static void setScreenAdjust(bool on);
    // The screen in the SDK's units: pixels over the device density, fractions dropped.
    [[nodiscard]] static float screenWidth();
    [[nodiscard]] static float screenHeight();
    // 1 without screen adjustment; computed once from the first known screen width.
    [[nodiscard]] static float adjustFactor();

    // Java -> native: the SDK's answers.
    static void onAdReadyCompleted(const std::string& spotId);
    static void onAdShowCompleted(const std::string& spotId);
    // The SDK spells it so; it is what its Java side calls.
    static void onAdCliclkCompleted(const std::string& spotId);
    static void onAdCloseCompleted(const std::string& spotId);
    static void onFailed(const std::string& spotId, const std::string& reason);
    static void nativeOnMovieRewardFailedPlaying(const std::string& spotId);
    static void nativeOnMovieRewardStartPlaying(const std::string& spotId);
    static void nativeOnMovieRewardFinishedPlaying(const std::string& spotId);

    // The names the answers are posted under, the spot id in place of %s.
    [[nodiscard]] static std::string notificationName(int code, const std::string& spotId);
    [[nodiscard]] static std::string movieRewardEventName(const std::string& spotId);

    // Forgets the density and the adjust factor; for tests.
    static void reset();
};

#pragma once

#include "app/SceneId.h"
#include "app/svd/AppSvd.h"

#include <cstdint>

namespace eng {
class Layer;
class Scene;
}  // namespace eng

namespace app {

// The application singleton: screen size, the saved game, the running engine scene,
// the frame rate and the switches the version file delivers.
class App {
public:
    static App* m_Instance;

    static bool Init();
    static void StartAppSystem();
    static void EndAppSystem();
    static void Terminate();

    // First scene only; nothing once a scene runs.
    void Run(eng::Layer* layer);
    // At once, no transition; nothing before Run.
    void ReplaceScene(eng::Layer* layer);

    void SetScreenSize(float width, float height);
    void SetScreenSize(SCENE_ID id);
    void SetFps(int32_t fps);
    void SetFullFps();
    void SetEcoFps();
    [[nodiscard]] static bool IsEcoEnable() { return false; }

    void PauseBackground();
    void ResumeForeground();

    // The version file's flags word, decoded into the switches below.
    void SetVersionFlags(int32_t flags);

    int32_t m_ScreenWidth = 0;
    int32_t m_ScreenHeight = 0;
    svd::AppSvd m_Svd;
    eng::Scene* m_Scene = nullptr;
    uint8_t m_MiddlePopOpening = 0;
    int32_t m_Fps = 0;

    uint8_t m_NoReview = 0;
    uint8_t m_VersionBit1 = 0;  // decoded, no effect in this game
    uint8_t m_NoIconAd = 0;
    uint8_t m_NoBannerAd = 0;
    uint8_t m_NoInterstitialAd = 0;
    uint8_t m_NoWallAd = 0;
    uint8_t m_NoMovieRewardAd = 0;
    uint8_t m_VersionBit7 = 0;  // decoded, no effect in this game
    uint8_t m_NoBiteAd = 0;
    int32_t m_BiteAdFirst = 0;
    int32_t m_BiteAdInterval = 0;

private:
    App() = default;
};

}  // namespace app

#pragma once

#include "app/scene/MyAppScene.h"
#include "common/SceneLifetime.h"
#include "home/SceneTag.h"

#include <cstdint>
#include <functional>

namespace eng {
class EventCustom;
}  // namespace eng

class Navigator;

namespace mirel::scene::home {

namespace sub {
class HomeSubScene;
}  // namespace sub

// The scene the game is played in after the title: a background, one sub-scene on show at a
// time (the street lives for the whole scene and is only hidden) and the navigator on top.
// Screens ask for each other through custom events; this scene turns them into swaps at the
// next frame, item purchases and uses, the review prompt and the offer wall.
class HomeScene : public MyAppScene {
public:
    // Enters the scene under its id in the app's factory (the game does so at launch).
    static void registerId();

    enum class HomeState : int32_t {
        Idle = 0,
        FadeIn = 1,
        Running = 2,
        ScriptWait = 3,
        ScriptPlaying = 4,
        SwapPending = 5,
        Leaving = 6,
    };
    using ScriptCallback = std::function<void()>;
    // The street's background sheet.
    static constexpr const char* BACKGROUND_SHEET = "img/bg/bg_01.plist";

    static constexpr int TAG_SUBSCENE_LAYER = 0x10000000;
    static constexpr int FADE_FRAMES = 30;

    // Hears every sub-scene the home scene shows, the street included, as it is shown;
    // for the host's run report. One observer; null removes it.
    using SubSceneObserver = std::function<void(sub::HomeSubScene& shown)>;
    static void setSubSceneObserver(SubSceneObserver observer);

    ENG_CREATE_FUNC(HomeScene)
    ~HomeScene() override = default;

    bool init() override;
    void update(float dt) override;

    [[nodiscard]] virtual SceneTag getStreetSceneTag() const { return SceneTag::Street; }
    [[nodiscard]] virtual bool isTutorial() const { return false; }
    virtual void dispose();
    [[nodiscard]] virtual float getNavigatorBottom() const;
    virtual void addEvents();
    // Every listener of the home scene's event names, whoever registered it, and every
    // listener attached to this node.
    virtual void removeEvent();

    // The switch happens at the next frame.
    void swapScene(SceneTag tag);
    void swapSceneImmediately(SceneTag tag);
    // Fades out, then switches to the application scene `sceneId`.
    void swapAppScene(int sceneId);
    // `name` is kept, not copied: callers pass string constants.
    void playScript(const char* name, ScriptCallback callback, float delaySeconds);

    // Event handlers.
    virtual void CallStreet(eng::EventCustom* event);
    virtual void CallItem(eng::EventCustom* event);
    virtual void CallItemForTrap(eng::EventCustom* event);
    void CallBookOldboy(eng::EventCustom* event);
    void CallBookZombie(eng::EventCustom* event);
    void CallBookGirl(eng::EventCustom* event);
    void CallStory(eng::EventCustom* event);
    void CallShare(eng::EventCustom* event);
    void CallMenu(eng::EventCustom* event);
    void CallConfig(eng::EventCustom* event);
    void CallHelp(eng::EventCustom* event);
    void CallPolicy(eng::EventCustom* event);
    void CallCommercial(eng::EventCustom* event);
    void CallEnding(eng::EventCustom* event);
    void CallRecommend(eng::EventCustom* event);
    void CallAppStore1(eng::EventCustom* event);
    void CallReview(eng::EventCustom* event);
    void UpdateNavigator(eng::EventCustom* event);
    virtual void onItemBuy(eng::EventCustom* event);
    // The purchase an "MIREL_ITEM_BUY" asks for; false when it could not be made.
    bool buyItem(eng::EventCustom* event);
    virtual void onItemUse(eng::EventCustom* event);
    // Dialog answers: 1 the positive button.
    virtual void CallReviewDialogCallback(int button);
    void dialogCallbackExitGame(int button);

    [[nodiscard]] HomeState getState() const { return state; }
    [[nodiscard]] SceneTag getPendingTag() const { return pendingTag; }
    [[nodiscard]] sub::HomeSubScene* getStreetScene() const { return streetScene; }
    [[nodiscard]] sub::HomeSubScene* getCurrentScene() const { return currentScene; }
    [[nodiscard]] Navigator* getNavigator() const { return navigator; }
    [[nodiscard]] bool isSkipInterstitial() const { return skipInterstitial; }

protected:
    // Saving reaches storage from here on.
    HomeScene();

    [[nodiscard]] SceneLifetime::Watch watch() const { return lifetime.watch(); }
    void onBackKey();

    HomeState state = HomeState::Idle;
    SceneTag pendingTag{};
    // The pending screen's sheets are decoded; a newer request makes older answers stale.
    bool pendingSheetsReady = true;
    int swapRequests = 0;
    sub::HomeSubScene* streetScene = nullptr;
    sub::HomeSubScene* currentScene = nullptr;
    ScriptCallback scriptCallback;
    const char* scriptName = nullptr;
    float scriptDelay = 0.f;
    int nextSceneId = 0;
    bool skipInterstitial = false;
    Navigator* navigator = nullptr;

private:
    static SubSceneObserver& subSceneObserver();
    SceneLifetime lifetime;
};

}  // namespace mirel::scene::home

#pragma once

#include "home/HomeScene.h"

#include <cstdint>
#include <functional>

namespace mirel::scene::home {

// The tutorial: the home scene on the tutorial's street, led through a fixed chain of steps.
// Each step plays its scripts, brings in old men on demand, points the arrow at the one thing
// to tap (one navigator button at a time) and waits for the event that shows it was done.
// Only the checkpoints at the ends of steps reach storage, so a restart repeats the step
// that was under way from its start.
class THomeScene : public HomeScene {
public:
    // Enters the scene under its id in the app's factory (the game does so at launch).
    static void registerId();

    // Hears every checkpoint stored, with its step; for the host's run report. One observer;
    // null removes it.
    using SaveObserver = std::function<void(int32_t step)>;
    static void setSaveObserver(SaveObserver observer);

    static constexpr int32_t FINISHED = 2147483647;
    static constexpr const char* SHARE_MESSAGE =
        "SNSでこのゲームのことを\n「おしえる」と、\nおっさんホイホイかゾンビパウダー\nどちらか１つをプレゼン"
        "ト！\n"
        "「おしえる」をタップすると使うSNSが選べます！";

    ENG_CREATE_FUNC(THomeScene)
    // The arrow goes with the tutorial.
    ~THomeScene() override;

    // The home scene's start, every navigator button off, then the stored step.
    bool init() override;
    // The home scene's frame, then one heroine on the street (below).
    void update(float dt) override;

    [[nodiscard]] SceneTag getStreetSceneTag() const override { return SceneTag::TutorStreet; }
    [[nodiscard]] bool isTutorial() const override { return true; }
    // Only the street and navigator events: none of the home scene's other listeners.
    void addEvents() override;
    void removeEvent() override;
    void CallReviewDialogCallback(int button) override;

    // Stores the step reached; storage is shut again afterwards.
    void save(int32_t step, bool store);
    [[nodiscard]] int getWaitCount() const { return waitCount; }

    // The steps, in the order the tutorial runs them.
    void open1();
    void scriptClose_1_1();
    void scriptClose_1_2();
    void onCloseOldboyDetail1(eng::EventCustom* e);
    void close1();
    void open2();
    void scriptClose_2_1();
    void onCloseZombieDetail2(eng::EventCustom* e);
    void close2();
    void open3();
    void entry3();
    void onKickedZombie3(eng::EventCustom* e);
    void close3();
    void open4();
    void entry4();
    void onKickedZombie4(eng::EventCustom* e);
    void scriptClose_4_1();
    void CallItem4(eng::EventCustom* e);
    void scriptClose_4_2();
    void onItemBuy4(eng::EventCustom* e);
    void onItemUse4(eng::EventCustom* e);
    void onItemUseClose4(eng::EventCustom* e);
    void close4();
    void open6();
    void entry6();
    void onCrouchOldboy6(eng::EventCustom* e);
    void scriptClose_6_1();
    void CallItem6(eng::EventCustom* e);
    void scriptClose_6_2();
    void onItemUse6(eng::EventCustom* e);
    void onItemUseClose6(eng::EventCustom* e);
    void close6();
    void open7();
    void close7();
    void open8();
    void entry8();
    void onLevelupFinish8(eng::EventCustom* e);
    void close8();
    void close9();

protected:
    // Storage stays shut until a checkpoint.
    THomeScene();

private:
    using Handler = void (THomeScene::*)(eng::EventCustom*);
    static SaveObserver& saveObserver();

    void listen(const char* eventName, Handler handler);
    static void unlisten(const char* eventName);
    // "MIREL_ENTRY_OLDBOY" with `count` old men for the street.
    static void entryOldboys(int32_t count);
    void setRunning() { state = HomeState::Running; }
    // The arrow on the first visible node of that name under `root`.
    static void pointAt(eng::Node* root, const char* name, const eng::Vec2& offset, float angle);
    static void hideArrow();
    void pointAtItemButton();
    // Two old men for the street, and `onKick` for each of their kicks.
    void awaitKicks(Handler onKick);
    // Counts a kicked zombie; whether the last awaited one has come.
    bool lastKick();
    // The item button has been tapped: the tutorial's item screen and its script.
    void openItemScreen(const char* script, ScriptCallback then, float delay);
    // Repeats an item event, without payload, on the item screen's own dispatcher.
    void repeatOnItemScreen(const char* eventName);
    // The tutorial's scripts stage a Mirel of their own (object "mirel") beside Tamami over the
    // street: while one is on stage the street's heroine is out of sight.
    void stageOneHeroine();

    int waitCount = 0;
    bool scriptHeroineOnStage = false;
};

}  // namespace mirel::scene::home

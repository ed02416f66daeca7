#pragma once

#include "app/svd/SvdTypes.h"
#include "home/sub/HomeSubScene.h"

#include <array>

namespace eng {
class EventCustom;
class EventListenerTouchOneByOne;
}  // namespace eng

class Mirel;
class PopupTimer;
class ZOldboy;
class ZTamami;
class ZTrap;

namespace mirel::scene::home::sub {

// The level-up sequence's steps, in the order they run.
enum class LevelupStep {
    IDLE,              // no level-up under way
    SHOW_TELOP,        // the banner, once no detail window is up
    TELOP,             // the banner is up
    PLAY_SCRIPT,       // the level's script, once nothing else is up
    SCRIPT_PLAYING,    // until the script ends
    ANNOUNCE_LOOK,     // the navigator refreshed and a new look announced
    ANNOUNCE_UNLOCKS,  // each trap the level opens, one window at a time
    ASK_REVIEW,        // the review request
    CLOSE,             // the sequence ends
    CALL_ENDING,       // after the last level, once nothing else is up
    ENDING,            // until the street is shown again
    HELD,              // moved on by a callback only: a window is up, or the ending is over
};

// The street, where the game is played: the heroine wanders, old men arrive by the spawn
// table, a tap has one bitten, a tap on a zombie has Tamami kick it for points and experience,
// and each level-up runs its sequence of announcements. Created once by the home scene and
// updated by it every frame, hidden or shown.
class StreetScene : public HomeSubScene {
public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    static constexpr int TAG_GROUND = 0x31000002;
    static constexpr int TAG_ACTORS = 0x31000003;
    static constexpr int TAG_HOIHOI = 0x31000004;
    static constexpr int TAG_TRAP = 0x31000005;
    static constexpr int SLOTS = app::svd::OLDBOY_SLOTS;
    // Slots open before and after the player's review.
    static constexpr int SLOTS_BEFORE_REVIEW = 7;
    static constexpr float ENTRY_INTERVAL = 9.f;
    static constexpr float ENTRY_INTERVAL_HOIHOI = 2.f;
    static constexpr float BITE_FINISH_DELAY = 0.5f;
    static constexpr const char* CLEAR_MESSAGE =
        "クリアおめでとうございます！\n2週目は1週目にはでてこなかったレアなおじさんゾンビを手に入れられるかも"
        "･･･!?";

    // Bites left until the next bite-counted interstitial.
    static int oldboyTapCount;

    [[nodiscard]] const char* getGAScreenName() const override { return "おじさん"; }
    bool init() override;
    // Spawning, then the level-up sequence.
    void update(float dt) override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch* touch, eng::Event* event) override;
    void onTouchEnded(eng::Touch* touch, eng::Event* event) override;
    void onTouchCancelled(eng::Touch* touch, eng::Event* event) override;
    void addEvents() override;
    void removeEvents() override;

    [[nodiscard]] virtual bool isTutorial() const { return false; }
    // Ends a level-up sequence.
    virtual void stepClose();
    // The review request at the end of a level-up sequence.
    virtual void askForReview();
    // The evolution and unlock windows call this when they have gone.
    virtual void onCompleteRelease();
    [[nodiscard]] virtual eng::Vec2 getGirlStartPosition() const;
    virtual void createGirl(MirelState* state, eng::Node* layer);
    virtual void createOldboys(ZOldboyState* first, eng::Node* layer);
    virtual void createTamami(eng::Node* layer);
    virtual void createItem(eng::Node* ground);
    // The arrival rule; whether an old man arrived.
    virtual bool entryOldboy(float dt);
    // The spawn rule, bringing at most `most` old men in this call; how many came.
    int entryOldboys(float dt, int most);
    // The heroine has reached a bitten old man.
    virtual void bite(ZOldboy* oldboy);
    virtual void biteFinish(float dt);
    // Pays a kicked zombie (none: only takes a pending level-up) and starts a level-up.
    virtual void picking(ZOldboy* zombie);
    virtual void setTrap();
    virtual void setHoihoi();

    void onItemUseTrap(eng::EventCustom* event);

    [[nodiscard]] LevelupStep getStep() const { return step; }
    [[nodiscard]] int getNewLevel() const { return newLevel; }
    [[nodiscard]] Mirel* getGirl() const { return girl; }
    [[nodiscard]] ZTamami* getTamami() const { return tamami; }
    [[nodiscard]] ZOldboy* getOldboy(int slot) const;
    [[nodiscard]] ZOldboy* getDraggedOldboy() const { return draggedOldboy; }
    [[nodiscard]] PopupTimer* getTrapTimer() const { return trapTimer; }
    [[nodiscard]] PopupTimer* getHoihoiTimer() const { return hoihoiTimer; }

protected:
    friend class eng::Factory;
    StreetScene() = default;

    // The ground node and the actor layer; the actor layer or none.
    eng::Node* createLayers();
    // The sequence's next steps; stops where a step waits.
    void runLevelupSequence();
    // Whether an old-man or zombie detail window or the level-up banner is up.
    [[nodiscard]] static bool isDetailShowing();
    [[nodiscard]] static bool isDetailOrTelopShowing();

    Mirel* girl = nullptr;
    ZTamami* tamami = nullptr;
    std::array<ZOldboy*, SLOTS> oldboys{};
    ZTrap* trap = nullptr;
    ZTrap* hoihoi = nullptr;
    PopupTimer* trapTimer = nullptr;
    PopupTimer* hoihoiTimer = nullptr;
    LevelupStep step = LevelupStep::IDLE;
    LevelupStep stepAfterTelop = LevelupStep::IDLE;
    int newLevel = 0;
    int unlockIndex = 0;
    ZOldboy* draggedOldboy = nullptr;
    // The finger that drags him: other fingers neither move nor end the drag. Compared, never
    // followed.
    const eng::Touch* dragTouch = nullptr;

private:
    // One arrival round: the first free open slot draws from the spawn rows.
    bool entryRound();
    // Decodes in the background the sheets the street may soon need: the old men and zombies
    // its spawn rows can bring at this level, and the level-up effect once the level is near.
    // Asked again whenever that changes, or the street is shown again (closing a screen of big
    // pictures lets unused ones go).
    void prefetchSheets();
    // Keeps the crouching old men's balloons inside the street and apart.
    void arrangeBalloons();
    // After each bite tap: counts towards the bite interstitial.
    void countBiteForInterstitial();
    void placeBiteEffect();
    void levelUp(MirelState& girlState);
    // Whether the touch lies on the shown item, in its own space.
    [[nodiscard]] static bool touchesNode(const ZTrap* node, const eng::Touch* touch);

    eng::EventListenerTouchOneByOne* touchListener = nullptr;
    // What the last prefetch was for: level, trap set, level-up near, shown.
    std::array<int, 4> prefetchedFor{};
};

}  // namespace mirel::scene::home::sub

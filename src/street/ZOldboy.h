#pragma once

#include "app/svd/SvdTypes.h"
#include "street/ZActor.h"

#include <string>

namespace eng {
class Action;
class Touch;
}  // namespace eng

class PopupTimer;

// One street slot: an old man bound to his record in the save data. He walks in at the top
// and across, over and over; bitten he crouches under a countdown, then stands as a zombie
// until Tamami kicks him off, which frees the slot.
class ZOldboy : public ZActor {
public:
    // The tutorial's arrow finds him by this name.
    static constexpr const char* NODE_NAME = "oldboy";
    static constexpr float TIMER_HEIGHT = 224.f;
    static constexpr float BITTEN_SECONDS = 0.5f;
    static constexpr float SLIDE_BACK_SECONDS = 0.5f;
    static constexpr float VANISH_SECONDS = 0.5f;

    // None without a state record.
    static ZOldboy* create(ZOldboyState* state);

    // Loads an old-man kind's sheet and its animations once.
    static void loadOldboy(int oldboyId);
    // The sheets an old man and his zombie are drawn from.
    [[nodiscard]] static std::string oldboySheet(int oldboyId);
    [[nodiscard]] static std::string zombieSheet(int zombieId);
    [[nodiscard]] static std::string getOldboyStopPath(int oldboyId);
    [[nodiscard]] static std::string getOldboyWalkPath(int oldboyId);
    [[nodiscard]] static std::string getOldboyBittenPath(int oldboyId);
    [[nodiscard]] static std::string getOldboyCrouchPath(int oldboyId);
    static void loadZombie(int zombieId);
    [[nodiscard]] static std::string getZombieStopPath(int zombieId);

    // The depth rule (not while flying off), and the save record (not while dragged).
    using eng::Node::setPosition;
    void setPosition(const eng::Vec2& position) override;

    void playStopAnimation() override;
    void playWalkAnimation() override;
    virtual void playBittenAnimation();
    virtual void playCrouchAnimation();
    // Restores his behaviour from the stored status; anything unknown comes back free.
    virtual bool init(ZOldboyState* state);

    [[nodiscard]] bool isFree() const;
    [[nodiscard]] bool isNormal() const;
    [[nodiscard]] bool isCrouch() const;
    [[nodiscard]] bool isZombie() const;
    // On the street and under the touch.
    [[nodiscard]] bool isTouch(const eng::Touch* touch) const;

    // Fills a free slot: he appears at the top and walks.
    void entry(int trapId, int oldboyId, int zombieId, int duration);
    // Tapped: the attacked frame, standing; still walking as far as his status goes.
    void bitten();
    // The heroine arrived: the countdown starts now.
    void crouch();
    // Kicked by Tamami.
    void picking();

    // Dragging a crouching old man; a drag cannot start while he slides back.
    bool dragStart(const eng::Touch* touch);
    void dragMove(const eng::Touch* touch);
    void dragEnd(const eng::Touch* touch);
    // Slides back into the street if `position` is outside it, else settles there at once.
    void adjustPosition(const eng::Vec2& position);
    void adjustPositionComplete();

    void setAppearPosition();
    void toNormal();
    void toBitten();
    void toCrouch();
    void toZombie();
    void toVanish();
    void toFree();
    void showBlood();

    [[nodiscard]] ZOldboyState* getState() const { return state; }
    [[nodiscard]] PopupTimer* getTimer() const { return timer; }
    [[nodiscard]] bool isDragging() const { return dragging; }
    [[nodiscard]] bool isAdjusting() const { return adjustAction != nullptr; }

protected:
    friend class eng::Factory;
    ZOldboy() = default;

private:
    using ZActor::init;

    // Puts the sprite back as it stands when walking.
    void resetSprite();
    [[nodiscard]] eng::Vec2 touchInParent(const eng::Touch* touch) const;

    ZOldboyState* state = nullptr;
    PopupTimer* timer = nullptr;
    eng::Action* adjustAction = nullptr;
    bool dragging = false;
    eng::Vec2 dragOffset;
};

#pragma once

#include "app/svd/SvdTypes.h"
#include "street/ZActor.h"

#include <string>

class ZOldboy;

// The heroine. Her look follows her save record, she wanders about the street at random and
// dashes to an old man to bite him; her position is kept in the save record.
class Mirel : public ZActor {
public:
    static constexpr float DASH_SECONDS = 0.2f;

    // None without a state record.
    static Mirel* create(MirelState* state);

    // Loads the look's sheet and its animations once.
    static void loadGirl(int look);
    // The sheet of a look, clamped to the looks there are.
    [[nodiscard]] static std::string getGirlSheet(int look);
    // Frame and animation names of a look, clamped to 1..3.
    [[nodiscard]] static std::string getGirlStopPath(int look);
    [[nodiscard]] static std::string getGirlWalkPath(int look);
    [[nodiscard]] static std::string getGirlAttackPath(int look);

    using eng::Node::setPosition;
    void setPosition(const eng::Vec2& position) override;

    void playStopAnimation() override;
    void playWalkAnimation() override;
    void flip() override;
    virtual void playAttackAnimation();
    virtual bool init(MirelState* state);

    // Stands a second, walks to a random spot of the street, and again, forever.
    void walk();
    void walkTo(const eng::Vec2& target, bool flipAtEnd);
    // Dashes to just right of and below the old man's feet; `callback` runs on arrival.
    void attack(ZOldboy* oldboy, Call callback);
    [[nodiscard]] bool canBite() const { return !attacking; }

    [[nodiscard]] MirelState* getState() const { return state; }

protected:
    friend class eng::Factory;
    Mirel() = default;

private:
    using ZActor::init;

    MirelState* state = nullptr;
    bool attacking = false;
};

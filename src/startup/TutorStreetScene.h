#pragma once

#include "street/StreetScene.h"

#include <cstdint>

namespace mirel::scene::home::sub {

// The tutorial's street: the heroine stands still, old men come only when the tutorial asks
// ("MIREL_ENTRY_OLDBOY"), and the trap and hoihoi it gives never run out.
class TutorStreetScene : public StreetScene {
public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    // "MIREL_ENTRY_OLDBOY" with this count: arrivals without limit.
    static constexpr int32_t UNLIMITED = 2147483647;
    // Where the demonstration old man stands, from the heroine's start.
    static constexpr float DEMO_OFFSET_X = -400.f;
    static constexpr float DEMO_OFFSET_Y = 400.f;
    // The old man of the trap lesson: trap, kind and zombie of his spawn row.
    static constexpr int LESSON_TRAP = 2;
    static constexpr int LESSON_OLDBOY = 3;
    static constexpr int LESSON_ZOMBIE = 6;
    // The demonstration old man turns this many seconds after his bite.
    static constexpr int DEMO_SECONDS = 1;

    [[nodiscard]] const char* getGAScreenName() const override { return "チュートリアルおじさん"; }
    bool init() override;
    void removeEvents() override;

    [[nodiscard]] bool isTutorial() const override { return true; }
    void createGirl(MirelState* state, eng::Node* layer) override;
    bool entryOldboy(float dt) override;
    void bite(ZOldboy* oldboy) override;
    void biteFinish(float dt) override;
    void picking(ZOldboy* zombie) override;
    void setTrap() override;
    void setHoihoi() override;

    // Payload: one int32, the number of old men to bring in (1: the demonstration one).
    void onEntryOldboy(eng::EventCustom* event);

    [[nodiscard]] int getEntriesLeft() const { return entriesLeft; }
    [[nodiscard]] int getBiteCount() const { return biteCount; }

protected:
    friend class eng::Factory;
    TutorStreetScene() = default;

private:
    // The one old man the tutorial shows: he stands beside the heroine and waits for her.
    void entrySingle();

    int entriesLeft = 0;
    int biteCount = 1;
};

}  // namespace mirel::scene::home::sub

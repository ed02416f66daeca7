#pragma once

#include "app/svd/SvdTypes.h"
#include "common/MaskLayer.h"
#include "street/StreetScene.h"

#include "engine/base/RefPtr.h"

class ZPrimeMinister;

namespace mirel::scene::home::sub {

// The ending on an empty street: the prime minister walks in to the heroine in her last look,
// the ending episode plays, the notices after a level-up follow, and the street is called back.
// Nothing on the screen takes a touch meanwhile but the script and the notices.
class EndingScene : public StreetScene {
public:
    // Enters the screen under its tag (the game does so at launch).
    static void registerTag();

    // The growth row whose episode is the ending.
    static constexpr int ENDING_LEVEL = 13;
    static constexpr int ENDING_LOOK = 3;

    [[nodiscard]] const char* getGAScreenName() const override { return "エンディング"; }
    bool init() override;
    // Takes the mask down should the ending be left before it closed.
    void dispose() override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event) override;
    void onTouchMoved(eng::Touch*, eng::Event*) override {}
    void onTouchEnded(eng::Touch*, eng::Event*) override {}
    void onTouchCancelled(eng::Touch*, eng::Event*) override {}
    void addEvents() override {}
    void removeEvents() override {}

    // No old men: the prime minister and the mask instead.
    void createOldboys(ZOldboyState* first, eng::Node* layer) override;
    void createTamami(eng::Node*) override {}
    void createItem(eng::Node*) override {}
    // Nobody arrives; the heroine and the prime minister leave the stage to the script.
    bool entryOldboy(float dt) override;
    void stepClose() override;
    // The street asks, once the clear message has been answered: one dialog at a time.
    void askForReview() override {}

    // The prime minister has arrived: the episode starts.
    void moveComplete();

    [[nodiscard]] const MirelState& getGirlState() const { return m_GirlState; }
    [[nodiscard]] ZPrimeMinister* getPrimeMinister() const { return m_PrimeMinister; }

protected:
    friend class eng::Factory;
    EndingScene() = default;

private:
    // A copy, so that the last look shows without changing the saved one.
    MirelState m_GirlState{};
    ZPrimeMinister* m_PrimeMinister = nullptr;
    eng::RefPtr<MaskLayer> m_Mask;
};

}  // namespace mirel::scene::home::sub

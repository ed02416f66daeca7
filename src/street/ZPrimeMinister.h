#pragma once

#include "street/ZActor.h"

// The prime minister, who walks on in the ending.
class ZPrimeMinister : public ZActor {
public:
    static constexpr const char* SHEET = "img/souri/souri.plist";

    static ZPrimeMinister* create();

    void playStopAnimation() override;
    void playWalkAnimation() override;

    // Waits half a second, walks to `target`, stands a second, then `callback`.
    void walk(const eng::Vec2& target, Call callback);

protected:
    ZPrimeMinister();
    ~ZPrimeMinister() override;
};

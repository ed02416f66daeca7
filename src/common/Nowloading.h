#pragma once

#include "common/MaskLayer.h"

// The loading screen: a white mask with a running animation, put up while pictures load or
// a video is fetched. One instance, kept for the whole run.
class Nowloading : public MaskLayer {
public:
    static constexpr int TAG_BACKGROUND = 0;
    static constexpr int TAG_ANIMATION = 1;
    static constexpr int TAG_CAPTION = 2;
    static constexpr const char* ANIMATION = "nowloading";

    static Nowloading* getInstance();

    bool init() override;
    // On top of the running scene from the next frame. Shows do not add up: one hide undoes any
    // number of them.
    void show();
    // Gone from the scene two frames later, unless shown again meanwhile.
    void hide();

    void update(float dt) override;

    [[nodiscard]] int getShowCount() const { return showCount; }

protected:
    Nowloading() = default;

private:
    ENG_CREATE_FUNC(Nowloading)

    static inline Nowloading* instance = nullptr;

    int showCount = 0;
    int seenCount = 0;
};

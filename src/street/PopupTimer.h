#pragma once

#include "app/svd/SvdTypes.h"

#include "engine/render/Sprite.h"

#include <functional>
#include <string>

namespace eng {
class Label;
}  // namespace eng

// The countdown balloon over a crouching old man or a set trap. It counts to a time owned by
// the save record, read through the pointer at every frame, so a rewritten end time counts
// at once (the powder relies on it).
class PopupTimer : public eng::Sprite {
public:
    using Callback = std::function<void()>;

    static constexpr int TAG_BALLOON = 0;
    static constexpr int TAG_LABEL = 1;

    ENG_CREATE_FUNC(PopupTimer)
    bool init() override;

    // Counts to *end; `callback` runs once when the wall clock reaches it. An end already
    // passed stops the balloon and calls back at once.
    void start(const SvdTime* end, Callback callback);
    // No more counting; hidden.
    void stop();

    void update(float dt) override;

    // The balloon's text for the time from `now` to `end`: the largest whole unit, at least
    // one second.
    [[nodiscard]] static std::string timeText(const SvdTime& now, const SvdTime& end);

    // Drawn below its old man, the balloon's tail points up at him.
    void setTailUp(bool up);
    [[nodiscard]] bool isTailUp() const { return tailUp; }
    // The balloon picture's size (none without the picture).
    [[nodiscard]] eng::Size getBalloonSize() const;

    [[nodiscard]] bool isCounting() const { return counting; }
    [[nodiscard]] eng::Label* getLabel() const { return label; }

protected:
    PopupTimer() = default;

private:
    void placeLabel();

    eng::Label* label = nullptr;
    const SvdTime* end = nullptr;
    Callback callback;
    bool counting = false;
    bool tailUp = false;
};

/*
 * Shows how long is left until an end time it does not own. start keeps the pointer and the
 * callback and runs one update at once, so the text is right before the next frame. After that
 * update compares the clock with the end time and either rewrites the text or stops and calls
 * back. The pointed-to time must stay valid while the balloon counts.
 */
#include "street/PopupTimer.h"

#include "app/svd/SvdTime.h"
#include "common/NodeHelpers.h"

#include "engine/base/RefPtr.h"
#include "engine/text/Label.h"

#include <cstdint>
#include <cstdio>

namespace {

// How far the tail takes the balloon's body off its pointed end.
constexpr float kTailHeight = 20.f;
constexpr float kFontSize = 64.f;
constexpr int64_t kHour = 3600;
constexpr int64_t kMinute = 60;

}  // namespace

bool PopupTimer::init() {
    if (!Sprite::init()) return false;
    setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE_BOTTOM);
    CreateSpriteFrame(this, TAG_BALLOON, "cmn_balloon.png", {0, 0}, eng::Vec2::ANCHOR_MIDDLE_BOTTOM, 1.f);
    label = CreateLabelWithDefaultTTF(this, TAG_LABEL, {0, 0}, eng::Vec2::ANCHOR_MIDDLE, kFontSize,
                                      eng::Color4B(255, 0, 0, 255), "");
    placeLabel();
    return true;
}

void PopupTimer::setTailUp(bool up) {
    if (up == tailUp) return;
    tailUp = up;
    if (auto* balloon = dynamic_cast<eng::Sprite*>(getChildByTag(TAG_BALLOON))) balloon->setFlippedY(up);
    placeLabel();
}

// With a picture 100 high the label sits at (100 + 20) / 2 = 60 while the tail is down, and at 40
// once it is up.
void PopupTimer::placeLabel() {
    // In the middle of the body, whichever end the tail is at.
    if (label) label->setPositionY((getBalloonSize().height + (tailUp ? -kTailHeight : kTailHeight)) * 0.5f);
}

eng::Size PopupTimer::getBalloonSize() const {
    const eng::Node* balloon = getChildByTag(TAG_BALLOON);
    return balloon ? balloon->getContentSize() : eng::Size();
}

void PopupTimer::start(const SvdTime* endTime, Callback function) {
    end = endTime;
    callback = std::move(function);
    counting = true;
    scheduleUpdate();
    update(0.f);
}

void PopupTimer::stop() {
    counting = false;
    unscheduleUpdate();
    setVisible(false);
}

void PopupTimer::update(float) {
    if (!end) {
        stop();
        return;
    }
    // The callback may drop the last reference to its owner, and so to this balloon.
    eng::RefPtr<PopupTimer> keep(this);
    const SvdTime now = app::svd::now();
    if (!(now < *end)) {
        stop();
        if (callback) {
            // Moved out and cleared before the call, so it cannot run twice and may itself call
            // start with a new callback.
            Callback function = std::move(callback);
            callback = nullptr;
            function();
        }
    }
    // `end` is read again here because a start inside the callback may have replaced it.
    if (label && end) label->setString(timeText(now, *end));
}

std::string PopupTimer::timeText(const SvdTime& now, const SvdTime& end) {
    // The started second counts as a whole one: 3599 whole seconds left become 3600 and read 1時間,
    // and less than one second reads 1秒.
    int64_t seconds = app::svd::wholeSeconds(now, end) + 1;
    if (seconds < 1) seconds = 1;
    char text[32];
    if (seconds / kHour >= 1) {
        std::snprintf(text, sizeof text, "%d時間", static_cast<int>(seconds / kHour));
    } else if (seconds / kMinute >= 1) {
        std::snprintf(text, sizeof text, "%d分", static_cast<int>(seconds / kMinute));
    } else {
        std::snprintf(text, sizeof text, "%d秒", static_cast<int>(seconds));
    }
    return text;
}

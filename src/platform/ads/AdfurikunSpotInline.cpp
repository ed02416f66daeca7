/*
 * Places banners and icon strips by sending the SDK a position, a size and the screen factor.
 * Creation announces the spot under its id and a running number; later calls address it by that
 * number. Sizes come from a table by ad type, are scaled by the shared adjust factor, and lose
 * their fractions only when they are sent.
 */
#include "platform/ads/AdfurikunSpotInline.h"

#include "platform/ads/AdfurikunModule.h"

#include <cmath>

namespace {

int g_nextInlineNumber = 0;

struct BaseSize {
    float width, height;
};

// By ad type; type 0 (icons) is sized by the SDK.
constexpr BaseSize kSizes[] = {
    {0, 0},     {320, 50},  {320, 100}, {300, 250}, {468, 60},  {728, 90},
    {336, 280}, {120, 600}, {160, 600}, {250, 250}, {200, 200}, {300, 600},
};

// A type outside the table is treated like type 0: a zero size, which stays zero after scaling.
BaseSize baseSize(int adType) {
    if (adType < 0 || adType >= static_cast<int>(std::size(kSizes))) return {0, 0};
    return kSizes[adType];
}

// The cast cuts towards zero, so 56.25 becomes 56 and -0.5 becomes 0.
int whole(float value) {
    return static_cast<int>(value);
}

}  // namespace

AdfurikunSpotInline* AdfurikunSpotInline::create(const std::string& spotId, int adType,
                                                 const AdfurikunModuleIconParams& icon) {
    return eng::createWith<AdfurikunSpotInline>(
        [&](AdfurikunSpotInline& spot) {
            // The constructor has already taken its number when this runs, so the increment
            // prepares the next spot's number and leaves this one's alone.
            ++g_nextInlineNumber;
            AdfurikunModule::show(spotId, spot.m_inlineNumber, 0, 0, whole(spot.getWidth()),
                                  whole(spot.getHeight()), AdfurikunModule::adjustFactor());
            return true;
        },
        spotId, g_nextInlineNumber, adType, icon);
}

float AdfurikunSpotInline::getWidth() const {
    return baseSize(m_adType).width * AdfurikunModule::adjustFactor();
}

float AdfurikunSpotInline::getHeight() const {
    return baseSize(m_adType).height * AdfurikunModule::adjustFactor();
}

// On a 360 by 640 screen with factor 1.125, type 3 measures 337.5 by 281.25. Centred in the
// middle, x is floor(11.25) = 11 and y is 320 - 140.625, sent as 179, with a size of 337 by 281.
// An unknown align falls to the left edge and an unknown valign to the top, since y counts
// downwards from there.
void AdfurikunSpotInline::showByAlign(int align, int valign) {
    const float screenW = AdfurikunModule::screenWidth();
    const float screenH = AdfurikunModule::screenHeight();
    const float w = getWidth();
    const float h = getHeight();
    float x = 0.f;
    if (align == 1) x = std::floor((screenW - w) / 2.f);
    if (align == 2) x = screenW - w;
    float y = 0.f;
    if (valign == 0) y = screenH - h;
    if (valign == 1) y = screenH / 2.f - h / 2.f;
    AdfurikunModule::show("", m_inlineNumber, whole(x), whole(y), whole(w), whole(h),
                          AdfurikunModule::adjustFactor());
}

void AdfurikunSpotInline::showAt(float x, float y) {
    AdfurikunModule::show("", m_inlineNumber, whole(x), whole(y), whole(getWidth()), whole(getHeight()),
                          AdfurikunModule::adjustFactor());
}

void AdfurikunSpotInline::hide() {
    AdfurikunModule::setVisibility(m_inlineNumber, false);
}

void AdfurikunSpotInline::resetNumbering() {
    g_nextInlineNumber = 0;
}

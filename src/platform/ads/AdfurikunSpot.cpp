/*
 * Creates full-screen spots and registers them with the ad plug-in at creation, so that show()
 * needs nothing but the spot id.
 */
#include "platform/ads/AdfurikunSpot.h"

#include <new>

#include "platform/ads/AdfurikunModule.h"

AdfurikunSpotInterstitial* AdfurikunSpotInterstitial::create(const std::string& spotId, int a, int b, int c) {
    auto* spot = new (std::nothrow) AdfurikunSpotInterstitial(spotId);
    // Checked before registering, so a failed allocation leaves no registration behind.
    if (!spot) return nullptr;
    AdfurikunModule::registerSpotInterstitial(spotId, a, b, c);
    // The autorelease pool takes over the reference; a caller that keeps the spot must retain it.
    spot->autorelease();
    return spot;
}

void AdfurikunSpotInterstitial::show() {
    AdfurikunModule::showInterstitial(getSpotId());
}

AdfurikunSpotWall* AdfurikunSpotWall::create(const std::string& spotId) {
    auto* spot = new (std::nothrow) AdfurikunSpotWall(spotId);
    if (!spot) return nullptr;
    AdfurikunModule::registerSpotWall(spotId);
    spot->autorelease();
    return spot;
}

void AdfurikunSpotWall::show() {
    AdfurikunModule::showWall(getSpotId());
}

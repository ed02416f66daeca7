/*
 * Creates the two full-screen kinds of spot and passes their calls on to AdfurikunModule.
 * Registration happens in the initialiser given to createWith(), so a spot that reaches the caller
 * has already been announced to the SDK and show() needs only the stored id.
 */
#include "platform/ads/AdfurikunSpot.h"

#include "platform/ads/AdfurikunModule.h"

AdfurikunSpotInterstitial* AdfurikunSpotInterstitial::create(const std::string& spotId, int a, int b, int c) {
    return eng::createWith<AdfurikunSpotInterstitial>(
        [&](AdfurikunSpotInterstitial&) {
            AdfurikunModule::registerSpotInterstitial(spotId, a, b, c);
            return true;
        },
        spotId);
}

void AdfurikunSpotInterstitial::show() {
    AdfurikunModule::showInterstitial(getSpotId());
}

AdfurikunSpotWall* AdfurikunSpotWall::create(const std::string& spotId) {
    return eng::createWith<AdfurikunSpotWall>(
        [&](AdfurikunSpotWall&) {
            AdfurikunModule::registerSpotWall(spotId);
            return true;
        },
        spotId);
}

void AdfurikunSpotWall::show() {
    AdfurikunModule::showWall(getSpotId());
}

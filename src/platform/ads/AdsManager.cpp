/*
 * Keeps the game's ad spots in a map by id and guards each show call of the Adfurikun kinds with a
 * version flag. registerSpot() fills the map, and the show and hide calls then look their spot up
 * by id and type. Before registration, or after reset(), the lookups find nothing: shows answer
 * false and hides do nothing.
 */
#include "platform/ads/AdsManager.h"

#include "app/App.h"
#include "app/Settings.h"
#include "platform/ads/AdfurikunModule.h"
#include "platform/ads/AdfurikunSpot.h"
#include "platform/ads/AdfurikunSpotInline.h"
#include "platform/ads/AdfurikunSpotMovieReward.h"
#include "platform/ads/GoodAdModule.h"

#include "engine/base/RefPtr.h"

#include <map>
#include <string>

namespace {

using app::Settings;

// The map's references keep the spots alive for as long as they are registered.
std::map<std::string, eng::RefPtr<AdfurikunSpot>>& registry() {
    static std::map<std::string, eng::RefPtr<AdfurikunSpot>> spots;
    return spots;
}

// Null when the id is unknown or the spot is of another kind, so callers need only one check.
template <typename Spot>
Spot* spot(const char* spotId) {
    return dynamic_cast<Spot*>(AdsManager::getSpot(spotId));
}

// A spot that could not be created is left out; one with an id already present replaces the
// earlier spot.
void enter(AdfurikunSpot* spot) {
    if (spot) registry()[spot->getSpotId()] = spot;
}

// A version flag; before the application exists, nothing is switched off.
bool off(uint8_t app::App::*flag) {
    const app::App* app = app::App::m_Instance;
    return app && app->*flag != 0;
}

}  // namespace

// Adjustment comes first because creating an inline spot sends its scaled size at once: at a
// factor of 1.125 the banner goes out as 360 by 56, without adjustment as 320 by 50. On a fresh
// start the banner takes inline number 0 and the icons number 1, so their order matters too.
void AdsManager::registerSpot() {
    AdfurikunModule::setScreenAdjust(true);
    enter(AdfurikunSpotInterstitial::create(Settings::kAdSpotInterstitial, 10, 1, 0));
    enter(AdfurikunSpotWall::create(Settings::kAdSpotWall));
    enter(AdfurikunSpotInline::create(Settings::kAdSpotBanner, 1));
    AdfurikunModuleIconParams icons;
    icons.iconCount = 1;
    icons.flagA = false;
    enter(AdfurikunSpotInline::create(Settings::kAdSpotIcon, 0, icons));
    enter(AdfurikunSpotMovieReward::create(Settings::kAdSpotMovieReward));
}

// True means the request was passed on, not that an ad appeared. The flag is read at each call, so
// a change takes effect from the next show.
bool AdsManager::showBanner(AdAlignPosition align, AdValignPosition valign) {
    auto* banner = spot<AdfurikunSpotInline>(Settings::kAdSpotBanner);
    if (off(&app::App::m_NoBannerAd) || !banner) return false;
    banner->showByAlign(align, valign);
    return true;
}

// Hiding ignores the flag, so a banner already on the screen can still be taken down after banners
// are switched off.
void AdsManager::hideBanner() {
    if (auto* banner = spot<AdfurikunSpotInline>(Settings::kAdSpotBanner)) banner->hide();
}

bool AdsManager::showIcon(float x, float y) {
    auto* icons = spot<AdfurikunSpotInline>(Settings::kAdSpotIcon);
    if (off(&app::App::m_NoIconAd) || !icons) return false;
    icons->showAt(x, y);
    return true;
}

void AdsManager::hideIcon() {
    if (auto* icons = spot<AdfurikunSpotInline>(Settings::kAdSpotIcon)) icons->hide();
}

bool AdsManager::showInterstitial() {
    auto* interstitial = spot<AdfurikunSpotFullScreen>(Settings::kAdSpotInterstitial);
    if (off(&app::App::m_NoInterstitialAd) || !interstitial) return false;
    interstitial->show();
    return true;
}

bool AdsManager::showWall() {
    auto* wall = spot<AdfurikunSpotFullScreen>(Settings::kAdSpotWall);
    if (off(&app::App::m_NoWallAd) || !wall) return false;
    wall->show();
    return true;
}

// Besides 1, 2 and 0, the callback can hear 3 when the player closes the video early. When this
// answers false the callback is dropped without being called.
bool AdsManager::showMovieReward(std::function<void(int code)> callback) {
    auto* reward = spot<AdfurikunSpotMovieReward>(Settings::kAdSpotMovieReward);
    if (off(&app::App::m_NoMovieRewardAd) || !reward) return false;
    reward->show(std::move(callback));
    return true;
}

void AdsManager::showInterstitialByGoodAD() {
    GoodAdModule::show();
}

void AdsManager::pause() {
    AdfurikunModule::onPause();
}
void AdsManager::resume() {
    AdfurikunModule::onResume();
}
void AdsManager::finalize() {
    AdfurikunModule::onFinalize();
}

// The unscaled size of ad type 1; the spot's own getWidth() and getHeight() include the adjust
// factor.
eng::Size AdsManager::getBannerSize() {
    return {320, 50};
}

bool AdsManager::showTextPopup() {
    return false;
}
bool AdsManager::showBigBanner() {
    return false;
}
void AdsManager::hideBigBanner() {}
bool AdsManager::showMediumRectangle() {
    return false;
}
void AdsManager::hideMediumRectangle() {}

// The id must not be null, since the lookup builds a string from it. The pointer is borrowed from
// the map and lasts only while something holds the spot.
AdfurikunSpot* AdsManager::getSpot(const char* spotId) {
    auto it = registry().find(spotId);
    return it == registry().end() ? nullptr : it->second.get();
}

void AdsManager::reset() {
    registry().clear();
    AdfurikunSpotInline::resetNumbering();
    AdfurikunModule::reset();
}

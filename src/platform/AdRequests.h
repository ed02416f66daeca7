#pragma once

// The advertising requests of the home and street scenes. The advertising facade is not
// connected yet: until it is, each request is only logged.
namespace ads {

// Between two sub-scenes.
void showInterstitial();
// After a number of bites on the street.
void showInterstitialByGoodAD();
// The offer wall.
void showWall();
// The icon strip at (4, 4) and the banner centred at the bottom, once the navigator is built.
void showIconAndBanner();

}  // namespace ads

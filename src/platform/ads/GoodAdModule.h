#pragma once

// The second ad network's interstitial, shown after a number of bites on the street.
class GoodAdModule {
public:
    static void show();
};

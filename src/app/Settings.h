#pragma once

#include <string>

namespace app {

// Every build setting of the game in one place: identifiers handed to the Java side,
// the version host, store and web links. None of them is ever shown to the player.
struct Settings {
    // Ad network conversion codes, 32 lower-case hex digits each.
    static constexpr const char* kConversionCode1 = "3f9c2a71d04e4b8a9e61c5b27d8f0a13";
    static constexpr const char* kConversionCode2 = "b84e0d6a2c1f47e59a3d6e02f7c91b45";
    // Advertising spot ids, 24 lower-case hex digits each, one per placement.
    static constexpr const char* kAdSpotInterstitial = "5a3e9c1d7b20f4e86a91c3d5";
    static constexpr const char* kAdSpotWall = "c81f2a6e09d4b37e5f1a8c62";
    static constexpr const char* kAdSpotBanner = "0e7d4b92a6c15f38d2e9b401";
    static constexpr const char* kAdSpotIcon = "9b26f0c3e8a14d75b3c60e1f";
    static constexpr const char* kAdSpotMovieReward = "47ad1e85c2f39b06e4d7a2c9";
    // Analytics property id, in the vendor's form.
    static constexpr const char* kTrackingId = "UA-15082701-1";
    // Where the version file lives. None is set by default: the launch then goes on with
    // the version file's default switches without asking anyone.
    static constexpr const char* kDefaultVersionHost = "";
    static constexpr const char* kVersionPath = "/mirel/version.json";
    static constexpr const char* kAppVersion = "1.0.1";
    // Store page for the review prompt, the studio's social page, and the link in posts.
    static constexpr const char* kStoreUrl = "market://details?id=com.qorstudio.mirel";
    static constexpr const char* kStoreWebUrl =
        "https://play.example.com/store/apps/details?id=com.qorstudio.mirel";
    static constexpr const char* kSocialPageUrl = "https://social.example.com/qorstudio";
    static constexpr const char* kWebUrl = "https://www.example.com/mirel/";
    // The game's title as a hashtag, closing every post.
    static constexpr const char* kHashtag = "#ぞんびっ娘ミレル";
    // The studio's other title, offered from the menu: its display name and store page.
    static constexpr const char* kOtherTitleName = "おじさんパズル";
    static constexpr const char* kOtherTitleStoreUrl = "market://details?id=com.qorstudio.ojipuzzle";
    // Java package of the app's own classes, and of the activity.
    static constexpr const char* kJavaPackage = "com/qorstudio/mirel";
    static constexpr const char* kActivityClass = "com/qorstudio/mirel/AppActivity";

    // The version host may be replaced at run time (a host flag, tests).
    [[nodiscard]] static const std::string& versionHost();
    static void setVersionHost(const std::string& host);
};

}  // namespace app

#pragma once

#include <string>

namespace app {

// Every build setting of the game in one place: identifiers handed to the Java side,
// the version host, store and web links. None of them is ever shown to the player.
struct Settings {
    // Ad network conversion codes, 32 lower-case hex digits each.
    static constexpr const char* kConversionCode1 = "3f9c2a71d04e4b8a9e61c5b27d8f0a13";
    static constexpr const char* kConversionCode2 = "b84e0d6a2c1f47e59a3d6e02f7c91b45";
    // Analytics property id, in the vendor's form.
    static constexpr const char* kTrackingId = "UA-15082701-1";
    // Where the version file lives. The shipped default is a local address, so a player
    // without a version server sees a refused connection at once instead of a time-out.
    static constexpr const char* kDefaultVersionHost = "127.0.0.1:47080";
    static constexpr const char* kVersionPath = "/mirel/version.json";
    static constexpr const char* kAppVersion = "1.0.1";
    // Store page for the review prompt, the studio's social page, and the link in posts.
    static constexpr const char* kStoreUrl = "market://details?id=com.qorstudio.mirel";
    static constexpr const char* kStoreWebUrl =
        "https://play.example.com/store/apps/details?id=com.qorstudio.mirel";
    static constexpr const char* kSocialPageUrl = "https://social.example.com/qorstudio";
    static constexpr const char* kWebUrl = "https://www.example.com/mirel/";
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

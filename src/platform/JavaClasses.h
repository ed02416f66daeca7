#pragma once

#include "app/Settings.h"

#include <string>

// Class paths of the Java side. The app's own classes sit below its package.
namespace platform::java {

inline std::string appClass(const char* path) {
    return std::string(app::Settings::kJavaPackage) + "/" + path;
}

inline std::string alertClass() {
    return appClass("alert/Module");
}
inline std::string notificationClass() {
    return appClass("notification/local/Module");
}
inline std::string facebookClass() {
    return appClass("social/facebook/Module");
}
inline std::string twitterClass() {
    return appClass("social/twitter/Module");
}
inline std::string lineClass() {
    return appClass("social/line/Module");
}
inline std::string cameraClass() {
    return appClass("lib/CameraLauncher");
}
inline std::string photoLibraryClass() {
    return appClass("lib/PhotoLibraryLauncher");
}
inline std::string activityClass() {
    return app::Settings::kActivityClass;
}
inline constexpr const char* kAnalyticsClass = "com/google/gms/analytics/Module";
inline constexpr const char* kConversionClass = "jp/co/zucks/Module";
// The ad SDK's plug-in for our engine, and the second ad network.
inline constexpr const char* kAdfurikunClass = "jp/tjkapp/adfurikunsdk/android/engine/Module";
inline constexpr const char* kGoodAdClass = "com/revolabinc/goodad/Module";

}  // namespace platform::java

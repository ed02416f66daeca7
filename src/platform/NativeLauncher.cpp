/*
 * Wraps static methods of the Java activity: device facts come back as strings, the other services
 * are plain calls without a result. Nothing is cached, so each getter crosses into Java again.
 */
#include "platform/NativeLauncher.h"

#include "platform/JavaArgs.h"
#include "platform/JavaClasses.h"

using platform::javaString;
using platform::java::activityClass;

std::string NativeLauncher::getBuildModel() {
    return eng::JavaBridge::callStaticString(activityClass(), "getDeviceModel", "()Ljava/lang/String;");
}

std::string NativeLauncher::getOSVersion() {
    return eng::JavaBridge::callStaticString(activityClass(), "getDeviceVersion", "()Ljava/lang/String;");
}

std::string NativeLauncher::getExternalStoragePath() {
    return eng::JavaBridge::callStaticString(activityClass(), "getExternal", "()Ljava/lang/String;");
}

// Appends to the list and keeps what it already holds; a caller who wants only the new names must
// clear it first. Without an array from Java the list stays as it was.
void NativeLauncher::getFileList(std::vector<std::string>& list, const char* a, const char* b) {
    auto files = eng::JavaBridge::callStaticStringArray(
        activityClass(), "getFileList", "(Ljava/lang/String;Ljava/lang/String;)[Ljava/lang/String;",
        {javaString(a), javaString(b)});
    if (!files) return;
    list.insert(list.end(), files->begin(), files->end());
}

void NativeLauncher::OpenSocialDialog(int media, const char* text1, const char* text2) {
    eng::JavaBridge::callStaticVoid(activityClass(), "openSocialDialog",
                                    "(ILjava/lang/String;Ljava/lang/String;)V",
                                    {media, javaString(text1), javaString(text2)});
}

// The signature has Java ints for the last two values, hence the casts. Values above 2147483647
// arrive negative: 4294967295 becomes -1.
void NativeLauncher::SetLocalNotification(int id, const char* text1, const char* text2, unsigned a,
                                          unsigned b) {
    eng::JavaBridge::callStaticVoid(
        activityClass(), "setLocalNotification", "(ILjava/lang/String;Ljava/lang/String;II)V",
        {id, javaString(text1), javaString(text2), static_cast<int>(a), static_cast<int>(b)});
}

void NativeLauncher::CancelLocalNotification(int id) {
    eng::JavaBridge::callStaticVoid(activityClass(), "cancelLocalNotification", "(I)V", {id});
}

// Native half of the JVM bridge test: runs the game's bridge calls on request and
// records what the callbacks receive.
#include "app/Settings.h"
#include "platform/Alert.h"
#include "platform/FacebookModule.h"
#include "platform/GoogleAnalytics.h"
#include "platform/LineModule.h"
#include "platform/LocalNotification.h"
#include "platform/NativeLauncher.h"
#include "platform/PicturePicker.h"
#include "platform/TwitterModule.h"
#include "platform/Zucks.h"
#include "platform/ads/AdfurikunModule.h"
#include "platform/ads/AdsManager.h"

#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"

#include <jni.h>

#include <string>

namespace {
// Callback results in order of arrival, joined by commas, until answers() hands them over and
// empties the string.
std::string g_answers;

void note(const std::string& what) {
    if (!g_answers.empty()) g_answers += ",";
    g_answers += what;
}

// The lambda keeps its own copy of the name, because the callback may run after this function has
// returned. An answer of 1 to recorder("first") is noted as first=1.
auto recorder(const std::string& name) {
    return [name](int answer) { note(name + "=" + std::to_string(answer)); };
}
}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_mirel_test_BridgeTest_launchCalls(JNIEnv*, jclass) {
    Zucks::setConversionWithCode(app::Settings::kConversionCode1, app::Settings::kConversionCode2);
    LocalNotification::cancel(1);
    GoogleAnalytics::setup(app::Settings::kTrackingId, 30, 1800);
}

JNIEXPORT void JNICALL Java_mirel_test_BridgeTest_notificationAndAnalytics(JNIEnv*, jclass) {
    // The text mixes Japanese, half-width brackets and an ASCII apostrophe, so a wrong string
    // conversion on the way to Java would show.
    LocalNotification::show(1, "ミレル｢I'm hungry｣zoz｢発音良いわね｣", 172800);
    GoogleAnalytics::sendScreen("タイトル");
    GoogleAnalytics::sendEvent("行動", "起動", "2026/12/22(3回目)", 3);
    GoogleAnalytics::sendEvent("行動", "中断", "", 0);
}

JNIEXPORT void JNICALL Java_mirel_test_BridgeTest_alerts(JNIEnv*, jclass) {
    // The two alerts differ in which texts are null, and their recorder names keep the answers
    // apart in whatever order they come back.
    Alert::show("ゲームを終了しますか？", nullptr, "はい", "いいえ", recorder("first"));
    Alert::show("セーブデータが壊れています", "", "OK", nullptr, recorder("second"));
}

// Each post has its own recorder name, so the Java side can tell which module answered.
JNIEXPORT void JNICALL Java_mirel_test_BridgeTest_posts(JNIEnv*, jclass) {
    FacebookModule::postMessage("ミレルなう", recorder("facebook"), "https://example.com/m",
                                "/tmp/screenshot.png");
    TwitterModule::postMessage("ミレルなう", recorder("twitter"));
    LineModule::postMessage("ミレルなう", recorder("lineMessage"));
    LineModule::postImage("/tmp/screenshot.png", recorder("lineImage"));
}

// Returns the model, OS version, storage path and file list separated by bars, with commas between
// the files. With no files found the text ends in a bar.
JNIEXPORT jstring JNICALL Java_mirel_test_BridgeTest_deviceFacts(JNIEnv* env, jclass) {
    // One call after the other, in a fixed order.
    std::string facts = NativeLauncher::getBuildModel();
    facts += "|" + NativeLauncher::getOSVersion();
    facts += "|" + NativeLauncher::getExternalStoragePath();
    std::vector<std::string> files;
    NativeLauncher::getFileList(files, "/sdcard", ".png");
    facts += "|";
    for (size_t i = 0; i < files.size(); ++i) facts += (i ? "," : "") + files[i];
    return env->NewStringUTF(facts.c_str());
}

JNIEXPORT void JNICALL Java_mirel_test_BridgeTest_activityCalls(JNIEnv*, jclass) {
    NativeLauncher::OpenSocialDialog(2, "ミレル", "https://example.com/m");
    NativeLauncher::SetLocalNotification(3, "タイトル", "本文", 60u, 0u);
    NativeLauncher::CancelLocalNotification(3);
}

// Only registers the callbacks; an entry appears once a picture path is delivered to one of them.
JNIEXPORT void JNICALL Java_mirel_test_BridgeTest_armPickers(JNIEnv*, jclass) {
    PicturePicker::setCameraCallback([](const std::string& path) { note("camera=" + path); });
    PicturePicker::setPhotoLibraryCallback([](const std::string& path) { note("library=" + path); });
}

JNIEXPORT void JNICALL Java_mirel_test_BridgeTest_adCalls(JNIEnv*, jclass) {
    // A phone 720 pixels wide; the SDK double's density is 2.
    eng::Director::getInstance().setFrameSize(720, 1280);
    auto& centre = eng::NotificationCenter::getInstance();
    // The observers for codes 0 to 4 are in place before the first ad call, so a notification
    // posted during the calls below is recorded too.
    for (int code = 0; code <= 4; ++code) {
        // The address of g_answers serves only as the observer's identity.
        centre.addObserver(&g_answers,
                           AdfurikunModule::notificationName(code, app::Settings::kAdSpotInterstitial),
                           [code](const std::string&, const std::string* object) {
                               // Code 2 is noted as spot2, with a colon and the text added when
                               // the notification carries an object.
                               note("spot" + std::to_string(code) + (object ? ":" + *object : ""));
                           });
    }
    AdsManager::registerSpot();
    AdsManager::showBanner(1, 0);
    AdsManager::showIcon(4.f, 4.f);
    AdsManager::showInterstitial();
    AdsManager::showWall();
    AdsManager::showMovieReward(recorder("reward"));
    AdsManager::showInterstitialByGoodAD();
    AdsManager::hideBanner();
    AdsManager::pause();
    AdsManager::resume();
    AdsManager::finalize();
}

JNIEXPORT jstring JNICALL Java_mirel_test_BridgeTest_answers(JNIEnv* env, jclass) {
    jstring out = env->NewStringUTF(g_answers.c_str());
    // NewStringUTF has already copied the text into a Java string, so clearing here does not touch
    // the result, and the next call returns only newer entries.
    g_answers.clear();
    return out;
}

}  // extern "C"

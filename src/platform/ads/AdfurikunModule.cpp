/*
 * Carries ad calls to static methods of one Java class and turns the SDK's answers into engine
 * messages. Outgoing methods pack their arguments behind a JNI signature and go through call().
 * Incoming ones run the other way: post() sends a notification named after the event and spot id,
 * while reward() dispatches a custom event that carries a result code. Both paths take their names
 * from the public name builders, so a listener that uses the same builders hears the right spot.
 * The screen figures are worked out on first use and then shared by the inline spots until
 * reset().
 */
#include "platform/ads/AdfurikunModule.h"

#include "platform/JavaArgs.h"
#include "platform/JavaClasses.h"
#include "platform/ads/AdfurikunSpotMovieReward.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/NotificationCenter.h"
#include "engine/scene/Director.h"

#include <cmath>
#include <optional>

namespace {

// The index is the code: kReady to kClose below must keep step with this order. Entry 5 has no
// constant here, but notificationName() accepts it.
constexpr const char* kNames[] = {
    "ADFURIKUN_SPOT_DID_READY_%s", "ADFURIKUN_SPOT_DID_FAIL_%s",  "ADFURIKUN_SPOT_DID_SHOW_%s",
    "ADFURIKUN_SPOT_DID_CLICK_%s", "ADFURIKUN_SPOT_DID_CLOSE_%s", "ADFURIKUN_SPOT_DID_GET_FILTER_MODE_%s",
};
constexpr int kReady = 0, kFail = 1, kShow = 2, kClick = 3, kClose = 4;
constexpr float kBaseWidth = 320.f;

// An empty optional means not yet worked out, which keeps an unknown value apart from a real 1.
struct Screen {
    bool adjust = false;
    std::optional<float> density;
    std::optional<float> factor;
} g_screen;

// The signature is a JNI descriptor and must agree with args in number, order and type, and with
// the Java method. For example, "(IZ)V" takes an int and a boolean and returns nothing.
void call(const char* method, const char* signature, const std::vector<eng::JavaArg>& args = {}) {
    eng::JavaBridge::callStaticVoid(platform::java::kAdfurikunClass, method, signature, args);
}

eng::JavaArg str(const std::string& text) {
    return eng::JavaArg(std::optional<std::string>(text));
}

// The first answer is kept until reset(), the fallback of 1 included. The result is above zero, so
// toUnits() can divide by it.
float density() {
    if (!g_screen.density) {
        const auto answered =
            eng::JavaBridge::callStaticFloat(platform::java::kAdfurikunClass, "getDeviceDensity", "()F");
        // Without the SDK (or with a nonsense answer) a pixel is a unit.
        g_screen.density = answered && *answered > 0.f ? *answered : 1.f;
    }
    return *g_screen.density;
}

float toUnits(float pixels) {
    return std::floor(pixels / density());
}

// The object is passed by address and belongs to the caller; an observer that wants it after the
// call has to copy it.
void post(int code, const std::string& spotId, const std::string* object = nullptr) {
    eng::NotificationCenter::getInstance().postNotification(AdfurikunModule::notificationName(code, spotId),
                                                            object);
}

// Listeners receive the address of this call's own parameter, so they must read the code during
// the dispatch and not keep the pointer.
void reward(const std::string& spotId, int code) {
    eng::Director::getInstance().getEventDispatcher()->dispatchCustomEvent(
        AdfurikunModule::movieRewardEventName(spotId), &code);
}

}  // namespace

void AdfurikunModule::registerSpotInterstitial(const std::string& spotId, int a, int b, int c) {
    call("registerSpotInterstitial", "(Ljava/lang/String;III)V", {str(spotId), a, b, c});
}

void AdfurikunModule::registerSpotWall(const std::string& spotId) {
    call("registerSpotWall", "(Ljava/lang/String;)V", {str(spotId)});
}

void AdfurikunModule::show(const std::string& spotId, int inlineNumber, int x, int y, int width, int height,
                           float adjust) {
    call("show", "(Ljava/lang/String;IIIIIF)V", {str(spotId), inlineNumber, x, y, width, height, adjust});
}

void AdfurikunModule::setVisibility(int inlineNumber, bool visible) {
    call("setVisibility", "(IZ)V", {inlineNumber, visible});
}

void AdfurikunModule::showInterstitial(const std::string& spotId) {
    call("showInterstitial", "(Ljava/lang/String;)V", {str(spotId)});
}

void AdfurikunModule::showWall(const std::string& spotId) {
    call("showWall", "(Ljava/lang/String;)V", {str(spotId)});
}

void AdfurikunModule::showMovieReward(const std::string& spotId) {
    call("showMovieReward", "(Ljava/lang/String;)V", {str(spotId)});
}

void AdfurikunModule::onPause() {
    call("onPause", "()V");
}
void AdfurikunModule::onResume() {
    call("onResume", "()V");
}
void AdfurikunModule::onFinalize() {
    call("onFinalize", "()V");
}

void AdfurikunModule::setScreenAdjust(bool on) {
    g_screen.adjust = on;
}

float AdfurikunModule::screenWidth() {
    return toUnits(eng::Director::getInstance().getFrameSize().width);
}

float AdfurikunModule::screenHeight() {
    return toUnits(eng::Director::getInstance().getFrameSize().height);
}

// With a frame 1080 pixels wide and a density of 3, the width is 360 units and the factor 360 /
// 320 = 1.125. Turning adjustment off gives 1 but leaves the stored factor, which comes back
// unchanged when it is turned on again.
float AdfurikunModule::adjustFactor() {
    if (!g_screen.adjust) return 1.f;
    if (!g_screen.factor) {
        const float width = screenWidth();
        if (width <= 0.f) return 1.f;  // no screen yet: not kept, asked again later
        g_screen.factor = width / kBaseWidth;
    }
    return *g_screen.factor;
}

void AdfurikunModule::onAdReadyCompleted(const std::string& spotId) {
    post(kReady, spotId);
}

void AdfurikunModule::onAdShowCompleted(const std::string& spotId) {
    post(kShow, spotId);
}

void AdfurikunModule::onAdCliclkCompleted(const std::string& spotId) {
    post(kClick, spotId);
}

void AdfurikunModule::onAdCloseCompleted(const std::string& spotId) {
    post(kClose, spotId);
    // A reward video closed with no result yet was closed early; after its result nobody waits.
    reward(spotId, AdfurikunSpotMovieReward::RESULT_CLOSED_EARLY);
}

// The reason travels with the failure notification only. "AD_NOT_READY" is followed by a close
// notification, so code that waits for the spot to close goes on even though no ad opened.
void AdfurikunModule::onFailed(const std::string& spotId, const std::string& reason) {
    post(kFail, spotId, &reason);
    if (reason == "AD_NOT_READY") post(kClose, spotId);
}

void AdfurikunModule::nativeOnMovieRewardFailedPlaying(const std::string& spotId) {
    reward(spotId, 0);
}

void AdfurikunModule::nativeOnMovieRewardStartPlaying(const std::string& spotId) {
    reward(spotId, 1);
}

void AdfurikunModule::nativeOnMovieRewardFinishedPlaying(const std::string& spotId) {
    reward(spotId, 2);
}

// Code 3 with spot "abc" gives "ADFURIKUN_SPOT_DID_CLICK_abc". The id is put in as plain text, not
// through a formatter, so a percent sign in it does no harm. A code outside the table gives an
// empty name.
std::string AdfurikunModule::notificationName(int code, const std::string& spotId) {
    if (code < 0 || code >= static_cast<int>(std::size(kNames))) return {};
    std::string name = kNames[code];
    name.replace(name.find("%s"), 2, spotId);
    return name;
}

std::string AdfurikunModule::movieRewardEventName(const std::string& spotId) {
    return "ADFURIKUN_MOVIEREWARD_" + spotId;
}

// Also switches screen adjustment off, so it has to be set again before sizes are scaled.
void AdfurikunModule::reset() {
    g_screen = Screen{};
}

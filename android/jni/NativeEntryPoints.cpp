// The native methods the Java side calls, exported under JNI's naming rule. The names
// follow the app's Java package (com/qorstudio/mirel); moving the package means
// renaming these too.
#include "platform/Alert.h"
#include "platform/FacebookModule.h"
#include "platform/LineModule.h"
#include "platform/PicturePicker.h"
#include "platform/TwitterModule.h"
#include "platform/ads/AdfurikunModule.h"

#include "engine/java/jni/JniBackend.h"

#include <jni.h>

#include <string>

using eng::JniBackend;

extern "C" {

// The VM calls this while it loads the library, so the backend is installed ahead of the Java
// calls into the functions below.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::JniBackend::install(vm);
    // The VM refuses the library if it does not recognise the version returned here.
    return JNI_VERSION_1_6;
}

// The VM finds this function by its exported name alone: each underscore after the Java prefix
// stands for a dot, and an underscore inside a Java name would have to be written _1. The jclass
// parameter means the Java method is static.
JNIEXPORT void JNICALL Java_com_qorstudio_mirel_alert_Module_nativeOnClickAlertPositive(JNIEnv*, jclass) {
    Alert::nativeOnClickAlertPositive();
}

JNIEXPORT void JNICALL Java_com_qorstudio_mirel_alert_Module_nativeOnClickAlertNegative(JNIEnv*, jclass) {
    Alert::nativeOnClickAlertNegative();
}

// The Facebook, LINE and Twitter classes are all called Module, so only the package part of the
// symbol keeps their callbacks apart.
JNIEXPORT void JNICALL Java_com_qorstudio_mirel_social_facebook_Module_nativeOnSuccess(JNIEnv*, jclass) {
    FacebookModule::nativeOnSuccess();
}

JNIEXPORT void JNICALL Java_com_qorstudio_mirel_social_facebook_Module_nativeOnFailure(JNIEnv*, jclass) {
    FacebookModule::nativeOnFailure();
}

JNIEXPORT void JNICALL Java_com_qorstudio_mirel_social_line_Module_nativeOnSuccess(JNIEnv*, jclass) {
    LineModule::nativeOnSuccess();
}

JNIEXPORT void JNICALL Java_com_qorstudio_mirel_social_line_Module_nativeOnFailure(JNIEnv*, jclass) {
    LineModule::nativeOnFailure();
}

JNIEXPORT void JNICALL Java_com_qorstudio_mirel_social_twitter_Module_nativeOnSuccess(JNIEnv*, jclass) {
    TwitterModule::nativeOnSuccess();
}

JNIEXPORT void JNICALL Java_com_qorstudio_mirel_social_twitter_Module_nativeOnFailure(JNIEnv*, jclass) {
    TwitterModule::nativeOnFailure();
}

// The path arrives as a local reference that dies when this call returns, and env belongs to the
// calling thread, so the text is converted here before it is passed on.
JNIEXPORT void JNICALL Java_com_qorstudio_mirel_lib_CameraLauncher_onExitCamera(JNIEnv* env, jclass,
                                                                                jstring path) {
    PicturePicker::onExitCamera(JniBackend::toUtf8(env, path));
}

JNIEXPORT void JNICALL Java_com_qorstudio_mirel_lib_PhotoLibraryLauncher_onExitPhotoLibrary(JNIEnv* env,
                                                                                            jclass,
                                                                                            jstring path) {
    PicturePicker::onExitPhotoLibrary(JniBackend::toUtf8(env, path));
}

// The ad SDK's plug-in class answers through these.
#define ADFURIKUN_ANSWER(name)                                                                           \
    JNIEXPORT void JNICALL Java_jp_tjkapp_adfurikunsdk_android_engine_Module_##name(JNIEnv* env, jclass, \
                                                                                    jstring spotId) {    \
        AdfurikunModule::name(JniBackend::toUtf8(env, spotId));                                          \
    }
// Each name goes into both the exported symbol and the AdfurikunModule call, so onAdReadyCompleted
// becomes Java_jp_tjkapp_adfurikunsdk_android_engine_Module_onAdReadyCompleted. A spelling must
// therefore change in the Java class and in AdfurikunModule together.
ADFURIKUN_ANSWER(onAdReadyCompleted)
ADFURIKUN_ANSWER(onAdShowCompleted)
ADFURIKUN_ANSWER(onAdCliclkCompleted)
ADFURIKUN_ANSWER(onAdCloseCompleted)
ADFURIKUN_ANSWER(nativeOnMovieRewardFailedPlaying)
ADFURIKUN_ANSWER(nativeOnMovieRewardStartPlaying)
ADFURIKUN_ANSWER(nativeOnMovieRewardFinishedPlaying)
#undef ADFURIKUN_ANSWER

JNIEXPORT void JNICALL Java_jp_tjkapp_adfurikunsdk_android_engine_Module_onFailed(JNIEnv* env, jclass,
                                                                                  jstring spotId,
                                                                                  jstring reason) {
    // Written out because the macro passes on one string only, and a failure also carries its
    // reason.
    AdfurikunModule::onFailed(JniBackend::toUtf8(env, spotId), JniBackend::toUtf8(env, reason));
}

}  // extern "C"

/*
 * Sends texts and pictures to the Java side and passes its answer to the waiting callback. Both
 * kinds of post share one slot, so starting either drops the callback of an unanswered one.
 */
#include "platform/LineModule.h"

#include "platform/JavaArgs.h"
#include "platform/JavaClasses.h"
#include "platform/PendingCallback.h"

namespace {
platform::PendingCallback<int>& pending() {
    static platform::PendingCallback<int> slot;
    return slot;
}
}  // namespace

void LineModule::postMessage(const char* text, Callback callback, const char* url) {
    pending().set(std::move(callback));
    // A missing url goes out as an empty String, while a null text stays null.
    eng::JavaBridge::callStaticVoid(platform::java::lineClass(), "postMessage",
                                    "(Ljava/lang/String;Ljava/lang/String;)V",
                                    {platform::javaString(text), platform::javaStringOrEmpty(url)});
}

void LineModule::postImage(const char* imagePath, Callback callback) {
    pending().set(std::move(callback));
    eng::JavaBridge::callStaticVoid(platform::java::lineClass(), "postImage", "(Ljava/lang/String;)V",
                                    {platform::javaString(imagePath)});
}

void LineModule::nativeOnSuccess() {
    pending().answer(1);
}

void LineModule::nativeOnFailure() {
    pending().answer(0);
}

/*
 * Sends a post through the shared social helper, which leaves the caller's callback in a single
 * slot; the Java side later answers that slot with 1 or 0 through the two native entry points.
 */
#include "platform/TwitterModule.h"

#include "platform/JavaClasses.h"
#include "platform/SocialPost.h"

namespace {
platform::PendingCallback<int>& pending() {
    static platform::PendingCallback<int> slot;
    return slot;
}
}  // namespace

void TwitterModule::postMessage(const char* text, Callback callback, const char* url, const char* imagePath) {
    platform::SocialPost::postMessageWithImage(platform::java::twitterClass(), pending(), text,
                                               std::move(callback), url, imagePath);
}

void TwitterModule::nativeOnSuccess() {
    pending().answer(1);
}

void TwitterModule::nativeOnFailure() {
    pending().answer(0);
}

/*
 * Posts through SocialPost with a slot of its own, so a Facebook answer cannot reach a callback
 * waiting in another module. Each answer empties the slot, and a second one is ignored.
 */
#include "platform/FacebookModule.h"

#include "platform/JavaClasses.h"
#include "platform/SocialPost.h"

namespace {
platform::PendingCallback<int>& pending() {
    static platform::PendingCallback<int> slot;
    return slot;
}
}  // namespace

void FacebookModule::postMessage(const char* text, Callback callback, const char* url,
                                 const char* imagePath) {
    platform::SocialPost::postMessageWithImage(platform::java::facebookClass(), pending(), text,
                                               std::move(callback), url, imagePath);
}

void FacebookModule::nativeOnSuccess() {
    pending().answer(1);
}

void FacebookModule::nativeOnFailure() {
    pending().answer(0);
}

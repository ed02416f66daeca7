/*
 * Sends a post with an optional link and picture to the Java class named by the caller.
 */
#include "platform/SocialPost.h"

#include "platform/JavaArgs.h"

namespace platform {

void SocialPost::postMessageWithImage(const std::string& classPath, PendingCallback<int>& slot,
                                      const char* text, Callback callback, const char* url,
                                      const char* imagePath) {
    // The slot belongs to the calling module, whose native entry points answer it later; it is
    // filled before Java can reply.
    slot.set(std::move(callback));
    eng::JavaBridge::callStaticVoid(classPath, "postMessage",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                                    {javaString(text), javaStringOrEmpty(url), javaStringOrEmpty(imagePath)});
}

}  // namespace platform

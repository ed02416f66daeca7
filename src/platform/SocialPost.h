#pragma once

#include "platform/PendingCallback.h"

#include <functional>
#include <string>

namespace platform {

// The common shape of the social modules: one pending callback answered with 1 or 0.
struct SocialPost {
    using Callback = std::function<void(int)>;

    // postMessage(text, link, image path) with null link and path sent as empty Strings.
    static void postMessageWithImage(const std::string& classPath, PendingCallback<int>& slot,
                                     const char* text, Callback callback, const char* url,
                                     const char* imagePath);
};

}  // namespace platform

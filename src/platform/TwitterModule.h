#pragma once

#include <functional>

// Posts to Twitter through the Java side; answers 1 on success, 0 on failure.
class TwitterModule {
public:
    using Callback = std::function<void(int)>;

    static void postMessage(const char* text, Callback callback, const char* url = nullptr,
                            const char* imagePath = nullptr);

    // Native entry points.
    static void nativeOnSuccess();
    static void nativeOnFailure();
};

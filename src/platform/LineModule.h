#pragma once

#include <functional>

// Posts to LINE through the Java side; answers 1 on success, 0 on failure.
class LineModule {
public:
    using Callback = std::function<void(int)>;

    static void postMessage(const char* text, Callback callback, const char* url = nullptr);
    static void postImage(const char* imagePath, Callback callback);

    // Native entry points.
    static void nativeOnSuccess();
    static void nativeOnFailure();
};

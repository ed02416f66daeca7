#pragma once

#include <functional>

// System dialogs of the Java side. The answer arrives later through the native entry
// points: 1 for the positive button, 0 for the negative one.
class Alert {
public:
    using Callback = std::function<void(int)>;

    // A null negative label asks for a dialog with the positive button only.
    static void show(const char* message, const char* title, const char* positive, const char* negative,
                     Callback callback);

    // Native entry points (Java calls them on the main thread).
    static void nativeOnClickAlertPositive();
    static void nativeOnClickAlertNegative();

    [[nodiscard]] static bool isPending();
};

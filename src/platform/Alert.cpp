/*
 * Sends a question to the Java dialog and keeps its callback in one static slot until a button
 * answers. Answering empties the slot, so a repeated report calls nothing.
 */
#include "platform/Alert.h"

#include "platform/JavaArgs.h"
#include "platform/JavaClasses.h"
#include "platform/PendingCallback.h"

#include "engine/java/JavaBridge.h"

namespace {
platform::PendingCallback<int>& pending() {
    static platform::PendingCallback<int> slot;
    return slot;
}
}  // namespace

void Alert::show(const char* message, const char* title, const char* positive, const char* negative,
                 Callback callback) {
    // Stored before the Java call, so the answer cannot come too early to find it.
    pending().set(std::move(callback));
    using platform::javaString;
    // Java takes the title before the message, the reverse of the parameters here.
    eng::JavaBridge::callStaticVoid(
        platform::java::alertClass(), "showAlert",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        {javaString(title), javaString(message), javaString(positive), javaString(negative)});
}

void Alert::nativeOnClickAlertPositive() {
    pending().answer(1);
}

void Alert::nativeOnClickAlertNegative() {
    pending().answer(0);
}

bool Alert::isPending() {
    return pending().pending();
}

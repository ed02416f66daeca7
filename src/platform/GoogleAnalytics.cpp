/*
 * Forwards each call straight to a static method of the Java analytics class and keeps no state.
 * The signature string must match the arguments in number, type and order, so both have to be
 * changed together with the Java method.
 */
#include "platform/GoogleAnalytics.h"

#include "platform/JavaArgs.h"
#include "platform/JavaClasses.h"

using platform::javaString;
using platform::java::kAnalyticsClass;

void GoogleAnalytics::setup(const char* trackingId, int dispatchPeriod, int sessionTimeout) {
    eng::JavaBridge::callStaticVoid(kAnalyticsClass, "setup", "(Ljava/lang/String;II)V",
                                    {javaString(trackingId), dispatchPeriod, sessionTimeout});
}

// A null name reaches Java as null, not as an empty String.
void GoogleAnalytics::sendScreen(const char* name) {
    eng::JavaBridge::callStaticVoid(kAnalyticsClass, "sendScreen", "(Ljava/lang/String;)V",
                                    {javaString(name)});
}

void GoogleAnalytics::sendEvent(const char* category, const char* action, const char* label, int value) {
    eng::JavaBridge::callStaticVoid(kAnalyticsClass, "sendEvent",
                                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                                    {javaString(category), javaString(action), javaString(label), value});
}

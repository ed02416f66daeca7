/*
 * Passes show and cancel requests to the Java notification class without checking the player's
 * switch.
 */
#include "platform/LocalNotification.h"

#include "platform/JavaArgs.h"
#include "platform/JavaClasses.h"

void LocalNotification::show(int id, const char* text, long seconds) {
    // The signature declares a Java int, so the delay must fit in 32 bits.
    eng::JavaBridge::callStaticVoid(platform::java::notificationClass(), "show", "(ILjava/lang/String;I)V",
                                    {id, platform::javaString(text), static_cast<int>(seconds)});
}

void LocalNotification::cancel(int id) {
    eng::JavaBridge::callStaticVoid(platform::java::notificationClass(), "cancel", "(I)V", {id});
}

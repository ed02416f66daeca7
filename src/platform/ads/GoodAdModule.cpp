/*
 * Forwards one call without arguments to Java and awaits no answer.
 */
#include "platform/ads/GoodAdModule.h"

#include "platform/JavaClasses.h"

#include "engine/java/JavaBridge.h"

void GoodAdModule::show() {
    eng::JavaBridge::callStaticVoid(platform::java::kGoodAdClass, "show", "()V");
}

/*
 * Hands two conversion codes to the Java class in one call; a null code crosses as null and no
 * result comes back.
 */
#include "platform/Zucks.h"

#include "platform/JavaArgs.h"
#include "platform/JavaClasses.h"

void Zucks::setConversionWithCode(const char* code1, const char* code2) {
    eng::JavaBridge::callStaticVoid(platform::java::kConversionClass, "setConversion",
                                    "(Ljava/lang/String;Ljava/lang/String;)V",
                                    {platform::javaString(code1), platform::javaString(code2)});
}

#pragma once

#include "engine/java/JavaBridge.h"

#include <jni.h>

#include <string>

namespace eng {

// Answers static Java calls through a running JVM.
class JniBackend : public JavaBackend {
public:
    explicit JniBackend(JavaVM* vm) : m_vm(vm) {}

    // Makes a JNI backend the bridge's backend (from JNI_OnLoad).
    static void install(JavaVM* vm);
    // A Java String as UTF-8; null is empty.
    static std::string toUtf8(JNIEnv* env, jstring text);

    std::optional<JavaResult> callStatic(const std::string& classPath, const std::string& method,
                                         const std::string& signature,
                                         const std::vector<JavaArg>& args) override;

private:
    JNIEnv* env();

    JavaVM* m_vm;
};

}  // namespace eng

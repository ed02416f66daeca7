/*
 * Runs static Java methods through JNI and turns their answers into JavaResult values. callStatic
 * gets the thread's JNIEnv, reads the return type from the signature, looks up the class and
 * method, packs the arguments and makes the call that fits the return type. nullopt means the call
 * could not be made, while a method that throws gives an empty answer or zero. Exceptions are
 * cleared right after each lookup and method call, and local references are deleted by hand.
 */
#include "engine/java/jni/JniBackend.h"

#include "engine/base/Log.h"

namespace eng {

namespace {

enum class ReturnKind { Void, String, StringArray, Float, Unsupported };

ReturnKind returnKind(const std::string& signature) {
    auto close = signature.find(')');
    if (close == std::string::npos) return ReturnKind::Unsupported;
    // "(ILjava/lang/String;)V" leaves "V", which is Void; "()I" leaves "I", which is unsupported.
    // The argument types are not checked.
    std::string ret = signature.substr(close + 1);
    if (ret == "V") return ReturnKind::Void;
    if (ret == "Ljava/lang/String;") return ReturnKind::String;
    if (ret == "[Ljava/lang/String;") return ReturnKind::StringArray;
    if (ret == "F") return ReturnKind::Float;
    return ReturnKind::Unsupported;
}

// Clears a pending Java exception; true if there was one.
bool clearException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

void JniBackend::install(JavaVM* vm) {
    JavaBridge::setBackend(std::make_unique<JniBackend>(vm));
}

std::string JniBackend::toUtf8(JNIEnv* env, jstring text) {
    if (!text) return {};
    // The characters are copied into out before the release, after which the pointer must not be
    // read.
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars ? chars : "";
    if (chars) env->ReleaseStringUTFChars(text, chars);
    return out;
}

JNIEnv* JniBackend::env() {
    JNIEnv* env = nullptr;
    // GetEnv succeeds only on a thread already attached to the VM; any other thread is attached by
    // the next call.
    if (m_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK) return env;
    if (m_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) == JNI_OK) return env;
    return nullptr;
}

std::optional<JavaResult> JniBackend::callStatic(const std::string& classPath, const std::string& method,
                                                 const std::string& signature,
                                                 const std::vector<JavaArg>& args) {
    JNIEnv* jni = env();
    if (!jni) return std::nullopt;
    ReturnKind kind = returnKind(signature);
    if (kind == ReturnKind::Unsupported) {
        logWarning("java: unsupported signature %s for %s.%s", signature.c_str(), classPath.c_str(),
                   method.c_str());
        return std::nullopt;
    }

    // Lookups that fail leave an exception pending; it must be cleared before any other call.
    jclass cls = jni->FindClass(classPath.c_str());
    bool threw = clearException(jni);
    if (!cls || threw) {
        if (cls) jni->DeleteLocalRef(cls);
        logInfo("java: class %s not found", classPath.c_str());
        return std::nullopt;
    }
    jmethodID id = jni->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    threw = clearException(jni);
    if (!id || threw) {
        jni->DeleteLocalRef(cls);
        logInfo("java: method %s.%s%s not found", classPath.c_str(), method.c_str(), signature.c_str());
        return std::nullopt;
    }

    // The call reads these by the signature, so args must agree with it in number, order and type:
    // for "(IZ)V" with 5 and true, values[0].i is 5 and values[1].z is JNI_TRUE.
    std::vector<jvalue> values(args.size());
    std::vector<jobject> locals;
    for (size_t i = 0; i < args.size(); ++i) {
        if (const int* number = std::get_if<int>(&args[i])) {
            values[i].i = *number;
        } else if (const float* real = std::get_if<float>(&args[i])) {
            values[i].f = *real;
        } else if (const bool* flag = std::get_if<bool>(&args[i])) {
            values[i].z = *flag ? JNI_TRUE : JNI_FALSE;
        } else {
            const auto& text = std::get<std::optional<std::string>>(args[i]);
            // nullopt passes a Java null, whereas an empty string passes a real String of length
            // zero.
            jstring s = text ? jni->NewStringUTF(text->c_str()) : nullptr;
            values[i].l = s;
            // Remembered for deletion after the call, as the method still needs the string while
            // it runs.
            if (s) locals.push_back(s);
        }
    }

    // A method that throws is still found: its answer is the empty result.
    JavaResult result;
    switch (kind) {
        case ReturnKind::Void:
            jni->CallStaticVoidMethodA(cls, id, values.data());
            // The result keeps its initial monostate whether or not the method threw.
            if (clearException(jni)) logWarning("java: %s.%s threw", classPath.c_str(), method.c_str());
            break;
        case ReturnKind::String: {
            auto text = static_cast<jstring>(jni->CallStaticObjectMethodA(cls, id, values.data()));
            // Must come before toUtf8, because most JNI functions may not be called while an
            // exception is pending.
            if (clearException(jni)) {
                logWarning("java: %s.%s threw", classPath.c_str(), method.c_str());
                result = std::string();
            } else {
                result = toUtf8(jni, text);
            }
            if (text) jni->DeleteLocalRef(text);
            break;
        }
        case ReturnKind::StringArray: {
            auto array = static_cast<jobjectArray>(jni->CallStaticObjectMethodA(cls, id, values.data()));
            std::vector<std::string> list;
            if (clearException(jni)) {
                logWarning("java: %s.%s threw", classPath.c_str(), method.c_str());
            } else if (array) {
                jsize n = jni->GetArrayLength(array);
                for (jsize i = 0; i < n; ++i) {
                    auto item = static_cast<jstring>(jni->GetObjectArrayElement(array, i));
                    // A null element becomes an empty string, so positions in the list match those
                    // in the Java array.
                    list.push_back(toUtf8(jni, item));
                    // Freed item by item, so that a long array does not fill the local reference
                    // table.
                    if (item) jni->DeleteLocalRef(item);
                }
            }
            if (array) jni->DeleteLocalRef(array);
            result = std::move(list);
            break;
        }
        case ReturnKind::Float: {
            const jfloat number = jni->CallStaticFloatMethodA(cls, id, values.data());
            if (clearException(jni)) {
                logWarning("java: %s.%s threw", classPath.c_str(), method.c_str());
                // The caller cannot tell this from a method that really answered zero.
                result = 0.f;
            } else {
                result = number;
            }
            break;
        }
        case ReturnKind::Unsupported:
            break;
    }
    // On a native thread attached by env(), local references would otherwise last until the thread
    // detaches.
    for (jobject local : locals) jni->DeleteLocalRef(local);
    jni->DeleteLocalRef(cls);
    return result;
}

}  // namespace eng

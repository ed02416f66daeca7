#pragma once

#include <new>
#include <utility>

namespace eng {

template <typename T, typename... Args>
T* create(Args&&... args);
template <typename T, typename Init, typename... CtorArgs>
T* createWith(Init&& init, CtorArgs&&... ctorArgs);

// The one place Ref objects are built. Their constructors stay protected; a class
// befriends Factory so that only create/createWith can make it.
class Factory {
    template <typename T, typename... Args>
    friend T* create(Args&&... args);
    template <typename T, typename Init, typename... CtorArgs>
    friend T* createWith(Init&& init, CtorArgs&&... ctorArgs);

    template <typename T, typename Init, typename... CtorArgs>
    static T* make(Init&& init, CtorArgs&&... ctorArgs) {
        T* object = new (std::nothrow) T(std::forward<CtorArgs>(ctorArgs)...);
        if (object == nullptr) return nullptr;
        if (!std::forward<Init>(init)(*object)) {
            delete object;
            return nullptr;
        }
        object->autorelease();
        return object;
    }

    template <typename T, typename... Args>
    static T* makeInitialised(Args&&... args) {
        return make<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
    }
};

// An autoreleased T set up by `bool T::init(args...)`; null (and nothing kept) when
// allocation or init fails.
template <typename T, typename... Args>
T* create(Args&&... args) {
    return Factory::makeInitialised<T>(std::forward<Args>(args)...);
}

// The same for set-up under another name: `init(T&)` says whether the object is usable.
// The constructor gets `ctorArgs`.
template <typename T, typename Init, typename... CtorArgs>
T* createWith(Init&& init, CtorArgs&&... ctorArgs) {
    return Factory::make<T>(std::forward<Init>(init), std::forward<CtorArgs>(ctorArgs)...);
}

// For types that need nothing after construction.
inline constexpr auto noInit = [](auto&) { return true; };

}  // namespace eng

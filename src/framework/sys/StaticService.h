#pragma once

namespace ruk::sys {

// A framework service in static storage behind m_Instance: Init creates it once (false
// and no effect when it exists), Terminate unpublishes it.
template <typename T>
class StaticService {
public:
    static bool Init() {
        if (m_Instance) return false;
        static T instance;
        m_Instance = &instance;
        return true;
    }
    static void Terminate() { m_Instance = nullptr; }
    [[nodiscard]] static T* GetInstance() { return m_Instance; }

protected:
    StaticService() = default;

private:
    static inline T* m_Instance = nullptr;
};

}  // namespace ruk::sys

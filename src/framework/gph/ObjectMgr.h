#pragma once

#include "framework/gph/Object.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ruk::gph {

// Default fonts of the framework's text objects.
struct FontDefaults {
    std::string ttfFont;
    std::string systemFont;
    std::string bitmapFont;
    int32_t bitmapBaseSize = 0;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
};

// The framework's retained objects, by integer id; an id holds one object.
class ObjectMgr {
public:
    static bool Init();
    static void Terminate();
    [[nodiscard]] static ObjectMgr* GetInstance() { return m_Instance; }

    // Takes ownership; an id already in use keeps its object and the new one is dropped.
    bool Add(int32_t id, std::unique_ptr<Object> object);
    [[nodiscard]] Object* Get(int32_t id) const;
    template <typename T>
    [[nodiscard]] T* GetAs(int32_t id) const {
        return dynamic_cast<T*>(Get(id));
    }
    // Forgets the object; its node stays where it is in the scene graph.
    void Remove(int32_t id);
    void Clear();
    [[nodiscard]] size_t GetCount() const { return m_Objects.size(); }

    void Update(const dvi::Touch& touch, int32_t mask);

    [[nodiscard]] const FontDefaults& GetFontDefaults() const { return m_Fonts; }

private:
    ObjectMgr();

    static ObjectMgr* m_Instance;
    std::map<int32_t, std::unique_ptr<Object>> m_Objects;
    std::vector<int32_t> m_UpdateIds;
    FontDefaults m_Fonts;
};

}  // namespace ruk::gph

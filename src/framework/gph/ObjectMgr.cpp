/*
 * Keeps framework objects in a map by id and updates them in ascending id order with the touch
 * tracker and mask. Init publishes the one static instance and Terminate empties it, so the other
 * methods are reached through GetInstance between those two calls.
 */
#include "framework/gph/ObjectMgr.h"

namespace ruk::gph {

ObjectMgr* ObjectMgr::m_Instance = nullptr;

ObjectMgr::ObjectMgr() {
    m_Fonts.ttfFont = "fonts/arial.ttf";
    m_Fonts.systemFont = "Arial";
    m_Fonts.bitmapFont = "fonts/sys_font-skip.fnt";
    m_Fonts.bitmapBaseSize = 24;
}

bool ObjectMgr::Init() {
    if (m_Instance) return false;
    static ObjectMgr instance;
    instance.m_Objects.clear();
    m_Instance = &instance;
    return true;
}

void ObjectMgr::Terminate() {
    if (!m_Instance) return;
    m_Instance->Clear();
    m_Instance = nullptr;
}

bool ObjectMgr::Add(int32_t id, std::unique_ptr<Object> object) {
    if (!object || m_Objects.count(id)) return false;
    m_Objects.emplace(id, std::move(object));
    return true;
}

Object* ObjectMgr::Get(int32_t id) const {
    auto it = m_Objects.find(id);
    return it == m_Objects.end() ? nullptr : it->second.get();
}

void ObjectMgr::Remove(int32_t id) {
    m_Objects.erase(id);
}

void ObjectMgr::Clear() {
    m_Objects.clear();
}

void ObjectMgr::Update(const dvi::Touch& touch, int32_t mask) {
    // Ids first: an object's update may remove objects. The list is kept, so a frame
    // allocates nothing.
    m_UpdateIds.clear();
    for (const auto& entry : m_Objects) m_UpdateIds.push_back(entry.first);
    for (int32_t id : m_UpdateIds) {
        // Looks the id up again because an earlier update may have removed it; an object added
        // meanwhile under a new id waits for the next call.
        if (Object* object = Get(id)) object->Update(touch, mask);
    }
}

}  // namespace ruk::gph

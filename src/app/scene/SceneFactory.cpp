#include "app/scene/SceneFactory.h"

#include <unordered_map>

namespace mirel::scene {

namespace {

std::unordered_map<app::SCENE_ID, SceneFactory::Maker>& makers() {
    static std::unordered_map<app::SCENE_ID, SceneFactory::Maker> registry;
    return registry;
}

}  // namespace

eng::Layer* SceneFactory::create(app::SCENE_ID id) {
    const auto found = makers().find(id);
    return found == makers().end() ? nullptr : found->second();
}

void SceneFactory::add(app::SCENE_ID id, Maker make) { makers()[id] = make; }

}  // namespace mirel::scene

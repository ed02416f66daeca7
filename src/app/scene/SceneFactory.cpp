#include "app/scene/SceneFactory.h"

#include <unordered_map>

namespace mirel::scene {

namespace {

// By number: an id from outside may be none of the enumerators.
std::unordered_map<int, SceneFactory::Maker>& makers() {
    static std::unordered_map<int, SceneFactory::Maker> registry;
    return registry;
}

}  // namespace

eng::Layer* SceneFactory::create(app::SCENE_ID id) {
    const auto found = makers().find(static_cast<int>(id));
    return found == makers().end() ? nullptr : found->second();
}

void SceneFactory::add(app::SCENE_ID id, Maker make) {
    makers()[static_cast<int>(id)] = make;
}

}  // namespace mirel::scene

/*
 * Owns the objects of a scene and looks them up by name or path. An object marked destroyed stays
 * in the list until it is released, so lookups skip it, whereas ForEachObject and the object count
 * include it. Release and Adopt hand ownership out of one scene and into another.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& obj = *objects_.back();
    if (parent) obj.transform().SetParent(parent, false);
    return obj;
}

GameObject* Scene::Find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view root = nameOrPath.substr(0, slash);
        // For "Canvas/Menus/MenuPlay" the root is "Canvas" and "Menus/MenuPlay" is looked up below
        // it. If a root of that name lacks the path, the next root with the same name is tried.
        for (auto& o : objects_)
            if (!o->destroyed() && !o->transform().parent() && o->name() == root)
                if (Transform* t = o->transform().Find(nameOrPath.substr(slash + 1))) return &t->gameObject();
        return nullptr;
    }
    for (auto& o : objects_)
        if (!o->destroyed() && o->name() == nameOrPath) return o.get();
    return nullptr;
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->transform().parent() && !o->destroyed()) out.push_back(o.get());
    return out;
}

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    // Indexing, with the size read again each round, lets fn create objects: growing the vector
    // would invalidate iterators. Objects added this way are visited too.
    for (std::size_t i = 0; i < objects_.size(); ++i) fn(*objects_[i]);
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    // The back pointer has to follow the new owner; object must not be null.
    object->scene_ = this;
    objects_.push_back(std::move(object));
}

}  // namespace engine

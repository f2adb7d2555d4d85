/*
 * Keeps an object's active state, components and destruction in step with the engine, which is
 * told only about effective changes. Activity depends on the whole parent chain, so it is computed
 * on demand rather than stored.
 */
#include "engine/core/GameObject.h"

#include "engine/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

Engine& GameObject::engine() const {
    return scene_->engine();
}

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject().active_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == active_) return;
    // Taken before the flag changes; under an inactive parent both answers are false and nothing
    // is refreshed.
    bool was = activeInHierarchy();
    active_ = active;
    RefreshActive(was);
}

void GameObject::OnParentChanged() {
    // Re-parenting may change whether the object is active in the hierarchy.
    engine().RefreshActiveTree(*this);
}

void GameObject::RefreshActive(bool wasActive) {
    if (wasActive != activeInHierarchy()) engine().RefreshActiveTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Must precede Register, because a component reaches the engine through its owner.
    component->owner_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    engine().Register(c);
}

GameObject* GameObject::Find(std::string_view path) const {
    Transform* t = transform_.Find(path);
    return t ? &t->gameObject() : nullptr;
}

void GameObject::Destroy() {
    // Stops an object from being queued twice, for example when a child was destroyed before its
    // parent. Children are queued ahead of their parent.
    if (destroyPending_) return;
    destroyPending_ = true;
    for (auto& c : components_) c->destroyPending_ = true;
    for (Transform* child : transform_.children()) child->gameObject().Destroy();
    engine().QueueDestroy(*this);
}

}  // namespace engine

/*
 * Holds the scene object's state and its typed component lookups. AddComponent constructs a
 * component and passes ownership to Attach, while the lookups walk the component list and, for the
 * child variants, the transform tree. Destruction is deferred, so components marked for it stay in
 * the list but are skipped by the lookups.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class Scene;

// A named object of a scene: a transform, an active flag and components. Created and owned by its
// scene (Scene::CreateObject); destroyed through Destroy(), which takes effect at the end of the frame.
class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    void name(std::string n) { name_ = std::move(n); }
    [[nodiscard]] Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] Scene& scene() const { return *scene_; }
    [[nodiscard]] Engine& engine() const;

    [[nodiscard]] bool activeSelf() const { return active_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool active);

    // Collider layer name used by point and line queries ("Default", "Item", ...).
    [[nodiscard]] const std::string& layer() const { return layer_; }
    void layer(std::string l) { layer_ = std::move(l); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void tag(std::string t) { tag_ = std::move(t); }

    // The component's constructor runs before it has an owner, so it must not call transform() or
    // engine(); such work belongs in Awake. The returned reference stays good when the list grows,
    // since the list holds pointers.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // First match in the order of adding, or null. The dynamic cast also matches derived types, so
    // asking for a base class finds any subclass.
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        return out;
    }
    // Depth first, this object before its children, in child order. Unless includeInactive is set,
    // an inactive object hides its whole subtree.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The raw list, which still includes components already marked for destruction.
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Finds a descendant by child path ("Panel/Title").
    [[nodiscard]] GameObject* Find(std::string_view path) const;

    // Marks this object and its children for destruction at the end of the frame.
    void Destroy();
    // True from the moment Destroy is called, while the object itself still exists until the end
    // of the frame.
    [[nodiscard]] bool destroyed() const { return destroyPending_; }
    [[nodiscard]] const LifeToken& life() const { return life_; }
    [[nodiscard]] Handle<GameObject> handle() { return Handle<GameObject>(this, life_); }

private:
    friend class Transform;
    friend class Scene;
    friend class Engine;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    // Takes the hierarchy state from before a change and refreshes the tree only if it now
    // differs.
    void RefreshActive(bool wasActive);
    // Appends to one shared vector through the recursion, in the same order and with the same
    // pruning as GetComponentInChildren.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject().CollectInChildren(out, includeInactive);
    }

    // Set from a reference at construction, so it is not null.
    Scene* scene_;
    std::string name_;
    std::string layer_ = "Default";
    std::string tag_;
    // Built with a reference to this object before the members below it exist, so its constructor
    // must not use them. Declared ahead of the components, it is also destroyed after them, and
    // their destructors can still reach it.
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    // Declared after the components and therefore destroyed before them.
    LifeToken life_;
    // This object's own flag; parents can still make it inactive in the hierarchy.
    bool active_ = true;
    bool destroyPending_ = false;
};

}  // namespace engine

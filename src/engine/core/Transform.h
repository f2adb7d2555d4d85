#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// Position, rotation (degrees about the view axis) and scale of an object, local to its parent.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return owner_; }

    [[nodiscard]] Vector3 localPosition() const { return localPosition_; }
    void localPosition(Vector3 p) { localPosition_ = p; }
    [[nodiscard]] Vector3 position() const;
    void position(Vector3 world);

    [[nodiscard]] float localRotation() const { return localRotation_; }
    void localRotation(float degrees) { localRotation_ = degrees; }
    [[nodiscard]] float rotation() const;
    void rotation(float worldDegrees);

    [[nodiscard]] Vector3 localScale() const { return localScale_; }
    void localScale(Vector3 s) { localScale_ = s; }
    [[nodiscard]] Vector3 lossyScale() const;

    [[nodiscard]] Vector3 TransformPoint(Vector3 local) const;
    [[nodiscard]] Vector3 InverseTransformPoint(Vector3 world) const;

    [[nodiscard]] Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the object keeps its place on screen.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
    [[nodiscard]] Transform* GetChild(int index) const;
    // Finds a descendant by a child path such as "Panel/Title".
    [[nodiscard]] Transform* Find(std::string_view path) const;
    [[nodiscard]] int GetSiblingIndex() const;
    void SetAsLastSibling();
    // Moves this object to `index` among its siblings (clamped); the others keep their order.
    void SetSiblingIndex(int index);
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const;

private:
    friend class GameObject;
    friend class Engine;
    void DetachChild(Transform* child);

    GameObject& owner_;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine

/*
 * Derives world position, rotation and scale by recursing up the parent chain, and turns world
 * values back into local ones. Only local values are stored, so moving a parent moves its
 * descendants with nothing to refresh. The parent pointer and the parent's child list describe one
 * relation, so SetParent changes both together. Rotations add up along the chain and scales
 * multiply per axis.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

Vector3 Rotate(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    // Turns x and y and leaves z alone: (1, 0) by 90 degrees becomes about (0, 1).
    float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale, rotate, then translate; InverseTransformPoint undoes the steps in reverse. With scale
    // 2, rotation 90 and position (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and finally (5,
    // 2).
    Vector3 scaled{p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
    Vector3 local = Rotate(scaled, localRotation_) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Vector3 local = parent_ ? parent_->InverseTransformPoint(world) : world;
    Vector3 v = Rotate(local - localPosition_, -localRotation_);
    // An axis scaled to 0 cannot be inverted, so it yields 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(v.z, localScale_.z)};
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::position(Vector3 world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

float Transform::rotation() const {
    return localRotation_ + (parent_ ? parent_->rotation() : 0.f);
}

void Transform::rotation(float worldDegrees) {
    localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.f);
}

Vector3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vector3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // World values are read before the parent changes, because they are derived through it.
    Vector3 world = position();
    float worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) parent_->DetachChild(this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        position(world);
        rotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
        // A parent scale of 0 cannot be divided out, so the world scale is then kept as the local
        // one. World scale 3 under a parent scale of 1.5 gives 2.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    }
    owner_.OnParentChanged();
}

void Transform::DetachChild(Transform* child) {
    std::erase(children_, child);
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children_[static_cast<std::size_t>(index)] : nullptr;
}

// An empty path returns this transform. Each step takes the first live child with the name and
// never backtracks, so with two children named "Panel" only the first is searched for "Title".
Transform* Transform::Find(std::string_view path) const {
    const Transform* node = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (Transform* c : node->children_)
            if (!c->owner_.destroyed() && c->owner_.name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        node = next;
    }
    return const_cast<Transform*>(node);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    parent_->DetachChild(this);
    parent_->children_.push_back(this);
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    parent_->DetachChild(this);
    auto& siblings = parent_->children_;
    // The range is taken after detaching: of three children two remain, so index 9 becomes 2 and
    // the child goes last.
    const auto at = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + at, this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace engine

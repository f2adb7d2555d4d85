/*
 * Answers point and segment queries by scanning a flat list of collider pointers. The list keeps
 * the order of adding, and the point queries walk it backwards so that the latest collider comes
 * first. The pointers are not owned, so a collider has to be removed before it is destroyed.
 */
#include "engine/core/Physics2D.h"

#include <algorithm>

#include "engine/core/Collider2D.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
bool OnLayer(const Collider2D* c, std::string_view layer) {
    return layer.empty() || c->gameObject().layer() == layer;
}
}  // namespace

void Physics2D::Add(Collider2D* collider) {
    // A repeated Add keeps the collider's old place in the order.
    if (std::find(colliders_.begin(), colliders_.end(), collider) == colliders_.end())
        colliders_.push_back(collider);
}

void Physics2D::Remove(Collider2D* collider) {
    std::erase(colliders_, collider);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, std::string_view layer) const {
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it)
        if (OnLayer(*it, layer) && (*it)->OverlapPoint(point)) return *it;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, std::string_view layer) const {
    std::vector<Collider2D*> out;
    for (auto it = colliders_.rbegin(); it != colliders_.rend(); ++it)
        if (OnLayer(*it, layer) && (*it)->OverlapPoint(point)) out.push_back(*it);
    return out;
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 from, Vector2 to, std::string_view layer) const {
    std::vector<RaycastHit2D> hits;
    for (Collider2D* c : colliders_) {
        if (!OnLayer(c, layer)) continue;
        // A negative fraction means a miss. A hit at 0.25 from (0, 0) to (8, 4) has its point at
        // (2, 1).
        float t = c->Raycast(from, to);
        if (t >= 0) hits.push_back({c, t, from + (to - from) * t});
    }
    // Stable, so hits at equal fractions stay in the order their colliders were added.
    std::stable_sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.fraction < y.fraction; });
    return hits;
}

RaycastHit2D Physics2D::Linecast(Vector2 from, Vector2 to, std::string_view layer) const {
    auto hits = LinecastAll(from, to, layer);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

}  // namespace engine

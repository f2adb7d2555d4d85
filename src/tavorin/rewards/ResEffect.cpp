/*
 * Flies coins as a coroutine on top of a pool of objects kept by coin type. Play turns two points
 * and a count into a Flight; OnAnimation owns it and in each frame releases the coins due, then
 * moves those in the air, until none remain. GetACoin prefers an idle object over a new one, and
 * ReleaseACoin puts it back under poolRoot. Flights keep their own counters, while pool and
 * templates are shared between them. Init should come before Play, because without a template no
 * new coin can be made.
 */
#include "tavorin/rewards/ResEffect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/ui/UiCanvas.h"
#include "engine/render/ui/UiRect.h"
#include "engine/task/Waits.h"

using engine::GameObject;
using engine::Vector3;

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

}  // namespace

Vector3 ResEffect::PointOf(const GameObject& object) {
    if (const auto frame = engine::FindUiFrame(object); frame && object.GetComponent<engine::UiRect>()) {
        const engine::Vector2 c = frame->CanvasCenter();
        return {c.x, c.y, 0};
    }
    return object.transform().position();
}

void ResEffect::PlaceAt(GameObject& object, Vector3 point) {
    auto* rect = object.GetComponent<engine::UiRect>();
    engine::Transform* parent = object.transform().parent();
    // The frame is the parent's because the rect's offset is measured in the parent's space.
    const auto frame = parent ? engine::FindUiFrame(parent->gameObject()) : std::nullopt;
    if (!rect || !frame) {
        object.transform().position(point);
        return;
    }
    // With anchors and pivot at the middle, the offset counts from the parent's centre, hence the
    // subtraction of rect.Center().
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.5f};
    rect->offset = frame->ToLocal({point.x, point.y}) - frame->rect.Center();
    object.transform().localPosition({0, 0, 0});
}

void ResEffect::Init(GameObject* _poolRoot, const std::vector<std::string>* templateList) {
    if (!_poolRoot) return;
    _poolRoot->SetActive(false);
    poolRoot = _poolRoot->handle();
    objectPool.emplace();
    if (templateList) ResTemplate = *templateList;
}

void ResEffect::Play(int type, Vector3 source, Vector3 target, int count, std::function<void(int)> onFinish,
                     GameObject* parent) {
    engine::Log("播放特效 Play count=" + std::to_string(count));
    const float d = (target - source).Magnitude();
    Flight flight;
    flight.type = type;
    flight.count = count;
    flight.sourceIn = source;
    flight.targetIn = target;
    // Seconds between releases: 10 coins with a generateTime of 1 leave 0.1 s apart. A count of 0
    // avoids the division and ends in the first frame with onFinish(1) alone.
    flight.rate =
        count > 0 ? generateTime / static_cast<float>(count) : std::numeric_limits<float>::infinity();
    // explosionRadius is a percentage of the distance: 500 units at 20 give a radius of 100, which
    // ReleaseDue turns into a bend of (125, -150).
    flight.radius = d * explosionRadius / 100.f;
    flight.flyTime = moveSpeed > 0 ? d / moveSpeed : 0;
    if (parent) flight.parent = parent->handle();
    flight.onFinish = std::move(onFinish);
    StartTask(OnAnimation(std::move(flight)));
}

std::optional<ResEffect::Coin> ResEffect::GetACoin(int type, Vector3 sourceIn, GameObject* parent) {
    if (!objectPool) objectPool.emplace();
    std::optional<Coin> coin;
    auto& idle = (*objectPool)[type];
    while (!idle.empty() && !coin) {
        if (idle.front().mTransform) coin = idle.front();
        // Erased whether taken or dead, so an object is not handed out twice and stale handles
        // leave the pool.
        idle.erase(idle.begin());
    }
    if (!coin) coin = InstantCoin(type, sourceIn);
    GameObject* object = coin ? coin->mTransform.get() : nullptr;
    if (!object) return std::nullopt;
    if (parent) object->transform().SetParent(&parent->transform(), true);
    object->transform().localScale({1, 1, 1});
    PlaceAt(*object, sourceIn);
    return coin;
}

std::optional<ResEffect::Coin> ResEffect::InstantCoin(int type, Vector3 sourceIn) {
    if (type < 0 || type >= static_cast<int>(ResTemplate.size())) return std::nullopt;
    GameObject* object = engine().Instantiate(ResTemplate[static_cast<std::size_t>(type)]);
    if (!object) return std::nullopt;
    object->transform().position(sourceIn);
    object->transform().localRotation(0);
    object->SetActive(true);
    Coin coin;
    coin.type = type;
    coin.mTransform = object->handle();
    return coin;
}

void ResEffect::ReleaseACoin(Coin* coin) {
    if (!coin) return;
    GameObject* object = coin->mTransform.get();
    if (!object) return;
    object->transform().localPosition({0, 0, 0});
    // Must precede the push below, which stores a copy: a reused coin would otherwise start at the
    // end of its path.
    coin->mMoveTime = 0;
    if (GameObject* root = poolRoot.get()) object->transform().SetParent(&root->transform(), false);
    if (!objectPool) objectPool.emplace();
    (*objectPool)[coin->type].push_back(*coin);
}

void ResEffect::Destroy() {
    // Covers idle coins; those in flight belong to their Flight. The templates go too, so Init is
    // needed before new coins can be made.
    if (!objectPool) return;
    for (auto& [type, coins] : *objectPool) {
        for (auto it = coins.rbegin(); it != coins.rend(); ++it)
            if (GameObject* o = it->mTransform.get()) o->Destroy();
        coins.clear();
    }
    objectPool.reset();
    ResTemplate.clear();
}

std::size_t ResEffect::PooledCount(int type) const {
    if (!objectPool) return 0;
    const auto it = objectPool->find(type);
    return it == objectPool->end() ? 0 : it->second.size();
}

void ResEffect::ReleaseDue(Flight& flight, float dt) {
    if (flight.released >= static_cast<float>(flight.count)) return;
    flight.accumulated += dt;
    const Vector3 bend = Vector3{1.25f, -1.5f, 0} * flight.radius;
    // Rounding up releases the first coin as soon as any time has passed. At a rate of 0.1 and a
    // frame of 0.02, accumulated falls to -0.08, and the next coin waits until it is above 0
    // again.
    for (int j = 0; std::ceil(flight.accumulated / flight.rate) > static_cast<float>(j) &&
                    flight.released < static_cast<float>(flight.count);
         ++j) {
        std::optional<Coin> coin = GetACoin(flight.type, flight.sourceIn, flight.parent.get());
        // Counted even when no coin could be made; otherwise the flight would never reach its
        // count and end.
        flight.released += 1;
        flight.accumulated -= flight.rate;
        if (coin) flight.active.emplace_back(*coin, bend);
    }
}

void ResEffect::MoveCoins(Flight& flight, float speed, float dt) {
    for (std::size_t i = 0; i < flight.active.size();) {
        auto& [coin, offset] = flight.active[i];
        // Progress grows by 0.1 + 0.9m of `speed`, so a coin starts at a tenth of full pace and
        // needs about 2.56 times flyTime to arrive.
        const float m = coin.mMoveTime;
        // The start point slides to its full bend by m = 0.5, where the coin is halfway from there
        // to the target; at m = 1 the bend no longer matters and the coin is on the target.
        const Vector3 p = flight.sourceIn + offset * Clamp01(2 * m);
        if (GameObject* o = coin.mTransform.get()) PlaceAt(*o, p + (flight.targetIn - p) * Clamp01(m));
        // NOTE: a flight of no length arrives at once, also in a frame of no time.
        coin.mMoveTime = std::isfinite(speed) ? m + (0.1f + 0.9f * m) * speed * dt : 1.f;
        if (coin.mMoveTime < 1) {
            ++i;
            continue;
        }
        if (!flight.firstArrived && flight.onFinish) {
            flight.firstArrived = true;
            flight.onFinish(0);
        }
        // The release comes before the erase because it gets a pointer into `active`. `i` then
        // stays put, as the next coin has moved into this slot.
        ReleaseACoin(&coin);
        flight.active.erase(flight.active.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

engine::Task ResEffect::OnAnimation(Flight flight) {
    const float speed = flight.flyTime > 0 ? 1.f / flight.flyTime : std::numeric_limits<float>::infinity();
    for (;;) {
        const float dt = engine().clock().deltaTime();
        ReleaseDue(flight, dt);
        MoveCoins(flight, speed, dt);
        // An empty list alone is not the end: the air can be clear between two releases.
        if (flight.active.empty() && flight.released >= static_cast<float>(flight.count)) {
            if (flight.onFinish) {
                flight.onFinish(1);
            } else {
                engine::Log("onFinish onFinish onFinish == null");
            }
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

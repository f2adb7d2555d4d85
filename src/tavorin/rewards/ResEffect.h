#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Math.h"
#include "engine/task/Task.h"

// Flies a stream of coins from a source to a target: released one after another at an even rate,
// each along a bent path that speeds up as it nears the end, reporting onFinish(0) when the first
// arrives and onFinish(1) when the last has. Coin objects are pooled per coin type. Points are
// canvas points for coins on a canvas, world points otherwise.
class ResEffect : public engine::Component {
public:
    struct Coin {
        int type = 0;
        float mMoveTime = 0;
        engine::Handle<engine::GameObject> mTransform;
        engine::Vector3 rotateSpeed;
    };

    float generateTime = 1.0f;
    float explosionRadius = 20.0f;
    float moveSpeed = 20.0f;
    float rotateSpeed = 3.0f;

    // One template path per coin type (index = type).
    std::vector<std::string> ResTemplate;
    engine::Handle<engine::GameObject> poolRoot;
    std::optional<std::map<int, std::vector<Coin>>> objectPool;

    void Init(engine::GameObject* _poolRoot, const std::vector<std::string>* templateList);
    void Play(int type, engine::Vector3 source, engine::Vector3 target, int count,
              std::function<void(int)> onFinish, engine::GameObject* parent);
    [[nodiscard]] std::optional<Coin> GetACoin(int type, engine::Vector3 sourceIn,
                                               engine::GameObject* parent);
    [[nodiscard]] std::optional<Coin> InstantCoin(int type, engine::Vector3 sourceIn);
    void ReleaseACoin(Coin* coin);
    void Destroy();

    // Where an object stands: the centre of its rect on a canvas, else its world position.
    [[nodiscard]] static engine::Vector3 PointOf(const engine::GameObject& object);
    // Puts an object at a point given as PointOf gives it.
    static void PlaceAt(engine::GameObject& object, engine::Vector3 point);

    // Idle coins of a type (tests and benchmarks).
    [[nodiscard]] std::size_t PooledCount(int type) const;

private:
    struct Flight {
        int type = 0, count = 0;
        float flyTime = 0, radius = 0, rate = 0;
        engine::Vector3 sourceIn, targetIn;
        engine::Handle<engine::GameObject> parent;
        std::function<void(int)> onFinish;
        // State of the flight in progress.
        std::vector<std::pair<Coin, engine::Vector3>> active;  // each coin with its bend offset
        float accumulated = 0, released = 0;
        bool firstArrived = false;
    };
    engine::Task OnAnimation(Flight flight);
    void ReleaseDue(Flight& flight, float dt);
    void MoveCoins(Flight& flight, float speed, float dt);
};

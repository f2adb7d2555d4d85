#pragma once
#include <vector>

namespace Zestora::Scripts::Core {

// A curve through keys (time, value) with a tangent on each side, evaluated as cubic Hermite
// segments. Flat tangents give a smooth start and stop; before the first key and after the last
// the end values hold.
class KeyCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;
        float outTangent = 0;
    };

    KeyCurve() = default;
    explicit KeyCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

    // A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static KeyCurve Linear(float t0, float v0, float t1, float v1);
    // Two keys with flat tangents.
    [[nodiscard]] static KeyCurve Flat(float t0, float v0, float t1, float v1);

    [[nodiscard]] float Evaluate(float time) const;
    [[nodiscard]] const std::vector<Key>& keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace Zestora::Scripts::Core

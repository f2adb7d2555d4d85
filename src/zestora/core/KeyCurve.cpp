/*
 * Builds two-key curves and evaluates a curve by finding the segment that holds the time and
 * blending its two keys.
 */
#include "zestora/core/KeyCurve.h"

namespace Zestora::Scripts::Core {

KeyCurve KeyCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so such a line gets slope 0.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return KeyCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

KeyCurve KeyCurve::Flat(float t0, float v0, float t1, float v1) {
    return KeyCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

float KeyCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& a = keys_[i - 1];
        const Key& b = keys_[i];
        // Needs keys in ascending time; the first one not before `time` closes the segment.
        if (time > b.time) continue;
        const float span = b.time - a.time;
        if (span <= 0) return b.value;
        const float t = (time - a.time) / span;
        const float t2 = t * t;
        const float t3 = t2 * t;
        const float h00 = 2 * t3 - 3 * t2 + 1;
        const float h10 = t3 - 2 * t2 + t;
        const float h01 = -2 * t3 + 3 * t2;
        const float h11 = t3 - t2;
        // Tangents are per unit of time, hence the span factor. Flat(0, 0, 2, 10) at 0.5 gives t =
        // 0.25, h01 = 0.15625 and the value 1.5625.
        return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
    }
    return keys_.back().value;
}

}  // namespace Zestora::Scripts::Core

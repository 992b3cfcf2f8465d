/*
 * Builds keyframe curves and reads values off them. The two factories sort a copy of their points,
 * derive tangents from the slopes between neighbours and pass finished keys to the constructor,
 * which sorts again for callers that supply keys directly. Evaluate depends on that order, because
 * it finds its segment by binary search.
 */
#include "platform/ui/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace orvane {

namespace {

std::vector<CurvePoint> Sorted(std::vector<CurvePoint> points) {
    std::stable_sort(points.begin(), points.end(), [](const CurvePoint& a, const CurvePoint& b) { return a.time < b.time; });
    return points;
}

float Slope(const CurvePoint& a, const CurvePoint& b) {
    float dt = b.time - a.time;
    // Two points at the same time get slope 0 instead of a division by zero.
    return dt > 0 ? (b.value - a.value) / dt : 0;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(const std::vector<CurvePoint>& unsorted) {
    auto points = Sorted(unsorted);
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        float in = i > 0 ? Slope(points[i - 1], points[i]) : 0;
        float out = i + 1 < points.size() ? Slope(points[i], points[i + 1]) : 0;
        keys.push_back({points[i].time, points[i].value, in, out});
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Smooth(const std::vector<CurvePoint>& unsorted) {
    auto points = Sorted(unsorted);
    std::vector<Keyframe> keys;
    for (size_t i = 0; i < points.size(); ++i) {
        // For points (0,0), (1,1), (2,4) the middle tangent is (4 - 0) / (2 - 0) = 2.
        float tangent = i > 0 && i + 1 < points.size() ? Slope(points[i - 1], points[i + 1]) : 0;
        keys.push_back({points[i].time, points[i].value, tangent, tangent});
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    // NaN has to leave here: it fails every comparison, so upper_bound would return end() and the
    // dereference below would be invalid.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The segment [a, b) holding `time`; a zero-width segment never holds it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    // The early returns leave time strictly between the first and last key, so both next and next
    // - 1 point at real keys.
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float dt = b.time - a.time;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so dt scales them to the 0..1 segment. From (0,0) to
    // (1,1) with flat tangents, time 0.25 gives h01 = 0.15625, a slow start.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace orvane

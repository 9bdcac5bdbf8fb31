/*
 * Keeps keyframes in time order and reads a smooth value between them. The factories and the keyed
 * constructor insert through AddKey, whose ordering and unique times Evaluate relies on for its
 * binary search and for dividing by the span. Evaluate settles the empty curve and times at or
 * beyond the ends first, then blends the two neighbouring keys.
 */
#include "engine/tween/curve.h"

#include <algorithm>
#include <cmath>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const Keyframe& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // With this slope on both inner tangents the cubic reduces to a straight line. When t0 equals t1
  // the second key replaces the first, leaving v1.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(Keyframe k) {
  if (!std::isfinite(k.time) || !std::isfinite(k.value)) return -1;
  auto it = std::lower_bound(keys_.begin(), keys_.end(), k.time,
                             [](const Keyframe& a, float t) { return a.time < t; });
  if (it != keys_.end() && it->time == k.time) {
    *it = k;
  } else {
    it = keys_.insert(it, k);
  }
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // also NaN
  if (time >= keys_.back().time) return keys_.back().value;
  // The time lies strictly between the first and last keys here, so the search finds neither begin
  // nor end and it - 1 exists.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  float dt = b.time - a.time;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Hermite basis with tangents scaled to the span.
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;  // stepped key
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace eng

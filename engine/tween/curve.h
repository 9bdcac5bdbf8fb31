// Keyframed curves: the editor-set easing and value curves of tweens and behaviours.
#pragma once

#include <vector>

namespace eng {

// ---- one key ----
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

// ---- the curve ----
// Cubic Hermite between keys; before the first key and after the last the end values hold.
// A curve with no keys evaluates to 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;

  // Keys stay sorted by time; a key at an existing time replaces it. Returns its index.
  int AddKey(Keyframe k);
  int AddKey(float time, float value);
  void RemoveKey(int index);
  int length() const { return static_cast<int>(keys_.size()); }
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace eng

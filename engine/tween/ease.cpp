/*
 * Turns a tween's linear progress into eased progress. A table of "in" curves serves both lookups:
 * evaluateEase picks a family and derives the out and in-out forms by mirroring, and easeName
 * reads the name stored beside it. evaluateEase pins the end values before calling a curve, and
 * handles Linear and InOutBack apart from the table.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <iterator>

#include "engine/core/math.h"

namespace eng {
namespace {

constexpr float kBack = 1.70158f;

// Each family is written once as its "in" curve; out and in-out follow from it.
float inLinear(float t) { return t; }
float inSine(float t) { return 1.0f - std::cos(t * Mathf::PI * 0.5f); }
float inQuad(float t) { return t * t; }
float inCubic(float t) { return t * t * t; }
float inQuart(float t) { return t * t * t * t; }
float inQuint(float t) { return t * t * t * t * t; }
// The formula gives 2^-10, about 0.001, at t = 0, so the ends are pinned to avoid a small jump.
float inExpo(float t) { return t <= 0.0f ? 0.0f : (t >= 1.0f ? 1.0f : std::pow(2.0f, 10.0f * (t - 1.0f))); }
float inCirc(float t) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t)); }
float inElastic(float t) {
  if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
  const float p = 0.3f;
  return -std::pow(2.0f, 10.0f * (t - 1.0f)) * std::sin((t - 1.0f - p / 4.0f) * (2.0f * Mathf::PI) / p);
}
float inBack(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float outBounce(float t) {
  if (t < 1.0f / 2.75f) return 7.5625f * t * t;
  if (t < 2.0f / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
  if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float inBounce(float t) { return 1.0f - outBounce(1.0f - t); }

using Fn = float (*)(float);
struct Family {
  Fn in;
  const char* names[3];
};
// Order matches the enum: Linear, then (In, Out, InOut) per family.
const Family kFamilies[] = {
    {inSine, {"InSine", "OutSine", "InOutSine"}},
    {inQuad, {"InQuad", "OutQuad", "InOutQuad"}},
    {inCubic, {"InCubic", "OutCubic", "InOutCubic"}},
    {inQuart, {"InQuart", "OutQuart", "InOutQuart"}},
    {inQuint, {"InQuint", "OutQuint", "InOutQuint"}},
    {inExpo, {"InExpo", "OutExpo", "InOutExpo"}},
    {inCirc, {"InCirc", "OutCirc", "InOutCirc"}},
    {inElastic, {"InElastic", "OutElastic", "InOutElastic"}},
    {inBack, {"InBack", "OutBack", "InOutBack"}},
    {inBounce, {"InBounce", "OutBounce", "InOutBounce"}},
};

// The classic in-out back overshoots with a wider constant than its in and out halves.
float inOutBack(float t) {
  const float s = kBack * 1.525f;
  t *= 2.0f;
  if (t < 1.0f) return 0.5f * (t * t * ((s + 1.0f) * t - s));
  // The halves meet: t = 0.5 has become 1 and now -1, which gives 0.5 * (-1 + 2) = 0.5.
  t -= 2.0f;
  return 0.5f * (t * t * ((s + 1.0f) * t + s) + 2.0f);
}

}  // namespace

float evaluateEase(Ease e, float t) {
  if (!(t > 0.0f)) return 0.0f;  // also NaN
  if (t >= 1.0f) return 1.0f;
  if (e == Ease::Linear) return inLinear(t);
  if (e == Ease::InOutBack) return inOutBack(t);
  // OutCubic is 8, so i = 7: family 7 / 3 = 2, variant 7 % 3 = 1, and t = 0.5 gives 1 - 0.125 =
  // 0.875.
  int i = static_cast<int>(e) - 1;
  // A value outside the enum falls back to linear progress.
  if (i < 0 || i >= static_cast<int>(std::size(kFamilies)) * 3) return t;
  Fn in = kFamilies[i / 3].in;
  switch (i % 3) {
    case 0: return in(t);
    case 1: return 1.0f - in(1.0f - t);
    default: return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
  }
}

const char* easeName(Ease e) {
  if (e == Ease::Linear) return "Linear";
  int i = static_cast<int>(e) - 1;
  if (i < 0 || i >= static_cast<int>(std::size(kFamilies)) * 3) return "?";
  return kFamilies[i / 3].names[i % 3];
}

}  // namespace eng

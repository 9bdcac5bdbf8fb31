// Easing functions: the classic Penner families, each in, out and in-out, mapping a
// tween's progress t in [0, 1] to its eased progress (0 at t = 0 and 1 at t = 1).
#pragma once

namespace eng {

// ---- the families ----
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};
inline constexpr int EaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The library's default when a tween names none.
inline constexpr Ease DefaultEase = Ease::OutQuad;

// ---- evaluation ----
// t outside [0, 1] is clamped; back and elastic families overshoot in between.
float evaluateEase(Ease e, float t);
const char* easeName(Ease e);

}  // namespace eng

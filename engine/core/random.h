// The game's one seedable random source.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace eng {

// ---- the generator (one per engine; seeded by --seed) ----
class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 1) { reseed(seed); }
  void reseed(uint64_t seed);
  uint64_t next();
  // [a, b) for whole numbers; a when b <= a.
  int range(int a, int b);
  // [a, b] for fractions.
  float range(float a, float b);
  float value();  // [0, 1]

 private:
  uint64_t s_[4] = {};
};

// ---- game-facing access to the current engine's generator ----
class Random {
 public:
  static int Range(int a, int b);
  static float Range(float a, float b);
  static float value();
  static Vector3 insideUnitSphere();
  static Vector2 insideUnitCircle();
  static Vector3 onUnitSphere();
  static Quaternion rotation();
  // Hue, saturation and value each uniform in 0..1, alpha 1.
  static Color ColorHSV();
  static void InitState(uint64_t seed);
};

}  // namespace eng

/*
 * Holds the seedable generator and the game-facing draws built on it. Reseeding fills four state
 * words and next() advances them. The draws in Random share the current engine's one stream, so an
 * extra draw anywhere shifts the results of those after it.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace eng {

namespace {
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

// xoshiro256**: small, fast and the same on every platform.
void RandomSource::reseed(uint64_t seed) {
  // splitmix advances seed by reference, so the four words differ and even seed 0 can't give the
  // all-zero state, from which next() would return 0 forever.
  for (auto& s : s_) s = splitmix(seed);
}
uint64_t RandomSource::next() {
  uint64_t r = rotl(s_[1] * 5, 7) * 9, t = s_[1] << 17;
  s_[2] ^= s_[0]; s_[3] ^= s_[1]; s_[1] ^= s_[2]; s_[0] ^= s_[3];
  s_[2] ^= t; s_[3] = rotl(s_[3], 45);
  return r;
}
int RandomSource::range(int a, int b) {
  if (b <= a) return a;
  // Widening first keeps b - a from overflowing int; range(3, 7) has span 4, remainders 0 to 3 and
  // results 3 to 6.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  return static_cast<int>(a + static_cast<int64_t>(next() % span));
}
float RandomSource::value() { return static_cast<float>((next() >> 40) / double((1ull << 24) - 1)); }
float RandomSource::range(float a, float b) { return a + (b - a) * value(); }

int Random::Range(int a, int b) { return Engine::current().random().range(a, b); }
float Random::Range(float a, float b) { return Engine::current().random().range(a, b); }
float Random::value() { return Engine::current().random().value(); }
void Random::InitState(uint64_t seed) { Engine::current().random().reseed(seed); }
Vector3 Random::insideUnitSphere() {
  auto& r = Engine::current().random();
  for (;;) {
    Vector3 v{r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f)};
    // Redrawing points outside the ball keeps the density even; (1, 1, 0) has squared length 2 and
    // is rejected.
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}
Vector2 Random::insideUnitCircle() {
  auto& r = Engine::current().random();
  for (;;) {
    Vector2 v{r.range(-1.0f, 1.0f), r.range(-1.0f, 1.0f)};
    if (v.sqrMagnitude() <= 1.0f) return v;
  }
}
Vector3 Random::onUnitSphere() {
  for (;;) {
    Vector3 v = insideUnitSphere();
    if (v.sqrMagnitude() > 1e-4f) return v.normalized();
  }
}
Quaternion Random::rotation() {
  auto& r = Engine::current().random();
  float u1 = r.value(), u2 = r.value() * 2 * Mathf::PI, u3 = r.value() * 2 * Mathf::PI;
  // The squares of a and b sum to 1, so the four parts already form a unit quaternion, up to
  // rounding.
  float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)}.normalized();
}

Color Random::ColorHSV() {
  auto& r = Engine::current().random();
  float h = r.value(), s = r.value(), v = r.value();
  return Color::HSVToRGB(h, s, v);
}

}  // namespace eng

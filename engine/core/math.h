// Vectors, rotations, colours and rectangles used by every engine and game module.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

// ---- scalar helpers ----------------------------------------------------------------
namespace Mathf {
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1e-6f;
inline constexpr float Infinity = INFINITY;

// Expects lo <= hi. NaN fails both comparisons and comes back unchanged.
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
// t outside 0..1 stops at an end; LerpUnclamped carries on past it.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// Equal ends give 0 instead of a division by zero. The range may run downwards: InverseLerp(10, 0,
// 2.5) is 0.75.
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
// Lands exactly on t once it is within d: from 2 towards 5, a step of 1 gives 3 and a step of 4
// gives 5. A negative d moves away.
inline float MoveTowards(float c, float t, float d) {
  return std::fabs(t - c) <= d ? t : c + (t > c ? d : -d);
}
// floor makes negative input wrap upwards: Repeat(-30, 360) is 330. The clamp absorbs rounding, so
// the result can equal length. length must not be zero.
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Folds a double-length cycle about its middle: PingPong(7, 5) repeats over 10, then gives 5 - |7
// - 5| = 3.
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}
// Shortest signed difference between two angles in degrees.
inline float DeltaAngle(float a, float b) {
  // From 350 to 10 the raw -340 wraps to 20. From 10 to 350 it is 340, which becomes -20 below;
  // exactly 180 stays positive.
  float d = Repeat(b - a, 360.0f);
  return d > 180.0f ? d - 360.0f : d;
}
// The result is not wrapped: halfway from 350 to 10 is 360, not 0.
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
// Zero counts as positive, so the result is never 0.
inline float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
inline bool Approximately(float a, float b) {
  // The tolerance grows with the larger value, 0.001 at 1000, but never drops below 0.000008, so
  // values close to zero can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f * 8.0f);
}
inline bool IsFinite(float v) { return std::isfinite(v); }
}  // namespace Mathf

// ---- vectors --------------------------------------------------------------------------
struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 right() { return {1, 0}; }
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Exact comparison without tolerance; a NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  float sqrMagnitude() const { return x * x + y * y; }
  // Lengths up to 1e-5 give the zero vector, so a caller must be ready for a result that is not of
  // unit length.
  Vector2 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector2{}; }
  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
};
inline constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Implicit on purpose of use: a Vector2 can be passed where a Vector3 is wanted, with z = 0. The
  // way back is explicit because it drops z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  Vector3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  // Index 0 is x and 1 is y; other values select z, with no range check.
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  explicit operator Vector2() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  // Very short vectors become exactly zero. The rotation builders depend on this when they test
  // sqrMagnitude() against 0.
  Vector3 normalized() const { float m = magnitude(); return m > 1e-5f ? *this / m : Vector3{}; }
  void Normalize() { *this = normalized(); }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The order matters, since swapping the arguments flips the sign: right x up is forward.
  // Parallel inputs give zero.
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static Vector3 MoveTowards(Vector3 c, Vector3 t, float d) {
    Vector3 v = t - c; float m = v.magnitude();
    // A step that reaches or passes the target returns the target itself. The zero test also
    // prevents a division by zero when d is negative.
    return (m <= d || m == 0.0f) ? t : c + v / m * d;
  }
  // Comparing squares avoids a root for vectors already short enough. m must not be negative,
  // because squaring hides its sign.
  static Vector3 ClampMagnitude(Vector3 v, float m) { return v.sqrMagnitude() > m * m ? v.normalized() * m : v; }
  static Vector3 Project(Vector3 v, Vector3 n) {
    // Dividing by n·n means n need not be of unit length: (3, 4, 0) onto (0, 2, 0) is n * (8 / 4)
    // = (0, 4, 0). An n shorter than about 0.001 gives zero.
    float d = Dot(n, n); return d < Mathf::Epsilon ? Vector3{} : n * (Dot(v, n) / d);
  }
  // Takes away the part along n, so (3, 4, 0) with n up leaves (3, 0, 0). A near-zero n leaves v
  // unchanged.
  static Vector3 ProjectOnPlane(Vector3 v, Vector3 n) { return v - Project(v, n); }
  static Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
  static Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
  // Unsigned angle in degrees.
  static float Angle(Vector3 a, Vector3 b) {
    float d = std::sqrt(a.sqrMagnitude() * b.sqrMagnitude());
    // A zero-length input has no direction, so the angle is reported as 0.
    if (d < 1e-15f) return 0.0f;
    // Rounding can push the ratio just past 1, where acos would return NaN.
    return std::acos(Mathf::Clamp(Dot(a, b) / d, -1.0f, 1.0f)) * Mathf::Rad2Deg;
  }
};
inline constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Vector4&) const = default;
};

// ---- rotations ------------------------------------------------------------------------
struct Quaternion {
  // w starts at 1, so a default quaternion is the identity and leaves vectors as they are.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  constexpr bool operator==(const Quaternion&) const = default;

  // a * b applies b first and then a, so the factors cannot be swapped freely.
  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
            w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    // Rotates without building a matrix and expects unit length. For 90 degrees about Y and v =
    // (0, 0, 1), t is about (1.414, 0, 0); t * w adds (1, 0, 0), the last cross product adds (0,
    // 0, -1), and the result is (1, 0, 0).
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  Quaternion normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    // A zero quaternion has no direction to scale, so it becomes the identity.
    return m < 1e-12f ? identity() : Quaternion{x / m, y / m, z / m, w / m};
  }
  // Negating the vector part inverts only a unit quaternion; normalize first if the length may
  // have drifted.
  Quaternion inverse() const { return {-x, -y, -z, w}; }
  bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z) && std::isfinite(w); }

  // Degrees; applied Z first, then X, then Y.
  static Quaternion Euler(float ex, float ey, float ez);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  // Degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // For unit inputs the absolute value is the cosine of half the angle between them. A negative
  // result means the blends must flip one side to take the short way.
  static float Dot(const Quaternion& a, const Quaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
  static Quaternion Inverse(const Quaternion& q) { return q.inverse(); }
};

// ---- colours --------------------------------------------------------------------------
struct Color {
  // Alpha starts at 1, so a default colour is opaque black, unlike clear().
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Alpha is scaled too: white times 0.5 is grey at half opacity. These operators do not clamp, so
  // channels can leave 0..1.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  // Channels may go negative here, which Lerp needs when it fades towards a darker colour.
  constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  static Color Lerp(const Color& a, const Color& b, float t) { t = Mathf::Clamp01(t); return a + (b - a) * t; }
  // Hue, saturation and value in 0..1 (hue wraps), alpha 1.
  static Color HSVToRGB(float h, float s, float v);
  // 0-255 channels.
  static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
    // 255 maps to exactly 1; values beyond 0-255 are scaled without clamping.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
};

// ---- rectangles and bounds ----------------------------------------------------------------
struct Rect {
  // x and y are the minimum corner. A negative width or height leaves a rectangle that contains no
  // point.
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  constexpr bool operator==(const Rect&) const = default;
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  // The lower edges belong to the rectangle and the upper ones do not, so a point on a border
  // shared by two neighbours falls in just one. Rect(0, 0, 10, 10) holds (0, 0) but not (10, 10).
  bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

struct Bounds {
  // extents is half the size, measured from the center to each face.
  Vector3 center, extents;
  Bounds() = default;
  // Takes the full size: (2, 2, 2) is stored as extents (1, 1, 1).
  Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  // Both faces count as inside, unlike Rect::Contains.
  bool Contains(Vector3 p) const {
    Vector3 a = min(), b = max();
    return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
  }
  // Grows the box just enough to include p. A default Bounds is a point at the origin, so growing
  // from it keeps the origin inside; to enclose only a set of points, start at the first of them.
  void Encapsulate(Vector3 p) {
    Vector3 a = Vector3::Min(min(), p), b = Vector3::Max(max(), p);
    // Both corners are worked out before center changes, since min() and max() read it. Center 0
    // with extents 1, grown to (3, 0, 0), gives center (1, 0, 0) and extents (2, 1, 1).
    center = (a + b) * 0.5f; extents = (b - a) * 0.5f;
  }
};

}  // namespace eng

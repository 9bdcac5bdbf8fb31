/*
 * Builds, compares and blends rotations, and converts hue colours to RGB. Euler composes three
 * axis turns and eulerAngles undoes them in the same order, while LookRotation builds three
 * perpendicular axes and turns them into a quaternion. RotateTowards measures the angle first and
 * passes the matching fraction to the spherical blend, which Slerp also uses after clamping.
 * Directions too short to normalize give the identity.
 */
#include "engine/core/math.h"

namespace eng {

namespace {
float wrap360(float d) {
  // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
// The axes must be perpendicular unit vectors with r x u = f. Each branch divides by four times a
// component that is large enough, so no division comes near zero.
Quaternion fromBasis(Vector3 r, Vector3 u, Vector3 f) {
  // Columns r, u, f of a rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float tr = m00 + m11 + m22;
  Quaternion q;
  // The trace is 4w² - 1, so this branch means |w| is above one half. The identity has trace 3,
  // giving s = 4 and w = 1.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    // A half turn about X has diagonal 1, -1, -1: s = 4 and x = 1.
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.normalized();
}
}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 a = axis.normalized();
  if (a.sqrMagnitude() == 0) return identity();
  // Quaternions hold half the angle: 180 degrees about Y gives (0, 1, 0, 0).
  float h = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // Z first, then X, then Y.
  return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) * AngleAxis(ez, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = normalized();
  // This matrix element equals -sin(ex).
  float m12 = 2 * (q.y * q.z - q.w * q.x);
  float ex, ey, ez;
  // Near ±1 the cosine of ex vanishes and both atan2 calls would lose their arguments.
  if (std::fabs(m12) < 0.99999f) {
    ex = std::asin(-m12);
    ey = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
  } else {
    // Looking straight up or down: roll folds into yaw.
    ex = m12 < 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
    ey = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
    ez = 0;
  }
  // asin covers only -90 to 90, so angles can return as an equal triple: Euler(100, 0, 0) reads
  // back as about (80, 180, 180).
  return {wrap360(ex * Mathf::Rad2Deg), wrap360(ey * Mathf::Rad2Deg), wrap360(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  Vector3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity();
  Vector3 r = Vector3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0) {
    // Up parallel to forward: any perpendicular will do.
    r = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::up() : Vector3::right(), f).normalized();
  }
  // Recomputed so that the three axes are perpendicular even when the given up leans towards
  // forward.
  Vector3 u = Vector3::Cross(f, r);
  return fromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
  Vector3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity();
  float d = Vector3::Dot(a, b);
  if (d > 0.999999f) return identity();
  // Opposite directions have no usable cross product, so any axis perpendicular to a serves; the
  // second try covers a lying along X.
  if (d < -0.999999f) {
    Vector3 axis = Vector3::Cross(Vector3::right(), a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
    return AngleAxis(180.0f, axis);
  }
  Vector3 c = Vector3::Cross(a, b);
  // The pair (sin, 1 + cos) normalizes to the half angle: at 90 degrees w is 1 / √2, the cosine of
  // 45.
  return Quaternion{c.x, c.y, c.z, 1 + d}.normalized();
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
  // q and -q are the same rotation, hence fabs; the cap keeps rounding from pushing acos into NaN.
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  // Differences below about 0.16 degrees count as exactly 0, which RotateTowards relies on to
  // finish on its target.
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b0, float t) {
  Quaternion b = b0;
  float d = Dot(a, b);
  // Flipping the sign keeps the rotation but takes the shorter way round.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For close rotations sin(th) is too small to divide by, so a straight blend is used. It also
  // keeps d above 1 away from acos.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}
Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
  return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}
Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b0, float t) {
  t = Mathf::Clamp01(t);
  Quaternion b = Dot(a, b0) < 0 ? Quaternion{-b0.x, -b0.y, -b0.z, -b0.w} : b0;
  return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
      .normalized();
}
Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  // With 90 degrees to go and a step of 10, t is 1/9. Only the upper end is capped, so a negative
  // step turns away from the target.
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

// ---- colours ----
Color Color::HSVToRGB(float h, float s, float v) {
  // Hue wraps: -0.25 becomes 0.75, then 4.5, which is halfway through sector 4. A non-finite hue
  // counts as 0.
  h = std::isfinite(h) ? (h - std::floor(h)) * 6.0f : 0.0f;
  s = Mathf::Clamp01(s);
  v = Mathf::Clamp01(v);
  // The modulo covers a fraction that rounds up to 1, where h is 6 and must be sector 0.
  const int sector = static_cast<int>(h) % 6;
  const float f = h - std::floor(h);
  // p is the low channel, q falls and t rises across the sector. Hue 0.25 at full s and v is
  // sector 1 with f = 0.5, giving (0.5, 1, 0).
  const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (sector) {
    case 0: return {v, t, p, 1};
    case 1: return {q, v, p, 1};
    case 2: return {p, v, t, 1};
    case 3: return {p, q, v, 1};
    case 4: return {t, p, v, 1};
    default: return {v, p, q, 1};
  }
}

}  // namespace eng

#include "engine/render/meshes.h"

#include <cmath>

namespace eng {
namespace {

struct MeshTriangle {
  Vector3 p[3];
  Vector2 uv[3];
};


void addQuad(std::vector<MeshTriangle>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Vector2 ua, Vector2 ub,
             Vector2 uc, Vector2 ud) {
  // a b c d counter-clockwise seen from outside.
  out.push_back({{a, b, c}, {ua, ub, uc}});
  out.push_back({{a, c, d}, {ua, uc, ud}});
}

// A surface of revolution about y of a profile running from bottom to top (radius, y).
std::vector<MeshTriangle> revolve(const std::vector<Vector2>& profile, int segments) {
  std::vector<MeshTriangle> out;
  for (size_t i = 0; i + 1 < profile.size(); ++i) {
    Vector2 p0 = profile[i], p1 = profile[i + 1];
    float v0 = float(i) / float(profile.size() - 1), v1 = float(i + 1) / float(profile.size() - 1);
    for (int s = 0; s < segments; ++s) {
      float a0 = 2 * Mathf::PI * float(s) / segments, a1 = 2 * Mathf::PI * float(s + 1) / segments;
      float u0 = float(s) / segments, u1 = float(s + 1) / segments;
      // Angles run clockwise seen from above so the quads wind outwards.
      auto at = [](Vector2 p, float a) { return Vector3{p.x * std::sin(a), p.y, p.x * std::cos(a)}; };
      Vector3 a = at(p0, a0), b = at(p0, a1), c = at(p1, a1), d = at(p1, a0);
      if (p0.x > 1e-6f) out.push_back({{a, b, c}, {{u0, v0}, {u1, v0}, {u1, v1}}});
      if (p1.x > 1e-6f) out.push_back({{a, c, d}, {{u0, v0}, {u1, v1}, {u0, v1}}});
    }
  }
  return out;
}

// A quarter arc from the bottom pole (or the equator) of a sphere of radius r centred at y.
void arc(std::vector<Vector2>& profile, float r, float y, float fromDeg, float toDeg, int steps) {
  for (int i = 0; i <= steps; ++i) {
    float t = (fromDeg + (toDeg - fromDeg) * float(i) / float(steps)) * Mathf::Deg2Rad;
    profile.push_back({r * std::sin(t), y - r * std::cos(t)});
  }
}

std::vector<MeshTriangle> cube() {
  std::vector<MeshTriangle> out;
  const Vector2 u0{0, 0}, u1{1, 0}, u2{1, 1}, u3{0, 1};
  // For each face: its normal axis and two in-plane axes with right x up = normal.
  const Vector3 faces[6][3] = {
      {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
  };
  for (auto& f : faces) {
    Vector3 n = f[0] * 0.5f, r = f[1] * 0.5f, up = f[2] * 0.5f;
    addQuad(out, n - r - up, n + r - up, n + r + up, n - r + up, u0, u1, u2, u3);
  }
  return out;
}

std::vector<MeshTriangle> plane() {
  std::vector<MeshTriangle> out;
  constexpr int n = 10;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      float x0 = -5.0f + float(i), x1 = x0 + 1, z0 = -5.0f + float(j), z1 = z0 + 1;
      Vector2 a{float(i) / n, float(j) / n}, b{float(i + 1) / n, float(j + 1) / n};
      addQuad(out, {x0, 0, z0}, {x0, 0, z1}, {x1, 0, z1}, {x1, 0, z0}, {a.x, a.y}, {a.x, b.y}, {b.x, b.y},
              {b.x, a.y});
    }
  return out;
}

std::vector<MeshTriangle> quad() {
  std::vector<MeshTriangle> out;
  addQuad(out, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0}, {0, 1}, {1, 1},
          {1, 0});
  return out;
}

// Round shapes in 16 segments, or 8 for the coarse detail.
std::vector<MeshTriangle> make(PrimitiveType shape, bool fine) {
  const int steps = fine ? 2 : 1;
  std::vector<Vector2> profile;
  switch (shape) {
    case PrimitiveType::Cube: return cube();
    case PrimitiveType::Plane: return plane();
    case PrimitiveType::Quad: return quad();
    case PrimitiveType::Sphere: arc(profile, 0.5f, 0, 0, 180, 4 * steps); break;
    case PrimitiveType::Capsule:
      arc(profile, 0.5f, -0.5f, 0, 90, 2 * steps);
      arc(profile, 0.5f, 0.5f, 90, 180, 2 * steps);
      break;
    case PrimitiveType::Cylinder: profile = {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}; break;
  }
  return revolve(profile, 8 * steps);
}

// Joins corners with the same position and texture coordinate.
Mesh indexed(const std::vector<MeshTriangle>& soup) {
  Mesh m;
  for (const MeshTriangle& t : soup) {
    std::array<uint16_t, 3> tri{};
    for (int k = 0; k < 3; ++k) {
      size_t i = 0;
      while (i < m.positions.size() && !(m.positions[i] == t.p[k] && m.uvs[i] == t.uv[k])) ++i;
      if (i == m.positions.size()) {
        m.positions.push_back(t.p[k]);
        m.uvs.push_back(t.uv[k]);
      }
      tri[static_cast<size_t>(k)] = static_cast<uint16_t>(i);
    }
    m.triangles.push_back(tri);
  }
  return m;
}

}  // namespace

const Mesh& primitiveMesh(PrimitiveType shape, MeshDetail detail) {
  static const auto meshes = [] {
    std::array<std::array<Mesh, 2>, 6> all;
    for (int s = 0; s < 6; ++s)
      for (int fine = 0; fine < 2; ++fine) all[size_t(s)][size_t(fine)] = indexed(make(PrimitiveType(s), fine == 1));
    return all;
  }();
  return meshes[static_cast<size_t>(shape)][detail == MeshDetail::Fine ? 1 : 0];
}

bool primitiveIsClosed(PrimitiveType shape) { return shape != PrimitiveType::Plane && shape != PrimitiveType::Quad; }

}  // namespace eng

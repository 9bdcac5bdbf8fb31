// Triangle meshes of the primitive shapes, made once: a cube of side 1, a sphere of
// diameter 1, a capsule and a cylinder of height 2 and radius 0.5 along y, a plane of 10x10
// facing +y (in a grid so the painter's sort can place things on it) and a quad of 1x1
// facing -z. Every triangle winds so that cross(b - a, c - a) points out of the shape.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/media/renderers.h"

namespace eng {

// ---- meshes ----
// Corners shared between the triangles that meet there (so each is transformed once).
struct Mesh {
  std::vector<Vector3> positions;
  std::vector<Vector2> uvs;  // v up
  std::vector<std::array<uint16_t, 3>> triangles;
};

// ---- the shapes ----
// Far or small shapes take the coarse detail: half the segments, a third of the triangles.
enum class MeshDetail { Coarse, Fine };
const Mesh& primitiveMesh(PrimitiveType shape, MeshDetail detail = MeshDetail::Fine);
// Planes and quads are seen from both sides; closed shapes drop their back faces.
bool primitiveIsClosed(PrimitiveType shape);

}  // namespace eng

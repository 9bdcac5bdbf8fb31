// Triangle meshes of the primitive shapes, made once: a cube of side 1, a sphere of
// diameter 1, a capsule and a cylinder of height 2 and radius 0.5 along y, a plane of 10x10
// facing +y (in a grid so the painter's sort can place things on it) and a quad of 1x1
// facing -z. Every triangle winds so that cross(b - a, c - a) points out of the shape.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/media/renderers.h"

namespace eng {

struct MeshTriangle {
  Vector3 p[3];
  Vector2 uv[3];  // v up
};

const std::vector<MeshTriangle>& primitiveMesh(PrimitiveType shape);
// Planes and quads are seen from both sides; closed shapes drop their back faces.
bool primitiveIsClosed(PrimitiveType shape);

}  // namespace eng

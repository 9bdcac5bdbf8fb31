// What the character, hat and podium builders share: a coloured shape as data, and the seat
// team kits.
#pragma once

#include <memory>

#include "engine/core/eng.h"
#include "engine/media/renderers.h"
#include "engine/media/texture.h"

namespace assets {

// ---- shapes as data ----
struct PartSpec {
  const char* name;
  eng::PrimitiveType shape;
  eng::Vector3 size;
  eng::Vector3 localPosition;
  eng::Vector3 localEuler;
  eng::Color color;
};
eng::GameObject* addPart(eng::Transform& parent, const PartSpec& part);

// ---- team kits: jersey 0 of seats 1 to 4 ----
// Null (a white body) for any other seat.
std::shared_ptr<eng::Texture2D> teamKit(int seat);

}  // namespace assets

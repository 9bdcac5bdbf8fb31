/*
 * Turns a shape row into an object with a renderer, and maps a one-based seat to its named kit
 * texture.
 */
#include "assets/scenes/kit/character_shapes.h"

#include <array>
#include <string_view>

namespace assets {

eng::GameObject* addPart(eng::Transform& parent, const PartSpec& part) {
  eng::GameObject* g = eng::GameObject::Create(part.name, &parent);
  g->transform().setLocalPosition(part.localPosition);
  g->transform().setLocalEulerAngles(part.localEuler);
  auto* r = g->AddComponent<eng::MeshRenderer>();
  r->shape = part.shape;
  // Size goes to the renderer, not the transform's scale, so objects parented here are not
  // stretched.
  r->size = part.size;
  r->material().color = part.color;
  return g;
}

std::shared_ptr<eng::Texture2D> teamKit(int seat) {
  constexpr std::array<std::string_view, 4> kKits = {"teamBlue", "teamRed", "teamGreen", "teamYellow"};
  // Guards the lookup below, where seat 1 reads index 0.
  if (seat < 1 || seat > static_cast<int>(kKits.size())) return nullptr;
  return eng::Texture2D::named(kKits[seat - 1]);
}

}  // namespace assets

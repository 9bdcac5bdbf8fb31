// Materials: the colour and main texture a renderer draws with, shared between renderers
// until one asks for its own copy.
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/media/texture.h"

namespace eng {

class Material {
 public:
  Material() = default;
  explicit Material(std::string n, Color c = Color::white()) : name(std::move(n)), color(c) {}

  std::string name;
  Color color = Color::white();
  std::shared_ptr<Texture2D> mainTexture;
  Vector2 mainTextureScale = Vector2::one();
  Vector2 mainTextureOffset;
  // Drawn without lighting (sprites, effects, sky).
  bool unlit = false;
};

}  // namespace eng

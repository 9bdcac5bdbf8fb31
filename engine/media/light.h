// Lights: what the draw pass lights the scene with.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
  ENG_COMPONENT(Light)

  LightType type = LightType::Directional;
  Color color = Color::white();
  float intensity = 1;
  float range = 10;        // point and spot
  float spotAngle = 30;    // degrees, spot

  bool wantsFrameCalls() const override { return false; }

 protected:
  void engineEnable() override;
  void engineDisable() override;
};

}  // namespace eng

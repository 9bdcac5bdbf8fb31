// An on-screen steering wheel: a touch area that is held while a finger is on it and turns
// to the finger's direction round its centre (0 at the top, clockwise positive), springing
// back to 0 when let go. Keys and game controllers turn it through a stick KeyBinding.
#pragma once

#include <optional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_module.h"

namespace eng {

class UISteeringWheel : public Behaviour {
  ENG_COMPONENT(UISteeringWheel)

 public:
  float maxAngle = 180;       // degrees either way
  float returnSpeed = 540;    // degrees per second back to 0 once let go
  float deadZone = 0.15f;     // a finger this near the centre (a share of the radius) holds the angle
  Ref<Transform> wheel;       // turned by the angle about z; none: nothing turns

  // ---- what a driver asks ----
  bool isHeld() const { return pointer_.has_value(); }
  float angle() const { return angle_; }
  // The angle rounded down to whole degrees.
  int wholeDegrees() const;

  void Update() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;

 private:
  std::optional<int> pointer_;
  float angle_ = 0;
};

}  // namespace eng

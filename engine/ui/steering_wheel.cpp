/*
 * The press callbacks only note which pointer holds the wheel; Update then looks up that pointer's
 * position each frame and turns it into an angle, or steps the angle back to 0 when none holds it.
 * Disabling the component drops the hold but keeps the angle.
 */
#include "engine/ui/steering_wheel.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/time.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/letterbox.h"

namespace eng {

// Floor, not a cast alone: -0.5 gives -1, where truncation would give 0.
int UISteeringWheel::wholeDegrees() const { return static_cast<int>(std::floor(angle_)); }

void UISteeringWheel::OnPointerDown(const PointerEventData& e) {
  // The first pointer keeps the wheel; a second one is ignored, and so is its release, since its
  // id does not match.
  if (!pointer_) pointer_ = e.pointerId;
}

void UISteeringWheel::OnPointerUp(const PointerEventData& e) {
  if (pointer_ && *pointer_ == e.pointerId) pointer_.reset();
}

void UISteeringWheel::OnDisable() { pointer_.reset(); }

void UISteeringWheel::Update() {
  if (pointer_) {
    Engine* engine = Engine::currentOrNull();
    UIModule* ui = engine ? engine->findModule<UIModule>() : nullptr;
    auto at = ui ? ui->pointerWindowPosition(*pointer_) : std::nullopt;
    if (at) {
      const Rect r = controlRect(gameObject());
      const Vector2 d = windowToUI(ui->letterbox(), *at) - r.center();
      // The minimum of 1 keeps a dead zone round the centre even for an empty rectangle.
      const float radius = std::max(1.0f, std::min(r.width, r.height) * 0.5f);
      // With x before y, atan2 measures clockwise from the top: d = (10, 0) gives 90 degrees.
      if (d.magnitude() > deadZone * radius)
        angle_ = Mathf::Clamp(std::atan2(d.x, d.y) * Mathf::Rad2Deg, -maxAngle, maxAngle);
    }
  } else if (angle_ != 0) {
    const float step = returnSpeed * Time::unscaledDeltaTime();
    // The last step lands on 0 instead of crossing it: with a step of 9, an angle of 5 becomes 0,
    // not -4.
    angle_ = std::fabs(angle_) <= step ? 0 : angle_ - std::copysign(step, angle_);
  }
  if (wheel) wheel->setLocalEulerAngles({0, 0, -angle_});
}

}  // namespace eng

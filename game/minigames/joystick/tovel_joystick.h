// The on-screen joystick: a touch area that turns a finger's drag into a stick value (each
// axis in -1..1), moves its knob, fires its own events and publishes the value under the
// joystick keys of the seat its object is named for ("Joystick_Blue" .. "Joystick_Yellow").
// Keys and game controllers reach it through a stick KeyBinding on the same object.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event.h"

namespace eng {
class CanvasRect;
class UITweener;
}  // namespace eng

namespace game::joystick {

// ---- the widget's own event: calls by name that take the stick value ----
class Vector2Event {
 public:
  void add(eng::Ref<eng::Behaviour> target, std::string method);
  void clear() { entries_.clear(); }
  bool empty() const { return entries_.empty(); }
  int size() const { return static_cast<int>(entries_.size()); }
  // A target that is gone or lacks the method is logged once per entry and skipped.
  void fire(const eng::Component& sender, eng::Vector2 value);

 private:
  struct Entry {
    eng::Ref<eng::Behaviour> target;
    std::string method;
    bool reported = false;
  };
  std::vector<Entry> entries_;
};

// ---- a UI transition: a tween on the widget's parts, played one way ----
struct JoystickTransition {
  eng::Ref<eng::UITweener> tween;
  bool forward = true;  // false plays it back towards its start
};

// ---- the widget ----
class TovelJoystick : public eng::Behaviour {
  ENG_COMPONENT(TovelJoystick)

  enum class ShapeType { Box = 0, Circle = 1 };

  ShapeType shape = ShapeType::Box;
  eng::Vector2 size{25, 25};          // half-extents of the box, local units of the rectangle
  float radius = 25;                  // of the circle
  eng::Ref<eng::CanvasRect> handle;   // the knob
  float dampening = 5;                // knob follow rate per second; negative snaps
  bool snapWhileHeld = true;
  bool relativeToOrigin = false;      // origin where the finger went down, else the centre
  eng::Ref<eng::CanvasRect> relativeRect;  // with relativeToOrigin, placed at the origin
  eng::Vector2 scaledValue;           // last frame's value
  std::vector<JoystickTransition> downTransitions, upTransitions;
  eng::UIEvent onDown, onUp;
  Vector2Event onSet;                 // every frame, with scaledValue
  std::optional<eng::PointerEventData> pointer;  // the press held; none when idle
  eng::Vector2 offset;                // the stick's origin, a local point of the rectangle
  bool interactable = true;           // the selectable control's flag

  static void registerMethods(eng::MethodTable& m);

  eng::Vector2 ScaledValue() const { return scaledValue; }
  bool IsInteractable() const { return interactable; }
  // The widget's own rectangle, looked up once.
  eng::CanvasRect* CachedRectTransform();
  // Drops the held press and plays the release effects.
  void NullPointerNow();

  void Start() override;
  void Update() override;
  void OnPointerDown(const eng::PointerEventData& e) override;
  void OnPointerUp(const eng::PointerEventData& e) override;

 private:
  std::optional<eng::Vector2> heldLocalPoint();
  eng::Vector2 clampToShape(eng::Vector2 v) const;
  eng::Vector2 scaleToUnit(eng::Vector2 v) const;
  void moveKnob(eng::Vector2 value);
  void publish() const;

  eng::Ref<eng::CanvasRect> cachedRect_;
  bool rectLooked_ = false;
};

// ---- transitions ----
void beginTransitions(const std::vector<JoystickTransition>& list);

}  // namespace game::joystick

/*
 * Turns one held pointer into a stick value and publishes it in the Prefs keys of the seat found
 * from the object's name. Pointer down captures the pointer and the grab offset; each Update then
 * reads that pointer again, subtracts the offset, clamps to the shape, scales to the unit range,
 * moves the knob, fires onSet and writes the keys. Release only drops the pointer, so the next
 * Update publishes the centred stick.
 */
#include "game/minigames/joystick/tovel_joystick.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/prefs/prefs.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/ui_module.h"
#include "game/minigames/joystick/joystick_keys.h"

namespace game::joystick {

using eng::Prefs;
using eng::Vector2;

// ---- the vector event ----

void Vector2Event::add(eng::Ref<eng::Behaviour> target, std::string method) {
  entries_.push_back({std::move(target), std::move(method), false});
}

void Vector2Event::fire(const eng::Component& sender, Vector2 value) {
  // By index: a call may add to or clear the list.
  for (size_t i = 0; i < entries_.size(); ++i) {
    eng::Ref<eng::Behaviour> target = entries_[i].target;
    if (target && target->CallByName(entries_[i].method, value)) continue;
    // The index is checked again because the call may have shortened the list; the flag keeps a
    // failing entry to one log line instead of one per frame.
    if (i < entries_.size() && !entries_[i].reported) {
      entries_[i].reported = true;
      eng::Log::error(eng::describe(sender) + ": onSet cannot call " + entries_[i].method +
                      (target ? " on " + eng::describe(*target) : std::string(" on a missing target")));
    }
  }
}

void beginTransitions(const std::vector<JoystickTransition>& list) {
  for (const JoystickTransition& t : list)
    if (t.tween) t.tween->Play(t.forward);
}

// ---- the widget ----

void TovelJoystick::registerMethods(eng::MethodTable& m) { m.method("NullPointerNow", &TovelJoystick::NullPointerNow); }

eng::CanvasRect* TovelJoystick::CachedRectTransform() {
  // The flag remembers a failed lookup too, so a missing rect warns once.
  if (!rectLooked_) {
    rectLooked_ = true;
    cachedRect_ = GetComponent<eng::CanvasRect>();
    if (!cachedRect_) eng::Log::warning(eng::describe(*this) + " has no canvas rect: its stick stays centred");
  }
  return cachedRect_.get();
}

void TovelJoystick::Start() {
  CachedRectTransform();
  if (const key::JoystickKeys* k = joystickKeysOfSeat(seatOfJoystickName(gameObject().name).value_or(0))) {
    Prefs::SetFloat(k->x, 0);
    Prefs::SetFloat(k->y, 0);
    Prefs::SetInt(k->walkSoundBool, 1);
  }
}

void TovelJoystick::OnPointerDown(const eng::PointerEventData& e) {
  // The first finger keeps the stick: a second one is ignored until the first is released.
  if (pointer || !IsInteractable()) return;
  pointer = e;
  eng::CanvasRect* rect = CachedRectTransform();
  offset = {};
  if (rect) {
    // The zero point is where the finger landed when relativeToOrigin is set, otherwise the rect's
    // centre.
    const Vector2 origin = relativeToOrigin ? Vector2{e.screenX, e.screenY} : rect->localToScreen(rect->rect().center());
    offset = rect->screenToLocal(origin).value_or(Vector2{});
  }
  beginTransitions(downTransitions);
  onDown.fire(*this);
}

void TovelJoystick::OnPointerUp(const eng::PointerEventData& e) {
  if (!pointer || e.pointerId != pointer->pointerId) return;
  NullPointerNow();
  if (const key::JoystickKeys* k = joystickKeysOfSeat(seatOfJoystickName(gameObject().name).value_or(0)))
    Prefs::SetInt(k->walkSoundBool, 1);
}

void TovelJoystick::NullPointerNow() {
  pointer.reset();
  beginTransitions(upTransitions);
  onUp.fire(*this);
}

// Needs a held pointer, which it dereferences unchecked; Update calls it only while one is set.
std::optional<Vector2> TovelJoystick::heldLocalPoint() {
  eng::CanvasRect* rect = CachedRectTransform();
  eng::Engine* engine = eng::Engine::currentOrNull();
  eng::UIModule* ui = engine ? engine->findModule<eng::UIModule>() : nullptr;
  if (!rect || !ui) return std::nullopt;
  auto at = ui->pointerWindowPosition(pointer->pointerId);
  if (!at) return std::nullopt;
  return rect->screenToLocal(*at);
}

Vector2 TovelJoystick::clampToShape(Vector2 v) const {
  if (shape == ShapeType::Box)
    return {eng::Mathf::Clamp(v.x, -size.x, size.x), eng::Mathf::Clamp(v.y, -size.y, size.y)};
  // Squared lengths are compared: with radius 50, (60, 80) gives 10000 > 2500 and becomes (30,
  // 40), which scaleToUnit turns into (0.6, 0.8).
  if (v.sqrMagnitude() > radius * radius) return v.normalized() * radius;
  return v;
}

Vector2 TovelJoystick::scaleToUnit(Vector2 v) const {
  // An axis of zero size yields 0 instead of a division by zero.
  if (shape == ShapeType::Box) return {size.x > 0 ? v.x / size.x : 0, size.y > 0 ? v.y / size.y : 0};
  return radius > 0 ? v / radius : Vector2{};
}

void TovelJoystick::moveKnob(Vector2 value) {
  if (handle) {
    // Exponential easing covers the same share of the way at any frame rate: dampening 10 over 0.1
    // s closes about 63% of the gap. A negative dampening jumps straight there.
    float t = dampening < 0 ? 1 : 1 - std::exp(-dampening * eng::Time::deltaTime());
    if (pointer && snapWhileHeld) t = 1;
    const Vector2 from = handle->anchoredPosition();
    handle->setAnchoredPosition(from + (value + offset - from) * t);
  }
  if (relativeToOrigin && relativeRect) relativeRect->setAnchoredPosition(offset);
}

void TovelJoystick::publish() const {
  const key::JoystickKeys* k = joystickKeysOfSeat(seatOfJoystickName(gameObject().name).value_or(0));
  if (!k) return;
  // Exactly zero is the only rest: there is no dead zone.
  Prefs::SetInt(k->isPressed, scaledValue.x != 0 || scaledValue.y != 0 ? 1 : 0);
  Prefs::SetFloat(k->x, scaledValue.x);
  Prefs::SetFloat(k->y, scaledValue.y);
}

void TovelJoystick::Update() {
  Vector2 value;
  if (pointer) {
    if (!IsInteractable()) {
      NullPointerNow();
    } else {
      // Without a readable position the value stays zero, so the stick centres while the pointer
      // is still held.
      if (auto local = heldLocalPoint()) value = *local - offset;
      value = clampToShape(value);
    }
  }
  scaledValue = scaleToUnit(value);
  moveKnob(value);
  onSet.fire(*this, scaledValue);
  publish();
}

}  // namespace game::joystick

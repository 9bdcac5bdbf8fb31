/*
 * Helpers that take a scene object by pointer and change it or one component it carries. A null
 * object, or one without the component, makes the call do nothing, so callers can hand over a
 * lookup result untested. The control steps at the end of the chain build on the colour and
 * collider steps.
 */
#include "game/match/ui_steps.h"

#include "engine/physics/colliders.h"
#include "engine/services/device.h"
#include "engine/tween/tween.h"
#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/core/settings.h"

namespace game::match {

eng::GameObject* findNamed(std::string_view name, std::string_view who) {
  eng::GameObject* g = eng::GameObject::Find(name);
  if (!g) eng::Log::warning(std::string(who) + ": no active object named '" + std::string(name) + "'");
  return g;
}

void fadeAlpha(eng::GameObject* g, float alpha, float seconds) {
  if (g) eng::TweenAlpha::Begin(*g, seconds, alpha);
}

void fadeScale(eng::GameObject* g, eng::Vector3 scale, float seconds) {
  if (g) eng::TweenScale::Begin(*g, seconds, scale);
}

void slideLocal(eng::GameObject* g, eng::Vector3 to, float seconds, const eng::AnimationCurve& curve,
                bool unscaled) {
  // Unlike the fades, the object is dereferenced several times below, so null leaves at the top.
  if (!g) return;
  eng::TweenHandle h = eng::Tween::localMove(g->transform(), to, seconds);
  if (!curve.empty()) h.setEase(curve);
  h.setUpdate(unscaled).linkTo(*g);
}

void setLabelText(eng::GameObject* g, std::string text) {
  if (!g) return;
  if (auto* l = g->GetComponent<eng::UILabel>()) l->setText(std::move(text));
}

void setLabelColor(eng::GameObject* g, eng::Color c) {
  if (!g) return;
  if (auto* l = g->GetComponent<eng::UILabel>()) l->color = c;
}

void setSpriteColor(eng::GameObject* g, eng::Color c) {
  if (!g) return;
  if (auto* s = g->GetComponent<eng::UISprite>()) s->color = c;
}

void setWidgetEnabled(eng::GameObject* g, bool on) {
  if (!g) return;
  if (auto* w = g->GetComponent<eng::UIWidget>()) w->setEnabled(on);
}

void setColliderEnabled(eng::GameObject* g, bool on) {
  if (!g) return;
  if (auto* c = g->GetComponent<eng::BoxCollider>()) c->setEnabled(on);
}

// The collider is only switched off, so setColliderEnabled can bring touches back; the sprite's
// earlier colour is not kept.
void dimControl(eng::GameObject* g, float alpha) {
  setColliderEnabled(g, false);
  setSpriteColor(g, {1, 1, 1, alpha});
}

void makeInert(eng::GameObject* g) {
  if (!g) return;
  // Each component is looked up separately, so a control with only one of the two is still
  // stripped and tinted.
  if (auto* c = g->GetComponent<eng::BoxCollider>()) eng::Destroy(c);
  if (auto* b = g->GetComponent<eng::UIButton>()) eng::Destroy(b);
  // The float divisor matters: 120 / 255.0f is about 0.47, while integer division would give 0 and
  // hide the sprite.
  setSpriteColor(g, {1, 1, 1, 120 / 255.0f});
}

void setTouchable(eng::GameObject* panel, bool on) {
  if (!panel) return;
  if (auto* g = panel->GetComponent<eng::CanvasGroup>()) g->blocksRaycasts = on;
}

bool isTouchable(const eng::GameObject* panel) {
  // A null panel and a panel without a group both end up as a null group, which reads as false.
  const auto* g = panel ? panel->GetComponent<eng::CanvasGroup>() : nullptr;
  return g && g->blocksRaycasts;
}

void vibrateIfOn() {
  if (settingIsOn(eng::Prefs::GetInt(key::currentSelectedHaptic_Status))) eng::Device::Vibrate(50);
}

}  // namespace game::match

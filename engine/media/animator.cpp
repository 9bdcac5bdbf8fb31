/*
 * Stores an animator's parameters in a list searched by name, and calls the pose driver with time
 * multiplied by speed. Setters go through slot, which creates what is missing; getters and
 * ConsumeTrigger go through find and never add an entry. Enabling and disabling join and leave the
 * media module's list of animators.
 */
#include "engine/media/animator.h"

#include "engine/media/media_module.h"

namespace eng {

// ---- parameters ----
Animator::Param* Animator::find(std::string_view name) {
  for (Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}
const Animator::Param* Animator::find(std::string_view name) const {
  for (const Param& p : params_)
    if (p.name == name) return &p;
  return nullptr;
}
// The reference points into params_, so it holds only until the next new name is appended. The
// type is rewritten on each call, but b, i and f are separate fields: after SetInteger("x", 3) and
// SetFloat("x", 1), GetInteger("x") still gives 3.
Animator::Param& Animator::slot(std::string_view name, AnimatorParamType type) {
  Param* p = find(name);
  if (!p) {
    params_.push_back(Param{std::string(name), type});
    p = &params_.back();
  }
  p->type = type;
  return *p;
}

void Animator::SetBool(std::string_view name, bool v) { slot(name, AnimatorParamType::Bool).b = v; }
bool Animator::GetBool(std::string_view name) const {
  const Param* p = find(name);
  return p && p->b;
}
void Animator::SetInteger(std::string_view name, int v) { slot(name, AnimatorParamType::Int).i = v; }
int Animator::GetInteger(std::string_view name) const {
  const Param* p = find(name);
  return p ? p->i : 0;
}
void Animator::SetFloat(std::string_view name, float v) { slot(name, AnimatorParamType::Float).f = v; }
float Animator::GetFloat(std::string_view name) const {
  const Param* p = find(name);
  return p ? p->f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) { slot(name, AnimatorParamType::Trigger).b = true; }
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = find(name)) p->b = false;
}
// Tests and clears in one step: two SetTrigger calls before one read give a single true.
bool Animator::ConsumeTrigger(std::string_view name) {
  Param* p = find(name);
  if (!p || !p->b) return false;
  p->b = false;
  return true;
}
bool Animator::HasParameter(std::string_view name) const { return find(name) != nullptr; }

// ---- driving ----
void Animator::drive(float scaledDelta) {
  if (poseDriver && isActiveAndEnabled()) poseDriver(*this, scaledDelta * speed);
}

void Animator::engineEnable() {
  Behaviour::engineEnable();
  joinMedia(&MediaModule::animators, this);
}
void Animator::engineDisable() {
  Behaviour::engineDisable();
  leaveMedia(&MediaModule::animators, this);
}

}  // namespace eng

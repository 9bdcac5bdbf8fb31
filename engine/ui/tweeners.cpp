/*
 * Update moves a factor between 0 and 1, and Sample eases it and hands it to applyFactor, which
 * writes a mix of `from` and `to` through the concrete tween's setValue. Begin reads the current
 * value as the start before restart resets factor, direction and delay. A delay is used up before
 * the factor moves, and a Once tween switches itself off at its end.
 */
#include "engine/ui/tweeners.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {
// Sums of frame times drift by a few ulps; this close to the end counts as the end.
constexpr float kFactorSlack = 1e-5f;
}  // namespace

// ---- the shared player ----

void UITweener::OnEnable() { delayLeft_ = delay; }

// factor_ is left alone, so a tween turned round at 0.3 runs back from 0.3.
void UITweener::Play(bool forwards) {
  direction_ = forwards ? 1.0f : -1.0f;
  setEnabled(true);
}

void UITweener::ResetToBeginning() {
  // The beginning depends on the direction: a tween playing backwards starts at factor 1, its `to`
  // value.
  factor_ = direction_ > 0 ? 0.0f : 1.0f;
  Sample(factor_);
}

void UITweener::Sample(float factor) {
  factor = Mathf::Clamp01(factor);
  // Only the input is clamped; what the ease or curve returns goes on as it is, so a curve may
  // overshoot the end value.
  applyFactor(curve.empty() ? evaluateEase(ease, factor) : curve.Evaluate(factor));
}

void UITweener::restart(float d) {
  duration = d;
  factor_ = 0;
  direction_ = 1;
  // Loaded here as well as in OnEnable, so a tween that is already enabled when restarted waits
  // out its delay again.
  delayLeft_ = delay;
  // This path skips the delay, writes the end value and disables the tween without firing
  // onFinished.
  if (d <= 0) {
    Sample(1);
    setEnabled(false);
    return;
  }
  setEnabled(true);
}

void UITweener::Update() {
  const TimeState& time = Engine::current().time();
  float dt = static_cast<float>(ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime);
  if (delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > kFactorSlack) return;
    // Time beyond the delay goes into the tween: 0.010 s left and a frame of 0.016 s leave 0.006 s
    // to play. The max covers a tiny positive rest that the slack let through.
    dt = std::max(0.0f, -delayLeft_);
    delayLeft_ = 0;
  }
  // A duration of 0 crosses the whole range in one frame instead of dividing by zero.
  factor_ += (duration > 0 ? dt / duration : 1.0f) * direction_;
  bool finished = false;
  switch (style) {
    case UITweenStyle::Loop:
      // Floor wraps both ways: 1.25 becomes 0.25 and -0.25 becomes 0.75. Exactly 1 stays, so the
      // end value can be shown.
      if (factor_ > 1 || factor_ < 0) factor_ -= std::floor(factor_);
      break;
    case UITweenStyle::PingPong:
      // A long frame can bounce more than once: 2.3 reflects to -0.3, then to 0.3, and the
      // direction flips twice.
      while (factor_ > 1 || factor_ < 0) {
        factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
        direction_ = -direction_;
      }
      break;
    case UITweenStyle::Once:
      if (direction_ > 0 ? factor_ >= 1 - kFactorSlack : factor_ <= kFactorSlack) {
        factor_ = Mathf::Clamp01(factor_);
        finished = true;
      }
      break;
  }
  Sample(factor_);
  // Disabled before the event fires, so a handler that calls Play or Begin on this tween leaves it
  // running.
  if (finished) {
    setEnabled(false);
    onFinished.fire(*this);
  }
}

bool UITweener::beginAllowed(const GameObject& go, float duration, bool targetFinite, const std::type_info& who) {
  if (std::isfinite(duration) && duration >= 0 && targetFinite) return true;
  // The name is worked out only for the log line: Begin runs on every UI animation.
  Log::error(detail::typeName(who) + ".Begin on '" + go.name + "': refused " +
             (targetFinite ? "duration " + std::to_string(duration) : std::string("a target that is not a finite number")));
  return false;
}

void UITweener::reportMissing(const char* what) const {
  // setValue runs every frame, so the flag keeps a missing target from filling the log.
  if (reported_) return;
  reported_ = true;
  Log::error(describe(*this) + ": no " + what + " to tween");
}

// ---- targets ----

namespace {

UIWidget* widgetOf(const GameObject& g) {
  if (auto* w = g.GetComponent<UIWidget>()) return w;
  return g.GetComponentInChildren<UIWidget>(true);
}

}  // namespace

// ---- alpha ----

float TweenAlpha::value() const {
  GameObject& g = gameObject();
  if (auto* cg = g.GetComponent<CanvasGroup>()) return cg->alpha();
  if (auto* p = g.GetComponent<UIPanel>()) return p->alpha();
  if (UIWidget* w = widgetOf(g)) return w->alpha();
  return 1;
}

void TweenAlpha::setValue(float a) {
  GameObject& g = gameObject();
  // The order must match value(), or Begin would read its start from one component and write to
  // another.
  if (auto* cg = g.GetComponent<CanvasGroup>()) return cg->setAlpha(a);
  if (auto* p = g.GetComponent<UIPanel>()) return p->setAlpha(a);
  if (UIWidget* w = widgetOf(g)) return w->setAlpha(a);
  reportMissing("canvas group, panel or widget");
}

// ---- position ----

Vector3 TweenPosition::value() const { return worldSpace ? transform().position() : transform().localPosition(); }

void TweenPosition::setValue(Vector3 p) {
  if (worldSpace)
    transform().setPosition(p);
  else
    transform().setLocalPosition(p);
}

TweenPosition* TweenPosition::Begin(GameObject& go, float duration, Vector3 position, bool worldSpace) {
  // A refused call changes nothing and returns the tween already there, or null if there is none.
  if (!beginAllowed(go, duration, position.isFinite(), typeid(TweenPosition))) return go.GetComponent<TweenPosition>();
  ensure<TweenPosition>(go).worldSpace = worldSpace;  // before the start value is read
  return UIValueTweener::Begin(go, duration, position);
}

// ---- scale ----

Vector3 TweenScale::value() const { return transform().localScale(); }
void TweenScale::setValue(Vector3 s) { transform().setLocalScale(s); }

// ---- rotation ----

Vector3 TweenRotation::value() const { return transform().localEulerAngles(); }
void TweenRotation::setValue(Vector3 e) { transform().setLocalRotation(Quaternion::Euler(e)); }

// ---- colour ----

Color TweenColor::value() const {
  UIWidget* w = widgetOf(gameObject());
  return w ? w->color : Color::white();
}

void TweenColor::setValue(Color c) {
  if (UIWidget* w = widgetOf(gameObject()))
    w->color = c;
  else
    reportMissing("widget");
}

}  // namespace eng

// Tween components placed on UI objects: alpha, position, scale, rotation and colour. They
// play while enabled, in unscaled time by default; Begin(object, duration, to) reuses the
// object's tween of that kind and starts it from the current value.
#pragma once

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"
#include "engine/ui/event.h"

namespace eng {

class UIWidget;

// ---- the shared player ------------------------------------------------------------------------
enum class UITweenStyle { Once, Loop, PingPong };

class UITweener : public Behaviour {
 public:
  float duration = 1;
  float delay = 0;
  UITweenStyle style = UITweenStyle::Once;
  Ease ease = Ease::Linear;
  AnimationCurve curve;        // with keys it replaces the ease
  bool ignoreTimeScale = true;
  UIEvent onFinished;          // a Once tween that reaches its end (it then disables itself)

  float tweenFactor() const { return factor_; }
  bool forward() const { return direction_ > 0; }
  // Plays from where it is towards the end (or back towards the start) and enables it.
  void Play(bool forward = true);
  void ResetToBeginning();
  // Sets the value for a factor in 0..1 at once.
  void Sample(float factor);

  void OnEnable() override;
  void Update() override;

 protected:
  virtual void applyFactor(float eased) = 0;
  // Begin's common parts: the check of its arguments (logged when refused), and the
  // restart from the current value (a duration of 0 ends at once).
  static bool beginAllowed(const GameObject& go, float duration, bool targetFinite, const char* who);
  template <class T>
  static T& ensure(GameObject& go) {
    T* t = go.GetComponent<T>();
    return t ? *t : *go.AddComponent<T>();
  }
  void restart(float duration);
  // Logs once that the tween has nothing to act on.
  void reportMissing(const char* what) const;

 private:
  mutable bool reported_ = false;
  float factor_ = 0;
  float direction_ = 1;
  float delayLeft_ = 0;
  bool started_ = false;
};

// ---- the kinds ---------------------------------------------------------------------------------
// Alpha of the object's canvas group, panel or widget (in that order), else of the first
// widget below it.
class TweenAlpha : public UITweener {
  ENG_COMPONENT(TweenAlpha)
  float from = 1, to = 1;
  float value() const;
  void setValue(float a);
  static TweenAlpha* Begin(GameObject& go, float duration, float alpha);

 protected:
  void applyFactor(float e) override { setValue(Mathf::LerpUnclamped(from, to, e)); }
};

class TweenPosition : public UITweener {
  ENG_COMPONENT(TweenPosition)
  Vector3 from, to;
  bool worldSpace = false;
  Vector3 value() const;
  void setValue(Vector3 p);
  static TweenPosition* Begin(GameObject& go, float duration, Vector3 position, bool worldSpace = false);

 protected:
  void applyFactor(float e) override { setValue(Vector3::LerpUnclamped(from, to, e)); }
};

class TweenScale : public UITweener {
  ENG_COMPONENT(TweenScale)
  Vector3 from = Vector3::one(), to = Vector3::one();
  Vector3 value() const;
  void setValue(Vector3 s);
  static TweenScale* Begin(GameObject& go, float duration, Vector3 scale);

 protected:
  void applyFactor(float e) override { setValue(Vector3::LerpUnclamped(from, to, e)); }
};

// Euler angles are interpolated as numbers, so 0 to 360 is one full turn.
class TweenRotation : public UITweener {
  ENG_COMPONENT(TweenRotation)
  Vector3 from, to;
  Vector3 value() const;
  void setValue(Vector3 euler);
  static TweenRotation* Begin(GameObject& go, float duration, Vector3 euler);

 protected:
  void applyFactor(float e) override { setValue(Vector3::LerpUnclamped(from, to, e)); }
};

// Colour of the object's widget, else of the first widget below it.
class TweenColor : public UITweener {
  ENG_COMPONENT(TweenColor)
  Color from = Color::white(), to = Color::white();
  Color value() const;
  void setValue(Color c);
  static TweenColor* Begin(GameObject& go, float duration, Color color);

 protected:
  void applyFactor(float e) override { setValue(from + (to - from) * e); }
};

}  // namespace eng

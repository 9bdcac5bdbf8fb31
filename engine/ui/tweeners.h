// Tween components placed on UI objects: alpha, position, scale, rotation and colour. They
// play while enabled, in unscaled time by default; Begin(object, duration, to) reuses the
// object's tween of that kind and starts it from the current value.
#pragma once

#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/gameobject.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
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
  static bool beginAllowed(const GameObject& go, float duration, bool targetFinite, const std::type_info& who);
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

// ---- tweens of one value, from `from` to `to` ------------------------------------------------------
template <class Self, class V>
class UIValueTweener : public UITweener {
 public:
  V from{}, to{};

  // Reuses or adds the object's tween of this kind and plays it from the current value.
  static Self* Begin(GameObject& go, float duration, V target) {
    if (!beginAllowed(go, duration, detail::finiteValue(target), typeid(Self)))
      return go.GetComponent<Self>();
    Self& t = ensure<Self>(go);
    t.from = t.value();
    t.to = target;
    t.restart(duration);
    return &t;
  }

 protected:
  void applyFactor(float e) override { static_cast<Self*>(this)->setValue(from + (to - from) * e); }
};

// ---- the kinds ---------------------------------------------------------------------------------
// Alpha of the object's canvas group, panel or widget (in that order), else of the first
// widget below it.
class TweenAlpha : public UIValueTweener<TweenAlpha, float> {
  ENG_COMPONENT(TweenAlpha)
  TweenAlpha() { from = to = 1; }
  float value() const;
  void setValue(float a);
};

class TweenPosition : public UIValueTweener<TweenPosition, Vector3> {
  ENG_COMPONENT(TweenPosition)
  bool worldSpace = false;
  Vector3 value() const;
  void setValue(Vector3 p);
  static TweenPosition* Begin(GameObject& go, float duration, Vector3 position, bool worldSpace = false);
};

class TweenScale : public UIValueTweener<TweenScale, Vector3> {
  ENG_COMPONENT(TweenScale)
  TweenScale() { from = to = Vector3::one(); }
  Vector3 value() const;
  void setValue(Vector3 s);
};

// Euler angles are interpolated as numbers, so 0 to 360 is one full turn.
class TweenRotation : public UIValueTweener<TweenRotation, Vector3> {
  ENG_COMPONENT(TweenRotation)
  Vector3 value() const;
  void setValue(Vector3 euler);
};

// Colour of the object's widget, else of the first widget below it.
class TweenColor : public UIValueTweener<TweenColor, Color> {
  ENG_COMPONENT(TweenColor)
  TweenColor() { from = to = Color::white(); }
  Color value() const;
  void setValue(Color c);
};

}  // namespace eng

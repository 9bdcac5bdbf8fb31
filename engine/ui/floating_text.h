// Floating texts over 3D objects: a widget of short-lived text entries on the floating-text
// layer (the object with FloatingTextRoot), and the follower that keeps it over a target.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/widgets.h"

namespace eng {

// ---- the layer ----
// Marks the object under the UI Root that holds every floating-text widget; hiding it
// hides them all.
// With `keepApart`, after every follower has placed its text, each text (all its entries
// together, in the layer's order) steps a line up or down, or aside, to the nearest place
// where it covers no text placed before it, nothing it is to keep clear of and stays on the
// screen; where no such place is near it stays where it was last frame, or its own place.
class FloatingTextRoot : public Behaviour {
  ENG_COMPONENT(FloatingTextRoot)
 public:
  static constexpr int executionOrder = 1000;

  bool keepApart = false;
  std::vector<Ref<GameObject>> keepClearOf;  // their visible widgets, children included
  // Given to the texts followers make here without a template: one look for every name.
  Color textOutline{0, 0, 0, 0};

  void LateUpdate() override;
  bool wantsFrameCalls() const override { return true; }

 private:
  void addObstacles(const Transform& t);
  std::vector<Rect> obstacles_;
  std::vector<Rect> placed_;
};

// ---- the widget ----
// Entries stack upwards, newest at the bottom; each holds for its stay, then rises and
// fades out, rising no higher than the older entries over it. Entry text is shown as given (no markup). Runs on unscaled time.
class FloatingText : public UIWidget {
  ENG_COMPONENT(FloatingText)

  struct Entry {
    std::string text;
    Color color;
    float stay = 0;
    float age = 0;
  };

  int fontSize = 24;
  float lineSpacing = 28;   // UI units between stacked entries
  float fadeDuration = 0.5f;
  float riseDistance = 40;  // UI units risen while fading
  // Drawn round every entry's letters (fading with it), so a text reads on ground of its own
  // colour; none while clear.
  Color outline{0, 0, 0, 0};
  float outlineWidth = 2;  // UI units

  UIWidgetKind kind() const override { return UIWidgetKind::FloatingText; }

  void Add(std::string text, Color color, float stayDuration);
  const std::vector<Entry>& entries() const { return entries_; }
  // The follower hides it while its target is off the camera; entries keep ageing.
  bool onScreen() const { return onScreen_; }
  void setOnScreen(bool on) { onScreen_ = on; }
  bool showsAnything() const override { return onScreen_ && !entries_.empty(); }
  // Offset from the widget's position and alpha of entry i as it shows now (the layer's
  // step aside included).
  Vector2 entryOffset(int i) const;
  // Where the layer has stepped the whole text to, from its own place.
  Vector2 stepAside() const { return stepAside_; }
  void setStepAside(Vector2 v) { stepAside_ = v; }
  float entryAlpha(int i) const;

  void Update() override;
  bool wantsFrameCalls() const override { return true; }

 private:
  float fading(int i) const;  // 0 while it stays, to 1 when gone
  std::vector<Entry> entries_;
  bool onScreen_ = true;
  Vector2 stepAside_;
};

// ---- the follower ----
// Creates its widget under the floating-text layer when it starts (from the template when
// one is set) and removes itself when the scene has no layer.
class FloatingTextFollower : public Behaviour {
  ENG_COMPONENT(FloatingTextFollower)

  FloatingTextFollower() = default;
  // A copy makes its own widget.
  FloatingTextFollower(const FloatingTextFollower& o)
      : Behaviour(o),
        target(o.target),
        textTemplate(o.textTemplate),
        worldOffset(o.worldOffset),
        hideOffScreen(o.hideOffScreen) {}

  Ref<Transform> target;        // null: this object
  Ref<GameObject> textTemplate; // an object with a FloatingText, copied for the widget
  Vector3 worldOffset;
  // True: the text hides while that point lies outside the screen, instead of the layer
  // keeping it at the edge (a pawn left behind takes its name away with it).
  bool hideOffScreen = false;

  void Add(std::string text, Color color, float stayDuration);
  FloatingText* widget() const { return widget_.get(); }

  void Start() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool ensureWidget();
  Ref<FloatingText> widget_;
  bool removed_ = false;
};

}  // namespace eng

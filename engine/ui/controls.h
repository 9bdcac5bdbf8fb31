// UI controls on touch areas: buttons with state colours, press scale and event lists,
// toggles, progress bars, sliders, scroll bars, popup lists and text inputs; and handing
// their bindings from one behaviour to another.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/event.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/widgets.h"

namespace eng {

class BoxCollider;

// ---- button --------------------------------------------------------------------------------------
// Its touch area is the BoxCollider on its object. The state colours change the red, green
// and blue of the target's widget and leave its alpha to fades; a colour or scale that
// game code changed meanwhile is not put back.
class UIButton : public Behaviour, public UIPointerHandler {
  ENG_COMPONENT(UIButton)

  Ref<GameObject> tweenTarget;  // shows the state; null: this object
  Color hover{0.88f, 0.88f, 0.88f, 1};
  Color pressed{0.72f, 0.72f, 0.72f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  Vector3 pressScale{1.05f, 1.05f, 1.05f};  // one: no press feedback
  // Hover and pressed shade the colour the target shows (multiplied by them) instead of
  // replacing it, for a button that game code repaints: its caption stays readable.
  bool shadesItsColour = false;

  UIEvent onClick;    // released over the button
  UIEvent onPress;    // pointer down: hold-to-act controls
  UIEvent onRelease;  // pointer up, inside or not; also when disabled while held

  // The button and its touch area together; off shows the disabled colour.
  bool isEnabled() const;
  void setIsEnabled(bool on);
  // The colour the target shows when nothing happens (taken from it when the button wakes).
  Color defaultColor() const { return defaultColor_; }
  void setDefaultColor(Color c) { defaultColor_ = c; }
  bool isPressed() const { return pressed_; }

  void Awake() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;
  void OnPointerUp(const PointerEventData& e) override;
  void onUIHover(bool over) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  GameObject& targetObject() const;
  UIWidget* targetWidget() const;
  void showColour(const Color& c, Color& saved, Color& shown, bool& holding);
  void restoreColour(const Color& shown, const Color& saved, bool& holding);
  void endPress();

  Color defaultColor_ = Color::white();
  bool pressed_ = false;
  bool hovering_ = false;
  bool pressColourHeld_ = false, hoverColourHeld_ = false;
  Color savedPressColour_, savedHoverColour_;
  Color shownPressColour_, shownHoverColour_;  // what each put on the target
  Vector3 savedScale_;
  bool scaleHeld_ = false;
};

// ---- toggle ----------------------------------------------------------------------------------------
class UIToggle : public Behaviour {
  ENG_COMPONENT(UIToggle)

  Ref<UIWidget> activeSprite;  // alpha 1 while on, 0 while off
  bool startsActive = false;
  UIEvent onChange;

  bool value() const { return value_; }
  // Fires the change list once when the value changes (and notify is true).
  void set(bool on, bool notify = true);

  void Awake() override;
  void OnPointerUp(const PointerEventData& e) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void refresh();
  bool value_ = false;
};

// ---- progress bar, slider, scroll bar ----------------------------------------------------------------
enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class UIProgressBar : public Behaviour {
  ENG_COMPONENT(UIProgressBar)

  Ref<UIWidget> foreground;  // a sprite's fill amount follows the value
  Ref<Transform> thumb;      // placed along the bar at the value
  FillDirection fillDirection = FillDirection::LeftToRight;
  int numberOfSteps = 0;     // 2 or more: the value snaps to that many steps
  UIEvent onChange;

  float value() const { return value_; }
  // Clamped to 0..1 and snapped to the steps; NaN is refused with a logged error. The
  // change list fires once when the value changes (and notify is true).
  void setValue(float v, bool notify = true);

  void Awake() override;
  bool wantsFrameCalls() const override { return false; }

 protected:
  // The bar's extent in its own local space: its widget, else its touch area.
  Rect barRect() const;
  // The value at a pointer position along the bar.
  float valueAt(const PointerEventData& e) const;
  virtual void refresh();
  float value_ = 1;
};

// Dragging a pointer on its touch area sets the value.
class UISlider : public UIProgressBar, public UIPointerHandler {
  ENG_COMPONENT(UISlider)

  void OnPointerDown(const PointerEventData& e) override;
  void onUIDrag(const PointerEventData& e) override;
};

class UIScrollBar : public UISlider {
  ENG_COMPONENT(UIScrollBar)

  // Share of the track the handle covers, 0..1.
  float barSize() const { return barSize_; }
  void setBarSize(float s);

 protected:
  void refresh() override;

 private:
  float barSize_ = 0.25f;
};

// ---- popup list --------------------------------------------------------------------------------------
// A tap opens the list below the popup; while it is open the next pointer down picks the
// item under it or, anywhere else, just closes it.
class UIPopupList : public Behaviour {
  ENG_COMPONENT(UIPopupList)

  std::vector<std::string> items;
  Ref<UILabel> label;     // shows the value
  float itemHeight = 0;   // 0: the popup's own height
  // The items fill rows of this many, each as wide as the popup, centred under it, so a long
  // list stays on the screen.
  int columns = 1;
  UIEvent onChange;

  const std::string& value() const { return value_; }
  void setValue(std::string v, bool notify = true);

  bool isOpen() const;
  void open();
  void close();
  // Where item i is drawn while open, in UI units; and the item under a point, or -1.
  Rect itemRect(int i) const;
  int itemAt(Vector2 ui) const;
  void select(int i);

  void OnPointerUp(const PointerEventData& e) override;
  void OnDisable() override;
  bool wantsFrameCalls() const override { return false; }

 private:
  Rect ownRect() const;
  std::string value_;
};

// ---- text input -------------------------------------------------------------------------------------
// A tap selects it; typed text, Backspace and Return reach it through the UI module. Its
// label shows the text escaped, so whatever a player types shows as typed.
class UIInput : public Behaviour {
  ENG_COMPONENT(UIInput)

  Ref<UILabel> label;
  int characterLimit = 0;  // characters; 0: no limit
  UIEvent onChange;
  UIEvent onSubmit;

  const std::string& value() const { return value_; }
  void setValue(std::string text, bool notify = true);

  bool isSelected() const;
  void select();
  void deselect();
  // Appends typed text up to the limit; control characters are dropped.
  void type(std::string_view text);
  void deleteBack();
  void submit();

  void Awake() override;
  void OnDisable() override;
  void OnPointerUp(const PointerEventData& e) override;
  bool wantsFrameCalls() const override { return false; }

 private:
  void refresh();
  std::string value_;
};

// ---- handing bindings over ----------------------------------------------------------------------
// Points every call-by-name entry of the controls and UI tweens in the loaded scenes and the
// kept objects, active or not, from one behaviour at another: an object kept across loads
// takes over what a scene load bound to its newcomer. Returns how many entries moved.
int retargetUIEvents(const Behaviour& from, Behaviour& to);

}  // namespace eng

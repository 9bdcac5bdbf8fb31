/*
 * Turns pointer events and typed text into control state, shows that state on the linked widgets,
 * and then fires the control's event lists. Most setters follow one path: drop an unchanged value,
 * store the new one, refresh the visuals, and notify last, so that handlers read the finished
 * state. The open popup and the selected input are held by the UI module, not by the controls,
 * which compare themselves with it. Handlers may destroy or disable the control that fired them,
 * so code that continues after firing checks for this first.
 */
#include "engine/ui/controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/gameobject.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/colliders.h"
#include "engine/ui/root.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/ui_space.h"

namespace eng {
namespace {

UIModule* uiModule() {
  Engine* e = Engine::currentOrNull();
  return e ? &e->module<UIModule>() : nullptr;
}

// Alpha is left out, so a fade running on the widget does not count as a colour change and is not
// undone by a restore.
bool sameRgb(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
void setRgb(Color& c, const Color& from) {
  c.r = from.r;
  c.g = from.g;
  c.b = from.b;
}

// The pointer's position in an object's local space (z dropped).
std::optional<Vector2> localPoint(const Transform& t, const PointerEventData& e) {
  // Maps the point at UI depth zero straight into local space, without the line-of-sight
  // projection that CanvasRect::screenToLocal does. Empty when the object's space cannot be
  // inverted.
  UIRoot* root = UIRoot::of(t);
  UISpace inv;
  if (!UISpace::of(t, root ? &root->transform() : nullptr).inverse(inv)) return std::nullopt;
  return Vector2(inv.point({e.uiX, e.uiY, 0}));
}

}  // namespace

// ---- button --------------------------------------------------------------------------------------

GameObject& UIButton::targetObject() const {
  GameObject* t = tweenTarget.get();
  return t ? *t : gameObject();
}

UIWidget* UIButton::targetWidget() const {
  GameObject& t = targetObject();
  if (auto* w = t.GetComponent<UIWidget>()) return w;
  return t.GetComponentInChildren<UIWidget>(true);
}

// Taken before any hover or press tint, since setIsEnabled(true) puts this colour back.
void UIButton::Awake() {
  if (UIWidget* w = targetWidget()) defaultColor_ = w->color;
}

// A button without a box collider counts as disabled, even after setIsEnabled(true).
bool UIButton::isEnabled() const {
  if (!enabled()) return false;
  auto* box = GetComponent<BoxCollider>();
  return box && box->enabled();
}

void UIButton::setIsEnabled(bool on) {
  if (auto* box = GetComponent<BoxCollider>()) box->setEnabled(on);
  setEnabled(on);
  if (UIWidget* w = targetWidget()) setRgb(w->color, on ? defaultColor_ : disabledColor);
  // With both flags cleared, a later restoreColour does nothing, so a release or hover exit cannot
  // replace the colour just set with one saved earlier.
  pressColourHeld_ = hoverColourHeld_ = false;
}

// Serves both hover and press: the caller passes the matching saved, shown and holding members,
// and the address of saved tells which of the two it is.
void UIButton::showColour(const Color& c, Color& saved, Color& shown, bool& holding) {
  UIWidget* w = targetWidget();
  if (!w) return;
  saved = w->color;
  // A press over a hover shades the colour under the hover, not the hover's own.
  const Color base = &saved == &savedPressColour_ && hoverColourHeld_ && sameRgb(saved, shownHoverColour_)
                         ? savedHoverColour_
                         : saved;
  // Example with red 1.0, hover 0.8 and press 0.5, shading on: hovering shows 0.8, and pressing
  // then shows 0.5 (from 1.0), not 0.4. The saved press colour is still 0.8, so release returns to
  // the hover colour.
  shown = shadesItsColour ? Color{base.r * c.r, base.g * c.g, base.b * c.b, saved.a} : c;
  setRgb(w->color, shown);
  holding = true;
}

void UIButton::restoreColour(const Color& shown, const Color& saved, bool& holding) {
  if (!holding) return;
  holding = false;
  UIWidget* w = targetWidget();
  // Restores only if the widget still shows the tint set here; a colour that other code wrote in
  // the meantime stays.
  if (w && sameRgb(w->color, shown)) setRgb(w->color, saved);
}

void UIButton::OnPointerDown(const PointerEventData&) {
  if (pressed_) return;  // a second finger on a held button
  pressed_ = true;
  showColour(pressed, savedPressColour_, shownPressColour_, pressColourHeld_);
  Transform& t = targetObject().transform();
  savedScale_ = t.localScale();
  t.setLocalScale(Vector3::Scale(savedScale_, pressScale));
  scaleHeld_ = true;
  // Fired last, once the colour, scale and flags are set, because a handler may disable or destroy
  // the button.
  onPress.fire(*this);
}

// Shared by pointer up and OnDisable. It clears pressed_ before anything fires, so one press
// cannot end twice.
void UIButton::endPress() {
  pressed_ = false;
  restoreColour(shownPressColour_, savedPressColour_, pressColourHeld_);
  if (scaleHeld_) {
    scaleHeld_ = false;
    Transform& t = targetObject().transform();
    // If something else, such as a tween, has changed the scale during the hold, that scale is
    // kept.
    if (t.localScale() == Vector3::Scale(savedScale_, pressScale)) t.setLocalScale(savedScale_);
  }
}

void UIButton::OnPointerUp(const PointerEventData& e) {
  // Also ignores the pointer up that follows a press already ended by OnDisable.
  if (!pressed_) return;
  endPress();
  // A release handler may destroy the button; self then reads as null and no member is touched. A
  // handler that disables the button cancels the click too.
  Ref<Component> self(this);
  onRelease.fire(*this);
  if (self && e.releasedInside && isActiveAndEnabled()) onClick.fire(*this);
}

void UIButton::OnDisable() {
  if (hovering_) {
    hovering_ = false;
    restoreColour(shownHoverColour_, savedHoverColour_, hoverColourHeld_);
  }
  if (!pressed_) return;
  // A hold cannot outlive its control: the press ends with its release list.
  endPress();
  // No click follows here: a press cut short by disabling is released but never counts as a click.
  onRelease.fire(*this);
}

void UIButton::onUIHover(bool over) {
  // A repeated hover would otherwise save the hover tint as the original colour, and the real one
  // would be lost.
  if (over == hovering_) return;
  hovering_ = over;
  if (over)
    showColour(hover, savedHoverColour_, shownHoverColour_, hoverColourHeld_);
  else
    restoreColour(shownHoverColour_, savedHoverColour_, hoverColourHeld_);
}

// ---- toggle ---------------------------------------------------------------------------------------

void UIToggle::Awake() {
  // Assigned directly rather than through set, so the starting state fires no onChange.
  value_ = startsActive;
  refresh();
}

void UIToggle::refresh() {
  if (UIWidget* w = activeSprite.get()) w->setAlpha(value_ ? 1.0f : 0.0f);
}

void UIToggle::set(bool on, bool notify) {
  if (on == value_) return;
  value_ = on;
  refresh();
  if (notify) onChange.fire(*this);
}

void UIToggle::OnPointerUp(const PointerEventData& e) {
  // A press dragged off the toggle before release leaves it unchanged.
  if (e.releasedInside) set(!value_);
}

// ---- progress bar ------------------------------------------------------------------------------------

void UIProgressBar::Awake() { refresh(); }

void UIProgressBar::setValue(float v, bool notify) {
  if (!std::isfinite(v)) {
    Log::error(describe(*this) + ": refused value that is not a finite number");
    return;
  }
  v = Mathf::Clamp01(v);
  // Snaps to evenly spaced stops: with 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. Snapping comes
  // before the comparison, so dragging within one stop fires nothing. A step count of 0 or 1
  // leaves the value continuous.
  if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
  if (v == value_) return;
  value_ = v;
  refresh();
  if (notify) onChange.fire(*this);
}

// The bar's own widget wins, then its collider, then the foreground. With none of them the
// rectangle is empty, and valueAt keeps the current value.
Rect UIProgressBar::barRect() const {
  if (auto* w = GetComponent<UIWidget>()) return w->localRect();
  if (auto* box = GetComponent<BoxCollider>())
    return {box->center.x - box->size.x * 0.5f, box->center.y - box->size.y * 0.5f, box->size.x, box->size.y};
  if (UIWidget* f = foreground.get()) return f->localRect();
  return {};
}

// The result is not clamped; setValue does that. For a bar from x -100 with width 200, a pointer
// at 50 gives 0.75 left to right and 0.25 right to left.
float UIProgressBar::valueAt(const PointerEventData& e) const {
  auto p = localPoint(transform(), e);
  Rect r = barRect();
  if (!p) return value_;
  switch (fillDirection) {
    case FillDirection::LeftToRight: return r.width > 0 ? (p->x - r.x) / r.width : value_;
    case FillDirection::RightToLeft: return r.width > 0 ? 1.0f - (p->x - r.x) / r.width : value_;
    case FillDirection::BottomToTop: return r.height > 0 ? (p->y - r.y) / r.height : value_;
    case FillDirection::TopToBottom: return r.height > 0 ? 1.0f - (p->y - r.y) / r.height : value_;
  }
  return value_;
}

void UIProgressBar::refresh() {
  // A foreground that is not a UISprite has no fill to set and is left as it is.
  if (auto* s = dynamic_cast<UISprite*>(foreground.get())) {
    s->setFillAmount(value_);
    s->invertFill = fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
  }
  if (Transform* th = thumb.get()) {
    Rect r = barRect();
    Vector3 local;
    switch (fillDirection) {
      case FillDirection::LeftToRight: local = {r.x + r.width * value_, r.y + r.height * 0.5f, 0}; break;
      case FillDirection::RightToLeft: local = {r.x + r.width * (1 - value_), r.y + r.height * 0.5f, 0}; break;
      case FillDirection::BottomToTop: local = {r.x + r.width * 0.5f, r.y + r.height * value_, 0}; break;
      case FillDirection::TopToBottom: local = {r.x + r.width * 0.5f, r.y + r.height * (1 - value_), 0}; break;
    }
    // Set as a world position through the bar's transform, so the thumb need not be a direct child
    // of the bar.
    th->setPosition(transform().TransformPoint(local));
  }
}

// ---- slider and scroll bar -------------------------------------------------------------------------------

void UISlider::OnPointerDown(const PointerEventData& e) { setValue(valueAt(e)); }

// Uses the pointer's absolute position, as the press does, so no drag start has to be remembered.
void UISlider::onUIDrag(const PointerEventData& e) { setValue(valueAt(e)); }

void UIScrollBar::setBarSize(float s) {
  if (!std::isfinite(s)) return;
  barSize_ = Mathf::Clamp01(s);
  refresh();
}

// The handle covers barSize of the track and slides across the rest.
void UIScrollBar::refresh() {
  UIWidget* f = foreground.get();
  if (!f) return;
  Rect r = barRect();
  bool horizontal = fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
  bool reversed = fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
  float v = reversed ? 1 - value_ : value_;
  float track = horizontal ? r.width : r.height;
  float handle = track * barSize_;
  // For a track from -100 with width 200 and barSize 0.25, the handle is 50 wide and its centre
  // runs from -75 at v 0 to 75 at v 1, so it never leaves the track.
  float centre = (horizontal ? r.x : r.y) + handle * 0.5f + (track - handle) * v;
  if (horizontal) {
    f->width = handle;
    f->height = r.height;
  } else {
    f->width = r.width;
    f->height = handle;
  }
  Vector3 local = horizontal ? Vector3{centre, r.y + r.height * 0.5f, 0} : Vector3{r.x + r.width * 0.5f, centre, 0};
  // When the foreground sits on the scroll bar's own object, moving it would move the whole bar,
  // so only its size is set. Otherwise the pivot is centred first, because local is the handle's
  // centre.
  if (f->attached() && &f->gameObject() != &gameObject()) {
    f->pivot = {0.5f, 0.5f};
    f->transform().setPosition(transform().TransformPoint(local));
  }
}

// ---- popup list ---------------------------------------------------------------------------------------

void UIPopupList::setValue(std::string v, bool notify) {
  // The text is not checked against items, so a value outside the list can be shown.
  if (v == value_) return;
  value_ = std::move(v);
  if (UILabel* l = label.get()) l->setText(value_);
  if (notify) onChange.fire(*this);
}

bool UIPopupList::isOpen() const {
  UIModule* m = uiModule();
  return m && m->openPopup() == this;
}

void UIPopupList::open() {
  if (UIModule* m = uiModule())
    if (isActiveAndEnabled() && !items.empty()) m->setOpenPopup(this);
}

void UIPopupList::close() {
  if (UIModule* m = uiModule())
    if (m->openPopup() == this) m->setOpenPopup(nullptr);
}

Rect UIPopupList::ownRect() const {
  if (auto* w = GetComponent<UIWidget>()) return w->uiRect();
  if (auto* box = GetComponent<BoxCollider>()) {
    UIRoot* root = UIRoot::of(transform());
    UISpace s = UISpace::of(transform(), root ? &root->transform() : nullptr);
    Vector3 a = s.point(box->center - box->size * 0.5f), b = s.point(box->center + box->size * 0.5f);
    // A mirrored scale swaps the two corners; taking the minimum and the absolute difference keeps
    // width and height from going negative.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  }
  return {};
}

Rect UIPopupList::itemRect(int i) const {
  Rect r = ownRect();
  float h = itemHeight > 0 ? itemHeight : r.height;
  // At least one column, since the index is divided by this count below.
  const int across = std::max(1, columns);
  // Centres the columns under the control: with r.x -50, width 100 and 3 columns, left is -150 and
  // the columns start at -150, -50 and 50. Item 4 then lands in the middle column of the second
  // row, at r.y - 2h.
  const float left = r.x + r.width * 0.5f * float(1 - across);
  return {left + r.width * float(i % across), r.y - h * float(i / across + 1), r.width, h};
}

// Neighbouring items share an edge, and a point exactly on it goes to the lower index.
int UIPopupList::itemAt(Vector2 ui) const {
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    Rect r = itemRect(i);
    if (ui.x >= r.x && ui.x <= r.x + r.width && ui.y >= r.y && ui.y <= r.y + r.height) return i;
  }
  return -1;
}

void UIPopupList::select(int i) {
  // Closed before the value changes, so an onChange handler finds the list shut and may open
  // another. An index out of range, such as the -1 from itemAt, just closes it.
  close();
  if (i >= 0 && i < static_cast<int>(items.size())) setValue(items[static_cast<size_t>(i)]);
}

void UIPopupList::OnPointerUp(const PointerEventData& e) {
  if (e.releasedInside) open();
}

void UIPopupList::OnDisable() { close(); }

// ---- text input ---------------------------------------------------------------------------------------

namespace {
size_t utf8Length(std::string_view s) {
  size_t n = 0;
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter adds
  // one.
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
}  // namespace

void UIInput::Awake() { refresh(); }

void UIInput::refresh() {
  // The label gets an escaped copy; value_ keeps the text as it was entered.
  if (UILabel* l = label.get()) l->setText(UILabel::escape(value_));
}

// characterLimit is applied in type, not here, so text set from code may be longer.
void UIInput::setValue(std::string text, bool notify) {
  if (text == value_) return;
  value_ = std::move(text);
  refresh();
  if (notify) onChange.fire(*this);
}

bool UIInput::isSelected() const {
  UIModule* m = uiModule();
  return m && m->selectedInput() == this;
}

void UIInput::select() {
  if (UIModule* m = uiModule())
    if (isActiveAndEnabled()) m->setSelectedInput(this);
}

void UIInput::deselect() {
  if (UIModule* m = uiModule())
    if (m->selectedInput() == this) m->setSelectedInput(nullptr);
}

void UIInput::type(std::string_view text) {
  std::string next = value_;
  size_t count = utf8Length(next);
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length, for example 0xE2 gives 3. An unexpected byte counts
    // as 1, so the loop always moves forward.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off at the end of the text must not carry i past it.
    len = std::min(len, text.size() - i);
    // The limit counts characters, not bytes, and zero or less means no limit. Once it is reached,
    // the rest of the text is dropped.
    if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
    // Control characters such as tab, newline and delete are skipped and use up none of the limit.
    if (c >= 0x20 && c != 0x7F) {
      next.append(text.substr(i, len));
      ++count;
    }
    i += len;
  }
  // Set once for the whole text, so pasting many characters notifies at most once.
  setValue(std::move(next));
}

void UIInput::deleteBack() {
  // Needed because the loop below lowers end before testing it, and an unsigned zero would wrap
  // around.
  if (value_.empty()) return;
  std::string next = value_;
  size_t end = next.size();
  do {
    --end;
  } while (end > 0 && (static_cast<unsigned char>(next[end]) & 0xC0) == 0x80);
  // For "a" followed by a two-byte letter, end goes from 3 to 2 (a continuation byte) and then 1
  // (the lead byte), so the whole letter goes and "a" stays.
  next.erase(end);
  setValue(std::move(next));
}

void UIInput::submit() {
  // A submit handler may destroy the input, so self is checked before deselecting.
  Ref<Component> self(this);
  onSubmit.fire(*this);
  if (self) deselect();
}

void UIInput::OnPointerUp(const PointerEventData& e) {
  if (e.releasedInside) select();
}

void UIInput::OnDisable() { deselect(); }

// ---- handing bindings over ----

namespace {
// The event lists are member pointers fixed at compile time, which gives every instantiation the
// same plain signature and lets them share one table. The fold adds up the counts from each list.
template <class C, auto... Events>
int retargetOn(GameObject& g, const Behaviour& from, Behaviour& to) {
  int moved = 0;
  for (C* c : g.GetComponents<C>()) moved += (0 + ... + (c->*Events).retarget(from, to));
  return moved;
}
// Every kind of component that holds event lists (sliders and scroll bars are progress bars).
constexpr int (*kEventHolders[])(GameObject&, const Behaviour&, Behaviour&) = {
    &retargetOn<UIButton, &UIButton::onClick, &UIButton::onPress, &UIButton::onRelease>,
    &retargetOn<UIToggle, &UIToggle::onChange>,
    &retargetOn<UIProgressBar, &UIProgressBar::onChange>,
    &retargetOn<UIPopupList, &UIPopupList::onChange>,
    &retargetOn<UIInput, &UIInput::onChange, &UIInput::onSubmit>,
    &retargetOn<UITweener, &UITweener::onFinished>,
};
}  // namespace

// Runs every table entry on each visited object and returns the total moved. A new component type
// with event lists must be added to kEventHolders, or its bindings stay with the old target.
int retargetUIEvents(const Behaviour& from, Behaviour& to) {
  int moved = 0;
  detail::visitAllScenes(true, [&](GameObject& g) {
    for (auto* holder : kEventHolders) moved += holder(g, from, to);
    return true;
  });
  return moved;
}

}  // namespace eng

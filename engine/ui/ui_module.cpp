/*
 * Turns window pointer events into presses, drags, releases and hovers on objects under the
 * registered roots. A hit test walks each root's tree with the point in UI units and keeps the
 * highest-ranked touch area; a press remembers its object, and later moves and the release go to
 * that object wherever the pointer is. An open list sees a press before the objects do, and a
 * press away from the selected text field deselects it. World points and bounds are brought into
 * the same UI units through the main camera and the current letterbox.
 */
#include "engine/ui/ui_module.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/gameobject.h"
#include "engine/core/transform.h"
#include "engine/media/camera.h"
#include "engine/media/renderers.h"
#include "engine/physics/colliders.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/controls.h"
#include "engine/ui/root.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/widgets.h"

namespace eng {

UIModule::UIModule(Engine& engine) : engine_(engine) {}

// ---- roots ----

void UIModule::addRoot(UIRoot& r) {
  // References to destroyed roots are dropped on the way, and a root added twice keeps its one
  // entry.
  std::erase_if(roots_, [](const Ref<UIRoot>& x) { return !x; });
  for (auto& x : roots_)
    if (x.get() == &r) return;
  roots_.emplace_back(&r);
}

void UIModule::removeRoot(UIRoot& r) {
  std::erase_if(roots_, [&](const Ref<UIRoot>& x) { return !x || x.get() == &r; });
}

void UIModule::roots(std::vector<UIRoot*>& out) const {
  out.clear();
  for (auto& x : roots_)
    if (UIRoot* r = x.get()) out.push_back(r);
}

// ---- classification ----

uint8_t UIModule::classify(const Component& c) {
  // The answer depends on the type alone, so it is worked out once per type and never needs
  // refreshing.
  const std::type_info* ti = &typeid(c);
  for (auto& [t, k] : kinds_)
    if (t == ti) return k;
  // One type can have type_info objects at different addresses, for example across shared
  // libraries, so a miss by address is retried by value before the casts.
  for (auto& [t, k] : kinds_)
    if (*t == *ti) return k;
  // The kinds are bits because one type may be several of them at once.
  uint8_t k = 0;
  if (dynamic_cast<const UIWidget*>(&c)) k |= IsWidget;
  if (dynamic_cast<const UIPanel*>(&c)) k |= IsPanel;
  if (dynamic_cast<const CanvasGroup*>(&c)) k |= IsCanvasGroup;
  if (dynamic_cast<const BoxCollider*>(&c)) k |= IsBoxCollider;
  if (dynamic_cast<const UIButton*>(&c)) k |= IsButton;
  if (dynamic_cast<const CanvasRect*>(&c)) k |= IsCanvasRect;
  kinds_.emplace_back(ti, k);
  return k;
}

// ---- hit testing ----

namespace {

struct Best {
  // These starting values lose to every candidate, since the walk's order begins at 0.
  GameObject* object = nullptr;
  bool blocked = false;
  int panel = INT_MIN, depth = INT_MIN, order = -1;
};

// Whether the pointer's line of sight (along z in root space) crosses the box's face.
bool inside(const BoxCollider& box, const UISpace& space, Vector2 p) {
  const float* m = space.m;
  Vector3 c = box.center;
  // Without rotation or shear a divide replaces the full inverse: scale 2 and offset 100 bring p.x
  // = 130 to x = 15. A zero scale has no area to hit and would divide by zero.
  if (m[1] == 0 && m[2] == 0 && m[3] == 0 && m[5] == 0 && m[6] == 0 && m[7] == 0) {
    // Not turned: scale and offset only.
    if (m[0] == 0 || m[4] == 0) return false;
    float x = (p.x - space.t.x) / m[0], y = (p.y - space.t.y) / m[4];
    return std::fabs(x - c.x) <= std::fabs(box.size.x) * 0.5f && std::fabs(y - c.y) <= std::fabs(box.size.y) * 0.5f;
  }
  UISpace inv;
  if (!space.inverse(inv)) return false;
  // The line is carried into the box's own space and cut with the plane z = c.z; the box's
  // thickness plays no part.
  Vector3 o = inv.point({p.x, p.y, 0});
  Vector3 d = inv.vector({0, 0, 1});
  // The face is seen edge-on here, and the division below would blow up.
  if (std::fabs(d.z) < 1e-9f) return false;
  Vector3 q = o + d * ((c.z - o.z) / d.z);
  return std::fabs(q.x - c.x) <= std::fabs(box.size.x) * 0.5f && std::fabs(q.y - c.y) <= std::fabs(box.size.y) * 0.5f;
}

// One object's place in the walk; its map into root space is worked out only when a touch
// area needs it, since most UI objects have none.
struct HitFrame {
  // Frames live on the stack of visit, so a parent pointer is good only while the parent's own
  // visit is still running.
  const HitFrame* parent;
  const Transform* transform;
  mutable bool known;
  mutable UISpace space;
  const UISpace& get() const {
    if (!known) {
      // The recursion climbs to the nearest frame already known. The top frame is created as
      // known, so its null parent is never followed.
      space = parent->get() * UISpace::local(*transform);
      known = true;
    }
    return space;
  }
};

struct HitWalk {
  UIModule& module;
  Vector2 point;
  Best best;
  int order = 0;
  float depthRange = 0;

  // Returns the highest widget depth in the subtree (INT_MIN without widgets).
  int visit(const HitFrame& f, int panelDepth, bool groupOff) {
    GameObject& g = f.transform->gameObject();
    if (!g.activeInHierarchy()) return INT_MIN;
    // The same cut as in drawing: an object too far from the root's plane takes its whole subtree
    // out of the test, and NaN counts as too far.
    if (!(std::fabs(f.get().t.z) <= depthRange)) return INT_MIN;
    // Taken before the children are visited, so a child always has a higher order than its parent.
    int myOrder = order++;
    int own = INT_MIN;
    const BoxCollider* area = nullptr;
    bool buttonOff = false;
    const Component* self = f.transform;
    bool modal = false;
    for (auto& c : g.components()) {
      if (c.get() == self || c->destroyPending_) continue;
      uint8_t k = module.classify(*c);
      if (!k) continue;
      if (k & UIModule::IsPanel) {
        auto* p = static_cast<const UIPanel*>(c.get());
        if (p->enabled()) {
          // The nearest enabled panel's depth replaces the one inherited, for this object and
          // everything below it.
          panelDepth = p->depth;
          modal = modal || p->modal;
        }
      }
      if (k & UIModule::IsWidget) {
        auto* w = static_cast<const UIWidget*>(c.get());
        if (w->enabled()) own = std::max(own, w->depth);
      }
      if (k & UIModule::IsBoxCollider) {
        auto* b = static_cast<const BoxCollider*>(c.get());
        if (b->enabled()) area = b;
      }
      // A disabled button does not let the press through: its area still competes, but as a
      // blocked one.
      if (k & UIModule::IsButton) buttonOff = buttonOff || !static_cast<const UIButton*>(c.get())->enabled();
      if (k & UIModule::IsCanvasGroup) {
        auto* cg = static_cast<const CanvasGroup*>(c.get());
        // Leaving here removes the whole subtree, and its widget depths do not count towards the
        // parent's area either.
        if (cg->enabled() && !cg->blocksRaycasts) return INT_MIN;
        // Passed down to the children, so one group that is not interactable blocks every area
        // below it.
        groupOff = groupOff || (cg->enabled() && !cg->interactable);
      }
    }
    buttonOff = buttonOff || groupOff;
    // A modal panel is a blocking area over the whole screen, under every area of its depth.
    if (modal) consider(&g, true, panelDepth, INT_MIN + 1, myOrder);
    int subtree = own;
    for (Transform* child : f.transform->children()) {
      HitFrame cf{&f, child, false, {}};
      subtree = std::max(subtree, visit(cf, panelDepth, groupOff));
    }
    if (area && inside(*area, f.get(), point)) {
      // An area with no enabled widget of its own borrows the highest depth below it: over
      // children at depths 3 and 5 it ranks as 5, and with no widgets at all as 0. The children
      // must therefore be visited first.
      int depth = own != INT_MIN ? own : (subtree != INT_MIN ? subtree : 0);
      consider(&g, buttonOff, panelDepth, depth, myOrder);
    }
    return subtree;
  }
  void consider(GameObject* g, bool blocked, int panel, int depth, int order) {
    // Panel depth decides first, then widget depth, then walk order. When a parent's area has
    // borrowed depth 5 from a child whose own area is also at 5, the child wins by its later
    // order.
    bool above = panel != best.panel ? panel > best.panel : depth != best.depth ? depth > best.depth : order > best.order;
    if (above) best = {g, blocked, panel, depth, order};
  }
};

}  // namespace

UIModule::HitResult UIModule::topmost(Vector2 ui) {
  // One walk serves all the roots: best and order carry on from root to root, so areas of
  // different roots compete and a later root wins ties.
  HitWalk walk{*this, ui, {}, 0};
  for (auto& ref : roots_)
    if (UIRoot* r = ref.get(); r && r->isActiveAndEnabled()) {
      // The top frame is an identity space marked as known, so a root's own transform does not
      // shift the point; UI units are root units.
      HitFrame top{nullptr, &r->transform(), true, {}};
      walk.depthRange = r->depthRange;
      walk.visit(top, 0, false);
    }
  return {walk.best.object, walk.best.blocked};
}

GameObject* UIModule::hitTest(Vector2 ui) {
  HitResult h = topmost(ui);
  // A blocked winner is reported as no object, so nothing beneath it is offered instead; covers()
  // still counts it.
  return h.blocked ? nullptr : h.object;
}

bool UIModule::covers(Vector2 ui) {
  HitResult h = topmost(ui);
  return h.object != nullptr || h.blocked;
}

// ---- pointers ----

UIModule::PointerState& UIModule::pointer(int id) {
  for (auto& p : pointers_)
    if (p.id == id) return p;
  pointers_.push_back({});
  pointers_.back().id = id;
  return pointers_.back();
}

const UIModule::PointerState* UIModule::findPointer(int id) const {
  for (auto& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

Letterbox UIModule::letterbox() const {
  // Built from the current window size on each call, so a resize takes effect without any notice
  // to this module.
  return eng::letterbox(engine_.input().screenWidth(), engine_.input().screenHeight());
}

PointerEventData UIModule::eventData(const PointerState& p) const {
  Vector2 ui = windowToUI(letterbox(), p.window);
  PointerEventData e;
  e.pointerId = p.id;
  e.screenX = p.window.x;
  e.screenY = p.window.y;
  e.uiX = ui.x;
  e.uiY = ui.y;
  return e;
}

void UIModule::pointerDown(int id, Vector2 windowPixels) {
  PointerState& p = pointer(id);
  p.window = windowPixels;
  // Cleared first, so a press that lands on nothing cannot leave an older target for pointerUp.
  p.pressed = nullptr;
  p.swallowed = false;
  PointerEventData e = eventData(p);
  Vector2 ui{e.uiX, e.uiY};
  // An open list takes a press on its items or its own box: it picks or closes, nothing else.
  // A press beside it closes it and goes on to what it lands on (an OK button in view).
  GameObject* hit = hitTest(ui);
  if (UIPopupList* list = openPopup()) {
    int item = list->itemAt(ui);
    if (item >= 0)
      list->select(item);
    else
      list->close();
    if (item >= 0 || hit == &list->gameObject()) {
      // Makes pointerUp ignore the matching release too, so no object gets half of a press.
      p.swallowed = true;
      return;
    }
    hit = hitTest(ui);  // closing may have changed what lies there
  }
  if (UIInput* in = selectedInput())
    if (!hit || hit != &in->gameObject()) in->deselect();
  if (!hit) return;
  // Stored before the dispatch, so pressedObject() already answers while the press handlers run.
  p.pressed = hit;
  engine_.dispatchPointerDown(*hit, e);
}

void UIModule::pointerMove(int id, Vector2 windowPixels) {
  PointerState& p = pointer(id);
  p.window = windowPixels;
  GameObject* held = p.pressed.get();
  if (!held || !held->activeInHierarchy()) return;
  PointerEventData e = eventData(p);
  // A handler may destroy the object; the reference then turns empty and the loop stops before
  // touching another of its components.
  Ref<GameObject> keep(held);
  for (Behaviour* b : held->GetComponents<Behaviour>()) {
    if (!keep) return;
    if (!b->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<UIPointerHandler*>(b)) engine_.guarded(b, "onUIDrag", [&] { h->onUIDrag(e); });
  }
}

void UIModule::pointerUp(int id, Vector2 windowPixels) {
  PointerState& p = pointer(id);
  p.window = windowPixels;
  GameObject* target = p.pressed.get();
  // The hold ends on every path below, including a swallowed press and an object that has since
  // become inactive.
  p.pressed = nullptr;
  if (p.swallowed) {
    p.swallowed = false;
    return;
  }
  if (!target || !target->activeInHierarchy()) return;
  PointerEventData e = eventData(p);
  // The pressed object must still be the topmost one: letting go over something that covers it
  // counts as outside.
  e.releasedInside = hitTest({e.uiX, e.uiY}) == target;
  engine_.dispatchPointerUp(*target, e);
}

GameObject* UIModule::pressedObject(int id) const {
  const PointerState* p = findPointer(id);
  return p ? p->pressed.get() : nullptr;
}

std::optional<Vector2> UIModule::pointerWindowPosition(int id) const {
  const PointerState* p = findPointer(id);
  // A pointer's entry stays after its release with the last position, so nullopt means an id that
  // has not been seen yet.
  if (!p) return std::nullopt;
  return p->window;
}

void UIModule::updateHover(PointerState& p) {
  // A pointer that holds an object hovers over nothing, so moving during a press ends the hover.
  GameObject* now = p.pressed ? nullptr : hitTest(windowToUI(letterbox(), p.window));
  GameObject* before = p.hovered.get();
  if (now == before) return;
  auto tell = [&](GameObject* g, bool over) {
    if (!g || !g->activeInHierarchy()) return;
    Ref<GameObject> keep(g);
    for (Behaviour* b : g->GetComponents<Behaviour>()) {
      if (!keep) return;
      if (!b->isActiveAndEnabled()) continue;
      if (auto* h = dynamic_cast<UIPointerHandler*>(b)) engine_.guarded(b, "onUIHover", [&] { h->onUIHover(over); });
    }
  };
  // Recorded before anyone is told; the object left behind hears about it before the one entered.
  p.hovered = now;
  tell(before, false);
  tell(now, true);
}

void UIModule::onInput() {
  const InputState& in = engine_.input();
  bool moved = false;
  for (const PointerEvent& e : in.pointerEvents()) {
    switch (e.type) {
      case PointerEvent::Type::Down: pointerDown(e.id, e.screen); break;
      case PointerEvent::Type::Move:
        pointerMove(e.id, e.screen);
        moved = moved || e.id == 0;
        break;
      case PointerEvent::Type::Up: pointerUp(e.id, e.screen); break;
    }
  }
  // Hover follows the first pointer, once a frame, while it holds nothing.
  if (moved) updateHover(pointer(0));
  // Looked up after the pointer events, so a press that changes the selection in this frame
  // decides which field gets these keys.
  if (UIInput* field = selectedInput()) {
    if (in.keyPressed(KeyCode::Backspace)) field->deleteBack();
    if (in.keyPressed(KeyCode::Return) || in.keyPressed(KeyCode::KeypadEnter)) field->submit();
  }
}

// ---- modal list and text entry ----

UIPopupList* UIModule::openPopup() const {
  UIPopupList* p = popup_.get();
  // A list or field that is disabled or destroyed reads as none, even if nobody cleared the
  // reference.
  return p && p->isActiveAndEnabled() ? p : nullptr;
}

void UIModule::setOpenPopup(UIPopupList* p) { popup_ = p; }

UIInput* UIModule::selectedInput() const {
  UIInput* in = input_.get();
  return in && in->isActiveAndEnabled() ? in : nullptr;
}

void UIModule::setSelectedInput(UIInput* in) { input_ = in; }

void UIModule::typeText(std::string_view text) {
  if (UIInput* in = selectedInput()) in->type(text);
}

// ---- mapping ----

std::optional<Vector2> UIModule::worldToUI(Vector3 world) const {
  Camera* cam = Camera::main();
  if (!cam) return std::nullopt;
  Vector3 s = cam->WorldToScreenPoint(world);
  // A point at or behind the camera has no place on the screen; the negated test also turns away a
  // NaN depth.
  if (!(s.z > 0) || !s.isFinite()) return std::nullopt;
  return screenToUI(letterbox(), {s.x, s.y});
}

std::optional<Rect> UIModule::boundsToUI(const Bounds& world) const {
  const Vector3 lo = world.min(), hi = world.max();
  constexpr float kFar = std::numeric_limits<float>::max();
  // An inside-out start, so the first corner sets both ends.
  Vector2 a{kFar, kFar}, b{-kFar, -kFar};
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose low or high on each axis: i = 5 is high x, low y, high z. One
    // corner that cannot be mapped gives up the whole rectangle.
    const std::optional<Vector2> p = worldToUI({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
    if (!p) return std::nullopt;
    a = {std::min(a.x, p->x), std::min(a.y, p->y)};
    b = {std::max(b.x, p->x), std::max(b.y, p->y)};
  }
  return Rect(a.x, a.y, b.x - a.x, b.y - a.y);
}

std::optional<Rect> UIModule::drawnRect(const GameObject& object, bool withLines) const {
  std::optional<Rect> out;
  for (Renderer* r : object.GetComponentsInChildren<Renderer>()) {
    if (!r->visible() || (!withLines && dynamic_cast<LineRenderer*>(r))) continue;
    const std::optional<Rect> one = boundsToUI(r->bounds());
    // A partial rectangle would mislead, so one renderer that cannot be mapped cancels the result;
    // an object with nothing visible also gives nullopt.
    if (!one) return std::nullopt;
    if (!out) {
      out = one;
      continue;
    }
    // Grows the result to hold both: x from 0 to 10 and from 5 to 20 becomes 0 to 20.
    const Vector2 lo{std::min(out->x, one->x), std::min(out->y, one->y)};
    const Vector2 hi{std::max(out->max().x, one->max().x), std::max(out->max().y, one->max().y)};
    out = Rect(lo.x, lo.y, hi.x - lo.x, hi.y - lo.y);
  }
  return out;
}

}  // namespace eng

namespace eng {

Rect UIModule::textInk(std::string_view text, int fontSize) const {
  if (textMeasure_) return textMeasure_(text, fontSize);
  // Without the renderer's fonts: a sans-serif line of that many characters.
  const float w = 0.62f * float(fontSize) * float(text.size()), h = 0.75f * float(fontSize);
  // Centred on the origin: five characters at size 20 give 62 by 15 starting at (-31, -7.5).
  // size() counts bytes, so a multi-byte UTF-8 character widens the estimate.
  return {-w / 2, -h / 2, w, h};
}

}  // namespace eng

/*
 * Lets keys and pads work UI controls by acting as virtual fingers. Enabled bindings register with
 * the module, which reads each one's input in onInput, compares it with the previous reading and
 * sends pointer down or up to the control's object. A stick also moves its finger through the UI
 * module while held. The previous reading and the held flag are separate, because a press can be
 * lost on a control that is off.
 */
#include "engine/ui/key_binding.h"

#include <algorithm>
#include <cmath>

#include "engine/core/gameobject.h"
#include "engine/physics/colliders.h"
#include "engine/ui/controls.h"
#include "engine/ui/letterbox.h"
#include "engine/ui/root.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/ui_space.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {

// Each row is button, up, left, down, right, the order keys() returns. A button binding reads only
// the first and a stick only the other four, so a row may use one key in both roles.
constexpr PlayerKeys kDefaultKeys[MaxPlayers] = {
    {KeyCode::A, KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D},
    {KeyCode::L, KeyCode::I, KeyCode::J, KeyCode::K, KeyCode::L},
    {KeyCode::V, KeyCode::UpArrow, KeyCode::LeftArrow, KeyCode::DownArrow, KeyCode::RightArrow},
    {KeyCode::UpArrow, KeyCode::Keypad8, KeyCode::Keypad4, KeyCode::Keypad2, KeyCode::Keypad6},
};
constexpr int kPointerBase = 1000;

// Players count from 1; a number out of range is treated as player 1.
int slot(int player) { return player >= 1 && player <= MaxPlayers ? player - 1 : 0; }
KeyCode orDefault(KeyCode k, KeyCode def) { return k == KeyCode::None ? def : k; }

// Whether a finger could press the control now: its object is active, and its touch area
// and button, where it has them, are enabled, and no group above it is switched off.
bool pressable(const GameObject& g) {
  if (!g.activeInHierarchy()) return false;
  if (auto* box = g.GetComponent<BoxCollider>(); box && !box->enabled()) return false;
  if (auto* button = g.GetComponent<UIButton>(); button && !button->isEnabled()) return false;
  return !CanvasGroup::blocksBelow(g);
}

}  // namespace

// Uses the widget's rectangle, else the touch box, else a point of no size at the object's
// position.
Rect controlRect(const GameObject& g) {
  if (auto* w = g.GetComponent<UIWidget>()) return w->uiRect();
  const Transform* root = nullptr;
  if (auto* r = UIRoot::of(g.transform())) root = &r->transform();
  UISpace space = UISpace::of(g.transform(), root);
  Vector3 c = space.point({}), size;
  if (auto* box = g.GetComponent<BoxCollider>()) {
    c = space.point(box->center);
    size = space.vector(box->size);
  }
  // A mirrored scale can make the size negative.
  float w = std::fabs(size.x), h = std::fabs(size.y);
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

const PlayerKeys& defaultKeys(int player) { return kDefaultKeys[slot(player)]; }

// ---- the component ----

PlayerKeys KeyBinding::keys() const {
  const PlayerKeys& d = defaultKeys(player);
  return {orDefault(key, d.button), orDefault(up, d.up), orDefault(left, d.left), orDefault(down, d.down),
          orDefault(right, d.right)};
}

int KeyBinding::pointerId() const {
  if (kind == ControlKind::Back) return kPointerBase + MaxPlayers * 2;
  // Player 2's stick gets 1000 + 2 + 1 = 1003. Back takes the number after the last player's stick
  // and is shared by all players.
  return kPointerBase + slot(player) * 2 + (kind == ControlKind::Stick ? 1 : 0);
}

void KeyBinding::engineEnable() {
  Behaviour::engineEnable();
  if (Engine* e = Engine::currentOrNull()) {
    // A second registration is ignored by add, so one key press cannot act twice through the same
    // binding.
    e->module<KeyBindings>().add(*this);
    registered_ = true;
  }
}

void KeyBinding::engineDisable() {
  if (Engine* e = registered_ ? Engine::currentOrNull() : nullptr)
    if (auto* m = e->findModule<KeyBindings>()) {
      // Releasing comes before removal and before the base class disables the behaviour.
      if (held_) m->release(*this);  // a control is never left pressed by a binding that went away
      m->remove(*this);
    }
  registered_ = false;
  held_ = false;
  Behaviour::engineDisable();
}

// ---- the module ----

KeyBindings::KeyBindings(Engine& engine) : engine_(engine) {}

void KeyBindings::setPad(int player, const Pad& pad) { pads_[static_cast<size_t>(slot(player))] = pad; }
const KeyBindings::Pad& KeyBindings::pad(int player) const { return pads_[static_cast<size_t>(slot(player))]; }

void KeyBindings::add(KeyBinding& b) {
  if (std::find(bindings_.begin(), bindings_.end(), &b) != bindings_.end()) return;
  bindings_.push_back(&b);
  Vector2 stick;
  b.inputWasDown_ = inputDown(b, stick);  // a key already held is no press
}
void KeyBindings::remove(KeyBinding& b) { std::erase(bindings_, &b); }

bool KeyBindings::inputDown(const KeyBinding& b, Vector2& stick) const {
  const InputState& in = engine_.input();
  const PlayerKeys k = b.keys();
  // Back listens to its own key, or Escape, and to the start button of every connected pad,
  // whatever the player.
  if (b.kind == ControlKind::Back)
    return in.key(orDefault(b.key, KeyCode::Escape)) ||
           std::any_of(pads_.begin(), pads_.end(), [](const Pad& p) { return p.connected && p.start; });
  const Pad& p = pad(b.player);
  if (b.kind == ControlKind::Button) return in.key(k.button) || (p.connected && p.pressed);
  // Opposite keys cancel to zero, which counts as not down and releases the stick. Keys and pad
  // add up before clamping: 1 from a key and 0.5 from the pad give 1.
  stick = {float(in.key(k.right)) - float(in.key(k.left)), float(in.key(k.up)) - float(in.key(k.down))};
  if (p.connected) stick += p.stick;
  stick = {Mathf::Clamp(stick.x, -1.0f, 1.0f), Mathf::Clamp(stick.y, -1.0f, 1.0f)};
  return stick.x != 0 || stick.y != 0;
}

void KeyBindings::onInput() {
  // The calls made below can enable or disable bindings. The loop therefore walks a copy and looks
  // each pointer up in the live list before using it; bindings added meanwhile wait for the next
  // round.
  snapshot_.assign(bindings_.begin(), bindings_.end());
  for (KeyBinding* b : snapshot_) {
    if (std::find(bindings_.begin(), bindings_.end(), b) == bindings_.end()) continue;  // gone meanwhile
    Vector2 stick;
    bool down = inputDown(*b, stick);
    bool wasDown = b->inputWasDown_;
    // Recorded even if the press is then lost, so a control enabled while the key is down needs
    // the key released and pressed again.
    b->inputWasDown_ = down;
    // Only a fresh press counts, as only a fresh touch would.
    if (down && !wasDown && !b->held_)
      press(*b, stick);
    else if (!down && b->held_)
      release(*b);
    else if (down && b->held_ && b->kind == ControlKind::Stick)
      moveFinger(*b, stick);
  }
}

PointerEventData KeyBindings::eventAt(KeyBinding& b) const {
  // The event carries the control's centre even for a stick; its deflection goes through
  // moveFinger only.
  Vector2 centre = controlRect(b.gameObject()).center();
  Vector2 window = uiToWindow(letterbox(engine_.input().screenWidth(), engine_.input().screenHeight()), centre);
  PointerEventData e;
  e.pointerId = b.pointerId();
  e.screenX = window.x;
  e.screenY = window.y;
  e.uiX = centre.x;
  e.uiY = centre.y;
  return e;
}

void KeyBindings::press(KeyBinding& b, Vector2 stick) {
  GameObject& g = b.gameObject();
  if (!pressable(g)) return;  // a press that finds the control off is lost, as a tap would be
  // Set before the dispatch, so a handler that disables this binding gets the matching release.
  // The test after the dispatch then keeps the stick from moving.
  b.held_ = true;
  if (b.kind == ControlKind::Stick) moveFinger(b, {0, 0});  // the finger lands on the centre
  engine_.dispatchPointerDown(g, eventAt(b));
  if (b.kind == ControlKind::Stick && b.held_) moveFinger(b, stick);
}

void KeyBindings::release(KeyBinding& b) {
  // Cleared first, so a handler that disables the binding does not release it twice. There is no
  // pressable test here: a control switched off while held still gets its pointer up.
  b.held_ = false;
  if (b.kind == ControlKind::Stick) moveFinger(b, {0, 0});
  engine_.dispatchPointerUp(b.gameObject(), eventAt(b));
}

// A stick's virtual finger: its position is what the UI reports for the binding's pointer.
void KeyBindings::moveFinger(KeyBinding& b, Vector2 stick) {
  UIModule* ui = engine_.findModule<UIModule>();
  if (!ui) return;
  Rect r = controlRect(b.gameObject());
  // Full deflection at a reach of 1 ends on the edge: a control 200 wide with stick.x at 0.5 puts
  // the finger 50 units right of the centre.
  Vector2 at = r.center() + Vector2{stick.x * r.width * 0.5f * b.reach, stick.y * r.height * 0.5f * b.reach};
  ui->pointerMove(b.pointerId(), uiToWindow(ui->letterbox(), at));
}

}  // namespace eng

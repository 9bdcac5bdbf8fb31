/*
 * Turns queued key and pointer events into the state game code reads during one frame. The
 * platform calls only append to queues; beginFrame drains them, holding back an event that would
 * change the same key or pointer twice in a frame. Keys are applied before pointers, and pointer 0
 * also writes the Mouse0 entries of the same key tables. The static accessors at the end read the
 * current engine's InputState and keep nothing themselves.
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"

namespace eng {

// ---- key names ----
namespace {
// The position in this table is the KeyCode value, so the order must match the enum exactly.
const char* const kKeyNames[] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R", "S", "T",
    "U", "V", "W", "X", "Y", "Z", "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6",
    "Alpha7", "Alpha8", "Alpha9", "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4", "Keypad5", "Keypad6",
    "Keypad7", "Keypad8", "Keypad9", "KeypadEnter", "KeypadPlus", "KeypadMinus", "UpArrow", "DownArrow",
    "LeftArrow", "RightArrow", "Space", "Return", "Escape", "Backspace", "Tab", "LeftShift", "RightShift",
    "LeftControl", "RightControl", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Mouse0", "Mouse1", "Mouse2"};
// Catches a missing or extra name, but not two names in swapped order.
static_assert(sizeof(kKeyNames) / sizeof(kKeyNames[0]) == static_cast<size_t>(KeyCode::Count));

// The casts matter because std::tolower is undefined for negative char values.
bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
  // Starts at 1, so "None" is not accepted as the name of a key.
  for (size_t i = 1; i < static_cast<size_t>(KeyCode::Count); ++i)
    if (equalsNoCase(name, kKeyNames[i])) return static_cast<KeyCode>(i);
  if (equalsNoCase(name, "Up")) return KeyCode::UpArrow;
  if (equalsNoCase(name, "Down")) return KeyCode::DownArrow;
  if (equalsNoCase(name, "Left")) return KeyCode::LeftArrow;
  if (equalsNoCase(name, "Right")) return KeyCode::RightArrow;
  if (equalsNoCase(name, "Enter")) return KeyCode::Return;
  if (equalsNoCase(name, "Back")) return KeyCode::Escape;
  // A single digit means the number row: "7" gives Alpha0 + 7, which is Alpha7. This needs the
  // Alpha codes to stay consecutive.
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
    return static_cast<KeyCode>(static_cast<size_t>(KeyCode::Alpha0) + (name[0] - '0'));
  return std::nullopt;
}
const char* keyCodeName(KeyCode k) {
  size_t i = static_cast<size_t>(k);
  return i < static_cast<size_t>(KeyCode::Count) ? kKeyNames[i] : "None";
}

// ---- state ----

void InputState::keyDown(KeyCode k) { keyQueue_.push_back({k, true}); }
void InputState::keyUp(KeyCode k) { keyQueue_.push_back({k, false}); }
void InputState::pointerDown(int id, Vector2 s) { pointerQueue_.push_back({PointerEvent::Type::Down, id, s}); }
void InputState::pointerMove(int id, Vector2 s) { pointerQueue_.push_back({PointerEvent::Type::Move, id, s}); }
void InputState::pointerUp(int id, Vector2 s) { pointerQueue_.push_back({PointerEvent::Type::Up, id, s}); }

// Clears the one-frame tables but not held_, which carries over until a release arrives.
void InputState::beginFrame() {
  down_.fill(false);
  up_.fill(false);
  changed_.fill(false);
  waiting_.fill(false);
  // A key's second change in a frame waits for the next one, and so does all that follows it.
  size_t kept = 0;
  for (const KeyEvent& e : keyQueue_) {
    size_t i = idx(e.k);
    // Down, up, down queued for a released key become a press in this frame, a release in the next
    // and a press in the third. A repeated down for a held key is no change, so it does not wait.
    if (!waiting_[i] && changed_[i] && held_[i] != e.down) waiting_[i] = true;
    if (waiting_[i]) {
      // Compacts the queue in place: kept never passes the element being read, and waiting events
      // keep their order.
      keyQueue_[kept++] = e;
      continue;
    }
    if (e.down) {
      if (!held_[i]) down_[i] = changed_[i] = true;
      held_[i] = true;
    } else {
      if (held_[i]) up_[i] = changed_[i] = true;
      held_[i] = false;
    }
  }
  keyQueue_.erase(keyQueue_.begin() + static_cast<std::ptrdiff_t>(kept), keyQueue_.end());
  // Pointers likewise: after a down or up, the same pointer's next down or up waits a frame.
  frameEvents_.clear();
  changedPointers_.clear();
  waitingPointers_.clear();
  auto listed = [](const std::vector<int>& v, int id) { return std::find(v.begin(), v.end(), id) != v.end(); };
  kept = 0;
  for (const PointerEvent& e : pointerQueue_) {
    bool change = e.type != PointerEvent::Type::Move;
    // Unlike keys, any second down or up counts, whatever the pointer's state. From down, move,
    // up, move, this frame takes the first two; the up and the move after it wait, so the later
    // move cannot overtake the release.
    if (change && listed(changedPointers_, e.id) && !listed(waitingPointers_, e.id)) waitingPointers_.push_back(e.id);
    if (listed(waitingPointers_, e.id)) {
      pointerQueue_[kept++] = e;
      continue;
    }
    if (change) changedPointers_.push_back(e.id);
    frameEvents_.push_back(e);
  }
  pointerQueue_.erase(pointerQueue_.begin() + static_cast<std::ptrdiff_t>(kept), pointerQueue_.end());
  // Touches: drop ended ones, age the rest, then apply this frame's events.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == Touch::Phase::Ended; });
  // Stationary is the default for a touch that gets no event this frame; the events below may
  // replace it.
  for (auto& t : touches_) t.phase = Touch::Phase::Stationary;
  for (auto& e : frameEvents_) {
    // Flips the y axis from top left to bottom left: on a screen 720 high, y = 20 becomes 700.
    Vector2 p{e.screen.x, static_cast<float>(screenH_) - e.screen.y};
    mouse_ = p;
    Touch* t = nullptr;
    for (auto& x : touches_)
      if (x.fingerId == e.id) t = &x;
    size_t mouse = idx(KeyCode::Mouse0);
    switch (e.type) {
      case PointerEvent::Type::Down:
        if (!t) { touches_.push_back({e.id, p, Touch::Phase::Began}); }
        // The held_ test keeps a Mouse0 already held by a key event from being reported as pressed
        // again.
        if (e.id == 0) { if (!held_[mouse]) down_[mouse] = true; held_[mouse] = true; }
        break;
      case PointerEvent::Type::Move:
        if (t) {
          t->position = p;
          // A touch that began this frame stays Began even if it moved, so code polling the phase
          // does not miss its start.
          if (t->phase != Touch::Phase::Began) t->phase = Touch::Phase::Moved;
        }
        break;
      case PointerEvent::Type::Up:
        // An ended touch stays listed for this frame and is dropped by the next beginFrame. Its up
        // cannot share a frame with its down, so Ended never overwrites Began.
        if (t) { t->position = p; t->phase = Touch::Phase::Ended; }
        if (e.id == 0) { if (held_[mouse]) up_[mouse] = true; held_[mouse] = false; }
        break;
    }
  }
}

// ---- facade ----

static InputState& I() { return Engine::current().input(); }
bool Input::GetKey(KeyCode k) { return I().key(k); }
bool Input::GetKeyDown(KeyCode k) { return I().keyPressed(k); }
bool Input::GetKeyUp(KeyCode k) { return I().keyReleased(k); }
bool Input::GetDevKeyDown(KeyCode k) { return Engine::current().config().devKeys && I().keyPressed(k); }
bool Input::GetDevKey(KeyCode k) { return Engine::current().config().devKeys && I().key(k); }
bool Input::GetDevKeyUp(KeyCode k) { return Engine::current().config().devKeys && I().keyReleased(k); }
// Button numbers outside 0 to 2 are read as button 0.
static KeyCode mouseKey(int b) { return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + (b < 0 || b > 2 ? 0 : b)); }
bool Input::GetMouseButton(int b) { return I().key(mouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return I().keyPressed(mouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return I().keyReleased(mouseKey(b)); }
Vector3 Input::mousePosition() { return Vector3(I().mousePosition()); }
int Input::touchCount() { return static_cast<int>(I().touches().size()); }
// An index out of range returns a default Touch, with finger 0 and phase Began, so compare the
// index with touchCount first.
Touch Input::GetTouch(int i) {
  auto& t = I().touches();
  return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
int Screen::width() { return I().screenWidth(); }
int Screen::height() { return I().screenHeight(); }

}  // namespace eng

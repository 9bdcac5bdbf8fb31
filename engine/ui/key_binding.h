// Keys and game controllers for the controls players hold in a match. A KeyBinding on a
// control (an on-screen button or joystick) presses it while its key is held, so up to four
// people share one keyboard; each game controller drives one player's controls, players
// numbered in the order the controllers connect.
#pragma once

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/math.h"

namespace eng {

// ---- the default keys ----
struct PlayerKeys {
  KeyCode button;                 // one-button games
  KeyCode up, left, down, right;  // joystick games
};
inline constexpr int MaxPlayers = 4;
// Players 1-4: buttons on A, L, V and Up-arrow; joysticks on WASD, IJKL, the arrow keys and
// the numeric keypad (8 4 2 6). Players outside 1-4 get player 1's keys.
const PlayerKeys& defaultKeys(int player);
// A control's rectangle in UI units: its widget's, else its touch area's.
Rect controlRect(const GameObject& g);

// ---- the component ----
// Back: the way out of play for everyone at once, Escape (or `key`) and the Start button of
// any connected controller, whoever holds it.
enum class ControlKind { Button, Stick, Back };

class KeyBinding : public Behaviour {
  ENG_COMPONENT(KeyBinding)

  KeyBinding() = default;
  // A copy takes the settings, not whether the original is held.
  KeyBinding(const KeyBinding& o)
      : Behaviour(o), player(o.player), kind(o.kind), key(o.key), up(o.up), left(o.left), down(o.down),
        right(o.right), reach(o.reach) {}

  int player = 1;  // 1-4: whose keys and controller
  ControlKind kind = ControlKind::Button;
  // KeyCode::None takes the player's default.
  KeyCode key = KeyCode::None;
  KeyCode up = KeyCode::None, left = KeyCode::None, down = KeyCode::None, right = KeyCode::None;
  // Sticks: how far a full push moves the virtual finger from the centre, in halves of
  // the control's size. The UI reports the finger's position for pointerId().
  float reach = 1;

  PlayerKeys keys() const;  // the keys in effect
  bool held() const { return held_; }
  // The pointer id its presses carry (distinct from the mouse and fingers).
  int pointerId() const;

  bool wantsFrameCalls() const override { return false; }

 protected:
  void engineEnable() override;
  void engineDisable() override;

 private:
  friend class KeyBindings;
  bool held_ = false;          // the control is pressed by this binding
  bool inputWasDown_ = false;  // its keys or pad were down last frame
  bool registered_ = false;
};

// ---- the module: keys and pads to presses ----
class KeyBindings final : public EngineModule {
 public:
  explicit KeyBindings(Engine& engine);

  // A game controller's state for one player (the window feeds these; tests may too).
  struct Pad {
    bool connected = false;
    bool pressed = false;  // any face button
    bool start = false;    // the Start (menu) button
    Vector2 stick{};       // left stick or d-pad, each axis -1..1, y up
  };
  void setPad(int player, const Pad& pad);
  const Pad& pad(int player) const;

  void onInput() override;

  void add(KeyBinding& b);
  void remove(KeyBinding& b);

 private:
  friend class KeyBinding;
  bool inputDown(const KeyBinding& b, Vector2& stick) const;
  PointerEventData eventAt(KeyBinding& b) const;
  void press(KeyBinding& b, Vector2 stick);
  void release(KeyBinding& b);
  void moveFinger(KeyBinding& b, Vector2 stick);

  Engine& engine_;
  std::array<Pad, MaxPlayers> pads_{};
  std::vector<KeyBinding*> bindings_, snapshot_;
};

}  // namespace eng

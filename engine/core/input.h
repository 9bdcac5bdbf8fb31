// Input state for one frame: keys by code, the back key, pointers and touches.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

// ---- key codes ----
enum class KeyCode : uint16_t {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
  KeypadEnter, KeypadPlus, KeypadMinus,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Return, Escape, Backspace, Tab, LeftShift, RightShift, LeftControl, RightControl,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Mouse0, Mouse1, Mouse2,
  Count
};
// "A", "UpArrow", "Keypad8", "Escape", "Space", "F3", … (case-insensitive).
std::optional<KeyCode> keyCodeFromName(std::string_view name);
const char* keyCodeName(KeyCode k);

// ---- pointer events queued for the UI to route ----
struct PointerEvent {
  enum class Type { Down, Move, Up } type;
  int id = 0;
  Vector2 screen;  // window pixels, origin top left
};

struct Touch {
  int fingerId = 0;
  Vector2 position;  // window pixels, origin bottom left (as games expect)
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
};

// ---- the state the platform feeds and game code reads ----
class InputState {
 public:
  // Platform side: queue events; they take effect at the start of the next frame. A key or
  // pointer changes at most once a frame: a down and up queued together are a press this
  // frame and a release the next, so every press counts, however short.
  void keyDown(KeyCode k);
  void keyUp(KeyCode k);
  void pointerDown(int id, Vector2 screen);
  void pointerMove(int id, Vector2 screen);
  void pointerUp(int id, Vector2 screen);
  void setScreenSize(int w, int h) { screenW_ = w; screenH_ = h; }

  // Engine side: apply the queue at the start of a frame.
  void beginFrame();

  bool key(KeyCode k) const { return held_[idx(k)]; }
  bool keyPressed(KeyCode k) const { return down_[idx(k)]; }
  bool keyReleased(KeyCode k) const { return up_[idx(k)]; }
  const std::vector<PointerEvent>& pointerEvents() const { return frameEvents_; }
  const std::vector<Touch>& touches() const { return touches_; }
  Vector2 mousePosition() const { return mouse_; }
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }

 private:
  static size_t idx(KeyCode k) { return static_cast<size_t>(k); }
  struct KeyEvent { KeyCode k; bool down; };
  std::vector<KeyEvent> keyQueue_;
  std::vector<PointerEvent> pointerQueue_, frameEvents_;
  std::array<bool, static_cast<size_t>(KeyCode::Count)> held_{}, down_{}, up_{};
  std::array<bool, static_cast<size_t>(KeyCode::Count)> changed_{}, waiting_{};  // this frame's
  std::vector<int> changedPointers_, waitingPointers_;                           // this frame's
  std::vector<Touch> touches_;
  Vector2 mouse_;
  int screenW_ = 1280, screenH_ = 720;
};

// ---- game-facing access to the current engine's input ----
class Input {
 public:
  static bool GetKey(KeyCode k);
  static bool GetKeyDown(KeyCode k);
  static bool GetKeyUp(KeyCode k);
  // Developer keys (cheats): GetKeyDown, GetKey and GetKeyUp when the engine runs with
  // devKeys, else false.
  static bool GetDevKeyDown(KeyCode k);
  static bool GetDevKey(KeyCode k);
  static bool GetDevKeyUp(KeyCode k);
  static bool GetMouseButton(int b);
  static bool GetMouseButtonDown(int b);
  static bool GetMouseButtonUp(int b);
  static Vector3 mousePosition();  // pixels, origin bottom left
  static int touchCount();
  static Touch GetTouch(int i);
};

class Screen {
 public:
  static int width();
  static int height();
};

}  // namespace eng

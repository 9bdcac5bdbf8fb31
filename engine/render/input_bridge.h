// SDL events into the engine: keys by code (Escape and the back button are the back key),
// the mouse and touches as pointers in picture pixels (the letterbox taken off), game
// controllers as players' pads in the order they connect, and the window's size as the
// engine's screen size.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/ui/key_binding.h"
#include "engine/render/viewport.h"

// SDL's own names, so that including this header does not pull SDL in.
union SDL_Event;
struct _SDL_GameController;

namespace eng {

// SDL's key codes, joystick instance ids and finger ids.
using SdlKeycode = std::int32_t;
using SdlJoystickId = std::int32_t;
using SdlFingerId = std::int64_t;

// ---- keys ----
// The engine's code for an SDL key, or nothing for keys the game does not use.
std::optional<KeyCode> keyCodeFromSdl(SdlKeycode key);

// ---- the bridge ----
class InputBridge {
 public:
  explicit InputBridge(Engine& engine);
  ~InputBridge();
  InputBridge(const InputBridge&) = delete;
  InputBridge& operator=(const InputBridge&) = delete;

  // The window's size in pixels; the engine's screen becomes the 16:9 picture inside it.
  void setWindowSize(int width, int height);
  const GameViewport& viewport() const { return viewport_; }

  // What the window itself must do about an event.
  enum class Action { None, Quit, ToggleStats };
  Action handle(const SDL_Event& e);

  // Controllers in connection order: the player (1-4) of an SDL joystick id, or 0.
  int playerOf(SdlJoystickId id) const;

 private:
  struct Finger {
    SdlFingerId id;
    int pointer;
  };
  struct Pad {
    SdlJoystickId id = -1;
    _SDL_GameController* controller = nullptr;
    int buttons = 0;  // face buttons held
    Vector2 axis;     // left stick
    int dpad = 0;     // bits: up, down, left, right
    bool start = false;
  };
  Vector2 toGame(float windowX, float windowY) const;
  void padAdded(int deviceIndex);
  void padRemoved(SdlJoystickId id);
  void padChanged(int slot);
  int pointerFor(SdlFingerId id, bool create);

  Engine& engine_;
  int windowW_ = 1280, windowH_ = 720;
  GameViewport viewport_;
  std::vector<Finger> fingers_;
  std::array<Pad, MaxPlayers> pads_{};
};

}  // namespace eng

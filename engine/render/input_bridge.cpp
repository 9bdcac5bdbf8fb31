/*
 * Turns SDL events into the engine's input state: keys, pointers, typed text and controller pads.
 * The caller passes each event to handle(), which updates the engine and returns an action only
 * for what the caller must do itself, quitting or toggling the stats. Mouse and touch positions go
 * through the viewport that setWindowSize() last worked out, so a size change has to be handled
 * before the positions that follow it. Controller events first change a stored pad, then
 * padChanged() sends that pad's whole state to KeyBindings.
 */
#include "engine/render/input_bridge.h"

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "engine/ui/ui_module.h"

namespace eng {

// The bridge's own type names must be exactly SDL's, or ids and key codes could be cut short or
// change sign on the way through; a mismatch stops the build.
static_assert(std::is_same_v<SdlKeycode, SDL_Keycode> && std::is_same_v<SdlJoystickId, SDL_JoystickID> &&
              std::is_same_v<SdlFingerId, SDL_FingerID>);

namespace {

struct KeyPair {
  SDL_Keycode sdl;
  KeyCode key;
};
// Keys outside the letter and digit runs. Two SDL keys may share one engine key, as Android's back
// button and Escape do.
constexpr KeyPair kKeys[] = {
    {SDLK_KP_0, KeyCode::Keypad0},       {SDLK_KP_1, KeyCode::Keypad1},      {SDLK_KP_2, KeyCode::Keypad2},
    {SDLK_KP_3, KeyCode::Keypad3},       {SDLK_KP_4, KeyCode::Keypad4},      {SDLK_KP_5, KeyCode::Keypad5},
    {SDLK_KP_6, KeyCode::Keypad6},       {SDLK_KP_7, KeyCode::Keypad7},      {SDLK_KP_8, KeyCode::Keypad8},
    {SDLK_KP_9, KeyCode::Keypad9},       {SDLK_KP_ENTER, KeyCode::KeypadEnter}, {SDLK_KP_PLUS, KeyCode::KeypadPlus},
    {SDLK_KP_MINUS, KeyCode::KeypadMinus}, {SDLK_UP, KeyCode::UpArrow},      {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},     {SDLK_RIGHT, KeyCode::RightArrow},  {SDLK_SPACE, KeyCode::Space},
    {SDLK_RETURN, KeyCode::Return},      {SDLK_ESCAPE, KeyCode::Escape},     {SDLK_AC_BACK, KeyCode::Escape},
    {SDLK_BACKSPACE, KeyCode::Backspace}, {SDLK_TAB, KeyCode::Tab},          {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},  {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_F1, KeyCode::F1},   {SDLK_F2, KeyCode::F2},   {SDLK_F3, KeyCode::F3},   {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},   {SDLK_F6, KeyCode::F6},   {SDLK_F7, KeyCode::F7},   {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},   {SDLK_F10, KeyCode::F10}, {SDLK_F11, KeyCode::F11}, {SDLK_F12, KeyCode::F12},
};

// Stick travel below this share of the full range counts as none.
constexpr float kDeadZone = 0.2f;
// Single bits, so a diagonal is a sum: up and right held together are 1 + 8 = 9.
constexpr int kUp = 1, kDown = 2, kLeft = 4, kRight = 8;

bool faceButton(Uint8 b) {
  return b == SDL_CONTROLLER_BUTTON_A || b == SDL_CONTROLLER_BUTTON_B || b == SDL_CONTROLLER_BUTTON_X ||
         b == SDL_CONTROLLER_BUTTON_Y || b == SDL_CONTROLLER_BUTTON_LEFTSHOULDER ||
         b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
}
int dpadBit(Uint8 b) {
  return b == SDL_CONTROLLER_BUTTON_DPAD_UP ? kUp : b == SDL_CONTROLLER_BUTTON_DPAD_DOWN ? kDown
         : b == SDL_CONTROLLER_BUTTON_DPAD_LEFT ? kLeft : b == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? kRight : 0;
}
// Scales a raw axis to -1..1. The lowest value, -32768, divides to slightly under -1, hence the
// clamp. Values past the dead zone aren't rescaled: 6000 gives 0.18 and becomes 0, while 8192
// stays 0.25.
float axisValue(Sint16 v) {
  float f = std::max(-1.0f, float(v) / 32767.0f);
  return std::fabs(f) < kDeadZone ? 0.0f : f;
}

}  // namespace

// Letters and digits map by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9 consecutive:
// SDLK_c is A + 2. Other keys are looked up in the table, and one in neither gives nullopt.
std::optional<KeyCode> keyCodeFromSdl(SdlKeycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  for (const KeyPair& p : kKeys)
    if (p.sdl == key) return p.key;
  return std::nullopt;
}

// Applies the default size at once, so the viewport is set before the first event.
InputBridge::InputBridge(Engine& engine) : engine_(engine) { setWindowSize(windowW_, windowH_); }

// A removed pad has its controller reset to null, so none is closed twice.
InputBridge::~InputBridge() {
  for (Pad& p : pads_)
    if (p.controller) SDL_GameControllerClose(p.controller);
}

// The engine's screen size is the viewport's, not the window's. The window size is kept as well,
// because touch positions are scaled by it.
void InputBridge::setWindowSize(int width, int height) {
  windowW_ = width;
  windowH_ = height;
  viewport_ = gameViewport(width, height);
  engine_.input().setScreenSize(viewport_.width, viewport_.height);
}

Vector2 InputBridge::toGame(float x, float y) const { return windowToGame(viewport_, {x, y}); }

// Gives a finger the lowest pointer number from 1 up that no other finger holds. With 1 and 2
// down, lifting the first frees 1 for the next touch. Without create, an unknown finger gives -1.
int InputBridge::pointerFor(SdlFingerId id, bool create) {
  for (const Finger& f : fingers_)
    if (f.id == id) return f.pointer;
  if (!create) return -1;
  int pointer = 1;  // 0 is the mouse
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](const Finger& f) { return f.pointer == pointer; })) ++pointer;
  fingers_.push_back({id, pointer});
  return pointer;
}

InputBridge::Action InputBridge::handle(const SDL_Event& e) {
  InputState& in = engine_.input();
  switch (e.type) {
    case SDL_QUIT: return Action::Quit;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) setWindowSize(e.window.data1, e.window.data2);
      return Action::None;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat would otherwise count as new presses of a held key.
      if (e.key.repeat) return Action::None;
      auto k = keyCodeFromSdl(e.key.keysym.sym);
      if (!k) return Action::None;
      if (e.type == SDL_KEYDOWN) {
        in.keyDown(*k);
        // The key press still reaches the engine as well as toggling the stats.
        if (*k == KeyCode::F3) return Action::ToggleStats;
      } else {
        in.keyUp(*k);
      }
      return Action::None;
    }
    case SDL_TEXTINPUT:
      if (auto* ui = engine_.findModule<UIModule>()) ui->typeText(e.text.text);
      return Action::None;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return Action::None;  // the touch itself comes too
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (e.button.button == SDL_BUTTON_LEFT) {
        Vector2 p = toGame(float(e.button.x), float(e.button.y));
        // The left button is pointer 0, while the right and middle ones are passed on as keys
        // without a position.
        down ? in.pointerDown(0, p) : in.pointerUp(0, p);
      } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
        KeyCode k = e.button.button == SDL_BUTTON_RIGHT ? KeyCode::Mouse1 : KeyCode::Mouse2;
        down ? in.keyDown(k) : in.keyUp(k);
      }
      return Action::None;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) in.pointerMove(0, toGame(float(e.motion.x), float(e.motion.y)));
      return Action::None;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a touch going down may claim a pointer; a move or lift of an unknown finger is
      // dropped.
      int pointer = pointerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (pointer < 0) return Action::None;
      // SDL gives touch positions as 0..1 of the window, so they become window pixels before the
      // mapping to the game.
      Vector2 p = toGame(e.tfinger.x * float(windowW_), e.tfinger.y * float(windowH_));
      if (e.type == SDL_FINGERDOWN) in.pointerDown(pointer, p);
      if (e.type == SDL_FINGERMOTION) in.pointerMove(pointer, p);
      if (e.type == SDL_FINGERUP) {
        in.pointerUp(pointer, p);
        // Forgetting the finger frees its pointer number for a later touch.
        std::erase_if(fingers_, [&](const Finger& f) { return f.id == e.tfinger.fingerId; });
      }
      return Action::None;
    }
    // Here SDL's "which" is a device index, but in the removal, button and axis events it is an
    // instance id.
    case SDL_CONTROLLERDEVICEADDED: padAdded(e.cdevice.which); return Action::None;
    case SDL_CONTROLLERDEVICEREMOVED: padRemoved(e.cdevice.which); return Action::None;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION: {
      int player = playerOf(e.type == SDL_CONTROLLERAXISMOTION ? e.caxis.which : e.cbutton.which);
      if (player == 0) return Action::None;
      Pad& p = pads_[static_cast<size_t>(player - 1)];
      if (e.type == SDL_CONTROLLERAXISMOTION) {
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) p.axis.x = axisValue(e.caxis.value);
        // SDL's y axis grows downwards; negated, up is positive, as for the d-pad.
        if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) p.axis.y = -axisValue(e.caxis.value);
      } else {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        // Counts the held buttons, so with A and B down, releasing A leaves 1 and the pad stays
        // pressed. The floor of 0 absorbs a release whose press was not counted.
        if (faceButton(e.cbutton.button)) p.buttons = std::max(0, p.buttons + (down ? 1 : -1));
        if (int bit = dpadBit(e.cbutton.button)) p.dpad = down ? (p.dpad | bit) : (p.dpad & ~bit);
        if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) p.start = down;
      }
      padChanged(player - 1);
      return Action::None;
    }
    default: return Action::None;
  }
}

// ---- controllers ----

int InputBridge::playerOf(SdlJoystickId id) const {
  // Players count from 1 and slots from 0, which leaves 0 to mean that no seated pad has this id.
  for (size_t i = 0; i < pads_.size(); ++i)
    if (pads_[i].controller && pads_[i].id == id) return static_cast<int>(i) + 1;
  return 0;
}

void InputBridge::padAdded(int deviceIndex) {
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // The lowest free player takes it, so players follow the order controllers connect in.
  auto free = std::find_if(pads_.begin(), pads_.end(), [](const Pad& p) { return !p.controller; });
  if (playerOf(id) || free == pads_.end()) {  // known already (SDL may say so twice), or no seat left
    // SDL counts opens of the same controller, so this undoes only the open above and a seated pad
    // keeps working.
    SDL_GameControllerClose(c);
    return;
  }
  *free = Pad{id, c, 0, {}, 0, false};
  padChanged(static_cast<int>(free - pads_.begin()));
}

void InputBridge::padRemoved(SdlJoystickId id) {
  int player = playerOf(id);
  if (!player) return;
  Pad& p = pads_[static_cast<size_t>(player - 1)];
  SDL_GameControllerClose(p.controller);
  // Empties the slot without moving the others, so the remaining players keep their numbers and
  // the next controller can take this one.
  p = Pad{};
  engine_.module<KeyBindings>().setPad(player, {});
}

void InputBridge::padChanged(int slot) {
  const Pad& p = pads_[static_cast<size_t>(slot)];
  KeyBindings::Pad out;
  out.connected = p.controller != nullptr;
  out.pressed = p.buttons > 0;
  out.start = p.start;
  out.stick = p.axis;
  // A held d-pad direction overrides the stick on its own axis only. The later test wins when
  // opposites are held: down over up, right over left.
  if (p.dpad & kUp) out.stick.y = 1;
  if (p.dpad & kDown) out.stick.y = -1;
  if (p.dpad & kLeft) out.stick.x = -1;
  if (p.dpad & kRight) out.stick.x = 1;
  engine_.module<KeyBindings>().setPad(slot + 1, out);
}

}  // namespace eng

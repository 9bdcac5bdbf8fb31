/*
 * Builds on-screen sticks for up to four seats and connects them to the pawns they drive. For each
 * seat a touch area, a translucent base, a knob and a key caption are assembled, and one widget
 * serves finger, keys and controller. The four-seat builder places a stick in each seat's corner,
 * registers the canvas with the match controller and binds press and release to the seat's pawn.
 * It expects the HUD to be built first, because it moves the HUD's tutorial marks onto the sticks.
 */
#include "assets/scenes/kit/joystick.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/active_link.h"
#include "engine/physics/colliders.h"
#include "engine/ui/canvas_rect.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/widgets.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/joystick_pawn.h"
#include "game/minigames/joystick/tovel_joystick.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/ui_build.h"

namespace assets {

namespace {

using eng::Color;
using eng::Vector2;

struct SeatLook {
  Color color;
  const char* keys;  // what the frame's caption names
};
// Indexed by seat minus one, in the seat order blue, red, green, yellow; the key names are only
// caption text and bind nothing.
constexpr std::array<SeatLook, kSeatCount> kSeats = {{
    {Color::FromBytes(62, 122, 194), "W A S D"},
    {Color::FromBytes(212, 56, 35), "I J K L"},
    {Color::FromBytes(59, 248, 6), "ARROWS"},
    {Color::FromBytes(240, 248, 6), "NUM 8 4 2 6"},
}};

eng::GameObject* uiObject(const std::string& name, eng::Transform& parent, Vector2 at) {
  eng::GameObject* g = eng::GameObject::Create(name, &parent);
  g->layer = eng::UILayer;
  g->transform().setLocalPosition({at.x, at.y, 0});
  return g;
}

constexpr float kScreenHalfHeight = 360, kEdgeGap = 6;
constexpr float kCaptionHeight = 30;

// Adds a square sprite of the given side and returns it, so a caller can still change one
// dimension, as the caption's plate does.
eng::UISprite* disc(eng::GameObject& g, const char* sprite, float side, Color c, int depth) {
  auto* s = g.AddComponent<eng::UISprite>();
  s->spriteName = sprite;
  s->width = s->height = side;
  s->color = c;
  s->depth = depth;
  return s;
}

}  // namespace

JoystickSeat buildJoystick(eng::Transform& parent, int seat, Vector2 at) {
  // A seat outside 1 to 4 is built as seat 1, which keeps the table index in range.
  const int s = seat >= 1 && seat <= kSeatCount ? seat : 1;
  const SeatLook& look = kSeats[static_cast<size_t>(s - 1)];
  const std::string colour(colorName(*colorOfSeat(s)));
  JoystickSeat out;

  // The whole ring on the screen, a little clear of its bottom edge.
  at.y = std::max(at.y, -kScreenHalfHeight + kJoystickArea * 0.5f + kEdgeGap);
  // The centre is now no lower than -360 + 110 + 6 = -244, so a corner at y -255 is raised by 11
  // while a top one at 215 stays.
  eng::GameObject* g = uiObject("Joystick_" + colour, parent, at);
  out.joystick = g;
  g->AddComponent<eng::CanvasRect>()->sizeDelta = {kJoystickArea, kJoystickArea};
  g->AddComponent<eng::BoxCollider>()->size = {kJoystickArea, kJoystickArea, 1};
  disc(*g, "ring", kJoystickArea, Color::white(), 2);
  auto* binding = g->AddComponent<eng::KeyBinding>();
  binding->kind = eng::ControlKind::Stick;
  binding->player = s;
  // A full push of the keys or a controller's stick reaches the edge of the stick's box.
  binding->reach = kJoystickThrow / (kJoystickArea * 0.5f);
  auto* widget = g->AddComponent<game::joystick::TovelJoystick>();
  out.widget = widget;
  // Box and radius share the same throw of 70. Pushed straight to one side, the knob's outer edge
  // is at 70 + 40 = 110, exactly the ring's edge.
  widget->size = {kJoystickThrow, kJoystickThrow};
  widget->radius = kJoystickThrow;

  eng::GameObject* base = uiObject("Base", g->transform(), {});
  // Twelve smaller than the area, so 6 units of rim stay clear all round. Depths 1, 2 and 3 stack
  // base, ring and knob.
  disc(*base, "circle", kJoystickArea - 12, {look.color.r, look.color.g, look.color.b, 0.28f}, 1);
  eng::GameObject* knob = uiObject("Knob", g->transform(), {});
  knob->AddComponent<eng::CanvasRect>()->sizeDelta = {kJoystickKnob, kJoystickKnob};
  disc(*knob, "circle", kJoystickKnob, look.color, 3);
  // The widget moves the knob through this rect, so the knob's CanvasRect has to be added before
  // this line.
  widget->handle = knob->GetComponent<eng::CanvasRect>();

  // A bottom stick's beside it towards the middle, clear of the screen's edge and the marks over
  // the stick. A top stick's over it in the corner: beside it would meet the tip and the score
  // panels under the top row.
  const Vector2 caption = at.y > 0 ? Vector2{at.x, at.y + kJoystickArea * 0.5f + kCaptionHeight * 0.5f + 2}
                                   : Vector2{at.x + (at.x < 0 ? 1.0f : -1.0f) * (kJoystickArea * 0.5f + 75), at.y - 60};
  // Seat 1 at (-500, -244) gets its caption at (-315, -304), its left edge touching the ring's at
  // -390. Seat 3 at (-500, 215) gets it at y 342, with its top at 357, inside the screen's 360.
  out.caption = uiObject("JoystickKeys_" + colour, parent, caption);
  auto* label = out.caption->AddComponent<eng::UILabel>();
  label->setText(look.keys);
  label->fontSize = 22;
  label->width = 150;
  label->height = kCaptionHeight;
  label->color = look.color;
  label->depth = 4;
  // A dark plate under the keys, so a blue caption reads on blue water too.
  auto* plate = disc(*uiObject("JoystickKeysPlate", out.caption->transform(), {}), "panel", kCaptionHeight, {0.04f, 0.05f, 0.1f, 0.6f}, 3);
  plate->width = 150;
  return out;
}

// Neither builder here calls this, so a scene that wants the caption to follow its stick calls it
// for each seat. A seat lacking either object is skipped.
void linkCaption(const JoystickSeat& seat) {
  if (seat.joystick && seat.caption) seat.joystick->AddComponent<eng::ActiveLink>()->linked.emplace_back(seat.caption);
}

std::array<JoystickSeat, 4> buildJoystickControls(eng::Transform& ui, game::match::GameController& gc,
                                                  const std::array<game::joystick::JoystickPawn*, 4>& pawns) {
  eng::GameObject* buttons = ui::object("playerControlButtons", ui);
  ui::panel(*buttons, 8, 0);
  gc.playerControlButtonsPanel = buttons;
  gc.controlButtons.emplace_back(buttons);
  eng::GameObject* canvas = ui::object("JoystickCanvas", ui);
  ui::panel(*canvas, 8, 0);
  gc.controlButtons.emplace_back(canvas);
  match::keepTextsClearOf(ui, *canvas);
  std::array<JoystickSeat, 4> seats{};
  for (int seat = 1; seat <= 4; ++seat) {
    JoystickSeat& s = seats[static_cast<size_t>(seat - 1)];
    s = buildJoystick(canvas->transform(), seat, match::seatCorner(seat).button);
    // Uses the mark lists the HUD fills; while they are empty it does nothing.
    match::standMarksOnControl(gc, seat, *s.joystick);
    game::joystick::JoystickPawn* pawn = pawns[static_cast<size_t>(seat - 1)];
    // A seat without a pawn keeps its stick and its place in the result, but its press and release
    // call nothing.
    if (!pawn) continue;
    s.widget->onDown.add(pawn, "moveTank");
    s.widget->onUp.add(pawn, "stopTank");
    pawn->Joystick = s.joystick;
    pawn->tankControlButton = s.joystick;
  }
  return seats;
}

}  // namespace assets

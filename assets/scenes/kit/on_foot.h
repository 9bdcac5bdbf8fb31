// The frame of the joystick games played on foot (RunAway, Chicken, Basketball): "_Scene" with
// the controller, the camera, the four players with their bodies, characters and clips, the
// HUD, each seat's joystick, the end and pause panels, the podium and the hat templates. A
// scene adds its own world and props, then hands the controller its per-seat objects.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "assets/scenes/kit/joystick.h"
#include "assets/scenes/kit/match.h"
#include "engine/core/eng.h"
#include "game/match/match_rules.h"

namespace game::joystick {
class CarryPawn;
class RespawnPawn;
}
namespace game::match {
class GameController;
}

namespace assets::onfoot {

// ---- a player on foot ----
inline constexpr eng::Vector3 kBodySize{1.8f, 3.2f, 1.8f};
inline constexpr float kCharacterScale = 3.0f;  // the pawn's sumoGuyScale: about 3.3 tall
inline constexpr int kFloorOrder = -2;          // grounds draw under what stands on them

struct Seat {
  eng::Vector3 position;
  float facing;  // degrees about y
};
struct PlayerSpec {
  std::string prefix;         // "Chicken_": the seats are "Chicken_1" .. "Chicken_4"
  std::array<Seat, 4> seats;
  float mass, drag;           // a push of F tops out near F / (mass × drag) units a second
  float force;                // the people's force factor
  // Adds the game's pawn to the seat's object and sets the controller's reference to it.
  std::function<game::joystick::RespawnPawn*(eng::GameObject&, game::match::GameController&, int seat)> addPawn;
};

// ---- the frame ----
struct FrameSpec {
  match::CameraSpec camera;
  PlayerSpec players;
  game::match::ScoreLabels scores = game::match::ScoreLabels::None;
  std::string tip, scoredText;
  int clockSeconds = 90;
  eng::Vector3 podium;
  float podiumFacing = 180;
};
struct Frame {
  game::match::GameController* gc = nullptr;
  std::array<game::joystick::RespawnPawn*, 4> pawns{};
  std::array<JoystickSeat, 4> joysticks{};
  std::array<eng::GameObject*, 4> scorePanels{};  // "ScorePanel_1" .. when the game keeps scores
  eng::GameObject* ui = nullptr;
};
// The camera and everything but the world and its props.
Frame buildFrame(const FrameSpec& spec);

// The controller's per-seat controls, seat k (0-3): [2k] the joystick, [2k+1] `companions`,
// then one list [8+k] and [12+k] per further row.
void setControls(Frame& frame, const std::array<eng::GameObject*, 4>& companions,
                 const std::vector<std::array<eng::GameObject*, 4>>& rows);

// ---- carrying games: what each seat's colour has on the field ----
struct CarrySeats {
  std::array<eng::GameObject*, 4> scorePoints{};    // where that colour's bot brings what it carries
  std::array<eng::GameObject*, 4> releasePoints{};  // where a delivery lands in the zone
  std::array<eng::GameObject*, 4> templates{};      // what lands there
  std::array<eng::GameObject*, 4> indicators{};     // the HUD's "carrying" marks
};
// A mark under each seat's score panel, shown while that seat carries (kept inactive).
std::array<eng::GameObject*, 4> carryIcons(const Frame& frame, const std::string& text);
// The pawn's markers, score points, release points and templates, its carried look and its
// grab and loss clips; returns the release points for the game's own list field.
std::vector<eng::Ref<eng::GameObject>> wireCarry(game::joystick::CarryPawn& pawn, const CarrySeats& seats,
                                                 eng::GameObject& carried);

// ---- world pieces ----
using match::box;
using match::BoxKind;
// The flat ground: a solid slab whose top is at y = 0.
eng::GameObject* ground(const std::string& name, eng::Vector3 center, eng::Vector2 size, eng::Color color,
                        int order = kFloorOrder);

}  // namespace assets::onfoot

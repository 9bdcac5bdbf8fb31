// What the five scenes of the Steal pawn share: "_Scene" with the controller, the camera, the
// walking thieves, the HUD with each colour's load indicator, the four joysticks with the
// controls the set-up hides per player count, the end and pause panels, hats and podium, and
// the simple shapes the worlds are made of.
#pragma once

#include <array>
#include <string>

#include "assets/scenes/kit/match.h"
#include "engine/core/eng.h"
#include "engine/media/renderers.h"
#include "engine/physics/colliders.h"

namespace game::joystick {
class StealController;
}

namespace assets::steal {

using game::joystick::StealController;
using game::match::GameController;

// ---- tuning every scene of the family plays with ----
inline constexpr float kThiefForce = 50;     // the joystick force factor of every seat
inline constexpr float kThiefDrag = 4;       // a full stick tops out near 12 units a second
inline constexpr float kCharacterScale = 4;  // the thieves' sumoGuyScale, unless a scene sets its own
// Ground layers draw under everything standing on them, in layer order; marks on the ground
// (pads, rings, the pawns' markers) above every layer.
inline constexpr int kFloorOrder = -8;
inline constexpr int kMarkOrder = -2;

// ---- the scene being built ----
// SumoObjects of these scenes, per seat k (0-3): [2k] the joystick, [2k+1] the score panel,
// [8+k] the pawn, [12+k] the seat's home (its boat, campfire or start pad): the set-up hides
// a bot's joystick, and everything of a seat nobody plays.
struct FamilyScene {
  float characterScale = kCharacterScale;  // set before the thieves are built
  match::SceneObject scene;
  GameController* gc = nullptr;
  std::array<StealController*, 4> thieves{};
  std::array<eng::GameObject*, 4> homes{};
};

// "_Scene" with its clock of `clockSeconds`, the camera and the light.
FamilyScene beginScene(const match::CameraSpec& camera, int clockSeconds);

// "Steal_<seat>" on foot at `at`, facing `facing` degrees about y: body, box, voice, the
// character template, the marker under it, the death puff, the name tag and the clips.
StealController* buildThief(FamilyScene& f, int seat, eng::Vector3 at, float facing);
// Where a carried load rides on a thief of the scene's size.
float loadHeight(const FamilyScene& f);
// The parts every pawn has, for pawns built otherwise (the helicopters): controller, tuning,
// clips, joystick-step fields. The pawn object and its body come first.
StealController* addThiefController(FamilyScene& f, eng::GameObject& pawn, int seat);
// Gives every thief the same four score points (bots carry their load to their own).
void setScorePoints(FamilyScene& f, const std::array<eng::GameObject*, 4>& points);

struct Finish {
  std::string tip;
  std::string scoredText;
  std::string loadIcon;  // the load indicator's text by each score panel
  eng::Vector3 podium;
  float podiumFacing = 0;
};
// The HUD, joysticks, end and pause panels, hat templates and podium; wires the indicators,
// joysticks and the seat objects of SumoObjects.
void finishScene(FamilyScene& f, const Finish& options);

// ---- shapes ----
using match::shape;
// A ground slab: layer 0 is the ground itself (its top at y = 0); each layer above lies a
// hair higher and draws over the ones below. Solid when `solid`.
eng::GameObject* slab(const std::string& name, eng::Vector3 centre, eng::Vector2 size, int layer, eng::Color color,
                      bool solid = false);
// A solid wall from the ground up.
eng::GameObject* wall(const std::string& name, eng::Vector3 centre, eng::Vector3 size, eng::Color color);
// Four walls around the rectangle of x and z bounds, so nobody strays out of the play area.
void fenceIn(float minX, float maxX, float minZ, float maxZ, float height, eng::Color color);
// A car of the traffic: body, cabin and wheels in `paint`, its bonnet towards local -z, and a
// trigger box of its size that the pawns feel.
eng::GameObject* buildCar(const std::string& name, eng::Transform* parent, eng::Color paint);
// The play area "ColSphere": leaving it eliminates for the rest of the match.
eng::GameObject* playArea(eng::Vector3 centre, eng::Vector3 size);
// A trigger box named `name` under parent.
eng::BoxCollider* triggerBox(eng::GameObject& g, eng::Vector3 size, eng::Vector3 centre = {});
using match::deathPuff;
// A character that only stands in the scene (rescue figures, the carried one): seat 0 is white.
eng::GameObject* standingFigure(const std::string& name, eng::Transform* parent, float scale);

}  // namespace assets::steal

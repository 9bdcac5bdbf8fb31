// The lap games' shared pieces: courses made of road, kerbs, walls and gate triggers; the
// vehicles (car, bike, monster truck) with their model, driver, engine sound and markers; and
// the wiring every car pawn takes from its scene.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "assets/scenes/kit/joystick.h"
#include "assets/scenes/kit/match.h"
#include "engine/core/eng.h"

namespace eng {
class AudioSource;
class Camera;
class Rigidbody;
}  // namespace eng
namespace game::joystick {
class CarPawn;
}
namespace game::match {
class GameController;
}

namespace assets::vehicles {

// ---- the world ----
// The match camera and its light, and a solid ground of `groundSize` round the origin.
eng::Camera* buildWorld(game::match::GameController& gc, const match::CameraSpec& camera, eng::Vector2 groundSize,
                        eng::Color ground);
using match::box;
using match::BoxKind;
using match::pattern;
// A flat strip of road from a to b (on the ground), `width` wide, with its kerbs.
void road(eng::Transform* parent, eng::Vector3 a, eng::Vector3 b, float width, eng::Color surface, int order);
// A chequered line across (0, 0, 1) at `at`, `width` along x before the yaw.
void chequer(eng::Transform* parent, eng::Vector3 at, float width, float yaw, int order);
// The volume a vehicle must stay in ("ColSphere").
void arena(eng::Vector3 center, eng::Vector3 size);

// ---- a ring course: a rectangular road round an island, fenced outside ----
struct Ring {
  eng::Vector2 outerHalf;  // half-extents of the outer fence's inside
  float width;             // of the road
  eng::Color surface, island, fence;
};
// The road's midline corner of a quadrant (+1/-1 on each axis).
eng::Vector3 ringCorner(const Ring& r, float sx, float sz);
void buildRing(const Ring& r);
// A gate trigger across the road at `at`: a square at a corner, a bar on a straight (across
// x for a straight along z, and the other way). Its object is the bots' target too.
eng::GameObject* gate(const std::string& name, eng::Vector3 at, const Ring& r, bool corner, bool alongZ);
// What a driver sees of a gate: a two-coloured band on the road from `from` to `to`, a post
// at each end and a banner between them, under the gate's object.
struct GateLook {
  eng::Color a, b;  // the band's and banner's colours
  eng::Color post;
  float height;     // of the posts
};
void gateLook(eng::GameObject& gate, eng::Vector3 from, eng::Vector3 to, const GateLook& look);
// Checkpoints in orange and yellow, the line in black and white.
inline constexpr GateLook kCheckpointLook = {eng::Color::FromBytes(255, 140, 20), eng::Color::FromBytes(255, 220, 40),
                                             eng::Color::FromBytes(250, 250, 250), 3.6f};
inline constexpr GateLook kFinishLook = {eng::Color::FromBytes(20, 20, 24), eng::Color::FromBytes(245, 245, 245),
                                         eng::Color::FromBytes(210, 40, 40), 4.2f};

// ---- effects ----
using match::Puff;
using match::puff;

// ---- the vehicles ----
enum class Kind { Car, Bike, Truck, MonsterTruck };
struct Vehicle {
  eng::GameObject* object = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::AudioSource* engine = nullptr;  // the looping engine tone
  eng::GameObject* model = nullptr;    // "Car_", or the truck's "SR_Veh_MonsterTruck"
  float disc = 1;                      // the seat's disc under it, in lengths of the body
};
// The model under a vehicle ("Car_", the truck's "SR_Veh_MonsterTruck") in the seat's colour,
// and its driver ("SumoGuy"; a bike's rider "Moto_<Colour>/SumoMotoCrossPlayer").
eng::GameObject* buildModel(Kind kind, int seat, eng::Transform& under);
eng::GameObject* buildDriver(Kind kind, int seat, eng::Transform& under);
// `name` (the seat name) for seat 1-4 at `at`, nose along `yaw` degrees about y; its name tag
// floats over it, moved sideways by `nameShift`.
Vehicle buildVehicle(Kind kind, const std::string& name, int seat, eng::Vector3 at, float yaw,
                     eng::Vector3 nameShift = {});
// The pawn's scene values: the controller, seat names, body, clips, markers, the checkpoint
// flags and the bots' targets, and the human force.
void wireCar(game::joystick::CarPawn& pawn, const Vehicle& v, game::match::GameController& gc, int seat,
             size_t checkpoints, const std::vector<eng::GameObject*>& targets, float humanForce);
// The scene's source of the start cue and the crashes ("Racing_SoundSource" ...).
void soundSource(const char* name);

// ---- the frame of every vehicle scene ----
struct SceneSpec {
  Kind kind;
  std::string prefix;          // "Racing_"
  const char* soundObject;     // "Racing_SoundSource"
  std::array<eng::Vector3, 4> grid;
  float gridYaw;
  std::array<eng::Vector3, 4> nameShift{};  // so the names of close grid neighbours do not overlap
  float humanForce;
  int clockSeconds;            // 0: no clock
  std::string tip, scoredText;
  size_t checkpoints;          // flags of each pawn
  std::array<std::vector<eng::GameObject*>, 4> targets;  // the bots' targets, per seat
  eng::Vector3 podium;
  // Adds the seat's pawn to its object and sets the controller's reference to it.
  std::function<game::joystick::CarPawn*(eng::GameObject&, game::match::GameController&, int seat)> addPawn;
};
struct Scene {
  game::match::GameController* gc = nullptr;
  std::array<game::joystick::CarPawn*, 4> pawns{};
  std::array<Vehicle, 4> vehicles{};
  std::array<JoystickSeat, 4> joysticks{};
  eng::GameObject* ui = nullptr;
};
// On "_Scene" (made first, so the world's camera can join it): the vehicles on their grid,
// the HUD with the lap scores, the joysticks, the end and pause panels, the podium and the hat
// templates. The controller's controls are, per seat
// k: [2k] the joystick, [2k+1] the grid slot, [8+k] the keys' caption, [12+k] the vehicle.
Scene buildScene(const match::SceneObject& so, const SceneSpec& spec);

// ---- a lap race on a ring ----
// A gate by its place on the road's midline, in fractions of the midline's half-extents:
// (±1, ±1) are the corners.
struct RingGate {
  float fx, fz;
};
struct RingRace {
  Kind kind;
  Ring ring;
  std::vector<RingGate> checkpoints;  // in order, counter-clockwise from the finish at (0, -1)
  std::string prefix;
  const char* soundObject;
  float humanForce;
  int clockSeconds;
  std::string tip;
  match::CameraSpec camera;
  eng::Color ground;
  std::function<game::joystick::CarPawn*(eng::GameObject&, game::match::GameController&, int seat)> addPawn;
};
// The world, the ring, its gates ("CheckPoint_1" ... and "FinishLine", each the bots' target
// in turn) and the scene frame with the grid behind the line.
Scene buildRingRace(const RingRace& race);

// ---- sizes ----
inline constexpr float kCarLength = 4.4f, kCarWidth = 2.4f;
inline constexpr float kBikeLength = 3.0f, kBikeWidth = 1.1f;
inline constexpr float kTruckLength = 5.6f, kTruckWidth = 3.6f;

}  // namespace assets::vehicles

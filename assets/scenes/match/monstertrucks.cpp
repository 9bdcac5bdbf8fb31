// "MonsterTrucks": four lanes, one truck each, raced from the start to the chequered line;
// the first truck to touch it wins. Chainsaws, some sweeping across the lane, wreck a truck,
// which comes back at its start 3 s later; crashed cars and tyres stand in the way. With two
// or three players the empty lanes go (each lane's walls and gates with it) and the camera
// moves onto the lanes in play and closes in on them.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "assets/scenes/kit/vehicles.h"
#include "assets/scenes/scenes.h"
#include "engine/core/active_link.h"
#include "engine/media/camera.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/monster_truck_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::Vector3;
using game::joystick::MonsterTruckController;
namespace v = vehicles;

// ---- the lanes: the camera for two players sits between lanes 1 and 2, for three on lane 2 ----
constexpr float kLaneGap = 21.42f;
constexpr float kFirstLane = 35.12f;
constexpr float kLaneWidth = 16;
constexpr float kStartX = -84, kFinishX = 72;
constexpr float kCourseLength = 176;
// Four lanes in view, a little low on the screen, under the tip; the wide lens keeps all four
// between the sticks at the height the two- and three-player cameras fly at.
constexpr Vector3 kCamera{-6.9f, 110, kFirstLane - 1.5f * kLaneGap + 18};
constexpr float kFieldOfView = 74.6f;
// Two lanes (their camera is the set-up's, at the same height) take a narrower lens: they fill
// the screen over the two sticks, start to line in view. Three keep the wide one, clear of the
// third stick in a top corner.
constexpr std::array<float, 5> kLensByLanes = {kFieldOfView, kFieldOfView, 52, kFieldOfView, kFieldOfView};
constexpr float kNameAbove = 10;  // along +z, up the screen, off the truck
constexpr int kClockSeconds = 60;
constexpr float kHumanForce = 40;

constexpr Color kDirt = Color::FromBytes(150, 110, 70);
constexpr Color kWall = Color::FromBytes(70, 70, 80);
constexpr Color kSaw = Color::FromBytes(200, 205, 215);
constexpr Color kWreck = Color::FromBytes(120, 60, 50);
constexpr Color kTyres = Color::FromBytes(35, 35, 38);

float laneZ(int seat) { return kFirstLane - kLaneGap * static_cast<float>(seat - 1); }

// ---- what stands in a lane: eight stations, each blocking one side, in turn ----
enum class Piece { Saw, Wreck };
struct Station {
  float x;
  float side;  // +1: it blocks the upper half, the way is below
  Piece piece;
};
constexpr std::array<Station, 8> kStations = {{
    {-64, 1, Piece::Wreck}, {-46, -1, Piece::Saw},   {-28, 1, Piece::Saw},   {-10, -1, Piece::Wreck},
    {8, 1, Piece::Saw},     {26, -1, Piece::Wreck},  {44, 1, Piece::Saw},    {60, -1, Piece::Wreck},
}};
// Saws sweeping the half of the lane behind a station's obstacle, where the way is not yet,
// and tyres at its edge.
constexpr int kSweepAfter[2] = {1, 5};  // stations
constexpr float kSweepPast = 6;
constexpr float kTyreStacks[4] = {-55, -1, 35, 53};
constexpr float kPast = 3;  // a station's gate and target lie just past it

// Turns its object about y forever: a saw blade.
class BladeSpin : public eng::Behaviour {
  ENG_COMPONENT(BladeSpin)
 public:
  float degreesPerSecond = 540;
  void Update() override { transform().Rotate({0, degreesPerSecond * eng::Time::deltaTime(), 0}); }
};

eng::GameObject* saw(eng::Transform* lane, Vector3 at) {
  // Across the lane: a yellow bar with two spinning blades.
  eng::GameObject* g = v::box("Chainsaw", lane, at + Vector3{0, 1, 0}, {2.4f, 2, 6.2f}, {}, v::BoxKind::Solid);
  v::box("SawBase", &g->transform(), {0, -0.6f, 0}, {2.4f, 0.8f, 6.2f}, Color::FromBytes(230, 170, 30), v::BoxKind::Seen, 0);
  for (float z : {-1.7f, 1.7f}) {
    eng::GameObject* blade = eng::GameObject::Create("Blade", &g->transform());
    blade->transform().setLocalPosition({0, 0.4f, z});
    auto* r = blade->AddComponent<eng::MeshRenderer>();
    r->shape = eng::PrimitiveType::Cylinder;
    r->size = {2.8f, 0.2f, 2.8f};
    r->material().color = kSaw;
    blade->AddComponent<BladeSpin>();
  }
  return g;
}

eng::GameObject* wreck(eng::Transform* lane, Vector3 at) {
  eng::GameObject* g = v::box("crashedCars", lane, at + Vector3{0, 0.8f, 0}, {3.2f, 1.6f, 6.2f}, kWreck,
                              v::BoxKind::SeenSolid, 0, 12);
  v::box("Roof", &g->transform(), {0, 1, 0.4f}, {3.2f, 0.6f, 3.4f}, Color::FromBytes(90, 90, 95), v::BoxKind::Seen, 1);
  return g;
}

struct Lane {
  eng::GameObject* strip;              // the lane's ground and line: [44] and [45] for lanes 3 and 4
  std::vector<eng::GameObject*> pieces;  // its fourteen obstacles
  std::vector<eng::GameObject*> targets;
};

constexpr float kCourseMiddleX = (kStartX + kFinishX) / 2 - 4;
constexpr float kWallHeight = 2;

// A wall of the lane's, placed in the world, going with the lane.
void laneWall(eng::Transform& lane, Vector3 at, Vector3 size) {
  v::box("collider_", &lane, {}, size, kWall, v::BoxKind::SeenSolid, -7)->transform().setPosition(at);
}

// The lane's share of a gate's look across all lanes: its stretch of band, posts and banner,
// under the gate and shown with the lane.
void laneGateLook(eng::GameObject& gate, eng::ActiveLink& lane, float z, const v::GateLook& look) {
  const Vector3 foot{gate.transform().position().x, 0, z};
  eng::GameObject* part = eng::GameObject::Create("GateLook", &gate.transform());
  part->transform().setPosition(foot + Vector3{0, 2, 0});  // as high as the gate's trigger
  const Vector3 across{0, 0, kLaneGap * 0.5f};
  v::gateLook(*part, foot - across, foot + across, look);
  lane.linked.emplace_back(part);
}

// The gates across all lanes: the checkpoints in order, then the line.
using Gates = std::array<eng::GameObject*, kStations.size() + 1>;

Lane buildLane(int seat, const Gates& gates) {
  Lane lane;
  const float z = laneZ(seat);
  lane.strip = v::box("Lane_" + std::to_string(seat), nullptr, {kCourseMiddleX, 0.02f, z},
                      {kCourseLength, 0.04f, kLaneWidth}, kDirt, v::BoxKind::Seen, -9);
  v::pattern(*lane.strip, "floorPlanks");
  v::chequer(&lane.strip->transform(), {kFinishX - (kStartX + kFinishX) / 2 + 4, 0, 0}, kLaneWidth, 0, -8);
  // The wall under it, its stretch of the walls at both ends and of every gate: a lane taken
  // away leaves no empty stretch of course behind.
  eng::Transform& strip = lane.strip->transform();
  laneWall(strip, {kCourseMiddleX, 1, z - kLaneGap * 0.5f}, {kCourseLength, kWallHeight, kLaneGap - kLaneWidth});
  laneWall(strip, {kStartX - 8, 1, z}, {2, kWallHeight, kLaneGap});
  laneWall(strip, {kFinishX + 10, 1, z}, {2, kWallHeight, kLaneGap});
  auto* shown = lane.strip->AddComponent<eng::ActiveLink>();
  for (size_t k = 0; k < gates.size(); ++k)
    laneGateLook(*gates[k], *shown, z, k < kStations.size() ? v::kCheckpointLook : v::kFinishLook);
  eng::GameObject* targets = eng::GameObject::Create("LaneTargets_" + std::to_string(seat));
  for (const Station& s : kStations) {
    const Vector3 at{s.x, 0, z + s.side * 3.8f};
    lane.pieces.push_back(s.piece == Piece::Saw ? saw(nullptr, at) : wreck(nullptr, at));
    eng::GameObject* t = eng::GameObject::Create("LaneTarget", &targets->transform());
    t->transform().setPosition({s.x + kPast, 0, z - s.side * 4});
    lane.targets.push_back(t);
  }
  for (int k : kSweepAfter) {
    const Station& s = kStations[static_cast<size_t>(k)];
    const float x = s.x + kSweepPast;
    eng::GameObject* g = saw(nullptr, {x, 0, z + s.side * 3.5f});
    auto* body = g->AddComponent<eng::Rigidbody>();
    body->setIsKinematic(true);
    eng::Tween::move(g->transform(), {x, 1, z + s.side * 5.5f}, 1.2f)
        .setLoops(-1, eng::LoopType::Yoyo)
        .setEase(eng::Ease::InOutSine)
        .linkTo(*g);
    lane.pieces.push_back(g);
  }
  for (float x : kTyreStacks)
    lane.pieces.push_back(v::box("collider_", nullptr, {x, 0.7f, z + 6.6f}, {2.2f, 1.4f, 2.2f}, kTyres, v::BoxKind::SeenSolid, 0));
  eng::GameObject* goal = eng::GameObject::Create("LaneTarget", &targets->transform());
  goal->transform().setPosition({kFinishX + 4, 0, z});
  lane.targets.push_back(goal);
  return lane;
}

Gates buildCourse() {
  // The wall over the first lane; each lane brings the rest of its walls and its gates' looks.
  v::box("collider_", nullptr, {kCourseMiddleX, 1, kFirstLane + kLaneGap * 0.5f},
         {kCourseLength, kWallHeight, kLaneGap - kLaneWidth}, kWall, v::BoxKind::SeenSolid, -7);
  const float middle = kFirstLane - 1.5f * kLaneGap, span = 4 * kLaneGap;
  // One gate for all lanes at every station, and the line.
  Gates gates{};
  for (size_t k = 0; k < kStations.size(); ++k)
    gates[k] = v::box("CheckPoint_" + std::to_string(k + 1), nullptr, {kStations[k].x + kPast, 2, middle},
                      {1.5f, 4, span}, {}, v::BoxKind::Trigger);
  gates.back() = v::box("FinishLine", nullptr, {kFinishX, 2, middle}, {2, 4, span}, {}, v::BoxKind::Trigger);
  v::arena({-4, 5, middle}, {kCourseLength + 40, 30, span + 20});
  return gates;
}
}  // namespace

void buildMonsterTrucks(eng::Scene&) {
  const match::SceneObject so = match::buildSceneObject();
  eng::Camera* cam = v::buildWorld(*so.controller, {kCamera, kCamera - Vector3{0, 110, 0}, kFieldOfView, 0,
                                                    Color::FromBytes(130, 180, 220), {60, -30, 0}},
                                   {420, 320}, Color::FromBytes(110, 150, 70));
  cam->transform().setEulerAngles({90, 0, 0});  // straight down, +z up the screen
  const Gates gates = buildCourse();
  std::array<Lane, 4> lanes;
  for (int seat = 1; seat <= 4; ++seat) lanes[static_cast<size_t>(seat - 1)] = buildLane(seat, gates);
  match::lensBySeats(*cam, {lanes[0].strip, lanes[1].strip, lanes[2].strip, lanes[3].strip}, kLensByLanes);

  v::SceneSpec spec;
  spec.kind = v::Kind::MonsterTruck;
  spec.prefix = "MonsterTrucks_";
  spec.soundObject = "MonsterTrucks_SoundSource";
  for (int seat = 1; seat <= 4; ++seat) {
    spec.grid[static_cast<size_t>(seat - 1)] = {kStartX, 0, laneZ(seat)};
    spec.targets[static_cast<size_t>(seat - 1)] = lanes[static_cast<size_t>(seat - 1)].targets;
  }
  spec.gridYaw = 90;
  spec.nameShift.fill({0, 0, kNameAbove});
  spec.humanForce = kHumanForce;
  spec.clockSeconds = kClockSeconds;
  spec.tip = "Race to the line - mind the chainsaws!";
  spec.scoredText = "crossed the line";
  spec.checkpoints = kStations.size();
  spec.podium = {0, 1.2f, kFirstLane - 1.5f * kLaneGap};
  spec.addPawn = [](eng::GameObject& g, game::match::GameController& gc, int seat) -> game::joystick::CarPawn* {
    auto* p = g.AddComponent<MonsterTruckController>();
    game::match::PawnRef<MonsterTruckController>* refs[] = {&gc.MonsterTrucks_1C, &gc.MonsterTrucks_2C,
                                                           &gc.MonsterTrucks_3C, &gc.MonsterTrucks_4C};
    *refs[seat - 1] = p;
    return p;
  };
  v::Scene scene = v::buildScene(so, spec);
  // Lanes 3 and 4 go with their players: their fourteen obstacles, then their strips.
  auto& controls = scene.gc->SumoObjects;
  for (size_t lane : {2u, 3u})
    for (eng::GameObject* piece : lanes[lane].pieces) controls.emplace_back(piece);
  controls.emplace_back(lanes[2].strip);
  controls.emplace_back(lanes[3].strip);
}

}  // namespace assets

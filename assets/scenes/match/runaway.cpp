// "RunAway": a stone plaza over a chasm, a rock launcher at its left end and a catching wall
// at its right. Every runner dodges the rolling rocks with its joystick; a rock hit or a step
// off the open front and back edges puts it out, and the last one standing wins.
#include <array>

#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/on_foot.h"
#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/runaway_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::Vector3;
using game::joystick::RunAway_Walls;
using game::joystick::RunAwayController;
namespace f = onfoot;

// ---- the plaza ----
constexpr float kHalfLength = 22, kHalfDepth = 18;
constexpr float kWallHeight = 2.6f;
constexpr Vector3 kSpawnPoint{-20.5f, 1.4f, 0};
constexpr float kCatcherDepth = -14;  // rocks that fall off the edges end on this floor

// ---- the rocks: heavier ones roll slower (a launch of 2000 gives 2000 × 0.02 / mass) ----
struct RockSpec {
  float radius, mass;
  Color color;
};
constexpr RockSpec kRocks[] = {
    {0.9f, 7.0f, Color::FromBytes(120, 110, 100)},
    {1.1f, 8.0f, Color::FromBytes(95, 88, 82)},
    {1.35f, 9.2f, Color::FromBytes(140, 125, 105)},
};

// ---- the runners ----
constexpr float kForce = 50;  // as a normal bot's
constexpr float kMass = 1, kDrag = 10;  // a full push runs at about 5 units a second
constexpr std::array<f::Seat, 4> kSeats = {{
    {{-6, 0, -5}, 180},
    {{6, 0, -5}, 180},
    {{-6, 0, 5}, 180},
    {{6, 0, 5}, 180},
}};

// ---- the match ----
constexpr int kClockSeconds = 60;
constexpr match::CameraSpec kView{
    .position = {0, 47.6f, -33.9f}, .lookAt = {0, 0, 3.4f}, .fieldOfView = 50, .background = Color::FromBytes(22, 20, 30)};

game::joystick::RespawnPawn* addRunner(eng::GameObject& g, game::match::GameController& gc, int seat) {
  auto* p = g.AddComponent<RunAwayController>();
  game::match::PawnRef<RunAwayController>* refs[] = {&gc.RunAway_1C, &gc.RunAway_2C, &gc.RunAway_3C, &gc.RunAway_4C};
  *refs[seat - 1] = p;
  return p;
}

RunAway_Walls* catcher(eng::GameObject& wall) {
  wall.name = "wallCollider_";
  return wall.AddComponent<RunAway_Walls>();
}

void buildWorld() {
  match::pattern(*f::ground("Plaza", {0, 0, 0}, {2 * kHalfLength, 2 * kHalfDepth}, Color::FromBytes(196, 178, 150)),
                 "floorTiles");
  // Lines across the plaza so its edges read at a glance.
  for (float z : {-kHalfDepth + 0.4f, kHalfDepth - 0.4f})
    f::box("EdgeLine", nullptr, {0, 0.02f, z}, {2 * kHalfLength, 0.04f, 0.5f}, Color::FromBytes(240, 220, 120),
           f::BoxKind::Seen, f::kFloorOrder + 1);

  // The catching wall on the right hums; the one behind the launcher catches rocks too.
  eng::GameObject* right = f::box("wallCollider_", nullptr, {kHalfLength + 0.5f, kWallHeight / 2, 0},
                                  {1, kWallHeight, 2 * kHalfDepth}, Color::FromBytes(110, 90, 80), f::BoxKind::SeenSolid);
  right->layer = RunAway_Walls::kHummingLayer;
  RunAway_Walls* hum = catcher(*right);
  hum->st = right->AddComponent<eng::AudioSource>();
  hum->tankWalkSound = eng::AudioClip::named("tankWalkSound");
  catcher(*f::box("wallCollider_", nullptr, {-kHalfLength - 0.5f, kWallHeight / 2, 0}, {1, kWallHeight, 2 * kHalfDepth},
                  Color::FromBytes(110, 90, 80), f::BoxKind::SeenSolid));
  catcher(*f::box("wallCollider_", nullptr, {0, kCatcherDepth, 0}, {400, 1, 400}, Color::FromBytes(28, 62, 92), f::BoxKind::SeenSolid,
                         f::kFloorOrder - 1));

  // The launcher: a dark mouth on the left end the rocks roll out of.
  f::box("Launcher", nullptr, {-kHalfLength + 0.2f, 1.6f, 0}, {1.4f, 3.2f, 4}, Color::FromBytes(60, 55, 60),
         f::BoxKind::Seen);
  f::box("LauncherMouth", nullptr, {-kHalfLength + 0.95f, 1.4f, 0}, {0.1f, 2.4f, 2.8f}, Color::FromBytes(20, 18, 22),
         f::BoxKind::Seen);
  eng::GameObject::Create("rockSpawnPoint")->transform().setPosition(kSpawnPoint);

  // Leaving this volume is falling off the plaza.
  f::box("ColSphere", nullptr, {0, 4, 0}, {2 * kHalfLength + 2, 10, 2 * kHalfDepth}, Color::white(), f::BoxKind::Trigger);
}

std::vector<eng::Ref<eng::GameObject>> buildRocks() {
  std::vector<eng::Ref<eng::GameObject>> out;
  eng::GameObject* shelf = eng::GameObject::Create("RockTemplates");
  for (size_t i = 0; i < std::size(kRocks); ++i) {
    const RockSpec& r = kRocks[i];
    eng::GameObject* rock = match::shape("RockTemplate_" + std::to_string(i + 1), &shelf->transform(),
                                         eng::PrimitiveType::Sphere, Vector3::one() * (2 * r.radius), {}, r.color);
    // Launched along its forward: +x, across the plaza.
    rock->transform().setEulerAngles({0, 90, 0});
    auto* body = rock->AddComponent<eng::Rigidbody>();
    body->setMass(r.mass);
    body->setAngularDrag(0.5f);
    auto* ball = rock->AddComponent<eng::SphereCollider>();
    ball->radius = r.radius;
    ball->material().dynamicFriction = 0.6f;
    rock->SetActive(false);
    out.emplace_back(rock);
  }
  return out;
}
}  // namespace

void buildRunAway(eng::Scene&) {
  buildWorld();
  f::FrameSpec spec;
  spec.camera = kView;
  spec.players = {"RunAway_", kSeats, kMass, kDrag, kForce, &addRunner};
  spec.tip = "Dodge the rocks - and stay on the plaza!";
  spec.clockSeconds = kClockSeconds;
  spec.podium = {0, 0, 0};
  f::Frame frame = f::buildFrame(spec);
  static_cast<RunAwayController*>(frame.pawns[0])->rockPrefabs = buildRocks();
  // Seat k's joystick, then its runner: a seat nobody plays leaves the plaza with its controls.
  std::array<eng::GameObject*, 4> runners{};
  for (size_t k = 0; k < 4; ++k) runners[k] = &frame.pawns[k]->gameObject();
  f::setControls(frame, runners, {});
}

}  // namespace assets

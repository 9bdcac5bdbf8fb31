// "KnockOut": four players on a stone platform over the sea, one button each, spinning while the
// button is up and charging while it is held. Rocks roll across the platform and knock
// whoever they meet the way they roll; a player off the platform is out, and the last one
// standing wins.
#include <array>
#include <cmath>

#include "assets/scenes/kit/arena.h"
#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/knockout_controller.h"
#include "game/minigames/onebutton/rock_launcher.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using game::match::GameController;
using game::onebutton::KnockOutController;

// ---- the platform ----
constexpr float kSide = 30;                  // a square platform, its top at y = 0
constexpr float kDepth = 3;
// Square rings of stop flags: a bot that charges on after letting go meets the next one out.
constexpr float kStopRings[] = {4.5f, 8, 11, 14};  // from the centre; the edge is at 15
constexpr float kStopBand = 1.6f;
constexpr int kFloorOrder = -2;

// ---- the lagoon round it: sea out to a ring of cliffs, a beach and grass beyond ----
constexpr float kSeaLevel = -8;
constexpr float kSwell = 25;                 // units the sea's swells repeat over
constexpr float kLagoon = 31;                // the sea's radius; the cliffs stand on its edge
constexpr float kDeepSea = 24;
constexpr float kBeach = 37;
constexpr int kCliffs = 26;
// What stands in the lagoon draws under the platform, whatever the view's depth says.
constexpr int kUnderOrder = kFloorOrder - 1;
constexpr int kGroundOrder = -8, kBeachOrder = -7, kShallowOrder = -6, kDeepOrder = -5, kFoamOrder = -4;
constexpr Color kStone = Color::FromBytes(150, 146, 140);
constexpr Color kCliff = Color::FromBytes(122, 110, 98), kCliffDark = Color::FromBytes(100, 90, 82);
constexpr Color kGrassTop = Color::FromBytes(104, 150, 76);

// ---- the rocks ----
constexpr float kLaneDistance = 19;          // lanes start outside the platform's edge
constexpr float kLaneOffset = 6;             // two lanes a side, this far either side of the middle
constexpr float kRockRadius = 1.1f;
constexpr float kRockMass = 0.3f;            // the knock-back does the pushing, not the rock
constexpr float kRockInterval = 1.4f;
constexpr float kRockSpeed = 12;
constexpr float kRockLifetime = 3.5f;

// ---- the players ----
constexpr float kMass = 1.6f;
constexpr float kDrag = 6;                   // a charge tops out near force / (mass * drag) a second
constexpr Vector3 kBodySize{1.9f, 3.2f, 1.9f};
constexpr float kCharacterScale = 3.0f;
constexpr float kForward = 54;               // a human's charge, between the bots' 50 and 60
constexpr float kSpin = 200;                 // degrees a second
constexpr float kSeatOffset = 6.75f;
constexpr float kNameAbove = 3.4f;           // clear of the head as the camera looks down

// ---- the match ----
constexpr int kClockSeconds = 60;
constexpr Vector3 kCamera{0, 42, -25};
constexpr Vector3 kCameraTarget{0, 0, 1.5f};
constexpr float kFieldOfView = 52;
constexpr float kPodiumScale = 1.6f;

Vector3 seatPosition(int seat) {
  return {seat % 2 == 1 ? -kSeatOffset : kSeatOffset, 0, seat <= 2 ? -kSeatOffset : kSeatOffset};
}

// A disc of ground or sea, `top` its upper face, drawn in `order`.
eng::GameObject* flatDisc(const char* name, float radius, float top, Color color, int order) {
  eng::GameObject* g = arena::shape(name, nullptr, PrimitiveType::Cylinder, {2 * radius, 0.2f, 2 * radius},
                                    {0, top - 0.1f, 0}, color, order);
  g->GetComponent<eng::MeshRenderer>()->material().unlit = true;
  return g;
}

// The platform stands on a pillar in a lagoon: foam round its foot, the sea darker where it is
// deep, cliffs with grass on top round the lagoon, a beach and grass out to the view's edges.
// The sea stays dark and green-grey, so the names and a falling player read over it.
void buildSurroundings() {
  arena::shape("Ground", nullptr, PrimitiveType::Cube, {400, 0.2f, 300}, {0, kSeaLevel - 0.6f, 20}, kGrassTop, kGroundOrder)
      ->GetComponent<eng::MeshRenderer>()->material().unlit = true;
  flatDisc("Beach", kBeach, kSeaLevel - 0.4f, Color::FromBytes(196, 178, 132), kBeachOrder);
  match::pattern(*flatDisc("Sea", kLagoon, kSeaLevel, Color::FromBytes(34, 86, 92), kShallowOrder), "floorStripes",
                 {2 * kLagoon, 2 * kLagoon}, kSwell);
  match::pattern(*flatDisc("DeepSea", kDeepSea, kSeaLevel + 0.02f, Color::FromBytes(26, 66, 76), kDeepOrder),
                 "floorStripes", {2 * kDeepSea, 2 * kDeepSea}, kSwell);
  arena::shape("Pillar", nullptr, PrimitiveType::Cube, {kSide - 2, -kSeaLevel - kDepth, kSide - 2},
               {0, (kSeaLevel - kDepth) / 2, 0}, Color::FromBytes(110, 106, 100), kUnderOrder);
  arena::shape("Foam", nullptr, PrimitiveType::Cube, {kSide + 2.4f, 0.05f, kSide + 2.4f}, {0, kSeaLevel + 0.05f, 0},
               Color::FromBytes(225, 240, 240, 150), kFoamOrder);
  // Cliffs: each its own size and turn, their tops under the platform's so nothing on it hides.
  for (int i = 0; i < kCliffs; ++i) {
    const float k = static_cast<float>(i);
    const float a = 2 * eng::Mathf::PI * (k + 0.25f * std::sin(2.7f * k)) / kCliffs;
    const float r = kLagoon + 1.5f + 1.2f * std::sin(3.1f * k);
    const Vector3 size{7 + 2.5f * std::fabs(std::sin(1.9f * k)), 2.5f + 1.5f * std::fabs(std::cos(1.3f * k)),
                       5 + 2 * std::fabs(std::sin(2.3f * k))};
    eng::GameObject* cliff = arena::shape("Cliff", nullptr, PrimitiveType::Cube, size,
                                          {r * std::sin(a), kSeaLevel - 0.5f + size.y / 2, r * std::cos(a)},
                                          i % 2 ? kCliff : kCliffDark, kUnderOrder);
    cliff->transform().setEulerAngles({4 * std::sin(k), a * eng::Mathf::Rad2Deg + 12 * std::sin(1.7f * k), 0});
    arena::shape("CliffGrass", &cliff->transform(), PrimitiveType::Cube, {size.x - 0.8f, 0.4f, size.z - 0.8f},
                 {0, size.y / 2 + 0.2f, 0}, kGrassTop, kUnderOrder);
  }
}

void buildPlatform() {
  eng::GameObject* platform = arena::block("Platform", nullptr, {kSide, kDepth, kSide}, {0, -kDepth / 2, 0}, kStone);
  platform->GetComponent<eng::MeshRenderer>()->sortingOrder = kFloorOrder;
  match::pattern(*platform, "floorTiles");
  platform->GetComponent<eng::BoxCollider>()->material().dynamicFriction = 0.4f;
  // Paving lines make the platform's size easy to read.
  for (int i = -2; i <= 2; ++i) {
    const float at = static_cast<float>(i) * kSide / 6;
    arena::shape("Joint", &platform->transform(), PrimitiveType::Cube, {kSide, 0.02f, 0.18f}, {0, kDepth / 2 + 0.01f, at},
                 Color::FromBytes(120, 116, 110), kFloorOrder + 1);
    arena::shape("Joint", &platform->transform(), PrimitiveType::Cube, {0.18f, 0.02f, kSide}, {at, kDepth / 2 + 0.01f, 0},
                 Color::FromBytes(120, 116, 110), kFloorOrder + 1);
  }
  buildSurroundings();

  // Leaving this volume is leaving the platform.
  eng::GameObject* volume = eng::GameObject::Create("ColSphere");
  volume->transform().setPosition({0, 2, 0});
  auto* box = volume->AddComponent<eng::BoxCollider>();
  box->size = {kSide, 8, kSide};
  box->isTrigger = true;

  // Where a charging bot lets go of its button and turns.
  eng::GameObject* flags = eng::GameObject::Create("SumoAIStopFlags");
  for (float ring : kStopRings)
    for (int side = 0; side < 4; ++side) {
      eng::GameObject* flag = eng::GameObject::Create("SumoAIStopFlag", &flags->transform());
      flag->transform().setEulerAngles({0, 90.0f * static_cast<float>(side), 0});
      flag->transform().setPosition(flag->transform().rotation() * Vector3{0, 2, ring});
      auto* trigger = flag->AddComponent<eng::BoxCollider>();
      trigger->size = {2 * ring + kStopBand, 4, kStopBand};
      trigger->isTrigger = true;
    }
}

// Each lane's chute: an iron barrel on a stone post out in the sea, its mouth where the rocks
// start, so a player sees where the next one comes from.
void buildChute(eng::Transform& lane) {
  eng::GameObject* chute = eng::GameObject::Create("RockChute");
  chute->transform().setPosition(lane.position());
  chute->transform().setRotation(lane.rotation());
  arena::shape("ChuteBarrel", &chute->transform(), PrimitiveType::Cylinder, {2.8f, 1.6f, 2.8f}, {0, 0, -1.4f},
               Color::FromBytes(52, 52, 60), kFloorOrder)
      ->transform()
      .setLocalEulerAngles({90, 0, 0});
  arena::shape("ChuteMouth", &chute->transform(), PrimitiveType::Cylinder, {2.3f, 0.1f, 2.3f}, {0, 0, 0.22f},
               Color::FromBytes(20, 20, 24), kFloorOrder)
      ->transform()
      .setLocalEulerAngles({90, 0, 0});
  const float post = lane.position().y - kSeaLevel;
  arena::shape("ChutePost", &chute->transform(), PrimitiveType::Cube, {2.2f, post, 2.2f}, {0, -post / 2 - 1, -1.6f},
               Color::FromBytes(120, 116, 110), kUnderOrder);
}

void buildRocks(GameController& gc) {
  eng::GameObject* thrower = eng::GameObject::Create("RockLauncher");
  auto* launcher = thrower->AddComponent<game::onebutton::RockLauncher>();
  launcher->GM = &gc;
  launcher->interval = kRockInterval;
  launcher->speed = kRockSpeed;
  launcher->lifetime = kRockLifetime;

  eng::GameObject* rock = eng::GameObject::Create(std::string(game::onebutton::kRockName), &thrower->transform());
  auto* body = rock->AddComponent<eng::Rigidbody>();
  body->setMass(kRockMass);
  body->setUseGravity(false);
  body->setFreezeRotation(true);
  body->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
  rock->AddComponent<eng::SphereCollider>()->radius = kRockRadius;
  arena::shape("RockLook", &rock->transform(), PrimitiveType::Sphere, Vector3::one() * (2 * kRockRadius), {},
               Color::FromBytes(96, 84, 76));
  rock->SetActive(false);
  launcher->rockTemplate = rock;

  // Two lanes on each side, each facing straight across.
  for (int side = 0; side < 4; ++side) {
    const float yaw = 90.0f * static_cast<float>(side);
    for (float offset : {-kLaneOffset, kLaneOffset}) {
      eng::GameObject* lane = eng::GameObject::Create("RockLane", &thrower->transform());
      lane->transform().setEulerAngles({0, yaw, 0});
      lane->transform().setPosition(lane->transform().rotation() * Vector3{offset, kRockRadius + 0.1f, -kLaneDistance});
      launcher->lanes.emplace_back(lane);
      buildChute(lane->transform());
    }
  }
}

eng::GameObject* disc(const char* name, eng::Transform& parent, float size, float y, Color color) {
  eng::GameObject* g = arena::shape(name, &parent, PrimitiveType::Cylinder, {size, 0.06f, size}, {0, y, 0}, color);
  g->GetComponent<eng::MeshRenderer>()->sortingOrder = kFloorOrder + 2;
  return g;
}

KnockOutController* buildPlayer(int seat, GameController& gc) {
  const Vector3 at = seatPosition(seat);
  eng::GameObject* pawn = match::pawnObject("KnockOut_" + std::to_string(seat), at,
                                            std::atan2(-at.x, -at.z) * eng::Mathf::Rad2Deg, {kMass, kDrag, kBodySize});
  auto* p = pawn->AddComponent<KnockOutController>();
  match::wirePawn(*p, seat, gc, kCharacterScale, kNameAbove);
  p->SumoForwardSpeed = kForward;
  p->SumoRotationSpeed = {0, kSpin, 0};

  p->shadowIndicatorObj = disc("ShadowIndicator", pawn->transform(), 3.6f, 0.03f, {0, 0, 0, 0.45f});
  p->arrowIndicatorObj = disc("ArrowIndicator", pawn->transform(), 2.8f, 0.06f, match::seatColor(seat));
  p->deathParticleFX = match::deathPuff(pawn->transform(), Color::FromBytes(210, 235, 245, 180), 0.5f);  // a splash
  return p;
}
}  // namespace

void buildKnockOut(eng::Scene&) {
  match::SceneObject scene = arena::matchScene(kClockSeconds);
  GameController& gc = *scene.controller;
  const match::CameraSpec view{kCamera, kCameraTarget, kFieldOfView, 0, Color::FromBytes(16, 34, 40), {55, -25, 0}};
  match::buildMatchCamera(gc, view);
  buildPlatform();
  buildRocks(gc);

  const auto pawns = arena::buildSeats<KnockOutController>(
      {&gc.KnockOut_1C, &gc.KnockOut_2C, &gc.KnockOut_3C, &gc.KnockOut_4C},
      [&](int seat) { return buildPlayer(seat, gc); });
  arena::Finish finish{.hatScale = kCharacterScale, .podium = {}, .podiumScale = kPodiumScale};
  finish.hud.tip = "Hold to charge, let go to turn. Mind the rocks!";
  arena::finishScene(scene, finish, pawns, gc.SumoObjects);
  arena::pairWithPawns(gc.SumoObjects, pawns);
}

}  // namespace assets

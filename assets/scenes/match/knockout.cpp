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
constexpr int kFloorOrder = -2, kSeaOrder = -5;
constexpr float kSwell = 25;                 // units the sea's swells repeat over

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

void buildPlatform() {
  eng::GameObject* platform = arena::block("Platform", nullptr, {kSide, kDepth, kSide}, {0, -kDepth / 2, 0},
                                           Color::FromBytes(150, 146, 140));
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
  // Deep sea out to the view's edges: dark and green-grey, so all four seats' names and a
  // falling player still read over it, with swells so the void does not look flat.
  eng::GameObject* sea = arena::shape("Sea", nullptr, PrimitiveType::Cube, {400, 0.2f, 300}, {0, -8, 20},
                                      Color::FromBytes(28, 70, 78), kSeaOrder);
  sea->GetComponent<eng::MeshRenderer>()->material().unlit = true;
  match::pattern(*sea, "floorStripes", {400, 300}, kSwell);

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

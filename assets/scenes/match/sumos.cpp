// "Sumos": four wrestlers on a ring, one button each. A wrestler spins while its button is up
// and charges while it is held; whoever leaves the ring is out of the round, and the first
// colour to win three rounds wins the match.
#include <array>
#include <cmath>

#include "assets/scenes/kit/arena.h"
#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/particles.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/match/scene_behaviours.h"
#include "game/minigames/onebutton/sumo_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::Vector3;
using game::onebutton::SumoController;

// ---- the ring ----
constexpr float kRingRadius = 13;  // room for a round of several pushes
constexpr float kSeatRadius = 6;
constexpr int kStopFlags = 16;
constexpr float kRingDepth = 2.5f;
constexpr float kStopFlagRadius = 12;         // a charging bot stops close to the edge
constexpr Vector3 kStopFlagSize{1.6f, 4, 4.6f};
constexpr int kRimPoints = 64;
constexpr int kFloorOrder = -2;  // the ring and its rim draw under the wrestlers

// ---- the wrestlers ----
// A held charge tops out near force / (mass * drag) units a second and stops when let go:
// one second of it from the start carries a wrestler past the centre, not off the ring.
constexpr float kMass = 1;
constexpr float kDrag = 3.5f;
constexpr Vector3 kBodySize{1.9f, 3.2f, 1.9f};
constexpr float kCharacterScale = 3.0f;       // the pawn's sumoGuyScale
constexpr float kPodiumScale = 3;
constexpr float kNameAbove = 2.6f;            // clear of the head as the camera looks down

// ---- the match ----
constexpr int kClockSeconds = 90;
constexpr Vector3 kCamera{0, 37, -25};
constexpr Vector3 kCameraTarget{0, 0, 1.2f};
constexpr float kFieldOfView = 52;

// ---- the hall around the ring ----
constexpr Color kHallBackground = Color::FromBytes(58, 36, 32);
constexpr arena::Stripes kHallFloor{.size = {180, 140}, .stripes = 36, .base = Color::FromBytes(150, 104, 64),
                                    .stripe = Color::FromBytes(170, 122, 78)};

struct Seat {
  Vector3 position;
  float facing;  // degrees about y: every wrestler starts facing the centre
};
constexpr std::array<Seat, 4> kSeats = {{
    {{-kSeatRadius, 0, 0}, 90},
    {{kSeatRadius, 0, 0}, -90},
    {{0, 0, kSeatRadius}, 180},
    {{0, 0, -kSeatRadius}, 0},
}};

using match::shape;

void buildWorld(game::match::GameController& gc) {
  match::buildMatchCamera(
      gc, {.position = kCamera, .lookAt = kCameraTarget, .fieldOfView = kFieldOfView, .background = kHallBackground});
  arena::stripedGround("HallFloor", {0, -kRingDepth, 0}, kHallFloor);

  // The ring: a raised clay platform with a straw rim; its top is at y = 0.
  eng::GameObject* ring = shape("Ring", nullptr, eng::PrimitiveType::Cylinder,
                                {2 * kRingRadius, kRingDepth, 2 * kRingRadius}, {0, -kRingDepth / 2, 0},
                                Color::FromBytes(214, 186, 140));
  ring->GetComponent<eng::MeshRenderer>()->sortingOrder = kFloorOrder;
  auto* floor = ring->AddComponent<eng::CylinderCollider>();
  floor->radius = kRingRadius;
  floor->height = kRingDepth;
  floor->material().dynamicFriction = 0.4f;
  eng::GameObject* rim = eng::GameObject::Create("RingLine");
  auto* line = rim->AddComponent<eng::LineRenderer>();
  line->loop = true;
  line->sortingOrder = kFloorOrder + 1;
  line->startWidth = line->endWidth = 0.35f;
  line->startColor = line->endColor = Color::FromBytes(250, 246, 230);
  std::vector<Vector3> points;
  for (int i = 0; i < kRimPoints; ++i) {
    const float a = 2 * eng::Mathf::PI * static_cast<float>(i) / kRimPoints;
    points.push_back({(kRingRadius - 0.5f) * std::cos(a), 0.03f, (kRingRadius - 0.5f) * std::sin(a)});
  }
  line->SetPositions(points);

  // Leaving this volume is leaving the ring.
  eng::GameObject* volume = eng::GameObject::Create("ColSphere");
  auto* sphere = volume->AddComponent<eng::SphereCollider>();
  sphere->radius = kRingRadius;
  sphere->isTrigger = true;

  // Where a charging bot lets go of its button and turns.
  eng::GameObject* flags = eng::GameObject::Create("SumoAIStopFlags");
  for (int i = 0; i < kStopFlags; ++i) {
    const float a = 360.0f * static_cast<float>(i) / kStopFlags;
    eng::GameObject* flag = eng::GameObject::Create("SumoAIStopFlag", &flags->transform());
    flag->transform().setEulerAngles({0, a, 0});
    flag->transform().setPosition(flag->transform().rotation() * Vector3{kStopFlagRadius, 2, 0});
    auto* box = flag->AddComponent<eng::BoxCollider>();
    box->size = kStopFlagSize;
    box->isTrigger = true;
  }
}

SumoController* buildWrestler(int seat, game::match::GameController& gc) {
  const Seat& s = kSeats[static_cast<size_t>(seat - 1)];
  eng::GameObject* pawn =
      match::pawnObject("Sumo_" + std::to_string(seat), s.position, s.facing, {kMass, kDrag, kBodySize});
  auto* sumo = pawn->AddComponent<SumoController>();
  match::wirePawn(*sumo, seat, gc, kCharacterScale, kNameAbove);
  match::addSeatMarks(*sumo, seat, {.discDiameter = 3.2f, .discOrder = kFloorOrder + 1, .puffSize = 0.4f});
  return sumo;
}
}  // namespace

void buildSumos(eng::Scene&) {
  match::SceneObject scene = arena::matchScene(kClockSeconds);
  game::match::GameController& gc = *scene.controller;

  buildWorld(gc);

  const auto pawns = arena::buildSeats<SumoController>({&gc.Sumo_1C, &gc.Sumo_2C, &gc.Sumo_3C, &gc.Sumo_4C},
                                                      [&](int seat) { return buildWrestler(seat, gc); });
  arena::Finish finish{.hatScale = kCharacterScale, .podium = {}, .podiumScale = kPodiumScale};
  finish.hud.scoreLabels = game::match::ScoreLabels::Sumo;
  finish.hud.tip = "Hold to charge, let go to turn!";
  finish.hud.scoredText = "wins the round";
  arena::finishScene(scene, finish, pawns, gc.SumoObjects);
  arena::pairWithPawns(gc.SumoObjects, pawns);
}

}  // namespace assets

// "Camping": firewood drops all over a forest clearing; each camper carries one log at a time
// to a campfire. A log scores for the colour of the fire it feeds, and the fire flares up and
// settles a little bigger. The highest score when the clock runs out wins.
#include <array>

#include "assets/scenes/kit/steal_family.h"
#include "assets/scenes/scenes.h"
#include "engine/media/particles.h"
#include "engine/physics/physics.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/steal_controller.h"
#include "game/minigames/joystick/steal_props.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using steal::shape;

// ---- the clearing: logs fall inside x -111..5, z -137..-86; two camps on each side ----
constexpr float kMinX = -127, kMaxX = 21;
constexpr float kMinZ = -152, kMaxZ = -71;
constexpr Vector3 kCentre{-53, 0, -111.5f};
struct Camp {
  Vector3 fire;
  Vector3 start;
};
// Seats by their joysticks' corners: Blue near left, Red near right, Green far left, Yellow far right.
constexpr std::array<Camp, 4> kCamps = {{
    {{-118, 0, -126}, {-106, 0, -126}},
    {{12, 0, -126}, {0, 0, -126}},
    {{-118, 0, -97}, {-106, 0, -97}},
    {{12, 0, -97}, {0, 0, -97}},
}};
constexpr float kCamperScale = 6;            // big enough to follow on a clearing this wide
constexpr Vector3 kTemplateHold{0, -60, 0};  // the log template waits out of sight

constexpr int kClockSeconds = 90;
constexpr Vector3 kCamera{-53, 158, -182};
constexpr Vector3 kCameraTarget{-53, 0, -97};

void buildClearing() {
  match::pattern(*steal::slab("Meadow", kCentre, {600, 400}, 0, Color::FromBytes(92, 150, 70), true), "floorStripes");
  match::pattern(*steal::slab("Clearing", kCentre, {kMaxX - kMinX, kMaxZ - kMinZ}, 1, Color::FromBytes(150, 175, 90)),
                 "floorTiles");
  steal::fenceIn(kMinX, kMaxX, kMinZ, kMaxZ, 1.6f, Color::FromBytes(110, 75, 45));
  steal::playArea({kCentre.x, 5, kCentre.z}, {kMaxX - kMinX + 6, 30, kMaxZ - kMinZ + 8});
  // Pines along the edges.
  for (int i = 0; i < 12; ++i) {
    const float x = kMinX + 6 + 12.5f * static_cast<float>(i);
    for (float z : {kMinZ - 6, kMaxZ + 6}) {
      shape("PineTrunk", nullptr, PrimitiveType::Cylinder, {1, 3, 1}, {x, 1.5f, z}, Color::FromBytes(100, 70, 40));
      shape("Pine", nullptr, PrimitiveType::Sphere, {5, 8, 5}, {x, 6.5f, z}, Color::FromBytes(40, 100, 50));
    }
  }
}

// A log lying on its side: a low obstacle for a camper who already carries one. Logs pile up
// while nobody takes them, so they lie still rather than each being a body to simulate.
eng::GameObject* buildLogTemplate() {
  eng::GameObject* log = eng::GameObject::Create("FireWoodTemplate");
  log->transform().setPosition(kTemplateHold);
  auto* box = log->AddComponent<eng::BoxCollider>();
  box->size = {4.4f, 1.2f, 1.2f};
  box->center = {0, 0.6f, 0};
  shape("Log", &log->transform(), PrimitiveType::Cylinder, {1.2f, 2.2f, 1.2f}, {0, 0.6f, 0},
        Color::FromBytes(130, 85, 45))
      ->transform()
      .setLocalEulerAngles({0, 0, 90});
  log->AddComponent<game::joystick::woodenController>();
  log->SetActive(false);
  return log;
}

// Seat k's camp: a tent, the fire (the object the flare scales) and the trigger around it.
eng::GameObject* buildCamp(int seat, eng::GameObject*& fire, eng::GameObject*& point) {
  const size_t i = static_cast<size_t>(seat - 1);
  const std::string colour(colorName(static_cast<PlayerColor>(i)));
  const Color paint = match::seatColor(seat);
  eng::GameObject* camp = eng::GameObject::Create("Camp_" + colour);
  camp->transform().setPosition(kCamps[i].fire);
  const float side = kCamps[i].fire.x < kCentre.x ? -1.0f : 1.0f;
  shape("Tent", &camp->transform(), PrimitiveType::Cube, {7, 6, 7}, {side * 8, 3, 0}, paint)
      ->transform()
      .setLocalEulerAngles({0, 0, 45});
  shape("Ring", &camp->transform(), PrimitiveType::Cylinder, {9, 0.1f, 9}, {0, 0.06f, 0}, paint, steal::kMarkOrder);
  for (int s = 0; s < 3; ++s)
    shape("FireLog", &camp->transform(), PrimitiveType::Cylinder, {0.9f, 3.2f, 0.9f}, {0, 0.5f, 0},
          Color::FromBytes(90, 60, 35))
        ->transform()
        .setLocalEulerAngles({90, 60.0f * static_cast<float>(s), 0});
  // The flames are drawn at about three times the settled size, so the base scale shows a small fire.
  fire = eng::GameObject::Create("Campfire_" + colour, &camp->transform());
  fire->transform().setLocalScale(Vector3::one() * game::joystick::kCampfireBase);
  shape("Flame", &fire->transform(), PrimitiveType::Sphere, {10, 15, 10}, {0, 7.5f, 0}, Color::FromBytes(255, 140, 20));
  shape("FlameCore", &fire->transform(), PrimitiveType::Sphere, {6, 10, 6}, {0, 6, 0}, Color::FromBytes(255, 230, 90));
  auto* sparks = fire->AddComponent<eng::ParticleSystem>();
  sparks->emissionRate = 8;
  sparks->startSpeed = 3;
  sparks->startLifetime = 0.8f;
  sparks->startSize = 0.3f;
  sparks->startColor = Color::FromBytes(255, 180, 60);
  sparks->gravityModifier = -0.3f;
  eng::GameObject* trigger = eng::GameObject::Create("boatTrigger_" + colour, &camp->transform());
  steal::triggerBox(*trigger, {11, 8, 11}, {0, 4, 0});
  point = eng::GameObject::Create("ScorePoint_" + colour, &camp->transform());
  return camp;
}
}  // namespace

void buildCamping(eng::Scene&) {
  steal::FamilyScene f = steal::beginScene(
      {.position = kCamera, .lookAt = kCameraTarget, .fieldOfView = 50, .background = Color::FromBytes(120, 170, 220)},
      kClockSeconds);
  f.characterScale = kCamperScale;
  buildClearing();
  eng::GameObject* logTemplate = buildLogTemplate();

  std::array<eng::GameObject*, 4> points{}, fires{};
  for (int seat = 1; seat <= 4; ++seat) {
    const size_t i = static_cast<size_t>(seat - 1);
    f.homes[i] = buildCamp(seat, fires[i], points[i]);
    auto* camper = steal::buildThief(f, seat, kCamps[i].start, kCamps[i].start.x < kCentre.x ? 90.0f : -90.0f);
    camper->FireWood_Prefab = logTemplate;
    eng::GameObject* load = shape("CarriedLog", &camper->transform(), PrimitiveType::Cylinder, {1.3f, 2, 1.3f},
                                  {0, steal::loadHeight(f), -0.3f}, Color::FromBytes(130, 85, 45));
    load->transform().setLocalEulerAngles({0, 0, 90});
    load->SetActive(false);
    camper->thisMoneyBag = load;
  }
  steal::setScorePoints(f, points);
  for (auto* camper : f.thieves) {
    camper->woodFireParticle_Blue = fires[0];
    camper->woodFireParticle_Red = fires[1];
    camper->woodFireParticle_Green = fires[2];
    camper->woodFireParticle_Yellow = fires[3];
  }

  steal::finishScene(f, {"Carry logs to a campfire - one at a time!", "feeds the fire!", "WOOD", kCentre, 180});
}

}  // namespace assets

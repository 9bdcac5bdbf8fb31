// "Parking": a car park with a glowing spot that moves after every score. A car scores while
// all twelve zones of the spot hold it; ten scores win, the clock decides otherwise. Parked
// cars stand in the way and can be shoved; two cars roam the street beside the car park.
#include <array>
#include <string>
#include <vector>

#include "assets/scenes/kit/vehicles.h"
#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/car_roam.h"
#include "game/minigames/joystick/racing_controller2.h"

namespace assets {

namespace {
using eng::Color;
using eng::Vector3;
using game::joystick::RacingController2;
namespace v = vehicles;

// ---- the car park ----
constexpr float kHalfX = 46, kHalfZ = 30;     // inside the fence
constexpr float kBayWidth = 5, kBayLength = 8;
constexpr int kBaysPerRow = 14;
constexpr float kRows[] = {-19, 0, 19};      // z of the three rows of bays
constexpr Color kAsphalt = Color::FromBytes(64, 66, 74);
constexpr Color kPaint = Color::FromBytes(235, 235, 235);
constexpr Color kFence = Color::FromBytes(200, 200, 205);
constexpr Color kFreeBay = Color::FromBytes(84, 90, 104);
constexpr float kStreetX = 56;                // the roaming cars' street, beyond the fence
constexpr int kClockSeconds = 90;
constexpr float kHumanForce = 32;

// Twelve zones, three across and four along, packed in a square round the spot's middle: a
// car holds all of them with its middle near the spot's, as near across and along its body
// whichever way it stands (a longer patch would ask a car turned sideways to stop within a
// hand's breadth).
constexpr float kZone = 0.2f;
constexpr float kZoneX[3] = {-0.3f, 0, 0.3f};
constexpr float kZoneZ[4] = {-0.3f, -0.1f, 0.1f, 0.3f};

// Bays that stay free for the spot (row, bay); the first spot is destination 2 or 12.
constexpr std::array<std::pair<int, int>, 13> kDestinations = {{
    {0, 2}, {0, 6}, {0, 11}, {1, 1}, {1, 4}, {1, 8}, {1, 12}, {2, 0}, {2, 3}, {2, 7}, {2, 10}, {2, 13}, {1, 6},
}};
// Bays with a parked car in them.
constexpr std::array<std::pair<int, int>, 6> kParked = {{
    {0, 4}, {0, 9}, {1, 3}, {1, 10}, {2, 5}, {2, 8},
}};

float bayX(int bay) { return -kHalfX + 6 + kBayWidth * (bay + 0.5f); }
Vector3 bay(std::pair<int, int> rb) { return {bayX(rb.second), 0, kRows[rb.first]}; }

void buildCarPark() {
  eng::GameObject* park = eng::GameObject::Create("CarPark");
  eng::Transform* p = &park->transform();
  v::box("Asphalt", p, {0, 0.02f, 0}, {2 * kHalfX, 0.04f, 2 * kHalfZ}, kAsphalt, v::BoxKind::Seen, -9);
  // Bay lines: one between every two bays of a row.
  for (float z : kRows)
    for (int i = 0; i <= kBaysPerRow; ++i)
      v::box("BayLine", p, {-kHalfX + 6 + kBayWidth * i, 0.05f, z}, {0.25f, 0.02f, kBayLength}, kPaint,
             v::BoxKind::Seen, -8);
  constexpr float kFenceT = 1.2f, kFenceH = 1.6f;
  v::box("collider_", p, {0, kFenceH / 2, -kHalfZ - kFenceT / 2}, {2 * kHalfX + 2 * kFenceT, kFenceH, kFenceT}, kFence,
         v::BoxKind::SeenSolid, -7);
  v::box("collider_", p, {0, kFenceH / 2, kHalfZ + kFenceT / 2}, {2 * kHalfX + 2 * kFenceT, kFenceH, kFenceT}, kFence,
         v::BoxKind::SeenSolid, -7);
  v::box("collider_", p, {-kHalfX - kFenceT / 2, kFenceH / 2, 0}, {kFenceT, kFenceH, 2 * kHalfZ}, kFence,
         v::BoxKind::SeenSolid, -7);
  v::box("collider_", p, {kHalfX + kFenceT / 2, kFenceH / 2, 0}, {kFenceT, kFenceH, 2 * kHalfZ}, kFence,
         v::BoxKind::SeenSolid, -7);
  v::arena({0, 5, 0}, {2 * kHalfX + 20, 30, 2 * kHalfZ + 20});

  // Parked cars: heavy, but a push moves them.
  constexpr Color kParkedColors[] = {Color::FromBytes(150, 150, 160), Color::FromBytes(120, 90, 160),
                                     Color::FromBytes(230, 130, 40), Color::FromBytes(60, 160, 160)};
  for (size_t i = 0; i < kParked.size(); ++i) {
    const Vector3 at = bay(kParked[i]);
    eng::GameObject* car = v::box("CarCollider_", nullptr, at + Vector3{0, 0.75f, 0}, {2.4f, 1.4f, 4.4f},
                                  kParkedColors[i % 4], v::BoxKind::SeenSolid, 0);
    auto* body = car->AddComponent<eng::Rigidbody>();
    body->setMass(3);
    body->setDrag(3);
    body->setAngularDrag(4);
    v::box("Roof", &car->transform(), {0, 0.9f, -0.3f}, {2.0f, 0.5f, 2.2f}, Color::FromBytes(170, 210, 235),
           v::BoxKind::Seen, 1);
  }

  // The street beside the car park.
  v::box("Street", nullptr, {kStreetX, 0.02f, 0}, {10, 0.04f, 320}, Color::FromBytes(50, 50, 56), v::BoxKind::Seen, -9);
  for (int i = -16; i <= 16; ++i)
    v::box("StreetLine", nullptr, {kStreetX, 0.05f, i * 10.0f}, {0.3f, 0.02f, 4}, Color::FromBytes(240, 210, 60),
           v::BoxKind::Seen, -8);
}

// The spot with its two looks and its twelve zones; it moves, they go with it.
eng::GameObject* buildSpot(RacingController2& first) {
  eng::GameObject* spot = eng::GameObject::Create("ParkHere");
  spot->transform().setPosition(bay(kDestinations[12]));
  first.parkHereObj = spot;
  eng::GameObject* white = v::box("ParkHereWhite", &spot->transform(), {0, 0.07f, 0}, {kBayWidth - 0.6f, 0.03f, kBayLength - 0.6f},
                                  Color::white(), v::BoxKind::Seen, -6);
  white->SetActive(false);
  v::box("ParkHereGreen", &spot->transform(), {0, 0.07f, 0}, {kBayWidth - 0.6f, 0.03f, kBayLength - 0.6f},
         Color::FromBytes(60, 230, 90), v::BoxKind::Seen, -6);
  first.ParkHereChildWhite = white;
  first.ParkHereChildGreen = spot->transform().Find("ParkHereGreen")->gameObject();
  int k = 1;
  for (float z : kZoneZ)
    for (float x : kZoneX)
      v::box("parkedTrigger" + std::to_string(k++), &spot->transform(), {x, 0.6f, z}, {kZone, 0.8f, kZone}, {},
             v::BoxKind::Trigger);
  for (size_t i = 0; i < kDestinations.size(); ++i) {
    eng::GameObject* d = eng::GameObject::Create("ParkDestination_" + std::to_string(i));
    d->transform().setPosition(bay(kDestinations[i]));
    // The bays kept free for the spot are painted, so a player sees where it may go next.
    v::box("FreeBay", &d->transform(), {0, 0.04f, 0}, {kBayWidth - 0.8f, 0.02f, kBayLength - 0.8f}, kFreeBay,
           v::BoxKind::Seen, -8);
    first.possibleParkDestinations.emplace_back(d);
  }
  return spot;
}

// Two cars up and down the street, hooting at the start of every trip.
void buildRoamingCars() {
  eng::GameObject* g = eng::GameObject::Create("RoamingCars");
  auto* roam = g->AddComponent<game::joystick::carRoam>();
  for (int i = 1; i <= 2; ++i) {
    eng::GameObject* car = v::box("RoamCar_" + std::to_string(i), nullptr, {kStreetX + (i == 1 ? 2.2f : -2.2f), 0, i == 1 ? 20.0f : -40.0f},
                                  {2.4f, 1.4f, 4.6f}, i == 1 ? Color::FromBytes(240, 240, 240) : Color::FromBytes(40, 40, 45),
                                  v::BoxKind::Seen, 0, i == 1 ? 0.0f : 180.0f);
    eng::GameObject* light = v::box("CarLights", &car->transform(), {0, 0.3f, 2.35f}, {2.0f, 0.4f, 0.1f},
                                    Color::FromBytes(255, 240, 120), v::BoxKind::Seen, 1);
    light->SetActive(false);
    auto* source = car->AddComponent<eng::AudioSource>();
    source->playOnAwake = false;
    (i == 1 ? roam->arac1 : roam->arac2) = car;
    (i == 1 ? roam->carLight_1 : roam->carLight_2) = light;
    (i == 1 ? roam->s1 : roam->s2) = source;
    (i == 1 ? roam->engineSound1 : roam->engineSound2) = eng::AudioClip::named("engineLoopSound");
  }
  for (const char* h : {"hornSound1", "hornSound2", "hornSound3"}) roam->hornSounds.push_back(eng::AudioClip::named(h));
}
}  // namespace

void buildParking(eng::Scene&) {
  const match::SceneObject so = match::buildSceneObject();
  // Steep over the car park: the far row's cars read as big as the near row's.
  v::buildWorld(*so.controller, {{0, 111, -20}, {0, 0, 10.5f}, 52, 0, Color::FromBytes(120, 180, 230), {60, -30, 0}},
                {420, 320}, Color::FromBytes(95, 165, 80));
  buildCarPark();
  buildRoamingCars();

  v::SceneSpec spec;
  spec.kind = v::Kind::Car;
  spec.prefix = "Racing_";
  spec.soundObject = "Racing_SoundSource";
  // Along the free lanes between the rows.
  spec.grid = {{{-30, 0, -9.5f}, {30, 0, -9.5f}, {-30, 0, 9.5f}, {30, 0, 9.5f}}};
  spec.gridYaw = 90;
  // Seen from above, the names go up the screen, off the cars.
  spec.nameShift.fill({0, 0, 6});
  spec.humanForce = kHumanForce;
  spec.clockSeconds = kClockSeconds;
  spec.tip = "Park on the green spot!";
  spec.scoredText = "parked";
  spec.checkpoints = 6;
  spec.podium = {0, 1.2f, 0};
  spec.addPawn = [](eng::GameObject& g, game::match::GameController& gc, int seat) -> game::joystick::CarPawn* {
    auto* p = g.AddComponent<RacingController2>();
    game::match::PawnRef<RacingController2>* refs[] = {&gc.Race_1C, &gc.Race_2C, &gc.Race_3C, &gc.Race_4C};
    *refs[seat - 1] = p;
    return p;
  };
  v::Scene scene = v::buildScene(so, spec);
  // The cars face each other across the lanes.
  for (size_t i : {1u, 3u}) scene.vehicles[i].object->transform().setEulerAngles({0, -90, 0});
  buildSpot(*scene.gc->Race_1C);
}

}  // namespace assets

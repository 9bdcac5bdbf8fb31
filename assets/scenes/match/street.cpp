// "Street": the players wait on one kerb of a six-lane road and the bus on the other. The first
// to reach the bus through the traffic wins; a car knocks a player back to the start for three
// seconds.
#include <array>

#include "assets/scenes/kit/steal_family.h"
#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/ui/tweeners.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/car_roam_street.h"
#include "game/minigames/joystick/steal_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using steal::shape;

// ---- the road along z, crossed along x ----
constexpr float kStartKerb = 0;  // where the players wait
constexpr float kRoadLeft = 7, kRoadRight = 43;
constexpr float kBusX = 52;
constexpr float kMinX = -8, kMaxX = 61;
constexpr float kMinZ = -24, kMaxZ = 24;
constexpr std::array<float, 6> kLaneX = {10, 16, 22, 28, 34, 40};
constexpr float kZebraZ = -20;
constexpr float kLaneStart = 100;  // cars start this far up or down the road, out of sight
constexpr std::array<float, 4> kStartZ = {-16.5f, -5.5f, 5.5f, 16.5f};

// ---- the bus and its stops ----
constexpr Vector3 kBusSize{7, 6, 24};
constexpr float kBusLeaves = 4;  // seconds to drive off
constexpr float kBusGone = 170;  // how far up the road it drives
// The stops' local places (the set-up's numbers for two and three players among them) lie
// along the bus: "BusStops" turns them onto the kerb at half size.
constexpr std::array<float, 4> kStopX = {93, 78, 63, 48};
constexpr float kStopY = 2.8f, kStopZ = 36.5f;
constexpr Vector3 kStopsPlace{28.75f, 0, 35.25f};
constexpr float kStopsScale = 0.5f;

// ---- the traffic's cars ----
constexpr std::array<Color, 4> kPaints = {Color::FromBytes(230, 60, 40), Color::FromBytes(245, 200, 40),
                                          Color::FromBytes(60, 170, 230), Color::FromBytes(240, 240, 245)};

constexpr int kClockSeconds = 60;
constexpr Vector3 kCamera{26, 72, -51.6f};
constexpr Vector3 kCameraTarget{26, 0, 5};

void buildRoad() {
  match::pattern(*steal::slab("Ground", {26, 0, 0}, {400, 400}, 0, Color::FromBytes(170, 170, 165), true), "floorTiles");
  steal::slab("Road", {(kRoadLeft + kRoadRight) / 2, 0, 0}, {kRoadRight - kRoadLeft, 260}, 1,
              Color::FromBytes(58, 60, 66));
  for (size_t lane = 0; lane + 1 < kLaneX.size(); ++lane) {
    const float x = (kLaneX[lane] + kLaneX[lane + 1]) / 2;
    for (int i = -6; i <= 6; ++i)
      steal::slab(lane == 2 ? "Median" : "LaneDash", {x, 0, 10.0f * i}, {lane == 2 ? 1.2f : 0.4f, lane == 2 ? 10.0f : 4.0f},
                  2, lane == 2 ? Color::FromBytes(240, 200, 40) : Color::FromBytes(245, 245, 240));
  }
  // Zebra stripes at the crossing.
  for (int i = 0; i < 9; ++i)
    steal::slab("Zebra", {kRoadLeft + 2 + 4 * i, 0, kZebraZ}, {2, 5}, 2, Color::FromBytes(250, 250, 250));
  steal::slab("Kerb_Start", {(kMinX + kRoadLeft) / 2, 0, 0}, {kRoadLeft - kMinX, 70}, 1,
              Color::FromBytes(205, 200, 190));
  steal::slab("Kerb_Bus", {(kRoadRight + kMaxX) / 2, 0, 0}, {kMaxX - kRoadRight, 70}, 1,
              Color::FromBytes(205, 200, 190));
  steal::fenceIn(kMinX, kMaxX, kMinZ, kMaxZ, 1.4f, Color::FromBytes(90, 90, 100));
  steal::playArea({26, 5, 0}, {kMaxX - kMinX + 6, 30, kMaxZ - kMinZ + 8});
  // A money bag left on the median: worth nothing but the risk.
  eng::GameObject* bag = eng::GameObject::Create("Bag");
  bag->transform().setPosition({25, 0, 2});
  auto* box = bag->AddComponent<eng::BoxCollider>();
  box->size = {1.6f, 1.6f, 1.6f};
  box->center = {0, 0.8f, 0};
  shape("MoneySack", &bag->transform(), PrimitiveType::Sphere, {1.6f, 1.7f, 1.6f}, {0, 0.85f, 0},
        Color::FromBytes(200, 165, 80));
}

void buildBus() {
  eng::GameObject* bus = eng::GameObject::Create("exitBus");
  bus->transform().setPosition({kBusX, 0, 0});
  shape("BusShell", &bus->transform(), PrimitiveType::Cube, kBusSize, {0, kBusSize.y / 2 + 0.6f, 0},
        Color::FromBytes(250, 190, 20));
  shape("BusWindows", &bus->transform(), PrimitiveType::Cube, {kBusSize.x + 0.1f, 1.6f, kBusSize.z - 2},
        {0, kBusSize.y - 0.6f, 0}, Color::FromBytes(120, 170, 210));
  shape("BusDoor", &bus->transform(), PrimitiveType::Cube, {0.2f, 4, 3}, {-kBusSize.x / 2 - 0.05f, 2.6f, 4},
        Color::FromBytes(60, 60, 70));
  for (float z : {-8.0f, 8.0f})
    for (float x : {-1.0f, 1.0f})
      shape("Wheel", &bus->transform(), PrimitiveType::Cylinder, {1.6f, 0.8f, 1.6f}, {x * kBusSize.x / 2, 0.8f, z},
            Color::FromBytes(30, 30, 34))
          ->transform()
          .setLocalEulerAngles({0, 0, 90});
  eng::GameObject* body = eng::GameObject::Create("busBody", &bus->transform());
  steal::triggerBox(*body, kBusSize + Vector3{1.5f, 0, 0}, {0, kBusSize.y / 2, 0});
  // The hazard lights blink until it leaves.
  eng::GameObject* flashers = eng::GameObject::Create("4Flashers", &bus->transform());
  for (float z : {-1.0f, 1.0f})
    for (float x : {-1.0f, 1.0f})
      shape("Flasher", &flashers->transform(), PrimitiveType::Sphere, {1, 1, 1},
            {x * kBusSize.x / 2, 1.6f, z * kBusSize.z / 2}, Color::FromBytes(255, 150, 20));
  auto* drive = bus->AddComponent<eng::TweenPosition>();
  drive->worldSpace = true;
  drive->from = bus->transform().position();
  drive->to = drive->from + Vector3{0, 0, kBusGone};
  drive->duration = kBusLeaves;
  drive->ease = eng::Ease::InQuad;
  drive->ignoreTimeScale = false;
  drive->setEnabled(false);
}

void buildTraffic() {
  eng::GameObject* traffic = eng::GameObject::Create("StreetTraffic");
  auto* roam = traffic->AddComponent<game::joystick::carRoamStreet>();
  auto* sound = traffic->AddComponent<eng::AudioSource>();
  sound->playOnAwake = false;
  roam->s1 = sound;
  roam->engineSound1 = eng::AudioClip::named("streetEngineSound");
  for (const char* horn : {"hornSound1", "hornSound2", "hornSound3"})
    roam->hornSounds.push_back(eng::AudioClip::named(horn));
  for (size_t lane = 0; lane < kLaneX.size(); ++lane) {
    eng::GameObject* point =
        eng::GameObject::Create("CarSpawnPoint_" + std::to_string(lane + 1), &traffic->transform());
    // Odd lanes drive up the road from its near end, even lanes down from its far end.
    point->transform().setPosition({kLaneX[lane], 0, lane % 2 == 0 ? -kLaneStart : kLaneStart});
    roam->carSpawnPoints.emplace_back(point);
  }
  for (size_t i = 0; i < kPaints.size(); ++i) {
    eng::GameObject* car = steal::buildCar("CarTemplate_" + std::to_string(i + 1), &traffic->transform(), kPaints[i]);
    car->SetActive(false);
    roam->cars_Lane.emplace_back(car);
  }
}
}  // namespace

void buildStreet(eng::Scene&) {
  steal::FamilyScene f = steal::beginScene(
      {.position = kCamera, .lookAt = kCameraTarget, .fieldOfView = 50, .background = Color::FromBytes(140, 190, 230)},
      kClockSeconds);
  buildRoad();
  buildBus();
  buildTraffic();

  eng::GameObject* stops = eng::GameObject::Create("BusStops");
  stops->transform().setPosition(kStopsPlace);
  stops->transform().setEulerAngles({0, 90, 0});
  stops->transform().setLocalScale(eng::Vector3::one() * kStopsScale);
  std::array<eng::GameObject*, 4> points{};
  for (int seat = 1; seat <= 4; ++seat) {
    const size_t i = static_cast<size_t>(seat - 1);
    const std::string colour(colorName(static_cast<PlayerColor>(i)));
    eng::GameObject* stop = eng::GameObject::Create("BusStop_" + colour, &stops->transform());
    stop->transform().setLocalPosition({kStopX[i], kStopY, kStopZ});
    points[i] = eng::GameObject::Create("ScorePoint_" + colour, &stop->transform());
    points[i]->transform().setLocalPosition({0, -kStopY, 0});
    // The stop painted on the kerb in the seat's colour, with its sign.
    shape("StopMark", &stop->transform(), PrimitiveType::Cube, {8, 0.16f, 8}, {0, 0.16f - kStopY, 0},
          match::seatColor(seat), steal::kMarkOrder);
    shape("StopSign", &stop->transform(), PrimitiveType::Cube, {5, 2.4f, 0.4f}, {0, 3.4f - kStopY, 4.4f},
          match::seatColor(seat));

    auto* thief = steal::buildThief(f, seat, {kStartKerb, 0, kStartZ[i]}, 90);
    // A bot heads for its stop by the bus.
    thief->thisPlayer_TargetCash = points[i];
    eng::GameObject* load = shape("MoneyBag", &thief->transform(), PrimitiveType::Sphere, {1.5f, 1.6f, 1.5f},
                                  {0, steal::loadHeight(f), -0.5f}, Color::FromBytes(200, 165, 80));
    load->SetActive(false);
    thief->thisMoneyBag = load;
    // The seat's waiting spot on the kerb.
    f.homes[i] = shape("StartPad_" + colour, nullptr, PrimitiveType::Cube, {4, 0.08f, 4},
                       {kStartKerb, 0.08f, kStartZ[i]}, match::seatColor(seat), steal::kMarkOrder);
  }
  steal::setScorePoints(f, points);

  steal::finishScene(f, {"First one on the bus wins!", "caught the bus!", "$", {kStartKerb + 4, 0, 0}, 180});
}

}  // namespace assets

// "Steal": thieves grab money at the bank and carry it across a busy road to the boats at the
// dock. A bag delivered at a boat scores for that boat's colour; a car knocks its thief out for
// three seconds and the money is lost. The highest score when the clock runs out wins.
#include <array>

#include "assets/scenes/kit/steal_family.h"
#include "assets/scenes/scenes.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/tweeners.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/steal_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using steal::shape;

// ---- the town: the bank at the back, the road, the dock in front (camera behind the bank) ----
constexpr float kMinX = -106, kMaxX = -38;
constexpr float kMinZ = -18, kMaxZ = 40;
constexpr float kRoadNear = 12, kRoadFar = 28;
constexpr float kDockNear = 31;
constexpr Vector3 kBag{-72, 0, -14};
constexpr float kBagLength = 46;
constexpr float kStartZ = -6;  // with two or three players the set-up moves them up to 16 closer
// The score zones' local places (the set-up's numbers for two and three players among them)
// lie under "Docks", turned about so that Blue's boat is on the left as Blue's joystick is.
constexpr std::array<float, 4> kBoatX = {93, 78, 63, 48};
constexpr float kBoatZ = 36.5f, kBoatY = 2.5f;
constexpr Vector3 kDocksPlace{0, 0, 2 * kBoatZ};
constexpr std::array<float, 4> kStartX = {-92, -78, -64, -50};
constexpr float kNameStagger = 6;

// ---- the traffic: cars loop along their lane, out of sight beyond the fences ----
struct LaneSpec {
  const char* carName;
  float z;
  float fromX, toX;
  float seconds;
  std::array<float, 2> delays;
};
constexpr LaneSpec kLanes[] = {
    {"car_Right", 16, -124, -20, 6.4f, {0, 3.2f}},
    {"car_Left", 24, -20, -124, 5.6f, {1.4f, 4.2f}},
};
constexpr std::array<Color, 3> kPaints = {Color::FromBytes(230, 120, 20), Color::FromBytes(240, 240, 245),
                                          Color::FromBytes(120, 60, 170)};

// ---- the match ----
constexpr int kClockSeconds = 90;
// Big enough to follow on the far side of the play.
constexpr float kPawnScale = 5;
constexpr Vector3 kCamera{-72, 91, -60.4f};
constexpr Vector3 kCameraTarget{-72, 0, 21.6f};

void buildTown() {
  const float midX = (kMinX + kMaxX) / 2;
  match::pattern(*steal::slab("Grass", {midX, 0, -40}, {400, 160}, 0, Color::FromBytes(96, 160, 80), true),
                 "floorStripes");
  eng::GameObject* pavement = steal::slab("Pavement", {midX, 0, (kMinZ + kRoadNear) / 2}, {kMaxX - kMinX, kRoadNear - kMinZ}, 1,
              Color::FromBytes(190, 186, 176));
  match::pattern(*pavement, "floorTiles");
  steal::slab("Road", {midX, 0, (kRoadNear + kRoadFar) / 2}, {170, kRoadFar - kRoadNear}, 1,
              Color::FromBytes(62, 64, 70));
  for (int i = 0; i < 16; ++i)
    steal::slab("LaneDash", {midX - 80 + 10.0f * i, 0, (kRoadNear + kRoadFar) / 2}, {5, 0.5f}, 2,
                Color::FromBytes(245, 240, 200));
  steal::slab("Dock", {midX, 0, (kDockNear + kMaxZ) / 2}, {kMaxX - kMinX, kMaxZ - kDockNear}, 1,
              Color::FromBytes(150, 105, 60));
  // The sea beyond the dock, out to the horizon, green-blue so the blue seat stands out on it.
  match::pattern(*steal::slab("Water", {midX, 0, kMaxZ + 150}, {400, 300}, 1, Color::FromBytes(30, 104, 122)),
                 "floorStripes");
  steal::fenceIn(kMinX, kMaxX, kMinZ, kMaxZ, 1.6f, Color::FromBytes(120, 80, 50));
  steal::playArea({midX, 5, (kMinZ + kMaxZ) / 2}, {kMaxX - kMinX + 6, 30, kMaxZ - kMinZ + 8});

  // The bank and its money: the pile never runs out.
  shape("Bank", nullptr, PrimitiveType::Cube, {30, 5, 6}, {kBag.x, 2.5f, kMinZ - 4}, Color::FromBytes(210, 200, 170));
  shape("BankRoof", nullptr, PrimitiveType::Cube, {32, 1, 7}, {kBag.x, 5.5f, kMinZ - 4}, Color::FromBytes(130, 40, 40));
  eng::GameObject* bag = eng::GameObject::Create("Bag");
  bag->transform().setPosition(kBag);
  // A long counter of sacks in front of the bank, each thief heading for the stretch before it.
  auto* box = bag->AddComponent<eng::BoxCollider>();
  box->size = {kBagLength, 2.4f, 3};
  box->center = {0, 1.2f, 0};
  const Color sack = Color::FromBytes(200, 165, 80);
  for (int i = 0; i < 9; ++i)
    shape("MoneySack", &bag->transform(), PrimitiveType::Sphere, {2.6f, 2.4f, 2.6f},
          {-kBagLength / 2 + 2 + (kBagLength - 4) * static_cast<float>(i) / 8, 1.2f, 0}, sack);
  for (int seat = 1; seat <= 4; ++seat) {
    eng::GameObject* aim = eng::GameObject::Create("BagSide_" + std::to_string(seat), &bag->transform());
    aim->transform().setPosition({kStartX[static_cast<size_t>(seat - 1)], 0, kBag.z + 2});
  }

  // Two lanes of cars named for the way they drive.
  for (const LaneSpec& lane : kLanes) {
    for (size_t i = 0; i < lane.delays.size(); ++i) {
      eng::GameObject* car = steal::buildCar(lane.carName, nullptr, kPaints[i]);
      car->transform().setPosition({lane.fromX, 0, lane.z});
      car->transform().setEulerAngles({0, lane.toX > lane.fromX ? -90.0f : 90.0f, 0});
      auto* drive = car->AddComponent<eng::TweenPosition>();
      drive->worldSpace = true;
      drive->from = {lane.fromX, 0, lane.z};
      drive->to = {lane.toX, 0, lane.z};
      drive->duration = lane.seconds;
      drive->delay = lane.delays[i];
      drive->style = eng::UITweenStyle::Loop;
      drive->ignoreTimeScale = false;
    }
  }
}

// Seat k's boat at the dock: its trigger reaches over the dock's edge, the score point stands on it.
eng::GameObject* buildBoat(steal::FamilyScene& f, eng::Transform& docks, int seat, eng::GameObject*& point) {
  const std::string colour(colorName(static_cast<PlayerColor>(seat - 1)));
  eng::GameObject* zone = eng::GameObject::Create("BoatZone_" + colour, &docks);
  zone->transform().setLocalPosition({kBoatX[static_cast<size_t>(seat - 1)], kBoatY, kBoatZ});
  const Color paint = match::seatColor(seat);
  shape("Hull", &zone->transform(), PrimitiveType::Cube, {8, 2.2f, 5}, {0, -2.2f, -6}, paint);
  shape("Deck", &zone->transform(), PrimitiveType::Cube, {7, 0.4f, 4}, {0, -1, -6}, Color::FromBytes(230, 220, 200));
  // A short mast: the boats stand at the top of the view, under the HUD's tip.
  shape("Mast", &zone->transform(), PrimitiveType::Cylinder, {0.4f, 4, 0.4f}, {0, 1, -6},
        Color::FromBytes(90, 70, 50));
  shape("Sail", &zone->transform(), PrimitiveType::Cube, {0.2f, 2.6f, 3.2f}, {0.3f, 1.4f, -6}, paint);
  eng::GameObject* trigger = eng::GameObject::Create("boatTrigger_" + colour, &zone->transform());
  steal::triggerBox(*trigger, {9, 6, 6});
  shape("Mat", &zone->transform(), PrimitiveType::Cube, {8, 0.08f, 4}, {0, -kBoatY + 0.1f, 0}, paint,
        steal::kMarkOrder);
  point = eng::GameObject::Create("ScorePoint_" + colour, &zone->transform());
  point->transform().setLocalPosition({0, -kBoatY, -0.5f});
  f.homes[static_cast<size_t>(seat - 1)] = zone;
  return zone;
}
}  // namespace

void buildSteal(eng::Scene&) {
  steal::FamilyScene f = steal::beginScene(
      {.position = kCamera, .lookAt = kCameraTarget, .fieldOfView = 52, .background = Color::FromBytes(150, 200, 235)},
      kClockSeconds);
  f.characterScale = kPawnScale;
  buildTown();
  for (int seat = 1; seat <= 4; ++seat) {
    auto* thief = steal::buildThief(f, seat, {kStartX[static_cast<size_t>(seat - 1)], 0, kStartZ}, 180);
    thief->thisPlayer_TargetCash = eng::GameObject::Find("BagSide_" + std::to_string(seat));
    // The thieves start closer than their names are wide: every other name floats higher.
    if (seat % 2 == 0)
      thief->transform().Find("Floatag")->gameObject().GetComponent<eng::FloatingTextFollower>()->worldOffset.z +=
          kNameStagger;
    // The money rides on the thief's back.
    eng::GameObject* load = shape("MoneyBag", &thief->transform(), PrimitiveType::Sphere, {1.5f, 1.6f, 1.5f},
                                  {0, steal::loadHeight(f), -0.5f}, Color::FromBytes(200, 165, 80));
    load->SetActive(false);
    thief->thisMoneyBag = load;
  }
  eng::GameObject* docks = eng::GameObject::Create("Docks");
  docks->transform().setPosition(kDocksPlace);
  docks->transform().setEulerAngles({0, 180, 0});
  std::array<eng::GameObject*, 4> points{};
  for (int seat = 1; seat <= 4; ++seat) buildBoat(f, docks->transform(), seat, points[static_cast<size_t>(seat - 1)]);
  steal::setScorePoints(f, points);

  steal::finishScene(f, {"Grab the money, dodge the cars, drop it at a boat!", "scores!", "$$$", {kBag.x, 0, 2}, 180});
}

}  // namespace assets

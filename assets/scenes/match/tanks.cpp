// "Tanks": one tank per player in a walled yard, one button each. A tank turns while its
// button is up and drives while it is held, and every press fires a shell; one hit takes a
// tank out and the last one left wins. The six maps the menu sells lie side by side; the
// match set-up moves the camera and the tanks to the chosen one.
#include <array>
#include <cmath>
#include <span>

#include "assets/scenes/kit/arena.h"
#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/tank_family.h"
#include "assets/scenes/scenes.h"
#include "engine/media/camera.h"
#include "engine/physics/physics.h"
#include "engine/ui/tweeners.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/tank_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using game::onebutton::kMapColliderTag;
using game::onebutton::kMapDestroyableTag;
using game::onebutton::TankBullet;
using game::onebutton::TankController;
using game::match::GameController;

// ---- the yards ----
constexpr int kMaps = 6;
constexpr float kMapSpacing = 160;         // map m's centre is at x = (m - 1) × spacing
constexpr float kYardWidth = 40, kYardDepth = 28;
constexpr float kGroundSeenDepth = 400;     // the ground's look, past the top of the view
constexpr float kGroundTile = 16, kPadTile = 7;  // units a floor pattern repeats over
constexpr float kWallHeight = 2.6f;
// A driving tank sinks about a unit into what it drives against: thick walls hold it.
constexpr float kWallThickness = 6;
constexpr float kCrate = 3;
constexpr int kGroundOrder = -3, kPadOrder = -2;

// ---- the tanks ----
constexpr float kTankMass = 5;             // the recoil kicks it back about three units a second
constexpr Vector3 kHull{3.2f, 2.4f, 4.4f};  // up to the turret top: shells fly at 1.85
constexpr float kBarrelScale = 0.5f;       // the shell waits 2.9 units ahead of the turret
constexpr Vector3 kBarrelAt{0, 1.85f, -1.0f};
constexpr float kCommanderScale = 2.0f;
constexpr Vector3 kCommanderAt{0, 2.2f, 0.45f};
constexpr float kShellMass = 1.25f;       // shells fly at 40 units a second
constexpr Vector3 kCorner{14, 0, 8.5f};      // start of each tank, from the yard's centre

// ---- the match ----
constexpr int kClockSeconds = 90;
constexpr Vector3 kCameraFromCentre{0, 50.5f, -28.8f};  // the yard and its corners clear of the corner buttons
constexpr float kFieldOfView = 50;
constexpr float kPodiumScale = 1.6f;

// ---- what stands in each yard ----
enum class Piece { Wall, Crate, Saw };
struct Obstacle {
  Piece piece;
  float x, z;
  float w = kCrate, d = kCrate;  // walls
};
constexpr Obstacle kYard[] = {
    {Piece::Crate, -7, 3.5f}, {Piece::Crate, -7, -3.5f}, {Piece::Crate, 7, 3.5f}, {Piece::Crate, 7, -3.5f},
    {Piece::Crate, 0, 0},     {Piece::Crate, 0, 7},      {Piece::Crate, 0, -7},
};
constexpr Obstacle kCross[] = {
    {Piece::Wall, 0, 0, 14, 3.5f}, {Piece::Wall, 0, 0, 3.5f, 10}, {Piece::Crate, -11, 0}, {Piece::Crate, 11, 0},
};
constexpr Obstacle kPillars[] = {
    {Piece::Wall, -8, -4.5f, 3, 3}, {Piece::Wall, 0, -4.5f, 3, 3}, {Piece::Wall, 8, -4.5f, 3, 3},
    {Piece::Wall, -8, 4.5f, 3, 3},  {Piece::Wall, 0, 4.5f, 3, 3},  {Piece::Wall, 8, 4.5f, 3, 3},
    {Piece::Crate, -4, 0},          {Piece::Crate, 4, 0},
};
constexpr Obstacle kTrenches[] = {
    {Piece::Wall, -6, 0, 3.5f, 11}, {Piece::Wall, 6, 0, 3.5f, 11}, {Piece::Crate, 0, -8}, {Piece::Crate, 0, 0},
    {Piece::Crate, 0, 8},           {Piece::Crate, -12, 0},        {Piece::Crate, 12, 0},
};
constexpr Obstacle kSawmill[] = {
    {Piece::Saw, 0, 0},     {Piece::Crate, -6, 6.5f}, {Piece::Crate, 6, 6.5f},
    {Piece::Crate, -6, -6.5f}, {Piece::Crate, 6, -6.5f},
};
constexpr Obstacle kFort[] = {
    {Piece::Crate, 6.5f, 0},  {Piece::Crate, 4.6f, 4.6f},   {Piece::Crate, 0, 6.5f},  {Piece::Crate, -4.6f, 4.6f},
    {Piece::Crate, -6.5f, 0}, {Piece::Crate, -4.6f, -4.6f}, {Piece::Crate, 0, -6.5f}, {Piece::Crate, 4.6f, -4.6f},
    {Piece::Wall, 0, 0, 3.5f, 3.5f},
};
struct MapSpec {
  std::span<const Obstacle> obstacles;
  Color pad, walls;
};
const std::array<MapSpec, kMaps> kMapSpecs = {{
    {kYard, Color::FromBytes(92, 96, 104), Color::FromBytes(170, 172, 178)},
    {kCross, Color::FromBytes(84, 90, 100), Color::FromBytes(150, 160, 175)},
    {kPillars, Color::FromBytes(98, 94, 100), Color::FromBytes(180, 160, 150)},
    {kTrenches, Color::FromBytes(150, 118, 78), Color::FromBytes(196, 170, 120)},
    {kSawmill, Color::FromBytes(142, 112, 70), Color::FromBytes(120, 90, 60)},
    {kFort, Color::FromBytes(160, 128, 84), Color::FromBytes(205, 180, 128)},
}};
constexpr Color kCrateColor = Color::FromBytes(176, 120, 60);

// ---- the saw of the sawmill: it runs across the yard and back ----
constexpr float kSawTravel = 11;
constexpr float kSawSeconds = 4.5f;
constexpr Vector3 kSawSize{4, 1.6f, 1.2f};

Vector3 mapCentre(int map) { return {static_cast<float>(map - 1) * kMapSpacing, 0, 0}; }

// Players 1-4 start at the yard's corners nearest their buttons: Blue and Red at the bottom.
Vector3 cornerOf(int seat) {
  const float sx = seat % 2 == 1 ? -1.0f : 1.0f;
  const float sz = seat <= 2 ? -1.0f : 1.0f;
  return {sx * kCorner.x, 0, sz * kCorner.z};
}

void buildSaw(eng::Transform& yard, float x, float z) {
  eng::GameObject* track = eng::GameObject::Create("SawTrack", &yard);
  track->transform().setLocalPosition({x - kSawTravel, 0, z});
  auto* run = track->AddComponent<eng::TweenPosition>();
  run->from = {x - kSawTravel, 0, z};
  run->to = {x + kSawTravel, 0, z};
  run->duration = kSawSeconds;
  run->style = eng::UITweenStyle::PingPong;
  run->ease = eng::Ease::InOutSine;
  run->ignoreTimeScale = false;
  eng::GameObject* saw = eng::GameObject::Create(std::string(game::onebutton::kChainsawName), &track->transform());
  saw->transform().setLocalPosition({0, kSawSize.y / 2, 0});
  auto* body = saw->AddComponent<eng::Rigidbody>();
  body->setIsKinematic(true);
  saw->AddComponent<eng::BoxCollider>()->size = kSawSize;
  arena::shape("SawBody", &saw->transform(), PrimitiveType::Cube, kSawSize, {}, Color::FromBytes(230, 90, 30));
  arena::shape("SawBlade", &saw->transform(), PrimitiveType::Cylinder, {3.2f, 0.2f, 3.2f}, {0, 0.9f, 0},
               Color::FromBytes(200, 205, 215));
}

void buildYard(int map) {
  const MapSpec& spec = kMapSpecs[static_cast<size_t>(map - 1)];
  eng::GameObject* yard = eng::GameObject::Create("TankMap_" + std::to_string(map));
  yard->transform().setPosition(mapCentre(map));
  match::pattern(*arena::shape("Pad", &yard->transform(), PrimitiveType::Cube, {kYardWidth, 0.05f, kYardDepth}, {0, 0.01f, 0},
                      spec.pad, kPadOrder),
        "floorTiles", {kYardWidth, kYardDepth}, kPadTile);
  arena::border("Border", &yard->transform(), {}, kYardWidth, kYardDepth, kWallHeight, kWallThickness, spec.walls,
                kMapColliderTag);
  for (const Obstacle& o : spec.obstacles) {
    switch (o.piece) {
      case Piece::Wall:
        arena::block("Wall", &yard->transform(), {o.w, kWallHeight, o.d}, {o.x, kWallHeight / 2, o.z}, spec.walls,
                     kMapColliderTag);
        break;
      case Piece::Crate:
        arena::block("Crate", &yard->transform(), {kCrate, kCrate, kCrate}, {o.x, kCrate / 2, o.z}, kCrateColor,
                     kMapDestroyableTag);
        break;
      case Piece::Saw: buildSaw(yard->transform(), o.x, o.z); break;
    }
  }
}

void buildGrounds() {
  const float across = kMapSpacing * (kMaps - 1);
  const Vector3 middle{across / 2, 0, 0};
  const Vector3 size{across + 2 * kMapSpacing, 0.2f, 3 * kYardDepth};
  // The ground that shows runs on past the top of the view, well behind the yards.
  const Vector3 seen{size.x, size.y, kGroundSeenDepth};
  const Vector3 seenAt = middle + Vector3{0, -0.1f, kGroundSeenDepth / 2 - size.z / 2};
  // The set-up hides one of them: asphalt shows under maps 1-3, dirt under maps 4-6.
  match::pattern(*arena::shape("ground_Asphalt", nullptr, PrimitiveType::Cube, seen, seenAt, Color::FromBytes(60, 64, 70),
                      kGroundOrder),
        "floorTiles", {seen.x, seen.z}, kGroundTile);
  match::pattern(*arena::shape("ground_Dirt", nullptr, PrimitiveType::Cube, seen, seenAt, Color::FromBytes(120, 92, 58),
                      kGroundOrder),
        "floorStripes", {seen.x, seen.z}, kGroundTile);
  arena::floorCollider(middle, {size.x, 2, size.z});
}

TankController* buildTank(int seat, GameController& gc) {
  const std::string name = "Tank_" + std::to_string(seat);
  eng::GameObject* tank = eng::GameObject::Create(name);
  const Vector3 corner = cornerOf(seat);
  tank->transform().setPosition(mapCentre(1) + corner);
  // The muzzle (−forward) points at the yard's centre.
  tank->transform().setEulerAngles({0, std::atan2(corner.x, corner.z) * eng::Mathf::Rad2Deg, 0});
  auto* body = tank->AddComponent<eng::Rigidbody>();
  body->setMass(kTankMass);
  auto* box = tank->AddComponent<eng::BoxCollider>();
  box->size = kHull;
  box->center = {0, kHull.y / 2, 0};

  const Color colour = match::seatColor(seat);
  const Color dark = Color::Lerp(colour, Color::black(), 0.35f);
  const Color tracks = Color::FromBytes(40, 40, 44);
  arena::shape("Hull", &tank->transform(), PrimitiveType::Cube, {kHull.x, 1.0f, kHull.z}, {0, 0.95f, 0}, colour);
  for (float side : {-1.0f, 1.0f})
    arena::shape("Track", &tank->transform(), PrimitiveType::Cube, {0.75f, 0.9f, kHull.z + 0.3f},
                 {side * (kHull.x / 2 - 0.1f), 0.45f, 0}, tracks);
  arena::shape("Turret", &tank->transform(), PrimitiveType::Cube, {2.1f, 0.8f, 2.3f}, {0, 1.85f, 0.2f}, dark);

  eng::GameObject* barrel = eng::GameObject::Create("TankBarrel", &tank->transform());
  barrel->transform().setLocalPosition(kBarrelAt);
  barrel->transform().setLocalScale(Vector3::one() * kBarrelScale);
  eng::GameObject* gun = arena::shape("Gun", &barrel->transform(), PrimitiveType::Cylinder, {0.7f, 5.2f, 0.7f},
                                      {0, 0, -2.6f}, dark);
  gun->transform().setLocalEulerAngles({90, 0, 0});

  auto* pawn = tank->AddComponent<TankController>();
  tanks::armPawn<TankBullet>(*pawn, seat, gc, barrel->transform(), {Color::FromBytes(60, 60, 60), 0.7f, kShellMass});

  // The commander stands in the hatch, facing the way the tank drives (a pose driver would
  // move it down to the hull's floor).
  eng::GameObject* commander = buildCharacter(&tank->transform(), seat, kCommanderScale);
  commander->transform().setLocalPosition(kCommanderAt);
  commander->transform().setLocalEulerAngles({0, 180, 0});

  gc.startIndicators.emplace_back(arena::startIndicator(seat, tank->transform()));
  return pawn;
}
}  // namespace

void buildTanks(eng::Scene&) {
  match::SceneObject scene = arena::matchScene(kClockSeconds);
  GameController& gc = *scene.controller;

  const match::CameraSpec view{mapCentre(1) + kCameraFromCentre, mapCentre(1) + Vector3{0, 0, 1}, kFieldOfView, 0,
                               Color::FromBytes(30, 34, 40), {55, -30, 0}};
  eng::GameObject* cam = &match::buildMatchCamera(gc, view)->gameObject();
  buildGrounds();
  for (int map = 1; map <= kMaps; ++map) {
    buildYard(map);
    gc.mapCamPositions.push_back(mapCentre(map) + kCameraFromCentre);
    for (int seat = 1; seat <= 4; ++seat) gc.mapObjectPositions.push_back(mapCentre(map) + cornerOf(seat));
  }

  eng::Ref<eng::GameObject>* objects[] = {&gc.Tank_1, &gc.Tank_2, &gc.Tank_3, &gc.Tank_4};
  const auto tanks = arena::buildSeats<TankController>({&gc.Tank_1C, &gc.Tank_2C, &gc.Tank_3C, &gc.Tank_4C},
                                                       [&](int seat) {
                                                         TankController* t = buildTank(seat, gc);
                                                         *objects[seat - 1] = &t->gameObject();
                                                         return t;
                                                       });
  arena::Finish finish{.hatScale = kCommanderScale, .podium = mapCentre(1), .podiumScale = kPodiumScale};
  finish.hud.tip = "Hold to drive and fire, let go to turn!";
  arena::finishScene(scene, finish, tanks, gc.TankObjects);
  // The podium comes down in front of the camera, whichever yard it looks at.
  if (eng::GameObject* podium = eng::GameObject::Find("PodiumPlace")) podium->transform().SetParent(&cam->transform(), true);
  tanks::addAmmoIcons(gc, {tanks[0], tanks[1], tanks[2], tanks[3]});
  arena::pairWithPawns(gc.TankObjects, tanks);
}

}  // namespace assets

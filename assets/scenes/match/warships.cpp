// "WarShips": one warship per player in a bay among rocky islets, one button each. A ship
// turns while its button is up and sails while it is held, and every press fires its bow
// gun; one hit sinks a ship and the last one afloat wins.
#include <array>
#include <cmath>

#include "assets/scenes/kit/arena.h"
#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/tank_family.h"
#include "assets/scenes/scenes.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/tank_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using game::match::GameController;
using game::onebutton::kMapColliderTag;
using game::onebutton::kMapDestroyableTag;
using game::onebutton::WarShipCannon;
using game::onebutton::WarShipController;

// ---- the bay ----
constexpr float kBayWidth = 50, kBayDepth = 32;
constexpr float kCoastHeight = 2.2f;
// A sailing ship sinks about a unit into what it sails against: a thick coast holds it.
constexpr float kCoastThickness = 6;
constexpr int kSeaOrder = -3;
constexpr float kSwell = 20;               // units the sea's swells repeat over
struct Islet {
  float x, z, w, d;
};
constexpr Islet kIslets[] = {{0, 0, 5, 4}, {-12, 5, 3.5f, 3.5f}, {12, -5, 3.5f, 3.5f}, {-10, -8, 3.5f, 3}, {10, 8, 3.5f, 3}};
// Floating barrels a shell blows apart.
constexpr float kBarrels[][2] = {{-5, 10}, {5, -10}, {-19, 0}, {19, 0}, {0, 10.5f}, {0, -10.5f}};
constexpr float kBarrel = 2.4f;

// ---- the ships ----
constexpr float kShipMass = 8;             // the recoil pushes it back about two units a second
constexpr Vector3 kHull{2.8f, 2.6f, 8};  // up to the bridge: shells fly at 1.9
// Where the solid parts' colliders reach, well over the hulls: a ship sunk deeper into a low
// wall than the wall stands above its keel is pushed up rather than back, and the keep-flat
// step then sets it down beyond.
constexpr float kSolidTop = 3 * kHull.y;
constexpr float kBarrelScale = 0.5f;
constexpr Vector3 kBarrelAt{0, 1.9f, -2.2f};
constexpr float kCaptainScale = 1.8f;
constexpr Vector3 kCaptainAt{0, 2.6f, 2.1f};
constexpr float kShellMass = 1.4f;        // shells fly at 36 units a second
constexpr Vector3 kCorner{17, 0, 9};
// A human's ship; the bots set their own speed and reload.
constexpr float kSailSpeed = 13;
constexpr float kTurnRate = 100;
constexpr float kReload = 1.0f;

// ---- the match ----
constexpr int kClockSeconds = 90;
constexpr Vector3 kCamera{0, 57, -34};  // the bay clear of the players' corner buttons
constexpr float kFieldOfView = 50;
constexpr float kPodiumScale = 1.6f;

// The colliders under the object reach up to kSolidTop from where they start.
void holdHulls(eng::GameObject& solid) {
  for (eng::BoxCollider* c : solid.GetComponentsInChildren<eng::BoxCollider>()) {
    const float base = c->transform().position().y;
    const float bottom = base + c->center.y - c->size.y / 2;
    c->size.y = kSolidTop - bottom;
    c->center.y = (kSolidTop + bottom) / 2 - base;
  }
}

Vector3 cornerOf(int seat) {
  return {seat % 2 == 1 ? -kCorner.x : kCorner.x, 0, seat <= 2 ? -kCorner.z : kCorner.z};
}

void buildBay() {
  // Swells on the open sea and the bay, so a ship's wake and the water's reach read.
  match::pattern(*arena::shape("Sea", nullptr, PrimitiveType::Cube, {400, 0.2f, 300}, {0, -0.35f, 20},
                               Color::FromBytes(30, 96, 160), kSeaOrder),
                 "floorStripes", {400, 300}, kSwell);
  match::pattern(*arena::shape("Shallows", nullptr, PrimitiveType::Cube, {kBayWidth, 0.05f, kBayDepth}, {0, -0.2f, 0},
                               Color::FromBytes(44, 120, 182), kSeaOrder + 1),
                 "floorStripes", {kBayWidth, kBayDepth}, kSwell);
  // The water holds ships up while they float; a sunk ship has no collider left.
  arena::floorCollider({0, 0, 0}, {kBayWidth + 20, 2, kBayDepth + 20});
  holdHulls(*arena::border("Coast", nullptr, {}, kBayWidth, kBayDepth, kCoastHeight, kCoastThickness,
                           Color::FromBytes(150, 130, 100), kMapColliderTag));
  for (const Islet& i : kIslets)
    holdHulls(*arena::block("Islet", nullptr, {i.w, kCoastHeight, i.d}, {i.x, kCoastHeight / 2 - 0.3f, i.z},
                            Color::FromBytes(120, 110, 96), kMapColliderTag));
  for (const auto& b : kBarrels)
    holdHulls(*arena::block("Barrel", nullptr, {kBarrel, kBarrel, kBarrel}, {b[0], kBarrel / 2 - 0.2f, b[1]},
                            Color::FromBytes(200, 60, 40), kMapDestroyableTag));
}

WarShipController* buildShip(int seat, GameController& gc) {
  const std::string name = "WarShips_" + std::to_string(seat);
  eng::GameObject* ship = eng::GameObject::Create(name);
  const Vector3 corner = cornerOf(seat);
  ship->transform().setPosition(corner);
  // The bow (−forward) points at the middle of the bay.
  ship->transform().setEulerAngles({0, std::atan2(corner.x, corner.z) * eng::Mathf::Rad2Deg, 0});
  auto* body = ship->AddComponent<eng::Rigidbody>();
  body->setMass(kShipMass);
  auto* box = ship->AddComponent<eng::BoxCollider>();
  box->size = kHull;
  box->center = {0, kHull.y / 2, 0};

  const Color colour = match::seatColor(seat);
  const Color dark = Color::Lerp(colour, Color::black(), 0.4f);
  arena::shape("Hull", &ship->transform(), PrimitiveType::Cube, {kHull.x, 1.2f, kHull.z - 1}, {0, 0.6f, 0.5f}, dark);
  eng::GameObject* bow = arena::shape("Bow", &ship->transform(), PrimitiveType::Cube, {2, 1.2f, 2},
                                      {0, 0.6f, -kHull.z / 2 + 0.9f}, dark);
  bow->transform().setLocalEulerAngles({0, 45, 0});
  arena::shape("Deck", &ship->transform(), PrimitiveType::Cube, {kHull.x - 0.4f, 0.2f, kHull.z - 1.6f},
               {0, 1.25f, 0.6f}, colour);
  arena::shape("Bridge", &ship->transform(), PrimitiveType::Cube, {1.8f, 1.2f, 2}, {0, 1.9f, 2.1f},
               Color::FromBytes(235, 235, 230));
  arena::shape("GunMount", &ship->transform(), PrimitiveType::Cylinder, {1.4f, 0.5f, 1.4f}, {0, 1.6f, -2.2f}, dark);

  eng::GameObject* barrel = eng::GameObject::Create("ShipBarrel", &ship->transform());
  barrel->transform().setLocalPosition(kBarrelAt);
  barrel->transform().setLocalScale(Vector3::one() * kBarrelScale);
  eng::GameObject* gun = arena::shape("Gun", &barrel->transform(), PrimitiveType::Cylinder, {0.6f, 5, 0.6f},
                                      {0, 0, -2.5f}, Color::FromBytes(60, 60, 66));
  gun->transform().setLocalEulerAngles({90, 0, 0});

  auto* pawn = ship->AddComponent<WarShipController>();
  pawn->TankForwardSpeed = kSailSpeed;
  pawn->TankRotationSpeed = {0, kTurnRate, 0};
  pawn->tankAmmoReloadSpeed = kReload;
  tanks::armPawn<WarShipCannon>(*pawn, seat, gc, barrel->transform(), {Color::FromBytes(40, 40, 40), 0.8f, kShellMass});

  // The captain on the bridge, facing the bow.
  eng::GameObject* captain = buildCharacter(&ship->transform(), seat, kCaptainScale);
  captain->transform().setLocalPosition(kCaptainAt);
  captain->transform().setLocalEulerAngles({0, 180, 0});

  gc.startIndicators.emplace_back(arena::startIndicator(seat, ship->transform()));
  return pawn;
}
}  // namespace

void buildWarShips(eng::Scene&) {
  match::SceneObject scene = arena::matchScene(kClockSeconds);
  GameController& gc = *scene.controller;

  const match::CameraSpec view{kCamera, {0, 0, 1}, kFieldOfView, 0, Color::FromBytes(24, 70, 120), {50, -35, 0}};
  match::buildMatchCamera(gc, view);
  buildBay();

  const auto ships = arena::buildSeats<WarShipController>(
      {&gc.WarShip_1C, &gc.WarShip_2C, &gc.WarShip_3C, &gc.WarShip_4C}, [&](int seat) { return buildShip(seat, gc); });
  arena::Finish finish{.hatScale = kCaptainScale, .podium = {}, .podiumScale = kPodiumScale};
  finish.hud.tip = "Hold to sail and fire, let go to turn!";
  arena::finishScene(scene, finish, ships, gc.TankObjects);
  tanks::addAmmoIcons(gc, {ships[0], ships[1], ships[2], ships[3]});
  arena::pairWithPawns(gc.TankObjects, ships);
}

}  // namespace assets

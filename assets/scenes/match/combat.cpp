// "Combat": four armed fighters in one walled arena, one button each. A fighter turns while
// its button is up and walks while it is held, and every press fires; three hits take it
// out, with a moment of immunity after each. An aiming line shows where each one points. The
// six maps the menu sells are sets of cover the match set-up moves into the arena: map 4
// brings a turret that fires on its own, map 5 two saws that block shots.
#include <array>
#include <cmath>
#include <span>

#include "assets/scenes/kit/arena.h"
#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/tank_family.h"
#include "assets/scenes/scenes.h"
#include "engine/media/animator.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/tweeners.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/combat_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using game::match::GameController;
using game::onebutton::CombatBullet;
using game::onebutton::CombatController;
using game::onebutton::kMapColliderTag;
using game::onebutton::kMapDestroyableTag;

// ---- the arena ----
constexpr float kArenaWidth = 42, kArenaDepth = 28;
constexpr float kWallHeight = 3;
constexpr float kWallThickness = 6;        // a walking fighter sinks about a unit into a wall
constexpr float kCover = 3;                // crates and blocks
constexpr int kGroundOrder = -3;
constexpr eng::Vector2 kGroundSeen{300, 300};  // the ground's look, past the view's edges
constexpr float kGroundTile = 12;              // units the ground's pattern repeats over
constexpr float kMapsAway = 4000;          // the maps wait out of sight until one is chosen

// ---- the fighters ----
constexpr float kMass = 5;
// Sized to read from the camera high over the arena; the gun, muzzle and marks grow with them.
constexpr Vector3 kBody{1.9f, 3.5f, 1.9f};
constexpr float kCharacterScale = 4.4f;    // before the set-up's 1.25 at the neutral size
constexpr float kLifeBarsHeight = 5.4f;    // just over the head
constexpr float kPlayScale = 1.25f;
// Where every fighter's shots leave: far enough ahead that a fighter walking on after its
// shot does not catch its own shell.
constexpr Vector3 kMuzzle{0.47f, 2.0f, -2.25f};
constexpr float kBarrelScale = 0.5f;
constexpr float kReloadBase = 2;           // divided by 2.55 by the set-up: a shell every 0.78 s
constexpr Vector3 kCorner{15, 0, 9};
constexpr float kLaserWidth = 0.07f;
constexpr float kLaserHeight = 1.2f;      // under the walls' top at the largest size
constexpr float kLaserBack = 0.8f;        // behind the middle, inside the body
constexpr Vector3 kArrowAt{0, 0.05f, -2.55f};
constexpr float kShellMass = 2;           // shells fly at 25 units a second: a fighter can step aside

// ---- the match ----
constexpr int kClockSeconds = 90;
// Lower over the arena than straight down, so the fighters stand up on the screen; the arena
// clear of the corner buttons and under the tip.
constexpr Vector3 kCamera{0, 59.5f, -45};
constexpr Vector3 kCameraTarget{0, 0, 4};
constexpr float kFieldOfView = 50;
constexpr float kNameHeight = 11.5f;       // over the head and its life bars
constexpr float kPodiumScale = 1.6f;

// ---- the turret of map 4 ----
constexpr float kTurretTurnSeconds = 9;
constexpr Vector3 kTurretBarrelAt{0, 0.6f, -0.9f};

// ---- the saws of map 5 ----
constexpr float kSawTravel = 12;
constexpr float kSawSeconds = 5;
constexpr Vector3 kSawSize{3.5f, 2.2f, 1};

// ---- what each map brings into the arena (positions from the arena's centre) ----
enum class Piece { Block, Crate };
struct Cover {
  Piece piece;
  float x, z;
  float w = kCover, d = kCover;
};
constexpr Cover kOasis[] = {
    {Piece::Block, -8, 0, 4, 4}, {Piece::Block, 8, 0, 4, 4}, {Piece::Crate, 0, 6}, {Piece::Crate, 0, -6},
    {Piece::Crate, -3, 0},       {Piece::Crate, 3, 0},
};
constexpr Cover kCanyon[] = {
    {Piece::Block, -5, 4, 12, 3}, {Piece::Block, 5, -4, 12, 3}, {Piece::Crate, -13, -4}, {Piece::Crate, 13, 4},
};
constexpr Cover kRuins[] = {
    {Piece::Block, -9, -5}, {Piece::Block, 0, -6}, {Piece::Block, 9, -5},  {Piece::Block, -9, 5},
    {Piece::Block, 0, 6},   {Piece::Block, 9, 5},  {Piece::Crate, -4, 0}, {Piece::Crate, 4, 0},
};
constexpr Cover kOutpost[] = {
    {Piece::Crate, -7, 4}, {Piece::Crate, 7, 4}, {Piece::Crate, -7, -4}, {Piece::Crate, 7, -4},
};
constexpr Cover kSawmill[] = {
    {Piece::Crate, -14, 0}, {Piece::Crate, 14, 0}, {Piece::Block, 0, 0, 4, 3},
};
constexpr Cover kBlocks[] = {
    {Piece::Block, -10, 0}, {Piece::Block, -5, 5}, {Piece::Block, -5, -5}, {Piece::Block, 5, 5},
    {Piece::Block, 5, -5},  {Piece::Block, 10, 0}, {Piece::Crate, 0, 0},
};
struct MapLook {
  std::span<const Cover> cover;
  Color blocks;
};
const std::array<MapLook, 6> kMapLooks = {{
    {kOasis, Color::FromBytes(206, 176, 120)},
    {kCanyon, Color::FromBytes(178, 120, 80)},
    {kRuins, Color::FromBytes(196, 186, 160)},
    {kOutpost, Color::FromBytes(140, 146, 156)},
    {kSawmill, Color::FromBytes(120, 128, 140)},
    {kBlocks, Color::FromBytes(160, 164, 172)},
}};
constexpr Color kCrateColor = Color::FromBytes(176, 120, 60);

Vector3 cornerOf(int seat) {
  return {seat % 2 == 1 ? -kCorner.x : kCorner.x, 0, seat <= 2 ? -kCorner.z : kCorner.z};
}

void buildArena() {
  const Vector3 size{kArenaWidth + 60, 0.2f, kArenaDepth + 50};
  // The ground that shows runs on past the view's edges, well behind the arena.
  const Vector3 seen{kGroundSeen.x, size.y, kGroundSeen.y};
  const Vector3 seenAt{0, -0.1f, kGroundSeen.y / 2 - size.z / 2};
  // The set-up hides one ground and one border: sand and desert walls for maps 1-3, asphalt
  // and city walls for maps 4-6.
  match::pattern(*arena::shape("ground_Dirt", nullptr, PrimitiveType::Cube, seen, seenAt, Color::FromBytes(214, 184, 130),
                               kGroundOrder),
                 "floorStripes", kGroundSeen, kGroundTile);
  match::pattern(*arena::shape("ground_Asphalt", nullptr, PrimitiveType::Cube, seen, seenAt, Color::FromBytes(78, 82, 90),
                               kGroundOrder),
                 "floorTiles", kGroundSeen, kGroundTile);
  arena::floorCollider({}, {size.x, 2, size.z});
  arena::border("DesertMapBorders1", nullptr, {}, kArenaWidth, kArenaDepth, kWallHeight, kWallThickness,
                Color::FromBytes(190, 150, 96), kMapColliderTag);
  arena::border("WallMap", nullptr, {}, kArenaWidth, kArenaDepth, kWallHeight, kWallThickness,
                Color::FromBytes(150, 154, 162), kMapColliderTag);
}

void buildTurret(eng::Transform& map, const Vector3& at) {
  eng::GameObject* base = arena::block("TurretBase", &map, {3, 1.5f, 3}, at + Vector3{0, 0.75f, 0},
                                       Color::FromBytes(90, 96, 104), kMapColliderTag);
  (void)base;
  eng::GameObject* turret = eng::GameObject::Create("Gunner_Map4", &map);
  turret->transform().setLocalPosition(at + Vector3{0, 1.5f, 0});
  auto* sweep = turret->AddComponent<eng::TweenRotation>();
  sweep->from = {0, 0, 0};
  sweep->to = {0, 360, 0};
  sweep->duration = kTurretTurnSeconds;
  sweep->style = eng::UITweenStyle::Loop;
  sweep->ignoreTimeScale = false;
  arena::shape("TurretHead", &turret->transform(), PrimitiveType::Cylinder, {2, 1, 2}, {0, 0.5f, 0},
               Color::FromBytes(200, 60, 50));
  eng::GameObject* barrel = eng::GameObject::Create("TurretBarrel", &turret->transform());
  barrel->transform().setLocalPosition(kTurretBarrelAt);
  barrel->transform().setLocalScale(Vector3::one() * kBarrelScale);
  eng::GameObject* gun = arena::shape("Gun", &barrel->transform(), PrimitiveType::Cylinder, {0.6f, 3, 0.6f},
                                      {0, 0.9f, -1}, Color::FromBytes(50, 50, 56));
  gun->transform().setLocalEulerAngles({90, 0, 0});
  auto* gunner = turret->AddComponent<game::onebutton::GunnerController>();
  const game::onebutton::ShotPlace place{{0, 0.9f, -2.08f}, {0, 0.9f, -2.08f}};
  const tanks::SeatLook look{Color::FromBytes(200, 60, 50), 0.8f, kShellMass};
  gunner->tankBarrel = barrel;
  gunner->bulletPrefab = tanks::waitingShell<CombatBullet>(barrel->transform(), place, gunner->tankBulletScale, look);
  gunner->shootParticle = tanks::muzzleFlash(barrel->transform(), look.flashSize);
  auto* voice = turret->AddComponent<eng::AudioSource>();
  voice->playOnAwake = false;
  gunner->s = voice;
  gunner->tankFiring = eng::AudioClip::named("shotSound");
  // Switched on by the match set-up on map 4 only.
  gunner->setEnabled(false);
}

void buildSaw(eng::Transform& map, int n, const Vector3& at) {
  eng::GameObject* track = eng::GameObject::Create("ChainsawMain5_" + std::to_string(n), &map);
  const float dir = n == 1 ? 1.0f : -1.0f;
  const Vector3 from = at - Vector3{dir * kSawTravel, 0, 0}, to = at + Vector3{dir * kSawTravel, 0, 0};
  track->transform().setLocalPosition(from);
  auto* run = track->AddComponent<eng::TweenPosition>();
  run->from = from;
  run->to = to;
  run->duration = kSawSeconds;
  run->style = eng::UITweenStyle::PingPong;
  run->ease = eng::Ease::InOutSine;
  run->ignoreTimeScale = false;
  run->setEnabled(false);  // the set-up starts them on map 5
  eng::GameObject* saw = eng::GameObject::Create(std::string(game::onebutton::kChainsawName), &track->transform());
  saw->transform().setLocalPosition({0, kSawSize.y / 2, 0});
  saw->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
  saw->AddComponent<eng::BoxCollider>()->size = kSawSize;
  arena::shape("SawBody", &saw->transform(), PrimitiveType::Cube, kSawSize, {}, Color::FromBytes(230, 90, 30));
  arena::shape("SawBlade", &saw->transform(), PrimitiveType::Cylinder, {2.8f, 0.2f, 2.8f}, {0, 1.2f, 0},
               Color::FromBytes(200, 205, 215));
}

// Map n's objects, built so that the set-up's move of their root brings them into the arena.
void buildMap(int n) {
  const game::match::CombatMap& row = game::match::combatMapRow(n);
  const MapLook& looks = kMapLooks[static_cast<size_t>(n - 1)];
  eng::GameObject* root = eng::GameObject::Create(std::string(row.objects));
  root->transform().setPosition({kMapsAway * static_cast<float>(n), 0, kMapsAway});
  // Positions under the root that land on the arena once the root stands at `row.local`.
  const Vector3 arenaAt = -row.local;
  for (const Cover& c : looks.cover) {
    const bool crate = c.piece == Piece::Crate;
    arena::block(crate ? "Crate" : "Block", &root->transform(), {c.w, kWallHeight, c.d},
                 arenaAt + Vector3{c.x, kWallHeight / 2, c.z}, crate ? kCrateColor : looks.blocks,
                 crate ? kMapDestroyableTag : kMapColliderTag);
  }
  if (row.extra == "Gunner_Map4") buildTurret(root->transform(), arenaAt);
  if (row.extra == "ChainsawMain5")
    for (int saw = 1; saw <= 2; ++saw)
      buildSaw(root->transform(), saw, arenaAt + Vector3{0, 0, saw == 1 ? 6.5f : -6.5f});
}

CombatController* buildFighter(int seat, GameController& gc) {
  const std::string name = "Tank_" + std::to_string(seat);
  eng::GameObject* fighter = eng::GameObject::Create(name);
  const Vector3 corner = cornerOf(seat);
  fighter->transform().setPosition(corner);
  // The gun (−forward) points at the arena's centre.
  fighter->transform().setEulerAngles({0, std::atan2(corner.x, corner.z) * eng::Mathf::Rad2Deg, 0});
  fighter->AddComponent<eng::Rigidbody>()->setMass(kMass);
  auto* box = fighter->AddComponent<eng::BoxCollider>();
  box->size = kBody;
  box->center = {0, kBody.y / 2, 0};

  // "SumoGuy" holds the character "SumoGuy", turned to face the way the fighter walks.
  eng::GameObject* holder = eng::GameObject::Create("SumoGuy", &fighter->transform());
  holder->transform().setLocalEulerAngles({0, 180, 0});
  eng::GameObject* character = buildCharacter(&holder->transform(), seat, kCharacterScale);
  match::addCharacterAnimator(*character);

  const Color colour = match::seatColor(seat);
  arena::shape("Gun", &fighter->transform(), PrimitiveType::Cube, {0.35f, 0.4f, 1.9f},
               kMuzzle + Vector3{0, 0, 0.95f}, Color::FromBytes(40, 40, 46));
  // Seats 2 and 3 hold their shells higher up the barrel: their barrels sit lower, so every
  // fighter's shots leave from the same place.
  auto* pawn = fighter->AddComponent<CombatController>();
  pawn->tankName = name;
  eng::GameObject* barrel = eng::GameObject::Create("TankBarrel", &fighter->transform());
  barrel->transform().setLocalScale(Vector3::one() * kBarrelScale);
  barrel->transform().setLocalPosition(kMuzzle - pawn->shotPlace()->shell * kBarrelScale);
  pawn->tankAmmoReloadSpeed = kReloadBase;
  tanks::armPawn<CombatBullet>(*pawn, seat, gc, barrel->transform(), {Color::FromBytes(250, 210, 60), 0.6f, kShellMass});
  pawn->a = character->GetComponent<eng::Animator>();
  pawn->tankNoAmmo = eng::AudioClip::named("tankNoAmmoSound");
  pawn->tankHurtSound = eng::AudioClip::named("tankHurtSound");

  // Three life bars over the head: green while the life is left.
  const auto green = std::make_shared<eng::Material>("LifeBar", Color::FromBytes(80, 220, 90));
  pawn->lifeBarRed = std::make_shared<eng::Material>("LifeBarRed", Color::FromBytes(230, 40, 30));
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* bar = arena::shape("LifeBar_" + std::to_string(i + 1), &fighter->transform(), PrimitiveType::Cube,
                                        {0.75f, 0.16f, 0.75f},
                                        {(static_cast<float>(i) - 1) * 0.95f, kLifeBarsHeight, 0}, {});
    bar->GetComponent<eng::MeshRenderer>()->sharedMaterial = green;
    pawn->lifeBars.emplace_back(bar);
  }
  eng::GameObject* shadow = arena::shape("PlayerShadow", &fighter->transform(), PrimitiveType::Cylinder,
                                         {3.0f, 0.04f, 3.0f}, {0, 0.03f, 0}, {0, 0, 0, 0.45f}, -1);
  pawn->playerShadow = shadow;
  // A pointer on the ground the way the gun points, with the aiming line: both go at the death.
  eng::GameObject* arrow = arena::shape("PlayerArrow", &fighter->transform(), PrimitiveType::Cube,
                                        {0.6f, 0.04f, 2.2f}, kArrowAt, colour, -1);
  pawn->playerArrow = arrow;

  eng::GameObject* laser = eng::GameObject::Create("AimLaser", &arrow->transform());
  // From the back of the fighter's own body, which a ray does not meet from within, and low:
  // a fighter walking into a wall sinks in past its middle, and one grown to the largest size
  // stands taller than the walls; the line still stops at the wall instead of running on
  // through it or over it.
  laser->transform().setLocalPosition(Vector3{kMuzzle.x, kLaserHeight, kLaserBack} - kArrowAt);
  laser->transform().setLocalEulerAngles({0, 180, 0});
  auto* line = laser->AddComponent<eng::LineRenderer>();
  line->startWidth = line->endWidth = kLaserWidth;
  line->startColor = {colour.r, colour.g, colour.b, 0.7f};
  line->endColor = {colour.r, colour.g, colour.b, 0.15f};
  auto* ray = laser->AddComponent<game::onebutton::Laser_>();
  ray->GM = &gc;
  // Player 1's line only aims; the others' lines also drive their bots.
  if (seat >= 2) ray->combatController = pawn;

  match::addNameTag(fighter->transform(), kNameHeight);
  gc.startIndicators.emplace_back(arena::startIndicator(seat, fighter->transform()));
  return pawn;
}
}  // namespace

void buildCombat(eng::Scene&) {
  match::SceneObject scene = arena::matchScene(kClockSeconds);
  GameController& gc = *scene.controller;

  const match::CameraSpec view{kCamera, kCameraTarget, kFieldOfView, 0, Color::FromBytes(30, 34, 40), {55, -30, 0}};
  match::buildMatchCamera(gc, view);
  buildArena();
  for (int map = 1; map <= 6; ++map) {
    buildMap(map);
    gc.mapCamPositions.push_back(kCamera);
  }

  eng::Ref<eng::GameObject>* objects[] = {&gc.Tank_1, &gc.Tank_2, &gc.Tank_3, &gc.Tank_4};
  const auto fighters = arena::buildSeats<CombatController>(
      {&gc.Combat_1C, &gc.Combat_2C, &gc.Combat_3C, &gc.Combat_4C}, [&](int seat) {
        CombatController* f = buildFighter(seat, gc);
        *objects[seat - 1] = &f->gameObject();
        gc.mapObjectPositions.push_back(cornerOf(seat));
        return f;
      });
  arena::Finish finish{.hatScale = kCharacterScale * kPlayScale, .podium = {}, .podiumScale = kPodiumScale};
  finish.hud.tip = "Hold to walk, let go to turn, tap to fire!";
  arena::finishScene(scene, finish, fighters, gc.TankObjects);
  tanks::addAmmoIcons(gc, {fighters[0], fighters[1], fighters[2], fighters[3]});
  arena::pairWithPawns(gc.TankObjects, fighters);
}

}  // namespace assets

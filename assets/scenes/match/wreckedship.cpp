// "WreckedShip": castaways wait on a wreck at sea. Each player flies a helicopter: touching the
// wreck takes the next castaway aboard, any landing pad on the rescue ship sets them
// down for a point. Helicopters that touch each other crash and come back three seconds later.
// The most castaways saved when the clock runs out wins.
#include <array>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/steal_family.h"
#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/media/particles.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/tweeners.h"
#include "game/core/players.h"
#include "game/cosmetics/character_rig.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/steal_controller.h"
#include "game/minigames/joystick/steal_props.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using game::joystick::kHeliCopyScale;
using game::joystick::kHeliModelPosition;
using steal::shape;

// ---- the helicopters: drawn at a tenth of the pawn's units, so the falling copy of a crash
// has the model's own size in the world ----
constexpr float kPawnScale = 0.1f;
constexpr float kModelScale = kHeliCopyScale / kPawnScale;
constexpr float kFlight = 29;          // the pawns fly at this height
constexpr float kPilotScale = 3;       // the pilot's and castaways' size in the world
constexpr Vector3 kHeliBox{6, 4, 10};  // in the world
constexpr float kNameHeight = 12;      // over the pawn, in the world
constexpr float kNameTowardsTop = 9;   // and along +z, up the screen past the rotor
constexpr float kMass = 1;
constexpr float kDrag = 4;

// ---- the sea: the rescue ship at the release line, the wreck out east ----
constexpr float kShipX = game::joystick::kRescueReleaseX;
constexpr float kDeck = game::joystick::kRescueReleaseY;
constexpr float kShipLength = 68;
constexpr std::array<float, 4> kPadZ = {-27, -9, 9, 27};
constexpr Vector3 kWreck{-56, 0, 0};
constexpr float kWreckDeck = 30;
constexpr int kCastaways = 16;
constexpr float kMinX = -142, kMaxX = -30, kMinZ = -44, kMaxZ = 44;
constexpr float kStartX = -100;
// The helicopters start beside their pads but closer together, so the top one's pilot name
// stays under the tip while it shows.
constexpr float kStartSpread = 0.72f;
constexpr std::array<float, 4> kWreckAims = {-13, -4.5f, 4.5f, 13};

constexpr int kClockSeconds = 90;
constexpr Vector3 kCamera{-88, 144, -79};
constexpr Vector3 kCameraTarget{-88, 18, 12};

// An invisible wall the helicopters cannot fly through.
void airWall(const char* name, Vector3 centre, Vector3 size) {
  eng::GameObject* g = eng::GameObject::Create(name);
  g->transform().setPosition(centre);
  g->AddComponent<eng::BoxCollider>()->size = size;
}

void buildSea() {
  // Green-blue, so the blue seat's helicopter, stick and score stand out on it.
  match::pattern(*steal::slab("Sea", {-86, 0, 60}, {800, 500}, 0, Color::FromBytes(26, 96, 112), true), "floorStripes");
  const float midX = (kMinX + kMaxX) / 2, midZ = (kMinZ + kMaxZ) / 2;
  airWall("AirWall_South", {midX, kFlight, kMinZ}, {kMaxX - kMinX, 20, 1});
  airWall("AirWall_North", {midX, kFlight, kMaxZ}, {kMaxX - kMinX, 20, 1});
  airWall("AirWall_West", {kMinX, kFlight, midZ}, {1, 20, kMaxZ - kMinZ});
  airWall("AirWall_East", {kMaxX, kFlight, midZ}, {1, 20, kMaxZ - kMinZ});
  steal::playArea({midX, kFlight, midZ}, {kMaxX - kMinX + 8, 60, kMaxZ - kMinZ + 8});

  // The rescue ship, its deck at the height castaways are set down at.
  shape("ShipHull", nullptr, PrimitiveType::Cube, {22, kDeck + 4, kShipLength}, {kShipX, (kDeck - 4) / 2, 0},
        Color::FromBytes(235, 235, 240));
  shape("ShipStripe", nullptr, PrimitiveType::Cube, {22.2f, 2, kShipLength + 0.2f}, {kShipX, kDeck - 4, 0},
        Color::FromBytes(200, 40, 40));
  shape("ShipBridge", nullptr, PrimitiveType::Cube, {12, 6, 8}, {kShipX - 4, kDeck + 3, -kShipLength / 2 + 6},
        Color::FromBytes(250, 250, 250));

  // The wreck: a rusty hull whose side reaches the helicopters' height; touching it is
  // touching the wreck. The castaways wait on its deck.
  eng::GameObject* wreck = eng::GameObject::Create("Bag");
  wreck->transform().setPosition(kWreck);
  wreck->transform().setEulerAngles({0, 0, 3});
  const Vector3 hull{16, kWreckDeck + 1, 36};
  auto* box = wreck->AddComponent<eng::BoxCollider>();
  box->size = hull;
  box->center = {0, hull.y / 2 - 1, 0};
  shape("WreckHull", &wreck->transform(), PrimitiveType::Cube, hull, {0, hull.y / 2 - 1, 0},
        Color::FromBytes(140, 80, 50));
  shape("WreckDeck", &wreck->transform(), PrimitiveType::Cube, {14, 0.3f, 34}, {0, kWreckDeck, 0},
        Color::FromBytes(160, 130, 90));
  shape("WreckBridge", &wreck->transform(), PrimitiveType::Cube, {8, 6, 8}, {0, kWreckDeck + 3, -10},
        Color::FromBytes(110, 70, 45));
  shape("WreckMast", &wreck->transform(), PrimitiveType::Cylinder, {0.6f, 12, 0.6f}, {0, kWreckDeck + 10, 4},
        Color::FromBytes(70, 60, 55))
      ->transform()
      .setLocalEulerAngles({0, 0, 18});
  shape("SOSFlag", &wreck->transform(), PrimitiveType::Cube, {0.2f, 2.5f, 4}, {2, kWreckDeck + 14, 6},
        Color::FromBytes(250, 60, 40));
}

// The castaways on the wreck's deck.
void buildCastaways() {
  for (int i = 0; i < kCastaways; ++i) {
    const float side = i % 2 == 0 ? -1.0f : 1.0f;
    const float along = -15 + 30.0f * static_cast<float>(i / 2) / 7;
    eng::GameObject* guy = steal::standingFigure("RescueGuy_" + std::to_string(i + 1), nullptr, kPilotScale);
    guy->tag = "RescueGuys_";
    guy->transform().setPosition({kWreck.x + side * 5.5f, kWreckDeck, kWreck.z + along});
    // Set down on the rescue ship, they walk off along its deck.
    guy->transform().setEulerAngles({0, side > 0 ? 0.0f : 180.0f, 0});
    guy->AddComponent<game::joystick::rescueGuyController>();
  }
}

// Seat k's landing pad on the rescue ship.
eng::GameObject* buildPad(int seat, eng::GameObject*& point) {
  const size_t i = static_cast<size_t>(seat - 1);
  const std::string colour(colorName(static_cast<PlayerColor>(i)));
  eng::GameObject* pad = eng::GameObject::Create("Pad_" + colour);
  pad->transform().setPosition({kShipX, kDeck, kPadZ[i]});
  shape("PadMark", &pad->transform(), PrimitiveType::Cylinder, {12, 0.1f, 12}, {0, 0.06f, 0}, match::seatColor(seat));
  shape("PadH", &pad->transform(), PrimitiveType::Cube, {1.2f, 0.12f, 6}, {0, 0.1f, 0},
        Color::FromBytes(250, 250, 250));
  eng::GameObject* trigger = eng::GameObject::Create("boatTrigger_" + colour, &pad->transform());
  steal::triggerBox(*trigger, {14, 14, 14}, {0, kFlight - kDeck + 1, 0});
  point = eng::GameObject::Create("ScorePoint_" + colour, &pad->transform());
  point->transform().setLocalPosition({0, kFlight - kDeck, 0});
  return pad;
}

// The box a crash turns into a falling piece: switched off while the helicopter flies, so the
// model moves as part of its pawn and feels nothing.
void waitingCollider(eng::GameObject& g, Vector3 size) {
  eng::BoxCollider* box = steal::triggerBox(g, size);
  box->setEnabled(false);
}

// A rotor: a spinning blade with the box the crash turns into a falling piece.
eng::GameObject* rotor(const char* name, eng::Transform& model, Vector3 at, Vector3 blade, Vector3 spin) {
  eng::GameObject* r = eng::GameObject::Create(name, &model);
  r->transform().setLocalPosition(at);
  waitingCollider(*r, blade);
  shape("Blade", &r->transform(), PrimitiveType::Cube, blade, {}, Color::FromBytes(40, 40, 45));
  shape("Blade2", &r->transform(), PrimitiveType::Cube, {blade.z, blade.y, blade.x}, {}, Color::FromBytes(40, 40, 45));
  auto* turn = r->AddComponent<eng::TweenRotation>();
  turn->from = {};
  turn->to = spin;
  turn->duration = 0.3f;
  turn->style = eng::UITweenStyle::Loop;
  turn->ignoreTimeScale = false;
  return r;
}

// "small_heli_Model": the seat's helicopter around its pilot, open at the front.
eng::GameObject* buildHelicopterModel(eng::Transform& pawn, int seat) {
  const Color paint = match::seatColor(seat);
  const Color dark = Color::FromBytes(45, 45, 50);
  eng::GameObject* m = eng::GameObject::Create("small_heli_Model", &pawn);
  m->transform().setLocalPosition(kHeliModelPosition);
  m->transform().setLocalScale(Vector3::one() * kModelScale);
  waitingCollider(*m, {4.8f, 3.2f, 8.8f});
  shape("Engine", &m->transform(), PrimitiveType::Capsule, {3.5f, 2.2f, 4.8f}, {0, 0.8f, -2.3f}, paint)
      ->transform()
      .setLocalEulerAngles({90, 0, 0});
  shape("Tail", &m->transform(), PrimitiveType::Cylinder, {0.8f, 3.5f, 0.8f}, {0, 1, -6.7f}, paint)
      ->transform()
      .setLocalEulerAngles({90, 0, 0});
  shape("Fin", &m->transform(), PrimitiveType::Cube, {0.25f, 1.9f, 1.3f}, {0, 1.8f, -9.4f}, paint);
  for (float x : {-1.0f, 1.0f})
    shape("Skid", &m->transform(), PrimitiveType::Cube, {0.25f, 0.25f, 6.4f}, {x * 1.8f, -1.4f, 0}, dark);
  shape("Seat", &m->transform(), PrimitiveType::Cube, {2.6f, 0.5f, 2.2f}, {0, -1.1f, 0.3f}, dark);
  rotor("rotor_main", m->transform(), {0, 2.6f, -1}, {12, 0.12f, 0.7f}, {0, 360, 0});
  rotor("rotor_tail", m->transform(), {0.55f, 1.8f, -9.4f}, {0.1f, 2.9f, 0.5f}, {360, 0, 0});
  return m;
}

game::joystick::StealController* buildHelicopter(steal::FamilyScene& f, int seat, Vector3 at) {
  eng::GameObject* pawn = eng::GameObject::Create("Steal_" + std::to_string(seat));
  pawn->transform().setPosition(at);
  pawn->transform().setEulerAngles({0, 90, 0});
  pawn->transform().setLocalScale(Vector3::one() * kPawnScale);
  auto* body = pawn->AddComponent<eng::Rigidbody>();
  body->setMass(kMass);
  body->setDrag(kDrag);
  body->setUseGravity(false);
  body->setConstraints(eng::RigidbodyConstraints::FreezePositionY | eng::RigidbodyConstraints::FreezeRotation);
  auto* box = pawn->AddComponent<eng::BoxCollider>();
  box->size = kHeliBox / kPawnScale;
  box->center = kHeliModelPosition;
  box->material().dynamicFriction = 0;
  game::joystick::StealController* heli = steal::addThiefController(f, *pawn, seat);
  // The engine hums on the pawn's own voice; its volume and pitch follow the stick.
  heli->st->clip = eng::AudioClip::named("heliEngineSound");
  heli->st->loop = true;
  heli->st->playOnAwake = true;
  heli->st->volume = 0;

  eng::GameObject* pilot = buildCharacter(&pawn->transform(), seat, kPilotScale / kPawnScale);
  match::addCharacterAnimator(*pilot);
  pilot->SetActive(false);
  heli->DummySumoObject = pilot;
  buildHelicopterModel(pawn->transform(), seat);
  // The name floats clear of the main rotor as the camera looks down on it.
  pawn->transform().Find("Floatag")->gameObject().GetComponent<eng::FloatingTextFollower>()->worldOffset = {
      0, kNameHeight, kNameTowardsTop};

  // The castaway on the line below, dressed like the one taken aboard.
  eng::GameObject* line = eng::GameObject::Create("RescueLine", &pawn->transform());
  shape("Rope", &line->transform(), PrimitiveType::Cylinder, {1.5f, 30, 1.5f}, {0, -15, 0},
        Color::FromBytes(230, 220, 190));
  eng::GameObject* carried = steal::standingFigure("CarriedRescue", &line->transform(), kPilotScale / kPawnScale);
  carried->transform().setLocalPosition({0, -60, 0});
  line->SetActive(false);
  heli->thisMoneyBag = line;
  if (eng::Transform* b = carried->transform().Find(game::cosmetics::kBody))
    heli->thisMoneyBagRescue = &b->gameObject();

  // A disc below marks the seat; smoke while it is down.
  heli->arrowIndicatorObj = shape("ArrowIndicator", &pawn->transform(), PrimitiveType::Cylinder, {80, 2, 80},
                                  {0, -20, 0}, match::seatColor(seat), steal::kMarkOrder);
  heli->deathParticleFX = steal::deathPuff(pawn->transform(), Color::FromBytes(60, 60, 60, 180), 1.2f);
  f.gc->startIndicators.emplace_back(match::buildStartIndicator(seat, {at.x, kFlight, at.z}));
  return heli;
}
}  // namespace

void buildWreckedShip(eng::Scene&) {
  steal::FamilyScene f = steal::beginScene(
      {.position = kCamera, .lookAt = kCameraTarget, .fieldOfView = 50, .background = Color::FromBytes(150, 200, 235)},
      kClockSeconds);
  f.characterScale = kPilotScale / kPawnScale;
  buildSea();
  buildCastaways();
  eng::GameObject* wreck = eng::GameObject::Find("Bag");

  std::array<eng::GameObject*, 4> points{};
  for (int seat = 1; seat <= 4; ++seat) {
    const size_t i = static_cast<size_t>(seat - 1);
    f.homes[i] = buildPad(seat, points[i]);
    auto* heli = buildHelicopter(f, seat, {kStartX, kFlight, kStartSpread * kPadZ[i]});
    // Each bot makes for its own stretch of the wreck's side, so they fly there side by side.
    eng::GameObject* aim = eng::GameObject::Create("WreckSide_" + std::to_string(seat), &wreck->transform());
    aim->transform().setPosition({kWreck.x, kFlight, kWreckAims[i]});
    heli->thisPlayer_TargetCash = aim;
  }
  steal::setScorePoints(f, points);

  steal::finishScene(
      f, {"Touch the wreck, fly castaways to the ship - don't collide!", "saved one!", "SOS", {kShipX, kDeck, 0}, 180});
}

}  // namespace assets

// "PushCars": four lanes, each with a player's muscle car and the pusher behind it. Every tap
// shoves the pusher into the car; the first car over the finish line wins at once.
#include <array>
#include <string>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/scenes.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/push_cars_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using game::onebutton::PushCarsController;
using game::onebutton::PushCarsController2;

// ---- the track: the race runs towards -x, away from the camera ----
constexpr float kLaneGap = 8;
constexpr float kFirstLane = -12;  // the lane at the screen's left
// Each seat's lane counted from the screen's left, so every lane sits on the side of its
// seat's button: Blue and Green on the left, Yellow and Red on the right; the first two seats
// in the middle, so two players race side by side down the middle of the view.
constexpr int kLaneFromLeft[] = {1, 2, 0, 3};
constexpr float kCarStart = 0;      // the car's centre
constexpr float kPusherStart = 5.4f;
constexpr float kFinish = -132;     // past the pushers' speed cap line
constexpr float kTrackStart = 14, kTrackEnd = -146;
constexpr int kFloorOrder = -2;

// ---- the cars and pushers ----
constexpr Vector3 kCarSize{5.6f, 1.6f, 2.8f};
constexpr float kCarMass = 1.2f;
constexpr float kCarDrag = 0.3f;
constexpr Vector3 kPusherSize{1.4f, 4, 1.4f};
constexpr float kPusherMass = 1;
constexpr float kPusherDrag = 0.2f;
constexpr float kShove = 380;             // one tap's force over one physics step
constexpr float kCharacterScale = 3.6f;
constexpr float kGroundFriction = 0.25f;
constexpr float kGripWhileUp = 0.6f;     // the pusher's feet dig in while its button is up
constexpr float kPodiumScale = 1.6f;

// ---- the view ----
// Behind the start, down the lanes to the finish: the cars stay big while they race away.
constexpr match::CameraSpec kView{
    .position = {44, 24, 0}, .lookAt = {-50, 0, 0}, .fieldOfView = 50, .background = Color::FromBytes(120, 180, 230)};

constexpr float laneZ(int seat) { return kFirstLane + kLaneGap * static_cast<float>(kLaneFromLeft[seat - 1]); }
constexpr float kMiddleZ = kFirstLane + kLaneGap * 1.5f;
constexpr float kWidth = 4 * kLaneGap;
// Two lanes in the middle take a narrower lens: their cars fill the view as four lanes' do.
constexpr std::array<float, 5> kLensBySeats = {50, 50, 42, 50, 50};

std::string colourOf(int seat) { return std::string(colorName(static_cast<PlayerColor>(seat - 1))); }

// A body that keeps to its lane and stands upright: its box rests `lift` above its origin.
eng::BoxCollider* laneBody(eng::GameObject& g, float mass, float drag, Vector3 size, float lift) {
  auto* body = g.AddComponent<eng::Rigidbody>();
  body->setMass(mass);
  body->setDrag(drag);
  body->setConstraints(eng::RigidbodyConstraints::FreezeRotation | eng::RigidbodyConstraints::FreezePositionZ);
  auto* box = g.AddComponent<eng::BoxCollider>();
  box->size = size;
  box->center = {0, size.y / 2 + lift, 0};
  return box;
}

void buildTrack() {
  eng::GameObject* track = eng::GameObject::Create("Track");
  const float length = kTrackStart - kTrackEnd;
  const float middle = (kTrackStart + kTrackEnd) / 2;
  eng::GameObject* ground = addPart(track->transform(), {"Ground", PrimitiveType::Cube, {length + 40, 1, kWidth + 30},
                                                         {middle, -0.5f, kMiddleZ}, {}, Color::FromBytes(70, 130, 70)});
  ground->GetComponent<eng::MeshRenderer>()->sortingOrder = kFloorOrder - 1;
  auto* floor = ground->AddComponent<eng::BoxCollider>();
  floor->size = {length + 40, 1, kWidth + 30};
  floor->material().dynamicFriction = kGroundFriction;
  // The finish: the first car into this volume wins.
  eng::GameObject* line = eng::GameObject::Create("EndLine_");
  line->transform().setPosition({kFinish, 2, kMiddleZ});
  auto* volume = line->AddComponent<eng::BoxCollider>();
  volume->size = {1, 4, kWidth};
  volume->isTrigger = true;
}

// A seat's stretch of the track, under its lane so a seat nobody plays leaves no empty lane:
// asphalt with a stripe of the seat's colour at its edge, its piece of the start line and of
// the chequered band, and a finish gate over it.
void buildLaneFloor(int seat, eng::Transform& lane) {
  const float length = kTrackStart - kTrackEnd;
  const float middle = (kTrackStart + kTrackEnd) / 2;
  const float z = laneZ(seat);
  auto floorPart = [&](const PartSpec& part, int order) {
    addPart(lane, part)->GetComponent<eng::MeshRenderer>()->sortingOrder = order;
  };
  floorPart({"Lane", PrimitiveType::Cube, {length, 0.05f, kLaneGap - 1}, {middle, 0.02f, z}, {},
             Color::FromBytes(60, 62, 70)},
            kFloorOrder);
  floorPart({"LaneStripe", PrimitiveType::Cube, {length, 0.05f, 0.35f}, {middle, 0.05f, z + kLaneGap / 2 - 0.5f}, {},
             match::seatColor(seat)},
            kFloorOrder + 1);
  floorPart({"StartLine", PrimitiveType::Cube, {0.6f, 0.06f, kLaneGap}, {kCarStart - kCarSize.x / 2 - 0.4f, 0.06f, z},
             {}, Color::white()},
            kFloorOrder + 1);
  constexpr int kChecks = 4;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < kChecks; ++i) {
      const float at = z - kLaneGap / 2 + (static_cast<float>(i) + 0.5f) * kLaneGap / kChecks;
      const bool dark = (i + row) % 2 == 0;
      floorPart({"FinishCheck", PrimitiveType::Cube, {1.75f, 0.06f, kLaneGap / kChecks},
                 {kFinish - 0.9f + 1.75f * static_cast<float>(row), 0.07f, at}, {},
                 dark ? Color::FromBytes(20, 20, 20) : Color::white()},
                kFloorOrder + 1);
    }
  // Its post on the side away from the middle: the lanes in play stand between two posts.
  const float outside = kLaneFromLeft[seat - 1] < 2 ? -0.5f : 0.5f;
  addPart(lane, {"FinishPost", PrimitiveType::Cylinder, {0.6f, 9, 0.6f}, {kFinish, 4.5f, z + outside * kLaneGap}, {},
                 Color::white()});
  addPart(lane, {"FinishBanner", PrimitiveType::Cube, {0.4f, 1.8f, kLaneGap}, {kFinish, 8.2f, z}, {},
                 Color::FromBytes(250, 210, 40)});
}

// The car: a coloured body with a cabin and wheels, the name label and the winner's crown.
eng::GameObject* buildCar(int seat, eng::Transform& lane, game::match::GameController& gc) {
  const Color colour = match::seatColor(seat);
  eng::GameObject* car = eng::GameObject::Create("SR_Veh_MuscleCar_" + colourOf(seat), &lane);
  car->transform().setPosition({kCarStart, 0, laneZ(seat)});
  laneBody(*car, kCarMass, kCarDrag, kCarSize, 0.25f)->material().dynamicFriction = kGroundFriction;
  addPart(car->transform(), {"CarBody", PrimitiveType::Cube, kCarSize, {0, kCarSize.y / 2 + 0.25f, 0}, {}, colour});
  addPart(car->transform(), {"CarCabin", PrimitiveType::Cube, {2.6f, 1.0f, 2.4f}, {0.5f, kCarSize.y + 0.7f, 0}, {},
                             colour * 0.8f + Color::black() * 0.2f});
  addPart(car->transform(), {"CarWindow", PrimitiveType::Cube, {0.1f, 0.7f, 2.2f}, {-0.82f, kCarSize.y + 0.7f, 0}, {},
                             Color::FromBytes(170, 210, 240)});
  for (float x : {-1.8f, 1.8f})
    for (float z : {-1.45f, 1.45f})
      addPart(car->transform(), {"Wheel", PrimitiveType::Cylinder, {1.1f, 0.4f, 1.1f}, {x, 0.55f, z}, {90, 0, 0},
                                 Color::FromBytes(25, 25, 25)});
  eng::GameObject* tag = eng::GameObject::Create("Floatag", &car->transform());
  tag->AddComponent<eng::FloatingTextFollower>()->worldOffset = {0, 5.5f, 0};
  eng::GameObject* crown = addPart(car->transform(), {"WinnerText", PrimitiveType::Cylinder, {2.4f, 1.2f, 2.4f},
                                                       {0, kCarSize.y + 3.4f, 0}, {}, Color::FromBytes(255, 200, 30)});
  addPart(crown->transform(), {"WinnerStar", PrimitiveType::Sphere, {1.1f, 1.1f, 1.1f}, {0, 1.1f, 0}, {},
                               Color::FromBytes(255, 240, 120)});
  crown->SetActive(false);

  auto* finish = car->AddComponent<PushCarsController2>();
  finish->GM = &gc;
  finish->thisPlayerColor = colourOf(seat);
  finish->winnerTextObj = crown;
  return car;
}

PushCarsController* buildPusher(int seat, eng::Transform& lane, eng::GameObject& car, game::match::GameController& gc,
                                const std::shared_ptr<eng::PhysicMaterial>& grip) {
  const std::string name = "PushCars_" + std::to_string(seat);
  eng::GameObject* pawn = eng::GameObject::Create(name, &lane);
  pawn->transform().setPosition({kPusherStart, 0, laneZ(seat)});
  pawn->transform().setEulerAngles({0, -90, 0});  // facing the finish
  laneBody(*pawn, kPusherMass, kPusherDrag, kPusherSize, 0);
  auto* body = pawn->GetComponent<eng::Rigidbody>();

  auto* pusher = pawn->AddComponent<PushCarsController>();
  match::fillPawn(*pusher, seat, gc, body);
  pusher->pm = grip;
  pusher->SumoForwardSpeed = kShove;
  pusher->thisPushCar = &car;

  // The character stands in the scene, leaning into the car as it pushes.
  eng::GameObject* character = buildCharacter(&pawn->transform(), seat, kCharacterScale);
  match::addCharacterAnimator(*character);
  pusher->a = character->GetComponent<eng::Animator>();
  return pusher;
}
}  // namespace

void buildPushCars(eng::Scene&) {
  match::SceneObject scene = match::buildSceneObject();
  game::match::GameController& gc = *scene.controller;
  gc._321Mode = true;

  eng::Camera* camera = match::buildMatchCamera(gc, kView);
  buildTrack();

  auto grip = std::make_shared<eng::PhysicMaterial>("PusherGrip");
  grip->dynamicFriction = kGripWhileUp;
  grip->frictionCombine = eng::PhysicMaterialCombine::Maximum;
  std::array<eng::Behaviour*, 4> pawns{};
  game::match::PawnRef<PushCarsController>* fields[] = {&gc.Push_1C, &gc.Push_2C, &gc.Push_3C, &gc.Push_4C};
  for (int seat = 1; seat <= 4; ++seat) {
    // The lane holds the car and its pusher, so a seat nobody plays leaves with both.
    eng::GameObject* lane = eng::GameObject::Create("PushLane_" + std::to_string(seat));
    buildLaneFloor(seat, lane->transform());
    eng::GameObject* car = buildCar(seat, lane->transform(), gc);
    PushCarsController* pusher = buildPusher(seat, lane->transform(), *car, gc, grip);
    car->GetComponent<PushCarsController2>()->thisPlayer = &pusher->gameObject();
    *fields[seat - 1] = pusher;
    pawns[static_cast<size_t>(seat - 1)] = pusher;
    gc.pushCarObjs.emplace_back(lane);
    gc.startIndicators.emplace_back(match::buildStartIndicator(seat, {kPusherStart, 0, laneZ(seat)}));
  }
  // The camera rides along behind the pack, so the cars stay as big as at the start.
  std::array<eng::GameObject*, 4> pushers{};
  for (size_t k = 0; k < 4; ++k) pushers[k] = &pawns[k]->gameObject();
  match::followPack(*camera, pushers, {1, 0, 0});
  match::lensBySeats(*camera, pushers, kLensBySeats);
  buildHatTemplates(nullptr, kCharacterScale);
  match::placePodium({-66, 0, -4}, 180, kPodiumScale);

  eng::GameObject* ui = match::buildUIRoot();
  match::HudOptions hud;
  hud.tip = "Tap fast to push your car over the line!";
  hud.clock = false;
  match::buildHud(ui->transform(), gc, hud);
  match::buildOneButtonControls(ui->transform(), gc, pawns, gc.SumoObjects);
  for (size_t i = 0; i < pawns.size(); ++i)
    static_cast<PushCarsController*>(pawns[i])->tankControlButton = gc.SumoObjects[2 * i];
  match::nestFramesInButtons(gc.SumoObjects);
  match::buildEndPanel(ui->transform(), gc, *scene.rewarded);
  match::buildPausePanels(ui->transform(), gc, *scene.rewarded);
}

}  // namespace assets

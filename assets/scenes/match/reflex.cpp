// "Reflex": four fishers on the bank of a pond, each with a club and one button. A fish jumps
// now and then: a strike while the golden fish is up scores one, at the spiky one costs two.
// The highest score when the clock runs out wins.
#include <array>
#include <string>

#include "assets/scenes/kit/arena.h"
#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/scenes.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/reflex_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using game::onebutton::ReflexController;

// ---- the pond: the fish rest under its middle and jump to y = 25 ----
constexpr Vector3 kPond{-116, 0, 4.9f};
constexpr float kPondRadius = 10;
constexpr float kBankRadius = 34;
constexpr float kFisherDistance = 13;  // from the pond's middle, on the far bank
constexpr float kFisherGap = 10;
constexpr int kFloorOrder = -2;

// ---- the fishers ----
constexpr Vector3 kBodySize{2.2f, 5.5f, 2.2f};
constexpr float kCharacterScale = 5.0f;
constexpr float kPodiumScale = 2.0f;
constexpr int kClockSeconds = 60;

// ---- the view ----
constexpr match::CameraSpec kView{
    .position = {-116, 38, -15}, .lookAt = {-116, 0, 13}, .fieldOfView = 56, .background = Color::FromBytes(150, 200, 240)};


Vector3 fisherSpot(int seat) {
  return kPond + Vector3{kFisherGap * (static_cast<float>(seat) - 2.5f), 0, kFisherDistance};
}

// Meadow beyond the bank, out to the edges of the view.
constexpr arena::Stripes kMeadow{.size = {240, 200}, .stripes = 24, .base = Color::FromBytes(104, 156, 80),
                                 .stripe = Color::FromBytes(112, 166, 86)};

void buildPond() {
  arena::stripedGround("Meadow", kPond + Vector3{0, -1, 20}, kMeadow);
  eng::GameObject* pond = eng::GameObject::Create("Pond");
  pond->transform().setPosition(kPond);
  eng::GameObject* bank = addPart(pond->transform(), {"Bank", PrimitiveType::Cylinder, {2 * kBankRadius, 1, 2 * kBankRadius},
                                                      {0, -0.5f, 0}, {}, Color::FromBytes(120, 170, 90)});
  bank->GetComponent<eng::MeshRenderer>()->sortingOrder = kFloorOrder - 1;
  auto* ground = bank->AddComponent<eng::CylinderCollider>();
  ground->radius = kBankRadius;
  ground->height = 1;
  addPart(pond->transform(), {"Shore", PrimitiveType::Cylinder, {2 * kPondRadius + 2.4f, 0.3f, 2 * kPondRadius + 2.4f},
                              {0, 0.05f, 0}, {}, Color::FromBytes(220, 200, 150)})
      ->GetComponent<eng::MeshRenderer>()->sortingOrder = kFloorOrder;
  // The water hides the fish that rest beneath it.
  addPart(pond->transform(), {"Water", PrimitiveType::Cylinder, {2 * kPondRadius, 0.4f, 2 * kPondRadius},
                              {0, 0.1f, 0}, {}, Color::FromBytes(40, 120, 200)});
}

struct FishLook {
  const char* name;
  const char* model;
  Color body, fins;
  bool spikes;
};
constexpr FishLook kGoodFish{"goodFish_", "goodFish_Model", Color::FromBytes(255, 180, 30), Color::FromBytes(255, 120, 20), false};
constexpr FishLook kBadFish{"badFish_", "badFish_Model", Color::FromBytes(120, 40, 150), Color::FromBytes(230, 30, 40), true};

// A fish resting under the water; the match controller makes it jump.
std::pair<eng::GameObject*, eng::GameObject*> buildFish(const FishLook& look) {
  eng::GameObject* fish = eng::GameObject::Create(look.name);
  fish->transform().setPosition({-116, -15, 4.9f});
  eng::GameObject* model = eng::GameObject::Create(look.model, &fish->transform());
  addPart(model->transform(), {"FishBody", PrimitiveType::Sphere, {6.5f, 3, 2.2f}, {}, {}, look.body});
  addPart(model->transform(), {"FishTail", PrimitiveType::Cube, {0.4f, 2.6f, 2.6f}, {-3.6f, 0, 0}, {45, 0, 0}, look.fins});
  addPart(model->transform(), {"FishFin", PrimitiveType::Cube, {1.8f, 1.2f, 0.3f}, {0.2f, 1.5f, 0}, {0, 0, -20}, look.fins});
  for (float z : {-1.0f, 1.0f})
    addPart(model->transform(), {"FishEye", PrimitiveType::Sphere, {0.6f, 0.6f, 0.3f}, {2.2f, 0.5f, z}, {}, Color::white()});
  if (look.spikes)
    for (int i = 0; i < 5; ++i)
      addPart(model->transform(), {"FishSpike", PrimitiveType::Cube, {0.35f, 1.4f, 0.35f},
                                   {-1.6f + 0.8f * static_cast<float>(i), 1.6f, 0}, {0, 0, -25}, look.fins});
  return {fish, model};
}

ReflexController* buildFisher(int seat, game::match::GameController& gc,
                              const std::shared_ptr<eng::PhysicMaterial>& grip) {
  const std::string name = "Reflex_" + std::to_string(seat);
  eng::GameObject* pawn = eng::GameObject::Create(name);
  pawn->transform().setPosition(fisherSpot(seat));
  pawn->transform().setEulerAngles({0, 180, 0});  // facing the pond
  auto* body = pawn->AddComponent<eng::Rigidbody>();
  body->setFreezeRotation(true);
  auto* box = pawn->AddComponent<eng::BoxCollider>();
  box->size = kBodySize;
  box->center = {0, kBodySize.y / 2, 0};

  auto* fisher = pawn->AddComponent<ReflexController>();
  match::fillPawn(*fisher, seat, gc, body);
  fisher->pm = grip;

  // The character stands in the scene with its club; the strike swings it forward.
  eng::GameObject* character = buildCharacter(&pawn->transform(), seat, kCharacterScale);
  match::addCharacterAnimator(*character);
  fisher->a = character->GetComponent<eng::Animator>();
  if (eng::Transform* chest = character->transform().Find("Hips_jnt/Spine_jnt/Spine_jnt 1/Chest_jnt"))
    addPart(*chest, {"Club", PrimitiveType::Cylinder, {0.09f, 0.45f, 0.09f}, {0.3f, 0.18f, 0.28f}, {60, 0, 0},
                     Color::FromBytes(120, 80, 40)});
  // A mat in the seat's colour under each fisher.
  addPart(pawn->transform(), {"FisherMat", PrimitiveType::Cylinder, {4.5f, 0.08f, 4.5f}, {0, 0.05f, 0}, {},
                              match::seatColor(seat)})
      ->GetComponent<eng::MeshRenderer>()->sortingOrder = kFloorOrder + 1;
  eng::GameObject* tag = eng::GameObject::Create("Floatag", &pawn->transform());
  tag->AddComponent<eng::FloatingTextFollower>()->worldOffset = {0, kBodySize.y + 2.2f, 0};
  return fisher;
}
}  // namespace

void buildReflex(eng::Scene&) {
  match::SceneObject scene = match::buildSceneObject();
  game::match::GameController& gc = *scene.controller;
  gc._321Mode = true;
  gc.isThisGameContainsTimeEnd = true;
  gc.gameTime = kClockSeconds;

  match::buildMatchCamera(gc, kView);
  buildPond();
  auto [good, goodModel] = buildFish(kGoodFish);
  auto [bad, badModel] = buildFish(kBadFish);
  gc.goodFish_ = good;
  gc.goodFish_Model = goodModel;
  gc.badFish_ = bad;
  gc.badFish_Model = badModel;

  auto grip = std::make_shared<eng::PhysicMaterial>("FisherGrip");
  grip->dynamicFriction = 1;
  std::array<eng::Behaviour*, 4> pawns{};
  std::array<eng::GameObject*, 4> objects{};
  game::match::PawnRef<ReflexController>* fields[] = {&gc.Reflex_1C, &gc.Reflex_2C, &gc.Reflex_3C, &gc.Reflex_4C};
  for (int seat = 1; seat <= 4; ++seat) {
    ReflexController* fisher = buildFisher(seat, gc, grip);
    *fields[seat - 1] = fisher;
    pawns[static_cast<size_t>(seat - 1)] = fisher;
    objects[static_cast<size_t>(seat - 1)] = &fisher->gameObject();
    gc.startIndicators.emplace_back(match::buildStartIndicator(seat, fisherSpot(seat)));
  }
  buildHatTemplates(nullptr, kCharacterScale);
  match::placePodium(kPond + Vector3{0, 0, kFisherDistance}, 180, kPodiumScale);

  eng::GameObject* ui = match::buildUIRoot();
  match::HudOptions hud;
  hud.scoreLabels = game::match::ScoreLabels::Reflex;
  hud.tip = "Strike the golden fish, never the spiky one!";
  match::buildHud(ui->transform(), gc, hud);
  match::linkScorePanels(ui->transform(), objects);
  match::buildOneButtonControls(ui->transform(), gc, pawns, gc.SumoObjects);
  for (size_t i = 0; i < pawns.size(); ++i)
    static_cast<ReflexController*>(pawns[i])->tankControlButton = gc.SumoObjects[2 * i];
  match::pairControlsWithPawns(gc.SumoObjects, objects);
  match::buildEndPanel(ui->transform(), gc, *scene.rewarded);
  match::buildPausePanels(ui->transform(), gc, *scene.rewarded);
}

}  // namespace assets

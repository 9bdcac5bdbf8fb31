// "Run": a side-on course between a floor and a ceiling. The camera travels along it and the
// runners run at a fixed speed; a press flips a runner's gravity to pass the blocks. Whoever
// falls behind the camera is out; the first to get well ahead of it, or the last one left,
// wins.
#include <array>
#include <string>
#include <string_view>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/run_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using game::onebutton::RunController;

// ---- the course: it runs towards -x between a floor and a ceiling ----
constexpr float kFloorTop = -15, kCeilingBottom = 15;
constexpr float kSlab = 4;
constexpr float kCourseStart = 140, kCourseEnd = -1240;
constexpr float kDepth = 30;           // along z, the runners in the middle
constexpr float kTileLength = 20;      // the painted tiles that show the speed
constexpr int kBackOrder = -3;
constexpr float kScreenHalf = 46;      // a little past the view's half height (44)
constexpr float kWallTile = 6;         // the back wall's tiles, a side
constexpr float kBandEvery = 12;       // the sky's and the ground's pattern
// Blocks: half the course high, from the floor ("F") or the ceiling ("C"), one per gap; a boost pad ("f", "c")
// lies on that side in the gap before some of them.
constexpr std::string_view kBlocks = "FCCFCFFCFcCFCCfFCFFCcFCFCCFfCFCFFcCFCFCFfCCFCFF";
constexpr float kFirstBlock = -90;
constexpr float kBlockGap = 44;
constexpr Vector3 kBlockSize{8, 15, kDepth};
constexpr float kBotWarning = 26;      // a bot sees a block this far ahead

// ---- the runners ----
constexpr Vector3 kBodySize{4, 10, 4};
constexpr float kCharacterScale = 9;   // about as tall as the body
constexpr float kRunSpeed = 20;
constexpr float kGravity = -110;       // a flip crosses the course in about 0.8 s
constexpr float kTurn = 0.1f;
constexpr float kFirstRunner = 6, kRunnerGap = 7;
constexpr float kPodiumScale = 5;
constexpr float kDiscBehind = 4;
constexpr float kNameStep = 3.6f;      // a name's height on screen, and a little

// ---- the camera: it travels 1000 units just a little slower than the runners ----
constexpr float kCameraTravel = 52;
constexpr Vector3 kCamera{0, 0, 150};
// The view's edges lie just beyond the two camera triggers.
constexpr match::CameraSpec kView{.position = kCamera, .lookAt = kCamera + Vector3{0, 0, -1}, .orthographicSize = 44,
                                  .background = Color::FromBytes(110, 160, 220), .sun = {40, 160, 0}};


eng::GameObject* slab(eng::Transform& parent, const char* name, Vector3 size, Vector3 at, Color color) {
  eng::GameObject* g = addPart(parent, {name, PrimitiveType::Cube, size, at, {}, color});
  g->AddComponent<eng::BoxCollider>()->size = size;
  return g;
}

// A trigger volume, moved by the match controller when it has a body.
eng::GameObject* volume(const char* name, eng::Transform* parent, Vector3 size, Vector3 at, bool moves) {
  eng::GameObject* g = eng::GameObject::Create(name, parent);
  g->transform().setPosition(at);
  auto* box = g->AddComponent<eng::BoxCollider>();
  box->size = size;
  box->isTrigger = true;
  if (moves) g->AddComponent<eng::Rigidbody>()->setIsKinematic(true);
  return g;
}

void buildCourse(game::match::GameController& gc) {
  eng::GameObject* course = eng::GameObject::Create("Course");
  const float length = kCourseStart - kCourseEnd;
  const float middle = (kCourseStart + kCourseEnd) / 2;
  // Floor and ceiling: the runners bump along "RunMap_" on either side of gravity.
  slab(course->transform(), "RunMap_", {length, kSlab, kDepth}, {middle, kFloorTop - kSlab / 2, 0},
       Color::FromBytes(90, 70, 60));
  slab(course->transform(), "RunMap_", {length, kSlab, kDepth}, {middle, kCeilingBottom + kSlab / 2, 0},
       Color::FromBytes(90, 70, 60));
  eng::GameObject* wall = addPart(course->transform(), {"BackWall", PrimitiveType::Cube, {length, kCeilingBottom - kFloorTop, 1},
                                                         {middle, 0, -kDepth / 2 - 1}, {}, Color::FromBytes(52, 58, 92)});
  wall->GetComponent<eng::MeshRenderer>()->sortingOrder = kBackOrder;
  match::pattern(*wall, "floorTiles", {length, kCeilingBottom - kFloorTop}, kWallTile);
  // Above the ceiling a sky with its bands, under the floor the ground: the whole screen reads.
  const float band = kScreenHalf - kCeilingBottom - kSlab;
  eng::GameObject* sky = addPart(course->transform(), {"Sky", PrimitiveType::Cube, {length, band, 1},
                                                        {middle, kCeilingBottom + kSlab + band / 2, -kDepth / 2 - 1}, {},
                                                        Color::FromBytes(125, 175, 230)});
  sky->GetComponent<eng::MeshRenderer>()->sortingOrder = kBackOrder;
  match::pattern(*sky, "floorStripes", {length, band}, kBandEvery);
  eng::GameObject* ground = addPart(course->transform(), {"Ground", PrimitiveType::Cube, {length, band, 1},
                                                           {middle, kFloorTop - kSlab - band / 2, -kDepth / 2 - 1}, {},
                                                           Color::FromBytes(80, 140, 70)});
  ground->GetComponent<eng::MeshRenderer>()->sortingOrder = kBackOrder;
  match::pattern(*ground, "floorPlanks", {length, band}, kBandEvery);
  for (float x = kCourseStart - kTileLength / 2; x > kCourseEnd; x -= 2 * kTileLength)
    for (float y : {kFloorTop + 0.1f, kCeilingBottom - 0.1f})
      addPart(course->transform(), {"Tile", PrimitiveType::Cube, {kTileLength, 0.2f, kDepth + 0.2f}, {x, y, 0}, {},
                                    Color::FromBytes(200, 170, 90)});

  float x = kFirstBlock;
  for (char c : kBlocks) {
    const bool pad = c == 'f' || c == 'c';
    const bool floor = c == 'F' || c == 'f';
    const float side = floor ? kFloorTop + kBlockSize.y / 2 : kCeilingBottom - kBlockSize.y / 2;
    slab(course->transform(), "Block_", kBlockSize, {x, side, 0}, Color::FromBytes(230, 80, 40));
    // The bots' warning ahead of the block, on its side only.
    volume("Block_", &course->transform(), {kBotWarning, kBlockSize.y, kDepth},
           {x + kBlockSize.x / 2 + kBotWarning / 2, side, 0}, false);
    if (pad) {
      const float y = floor ? kFloorTop + 0.6f : kCeilingBottom - 0.6f;
      eng::GameObject* boost = volume("Faster_", &course->transform(), {10, 3, kDepth}, {x + kBlockGap / 2, y, 0}, false);
      addPart(boost->transform(), {"FasterPad", PrimitiveType::Cube, {10, 0.4f, kDepth}, {}, {}, Color::FromBytes(60, 240, 120)});
    }
    x -= kBlockGap;
  }

  // The camera's triggers: one trails it and puts runners out, one leads it and gives the win.
  constexpr Vector3 kAnchorSize{6, 200, 300};
  gc.deadTriggerAnchor = volume("deadTriggerAnchor", nullptr, kAnchorSize, {kCamera.x + 74.25f, 0, 100}, true);
  gc.winTriggerAnchor = volume("winTriggerAnchor", nullptr, kAnchorSize, {kCamera.x - 70, 0, 100}, true);

  // The finish board over the course, shown near the end of the camera's travel.
  eng::GameObject* finish = eng::GameObject::Create("winFinishText");
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 10; ++col)
      addPart(finish->transform(), {"FinishCheck", PrimitiveType::Cube, {2.4f, 2.4f, 0.4f},
                                    {2.4f * (static_cast<float>(col) - 4.5f), 2.4f * static_cast<float>(row), 0}, {},
                                    (row + col) % 2 == 0 ? Color::FromBytes(20, 20, 20) : Color::white()});
  finish->SetActive(false);
  gc.winFinishTextObj = finish;
}

RunController* buildRunner(int seat, game::match::GameController& gc) {
  const std::string name = "Run_" + std::to_string(seat);
  eng::GameObject* pawn = eng::GameObject::Create(name);
  pawn->transform().setPosition({kFirstRunner + kRunnerGap * static_cast<float>(seat - 1), kFloorTop, 0});
  pawn->transform().setEulerAngles({0, -90, 0});  // facing along the course
  auto* body = pawn->AddComponent<eng::Rigidbody>();
  body->setUseGravity(false);  // the constant force is the runner's gravity
  body->setConstraints(eng::RigidbodyConstraints::FreezeRotation | eng::RigidbodyConstraints::FreezePositionZ);
  body->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
  auto* box = pawn->AddComponent<eng::BoxCollider>();
  box->size = kBodySize;
  box->center = {0, kBodySize.y / 2, 0};
  // Runners slide along the floor, the ceiling and the blocks' faces.
  box->material().dynamicFriction = 0;
  box->material().frictionCombine = eng::PhysicMaterialCombine::Minimum;
  pawn->AddComponent<eng::ConstantForce>()->setEnabled(false);

  auto* runner = pawn->AddComponent<RunController>();
  match::fillPawn(*runner, seat, gc, body);
  runner->runSpeedFactor = kRunSpeed;
  runner->runSpeedFactorX = 0;  // the speed along the course is set, not pushed
  runner->runSpeedFactorY = kGravity;
  runner->runTurnFloatTime = kTurn;
  runner->sumoGuyScale = Vector3::one() * kCharacterScale;
  runner->boostSound = eng::AudioClip::named("boostSound");
  runner->tankFiring = eng::AudioClip::named("popSound");

  // The character template: its copy flips with gravity, so its pose leaves its own transform alone.
  eng::GameObject* character = buildCharacter(&pawn->transform(), seat, kCharacterScale);
  match::addCharacterAnimator(*character, true);
  character->SetActive(false);
  runner->DummySumoObject = character;
  // A disc in the seat's colour behind the runner.
  eng::GameObject* disc = addPart(pawn->transform(), {"SeatDisc", PrimitiveType::Cylinder, {7, 0.2f, 7}, {}, {}, match::seatColor(seat)});
  disc->transform().setPosition(pawn->transform().position() + Vector3{0, kBodySize.y / 2, -kDiscBehind});
  disc->transform().setEulerAngles({90, 0, 0});
  disc->GetComponent<eng::MeshRenderer>()->sortingOrder = kBackOrder + 1;
  eng::GameObject* tag = eng::GameObject::Create("Floatag", &pawn->transform());
  auto* label = tag->AddComponent<eng::FloatingTextFollower>();
  // One behind the other in a row: each name a step higher than the one ahead of it.
  label->worldOffset = {0, kBodySize.y + 2.5f + kNameStep * static_cast<float>(seat - 1), 0};
  // A runner left behind goes off the screen with its name.
  label->hideOffScreen = true;
  return runner;
}
}  // namespace

void buildRun(eng::Scene&) {
  match::SceneObject scene = match::buildSceneObject();
  game::match::GameController& gc = *scene.controller;
  gc._321Mode = true;
  gc.runCamFloatTime = kCameraTravel;

  match::buildMatchCamera(gc, kView);
  gc.runCamera = gc.MainCam;
  buildCourse(gc);

  std::array<eng::Behaviour*, 4> pawns{};
  std::array<eng::GameObject*, 4> objects{};
  game::match::PawnRef<RunController>* fields[] = {&gc.Run_1C, &gc.Run_2C, &gc.Run_3C, &gc.Run_4C};
  for (int seat = 1; seat <= 4; ++seat) {
    RunController* runner = buildRunner(seat, gc);
    *fields[seat - 1] = runner;
    pawns[static_cast<size_t>(seat - 1)] = runner;
    objects[static_cast<size_t>(seat - 1)] = &runner->gameObject();
    gc.startIndicators.emplace_back(match::buildStartIndicator(seat, runner->transform().position()));
  }
  buildHatTemplates(nullptr, kCharacterScale);
  match::placePodium({-1000, kFloorTop, 0}, 0, kPodiumScale);

  eng::GameObject* ui = match::buildUIRoot();
  match::HudOptions hud;
  hud.tip = "Tap to flip gravity and dodge the blocks!";
  hud.clock = false;
  match::buildHud(ui->transform(), gc, hud);
  match::buildOneButtonControls(ui->transform(), gc, pawns, gc.RunObjects, "moveTank_2", "");
  for (size_t i = 0; i < pawns.size(); ++i)
    static_cast<RunController*>(pawns[i])->tankControlButton = gc.RunObjects[2 * i];
  match::pairControlsWithPawns(gc.RunObjects, objects);
  match::buildEndPanel(ui->transform(), gc, *scene.rewarded);
  match::buildPausePanels(ui->transform(), gc, *scene.rewarded);
}

}  // namespace assets

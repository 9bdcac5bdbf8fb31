// "Soccer": a small football match, Blue (players 1 and 3) against Red (players 2 and 4), one
// joystick each. Running into the ball with the stick held kicks it the way the player faces;
// a goal resets everyone for the kick-off, and the clock ends the match. With one player the
// Red striker is a bot; players 3 and 4 take the field only when someone plays them.
#include <array>
#include <string>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/joystick.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/vehicles.h"
#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/media/particles.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/match/scene_behaviours.h"
#include "game/minigames/joystick/soccer_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::Vector3;
using game::joystick::SoccerController;
using game::joystick::soccerBall;
namespace v = vehicles;

// ---- the pitch: the match controller puts the ball back on its centre spot ----
constexpr Vector3 kCentre{-57.3232f, 0, -90};
constexpr float kHalfLength = 30, kHalfWidth = 18;
constexpr float kTurf = 0.84f;             // the pitch's top; the ball's shadow lies just over it
constexpr float kGoalWidth = 10, kGoalDepth = 4;
constexpr float kWall = 1.2f, kWallHeight = 2.4f;
constexpr Color kGrass = Color::FromBytes(70, 160, 70);
constexpr Color kGrassDark = Color::FromBytes(60, 145, 62);
constexpr Color kLine = Color::FromBytes(240, 245, 240);
constexpr Color kBoard = Color::FromBytes(40, 50, 70);

// ---- the players ----
constexpr float kCharacterScale = 3.6f;  // big enough to follow at the far side of the pitch
constexpr float kNameTowardsTop = 2.6f;  // along +z: up the screen, off the head
constexpr float kHumanForce = 48;
constexpr float kMass = 1, kDrag = 3;
constexpr int kClockSeconds = 90;
struct Place {
  Vector3 at;  // from the centre spot
  float facing;
};
// Blue's two at the left half facing the red goal (+x), Red's at the right.
constexpr std::array<Place, 4> kPlaces = {{
    {{-9, 0, 0}, 90}, {{9, 0, 0}, -90}, {{-20, 0, 7}, 90}, {{20, 0, -7}, -90}}};

// Blue and Green defend the left goal, Red and Yellow the right: the team's first seat.
constexpr int teamOf(int seat) { return seat % 2 == 1 ? 1 : 2; }

Vector3 onPitch(Vector3 p) { return kCentre + Vector3{p.x, kTurf + p.y, p.z}; }

void buildPitch() {
  eng::GameObject* pitch = eng::GameObject::Create("Pitch");
  eng::Transform* p = &pitch->transform();
  v::box("Turf", p, kCentre + Vector3{0, kTurf / 2, 0}, {2 * kHalfLength + 2 * kGoalDepth, kTurf, 2 * kHalfWidth}, kGrass,
         v::BoxKind::SeenSolid, -9);
  for (int i = -3; i <= 2; i += 2)
    v::box("Stripe", p, onPitch({(i + 0.5f) * 10, 0.01f, 0}), {10, 0.02f, 2 * kHalfWidth}, kGrassDark, v::BoxKind::Seen, -8);
  // Lines: halfway, the centre circle's square, the boxes.
  v::box("Line", p, onPitch({0, 0.03f, 0}), {0.3f, 0.02f, 2 * kHalfWidth}, kLine, v::BoxKind::Seen, -7);
  for (float side : {-1.0f, 1.0f}) {
    v::box("Line", p, onPitch({side * (kHalfLength - 5), 0.03f, 0}), {0.3f, 0.02f, 16}, kLine, v::BoxKind::Seen, -7);
    for (float z : {-8.0f, 8.0f})
      v::box("Line", p, onPitch({side * (kHalfLength - 2.5f), 0.03f, z}), {5, 0.02f, 0.3f}, kLine, v::BoxKind::Seen, -7);
  }
  v::box("CentreSpot", p, onPitch({0, 0.04f, 0}), {0.8f, 0.02f, 0.8f}, kLine, v::BoxKind::Seen, -7);

  // Boards round the pitch; the ball bounces off them with a knock.
  const float sideLength = 2 * kHalfLength + 2 * kWall;
  for (float z : {-1.0f, 1.0f})
    v::box("wallCollider_", p, onPitch({0, kWallHeight / 2, z * (kHalfWidth + kWall / 2)}), {sideLength, kWallHeight, kWall},
           kBoard, v::BoxKind::SeenSolid, -6);
  const float endPiece = kHalfWidth - kGoalWidth / 2;
  for (float x : {-1.0f, 1.0f}) {
    for (float z : {-1.0f, 1.0f})
      v::box("wallCollider_", p, onPitch({x * (kHalfLength + kWall / 2), kWallHeight / 2, z * (kGoalWidth / 2 + endPiece / 2)}),
             {kWall, kWallHeight, endPiece}, kBoard, v::BoxKind::SeenSolid, -6);
    // The net behind the goal mouth, and the goal's trigger inside it.
    const bool red = x > 0;
    const Color net = red ? match::seatColor(2) : match::seatColor(1);
    const Color partner = red ? match::seatColor(4) : match::seatColor(3);  // the team's second colour
    v::box("wallCollider_", p, onPitch({x * (kHalfLength + kGoalDepth + kWall / 2), kWallHeight / 2, 0}),
           {kWall, kWallHeight, kGoalWidth + 2 * kWall}, net, v::BoxKind::SeenSolid, -6);
    for (float z : {-1.0f, 1.0f})
      v::box("wallCollider_", p, onPitch({x * (kHalfLength + kGoalDepth / 2), kWallHeight / 2, z * (kGoalWidth / 2 + kWall / 2)}),
             {kGoalDepth, kWallHeight, kWall}, partner, v::BoxKind::SeenSolid, -6);
    v::box("GoalMouth", p, onPitch({x * (kHalfLength + kGoalDepth / 2), 0.03f, 0}), {kGoalDepth, 0.02f, kGoalWidth},
           {net.r, net.g, net.b, 0.5f}, v::BoxKind::Seen, -7);
    v::box(red ? "redGoalTrigger" : "blueGoalTrigger", nullptr,
           onPitch({x * (kHalfLength + kGoalDepth / 2 + 0.8f), 2, 0}), {kGoalDepth - 1.2f, 4, kGoalWidth}, {},
           v::BoxKind::Trigger);
  }
  v::arena(kCentre + Vector3{0, 5, 0}, {2 * kHalfLength + 30, 40, 2 * kHalfWidth + 20});
}

soccerBall* buildBall(game::match::GameController& gc) {
  eng::GameObject* g = eng::GameObject::Create("soccerBall_");
  g->transform().setPosition(kCentre + Vector3{0, 2.39f, 0});
  auto* r = g->AddComponent<eng::MeshRenderer>();
  r->shape = eng::PrimitiveType::Sphere;
  r->size = {1.6f, 1.6f, 1.6f};
  r->material().color = Color::white();
  auto* patch = eng::GameObject::Create("Patch", &g->transform())->AddComponent<eng::MeshRenderer>();
  patch->shape = eng::PrimitiveType::Sphere;
  patch->size = {0.9f, 0.9f, 0.9f};
  patch->material().color = Color::FromBytes(30, 30, 30);
  patch->transform().setLocalPosition({0, 0.45f, 0});
  auto* body = g->AddComponent<eng::Rigidbody>();
  body->setMass(1);
  body->setDrag(0.6f);
  body->setAngularDrag(1);
  body->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
  auto* sphere = g->AddComponent<eng::SphereCollider>();
  sphere->radius = 0.8f;
  sphere->material().bounciness = 0.6f;
  auto* ball = g->AddComponent<soccerBall>();
  ball->GM = &gc;
  eng::GameObject* shadow = eng::GameObject::Create("BallShadow");
  auto* s = shadow->AddComponent<eng::MeshRenderer>();
  s->shape = eng::PrimitiveType::Cylinder;
  s->size = {1.5f, 0.01f, 1.5f};
  s->material().color = {0, 0, 0, 0.35f};
  s->sortingOrder = -5;
  ball->_ballShadow = &shadow->transform();
  return ball;
}

SoccerController* buildPlayer(int seat, game::match::GameController& gc, eng::GameObject& ball) {
  const Place& place = kPlaces[static_cast<size_t>(seat - 1)];
  const std::string name = "Soccer_" + std::to_string(seat);
  eng::GameObject* pawn = eng::GameObject::Create(name);
  pawn->transform().setPosition(onPitch(place.at));
  pawn->transform().setEulerAngles({0, place.facing, 0});
  auto* body = pawn->AddComponent<eng::Rigidbody>();
  body->setMass(kMass);
  body->setDrag(kDrag);
  body->setFreezeRotation(true);
  auto* box = pawn->AddComponent<eng::BoxCollider>();
  box->size = {1.8f, 3.2f, 1.8f};
  box->center = {0, 1.6f, 0};
  box->material().dynamicFriction = 0.1f;
  auto* voice = pawn->AddComponent<eng::AudioSource>();
  voice->playOnAwake = false;

  auto* p = pawn->AddComponent<SoccerController>();
  p->GM = &gc;
  p->tankName = name;
  p->thisPlayerColor = std::string(colorName(*colorOfSeat(seat)));
  p->m_Rigidbody = body;
  p->st = voice;
  p->soccerPlayerForceFactor = kHumanForce;
  p->sumoGuyScale = Vector3::one() * kCharacterScale;
  p->ball_ = &ball;
  p->sumoHitSumo = eng::AudioClip::named("punchSound1");
  p->sumoWalkSound = eng::AudioClip::named("sumoWalkSound");
  p->scoreSumoSound = eng::AudioClip::named("scoreSumoSound");
  p->hitHurtSound = eng::AudioClip::named("hitHurtSound");
  p->scoreSoccerWistleSound = eng::AudioClip::named("scoreSoccerWistleSound");
  p->scoreSoccerWistleEndSound = eng::AudioClip::named("scoreSoccerWistleEndSound");
  p->scoreGoalNetSound = eng::AudioClip::named("scoreGoalNetSound");

  eng::GameObject* character = buildCharacter(&pawn->transform(), seat, kCharacterScale);
  match::addCharacterAnimator(*character);
  character->SetActive(false);
  p->DummySumoObject = character;

  eng::GameObject* marker = eng::GameObject::Create("ArrowIndicator", &pawn->transform());
  auto* ring = marker->AddComponent<eng::MeshRenderer>();
  ring->shape = eng::PrimitiveType::Cylinder;
  ring->size = {5.0f, 0.04f, 5.0f};  // wide enough to tell the players apart from the stands' height
  ring->material().color = match::seatColor(seat);
  ring->sortingOrder = -4;
  marker->transform().setLocalPosition({0, 0.03f, 0});
  // A band in the team's colour round the seat's disc: Green plays with Blue, Yellow with Red.
  eng::GameObject* band = eng::GameObject::Create("TeamBand", &marker->transform());
  auto* bandRing = band->AddComponent<eng::MeshRenderer>();
  bandRing->shape = eng::PrimitiveType::Cylinder;
  bandRing->size = {6.6f, 0.03f, 6.6f};
  bandRing->material().color = match::seatColor(teamOf(seat));
  bandRing->sortingOrder = -5;
  band->transform().setLocalPosition({0, -0.01f, 0});
  p->arrowIndicatorObj = marker;
  eng::GameObject* dust = v::puff("DeathParticle", pawn->transform(), {}, {18, 2, 0.8f, 0.6f, Color::FromBytes(200, 200, 200, 160)});
  dust->SetActive(false);
  p->deathParticleFX = dust;
  p->thisCollider = eng::GameObject::Create("SoccerCollider_" + std::to_string(seat));
  eng::GameObject* tag = eng::GameObject::Create("Floatag", &pawn->transform());
  tag->AddComponent<eng::FloatingTextFollower>()->worldOffset = {0, 4.6f, kNameTowardsTop};
  return p;
}
}  // namespace

void buildSoccer(eng::Scene&) {
  match::SceneObject so = match::buildSceneObject();
  game::match::GameController& gc = *so.controller;
  gc._321Mode = true;
  gc.isThisGameContainsTimeEnd = true;
  gc.gameTime = kClockSeconds;
  v::buildWorld(gc, {kCentre + Vector3{0, 64.8f, -42.4f}, kCentre + Vector3{0, 0, 4.8f}, 52, 0, Color::FromBytes(30, 40, 60),
                    {60, -30, 0}},
                {600, 500}, Color::FromBytes(60, 110, 60));
  buildPitch();
  soccerBall* ball = buildBall(gc);

  std::array<game::joystick::JoystickPawn*, 4> pawns{};
  game::match::PawnRef<SoccerController>* refs[] = {&gc.Soccer_1C, &gc.Soccer_2C, &gc.Soccer_3C, &gc.Soccer_4C};
  for (int seat = 1; seat <= 4; ++seat) {
    SoccerController* p = buildPlayer(seat, gc, ball->gameObject());
    *refs[seat - 1] = p;
    pawns[static_cast<size_t>(seat - 1)] = p;
    gc.startIndicators.emplace_back(match::buildStartIndicator(seat, onPitch(kPlaces[static_cast<size_t>(seat - 1)].at)));
  }
  buildHatTemplates(nullptr, kCharacterScale);
  match::placePodium(onPitch({0, 0, 0}), 180, 3);

  eng::GameObject* ui = match::buildUIRoot();
  match::HudOptions hud;
  hud.scoreLabels = game::match::ScoreLabels::Sumo;
  hud.scorePanels = 2;  // two sides
  hud.tip = "Hold your stick and run into the ball to kick it!";
  hud.scoredText = "scored a goal";
  match::buildHud(ui->transform(), gc, hud);
  std::array<JoystickSeat, 4> sticks = buildJoystickControls(ui->transform(), gc, pawns);
  match::buildEndPanel(ui->transform(), gc, *so.rewarded);
  match::buildPausePanels(ui->transform(), gc, *so.rewarded);

  // Per seat: the joystick, then the player, so players 3 and 4 leave with their sticks.
  std::array<eng::GameObject*, 4> players{};
  for (size_t i = 0; i < 4; ++i) {
    linkCaption(sticks[i]);
    gc.SumoObjects.emplace_back(sticks[i].joystick);
    gc.SumoObjects.emplace_back();
    players[i] = &pawns[i]->gameObject();
  }
  match::pairControlsWithPawns(gc.SumoObjects, players);
}

}  // namespace assets

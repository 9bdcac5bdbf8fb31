// "RacerTrack": the button-steered racer on a ring of its own, against the clock of nobody:
// the drive buttons switch its drive on and off, the wheel steers it, the brake stops it
// dead; four laps of six checkpoints each end the run with the usual end panel.
#include <string>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/ui_build.h"
#include "assets/scenes/kit/vehicles.h"
#include "assets/scenes/scenes.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/particles.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/steering_wheel.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/racing_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::Vector2;
using eng::Vector3;
using game::joystick::RacingController;
namespace v = vehicles;

constexpr v::Ring kRing = {{50, 32}, 14, Color::FromBytes(70, 72, 80), Color::FromBytes(70, 145, 60),
                           Color::FromBytes(235, 235, 240)};
// Going round from the start the way the car faces (world -z, up the screen).
constexpr v::RingGate kGates[6] = {{1, -1}, {0, -1}, {-1, -1}, {-1, 1}, {0, 1}, {1, 1}};
constexpr float kMass = 30, kDrag = 1.2f;
constexpr float kDrive = 900;  // drive force, and the wheel's speed factor (× the physics step)

struct Button {
  const char* name;
  const char* caption;
  Vector2 at;
  eng::KeyCode key;
  const char* press;   // called on the press
  const char* release; // called on the release, or none
};
constexpr Button kButtons[] = {
    {"DriveLeft", "GO (Q)", {-520, -255}, eng::KeyCode::Q, "goLeft", nullptr},
    {"DriveRight", "GO (E)", {-270, -255}, eng::KeyCode::E, "goRight", nullptr},
    {"DriveStop", "STOP (X)", {-395, -140}, eng::KeyCode::X, "stopCar", nullptr},
    {"Brake", "BRAKE", {250, -280}, eng::KeyCode::Space, "moveTank", "stopTank"},
};

RacingController* buildRacer(game::match::GameController& gc, Vector3 at) {
  eng::GameObject* g = eng::GameObject::Create("Race_1");
  g->transform().setPosition(at);
  g->transform().setEulerAngles({0, 180, 0});
  auto* body = g->AddComponent<eng::Rigidbody>();
  body->setMass(kMass);
  body->setDrag(kDrag);
  body->setFreezeRotation(true);
  body->setUseGravity(false);
  auto* box = g->AddComponent<eng::BoxCollider>();
  box->size = {v::kCarWidth, 1, v::kCarLength};
  box->center = {0, 0.75f, 0};
  box->material().dynamicFriction = 0.1f;
  auto* voice = g->AddComponent<eng::AudioSource>();
  voice->playOnAwake = false;

  auto* p = g->AddComponent<RacingController>();
  p->GM = &gc;
  p->tankName = "Race_1";
  p->thisPlayerColor = "Blue";
  p->m_Rigidbody = body;
  p->st = voice;
  p->SumoForwardSpeed = kDrive;
  p->checkPoints.assign(6, false);
  p->sumoWalkSound = eng::AudioClip::named("engineLoopSound");
  p->scoreSumoSound = eng::AudioClip::named("scoreSumoSound");
  p->hitHurtSound = eng::AudioClip::named("hitHurtSound");
  p->sumoHitSumo = eng::AudioClip::named("carCrashSound1");

  // The model turns toward the steering; the driver sits in it.
  eng::GameObject* model = v::buildModel(v::Kind::Car, 1, g->transform());
  eng::GameObject* driver = v::buildDriver(v::Kind::Car, 1, model->transform());
  p->thisCar = model;
  p->a = driver->GetComponent<eng::Animator>();
  eng::GameObject* spare = buildCharacter(&g->transform(), 1, 1.5f);  // the template a reset copies
  spare->SetActive(false);
  p->DummySumoObject = spare;
  eng::GameObject* smoke = v::puff("DeathParticle", g->transform(), {}, {20, 2, 0.9f, 0.9f, Color::FromBytes(90, 90, 90, 170)});
  smoke->SetActive(false);
  p->deathParticleFX = smoke;
  return p;
}
}  // namespace

void buildRacerTrack(eng::Scene&) {
  match::SceneObject so = match::buildSceneObject();
  game::match::GameController& gc = *so.controller;
  gc._321Mode = true;
  // From behind the start, so that the car's forward (world -z) is up the screen.
  v::buildWorld(gc, {{0, 78, 44}, {0, 0, 2}, 52, 0, Color::FromBytes(120, 180, 230), {60, -30, 0}}, {400, 300},
                Color::FromBytes(95, 170, 80));
  v::buildRing(kRing);
  const Vector3 mid = v::ringCorner(kRing, 1, 1);
  for (int k = 0; k < 6; ++k) {
    const v::RingGate g = kGates[k];
    const bool side = g.fx == 1 || g.fx == -1, end = g.fz == 1 || g.fz == -1;
    v::gate("CheckPoint_" + std::to_string(k + 1), {mid.x * g.fx, 0, mid.z * g.fz}, kRing, side && end, side && !end);
  }
  const Vector3 finish{mid.x, 0, 0};
  v::gate("FinishLine", finish, kRing, false, true);
  v::chequer(nullptr, finish, kRing.width, 0, -5);
  RacingController* racer = buildRacer(gc, {mid.x, 0, 6});
  buildHatTemplates(nullptr, 1.5f);
  match::placePodium({0, 1.2f, 0}, 180, 3);

  eng::GameObject* ui = match::buildUIRoot();
  match::HudOptions hud;
  hud.scoreLabels = game::match::ScoreLabels::Racing;
  hud.scorePanels = 1;  // one car
  hud.clock = false;
  hud.tip = "Switch the drive on and steer with the wheel!";
  hud.scoredText = "completed a lap";
  match::buildHud(ui->transform(), gc, hud);
  gc.isTutorialOpen = false;  // this car has no tutorial hook: an arrow would never leave
  eng::GameObject* controls = ui::object("playerControlButtons", ui->transform());
  ui::panel(*controls, 8, 1);
  gc.playerControlButtonsPanel = controls;
  gc.controlButtons.emplace_back(controls);
  for (const Button& b : kButtons) {
    eng::UIButton* button = ui::captionButton(b.name, controls->transform(), b.at, b.caption, {230, 90},
                                              match::seatColor(1), nullptr, "");
    button->onPress.add(racer, b.press);
    if (b.release) button->onRelease.add(racer, b.release);
    auto* key = button->gameObject().AddComponent<eng::KeyBinding>();
    key->key = b.key;
    if (std::string(b.press) == "moveTank") racer->tankControlButton = &button->gameObject();
  }
  // The wheel: a finger, the mouse or W A S D turn it.
  eng::GameObject* wheel = ui::object("SteeringWheel", controls->transform(), {480, -190});
  ui::sprite(*wheel, "circle", {260, 260}, {0, 0, 0, 0.25f}, 1);
  wheel->AddComponent<eng::BoxCollider>()->size = {260, 260, 1};
  eng::GameObject* rim = ui::object("Rim", wheel->transform());
  ui::sprite(*rim, "ring", {250, 250}, Color::white(), 2);
  eng::GameObject* mark = ui::object("TopMark", rim->transform(), {0, 105});
  ui::sprite(*mark, "circle", {36, 36}, match::seatColor(1), 3);
  auto* steering = wheel->AddComponent<eng::UISteeringWheel>();
  steering->wheel = &rim->transform();
  auto* stick = wheel->AddComponent<eng::KeyBinding>();
  stick->kind = eng::ControlKind::Stick;
  stick->player = 1;
  racer->steeringWheelController = steering;
  ui::label(*ui::object("WheelKeys", controls->transform(), {480, -335}), "W A S D", 22, Color::white(), 4);
  ui::label(*ui::object("BrakeKey", controls->transform(), {250, -335}), "SPACE", 22, Color::white(), 4);
  match::buildEndPanel(ui->transform(), gc, *so.rewarded);
  match::buildPausePanels(ui->transform(), gc, *so.rewarded);
}

}  // namespace assets

// The soccer game's scene: the pitch, the ball, the four ragdoll players, the cameras, the
// sound objects, the scene objects that carry the game's behaviours, and its screens.
#include <memory>

#include "assets/scenes/kit/soccer_online_league.h"
#include "assets/scenes/kit/soccer_online_screens.h"
#include "assets/scenes/kit/soccer_scene.h"
#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/particles.h"
#include "engine/media/renderers.h"
#include "engine/media/texture.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/services/reachability.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/progression/achievements.h"
#include "game/progression/gold_animation.h"
#include "game/progression/level.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/career/missions.h"
#include "game/soccer/career/open_box.h"
#include "game/soccer/career/soccer_menu_host.h"
#include "game/soccer/match/ball.h"
#include "game/soccer/match/button_controls.h"
#include "game/soccer/match/goal_script.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/match_camera.h"
#include "game/soccer/match/player_ai.h"
#include "game/soccer/match/power_ups.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"
#include "game/soccer/online/api_class.h"
#include "game/soccer/online/net_status_reporter.h"

namespace assets {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector3;
namespace gs = game::soccer;

// ---- editor values ----
constexpr float SceneTimeScale = 1.4f;
constexpr float BallRadius = 0.5f;          // before the ball's scale of 0.46
constexpr Vector3 KeeperClearance{0, 1.25f, 1.4f};
constexpr Vector3 StrikerPowerShot{0, 0.8f, 1.6f};
constexpr size_t OpponentSlots = 50;       // the quit reset clears slots 0 to 49
constexpr Vector3 ArrowAbovePlayer{0, 2.0f, 0};

GameObject* buildBall() {
  GameObject* ball = GameObject::Create(gs::BallName);
  ball->transform().setPosition({0.23f, 5.85f, -2});
  ball->transform().setLocalScale({0.46f, 0.46f, 0.46f});
  auto* c = ball->AddComponent<eng::SphereCollider>();
  c->radius = BallRadius;
  auto mat = std::make_shared<eng::PhysicMaterial>("ball");
  mat->bounciness = 0.86f;
  mat->dynamicFriction = 0.3f;
  mat->bounceCombine = eng::PhysicMaterialCombine::Maximum;
  c->setSharedMaterial(mat);
  auto* rb = ball->AddComponent<eng::Rigidbody>();
  rb->setMass(1.55f);
  rb->setDrag(0.05f);
  rb->setAngularDrag(0.3f);
  // A kicked ball is fast and small: it is swept so it cannot pass through a post or a net.
  rb->setCollisionDetectionMode(eng::CollisionDetectionMode::ContinuousDynamic);
  rb->setInterpolation(eng::RigidbodyInterpolation::Interpolate);
  auto* look = ball->AddComponent<eng::MeshRenderer>();
  look->shape = eng::PrimitiveType::Sphere;
  look->material().mainTexture = eng::Texture2D::named("soccerBall");
  auto* b = ball->AddComponent<gs::ballStart>();
  b->pmat = mat;
  b->gkCritShootVector = KeeperClearance;
  b->strikerCritShootVector = StrikerPowerShot;
  b->externalEffectsStriker = true;
  ball->AddComponent<gs::goalScript>();
  ball->AddComponent<gs::powerUps_>();

  GameObject* shadow = GameObject::Create("ballShadow");
  auto* s = shadow->AddComponent<eng::MeshRenderer>();
  s->shape = eng::PrimitiveType::Plane;
  s->size = {0.05f, 1, 0.05f};
  s->material().mainTexture = eng::Texture2D::named("shadow");
  s->material().unlit = true;
  b->_ballShadow = shadow;
  return ball;
}

struct CameraPlace {
  const char* name;
  const char* camId;
  Vector3 position, euler;
  float fieldOfView;
  // The lens rides on the moving rig at this place and turn in the rig's own frame. Kept in the
  // rig's upright plane with no turn or roll, so the view after red kicks off is the mirror of
  // the one after blue does (each goal stays on its side of the picture).
  Vector3 lensAt{}, lensEuler{};
};
// The high side view eases between its two ends of the pitch; the low view stands behind the
// attacking side's goal line (it follows the spots below), wide enough to hold the goal mouth
// at its feet and the far goal; the side view stands back far enough to hold both goals.
constexpr CameraPlace HighView{gs::CameraName, "ChaseCam1", {14.4f, 12.7f, -13.12f}, {36, -52, 0}, 25, {0, -7.5f, -9}, {-18, 0, 0}};
constexpr CameraPlace LowView{"InGameCamera", "inGameCam1", {3.5f, 4.587f, -16}, {22, -18, 0}, 50};
constexpr CameraPlace SideView{"SideCamera", "", {25, 9.5f, 0}, {18, -90, 0}, 42};
// The low view sits two units short of its spot along the line of play.
constexpr float LowViewSpotZ = 14;

GameObject* buildCamera(const CameraPlace& place, GameObject* ball, GameObject* blue1, GameObject* red1,
                        GameObject* sounds) {
  GameObject* cam = GameObject::Create(place.name);
  cam->transform().setPosition(place.position);
  cam->transform().setEulerAngles(place.euler);
  GameObject* lens = GameObject::Create(std::string(place.name) + " Lens", &cam->transform());
  lens->tag = "MainCamera";
  lens->transform().setLocalPosition(place.lensAt);
  lens->transform().setLocalEulerAngles(place.lensEuler);
  auto* c = lens->AddComponent<eng::Camera>();
  c->fieldOfView = place.fieldOfView;
  c->clearFlags = eng::CameraClearFlags::SolidColor;
  c->backgroundColor = Color::FromBytes(120, 175, 235);
  auto* f = cam->AddComponent<gs::FPSDisplay>();
  f->camId = place.camId;
  f->soccerBall = ball;
  f->blue1 = blue1;
  f->red1 = red1;
  f->soundSources_ = sounds;
  return cam;
}

// A burst or a shower that a scene event copies; copies of bursts remove themselves.
GameObject* particles(const char* name, Color color, bool burst, float speed, float size) {
  GameObject* g = GameObject::Create(name);
  auto* p = g->AddComponent<eng::ParticleSystem>();
  p->startColor = color;
  p->startSpeed = speed;
  p->startSize = size;
  if (burst) {
    p->looping = false;
    p->duration = 0.4f;
    p->emissionRate = 0;
    p->burstCount = 24;
    p->startLifetime = 0.6f;
    p->stopAction = eng::ParticleStopAction::Destroy;
  } else {
    p->emissionRate = 120;
    p->startLifetime = 2.5f;
    p->gravityModifier = 0.4f;
    p->shapeRadius = 9;
    g->transform().setPosition({0, 12, 0});
  }
  g->SetActive(false);
  return g;
}

void buildSounds(GameObject* sounds, gs::MainScript* main) {
  using eng::AudioClip;
  GameObject* fxObj = GameObject::Create("effectSource", &sounds->transform());
  fxObj->tag = "effectSource";
  fxObj->AddComponent<eng::AudioSource>()->playOnAwake = false;
  auto* fx = fxObj->AddComponent<gs::effectController>();
  fx->Click = AudioClip::named("soccerClick");
  fx->Jump = AudioClip::named("soccerJump");
  fx->potayaCarpma = AudioClip::named("soccerBumper");
  fx->bigwin = AudioClip::named("soccerBigWin");
  fx->cspend = AudioClip::named("soccerCoinSpend");
  fx->kafaPunch = AudioClip::named("soccerHeadPunch");
  fx->hakemDudukKisa = AudioClip::named("soccerWhistle");
  fx->hakemDudukMacSonu = AudioClip::named("soccerWhistleEnd");
  fx->multiClick = AudioClip::named("soccerMultiClick");
  fx->popInst = AudioClip::named("soccerPopIn");
  fx->popTake = AudioClip::named("soccerPopTake");
  fx->jumpDownSound = AudioClip::named("soccerJumpDown");
  fx->swooshBacak1 = AudioClip::named("soccerSwoosh");
  fx->punchs = {AudioClip::named("soccerPunch1"), AudioClip::named("soccerPunch2")};

  GameObject* ballFxObj = GameObject::Create("effectSourceBall", &sounds->transform());
  ballFxObj->tag = "effectSourceBall";
  ballFxObj->AddComponent<eng::AudioSource>()->playOnAwake = false;
  auto* bfx = ballFxObj->AddComponent<gs::effectControllerBall>();
  bfx->m = main;
  bfx->ballSek1 = AudioClip::named("soccerBallBounce1");
  bfx->ballSek2 = AudioClip::named("soccerBallBounce2");
  bfx->ballSek3 = AudioClip::named("soccerBallBounce3");
  bfx->ballShootSound = AudioClip::named("soccerBallKick");
  bfx->macBitti = AudioClip::named("soccerMatchOver");
  bfx->potayaCarpma = AudioClip::named("soccerBumper");
  bfx->basket_ = AudioClip::named("soccerNet");
  bfx->topDirek1 = AudioClip::named("soccerCrossbar");
  bfx->topYereCarma = AudioClip::named("soccerBallGround");

  GameObject* music = GameObject::Create("musicSource", &sounds->transform());
  auto* m = music->AddComponent<eng::AudioSource>();
  m->clip = AudioClip::named("soccerMusic");
  m->loop = true;
  m->volume = 0.5f;
}

}  // namespace

void buildSoccerGame(eng::Scene&) {
  // ---- the main script first: its references are filled in as the scene is built ----
  GameObject* mainObj = GameObject::Create(gs::MainObjName);
  auto* main = mainObj->AddComponent<gs::MainScript>();
  main->_timeScale = SceneTimeScale;
  main->easeCurveIn = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  main->easeCurveOut = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // The host the shared pieces ask, before the jersey shop joins this object with the menu.
  auto* host = mainObj->AddComponent<gs::SoccerMenuHost>();

  GameObject* plugin = GameObject::Create(gs::PluginName);
  plugin->AddComponent<gs::Player_AI>();
  auto* crowd = plugin->AddComponent<gs::crowdControl>();
  plugin->AddComponent<gs::adsManager>();
  auto* level = plugin->AddComponent<game::progression::Level>();
  level->menuController = host;
  plugin->AddComponent<game::progression::GoldAnimation>()->onlyAnim = true;
  auto* missions = plugin->AddComponent<gs::Missions>();
  auto* bags = plugin->AddComponent<gs::openBox>();
  // The cups pay and close through the host; the soccer menu opens and closes their screens.
  auto* cups = plugin->AddComponent<game::progression::Achievements>();
  cups->menuController = host;
  // The server client and the reachability status it asks, kept across scene loads.
  GameObject* onlineRoot = GameObject::Create("Online Root");
  auto* api = onlineRoot->AddComponent<gs::ApiClass_>();
  for (auto* list : {&api->opponentId, &api->opponentName, &api->opponentScores}) list->assign(OpponentSlots, "");
  onlineRoot->AddComponent<eng::Reachability>();
  onlineRoot->AddComponent<gs::NetStatusReporter>();

  GameObject* light = GameObject::Create("Directional Light");
  light->AddComponent<eng::Light>()->intensity = 1.05f;
  light->transform().setEulerAngles({55, -60, 0});

  soccer::buildPitch();
  crowd->crowd1 = GameObject::Find("crowd1");
  crowd->crowd1_1 = GameObject::Find("crowd1_1");
  crowd->crowd2 = GameObject::Find("crowd2");
  crowd->crowd2_1 = GameObject::Find("crowd2_1");

  GameObject* ball = buildBall();
  main->_Top = ball;
  soccer::buildPowerUpTemplates(*ball);
  auto* b = ball->GetComponent<gs::ballStart>();
  GameObject* players[4];
  for (size_t i = 0; i < gs::Players.size(); ++i) players[i] = soccer::buildRagdollPlayer(gs::Players[i].name, ball);
  // The hints over the human's players: [0] [1] over red, [2] [3] over blue.
  constexpr size_t arrowOver[4] = {2, 3, 0, 1};
  for (size_t i = 0; i < 4; ++i) {
    GameObject* arrow = GameObject::Create("arrowIcon" + std::to_string(i), &players[arrowOver[i]]->transform());
    arrow->transform().setLocalPosition(ArrowAbovePlayer);
    arrow->transform().setLocalEulerAngles({0, 45, 45});
    arrow->transform().setLocalScale({0.28f, 0.28f, 0.28f});
    auto* look = arrow->AddComponent<eng::MeshRenderer>();
    look->shape = eng::PrimitiveType::Cube;
    look->material().color = Color::FromBytes(255, 220, 40);
    look->material().unlit = true;
    arrow->SetActive(false);
    main->arrowIcons[i] = arrow;
  }
  b->blue1 = players[0];
  b->blue2 = players[1];
  b->red1 = players[2];
  b->red2 = players[3];

  GameObject* sounds = GameObject::Create("SoundSources");
  buildSounds(sounds, main);
  main->soundSources_ = sounds;
  main->cam1_ = buildCamera(HighView, ball, players[0], players[2], sounds);
  GameObject* lowSpots[2];
  for (int side = 0; side < 2; ++side) {
    lowSpots[side] = GameObject::Create(side == 0 ? "LowViewSpotBlue" : "LowViewSpotRed");
    lowSpots[side]->transform().setPosition({0, 0, side == 0 ? -LowViewSpotZ : LowViewSpotZ});
  }
  main->cam2_ = buildCamera(LowView, ball, lowSpots[0], lowSpots[1], sounds);
  main->cam3_ = buildCamera(SideView, ball, players[0], players[2], sounds);
  main->cam2_->SetActive(false);
  main->cam3_->SetActive(false);

  main->hitSmokeObj = particles("hitSmoke", Color{0.9f, 0.9f, 0.9f, 0.8f}, true, 2.5f, 0.25f);
  main->takenObj = particles("powerUpTaken", Color{1, 0.9f, 0.3f, 1}, true, 4, 0.2f);
  main->rainObj = particles("rain", Color{0.6f, 0.7f, 1, 0.7f}, false, 0, 0.06f);
  main->snowObj = particles("snow", Color{1, 1, 1, 0.9f}, false, 0, 0.12f);

  GameObject* controlsObj = GameObject::Create(gs::ControlsName);
  auto* controls = controlsObj->AddComponent<gs::PlayerButtonControls>();
  GameObject* root = soccer::buildScreens(*main, *controls);
  const soccer::CareerScene career{*main, *missions, *bags, *cups, *root};
  main->mms = &soccer::buildSoccerMenu(career);
  soccer::buildCareerScreens(career);
  soccer::buildOnlineScreens(career, *api);
  soccer::buildWorldCupPanel(*root, *main);
  soccer::buildPromotionPanel(*main);
  missions->gs = ball->GetComponent<gs::goalScript>();
  missions->bs = b;
  missions->u = ball->GetComponent<gs::powerUps_>();
  level->displays[0].levelText = GameObject::Find("levelNumber")->GetComponent<eng::UILabel>();
  level->displays[0].levelXpAmounth = GameObject::Find("levelXp")->GetComponent<eng::UILabel>();
  // The end panels' level bar shows the same as the top one.
  level->displays[0].levelTextShad = GameObject::Find("levelNumber2")->GetComponent<eng::UILabel>();
  level->displays[0].levelXpAmounthShad = GameObject::Find("levelXp2")->GetComponent<eng::UILabel>();
  level->displays[0].levelXpSlideObj = GameObject::Find("levelXpBar2")->GetComponent<eng::UIProgressBar>();
}

}  // namespace assets

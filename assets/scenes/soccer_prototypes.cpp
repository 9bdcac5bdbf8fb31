// The soccer pieces' two-dimensional prototypes in a small scene of their own: a kicker on
// Space, a puncher on Right Arrow, two ball-slowing zones and two bumpers, with the ball "Top".
#include <memory>
#include <string>

#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/soccer/match/prototypes2d.h"
#include "game/soccer/match/sound.h"

namespace assets {

namespace {

using eng::Color;
using eng::GameObject;
using eng::Vector2;
using eng::Vector3;
namespace gs = game::soccer;

// ---- editor values ----
constexpr float KickerJump = 1300;
constexpr float PuncherSign = 1;

// ---- looks: a slanted view onto the plane of play, a deep pitch and a stand behind it ----
const Vector3 kCameraAt{0, 4.5f, -25}, kCameraLooksAt{0, 6, 0};
constexpr float kCameraFov = 38;
const Vector3 kSunTurn{50, 25, 0};  // from above and in front, so tops and fronts are lit
constexpr float kDepth = 0.5f;  // how deep the figures and blocks are drawn

// A body of the plane of play. Limbs (`rounded`) are capsules, so the figures read as bodies.
GameObject* shape2d(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size, Color color, bool circle,
                    float mass, bool rounded = false) {
  GameObject* g = GameObject::Create(name, parent ? &parent->transform() : nullptr);
  if (parent) g->transform().setLocalPosition({pos.x, pos.y, 0});
  else g->transform().setPosition({pos.x, pos.y, 0});
  auto* r = g->AddComponent<eng::MeshRenderer>();
  // Capsules stand along y (the physics turns the object, so a lying limb stays a box).
  rounded = rounded && size.y >= size.x;
  r->shape = circle ? eng::PrimitiveType::Sphere : rounded ? eng::PrimitiveType::Capsule : eng::PrimitiveType::Cube;
  // A capsule's own height is 2: half the size along y makes it as long as the box it draws.
  r->size = circle ? Vector3{size.x, size.y, size.x} : rounded ? Vector3{size.x, size.y * 0.5f, size.x} : Vector3{size.x, size.y, kDepth};
  r->material().color = color;
  if (circle) g->AddComponent<eng::CircleCollider2D>()->radius = size.x * 0.5f;
  else g->AddComponent<eng::BoxCollider2D>()->size = size;
  if (mass > 0) g->AddComponent<eng::Rigidbody2D>()->setMass(mass);
  return g;
}

// A hinge on `on`, pinned to `to` at a point local to `on`.
eng::HingeJoint2D* hinge(GameObject* on, GameObject* to, Vector2 anchor, float lo, float hi) {
  auto* j = on->AddComponent<eng::HingeJoint2D>();
  j->anchor = anchor;
  j->setConnectedBody(to->GetComponent<eng::Rigidbody2D>());
  j->setUseLimits(true);
  j->setLimits({lo, hi});
  return j;
}

void buildKicker() {
  const Color kit = Color::FromBytes(40, 100, 230), skin = Color::FromBytes(240, 200, 160);
  GameObject* body = shape2d("BluePlayer1", nullptr, {-3, 1.7f}, {0.6f, 1.2f}, kit, false, 3);
  auto* pc = body->AddComponent<gs::PlayerController>();
  pc->ziplama_factor = KickerJump;
  GameObject* head = shape2d("Head", body, {0, 0.95f}, {0.7f, 0.7f}, skin, true, 0.5f);
  head->tag = "Untagged";
  hinge(head, body, {0, -0.35f}, -10, 10);
  head->AddComponent<gs::HeadCollider>()->tag = "Ball";
  for (float side : {-1.0f, 1.0f}) {
    GameObject* leg = shape2d(side < 0 ? "LeftLeg" : "RightLeg", body, {side * 0.15f, -1.05f}, {0.22f, 0.9f}, kit,
                              false, 0.6f, true);
    hinge(leg, body, {0, 0.45f}, side < 0 ? -20.0f : -100.0f, side < 0 ? 20.0f : 20.0f);
    if (side > 0) pc->tekmebacak = leg;
    GameObject* arm = shape2d(side < 0 ? "LeftArm" : "RightArm", body, {side * 0.42f, 0.2f}, {0.16f, 0.7f}, skin,
                              false, 0.3f, true);
    hinge(body, arm, {side * 0.42f, 0.5f}, -120, 120);
    GameObject* foot = GameObject::Create(side < 0 ? "LeftFoot" : "RightFoot", &body->transform());
    foot->transform().setLocalPosition({side * 0.15f, -1.5f, 0});
    auto* s = foot->AddComponent<eng::BoxCollider2D>();
    s->size = {0.3f, 0.2f};
    s->isTrigger = true;
    foot->AddComponent<gs::GroundCheck>()->isLeft = side < 0;
  }
}

void buildPuncher() {
  const Color kit = Color::FromBytes(225, 55, 45), skin = Color::FromBytes(240, 200, 160);
  GameObject* body = shape2d("Puncher", nullptr, {10, 1.6f}, {0.9f, 1.3f}, kit, false, 3);
  auto* ps = body->AddComponent<gs::PlayerScript>();
  ps->sign = static_cast<int>(PuncherSign);
  GameObject* head = shape2d("Head", body, {0, 1.05f}, {0.8f, 0.8f}, skin, true, 0.4f);
  hinge(head, body, {0, -0.4f}, -10, 10);
  GameObject* mouth = GameObject::Create("Mouth", &head->transform());
  mouth->transform().setLocalPosition({0.2f, -0.15f, -0.45f});
  auto* mr = mouth->AddComponent<eng::MeshRenderer>();
  mr->size = {0.3f, 0.1f, 0.05f};
  for (Color c : {Color::FromBytes(120, 20, 20), Color::FromBytes(60, 10, 10), Color::FromBytes(200, 60, 60)})
    ps->mouths.push_back(std::make_shared<eng::Material>("mouth", c));
  mr->sharedMaterial = ps->mouths[1];
  for (float side : {-1.0f, 1.0f}) {
    const char* armName = side < 0 ? "LeftArm" : "RightArm";
    GameObject* upper = shape2d(armName, body, {side * 0.6f, 0.3f}, {0.5f, 0.18f}, kit, false, 0.3f);
    hinge(upper, body, {-side * 0.25f, 0}, -150, 150);
    GameObject* lower = shape2d("Leg1", upper, {side * 0.5f, 0}, {0.5f, 0.16f}, skin, false, 0.2f);
    hinge(lower, upper, {-side * 0.25f, 0}, -150, 150);
    GameObject* leg = shape2d(side < 0 ? "LeftLegP" : "RightLegP", body, {side * 0.25f, -0.95f}, {0.25f, 0.6f}, kit,
                              false, 0.5f, true);
    hinge(leg, body, {0, 0.3f}, -15, 15);
    leg->AddComponent<gs::LegGraundCheck>()->LeftOrLeg = side < 0;
  }
}

// Only drawn: the pitch reaching back from the plane of play, its lines, and a stand with a
// crowd of both sides behind it.
void buildBackdrop() {
  auto block = [](const char* name, Vector3 at, Vector3 size, Color c, eng::PrimitiveType kind = eng::PrimitiveType::Cube) {
    GameObject* g = GameObject::Create(name);
    g->transform().setPosition(at);
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->shape = kind;
    r->size = size;
    r->material().color = c;
    return g;
  };
  const Color grass = Color::FromBytes(70, 160, 70), stripe = Color::FromBytes(60, 145, 60);
  for (int i = 0; i < 6; ++i)  // mown stripes across the depth
    block("PitchStripe", {-12.5f + 5 * static_cast<float>(i), -0.51f, 3}, {5, 1, 8}, i % 2 ? stripe : grass);
  block("TouchLine", {0, 0.0f, -0.6f}, {30, 0.02f, 0.12f}, Color::white());
  block("Earth", {0, -2.5f, 3}, {40, 3, 9}, Color::FromBytes(50, 120, 50));
  const Color stand = Color::FromBytes(90, 95, 110);
  for (int step = 0; step < 3; ++step)
    block("Stand", {0, 0.6f + 1.2f * static_cast<float>(step), 7.5f + 1.4f * static_cast<float>(step)},
          {30, 1.2f + 2.4f * static_cast<float>(step), 1.4f}, stand);
  constexpr Color kFans[] = {Color::FromBytes(40, 100, 230), Color::FromBytes(225, 55, 45), Color::FromBytes(235, 235, 240)};
  for (int row = 0; row < 3; ++row)
    for (int i = 0; i < 24; ++i) {
      const float x = -13.8f + 1.2f * static_cast<float>(i) + (row % 2 ? 0.6f : 0);
      const Color c = kFans[static_cast<size_t>((i * 7 + row * 3) % 5 < 2 ? 0 : (i * 7 + row * 3) % 5 < 4 ? 1 : 2)];
      block("Fan", {x, 1.9f + 1.2f * static_cast<float>(row) + 0.5f, 7.3f + 1.4f * static_cast<float>(row)}, {0.5f, 0.5f, 0.5f}, c,
            eng::PrimitiveType::Capsule);
    }
}

}  // namespace

void buildSoccerPrototypes(eng::Scene&) {
  // From a little above, so the figures and blocks show their depth and both walls stay in view.
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().setPosition(kCameraAt);
  cam->transform().LookAt(kCameraLooksAt);
  auto* c = cam->AddComponent<eng::Camera>();
  c->fieldOfView = kCameraFov;
  c->clearFlags = eng::CameraClearFlags::SolidColor;
  c->backgroundColor = Color::FromBytes(120, 175, 235);
  GameObject* sun = GameObject::Create("Directional Light");
  sun->transform().setEulerAngles(kSunTurn);
  sun->AddComponent<eng::Light>()->intensity = 1.1f;

  GameObject* fxObj = GameObject::Create("effectSource");
  fxObj->tag = "effectSource";
  fxObj->AddComponent<eng::AudioSource>()->playOnAwake = false;
  auto* fx = fxObj->AddComponent<gs::effectController>();
  fx->Jump = eng::AudioClip::named("soccerJump");
  fx->potayaCarpma = eng::AudioClip::named("soccerBumper");
  fx->punchs = {eng::AudioClip::named("soccerPunch1")};

  const Color grass = Color::FromBytes(60, 150, 60), wall = Color::FromBytes(110, 110, 120);
  shape2d("Floor", nullptr, {-3, -0.5f}, {24, 1}, grass, false, 0)->tag = "Ground";
  shape2d("PuncherFloor", nullptr, {11, -0.5f}, {6, 1}, grass, false, 0)->tag = "ground";
  for (float x : {-14.5f, 14.5f}) shape2d("Wall", nullptr, {x, 6}, {1, 14}, wall, false, 0);
  buildBackdrop();

  GameObject* ball = shape2d("Top", nullptr, {-1.5f, 4}, {0.6f, 0.6f}, Color::white(), true, 0.5f);
  ball->tag = "Ball";
  ball->GetComponent<eng::CircleCollider2D>()->bounciness = 0.7f;

  for (const char* zone : {"areaEffectorRight", "areaEffectorLeft"}) {
    float x = zone == std::string("areaEffectorRight") ? 3.5f : -9;
    GameObject* z = shape2d(zone, nullptr, {x, 1.5f}, {1.5f, 3}, Color{0.3f, 0.6f, 1, 0.35f}, false, 0);
    z->GetComponent<eng::BoxCollider2D>()->isTrigger = true;
    z->AddComponent<gs::areaEffector>();
  }
  for (const char* bumper : {"shooterLeft", "shooterRight"}) {
    float x = bumper == std::string("shooterLeft") ? -12.5f : 6.5f;
    GameObject* b = shape2d(bumper, nullptr, {x, 0.3f}, {1.6f, 0.6f}, wall, false, 0);
    b->AddComponent<gs::shooterShoot>();
    GameObject* light = GameObject::Create("New Sprite", &b->transform());
    light->transform().setLocalPosition({0, 0.35f, -0.1f});
    auto* r = light->AddComponent<eng::MeshRenderer>();
    r->size = {1.2f, 0.12f, 0.1f};
  }
  buildKicker();
  buildPuncher();

  GameObject* ui = GameObject::Create("UI Root");
  ui->layer = eng::UILayer;
  ui->AddComponent<eng::UIRoot>();
  GameObject* hint = GameObject::Create("Hint", &ui->transform());
  hint->layer = eng::UILayer;
  hint->transform().setLocalPosition({0, 310, 0});
  auto* l = hint->AddComponent<eng::UILabel>();
  l->setText("Space: kick     Right arrow: punch");
  l->fontSize = 30;
  l->width = 1000;
  l->height = 44;
}

}  // namespace assets

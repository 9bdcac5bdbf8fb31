// "TopDownCar": the top-down car on the 2D world, round a walled yard seen from above. It
// drives itself; the two buttons (or the arrow keys) steer it, two boost pads speed it up for
// two seconds, and the walls and the two parked cars bump it back.
#include <string>

#include "assets/scenes/kit/ui_build.h"
#include "assets/scenes/kit/vehicles.h"
#include "assets/scenes/scenes.h"
#include "engine/media/camera.h"
#include "engine/media/light.h"
#include "engine/media/particles.h"
#include "engine/physics/physics2d.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/root.h"
#include "game/minigames/joystick/car_behavior.h"

namespace assets {

namespace {
using eng::Color;
using eng::Vector2;
using eng::Vector3;
using game::joystick::CarBehavior;

// ---- the yard, in the x-y plane; the camera looks along +z ----
constexpr Vector2 kOuter{60, 38};   // half-extents inside the outer wall
constexpr Vector2 kInner{42, 20};   // half-extents of the middle block
constexpr float kWall = 2;
constexpr Color kGround = Color::FromBytes(80, 150, 70);
constexpr Color kTarmac = Color::FromBytes(60, 62, 70);
constexpr Color kWallColor = Color::FromBytes(210, 210, 215);
constexpr Color kPad = Color::FromBytes(250, 200, 40);

// ---- the car: the values the boost settles on are its own ----
constexpr float kPower1 = 5, kPower2 = 1, kPower3 = 1, kMaxThrottle = 85;
constexpr float kMinPower = -20, kMaxSteer = 1.6f, kDestabilization = 0.3f;
constexpr float kMass = 1, kDrag = 6, kAngularDrag = 9;  // about 14 units a second
constexpr Vector2 kCarSize{1.2f, 2.4f};
constexpr vehicles::Puff kSkid = {0, 0.5f, 0.6f, 0.5f, Color::FromBytes(220, 220, 220, 150)};

// A seen box of the vehicle parts; the colliders it needs are 2D and added by the caller.
eng::GameObject* slab(const std::string& name, eng::Transform* parent, Vector3 at, Vector3 size, Color c) {
  return vehicles::box(name, parent, at, size, c, vehicles::BoxKind::Seen);
}

// A wall piece "WallCollider": seen and solid in 2D.
void wall(Vector2 at, Vector2 size) {
  eng::GameObject* g = slab("WallCollider", nullptr, {at.x, at.y, -0.5f}, {size.x, size.y, 1}, kWallColor);
  g->AddComponent<eng::BoxCollider2D>()->size = size;
}

void buildYard() {
  slab("Ground", nullptr, {0, 0, 0.6f}, {400, 300, 0.2f}, kGround);
  slab("Tarmac", nullptr, {0, 0, 0.45f}, {2 * kOuter.x, 2 * kOuter.y, 0.1f}, kTarmac);
  for (float s : {-1.0f, 1.0f}) {
    wall({0, s * (kOuter.y + kWall / 2)}, {2 * kOuter.x + 2 * kWall, kWall});
    wall({s * (kOuter.x + kWall / 2), 0}, {kWall, 2 * kOuter.y});
  }
  wall({0, 0}, {2 * kInner.x, 2 * kInner.y});
  // Dashed middle line round the road.
  const float midX = (kOuter.x + kInner.x) / 2, midY = (kOuter.y + kInner.y) / 2;
  for (int i = -8; i <= 8; ++i)
    for (float s : {-1.0f, 1.0f})
      slab("Dash", nullptr, {i * 6.0f, s * midY, 0.3f}, {2.5f, 0.3f, 0.05f}, Color::white());
  for (int i = -3; i <= 3; ++i)
    for (float s : {-1.0f, 1.0f})
      slab("Dash", nullptr, {s * midX, i * 6.0f, 0.3f}, {0.3f, 2.5f, 0.05f}, Color::white());
  // Boost pads on the two long straights.
  for (float s : {-1.0f, 1.0f}) {
    eng::GameObject* pad = slab("speedUpperCol", nullptr, {s * 12, s * midY, 0.3f}, {5, 6, 0.05f}, kPad);
    auto* t = pad->AddComponent<eng::BoxCollider2D>();
    t->size = {5, 6};
    t->isTrigger = true;
  }
  // Two parked cars that a bump pushes about.
  for (int i = 1; i <= 2; ++i) {
    eng::GameObject* car = slab("Car" + std::to_string(i), nullptr, {i == 1 ? 36.0f : -36.0f, i == 1 ? 6.0f : -6.0f, 0},
                                {kCarSize.x, kCarSize.y, 0.6f}, i == 1 ? Color::FromBytes(200, 60, 50) : Color::FromBytes(230, 200, 40));
    auto* body = car->AddComponent<eng::Rigidbody2D>();
    body->setGravityScale(0);
    body->setDrag(4);
    body->setAngularDrag(6);
    car->AddComponent<eng::BoxCollider2D>()->size = kCarSize;
  }
}

CarBehavior* buildCar() {
  eng::GameObject* car = slab("TopDownCar", nullptr, {0, -(kOuter.y + kInner.y) / 2, 0}, {kCarSize.x, kCarSize.y, 0.6f},
                              Color::FromBytes(62, 122, 194));
  car->transform().setEulerAngles({0, 0, -90});  // its nose (+y) along +x
  slab("Windscreen", &car->transform(), {0, 0.35f, -0.35f}, {1.0f, 0.5f, 0.1f}, Color::FromBytes(170, 215, 240));
  for (const char* w : {"wheel L", "wheel R"})
    slab(w, &car->transform(), {w[6] == 'L' ? -0.62f : 0.62f, 0.75f, 0}, {0.22f, 0.6f, 0.5f}, Color::FromBytes(25, 25, 28));
  struct Emitter {
    const char* name;
    Vector2 at;
  };
  for (const Emitter& e : {Emitter{"smokeRB", {0.5f, -1.2f}}, Emitter{"smokeLB", {-0.5f, -1.2f}},
                           Emitter{"sledLB", {-0.6f, -1.0f}}, Emitter{"sledRB", {0.6f, -1.0f}},
                           Emitter{"sledLF", {-0.6f, 0.8f}}, Emitter{"sledRF", {0.6f, 0.8f}}}) {
    vehicles::puff(e.name, car->transform(), {e.at.x, e.at.y, -0.1f}, kSkid);  // off until the car skids
  }
  auto* body = car->AddComponent<eng::Rigidbody2D>();
  body->setGravityScale(0);
  body->setMass(kMass);
  body->setDrag(kDrag);
  body->setAngularDrag(kAngularDrag);
  car->AddComponent<eng::BoxCollider2D>()->size = kCarSize;
  auto* c = car->AddComponent<CarBehavior>();
  c->OnlyKeyboard_setFalseToTouchControl = true;  // W A S D with developer keys
  c->moveCamera = true;
  c->power1 = kPower1;
  c->power2 = kPower2;
  c->power3 = kPower3;
  c->maxGasPedalThrottle = kMaxThrottle;
  c->min_power = kMinPower;
  c->maxsteer = kMaxSteer;
  c->destabilization = kDestabilization;
  return c;
}
}  // namespace

void buildTopDownCar(eng::Scene&) {
  eng::GameObject* cam = eng::GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* camera = cam->AddComponent<eng::Camera>();
  camera->fieldOfView = 80;
  camera->clearFlags = eng::CameraClearFlags::SolidColor;
  camera->backgroundColor = kGround;
  cam->transform().setPosition({0, -(kOuter.y + kInner.y) / 2, -8});
  eng::GameObject* sun = eng::GameObject::Create("Directional Light");
  sun->AddComponent<eng::Light>();
  sun->transform().setEulerAngles({20, 10, 0});
  buildYard();
  CarBehavior* car = buildCar();

  eng::GameObject* ui = eng::GameObject::Create("UI Root");
  ui->layer = eng::UILayer;
  ui->AddComponent<eng::UIRoot>();
  struct Steer {
    const char* name;
    const char* caption;
    Vector2 at;
    eng::KeyCode key;
    const char* press;
  };
  for (const Steer& s : {Steer{"SteerLeft", "< LEFT", {-470, -270}, eng::KeyCode::LeftArrow, "goLeftHmm"},
                         Steer{"SteerRight", "RIGHT >", {470, -270}, eng::KeyCode::RightArrow, "goRightHmm"}}) {
    eng::UIButton* b = ui::captionButton(s.name, ui->transform(), s.at, s.caption, {280, 120},
                                         Color::FromBytes(62, 122, 194), nullptr, "");
    b->onPress.add(car, s.press);
    b->onRelease.add(car, "goStraightHmm");
    b->gameObject().AddComponent<eng::KeyBinding>()->key = s.key;
  }
  ui::label(*ui::object("Hint", ui->transform(), {0, 320}), "The car drives itself: steer with the arrow keys or the buttons",
            26, Color::white(), 4)
      ->width = 1100;
}

}  // namespace assets

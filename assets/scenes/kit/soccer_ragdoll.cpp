// The ragdoll soccer players: a torso body with head, upper and lower legs on character
// joints; the kicking leg's hip twist is what the kick drives.
#include <array>
#include <string>

#include "assets/scenes/kit/soccer_scene.h"
#include "engine/media/renderers.h"
#include "engine/media/texture.h"
#include "engine/physics/joints.h"
#include "engine/physics/rigidbody.h"
#include "game/soccer/match/player.h"
#include "game/soccer/match/soccer_common.h"

namespace assets::soccer {

using eng::Vector3;
using game::soccer::PlayerController2;

namespace {

// ---- the editor values of the players ----
constexpr float TorsoMass = 10, HeadMass = 2.5f, UpperLegMass = 1.5f, LowerLegMass = 1;
constexpr float StrikerJump = 7600, KeeperJump = 8800, KeeperOutOfGoalJump = 7000;
constexpr Vector3 StrikerLean{0, 0, 1.5f};  // transformPower: the striker's forward share
constexpr Vector3 KickedPush{0, 0, 5000};
constexpr eng::Vector2 BalanceUp{0, 150}, BalanceDown{210, 360};
constexpr float SpamBalance = 2;

struct Limb {
  const char* suffix;  // after the player's name; "" for the head
  const char* name;    // a fixed name ("Head_jnt") or null
  Vector3 center;      // local to the player root (the hip)
  float radius, height;
  float mass;
  int parent;          // -1: the torso; else an index in this table
  Vector3 anchor;      // joint point, local to the player root
  bool leg;
  const char* side;    // "Left"/"Right" for legs
};
// Element order is the controller's part list: element 1 is the head.
constexpr std::array<Limb, 5> Limbs = {{
    {"UpperLeg_Left_jnt", nullptr, {-0.14f, -0.08f, 0}, 0.1f, 0.32f, UpperLegMass, -1, {-0.14f, 0.04f, 0}, true, "Left"},
    {"", "Head_jnt", {0, 1.2f, 0}, 0.32f, 0, HeadMass, -1, {0, 0.9f, 0}, false, nullptr},
    {"UpperLeg_Right_jnt", nullptr, {0.14f, -0.08f, 0}, 0.1f, 0.32f, UpperLegMass, -1, {0.14f, 0.04f, 0}, true, "Right"},
    {"LowerLeg_Left_jnt", nullptr, {-0.14f, -0.27f, 0}, 0.09f, 0.22f, LowerLegMass, 0, {-0.14f, -0.18f, 0}, true, "Left"},
    {"LowerLeg_Right_jnt", nullptr, {0.14f, -0.27f, 0}, 0.09f, 0.22f, LowerLegMass, 2, {0.14f, -0.18f, 0}, true, "Right"},
}};

std::shared_ptr<eng::PhysicMaterial> bodyMaterial() {
  auto m = std::make_shared<eng::PhysicMaterial>("player");
  m->dynamicFriction = 0.8f;
  m->bounciness = 0.1f;
  return m;
}

void paint(eng::Renderer& r, const game::soccer::PlayerInfo& p, bool kit) {
  if (kit) {
    r.material().mainTexture = eng::Texture2D::named(p.blue ? "teamBlue" : "teamRed");
    r.material().color = eng::Color::white();
  } else {
    r.material().color = eng::Color::FromBytes(240, 200, 160);
  }
}

}  // namespace

eng::GameObject* buildRagdollPlayer(const char* name, eng::GameObject* ball) {
  using namespace eng;
  const game::soccer::PlayerInfo* info = game::soccer::playerByName(name);
  if (!info) return nullptr;
  float z = info->keeper ? 7.36f : 3.0f;
  if (info->blue) z = -z;
  auto mat = bodyMaterial();

  GameObject* root = GameObject::Create(name);
  root->tag = info->tag;
  root->transform().setPosition({0, PlayerSpotY, z});
  auto* torso = root->AddComponent<CapsuleCollider>();
  torso->radius = 0.3f;
  torso->height = 0.95f;
  torso->center = {0, 0.42f, 0};
  torso->setSharedMaterial(mat);
  auto* body = root->AddComponent<Rigidbody>();
  body->setMass(TorsoMass);
  body->setAngularDrag(0.5f);
  body->setConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotationY |
                       RigidbodyConstraints::FreezeRotationZ);

  // Arms are for the look only: they ride on the torso.
  for (float side : {-1.0f, 1.0f}) {
    GameObject* arm = GameObject::Create(std::string(side < 0 ? "LeftArm" : "RightArm"), &root->transform());
    arm->transform().setLocalPosition({side * 0.36f, 0.55f, 0});
    arm->transform().setLocalEulerAngles({0, 0, side * 20});
    auto* a = arm->AddComponent<MeshRenderer>();
    a->shape = PrimitiveType::Capsule;
    a->size = {0.14f, 0.5f, 0.14f};
    paint(*a, *info, true);
  }

  auto* pc = root->AddComponent<PlayerController2>();
  root->AddComponent<game::soccer::CheckOnGorund>();

  std::array<Rigidbody*, Limbs.size()> bodies{};
  for (size_t i = 0; i < Limbs.size(); ++i) {
    const Limb& l = Limbs[i];
    std::string partName = l.name ? l.name : std::string(name) + l.suffix;
    GameObject* part = GameObject::Create(partName, &root->transform());
    part->tag = info->tag;
    part->transform().setLocalPosition(l.center);
    auto* shape = part->AddComponent<MeshRenderer>();
    if (l.height > 0) {
      auto* c = part->AddComponent<CapsuleCollider>();
      c->radius = l.radius;
      c->height = l.height;
      c->setSharedMaterial(mat);
      shape->shape = PrimitiveType::Capsule;
      shape->size = {l.radius * 2, l.height, l.radius * 2};
      paint(*shape, *info, i < 3);
    } else {
      auto* c = part->AddComponent<SphereCollider>();
      c->radius = l.radius;
      c->setSharedMaterial(mat);
      shape->shape = PrimitiveType::Sphere;
      shape->size = Vector3::one() * (l.radius * 2);
      paint(*shape, *info, false);
      // Eyes face the way the player attacks.
      for (float side : {-1.0f, 1.0f}) {
        GameObject* eye = GameObject::Create("Eye", &part->transform());
        eye->transform().setLocalPosition({side * 0.11f, 0.06f, info->blue ? 0.28f : -0.28f});
        auto* e = eye->AddComponent<MeshRenderer>();
        e->shape = PrimitiveType::Sphere;
        e->size = {0.08f, 0.08f, 0.08f};
        e->material().color = Color::black();
      }
    }
    auto* rb = part->AddComponent<Rigidbody>();
    rb->setMass(l.mass);
    rb->setAngularDrag(0.5f);
    bodies[i] = rb;
    auto* j = part->AddComponent<CharacterJoint>();
    j->anchor = l.anchor - l.center;
    j->setConnectedBody(l.parent < 0 ? body : bodies[static_cast<size_t>(l.parent)]);
    // Legs swing about x, forward for the side the player attacks.
    j->axis = {info->blue ? -1.0f : 1.0f, 0, 0};
    j->swingAxis = {0, 1, 0};
    bool kickingHip = l.leg && l.parent < 0 && std::string(l.side) == (info->blue ? "Right" : "Left");
    float twist = l.leg ? (kickingHip ? 5.0f : 12.0f) : 10.0f;
    j->setLowTwistLimit({-twist, 0, 0});
    j->setHighTwistLimit({twist, 0, 0});
    j->setSwing1Limit({l.leg ? 5.0f : 15.0f, 0, 0});
    j->setSwing2Limit({l.leg ? 5.0f : 15.0f, 0, 0});
    auto* sensor = part->AddComponent<game::soccer::CheckOnGorund>();
    sensor->isThisLeg = l.leg && l.parent >= 0;
    sensor->thisLegName = l.side ? l.side : "";
    pc->physicsParts_.emplace_back(part);
    if (kickingHip) pc->shooterLeg = part;
  }

  // The shadow: taken out of the player on its first frame.
  GameObject* shadow = GameObject::Create("playerShadow_", &root->transform());
  auto* s = shadow->AddComponent<MeshRenderer>();
  s->shape = PrimitiveType::Plane;
  s->size = {0.09f, 1, 0.09f};  // the plane is 10 units across
  s->material().mainTexture = Texture2D::named("shadow");
  s->material().unlit = true;

  // The torso's look, on its own child so the shop and the online road can dress the kit.
  GameObject* kit = GameObject::Create("Base_mesh", &root->transform());
  auto* look = kit->AddComponent<SkinnedMeshRenderer>();
  look->shape = PrimitiveType::Capsule;
  look->size = {0.6f, 0.95f, 0.6f};
  look->offset = {0, 0.42f, 0};
  paint(*look, *info, true);

  pc->partsMassValue.assign(pc->physicsParts_.size(), 0);
  pc->balanceUpLimits = BalanceUp;
  pc->balanceDownLimits = BalanceDown;
  pc->spammingBalanceForce = SpamBalance;
  pc->ziplama_factor = info->keeper ? KeeperJump : StrikerJump;
  pc->ziplama_factorGK_ = KeeperOutOfGoalJump;
  pc->transformPower = StrikerLean;
  pc->tekmeYemeFactor = KickedPush;
  pc->shadowProjectorFollowVector = {-PlayerSpotY, 0, -PlayerSpotY};
  pc->Top_ = ball;
  return root;
}

}  // namespace assets::soccer

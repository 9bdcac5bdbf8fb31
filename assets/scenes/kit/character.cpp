#include "assets/scenes/kit/character.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "assets/scenes/kit/character_shapes.h"
#include "engine/media/renderers.h"
#include "game/cosmetics/character_rig.h"
#include "game/shop/shop_data.h"

namespace assets {

namespace {

using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
namespace cos = game::cosmetics;

constexpr Color kSkin = Color::FromBytes(240, 200, 160);
constexpr Color kTrousers = Color::FromBytes(45, 50, 70);
constexpr Color kEyes = Color::FromBytes(20, 20, 20);

// One joint of the chain: position in its parent's frame.
struct Joint {
  Vector3 localPosition;
};
constexpr std::array<Joint, 5> kJoints = {{
    {{0, 0.42f, 0}},  // Hips_jnt, from the feet
    {{0, 0.1f, 0}},   // Spine_jnt
    {{0, 0.1f, 0}},   // Spine_jnt 1
    {{0, 0.1f, 0}},   // Chest_jnt
    {{0, 0.1f, 0}},   // Neck_jnt, turned so that its -x points up the head
}};
constexpr Vector3 kNeckEuler{0, 0, -90};
// Head diameter in the neck joint's units: the poses put a hat's brim at -0.845 on x.
constexpr float kHead = 0.845f;

// Limbs and face, each under the joint at that index of the chain.
constexpr std::array<PartSpec, 6> kLimbs = {{
    {"Leg_L", PrimitiveType::Capsule, {0.15f, 0.22f, 0.15f}, {-0.11f, -0.2f, 0}, {}, kTrousers},
    {"Leg_R", PrimitiveType::Capsule, {0.15f, 0.22f, 0.15f}, {0.11f, -0.2f, 0}, {}, kTrousers},
    {"Arm_L", PrimitiveType::Capsule, {0.12f, 0.19f, 0.12f}, {-0.28f, -0.1f, 0}, {0, 0, -15}, kSkin},
    {"Arm_R", PrimitiveType::Capsule, {0.12f, 0.19f, 0.12f}, {0.28f, -0.1f, 0}, {0, 0, 15}, kSkin},
    {"Eye_L", PrimitiveType::Sphere, {0.14f, 0.14f, 0.14f}, {-0.5f, -0.17f, 0.36f}, {}, kEyes},
    {"Eye_R", PrimitiveType::Sphere, {0.14f, 0.14f, 0.14f}, {-0.5f, 0.17f, 0.36f}, {}, kEyes},
}};
constexpr std::array<int, 6> kLimbJoint = {0, 0, 3, 3, 4, 4};

}  // namespace

eng::GameObject* buildCharacter(eng::Transform* parent, int seat, float scale) {
  eng::GameObject* root = eng::GameObject::Create(std::string(cos::kCharacter), parent);
  root->transform().setLocalScale(Vector3::one() * scale);

  std::array<eng::Transform*, kJoints.size()> joints{};
  eng::Transform* at = &root->transform();
  for (size_t i = 0; i < kJoints.size(); ++i) {
    eng::GameObject* j = eng::GameObject::Create(std::string(cos::kJointChain[i]), at);
    j->transform().setLocalPosition(kJoints[i].localPosition);
    joints[i] = at = &j->transform();
  }
  eng::Transform& neck = *joints.back();
  neck.setLocalEulerAngles(kNeckEuler);
  neck.setLocalScale(Vector3::one() * kNeckJointScale);
  addPart(neck, {"Head", PrimitiveType::Sphere, {kHead, kHead, kHead}, {-kHead / 2, 0, 0}, {}, kSkin});
  for (size_t i = 0; i < kLimbs.size(); ++i) addPart(*joints[kLimbJoint[i]], kLimbs[i]);

  // The body shows the jersey: a white material whose texture the jersey pass replaces.
  eng::GameObject* body = eng::GameObject::Create(std::string(cos::kBody), &root->transform());
  body->transform().setLocalPosition({0, 0.6f, 0});
  auto* skin = body->AddComponent<eng::SkinnedMeshRenderer>();
  skin->shape = PrimitiveType::Capsule;
  skin->size = {0.46f, 0.25f, 0.34f};
  skin->rootBone = joints.front();
  skin->sharedMaterial = std::make_shared<eng::Material>("Jersey");
  skin->sharedMaterial->mainTexture = teamKit(seat);
  return root;
}

eng::GameObject* buildPodium(eng::Transform* parent, float figureScale) {
  // Winner in the middle and highest, then left, right and the far right.
  struct Place {
    Vector3 position;
    float height;
  };
  constexpr std::array<Place, 4> kPlaces = {{
      {{0, 0, 0}, 0.6f}, {{-1.2f, 0, 0}, 0.4f}, {{1.2f, 0, 0}, 0.25f}, {{2.4f, 0, 0}, 0.1f}}};
  constexpr Color kBlock = Color::FromBytes(200, 200, 210);

  eng::GameObject* podium = eng::GameObject::Create(std::string(cos::kPodium), parent);
  for (size_t i = 0; i < kPlaces.size(); ++i) {
    const Place& p = kPlaces[i];
    addPart(podium->transform(), {"Block", PrimitiveType::Cube, {1.1f, p.height, 1.1f},
                                  p.position + Vector3{0, p.height / 2, 0}, {}, kBlock});
    eng::GameObject* figure = eng::GameObject::Create(std::string(cos::kPodiumFigures[i]), &podium->transform());
    figure->transform().setLocalPosition(p.position + Vector3{0, p.height, 0});
    buildCharacter(&figure->transform(), static_cast<int>(i) + 1, figureScale);
  }
  return podium;
}

}  // namespace assets

namespace assets {

std::vector<std::shared_ptr<eng::Texture2D>> blueJerseys() {
  // Jersey 0 is the team kit; designs 1 to 39 are the shop's "jersey_01" to "jersey_39".
  std::vector<std::shared_ptr<eng::Texture2D>> jerseys(game::shop::kJerseyCount);
  jerseys[0] = teamKit(1);
  for (int i = 1; i < game::shop::kJerseyCount; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "jersey_%02d", i);
    jerseys[static_cast<size_t>(i)] = eng::Texture2D::named(name);
  }
  return jerseys;
}

}  // namespace assets

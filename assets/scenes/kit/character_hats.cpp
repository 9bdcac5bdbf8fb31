// The twenty hat templates: simple shapes drawn in the neck joint's units with the brim at the
// model's origin, each model lifted so that its pose puts the brim on top of the head.
#include <array>
#include <string>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/character_shapes.h"
#include "game/cosmetics/character_rig.h"
#include "game/cosmetics/hat_fitting.h"

namespace assets {

namespace {

using eng::Color;
using eng::Vector3;
using P = eng::PrimitiveType;
namespace cos = game::cosmetics;

// One palette serves the whole table below, so changing an entry recolours each row that names it:
// kRed runs from hat 1's band to hat 18's knot, while kPurple stays within hat 13.
constexpr Color kBlack = Color::FromBytes(25, 25, 30);
constexpr Color kRed = Color::FromBytes(215, 40, 40);
constexpr Color kGold = Color::FromBytes(240, 190, 40);
constexpr Color kWhite = Color::FromBytes(245, 245, 245);
constexpr Color kBrown = Color::FromBytes(130, 80, 40);
constexpr Color kGrey = Color::FromBytes(150, 155, 165);
constexpr Color kIvory = Color::FromBytes(235, 225, 190);
constexpr Color kGreen = Color::FromBytes(50, 160, 70);
constexpr Color kBlue = Color::FromBytes(40, 110, 220);
constexpr Color kPurple = Color::FromBytes(120, 50, 170);
constexpr Color kPink = Color::FromBytes(240, 110, 180);
constexpr Color kKhaki = Color::FromBytes(190, 170, 110);
constexpr Color kMagenta = Color::FromBytes(220, 40, 160);

// Where the pose table puts a hat's brim in the neck joint's frame: the top of the head.
constexpr Vector3 kHeadTop{-0.845f, 0, 0};

// Ties one shape to the index of the hat that owns it. A hat has no record of its own here: it is
// simply the set of rows carrying its number.
struct HatPart {
  int hat;
  PartSpec part;
};
// Positions are relative to the brim: +y leads away from the head, negative y wraps down around it
// (the bandana at -0.2), and +z is the face side, hence the visor at 0.52 and the knot at -0.45.
// Stacked cylinder tiers step up by twice their y size: hat 3 uses 0.07 and sits at 0.05, 0.19 and
// 0.33. An empty rotation means unturned. Part names may repeat between hats, because each hat
// gets its own model object.
constexpr HatPart kHatParts[] = {
    {1, {"Brim", P::Cylinder, {1.0f, 0.015f, 1.0f}, {0, -0.05f, 0}, {}, kBlack}},
    {1, {"Band", P::Cylinder, {0.64f, 0.03f, 0.64f}, {0, 0.02f, 0}, {}, kRed}},
    {1, {"Crown", P::Cylinder, {0.62f, 0.18f, 0.62f}, {0, 0.2f, 0}, {}, kBlack}},
    {2, {"Dome", P::Sphere, {0.84f, 0.45f, 0.84f}, {0, -0.05f, 0}, {}, kRed}},
    {2, {"Visor", P::Cube, {0.5f, 0.04f, 0.35f}, {0, -0.12f, 0.52f}, {}, kRed}},
    {3, {"Base", P::Cylinder, {0.6f, 0.07f, 0.6f}, {0, 0.05f, 0}, {}, kMagenta}},
    {3, {"Middle", P::Cylinder, {0.42f, 0.07f, 0.42f}, {0, 0.19f, 0}, {}, kGold}},
    {3, {"Tip", P::Cylinder, {0.24f, 0.07f, 0.24f}, {0, 0.33f, 0}, {}, kMagenta}},
    {3, {"Pompom", P::Sphere, {0.18f, 0.18f, 0.18f}, {0, 0.45f, 0}, {}, kWhite}},
    {4, {"Ring", P::Cylinder, {0.72f, 0.07f, 0.72f}, {0, 0.05f, 0}, {}, kGold}},
    {4, {"Spike_1", P::Cube, {0.12f, 0.25f, 0.12f}, {0.3f, 0.22f, 0}, {}, kGold}},
    {4, {"Spike_2", P::Cube, {0.12f, 0.25f, 0.12f}, {-0.3f, 0.22f, 0}, {}, kGold}},
    {4, {"Spike_3", P::Cube, {0.12f, 0.25f, 0.12f}, {0, 0.22f, 0.3f}, {}, kGold}},
    {4, {"Spike_4", P::Cube, {0.12f, 0.25f, 0.12f}, {0, 0.22f, -0.3f}, {}, kGold}},
    {4, {"Gem", P::Sphere, {0.12f, 0.12f, 0.12f}, {0, 0.07f, 0.37f}, {}, kRed}},
    {5, {"Helmet", P::Sphere, {0.92f, 0.6f, 0.92f}, {0, -0.05f, 0}, {}, kGrey}},
    {5, {"Horn_L", P::Capsule, {0.13f, 0.15f, 0.13f}, {-0.48f, 0.12f, 0}, {0, 0, 35}, kIvory}},
    {5, {"Horn_R", P::Capsule, {0.13f, 0.15f, 0.13f}, {0.48f, 0.12f, 0}, {0, 0, -35}, kIvory}},
    {6, {"Beanie", P::Sphere, {0.88f, 0.55f, 0.88f}, {0, -0.03f, 0}, {}, kGreen}},
    {6, {"Pompom", P::Sphere, {0.26f, 0.26f, 0.26f}, {0, 0.3f, 0}, {}, kWhite}},
    {7, {"Brim", P::Cylinder, {1.45f, 0.015f, 1.1f}, {0, -0.05f, 0}, {}, kBrown}},
    {7, {"Crown", P::Cylinder, {0.7f, 0.12f, 0.6f}, {0, 0.1f, 0}, {}, kBrown}},
    {8, {"Band", P::Cylinder, {0.72f, 0.06f, 0.72f}, {0, 0.04f, 0}, {}, kWhite}},
    {8, {"Puff", P::Sphere, {0.95f, 0.6f, 0.95f}, {0, 0.4f, 0}, {}, kWhite}},
    // Lopsided on purpose: its pose mirrors it.
    {9, {"Body", P::Cube, {1.0f, 0.25f, 0.35f}, {0, 0.1f, 0}, {}, kBlack}},
    {9, {"Skull", P::Sphere, {0.14f, 0.14f, 0.05f}, {0.25f, 0.12f, 0.18f}, {}, kWhite}},
    {9, {"Feather", P::Capsule, {0.07f, 0.18f, 0.07f}, {0.42f, 0.32f, 0}, {0, 0, -25}, kRed}},
    {10, {"Halo", P::Cylinder, {0.8f, 0.012f, 0.8f}, {0, 0.22f, 0}, {}, kGold}},
    {11, {"Dome", P::Sphere, {0.75f, 0.5f, 0.75f}, {0, 0.05f, 0}, {}, kBrown}},
    {11, {"Brim", P::Cylinder, {0.95f, 0.012f, 0.95f}, {0, -0.05f, 0}, {}, kBrown}},
    {12, {"Dome", P::Sphere, {0.84f, 0.42f, 0.84f}, {0, -0.05f, 0}, {}, kBlue}},
    {12, {"Stick", P::Cylinder, {0.05f, 0.08f, 0.05f}, {0, 0.22f, 0}, {}, kGrey}},
    {12, {"Blade_1", P::Cube, {0.8f, 0.02f, 0.12f}, {0, 0.3f, 0}, {}, kRed}},
    {12, {"Blade_2", P::Cube, {0.12f, 0.02f, 0.8f}, {0, 0.3f, 0}, {}, kGold}},
    {13, {"Brim", P::Cylinder, {1.1f, 0.015f, 1.1f}, {0, -0.05f, 0}, {}, kPurple}},
    {13, {"Level_1", P::Cylinder, {0.6f, 0.08f, 0.6f}, {0, 0.07f, 0}, {}, kPurple}},
    {13, {"Level_2", P::Cylinder, {0.45f, 0.08f, 0.45f}, {0, 0.23f, 0}, {}, kPurple}},
    {13, {"Level_3", P::Cylinder, {0.3f, 0.08f, 0.3f}, {0, 0.39f, 0}, {}, kPurple}},
    {13, {"Level_4", P::Cylinder, {0.15f, 0.08f, 0.15f}, {0, 0.55f, 0}, {}, kPurple}},
    {13, {"Star", P::Sphere, {0.12f, 0.12f, 0.05f}, {0, 0.2f, 0.26f}, {}, kGold}},
    {14, {"Fez", P::Cylinder, {0.55f, 0.11f, 0.55f}, {0, 0.08f, 0}, {}, kRed}},
    {14, {"Tassel", P::Capsule, {0.05f, 0.07f, 0.05f}, {0.24f, 0.1f, 0}, {}, kBlack}},
    {15, {"Crown", P::Cylinder, {0.75f, 0.09f, 0.75f}, {0, 0.06f, 0}, {}, kKhaki}},
    {15, {"Brim", P::Cylinder, {1.05f, 0.015f, 1.05f}, {0, -0.06f, 0}, {0, 0, 0}, kBrown}},
    {16, {"Band", P::Cylinder, {0.86f, 0.025f, 0.86f}, {0, -0.1f, 0}, {}, kBlack}},
    {16, {"Stalk_L", P::Cylinder, {0.04f, 0.12f, 0.04f}, {-0.2f, 0.1f, 0}, {}, kBlack}},
    {16, {"Stalk_R", P::Cylinder, {0.04f, 0.12f, 0.04f}, {0.2f, 0.1f, 0}, {}, kBlack}},
    {16, {"Ball_L", P::Sphere, {0.16f, 0.16f, 0.16f}, {-0.2f, 0.25f, 0}, {}, kPink}},
    {16, {"Ball_R", P::Sphere, {0.16f, 0.16f, 0.16f}, {0.2f, 0.25f, 0}, {}, kPink}},
    {17, {"String", P::Cylinder, {0.02f, 0.3f, 0.02f}, {0, 0.3f, 0}, {}, kWhite}},
    {17, {"Balloon", P::Sphere, {0.6f, 0.75f, 0.6f}, {0, 0.95f, 0}, {}, kRed}},
    {18, {"Bandana", P::Cylinder, {0.88f, 0.05f, 0.88f}, {0, -0.2f, 0}, {}, kRed}},
    {18, {"Knot", P::Sphere, {0.16f, 0.16f, 0.16f}, {0, -0.2f, -0.45f}, {}, kRed}},
    {19, {"Centre", P::Sphere, {0.16f, 0.16f, 0.16f}, {0.2f, 0.05f, 0.12f}, {}, kGold}},
    {19, {"Petal_1", P::Sphere, {0.14f, 0.14f, 0.14f}, {0.33f, 0.05f, 0.12f}, {}, kPink}},
    {19, {"Petal_2", P::Sphere, {0.14f, 0.14f, 0.14f}, {0.07f, 0.05f, 0.12f}, {}, kPink}},
    {19, {"Petal_3", P::Sphere, {0.14f, 0.14f, 0.14f}, {0.2f, 0.18f, 0.12f}, {}, kPink}},
    {19, {"Petal_4", P::Sphere, {0.14f, 0.14f, 0.14f}, {0.2f, -0.08f, 0.12f}, {}, kPink}},
};

// The model's place under its template such that hat k, posed on the neck, has its origin at
// the head top: the pose's offset taken back through its rotation and scale.
Vector3 liftFor(int hat) {
  // The index is not range checked here. The builder's loop passes only values below
  // kHatTemplateCount that wearsHat accepts.
  const cos::HatPose& pose = cos::kHatPoses[hat];
  // A pose without a scale counts as one, which fits because such a hat keeps its template's world
  // size, equal to the neck joint's. A given scale must have no zero component, since each one is
  // a divisor below.
  const Vector3 s = pose.localScale.value_or(Vector3::one());
  // The gap, in joint units, that the lift has to cover once posed. For a pose at (-0.5, 0.1, 0)
  // with scale 2, it is (-0.345, -0.1, 0), and the lift becomes (-0.05, 0.1725, 0). Scaling that
  // by 2 and turning it gives the gap back, so the origin lands on kHeadTop.
  const Vector3 d = kHeadTop - pose.localPosition;
  // The pose turns a quarter about z: the model's x runs along the joint's y, its y along -x.
  return {d.y / s.x, -d.x / s.y, d.z / s.z};
}

}  // namespace

// Builds one template per index in ascending order, placing the lifted model and its table parts
// under each hat that is worn. The caller gets the shelf object, with the templates as its
// children.
eng::GameObject* buildHatTemplates(eng::Transform* parent, float characterScale) {
  // The spacing does not grow with characterScale. At scale 1 the widest brim, 1.45 joint units,
  // is about 0.46 across, so neighbours stay well apart.
  constexpr float kSpacing = 2.0f;
  eng::GameObject* shelf = eng::GameObject::Create("HatTemplates", parent);
  // Nothing here deactivates the templates, so this offset is what keeps them out of view. It is
  // local, so the parent's own position and scale affect where the row ends up.
  shelf->transform().setLocalPosition({0, -1000, 0});
  // Every hat but 9 keeps its template's size in the world: that of the neck joint in play.
  const float templateScale = characterScale * kNeckJointScale;
  for (int k = 0; k < cos::kHatTemplateCount; ++k) {
    eng::GameObject* hat = eng::GameObject::Create("Hat_" + std::to_string(k), &shelf->transform());
    hat->tag = std::string(cos::kHatTag);
    hat->transform().setLocalPosition({k * kSpacing, 0, 0});
    // Scaling the template lets the model and its parts stay in joint units: at characterScale 1
    // it is 0.32. This is a local scale, so it matches the intended world size only while the
    // parent chain is unscaled.
    hat->transform().setLocalScale(Vector3::one() * templateScale);
    // The skip comes after the object is named, tagged and placed, so an index without a hat still
    // has its template and later hats keep their numbers.
    if (!cos::wearsHat(k)) continue;
    // The lift sits on a child of its own, so a pose written to the template's transform does not
    // overwrite it.
    eng::GameObject* model = eng::GameObject::Create("Model", &hat->transform());
    model->transform().setLocalPosition(liftFor(k));
    // Each hat scans the whole table, so its rows need not be adjacent. Their order only decides
    // the order in which parts are created. A row whose number the loop skips or never reaches
    // builds nothing.
    for (const HatPart& p : kHatParts)
      if (p.hat == k) addPart(model->transform(), p.part);
  }
  return shelf;
}

}  // namespace assets

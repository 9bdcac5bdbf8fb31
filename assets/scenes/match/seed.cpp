// "Seed": a farm field with seed mounds. Running into a mound plants it at once: a point for
// that player and a sunflower rises out of the ground. When every mound is planted, the most
// plants win.
#include <array>

#include "assets/scenes/kit/steal_family.h"
#include "assets/scenes/scenes.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/steal_controller.h"
#include "game/minigames/joystick/steal_props.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using steal::shape;

// ---- the field: rows of mounds between the four corners the farmers start from ----
constexpr float kHalfX = 34, kHalfZ = 26;
constexpr std::array<float, 5> kMoundX = {-20, -10, 0, 10, 20};
constexpr std::array<float, 3> kMoundZ = {-12, 0, 12};
constexpr std::array<Vector3, 4> kStarts = {{{-28, 0, -20}, {28, 0, -20}, {-28, 0, 20}, {28, 0, 20}}};
constexpr Vector3 kTemplateHold{0, -60, 0};

constexpr int kClockSeconds = 90;
// Big enough to follow on the far side of the play.
constexpr float kPawnScale = 5;
constexpr Vector3 kCamera{0, 84.3f, -51.8f};
constexpr Vector3 kCameraTarget{0, 0, 13.2f};

void buildField() {
  match::pattern(*steal::slab("Meadow", {0, 0, 0}, {400, 300}, 0, Color::FromBytes(110, 170, 80), true), "floorStripes");
  steal::slab("Field", {0, 0, 0}, {2 * kHalfX, 2 * kHalfZ}, 1, Color::FromBytes(140, 100, 60));
  for (float z : kMoundZ) steal::slab("Furrow", {0, 0, z}, {2 * kHalfX - 4, 3}, 2, Color::FromBytes(115, 80, 45));
  steal::fenceIn(-kHalfX, kHalfX, -kHalfZ, kHalfZ, 1.4f, Color::FromBytes(235, 230, 220));
  steal::playArea({0, 5, 0}, {2 * kHalfX + 6, 30, 2 * kHalfZ + 8});
  // The barn just behind the far fence, low enough to stay under the HUD's tip.
  shape("Barn", nullptr, PrimitiveType::Cube, {12, 5.5f, 6}, {0, 2.75f, kHalfZ + 4.5f}, Color::FromBytes(180, 40, 35));
  shape("BarnRoof", nullptr, PrimitiveType::Cube, {13, 1, 7}, {0, 6, kHalfZ + 4.5f}, Color::FromBytes(90, 60, 50));
}

// The plant a planted mound leaves: built three units below its origin's ground line, so it
// stands out of the ground once it has risen to its height.
eng::GameObject* buildPlantTemplate() {
  eng::GameObject* plant = eng::GameObject::Create("SunflowerTemplate");
  plant->transform().setPosition(kTemplateHold);
  shape("Stem", &plant->transform(), PrimitiveType::Cylinder, {0.35f, 6, 0.35f}, {0, 6, 0},
        Color::FromBytes(60, 140, 50));
  shape("Leaf", &plant->transform(), PrimitiveType::Sphere, {2, 0.3f, 1}, {0.9f, 5.5f, 0},
        Color::FromBytes(70, 160, 60));
  shape("Petals", &plant->transform(), PrimitiveType::Cylinder, {3.2f, 0.3f, 3.2f}, {0, 9, 0},
        Color::FromBytes(250, 210, 30))
      ->transform()
      .setLocalEulerAngles({-60, 0, 0});
  shape("Heart", &plant->transform(), PrimitiveType::Sphere, {1.5f, 1.5f, 0.6f}, {0, 9.1f, -0.3f},
        Color::FromBytes(110, 70, 30));
  plant->SetActive(false);
  return plant;
}

void buildMounds() {
  for (float z : kMoundZ)
    for (float x : kMoundX) {
      eng::GameObject* mound = eng::GameObject::Create("SeedSource");
      mound->tag = "seedSources_";
      mound->transform().setPosition({x, 0, z});
      steal::triggerBox(*mound, {3, 3, 3}, {0, 1.5f, 0});
      mound->AddComponent<game::joystick::seedSourceController>();
      shape("Mound", &mound->transform(), PrimitiveType::Sphere, {3, 1.2f, 3}, {0, 0.2f, 0},
            Color::FromBytes(95, 65, 35));
      shape("Seed", &mound->transform(), PrimitiveType::Sphere, {0.8f, 0.8f, 0.8f}, {0, 1, 0},
            Color::FromBytes(250, 235, 150));
    }
}
}  // namespace

void buildSeed(eng::Scene&) {
  steal::FamilyScene f = steal::beginScene(
      {.position = kCamera, .lookAt = kCameraTarget, .fieldOfView = 52, .background = Color::FromBytes(150, 205, 240)},
      kClockSeconds);
  f.characterScale = kPawnScale;
  buildField();
  buildMounds();
  eng::GameObject* plant = buildPlantTemplate();

  for (int seat = 1; seat <= 4; ++seat) {
    const size_t i = static_cast<size_t>(seat - 1);
    const std::string colour(colorName(static_cast<PlayerColor>(i)));
    auto* farmer = steal::buildThief(f, seat, kStarts[i], kStarts[i].z < 0 ? 0.0f : 180.0f);
    farmer->thisSeedSource = plant;
    f.homes[i] = shape("StartPad_" + colour, nullptr, PrimitiveType::Cube, {4, 0.08f, 4},
                       kStarts[i] + Vector3{0, 0.08f, 0}, match::seatColor(seat), steal::kMarkOrder);
  }

  steal::finishScene(f, {"Run over the seed mounds to plant them!", "planted one!", "", {0, 0, 0}, 180});
}

}  // namespace assets

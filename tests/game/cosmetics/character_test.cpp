// The character rig, the hat templates and the podium carry the names the outfit code walks,
// and every hat, fitted in its pose, sits on top of the head.
#include <gtest/gtest.h>

#include <string>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "engine/media/animator.h"
#include "engine/media/renderers.h"
#include "game/cosmetics/character_rig.h"
#include "game/cosmetics/hat_fitting.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

namespace cos = game::cosmetics;
using fixtures::expectNear;

class CharacterTest : public fixtures::EngineTest {};

TEST_F(CharacterTest, CharacterHoldsBodyInSeatKitAndJointChainToTheNeck) {
  for (int seat = 1; seat <= 4; ++seat) {
    // Each seat gets its own pawn, so the path lookups below start from a single character and
    // cannot find another seat's joints.
    eng::GameObject* pawn = make("Pawn_" + std::to_string(seat));
    assets::buildCharacter(&pawn->transform(), seat, 2.5f);
    eng::Transform* neck = pawn->transform().Find(cos::kNeckPath);
    ASSERT_NE(neck, nullptr) << seat;
    EXPECT_EQ(neck->gameObject().name, "Neck_jnt");
    eng::Transform* body = pawn->transform().Find(cos::kBodyPath);
    ASSERT_NE(body, nullptr);
    auto* skin = body->gameObject().GetComponent<eng::SkinnedMeshRenderer>();
    ASSERT_NE(skin, nullptr);
    // Kits are listed by seat, so seat 3 must show entry 2, "teamGreen".
    const char* kits[] = {"teamBlue", "teamRed", "teamGreen", "teamYellow"};
    EXPECT_EQ(skin->sharedMaterial->mainTexture, eng::Texture2D::named(kits[seat - 1])) << seat;
    // The head is on the neck, above the body.
    EXPECT_GT(neck->position().y, body->position().y);
    EXPECT_NE(neck->Find("Head"), nullptr);
  }
}

TEST_F(CharacterTest, HatTemplatesComeInShopOrderUnderTheTag) {
  assets::buildHatTemplates(nullptr, 2.5f);
  auto tagged = eng::GameObject::FindGameObjectsWithTag(cos::kHatTag);
  // The count must hold before the loop indexes the list. The order matters as much as the count,
  // since a hat number is used directly as an index into these templates.
  ASSERT_EQ(tagged.size(), static_cast<size_t>(cos::kHatTemplateCount));
  for (int k = 0; k < cos::kHatTemplateCount; ++k) {
    EXPECT_EQ(tagged[k]->name, "Hat_" + std::to_string(k));
    // Entry 0 is never worn and shows nothing.
    EXPECT_EQ(tagged[k]->GetComponentsInChildren<eng::MeshRenderer>().empty(), k == 0) << k;
  }
}

TEST_F(CharacterTest, EveryHatFittedInItsPoseSitsOnTopOfTheHead) {
  constexpr float kScale = 2.5f;
  eng::GameObject* pawn = make("Pawn");
  // Moving the pawn off the origin keeps world and local positions apart, so a hat placed in the
  // wrong space misses the head.
  pawn->transform().setPosition({3, 0, -2});
  assets::buildCharacter(&pawn->transform(), 1, kScale);
  eng::GameObject* podium = assets::buildPodium(nullptr);
  eng::Transform& neck = *pawn->transform().Find(cos::kNeckPath);
  eng::Transform& podiumNeck = *podium->transform().Find("Player_1/" + std::string(cos::kNeckPath));
  assets::buildHatTemplates(nullptr, kScale);
  cos::HatTemplates hats;
  for (auto* g : eng::GameObject::FindGameObjectsWithTag(cos::kHatTag)) hats.emplace_back(g);

  // The head extends along the joint's negative x axis, so its top is 0.845 joint units that way,
  // turned into a world position. The hats' quarter turn about z points their own up axis in the
  // same direction.
  const eng::Vector3 headTop = neck.TransformPoint({-0.845f, 0, 0});
  const float headSize = kScale * assets::kNeckJointScale * 0.845f;
  for (int k = cos::kFirstHat; k <= cos::kLastHat; ++k) {
    ASSERT_TRUE(cos::fitHat(k, hats, neck, podiumNeck, "test"));
    // Hats from earlier rounds stay on the neck, and a new copy is added as the last child, so the
    // last child is the one just fitted.
    eng::Transform* model = neck.GetChild(neck.childCount() - 1)->Find("Model");
    ASSERT_NE(model, nullptr) << k;
    expectNear(model->position(), headTop, 1e-3f);
    // Upright and about the size of the head (hat 9 within its 0.98 of the joint).
    expectNear(model->up(), eng::Vector3::up(), 1e-3f);
    // Dividing by 0.845 gives back the joint's own scale. Hat 9 falls short of it by about 0.020
    // of that scale, just inside the tolerance of 0.03 x 0.845 = 0.025. The absolute value is
    // there because hat 9 is mirrored, which can show up as a negative scale.
    EXPECT_NEAR(std::abs(model->lossyScale().y), headSize / 0.845f, 0.03f * headSize) << k;
  }
}

TEST_F(CharacterTest, PosesKeepACharacterWhereTheSceneSeatedIt) {
  // A driver seated up in its cabin: its head and hat stay above the roof whatever it does.
  const eng::Vector3 seat{0, 0.95f, -0.35f};
  eng::GameObject* car = make("Car");
  eng::GameObject* driver = assets::buildCharacter(&car->transform(), 1, 1.5f);
  // The seat is set before the animator is added, as a scene would do it, so the poses have to
  // work from this position and not from the origin.
  driver->transform().setLocalPosition(seat);
  assets::match::addCharacterAnimator(*driver);
  auto* anim = driver->GetComponent<eng::Animator>();
  // The empty name stands for the pose before any parameter is set. The same animator serves all
  // four rounds and nothing is reset, so Victory is set while Speed_f is still 0.6, and Death_b
  // while Victory is still true.
  const std::pair<const char*, float> poses[] = {{"", 0}, {"Speed_f", 0.6f}, {"Victory", 1}, {"Death_b", 1}};
  for (const auto& [parameter, value] : poses) {
    SCOPED_TRACE(parameter);
    if (std::string_view(parameter) == "Speed_f") anim->SetFloat(parameter, value);
    else if (*parameter) anim->SetBool(parameter, true);
    // Checking after every single frame catches a pose that moves the character only briefly,
    // which a look at the last frame would miss.
    for (int frame = 0; frame < 20; ++frame) {
      engine->step(1);
      const eng::Vector3 at = driver->transform().localPosition();
      EXPECT_NEAR(at.x, seat.x, 1e-5f);
      EXPECT_NEAR(at.z, seat.z, 1e-5f);
      // Height may rise but not sink: with the seat at 0.95 the character must stay between 0.95
      // and 1.25, since a lower one would dip into the cabin.
      EXPECT_GE(at.y, seat.y - 1e-5f);
      EXPECT_LE(at.y, seat.y + 0.3f);
    }
  }
}

TEST_F(CharacterTest, PodiumHasFourFiguresEachWithACharacter) {
  eng::GameObject* podium = assets::buildPodium(nullptr, 1.5f);
  EXPECT_EQ(podium->name, cos::kPodium);
  // Hat fitting needs a neck and the jersey a body, so each figure must offer both under the same
  // paths as a pawn.
  for (auto figure : cos::kPodiumFigures) {
    eng::Transform* f = podium->transform().Find(figure);
    ASSERT_NE(f, nullptr);
    EXPECT_NE(f->Find(cos::kNeckPath), nullptr) << figure;
    EXPECT_NE(f->Find(cos::kBodyPath), nullptr) << figure;
  }
}

}  // namespace

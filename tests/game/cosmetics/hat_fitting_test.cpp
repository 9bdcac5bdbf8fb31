// One hat fitting: the pose of the character's copy, the scale the attachment leaves, the
// podium twin's copy of the local pose, and templates left as they were.
#include <gtest/gtest.h>

#include "game/cosmetics/hat_fitting.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

namespace cos = game::cosmetics;
using eng::Vector3;
using fixtures::expectNear;

class HatFittingTest : public fixtures::EngineTest {
 protected:
  // Twenty templates of local scale 1.5, turned, under a turned and scaled shelf.
  void SetUp() override {
    EngineTest::SetUp();
    eng::GameObject* shelf = make("Shelf");
    // The shelf is turned but keeps a scale of one, so a template's size in the world is its own
    // 1.5. The turn makes a copy that kept its world rotation differ from one given the pose's
    // local rotation.
    shelf->transform().setEulerAngles({0, 30, 0});
    for (int k = 0; k < cos::kHatTemplateCount; ++k) {
      eng::GameObject* t = make("Hat_" + std::to_string(k), shelf);
      t->transform().setLocalPosition({float(k), 2, 0});
      t->transform().setLocalEulerAngles({10, 20, 30});
      t->transform().setLocalScale(Vector3::one() * 1.5f);
      // A child on each template lets the tests see that a fitting copies the whole hierarchy and
      // not just the top object.
      make("Brim", t);
      templates.emplace_back(t);
    }
  }
  // The scale and a 45 degree turn sit on the holder, so the joint inherits both while its own
  // local scale stays one. Its position is set in the world after parenting, so the holder's scale
  // does not shift it.
  eng::Transform& joint(const char* name, Vector3 at, float worldScale) {
    eng::GameObject* holder = make(std::string(name) + "_holder");
    holder->transform().setLocalScale(Vector3::one() * worldScale);
    holder->transform().setEulerAngles({0, 0, 45});
    eng::GameObject* j = make(name, holder);
    j->transform().setPosition(at);
    return j->transform();
  }
  // Newest child of a joint, which is the latest fitted copy; the joint must have at least one
  // child.
  static eng::Transform& last(eng::Transform& t) { return *t.GetChild(t.childCount() - 1); }
  cos::HatTemplates templates;
};

struct PoseCase {
  int hat;
  float neckScale, podiumScale;
};

TEST_F(HatFittingTest, CopiesSitInThePoseAndTheTwinTakesTheCharactersLocalPose) {
  // Neck and podium scales differ in most rows, so a twin fitted by its own world size would not
  // pass for one that copies the character's local pose.
  const PoseCase cases[] = {{1, 1, 1}, {5, 0.5f, 0.5f}, {9, 2, 1}, {16, 0.5f, 3}, {18, 1, 2}, {19, 2, 0.25f}};
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.hat);
    eng::Transform& neck = joint("Neck_jnt", {1, 2, 3}, c.neckScale);
    eng::Transform& podiumNeck = joint("Podium_Neck", {-5, 0, 0}, c.podiumScale);
    ASSERT_TRUE(cos::fitHat(c.hat, templates, neck, podiumNeck, "test"));
    eng::Transform& hat = last(neck);
    eng::Transform& twin = last(podiumNeck);
    EXPECT_EQ(hat.gameObject().name, "Hat_" + std::to_string(c.hat) + "(Clone)");
    EXPECT_NE(hat.Find("Brim"), nullptr);
    expectNear(hat.localPosition(), cos::kHatPoses[c.hat].localPosition, 1e-6f);
    expectNear(hat.localRotation() * Vector3::right(), Vector3::up(), 1e-5f);  // a quarter turn about z
    expectNear(hat.localRotation() * Vector3::forward(), Vector3::forward(), 1e-5f);
    // Hat 9 takes its mirrored scale; the others keep the template's size in the world.
    const Vector3 local = c.hat == 9 ? Vector3{-0.9799442f, 0.979945f, 0.979945f} : Vector3::one() * (1.5f / c.neckScale);
    // The local scale makes up for the neck: at neck scale 0.5 it is 1.5 / 0.5 = 3, which is 1.5
    // again in the world.
    expectNear(hat.localScale(), local, 1e-4f);
    expectNear(twin.localPosition(), hat.localPosition(), 1e-6f);
    // The twin takes that local scale without correcting for its own joint. For hat 16 the local
    // scale is 3, so under a podium joint of scale 3 the twin is 9 in the world against 1.5 on the
    // character.
    expectNear(twin.localScale(), hat.localScale(), 1e-6f);
    expectNear(twin.localRotation() * Vector3::right(), Vector3::up(), 1e-5f);
    // So the twin's size in the world follows the podium joint against the neck.
    EXPECT_NEAR(std::abs(twin.lossyScale().y), std::abs(hat.lossyScale().y) * c.podiumScale / c.neckScale, 1e-3f);
  }
}

TEST_F(HatFittingTest, TemplatesStayAsTheyWereAndEveryFittingMakesItsOwnCopies) {
  eng::Transform& t = templates[7]->transform();
  const Vector3 p = t.localPosition(), s = t.localScale();
  const eng::Quaternion r = t.localRotation();
  eng::Transform* parent = t.parent();
  eng::Transform& a = joint("Neck_a", {0, 0, 0}, 1);
  eng::Transform& b = joint("Neck_b", {0, 0, 0}, 1);
  // Fitting the same hat again does not replace the earlier copy, so three calls leave three
  // children on each joint. A caller that wants one hat must fit it once.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(cos::fitHat(7, templates, a, b, "test"));
  EXPECT_EQ(a.childCount(), 3);
  EXPECT_EQ(b.childCount(), 3);
  EXPECT_EQ(t.parent(), parent);
  expectNear(t.localPosition(), p);
  expectNear(t.localScale(), s);
  // Compared as an angle, because a quaternion and its negative describe the same rotation and
  // would fail a test by components.
  EXPECT_NEAR(eng::Quaternion::Angle(t.localRotation(), r), 0, 1e-3f);
  EXPECT_TRUE(templates[7]->activeSelf());
}

TEST_F(HatFittingTest, AMissingTemplateMakesNothingAndIsLogged) {
  eng::Transform& a = joint("Neck_a", {0, 0, 0}, 1);
  eng::Transform& b = joint("Neck_b", {0, 0, 0}, 1);
  // The short list is taken before the template is destroyed, so entry 3 is still in it but refers
  // to a dead object, while 12 lies just past the end. The two failures are thus of different
  // kinds.
  cos::HatTemplates few(templates.begin(), templates.begin() + 12);
  eng::Destroy(templates[3].get());
  // Gives the destroy a frame to take effect before the fittings look at entry 3.
  engine->step(1);
  eng::Log::Capture log;
  EXPECT_FALSE(cos::fitHat(12, few, a, b, "who"));  // only entries 0 to 11
  EXPECT_FALSE(cos::fitHat(3, few, a, b, "who"));   // destroyed
  EXPECT_TRUE(cos::fitHat(11, few, a, b, "who"));   // the last entry
  // One child on each joint is hat 11 alone: the two failed fittings left nothing behind on either
  // the character or the twin.
  EXPECT_EQ(a.childCount(), 1);
  EXPECT_EQ(b.childCount(), 1);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
  EXPECT_TRUE(log.contains("who: no hat template 12", eng::LogLevel::Error));
}

}  // namespace

// The gradient backdrop: the painted rows, the presets, the transition steps (which finish,
// alpha included) and the rocking tutorial hand.
#include <gtest/gtest.h>

#include <set>

#include "engine/media/texture.h"
#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/progression/gradient_background.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/menu/menu_fixture.h"

using namespace eng;
using game::progression::GradientBackground;
using game::progression::TransitionFromTo;

namespace {

// Checks the backdrop by the pixels that reach its texture as well as by its colour fields. A
// start and an end colour are blended into rows from bottom to top, and the presets and
// transitions change that pair and then repaint. Most tests build a small scene by hand, the
// developer key test needs an engine of its own for each setting, and the last one looks at the
// real menu.
constexpr float kByte = 1.0f / 255 + 1e-4f;  // the texture keeps 8 bits a channel

// Compares channel by channel, so a failure names the channel. The default tolerance suits colours
// computed as floats; colours read back from the texture need kByte, a whole 8-bit step, which
// covers rounding and truncation alike.
void expectColor(Color got, Color want, float eps = 1e-5f) {
  EXPECT_NEAR(got.r, want.r, eps);
  EXPECT_NEAR(got.g, want.g, eps);
  EXPECT_NEAR(got.b, want.b, eps);
  EXPECT_NEAR(got.a, want.a, eps);
}

class GradientBackgroundTest : public fixtures::EngineTest {
 protected:
  // Built inactive so the scene's values are in place when it is created, as a scene does.
  GradientBackground* backdrop(bool initOnAwake, Color bottom, Color top) {
    // Each call adds another root and backdrop to the same scene and points image and hand at the
    // newest, so a test that builds several sees only the last through shown().
    GameObject* root = make("UI Root");
    root->AddComponent<UIRoot>();
    GameObject* g = make("Backdrop", root);
    g->SetActive(false);
    image = g->AddComponent<UITexture>();
    // A tint other than white, so the creation test can tell that painting resets it.
    image->color = Color(0.2f, 0.3f, 0.4f, 1);
    auto* b = g->AddComponent<GradientBackground>();
    b->backgroundImage = image;
    b->initOnAwake = initOnAwake;
    b->startColor = bottom;
    b->endColor = top;
    hand = make("Hand", root);
    b->HandComponentHor = hand;
    g->SetActive(true);
    return b;
  }
  // Dereferences the texture, so it may be called only once something has been painted; without
  // initOnAwake that is after the first frame.
  Texture2D& shown() { return *image->mainTexture; }
  UITexture* image = nullptr;
  GameObject* hand = nullptr;
};

TEST_F(GradientBackgroundTest, CreationPaintsNineRowsFromBottomToTopOnAClampedSmoothTexture) {
  // The alphas differ as well, so the blend is checked in all four channels.
  const Color bottom(1, 0, 0, 1), top(0, 0, 1, 0.5f);
  GradientBackground* b = backdrop(true, bottom, top);
  ASSERT_TRUE(image->mainTexture);
  EXPECT_EQ(image->mainTexture, b->backgroundTexture);
  EXPECT_EQ(image->color, Color::white());
  Texture2D& t = shown();
  EXPECT_EQ(t.width(), 1);
  EXPECT_EQ(t.height(), 9);
  EXPECT_EQ(t.wrapMode, TextureWrapMode::Clamp);
  EXPECT_EQ(t.filterMode, FilterMode::Bilinear);
  // Nine rows span eight gaps, hence row / 8: row 0 is the bottom colour, row 8 the top, and row 4
  // lies halfway at (0.5, 0, 0.5, 0.75).
  const auto& px = t.appliedPixels();
  for (int row = 0; row < 9; ++row)
    expectColor(px[static_cast<size_t>(row)].toColor(), Color::Lerp(bottom, top, row / 8.0f), kByte);
}

TEST_F(GradientBackgroundTest, WithoutInitOnAwakeTheFirstFrameStillShowsTheCurrentPair) {
  backdrop(false, Color::white(), Color::white());
  EXPECT_FALSE(image->mainTexture);
  engine->step();
  ASSERT_TRUE(image->mainTexture);
  for (const Color32& p : shown().appliedPixels()) EXPECT_EQ(p, Color32::from(Color::white()));
}

TEST_F(GradientBackgroundTest, PresetsPaintTheirPairs) {
  GradientBackground* b = backdrop(true, Color::white(), Color::white());
  b->winColor1 = Color(0, 1, 0, 1);
  b->winColor2 = Color(0, 0.5f, 0, 1);
  b->failColor1 = Color(1, 0, 0, 1);
  b->failColor2 = Color(0.5f, 0, 0, 1);
  b->setColorPos();
  EXPECT_EQ(b->startColor, b->winColor1);
  EXPECT_EQ(b->endColor, b->winColor2);
  expectColor(shown().appliedPixels()[0].toColor(), b->winColor1, kByte);
  b->setColorNeg();
  // Row 8 is the top row, so this looks at the second colour of the pair, where the check before
  // it looked at the first.
  expectColor(shown().appliedPixels()[8].toColor(), b->failColor2, kByte);

  // One pair: always that pair.
  b->startColors = {Color(0.1f, 0.2f, 0.3f, 1)};
  b->endColors = {Color(0.4f, 0.5f, 0.6f, 1)};
  for (int i = 0; i < 10; ++i) {
    b->setColorRand();
    EXPECT_EQ(b->startColor, b->startColors[0]);
    EXPECT_EQ(b->endColor, b->endColors[0]);
  }
  // Several: each pair stays together and every pair comes up.
  b->startColors = {Color::red(), Color::green(), Color::blue()};
  // One end colour more than there are start colours: yellow has no partner, so a draw must stay
  // within the shorter list.
  b->endColors = {Color::black(), Color::white(), Color::gray(), Color::yellow()};
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    b->setColorRand();
    // The start colours are all different, so the position found identifies the drawn pair; a
    // colour from outside the list gives 3 and stops at the assertion below.
    int at = static_cast<int>(std::find(b->startColors.begin(), b->startColors.end(), b->startColor) -
                              b->startColors.begin());
    ASSERT_LT(at, 3);
    EXPECT_EQ(b->endColor, b->endColors[static_cast<size_t>(at)]);
    seen.insert(at);
  }
  // With even draws, the chance that 60 of them miss one of three pairs is about 3 * (2/3)^60, far
  // below one in a billion.
  EXPECT_EQ(seen.size(), 3u);
  // None: logged, nothing painted.
  b->startColors.clear();
  Color before = b->startColor;
  Log::Capture log;
  b->setColorRand();
  EXPECT_EQ(b->startColor, before);
  EXPECT_TRUE(log.contains("no colour pairs", LogLevel::Error));
}

TEST_F(GradientBackgroundTest, OneTransitionStepMovesEachChannelByOneHundredth) {
  struct Case {
    Color from, to, want;
    bool done;
  };
  // In the first case red goes up to 0.51, green down to 0.49, and blue, only 0.005 away, lands on
  // 0.505 instead of overshooting. The step is done only when all four channels have arrived, so
  // that case answers false and the second, where each one lands, true.
  const Case cases[] = {
      {{0.5f, 0.5f, 0.5f, 1}, {1, 0, 0.505f, 1}, {0.51f, 0.49f, 0.505f, 1}, false},  // up, down, lands
      {{0.2f, 0.2f, 0.2f, 1}, {0.205f, 0.195f, 0.2f, 1}, {0.205f, 0.195f, 0.2f, 1}, true},
      {{0.3f, 0.3f, 0.3f, 1}, {0.3f, 0.3f, 0.3f, 0.5f}, {0.3f, 0.3f, 0.3f, 0.99f}, false},  // alpha steps too
      {{0, 0, 0, 0.505f}, {0, 0, 0, 0.5f}, {0, 0, 0, 0.5f}, true},
  };
  for (const Case& c : cases) {
    Color got;
    EXPECT_EQ(TransitionFromTo(c.from, c.to, got), c.done);
    expectColor(got, c.want);
  }
}

TEST_F(GradientBackgroundTest, OverrideColorReachesEveryTargetWithinAHundredSteps) {
  struct Case {
    Color bottom, top;      // where it starts
    Color toBottom, toTop;  // the target pair
  };
  const Case cases[] = {
      {Color::black(), Color::white(), Color::white(), Color::black()},
      {Color(0.123f, 0.9f, 0.4f, 1), Color(0.5f, 0.5f, 0.5f, 1), Color(0.7f, 0.2f, 0.45f, 1), Color(0, 1, 0, 1)},
      // Another alpha: the colour channels alone would arrive but the step would never end.
      {Color::white(), Color::white(), Color(0, 0, 0, 0.25f), Color(1, 1, 1, 0)},
  };
  for (const Case& c : cases) {
    GradientBackground* b = backdrop(true, c.bottom, c.top);
    // Counts only the calls that answered false. At 0.01 a step the longest way, 0 to 1, takes 100
    // calls, or one more if float sums fall just short, so 100 is the most allowed. The guard ends
    // a transition that never arrives at 102, which fails the check.
    int steps = 0;
    while (!b->OverrideColor(c.toBottom, c.toTop) && steps <= 101) ++steps;
    EXPECT_LE(steps, 100);
    expectColor(b->startColor, c.toBottom);
    expectColor(b->endColor, c.toTop);
    expectColor(shown().appliedPixels()[4].toColor(), Color::Lerp(c.toBottom, c.toTop, 0.5f), kByte);
  }
}

TEST_F(GradientBackgroundTest, OverrideColorAtItsTargetAnswersAtOnceAndPaintsNothing) {
  GradientBackground* b = backdrop(true, Color::red(), Color::blue());
  // The version grows when the texture is painted, so an equal value shows that the call at the
  // target did no work.
  const uint64_t version = shown().version();
  EXPECT_TRUE(b->OverrideColor(Color::red(), Color::blue()));
  EXPECT_EQ(shown().version(), version);
  // Only the bottom colour has a way to go here, which is enough to keep the answer false and
  // repaint.
  EXPECT_FALSE(b->OverrideColor(Color::blue(), Color::blue()));
  EXPECT_GT(shown().version(), version);
}

TEST_F(GradientBackgroundTest, TheTutorialHandRocksBetweenTwoPosesEveryTutTime) {
  GradientBackground* b = backdrop(true, Color::white(), Color::white());
  b->tutTime = 0.5f;
  b->StartCoroutine("tutNum");
  // The angle can read back as 270 for a turn of -90, so values above 180 are folded: 270 - 360 =
  // -90.
  auto handZ = [&] {
    float z = hand->transform().localEulerAngles().z;
    return z > 180 ? z - 360 : z;
  };
  struct Sample {
    double at;
    float z;
  };
  // Sampled between the turns (the fixed step is 1/60 s).
  const Sample samples[] = {{0.25, 0}, {0.75, -90}, {1.25, 0}, {1.75, -90}, {2.25, 0}};
  double t = 0;
  for (const Sample& s : samples) {
    // runFor takes a duration, not a point in time, so only the difference to the last sample is
    // run.
    engine->runFor(s.at - t);
    t = s.at;
    EXPECT_NEAR(handZ(), s.z, 1e-3f) << "at " << s.at;
  }
}

// Uses no fixture because the option has to be in the config before the engine is built.
TEST(GradientBackgroundDevKey, UPaintsARandomOpaquePairOnlyWithDeveloperKeys) {
  for (bool devKeys : {false, true}) {
    EngineConfig cfg;
    cfg.devKeys = devKeys;
    Engine engine(cfg);
    engine.createEmptyScene("Test", 0);
    GameObject* g = GameObject::Create("Backdrop");
    g->SetActive(false);
    auto* image = g->AddComponent<UITexture>();
    auto* b = g->AddComponent<GradientBackground>();
    b->backgroundImage = image;
    // Half transparent on purpose: the key paints opaque colours, so even a random draw of this
    // very grey would differ in alpha and the comparison below cannot fail by chance.
    b->startColor = b->endColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    g->SetActive(true);
    // Runs the backdrop's first frame before the key goes down, and the next step then sees the
    // press while the key is still held.
    engine.step();
    engine.input().keyDown(KeyCode::U);
    engine.step();
    engine.input().keyUp(KeyCode::U);
    engine.step();
    EXPECT_EQ(b->startColor != Color(0.5f, 0.5f, 0.5f, 0.5f), devKeys);
    if (devKeys) {
      EXPECT_EQ(b->startColor.a, 1.0f);
      EXPECT_EQ(b->endColor.a, 1.0f);
      expectColor(image->mainTexture->appliedPixels()[0].toColor(), b->startColor, kByte);
    }
  }
}

}  // namespace

// ---- in the menu ----

namespace {

class MenuBackdrop : public menutest::MenuSceneTest {};

TEST_F(MenuBackdrop, TheTilesStandOnTheGradientAndItsPresetsPaint) {
  // Here the colours and the image come from the menu scene itself, so this also checks that the
  // scene supplies what the hand-built tests fill in.
  start();
  runGame(0.5);
  auto* b = FindObjectOfType<GradientBackground>();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->backgroundImage && b->backgroundImage->mainTexture);
  EXPECT_TRUE(b->backgroundImage->gameObject().activeInHierarchy());
  const Texture2D& t = *b->backgroundImage->mainTexture;
  expectColor(t.GetPixel(0, 0), b->startColor, kByte);
  // Row 0 carries the start colour and the last row the end colour, so the two reads cover both
  // ends of the gradient.
  expectColor(t.GetPixel(0, GradientBackground::kTextureHeight - 1), b->endColor, kByte);
  Log::Capture log;
  // Called by name, so a renamed method would fail here. The order matters: setColorNeg comes
  // last, and the final check expects its first colour.
  for (const char* preset : {"setColorRand", "setColorPos", "setColorNeg"}) ASSERT_TRUE(b->CallByName(preset)) << preset;
  // setColorRand logs an error when it has no pairs to draw from, so the capture has to be open
  // before the presets run.
  EXPECT_FALSE(log.contains("GradientBackground")) << "every preset has its colours";
  expectColor(b->startColor, b->failColor1);
}

}  // namespace

// The level-complete panel: the opening sequence and its countdown, the closing, a second
// showing that brings back what the closing faded out, and the breathing, spinning badge.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/ui/root.h"
#include "engine/ui/widgets.h"
#include "game/progression/level_complete_controller.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;
using game::progression::LevelCompleteController;

namespace {

// Builds a level-complete panel by hand in a bare scene and drives its controller frame by frame,
// timing each phase by game time. SetUp leaves a wired but hidden panel, so a test begins with
// Show or switches the panel on itself. The tests then mix exact checks made right after a call,
// before any frame, with checks after runFor or runUntil. Consecutive runUntil calls each restart
// the clock, so each result is the length of one phase, not the time since Show.
class LevelCompleteTest : public ::testing::Test {
 protected:
  void SetUp() override { start(false); }

  // Also called inside a test to begin again with other settings, as devKeys is handed over when
  // the engine is built. The old engine is destroyed before the new one is made, so the two never
  // exist together, and buildPanel then replaces the stale panel pointer.
  void start(bool devKeys) {
    lc = nullptr;
    engine.reset();
    EngineConfig cfg;
    cfg.devKeys = devKeys;
    engine = std::make_unique<Engine>(cfg);
    engine->createEmptyScene("Test", 0);
    buildPanel();
  }

  GameObject* node(const char* name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->layer = UILayer;
    return g;
  }
  UISprite* filled(const char* name, GameObject* parent, float fill) {
    auto* s = node(name, parent)->AddComponent<UISprite>();
    s->type = SpriteType::Filled;
    s->setFillAmount(fill);
    return s;
  }
  UILabel* label(const char* name, GameObject* parent, float alpha) {
    auto* l = node(name, parent)->AddComponent<UILabel>();
    l->setAlpha(alpha);
    return l;
  }
  CanvasGroup* group(const char* name, GameObject* parent, float alpha) {
    auto* g = node(name, parent)->AddComponent<CanvasGroup>();
    g->setAlpha(alpha);
    return g;
  }

  // The panel as a scene leaves it: hidden, empty fills, title off, next button faded out.
  void buildPanel() {
    // Every reference is wired and the panel is switched off before the first step, so no frame
    // runs with a half-built or visible panel.
    GameObject* root = GameObject::Create("UI Root");
    root->layer = UILayer;
    root->AddComponent<UIRoot>();
    panel = node("LevelComplete", root);
    lc = panel->AddComponent<LevelCompleteController>();
    lc->uiBackground = group("uiBackground", panel, 1);
    lc->completeOutline = filled("completeOutline", panel, 0);
    lc->completeBody = filled("completeBody", panel, 0);
    lc->completeText = label("completeText", panel, 0);
    lc->completeText->gameObject().SetActive(false);
    lc->baitsContainer = group("baitsContainer", panel, 1);
    lc->completeReward = group("completeReward", panel, 1);
    lc->completeRewardBackground = node("badge", &lc->completeReward->gameObject())->AddComponent<UISprite>();
    lc->completeRewardBackground2 = node("badge2", &lc->completeReward->gameObject());
    lc->nextButton = group("nextButton", panel, 0);
    lc->nextButtonFill = filled("nextButtonFill", &lc->nextButton->gameObject(), 1);
    lc->nextButtonText = label("nextButtonText", &lc->nextButton->gameObject(), 1);
    lc->nextButtonAdText = label("nextButtonAdText", &lc->nextButton->gameObject(), 1);
    panel->SetActive(false);
    engine->step();
  }

  // Runs frames until the condition holds; the game seconds it took, or -1 past the bound.
  double runUntil(const std::function<bool()>& done, double bound = 10) {
    const double t0 = Time::time();
    while (Time::time() - t0 < bound) {
      // The condition is tested before stepping, so one that already holds gives 0. The -1 of a
      // timeout lies outside every range the tests compare with, so a phase that never ends fails
      // its test.
      if (done()) return Time::time() - t0;
      engine->step();
    }
    return -1;
  }
  float spinZ(const GameObject& g) {
    float z = g.transform().localEulerAngles().z;
    // Turns angles above 180 into negative ones, so 350 reads as -10 and a small backward turn
    // stays small.
    return z > 180 ? z - 360 : z;
  }

  std::unique_ptr<Engine> engine;
  GameObject* panel = nullptr;
  LevelCompleteController* lc = nullptr;
};

TEST_F(LevelCompleteTest, ShowFillsTheOutlineThenTheBodyThenCountsDownAndSwapsTheCaptions) {
  lc->Show();
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(lc->isOpening);
  // The outline fills in 0.2 s; the title shows 0.2 s later; the body takes 0.2 s more.
  const double outline = runUntil([&] { return lc->completeOutline->fillAmount() >= 1; });
  EXPECT_NEAR(outline, 0.2, 0.05);
  EXPECT_EQ(lc->completeBody->fillAmount(), 0);
  EXPECT_FALSE(lc->completeText->gameObject().activeSelf());
  // The title is already opaque while its object is off, so it appears at once instead of fading
  // in.
  EXPECT_NEAR(lc->completeText->alpha(), 1, 1e-4);
  const double title = runUntil([&] { return lc->completeText->gameObject().activeSelf(); });
  EXPECT_NEAR(title, 0.2, 0.05);
  const double body = runUntil([&] { return lc->completeBody->fillAmount() >= 1; });
  EXPECT_NEAR(body, 0.2, 0.05);
  // The next button fades in over 0.5 s, then its fill empties over 3.5 s.
  const double shown = runUntil([&] { return lc->nextButton->alpha() >= 1; });
  EXPECT_NEAR(shown, 0.5, 0.05);
  engine->runFor(1.75);
  // Half of the 3.5 s has passed, so an even drain leaves 0.5. The tolerance of 0.03 is about 0.1
  // s of draining.
  EXPECT_NEAR(lc->nextButtonFill->fillAmount(), 0.5, 0.03);
  const double emptied = runUntil([&] { return lc->nextButtonFill->fillAmount() <= 0; });
  EXPECT_NEAR(emptied, 1.75, 0.05);
  // The caption fades out, then comes back as the ad caption fades out.
  engine->runFor(0.5);
  // Near the turning point between fading out and coming back, hence a loose bound rather than an
  // exact 0.
  EXPECT_LT(lc->nextButtonText->alpha(), 0.1f);
  EXPECT_NEAR(lc->nextButtonAdText->alpha(), 1, 1e-4);
  engine->runFor(0.6);
  EXPECT_NEAR(lc->nextButtonText->alpha(), 1, 1e-4);
  EXPECT_NEAR(lc->nextButtonAdText->alpha(), 0, 1e-4);
}

TEST_F(LevelCompleteTest, HideEmptiesTheFillsFadesEverythingAndSwitchesThePanelOff) {
  lc->Show();
  // The opening takes 0.2 + 0.2 + 0.2 + 0.5 + 3.5 = 4.6 s and the captions about 1.1 s more, so
  // Hide starts from a finished sequence.
  engine->runFor(6);
  lc->Hide();
  EXPECT_FALSE(lc->isOpening);
  EXPECT_FALSE(lc->completeText->gameObject().activeSelf());
  const double emptied = runUntil([&] { return lc->completeOutline->fillAmount() <= 0; });
  EXPECT_NEAR(emptied, 0.2, 0.05);
  EXPECT_EQ(lc->completeBody->fillAmount(), 0);
  engine->runFor(0.6);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(lc->uiBackground->gameObject().activeSelf());
  for (CanvasGroup* g : {lc->baitsContainer.get(), lc->completeReward.get(), lc->nextButton.get()})
    EXPECT_EQ(g->alpha(), 0) << g->gameObject().name;
  // The countdown had emptied this fill, so the closing has refilled it for the next showing.
  EXPECT_EQ(lc->nextButtonFill->fillAmount(), 1);
  lc->NextButton();  // does nothing, open or closed
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(LevelCompleteTest, ASecondShowingBringsBackWhatTheClosingFadedOut) {
  for (int showing = 1; showing <= 2; ++showing) {
    lc->Show();
    EXPECT_TRUE(lc->uiBackground->gameObject().activeSelf()) << showing;
    // No frame has run since Show, so the alphas must be restored inside the call itself, not by a
    // fade.
    for (CanvasGroup* g : {lc->uiBackground.get(), lc->baitsContainer.get(), lc->completeReward.get()})
      EXPECT_EQ(g->alpha(), 1) << g->gameObject().name << " at showing " << showing;
    // The next button is fully in after about 1.1 s and the countdown ends at 4.6 s, so this Hide
    // interrupts the countdown.
    engine->runFor(2);
    EXPECT_EQ(lc->completeBody->fillAmount(), 1) << showing;
    EXPECT_EQ(lc->nextButton->alpha(), 1) << showing;
    lc->Hide();
    engine->runFor(1);
    ASSERT_FALSE(panel->activeSelf());
  }
  EXPECT_EQ(lc->nextButtonAdText->alpha(), 1);
}

TEST_F(LevelCompleteTest, ShowingDuringTheClosingIsNotSwitchedOffByIt) {
  lc->Show();
  engine->runFor(2);
  lc->Hide();
  engine->runFor(0.3);  // the fills are empty and the fades are running
  lc->Show();
  // Longer than the rest of the old closing, so a closing that was still running would have
  // switched the panel off by now.
  engine->runFor(2);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(lc->uiBackground->gameObject().activeSelf());
  EXPECT_EQ(lc->uiBackground->alpha(), 1);
  EXPECT_EQ(lc->completeReward->alpha(), 1);
  EXPECT_EQ(lc->completeBody->fillAmount(), 1);
  EXPECT_EQ(lc->nextButton->alpha(), 1);
}

TEST_F(LevelCompleteTest, TheBadgeSpinsTenDegreesASecondUntilTheClosingAndBreathesAllTheWhile) {
  lc->Show();
  GameObject& badge = lc->completeRewardBackground->gameObject();
  // Both start outside the badge's range of scales, so the first sample replaces them.
  float low = 2, high = 0;
  double lastTurn = -1;
  int turns = 0;
  bool wasGrowing = lc->isGrowing;
  for (double t = 0; t < 4; t += 1.0 / 60) {
    engine->step();
    float s = badge.transform().localScale().x;
    low = std::min(low, s);
    high = std::max(high, s);
    EXPECT_EQ(lc->completeRewardBackground2->transform().localScale(), badge.transform().localScale());
    if (lc->isGrowing != wasGrowing) {
      wasGrowing = lc->isGrowing;
      // The first turn only sets the starting time, because no earlier turn exists to measure
      // from.
      if (lastTurn >= 0) { EXPECT_NEAR(Time::time() - lastTurn, 0.5, 0.05); }
      lastTurn = Time::time();
      ++turns;
    }
  }
  EXPECT_NEAR(spinZ(badge), 40, 0.5);  // 4 s at 10 degrees a second
  EXPECT_EQ(spinZ(*lc->completeRewardBackground2), spinZ(badge));
  // Eight half-second turns fit in 4 s, and the last may fall just past the end.
  EXPECT_GE(turns, 7);
  EXPECT_NEAR(low, 1.0f, 0.02f);
  EXPECT_GE(high, 1.1f - 0.01f);  // the back ease overshoots a little

  lc->Hide();
  const float stopped = spinZ(badge);
  const int turnsBefore = turns;
  // One direction of the pulse lasts 0.5 s and this window 0.4 s, so whether a turn lands in it
  // depends on the phase at Hide. Changing the 4 s run above moves that phase.
  for (int i = 0; i < 24; ++i) {  // 0.4 s: the panel is still closing
    engine->step();
    if (lc->isGrowing != wasGrowing) {
      wasGrowing = lc->isGrowing;
      ++turns;
    }
  }
  EXPECT_EQ(spinZ(badge), stopped);
  EXPECT_GT(turns, turnsBefore);
}

TEST_F(LevelCompleteTest, ShowDuringAPulseStartsAFreshPulseAtTheNextPhysicsStep) {
  lc->Show();
  engine->runFor(0.7);  // mid-pulse, shrinking
  ASSERT_TRUE(lc->isScaling);
  ASSERT_FALSE(lc->isGrowing);
  // A scale clearly off 1 makes the reset by Show visible.
  lc->completeRewardBackground->transform().setLocalScale({1.05f, 1.05f, 1.05f});
  lc->Show();
  EXPECT_EQ(lc->completeRewardBackground->transform().localScale(), Vector3::one());
  EXPECT_FALSE(lc->isScaling);
  EXPECT_TRUE(lc->isGrowing);
  // Time enough for a physics step, which starts the pulse that Show only prepared.
  engine->runFor(0.05);
  EXPECT_TRUE(lc->isScaling);
  // With the 0.05 s before it this passes the 0.5 s of growing, so the badge has just turned and
  // is still near its largest.
  engine->runFor(0.5);
  EXPECT_GE(lc->completeRewardBackground->transform().localScale().x, 1.09f);
  EXPECT_FALSE(lc->isGrowing);
}

TEST_F(LevelCompleteTest, KeypadOneAndTwoShowAndHideOnlyWithDeveloperKeys) {
  for (bool devKeys : {false, true}) {
    start(devKeys);
    panel->SetActive(true);  // the keys are read by the panel's own frame
    // Switched on by hand so that its going off again shows that Hide ran.
    lc->completeText->gameObject().SetActive(true);
    engine->input().keyDown(KeyCode::Keypad2);
    engine->step();
    engine->input().keyUp(KeyCode::Keypad2);
    engine->runFor(1);
    EXPECT_EQ(panel->activeSelf(), !devKeys);
    if (!devKeys) continue;
    EXPECT_FALSE(lc->completeText->gameObject().activeSelf());
    // Once switched off, its frame no longer runs: Show comes from code.
    lc->Show();
    // The panel is already active, so activeSelf alone could not tell whether the key worked. The
    // planted 5 must be reset to 0 by a new Show.
    lc->count = 5;
    engine->input().keyDown(KeyCode::Keypad1);
    engine->step();
    engine->input().keyUp(KeyCode::Keypad1);
    engine->step();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(lc->count, 0);  // the key showed it again
  }
}

}  // namespace

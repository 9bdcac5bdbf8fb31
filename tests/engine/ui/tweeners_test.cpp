// Tween components on UI objects: Begin, unscaled time, play while enabled, styles, and
// library fades of widgets and canvas groups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/tween.h"
#include "engine/ui/tweeners.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;

namespace {

// Starts tweens on sprites and canvas groups, steps the engine a counted number of frames and
// compares the values reached. A frame is a sixtieth of a second, so a step count divided by 60
// gives the tween's elapsed time. Most cases start component tweens through Begin or by adding the
// component; the last uses the library's fades, which are followed through a handle.
class TweenersTest : public uitest::UITest {};

TEST_F(TweenersTest, BeginOnARunningTweenStartsFromTheCurrentValue) {
  GameObject* panel = sprite("SettingsPanel", {0, 0});
  auto* w = panel->GetComponent<UISprite>();
  w->setAlpha(0);
  TweenAlpha* t = TweenAlpha::Begin(*panel, 1.0f, 1.0f);
  engine->step(30);
  EXPECT_NEAR(w->alpha(), 0.5f, 1e-3f);
  TweenAlpha* again = TweenAlpha::Begin(*panel, 0.5f, 0.0f);
  EXPECT_EQ(again, t);  // the same component, replaced
  EXPECT_EQ(panel->GetComponents<TweenAlpha>().size(), 1u);
  // Begin took the alpha reached half way, 0.5, as its new start, so the sprite does not jump; 15
  // frames of the new half second then bring it to 0.25.
  EXPECT_NEAR(t->from, 0.5f, 1e-3f);
  engine->step(15);
  EXPECT_NEAR(w->alpha(), 0.25f, 1e-3f);
  engine->step(15);
  EXPECT_EQ(w->alpha(), 0.0f);
  EXPECT_FALSE(t->enabled());  // a finished tween switches itself off
}

TEST_F(TweenersTest, UITweensRunOnUnscaledTimeUnlessTold) {
  GameObject* card = sprite("missionEx", {0, 100});
  GameObject* slow = sprite("Slow", {0, 0});
  TweenPosition::Begin(*card, 0.5f, {0, -35, 0});
  TweenScale* s = TweenScale::Begin(*slow, 0.5f, {2, 2, 2});
  s->ignoreTimeScale = false;
  Time::setTimeScale(0);  // paused
  // Half a second is 30 frames, and the extra one makes sure the card has arrived. The scale tween
  // follows scaled time, which stands still, so it never leaves its start.
  engine->step(31);
  EXPECT_EQ(card->transform().localPosition(), Vector3(0, -35, 0));
  EXPECT_EQ(slow->transform().localScale(), Vector3::one());
}

TEST_F(TweenersTest, TweensPlayOnlyWhileEnabledAndLoopOrPingPong) {
  GameObject* cup = sprite("Cup", {0, 0});
  auto* spin = cup->AddComponent<TweenRotation>();
  spin->to = {0, 0, 360};
  spin->duration = 1;
  spin->style = UITweenStyle::Loop;
  GameObject* pulse = sprite("Pulse", {0, 0});
  auto* grow = pulse->AddComponent<TweenScale>();
  grow->to = {2, 2, 2};
  grow->duration = 0.5f;
  grow->style = UITweenStyle::PingPong;
  // 75 frames are 1.25 seconds: the loop has turned 450 degrees, read back as 90, and the
  // ping-pong has gone up, down and half way up again, to 1.5.
  engine->step(75);  // 1.25 turns; 2.5 swings
  EXPECT_NEAR(cup->transform().localEulerAngles().z, 90.0f, 0.1f);
  EXPECT_NEAR(pulse->transform().localScale().x, 1.5f, 1e-3f);
  spin->setEnabled(false);
  engine->step(20);
  EXPECT_NEAR(cup->transform().localEulerAngles().z, 90.0f, 0.1f);
  EXPECT_TRUE(spin->GetComponent<TweenRotation>() == spin);
}

TEST_F(TweenersTest, OnceFiresItsFinishedListAndZeroDurationEndsAtOnce) {
  auto* r = make("Menu")->AddComponent<uitest::Receiver>();
  GameObject* tile = sprite("Background", {0, 0});
  TweenColor* c = TweenColor::Begin(*tile, 0.25f, Color::red());
  // The list calls by name, so "ping" has to be in the receiver's method table.
  c->onFinished.add(r, "ping");
  engine->step(16);
  EXPECT_EQ(tile->GetComponent<UISprite>()->color, Color::red());
  EXPECT_EQ(r->calls.size(), 1u);
  // No step follows, so with zero duration Begin itself must write the end value.
  TweenScale::Begin(*tile, 0, {3, 3, 3});
  EXPECT_EQ(tile->transform().localScale(), Vector3(3, 3, 3));
}

TEST_F(TweenersTest, BadBeginArgumentsAreRefusedWithALoggedError) {
  Log::Capture log;
  GameObject* g = sprite("G", {0, 0});
  EXPECT_EQ(TweenAlpha::Begin(*g, std::nanf(""), 1), nullptr);
  EXPECT_EQ(TweenPosition::Begin(*g, 1, {INFINITY, 0, 0}), nullptr);
  EXPECT_EQ(log.count(LogLevel::Error), 2);
  // The refusal comes before a component is added, so a bad call leaves the object without a
  // tween.
  EXPECT_EQ(g->GetComponent<TweenAlpha>(), nullptr);
}

TEST_F(TweenersTest, AlphaTweenPrefersTheGroupOnItsObject) {
  GameObject* p = make("TimedRewards_Landscape", rootObject);
  auto* group = p->AddComponent<CanvasGroup>();
  GameObject* child = sprite("Child", {0, 0}, {10, 10}, 0, p);
  TweenAlpha::Begin(*p, 0.3f, 0);
  engine->step(20);
  EXPECT_EQ(group->alpha(), 0.0f);
  // The child's own alpha stays 1; it dims on screen only because the group's alpha multiplies
  // into its resolved alpha.
  EXPECT_EQ(child->GetComponent<UISprite>()->alpha(), 1.0f);
}

TEST_F(TweenersTest, LibraryFadesWidgetsAndGroupsAndDiesWithThem) {
  GameObject* c = make("dailyRewPanelCanvas", rootObject);
  auto* group = c->AddComponent<CanvasGroup>();
  auto* label = sprite("completeText", {0, 0})->GetComponent<UISprite>();
  label->setAlpha(0);
  Tween::fade(*group, 0, 0.25f).setEase(Ease::Linear);
  TweenHandle h = Tween::fade(*label, 1, 0.5f).setEase(Ease::Linear);
  engine->step(15);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_NEAR(label->alpha(), 0.5f, 1e-3f);
  // The label's fade is only half done here, so the handle can go inactive within two frames only
  // because its target is gone.
  Destroy(&label->gameObject());
  engine->step(2);
  EXPECT_FALSE(h.active());
}

}  // namespace

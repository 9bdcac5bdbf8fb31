// The tween library: easings, curves, paths, transform and value tweens, options, kills,
// bad input and tweens that die with their target.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/media/audio.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

using fixtures::expectNear;

// Each test makes objects, starts tweens on them and advances time only through frames(), so
// results can be worked out by counting frames: a 0.5 s tween is over after 30. Intermediate
// values are compared with a tolerance, and many end values exactly, because a finished tween has
// to land on its target and not merely near it.
class TweenTest : public fixtures::EngineTest {
 protected:
  Transform& object(Vector3 at = {}) {
    GameObject* g = make("Tweened");
    g->transform().setLocalPosition(at);
    return g->transform();
  }
  // Frames of 1/60 s; a tween made before step 0 counts its time from the first frame.
  void frames(int n) { engine->step(n); }
};

// ---- easings ----

TEST(Easing, EveryEaseStartsAtZeroAndEndsAtOne) {
  // Walking the enum by number picks up a newly added ease without a change here, as long as the
  // values run from 0 without gaps and EaseCount comes after the last of them.
  for (int i = 0; i < EaseCount; ++i) {
    Ease e = static_cast<Ease>(i);
    EXPECT_FLOAT_EQ(evaluateEase(e, 0), 0.0f) << easeName(e);
    EXPECT_FLOAT_EQ(evaluateEase(e, 1), 1.0f) << easeName(e);
    // Progress outside 0 to 1 is clamped before it is shaped. This matters for the elastic and
    // back eases too, which leave the 0 to 1 range between the ends but must not do so beyond
    // them.
    EXPECT_FLOAT_EQ(evaluateEase(e, -0.5f), 0.0f) << easeName(e);
    EXPECT_FLOAT_EQ(evaluateEase(e, 2.0f), 1.0f) << easeName(e);
  }
}

TEST(Easing, MidValuesOfEachFamily) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // Out eases mirror In eases: OutQuad at 0.5 is 1 - 0.25 = 0.75. The first half of an InOut ease
  // is usually the In shape at half height and double speed, so InOutQuad at 0.25 is half of
  // InQuad at 0.5, 0.125. InOutBack breaks that pattern: it gives -0.0996818 where half of InBack
  // would be about -0.0438.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},       {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},            {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},       {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},          {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},         {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},
      {Ease::InQuint, 0.5f, 0.03125f},        {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},         {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.5f, 0.1339746f},       {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InElastic, 0.5f, -0.015625f},    {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InOutElastic, 0.5f, 0.5f},
      {Ease::InBack, 0.5f, -0.0876975f},      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},  {Ease::InOutBack, 0.5f, 0.5f},
      {Ease::InBounce, 0.5f, 0.234375f},      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
  };
  for (const Case& c : cases) EXPECT_NEAR(evaluateEase(c.ease, c.t), c.expected, 1e-5f) << easeName(c.ease) << " at " << c.t;
}

// ---- curves ----

TEST(Curve, EmptyCurveIsZeroAndEndsHold) {
  AnimationCurve none;
  EXPECT_EQ(none.Evaluate(0.5f), 0.0f);
  AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
  EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-5f);
  // Outside its keys the curve holds the nearest end value instead of continuing the slope, which
  // would give -2 at time -1 and 6 at time 3.
  EXPECT_EQ(line.Evaluate(-1), 0.0f);
  EXPECT_EQ(line.Evaluate(3), 2.0f);
  // With one key there is no segment to interpolate, so its value 7 applies on both sides of time
  // 0.5.
  AnimationCurve one({{0.5f, 7, 0, 0}});
  EXPECT_EQ(one.Evaluate(0), 7.0f);
  EXPECT_EQ(one.Evaluate(1), 7.0f);
}

TEST(Curve, KeysStaySortedAndSmoothEaseHasFlatEnds) {
  AnimationCurve c;
  // The later key goes in first, so the order checked below comes from AddKey's sorting and not
  // from the order of the calls.
  c.AddKey(1, 10);
  c.AddKey(0, 0);
  c.AddKey(1, 4);  // replaces the key at 1
  ASSERT_EQ(c.length(), 2);
  EXPECT_EQ(c.keys()[0].time, 0.0f);
  EXPECT_EQ(c.Evaluate(1), 4.0f);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-5f);
  // A cubic with flat ends gives 3 * 0.01 - 2 * 0.001 = 0.028 at 0.1, well under the 0.1 of a
  // straight line.
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);  // slow start
}

// ---- paths ----

TEST(Path, CatmullRomPassesThroughEveryWaypoint) {
  std::vector<Vector3> pts = {{0, 0, 0}, {-70, 70, 0}, {-60, 210, 0}, {175, 260, 0}, {300, 100, 0}};
  CatmullRomPath path;
  path.build(pts, 10);
  // Fractions run along the length of the path and the waypoints are unevenly spaced, so the
  // fraction of waypoint i is not i / 4 and has to be asked of the path.
  for (int i = 0; i < static_cast<int>(pts.size()); ++i) expectNear(path.pointAt(path.waypointFraction(i)), pts[i], 1e-3f);
  EXPECT_GT(path.length(), 0.0f);
  // Constant speed: equal fractions cover (nearly) equal stretches of the curve.
  float a = Vector3::Distance(path.pointAt(0.20f), path.pointAt(0.25f));
  float b = Vector3::Distance(path.pointAt(0.70f), path.pointAt(0.75f));
  // The tolerance is a tenth of the distance because straight chords are measured, and a chord
  // falls short of its arc by more where the path bends harder.
  EXPECT_NEAR(a, b, 0.1f * a);
}

TEST_F(TweenTest, PathTweenStartsWhereTheObjectIsAndEndsOnTheLastWaypoint) {
  Transform& t = object({5, 5, 0});
  std::vector<Vector3> way = {{100, 0, 0}, {100, 100, 0}};
  // The list holds only the points still to be reached; the first stretch begins at the object's
  // own position, (5, 5, 0).
  Tween::path(t, way, 1.0f, {10, PathMode::SideScroll2D, 0.01f, true}).setEase(Ease::Linear);
  frames(1);
  float closest = 1e9f;
  // The first frame, these 59 and the one after make 61, one more than the 1 s tween needs. The
  // distance is sampled every frame because passing the middle waypoint leaves no trace in the
  // final position.
  for (int i = 0; i < 59; ++i) {
    frames(1);
    closest = std::min(closest, Vector3::Distance(t.localPosition(), way[0]));
  }
  frames(1);
  expectNear(t.localPosition(), way[1]);
  // The path is roughly 200 units long and takes 60 frames, so the object moves over 3 units per
  // frame and no sample need fall exactly on the waypoint.
  EXPECT_LT(closest, 5.0f);  // went by the middle waypoint
  // Side view: turned about z only, facing up along the last stretch.
  EXPECT_NEAR(t.localEulerAngles().z, 90.0f, 2.0f);
  EXPECT_NEAR(t.localEulerAngles().x, 0.0f, 1e-3f);
}

// ---- transform tweens ----

TEST_F(TweenTest, MoveReachesItsTargetAfterItsDurationAndCompletesOnce) {
  Transform& t = object();
  int done = 0;
  Tween::move(t, {10, 0, 0}, 0.5f).setEase(Ease::Linear).onComplete([&] { ++done; });
  // 15 frames are 0.25 s, half of the duration, and with a linear ease half of the way to 10.
  frames(15);
  EXPECT_NEAR(t.position().x, 5.0f, 1e-3f);
  frames(15);
  expectNear(t.position(), {10, 0, 0});
  EXPECT_EQ(done, 1);
  frames(10);
  EXPECT_EQ(done, 1);
  // A finished tween must also leave the runner; otherwise the count would grow with every tween
  // ever played.
  EXPECT_EQ(engine->module<TweenRunner>().activeCount(), 0);
}

TEST_F(TweenTest, DelayHoldsTheStartAndReadsTheStartValueLate) {
  Transform& t = object();
  // The delay lasts 30 frames and the object is moved at frame 20. The tween therefore reads its
  // start as y = 4 at frame 30, and not as the 0 it had when the tween was made. The x of 3
  // survives because moveY writes y alone.
  Tween::moveY(t, 10, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
  frames(20);
  t.setLocalPosition({3, 4, 0});  // moved before the tween starts
  frames(10);
  EXPECT_NEAR(t.position().y, 4.0f, 1e-3f);
  frames(30);
  expectNear(t.position(), {3, 10, 0});
}

TEST_F(TweenTest, RotateTurnsTheShortWay) {
  Transform& t = object();
  // 350 degrees is the same rotation as -10, so the tween turns 10 degrees backwards and stands at
  // -5, read back as 355, half way. Interpolating the plain angles would pass through 175.
  Tween::localRotate(t, {0, 350, 0}, 1.0f).setEase(Ease::Linear);
  frames(30);
  EXPECT_NEAR(t.localEulerAngles().y, 355.0f, 0.1f);  // through -5, not +175
  frames(30);
  EXPECT_NEAR(t.localEulerAngles().y, 350.0f, 0.1f);
}

TEST_F(TweenTest, ShakesAndPunchesMoveAndReturnToTheStart) {
  Transform& pos = object({1, 2, 3});
  Transform& rot = object();
  Transform& scl = object();
  pos.setLocalRotation(Quaternion::Euler(0, 30, 0));
  Tween::shakePosition(pos, 1.35f, {1, 1, 1}, 12, 10);
  Tween::shakeRotation(rot, 0.5f, {0, 0, 20});
  Tween::punchScale(scl, {0.75f, 0.75f, 0.75f}, 0.5f, 1, 1).setEase(Ease::OutCubic);
  float moved = 0, turned = 0, grew = 0;
  // 90 frames are 1.5 s, longer than the longest tween here at 1.35 s. The largest offsets are
  // gathered on the way because all three objects finish where they began.
  for (int i = 0; i < 90; ++i) {
    frames(1);
    moved = std::max(moved, Vector3::Distance(pos.localPosition(), {1, 2, 3}));
    turned = std::max(turned, Quaternion::Angle(rot.localRotation(), Quaternion::identity()));
    grew = std::max(grew, scl.localScale().x - 1.0f);
  }
  EXPECT_GT(moved, 0.3f);
  EXPECT_GT(turned, 3.0f);
  EXPECT_GT(grew, 0.2f);
  // The comparisons are exact: a rounding residue left behind by the last frame would fail here,
  // and would add up over repeated shakes.
  EXPECT_EQ(pos.localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(rot.localRotation(), Quaternion::identity());
  EXPECT_EQ(scl.localScale(), Vector3::one());
  EXPECT_EQ(engine->module<TweenRunner>().activeCount(), 0);
}

TEST_F(TweenTest, ShakeIsTheSameForTheSameSeed) {
  // Each run has its own engine with the same seed, so both shakes draw the same random numbers
  // from the beginning. Two shakes in one engine would not be comparable this way.
  auto run = [] {
    EngineConfig cfg;
    cfg.seed = 77;
    Engine e(cfg);
    e.createEmptyScene();
    GameObject* g = GameObject::Create("Cam");
    Tween::shakePosition(g->transform(), 1, {1, 1, 0}, 10, 90);
    // 20 frames stop a 1 s shake part way. At its end both runs would be back at the start and
    // would compare equal whatever the random numbers were.
    e.step(20);
    return g->transform().localPosition();
  };
  EXPECT_EQ(run(), run());
}

// ---- time ----

TEST_F(TweenTest, ScaledTweenStandsStillAtTimeScaleZeroWhileUnscaledFinishes) {
  Transform& a = object();
  Transform& b = object();
  Tween::moveX(a, 10, 0.5f).setEase(Ease::Linear);
  // setUpdate(true) puts this tween on unscaled time, so the time scale of 0 set below does not
  // hold it.
  Tween::moveX(b, 10, 0.5f).setEase(Ease::Linear).setUpdate(true);
  Time::setTimeScale(0);
  frames(40);
  EXPECT_EQ(a.position().x, 0.0f);
  EXPECT_EQ(b.position().x, 10.0f);
  // Tween a has counted no time in the 40 stopped frames. At scale 2 the next 15 frames are worth
  // 0.5 s, exactly its whole duration.
  Time::setTimeScale(2);
  frames(15);
  EXPECT_EQ(a.position().x, 10.0f);
}

// ---- options ----

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLast) {
  Transform& restart = object();
  Transform& yoyo = object();
  int done = 0;
  Tween::moveX(restart, 1, 0.25f).setEase(Ease::Linear).setLoops(3).onComplete([&] { ++done; });
  Tween::moveX(yoyo, 1, 0.25f).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
  // One play lasts 15 frames, so frame 22 is 7 frames into the second. The restarting tween is at
  // 7/15 again, while the yoyo runs backwards from 1 and is at 1 - 7/15 = 8/15.
  frames(15 + 7);
  EXPECT_NEAR(restart.position().x, 7.0f / 15.0f, 1e-3f);  // second play, from the start again
  EXPECT_NEAR(yoyo.position().x, 8.0f / 15.0f, 1e-3f);     // on its way back
  EXPECT_EQ(done, 0);
  // At frame 52 both are over, the three plays at frame 45 and the two at frame 30. The callback
  // has fired once for the whole set of plays, and the yoyo rests at 0 because its last play ran
  // backwards.
  frames(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(restart.position().x, 1.0f);
  EXPECT_EQ(yoyo.position().x, 0.0f);
}

TEST_F(TweenTest, InfiniteLoopsNeverComplete) {
  Transform& t = object();
  bool done = false;
  // A loop count of -1 means without end. One play takes 6 frames, so the 120 frames below cover
  // about twenty plays.
  TweenHandle h = Tween::scale(t, 2.0f, 0.1f).setLoops(-1).onComplete([&] { done = true; });
  frames(120);
  EXPECT_TRUE(h.active());
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, CurveEaseShapesTheProgressAndAnEmptyCurveStaysAtTheStart) {
  Transform& a = object();
  Transform& b = object();
  // The curve replaces the progress, including its end: at half time it gives 0.25 and x is 2.5,
  // and at full time it gives 0.5 and x stops at 5. The target of 10 is not forced at the end.
  Tween::moveX(a, 10, 1).setEase(AnimationCurve::Linear(0, 0, 1, 0.5f));
  Tween::moveX(b, 10, 1).setEase(AnimationCurve());
  frames(30);
  EXPECT_NEAR(a.position().x, 2.5f, 1e-3f);
  EXPECT_EQ(b.position().x, 0.0f);
  frames(30);
  EXPECT_NEAR(a.position().x, 5.0f, 1e-3f);
}

// ---- value tweens ----

TEST_F(TweenTest, ValueTweensGoThroughTheSetterAndReadTheGetterAtTheStart) {
  float v = 2;
  Color c = Color::black();
  // The lambdas hold references to v and c, so both must live as long as the tweens can still run.
  // The start value comes from the getter, which makes the half-way value (2 + 4) / 2 = 3.
  Tween::to([&] { return v; }, [&](float x) { v = x; }, 4.0f, 0.5f).setEase(Ease::Linear);
  Tween::to([&] { return c; }, [&](Color x) { c = x; }, Color::white(), 0.5f).setEase(Ease::Linear);
  frames(15);
  EXPECT_NEAR(v, 3.0f, 1e-4f);
  EXPECT_NEAR(c.g, 0.5f, 1e-4f);
  frames(15);
  EXPECT_EQ(v, 4.0f);
  EXPECT_EQ(c, Color::white());
}

TEST_F(TweenTest, AudioVolumeFadesAndDiesWithItsSource) {
  auto* src = make("Crowd")->AddComponent<AudioSource>();
  src->volume = 1;
  TweenHandle h = Tween::volume(*src, 0.2f, 0.5f).setEase(Ease::Linear);
  frames(15);
  EXPECT_NEAR(src->volume, 0.6f, 1e-4f);
  // The fade is only half done, at 1 - 0.8 / 2 = 0.6, and the two frames below do not finish it.
  // The handle can therefore go inactive only because the source has gone.
  Destroy(&src->gameObject());
  frames(2);
  EXPECT_FALSE(h.active());
}

TEST_F(TweenTest, ErrorsInCallbacksAreLoggedAndOtherTweensGoOn) {
  Log::Capture log;
  Transform& t = object();
  // The tween would call its setter for about 12 frames. Ending it at the first throw keeps the
  // log to one line instead of one per frame.
  Tween::to([] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1.0f, 0.2f);
  Tween::moveX(t, 1, 0.2f).onComplete([] { throw std::runtime_error("done broke"); });
  frames(20);
  // The broken setter ends its tween after one logged error; the other tween finishes.
  int broke = 0;
  for (auto& l : log.lines()) broke += l.text.find("setter broke") != std::string::npos;
  EXPECT_EQ(broke, 1);
  EXPECT_TRUE(log.contains("done broke", LogLevel::Error));
  EXPECT_EQ(t.position().x, 1.0f);
  // The tween whose completion callback threw is removed as well; an exception there must not
  // leave it in the runner.
  EXPECT_EQ(engine->module<TweenRunner>().activeCount(), 0);
}

// ---- killing ----

TEST_F(TweenTest, KillLeavesTheValueWhereItWasAndFiresNoCompletion) {
  Transform& t = object();
  bool done = false;
  TweenHandle h = Tween::moveX(t, 10, 1).setEase(Ease::Linear).onComplete([&] { done = true; });
  frames(30);
  float at = t.position().x;
  // The kill takes effect at once: the handle is inactive before another frame has run.
  h.kill();
  EXPECT_FALSE(h.active());
  frames(60);
  EXPECT_EQ(t.position().x, at);
  EXPECT_FALSE(done);
  h.kill();  // again: harmless
  // Options set on a dead tween do nothing and still return a handle to chain on, so callers need
  // not test active() first.
  h.setDelay(1).setEase(Ease::InQuad);
  // A handle made without a tween accepts the same calls as one whose tween has ended.
  TweenHandle none;
  none.kill();
  EXPECT_FALSE(none.active());
}

TEST_F(TweenTest, ASetterThatKillsItsOwnTweenRunsToItsEnd) {
  // The handle is shared because the setter needs it before it exists: the lambda is built first
  // and *handle is assigned once Tween::to returns. Capturing the handle by value would copy an
  // empty one.
  auto handle = std::make_shared<TweenHandle>();
  std::vector<float> seen;
  // The setter owns heap state through its capture and uses it after the kill.
  auto label = std::make_shared<std::string>("volume");
  float v = 0;
  *handle = Tween::to([&v] { return v; },
                      [handle, label, &seen](float x) {
                        // This runs inside the runner's own call to the setter. If kill()
                        // destroyed the stored function on the spot, label and the other captures
                        // would be gone before the next two lines use them.
                        if (x > 0.5f) handle->kill();
                        label->append("!");
                        seen.push_back(x);
                      },
                      1.0f, 1.0f)
                .setEase(Ease::Linear);
  frames(90);
  EXPECT_FALSE(handle->active());
  ASSERT_FALSE(seen.empty());
  EXPECT_GT(seen.back(), 0.5f);
  size_t count = seen.size();
  frames(10);
  EXPECT_EQ(seen.size(), count);  // no call after the kill
}

TEST_F(TweenTest, AKilledSlotIsReusedWithoutWakingTheOldHandle) {
  Transform& t = object();
  TweenHandle old = Tween::moveX(t, 10, 1);
  old.kill();
  // The frame gives the runner the chance to reclaim the killed tween's slot, so that the next
  // tween can take it.
  frames(1);
  TweenHandle fresh = Tween::moveY(t, 10, 1);
  EXPECT_FALSE(old.active());
  EXPECT_TRUE(fresh.active());
  // The old handle must not reach the tween that may now sit in the same slot, so a handle has to
  // identify the tween and not just the slot.
  old.kill();
  EXPECT_TRUE(fresh.active());
}

TEST_F(TweenTest, TweensDieWithTheirTargetWithoutCompleting) {
  GameObject* g = make("Doomed");
  GameObject* owner = make("Owner");
  bool done = false;
  float v = 0;
  TweenHandle move = Tween::moveX(g->transform(), 10, 1).onComplete([&] { done = true; });
  // This tween only knows two lambdas and has no target whose end it could notice. linkTo gives it
  // an object to die with, whereas moveX is tied to its transform from the start.
  TweenHandle value = Tween::to([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).linkTo(*owner);
  frames(10);
  Destroy(g);
  Destroy(owner);
  frames(2);
  float frozen = v;
  // With the 12 frames before, this goes past the 60 frames both tweens would need. A surviving
  // tween would have changed v or set done by now.
  frames(60);
  EXPECT_FALSE(move.active());
  EXPECT_FALSE(value.active());
  EXPECT_FALSE(done);
  EXPECT_EQ(v, frozen);
}

TEST_F(TweenTest, HandlesOutliveTheirEngineHarmlessly) {
  TweenHandle h;
  {
    Engine other;
    other.createEmptyScene();
    GameObject* g = GameObject::Create("x");
    h = Tween::moveX(g->transform(), 1, 1);
    EXPECT_TRUE(h.active());
  }
  // The engine that ran the tween was destroyed at the end of the block, so the handle has to find
  // that out without touching the runner it pointed to.
  EXPECT_FALSE(h.active());
  h.kill();
}

// ---- bad input ----

TEST_F(TweenTest, NonFiniteTargetsAndDurationsAreRefusedWithALoggedError) {
  Log::Capture log;
  Transform& t = object({1, 1, 1});
  float nan = std::nanf("");
  float inf = INFINITY;
  EXPECT_FALSE(Tween::move(t, {nan, 0, 0}, 1).active());
  EXPECT_FALSE(Tween::moveX(t, 5, nan).active());
  EXPECT_FALSE(Tween::scale(t, 2.0f, inf).active());
  // A negative duration is refused like a non-finite one. Zero is valid and is covered by the next
  // test.
  EXPECT_FALSE(Tween::scale(t, 2.0f, -1).active());
  // One bad waypoint refuses the whole path, so the object does not set off towards the good ones.
  EXPECT_FALSE(Tween::path(t, {{0, 0, 0}, {inf, 0, 0}}, 1).active());
  float v = 0;
  EXPECT_FALSE(Tween::to([&] { return v; }, [&](float x) { v = x; }, nan, 1).active());
  // Six refused calls give six errors, one each, and each returns an inactive handle instead of
  // throwing.
  EXPECT_EQ(log.count(LogLevel::Error), 6);
  frames(30);
  expectNear(t.position(), {1, 1, 1});
  EXPECT_EQ(engine->module<TweenRunner>().activeCount(), 0);
}

TEST_F(TweenTest, ZeroDurationCompletesAtOnce) {
  Transform& t = object();
  bool done = false;
  // The end value is written during the call itself, before any frame. The callback is attached to
  // the handle only after that, so completion is left to the next frame; firing it at once would
  // miss the callback.
  Tween::localMove(t, {4, 5, 6}, 0).onComplete([&] { done = true; });
  expectNear(t.localPosition(), {4, 5, 6});
  frames(1);
  EXPECT_TRUE(done);
  // A punch ends where it began, so with no duration the position stays as it was.
  Tween::punchPosition(t, {3, 0, 0}, 0);
  expectNear(t.localPosition(), {4, 5, 6});
}

}  // namespace

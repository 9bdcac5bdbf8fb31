// Animator parameters with their pose driver, and particle systems.
#include <gtest/gtest.h>

#include "engine/media/animator.h"
#include "engine/media/particles.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Checks animator parameters and the per-frame pose driver, then particle emission, stopping and
// clean-up. Everything moves by stepping the engine: the animator hands its driver a scaled time
// step, and a particle system emits and ages its particles as time passes. Durations and lifetimes
// are chosen so that the checks fall before or after the moment at which something ends.
class AnimationTest : public fixtures::EngineTest {};

TEST_F(AnimationTest, ParametersKeepTheirKindAndUnknownOnesReadZero) {
  auto* a = make("Sumo")->AddComponent<Animator>();
  a->SetInteger("WeaponType_int", 1);
  a->SetBool("Death_b", true);
  a->SetFloat("Speed_f", 0.75f);
  EXPECT_EQ(a->GetInteger("WeaponType_int"), 1);
  EXPECT_TRUE(a->GetBool("Death_b"));
  EXPECT_FLOAT_EQ(a->GetFloat("Speed_f"), 0.75f);
  EXPECT_FALSE(a->GetBool("Jump_b"));
  EXPECT_EQ(a->GetInteger("nothing"), 0);
  a->SetTrigger("Hit");
  // Consuming clears the trigger, so one SetTrigger answers true once; ResetTrigger clears it
  // without a reader.
  EXPECT_TRUE(a->ConsumeTrigger("Hit"));
  EXPECT_FALSE(a->ConsumeTrigger("Hit"));
  a->SetTrigger("Hit");
  a->ResetTrigger("Hit");
  EXPECT_FALSE(a->ConsumeTrigger("Hit"));
}

TEST_F(AnimationTest, PoseDriverRunsOncePerFrameWithScaledTimeAndSpeed) {
  GameObject* g = make("Runner");
  auto* a = g->AddComponent<Animator>();
  a->speed = 2;
  int calls = 0;
  float total = 0;
  a->poseDriver = [&](Animator& self, float dt) {
    ++calls;
    total += dt;
    self.transform().setLocalPosition({0, self.GetBool("Jump_b") ? 1.0f : 0.0f, 0});
  };
  a->SetBool("Jump_b", true);
  Time::setTimeScale(0.5f);
  engine->step(60);
  EXPECT_EQ(calls, 60);
  EXPECT_NEAR(total, 1.0f, 1e-3);  // 1 s at half speed, doubled
  EXPECT_EQ(g->transform().localPosition().y, 1.0f);
  a->setEnabled(false);
  engine->step(10);
  EXPECT_EQ(calls, 60);
}

TEST_F(AnimationTest, AThrowingDriverIsLoggedAndTheFrameGoesOn) {
  auto* a = make("Broken")->AddComponent<Animator>();
  a->poseDriver = [](Animator&, float) { throw std::runtime_error("bad pose"); };
  Log::Capture log;
  engine->step(2);
  EXPECT_TRUE(log.contains("bad pose", LogLevel::Error));
}

TEST_F(AnimationTest, ParticlesEmitAtTheRateForTheDurationThenStop) {
  auto* p = make("Smoke")->AddComponent<ParticleSystem>();
  p->looping = false;
  p->duration = 1;
  p->emissionRate = 30;
  // A lifetime longer than the run keeps early particles alive, so the count equals those emitted:
  // 30 * 0.5 = 15, then 30 after the full second.
  p->startLifetime = 10;
  EXPECT_TRUE(p->isPlaying());  // play on awake
  engine->runFor(0.5);
  EXPECT_NEAR(p->particleCount(), 15, 1);
  engine->runFor(1.0);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_NEAR(p->particleCount(), 30, 1);
  EXPECT_TRUE(p->IsAlive());
}

TEST_F(AnimationTest, StopEndsEmissionAndLiveParticlesDieOut) {
  auto* p = make("Sparks")->AddComponent<ParticleSystem>();
  // 60 a second, each living 0.5 s, settle at about 30 live particles, well over the 20 checked
  // below.
  p->emissionRate = 60;
  p->startLifetime = 0.5f;
  engine->runFor(1.0);
  EXPECT_GT(p->particleCount(), 20);
  p->Stop();
  int left = p->particleCount();
  engine->step();
  EXPECT_LE(p->particleCount(), left);
  engine->runFor(0.6);
  EXPECT_EQ(p->particleCount(), 0);
  EXPECT_TRUE(p->isStopped());
  p->Play();
  p->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(AnimationTest, StopActionDestroyRemovesTheObjectWhenDone) {
  GameObject* g = make("Burst");
  g->SetActive(false);  // set up as a scene builder does, before it wakes
  auto* p = g->AddComponent<ParticleSystem>();
  p->looping = false;
  p->duration = 0.2f;
  p->emissionRate = 0;
  p->burstCount = 10;
  p->startLifetime = 0.3f;
  p->stopAction = ParticleStopAction::Destroy;
  // The Ref reads false once the object is destroyed, while the raw pointers g and p must not be
  // used after that.
  Ref<GameObject> ref(g);
  g->SetActive(true);
  EXPECT_EQ(p->particleCount(), 10);
  // Emission ends at 0.2 s but the burst lives 0.3 s, so the object remains at 0.25 s and is gone
  // by 0.45 s.
  engine->runFor(0.25);
  EXPECT_TRUE(ref);
  engine->runFor(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(AnimationTest, PlayWithChildrenStartsTheWholeEffect) {
  GameObject* root = make("Effect");
  GameObject* child = make("Child", root);
  auto* a = root->AddComponent<ParticleSystem>();
  auto* b = child->AddComponent<ParticleSystem>();
  // Both systems play on awake, so they are stopped first; otherwise b would be playing before
  // a->Play() is called.
  a->Stop();
  b->Stop();
  a->Play();
  EXPECT_TRUE(b->isPlaying());
  // With false the stop stays on this system and leaves the child's alone.
  a->Stop(false);
  EXPECT_TRUE(b->isPlaying());
  a->Pause();
  EXPECT_TRUE(b->isPaused());
}

}  // namespace

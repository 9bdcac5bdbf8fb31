/*
 * Plays the match's one-shot sounds and keeps the two crowds moving. Sound methods end in one
 * helper that plays a clip on the AudioSource beside the behaviour. Sounds that could repeat too
 * quickly have a gate: the method returns while its flag is false, otherwise plays and starts a
 * routine that shuts the flag for a moment. The crowds run on their own from Start, each pass of a
 * side starting the next by name. Routines are started by string, so those strings must match the
 * registered names.
 */
#include "game/soccer/match/sound.h"

#include "engine/tween/tween.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

namespace {
// Without an AudioSource or a clip nothing plays. The copies start together in one call and
// overlap, so a higher count makes the sound louder, not longer: coin_spending layers nine copies
// of its clip.
void playOn(const eng::Behaviour& self, const std::shared_ptr<eng::AudioClip>& clip, int times) {
  auto* src = self.GetComponent<eng::AudioSource>();
  if (!src || !clip) return;
  for (int i = 0; i < times; ++i) src->PlayOneShot(clip, 1);
}
}  // namespace

// ---- effectController ----

void effectController::registerMethods(eng::MethodTable& m) {
  m.method("PlayClick", &effectController::PlayClick)
      .method("playJumpUp", &effectController::playJumpUp)
      .method("PlayJump", &effectController::PlayJump)
      .method("playJumpDown", &effectController::playJumpDown)
      .method("playPunch", &effectController::playPunch)
      .method("PlaykafaPunch", &effectController::PlaykafaPunch)
      .method("PlayhakemDudukKisa", &effectController::PlayhakemDudukKisa)
      .method("PlaymacSonu", &effectController::PlaymacSonu)
      .method("playPopInst", &effectController::playPopInst)
      .method("playPopTake", &effectController::playPopTake)
      .method("bigwingold", &effectController::bigwingold)
      .method("unlockedform", &effectController::unlockedform)
      .method("coin_spending", &effectController::coin_spending)
      .method("playMultiClick", &effectController::playMultiClick)
      .method("PotayaCarpma", &effectController::PotayaCarpma)
      .routine("fixerJump", &effectController::fixerJump);
}

void effectController::play(const std::shared_ptr<eng::AudioClip>& clip, int times) { playOn(*this, clip, times); }

void effectController::PlayClick() { play(Click); }
void effectController::playJumpUp() { play(swooshBacak1); }
// The gate drops a second jump sound within 0.01 scaled seconds, as when two players jump in the
// same frame. It closes even if the clip is unset.
void effectController::PlayJump() {
  if (!isAvailableJump) return;
  play(Jump);
  StartCoroutine("fixerJump");
}
eng::Routine effectController::fixerJump() { return closeFor(isAvailableJump, 0.01); }
void effectController::playJumpDown() { play(jumpDownSound); }
// An empty list has no valid index, hence the early return. The pick relies on Range leaving out
// its upper bound: four clips give 0 to 3.
void effectController::playPunch() {
  if (punchs.empty()) return;
  play(punchs[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(punchs.size())))], 3);
}
void effectController::PlaykafaPunch() { play(kafaPunch); }
void effectController::PlayhakemDudukKisa() { play(hakemDudukKisa); }
void effectController::PlaymacSonu() { play(hakemDudukMacSonu, 2); }
void effectController::playPopInst() { play(popInst, 3); }
void effectController::playPopTake() { play(popTake, 3); }
void effectController::bigwingold() { play(bigwin); }
void effectController::unlockedform() { play(bigwin); }
void effectController::coin_spending() { play(cspend, 9); }
void effectController::playMultiClick() { play(multiClick, 3); }
void effectController::PotayaCarpma() { play(potayaCarpma); }

// ---- effectControllerBall ----

void effectControllerBall::registerMethods(eng::MethodTable& m) {
  m.method("BallKickSound", &effectControllerBall::BallKickSound)
      .method("PlayTopYereCarpma", &effectControllerBall::PlayTopYereCarpma)
      .method("PlayTopDirek", &effectControllerBall::PlayTopDirek)
      .method("PlayBasket", &effectControllerBall::PlayBasket)
      .method("PlayBallHit", &effectControllerBall::PlayBallHit)
      .method("MacBitti", &effectControllerBall::MacBitti)
      .method("PotayaCarpma", &effectControllerBall::PotayaCarpma)
      .routine("fixerBallHit", &effectControllerBall::fixerBallHit)
      .routine("fixerBallHit2", &effectControllerBall::fixerBallHit2)
      .routine("fixerBallHit3", &effectControllerBall::fixerBallHit3);
}

void effectControllerBall::play(const std::shared_ptr<eng::AudioClip>& clip) { playOn(*this, clip, 1); }

// Short gate while either side's attacking flag is set, otherwise a full second, also when no main
// script is linked. The value is read once as the gate closes, so a flag that changes during the
// wait does not shorten or lengthen it.
double effectControllerBall::matchGateSeconds() const {
  return m && (m->redttacking || m->blueAttacking) ? 0.15 : 1.0;
}

// Kick, ground and hit sounds each have their own flag, so a kick never silences the bounce that
// follows it.
void effectControllerBall::BallKickSound() {
  if (!isAvailableBall2) return;
  play(ballShootSound);
  StartCoroutine("fixerBallHit2");
}
void effectControllerBall::PlayTopYereCarpma() {
  if (!isAvailableBall3) return;
  play(topYereCarma);
  StartCoroutine("fixerBallHit3");
}
// One of three hit clips at random, behind a fixed gate of 0.025 seconds that does not depend on
// the match state.
void effectControllerBall::PlayBallHit() {
  if (!isAvailableBall) return;
  const std::shared_ptr<eng::AudioClip>* clips[] = {&ballSek1, &ballSek2, &ballSek3};
  play(*clips[eng::Random::Range(0, 3)]);
  StartCoroutine("fixerBallHit");
}
void effectControllerBall::PlayTopDirek() { play(topDirek1); }
void effectControllerBall::PlayBasket() { play(basket_); }
void effectControllerBall::MacBitti() { play(macBitti); }
void effectControllerBall::PotayaCarpma() { play(potayaCarpma); }
eng::Routine effectControllerBall::fixerBallHit() { return closeFor(isAvailableBall, 0.025); }
eng::Routine effectControllerBall::fixerBallHit2() { return closeFor(isAvailableBall2, matchGateSeconds()); }
eng::Routine effectControllerBall::fixerBallHit3() { return closeFor(isAvailableBall3, matchGateSeconds()); }

// ---- crowdControl ----

void crowdControl::registerMethods(eng::MethodTable& m) {
  m.routine("startCrowds", &crowdControl::startCrowds)
      .routine("crowdPlaying_Blue", &crowdControl::crowdPlaying_Blue)
      .routine("crowdPlaying_Red", &crowdControl::crowdPlaying_Red);
}

void crowdControl::Start() { StartCoroutine("startCrowds"); }

// Red starts 0.12 seconds after blue so the sides do not move in step. With both speeds at 0.6 a
// full cycle takes 1.2 seconds, and red stays about a tenth of a cycle behind.
eng::Routine crowdControl::startCrowds() {
  StartCoroutine("crowdPlaying_Blue", blueCrowdSpeed);
  co_await eng::Wait(0.12);
  StartCoroutine("crowdPlaying_Red", redCrowdSpeed);
}

namespace {
// Local end positions for a side's two objects; x and z are equal within each pair, so the
// movement is purely vertical.
struct CrowdSwing {
  eng::Vector3 low1, high1, low2, high2;
};
// The second object's low2 has the larger y, so the pair moves in opposition: while crowd1 goes
// down to -12.32, crowd1_1 goes up to -9.74, and then both turn back.
constexpr CrowdSwing BlueSwing{{-7.6f, -12.32f, 14.9f}, {-7.6f, -12.22f, 14.9f},
                               {-8.490974f, -9.740001f, 13.16f}, {-8.490974f, -9.81f, 13.16f}};
constexpr CrowdSwing RedSwing{{-30.83f, -12.32f, 14.9f}, {-30.83f, -12.22f, 14.9f},
                              {-8.39214f, -9.739999f, 13.14205f}, {-8.39214f, -9.8f, 13.14205f}};

// Linear easing keeps the speed constant for the whole move, which lasts exactly as long as the
// wait that follows it in swing.
void moveCrowd(const eng::Ref<eng::GameObject>& g, eng::Vector3 to, float t) {
  if (g) eng::Tween::localMove(g->transform(), to, t).setEase(eng::Ease::Linear);
}
// One pass: both objects to their first positions, then to their second, t seconds each. The
// parameters taken by reference must outlive the waits, which holds for the constant tables and
// the behaviour's own fields passed here.
eng::Routine swing(crowdControl& self, const CrowdSwing& s, const eng::Ref<eng::GameObject>& a,
                   const eng::Ref<eng::GameObject>& b, float t, const float& speed, const char* again) {
  moveCrowd(a, s.low1, t);
  moveCrowd(b, s.low2, t);
  co_await eng::Wait(t);
  moveCrowd(a, s.high1, t);
  moveCrowd(b, s.high2, t);
  co_await eng::Wait(t);
  // Starts a new routine in place of a loop. The speed is a reference, so a change to
  // blueCrowdSpeed or redCrowdSpeed takes effect from the next pass, while the current one keeps
  // its t.
  self.StartCoroutine(again, speed);
}
}  // namespace

eng::Routine crowdControl::crowdPlaying_Blue(float t) {
  return swing(*this, BlueSwing, crowd1, crowd1_1, t, blueCrowdSpeed, "crowdPlaying_Blue");
}
eng::Routine crowdControl::crowdPlaying_Red(float t) {
  return swing(*this, RedSwing, crowd2, crowd2_1, t, redCrowdSpeed, "crowdPlaying_Red");
}

}  // namespace game::soccer

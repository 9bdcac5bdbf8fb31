/*
 * Plays the panel's opening and closing as routines that move sprite fills on fixed steps and
 * chain fades through completion callbacks. Show and Hide each stop the other's routines and fades
 * before starting their own, which works because every such fade is kept in openFades_ or
 * closeFades_. The badge runs apart from this: FixedUpdate turns it while isOpening is set and
 * starts a new pulse whenever isScaling is clear. Routines are started and stopped by name, so
 * those strings must match the ones given to registerMethods.
 */
#include "game/progression/level_complete_controller.h"

#include "engine/ui/widgets.h"

namespace game::progression {

namespace {

constexpr float kTitleFadeIn = 0.01f;
constexpr float kTitleFadeOut = 0.1f;
constexpr float kTitleDelay = 0.2f;
constexpr float kFade = 0.5f;
constexpr float kAdCaptionFadeIn = 0.01f;

template <class W>
void setActive(const eng::Ref<W>& w, bool on) {
  if (w) w->gameObject().SetActive(on);
}
template <class W>
eng::TweenHandle fade(const eng::Ref<W>& w, float to, float seconds) {
  return w ? eng::Tween::fade(*w, to, seconds) : eng::TweenHandle{};
}
// A missing sprite reads as full, so the opening's fill loops end at once instead of waiting for
// it.
float fillOf(const eng::Ref<eng::UISprite>& s) { return s ? s->fillAmount() : 1; }
void addFill(const eng::Ref<eng::UISprite>& s, float by) {
  if (s) s->setFillAmount(s->fillAmount() + by);
}

}  // namespace

void LevelCompleteController::registerMethods(eng::MethodTable& m) {
  using L = LevelCompleteController;
  m.method("Show", &L::Show)
      .method("Hide", &L::Hide)
      .method("NextButton", &L::NextButton)
      .routine("InitLevelComplete", &L::InitLevelComplete)
      .routine("InitLevelCompleteNextButton", &L::InitLevelCompleteNextButton)
      .routine("HideLevelComplete", &L::HideLevelComplete);
}

// ---- show ------------------------------------------------------------------------------------

// A second showing brings back what the last Hide faded out and switched off.
void LevelCompleteController::Show() {
  // The fills are not reset here: an outline caught at 0.4 by a quick reopen goes on filling from
  // 0.4.
  stopClosing();
  degree = 0;
  count = 0;
  isOpening = true;
  isGrowing = true;
  // Clearing this lets the next FixedUpdate start a fresh growing pulse, which first kills
  // whatever pulse tweens are left.
  isScaling = false;
  if (completeRewardBackground) completeRewardBackground->transform().setLocalScale(eng::Vector3::one());
  for (const eng::Ref<eng::CanvasGroup>* g : {&uiBackground, &baitsContainer, &completeReward})
    if (*g) (*g)->setAlpha(1);
  setActive(uiBackground, true);
  gameObject().SetActive(true);
  StartCoroutine("InitLevelComplete");
}

eng::Routine LevelCompleteController::InitLevelComplete() {
  // After a Hide the title's object is off, so this fade restores its alpha unseen; the title
  // appears when it is activated below, once the outline is full and the delay has passed.
  openFades_[0] = fade(completeText, 1, kTitleFadeIn);
  while (fillOf(completeOutline) < 1) {
    co_await eng::NextFixedStep{};
    // With a fixed step of 0.02 s this adds 5 * 0.02 = 0.1, so an empty outline takes about ten
    // steps.
    addFill(completeOutline, kFillRate * eng::Time::fixedDeltaTime());
  }
  co_await eng::Wait(kTitleDelay);
  setActive(completeText, true);
  while (fillOf(completeBody) < 1) {
    co_await eng::NextFixedStep{};
    addFill(completeBody, kFillRate * eng::Time::fixedDeltaTime());
  }
  // The countdown hangs on this fade's completion, so killing the stored handle also keeps the
  // countdown from starting.
  openFades_[1] = fade(nextButton, 1, kFade).onComplete([this] { StartCoroutine("InitLevelCompleteNextButton"); });
}

eng::Routine LevelCompleteController::InitLevelCompleteNextButton() {
  if (nextButtonFill) nextButtonFill->setFillAmount(1);
  // Each step takes its share of kCountdownSeconds, so the drain lasts about 3.5 s whatever the
  // step length. Without a fill sprite the captions swap at once.
  while (nextButtonFill && nextButtonFill->fillAmount() > 0) {
    co_await eng::NextFixedStep{};
    addFill(nextButtonFill, -eng::Time::fixedDeltaTime() / kCountdownSeconds);
  }
  openFades_[2] = fade(nextButtonText, 0, kFade).onComplete([this] {
    // Reusing slot 2 for the follow-up fade keeps it within reach of stopOpening.
    openFades_[2] = fade(nextButtonText, 1, kFade);
    openFades_[3] = fade(nextButtonAdText, 0, kFade);
  });
}

// ---- hide ------------------------------------------------------------------------------------

void LevelCompleteController::Hide() {
  stopOpening();
  isOpening = false;
  StartCoroutine("HideLevelComplete");
}

eng::Routine LevelCompleteController::HideLevelComplete() {
  closeFades_[0] = fade(completeText, 0, kTitleFadeOut);
  setActive(completeText, false);
  while (fillOf(completeOutline) > 0) {
    co_await eng::NextFixedStep{};
    const float step = kFillRate * eng::Time::fixedDeltaTime();
    addFill(completeOutline, -step);
    addFill(completeBody, -step);
  }
  closeFades_[1] = fade(baitsContainer, 0, kFade);
  closeFades_[2] = fade(completeReward, 0, kFade);
  // Besides switching the panel off, this undoes what the countdown left behind: the ad caption
  // faded out and the button fill drained.
  auto closed = [this] {
    closeFades_[5] = fade(nextButtonAdText, 1, kAdCaptionFadeIn);
    if (nextButtonFill) nextButtonFill->setFillAmount(1);
    gameObject().SetActive(false);
  };
  closeFades_[3] = fade(nextButton, 0, kFade).onComplete(closed);
  // With no button there is no fade to wait for, so the closing finishes here.
  if (!nextButton) closed();
  closeFades_[4] = fade(uiBackground, 0, kFade).onComplete([this] { setActive(uiBackground, false); });
}

void LevelCompleteController::stopOpening() {
  StopCoroutine("InitLevelComplete");
  StopCoroutine("InitLevelCompleteNextButton");
  // Stopping the routines is not enough, since a fade still in flight could start the countdown or
  // swap the captions when it completes.
  for (eng::TweenHandle& h : openFades_) h.kill();
}

void LevelCompleteController::stopClosing() {
  StopCoroutine("HideLevelComplete");
  for (eng::TweenHandle& h : closeFades_) h.kill();
}

// ---- developer keys and the badge ------------------------------------------------------------

void LevelCompleteController::Update() {
  if (eng::Input::GetDevKeyDown(eng::KeyCode::Keypad1)) Show();
  if (eng::Input::GetDevKeyDown(eng::KeyCode::Keypad2)) Hide();
}

void LevelCompleteController::FixedUpdate() {
  if (isOpening) spin(eng::Time::fixedDeltaTime());
  if (!isScaling) pulse();
}

void LevelCompleteController::spin(float dt) {
  degree += kSpinRate * dt;
  // Carrying the remainder keeps the angle continuous: at count 2, 0.995 + 0.01 becomes count 3
  // and 0.005, or 60.1 degrees. At 0.5 steps of 20 degrees per second, a full turn takes 36 s.
  if (degree > 1) {
    degree -= 1;
    ++count;
  }
  const eng::Vector3 euler{0, 0, kDegreesPerStep * (static_cast<float>(count) + degree)};
  if (completeRewardBackground) completeRewardBackground->transform().setLocalEulerAngles(euler);
  if (completeRewardBackground2) completeRewardBackground2->transform().setLocalEulerAngles(euler);
}

// Both layers pulse together; one completion turns the pulse round, so the badge breathes
// between 1 and 1.1 instead of two flips cancelling out.
void LevelCompleteController::pulse() {
  // If neither layer exists, no tween clears this again, so pulse stays idle until the next Show.
  isScaling = true;
  const float to = isGrowing ? kPulseScale : 1.0f;
  for (eng::TweenHandle& h : pulses_) h.kill();
  eng::Transform* layers[2] = {
      completeRewardBackground ? &completeRewardBackground->transform() : nullptr,
      completeRewardBackground2 ? &completeRewardBackground2->transform() : nullptr};
  bool turnSet = false;
  for (int i = 0; i < 2; ++i) {
    if (!layers[i]) continue;
    pulses_[i] = eng::Tween::scale(*layers[i], to, kPulseSeconds).setEase(eng::Ease::InOutBack);
    // The first layer present carries the callback, so the pulse still turns round when only the
    // second one is set.
    if (turnSet) continue;
    turnSet = true;
    pulses_[i].onComplete([this] {
      isGrowing = !isGrowing;
      isScaling = false;
    });
  }
}

}  // namespace game::progression

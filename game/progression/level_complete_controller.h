// The level-complete panel: an outline and a body fill up, the title shows, a reward badge
// spins and breathes, and the next button counts down before swapping its captions.
// Shown and hidden by Show and Hide (and the developer keypad keys 1 and 2).
#pragma once

#include "engine/core/eng.h"
#include "engine/tween/tween.h"

namespace eng {
class CanvasGroup;
class UILabel;
class UISprite;
}  // namespace eng

namespace game::progression {

class LevelCompleteController : public eng::Behaviour {
  ENG_COMPONENT(LevelCompleteController)

 public:
  // ---- scene ----
  eng::Ref<eng::UISprite> completeOutline;  // filled image: fills first
  eng::Ref<eng::UISprite> completeBody;     // filled image: fills second
  eng::Ref<eng::UILabel> completeText;
  eng::Ref<eng::CanvasGroup> baitsContainer, completeReward;
  eng::Ref<eng::UISprite> completeRewardBackground;
  eng::Ref<eng::GameObject> completeRewardBackground2;
  eng::Ref<eng::CanvasGroup> nextButton;
  eng::Ref<eng::UISprite> nextButtonFill;  // the countdown
  eng::Ref<eng::UILabel> nextButtonText, nextButtonAdText;
  eng::Ref<eng::CanvasGroup> uiBackground;

  // ---- state ----
  bool isOpening = false;  // the badge spins
  bool isGrowing = true;   // the next pulse grows
  bool isScaling = false;  // a pulse runs
  float degree = 0;        // fraction of a spin step, 0..1
  int count = 0;           // whole spin steps

  // ---- timing ----
  static constexpr float kFillRate = 5;          // fills per second (0.2 s)
  static constexpr float kCountdownSeconds = 3.5f;
  static constexpr float kSpinRate = 0.5f;       // spin steps per second
  static constexpr float kDegreesPerStep = 20;
  static constexpr float kPulseScale = 1.1f;
  static constexpr float kPulseSeconds = 0.5f;

  static void registerMethods(eng::MethodTable& m);

  // ---- operations ----
  void Show();
  void Hide();
  void NextButton() {}

  // ---- routines ----
  eng::Routine InitLevelComplete();
  eng::Routine InitLevelCompleteNextButton();
  eng::Routine HideLevelComplete();

  void Update() override;
  void FixedUpdate() override;

 private:
  // Show and Hide each stop what the other left running, so a quick reopen is not
  // deactivated by the closing fades, nor a close refilled by the opening.
  void stopOpening();
  void stopClosing();
  void spin(float dt);
  void pulse();
  eng::TweenHandle closeFades_[6];
  eng::TweenHandle openFades_[4];
  eng::TweenHandle pulses_[2];
};

}  // namespace game::progression

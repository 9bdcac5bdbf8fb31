// The match clock: one tick pending at a time, the last five seconds beeping and turning red,
// the time-out by the game type's rule, and the time-up banner.
#include <cstdio>

#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"
#include "game/match/words.h"

namespace game::match {

using eng::Prefs;

namespace {
constexpr float kTick = 1.4f;  // one real second at the play time scale
}

eng::Routine GameController::gameTimeNumerator() {
  co_await eng::Wait(kTick);
  --gameTime;
  if (gameTimeObject) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", gameTime / 60, gameTime % 60);
    setLabelText(gameTimeObject.get(), text);
  }
  if (gameTime >= 1) {
    StartCoroutine("gameTimeNumerator");
    if (gameTime <= 5) updateLeftTimeColor();
    co_return;
  }
  // Time out: decided by the game type's rule; every other end has stopped the clock already.
  const auto t = type_;
  if (!t) co_return;
  const TimeoutRow& row = timeoutRow(*t);
  if (row.rule == TimeoutRule::None) co_return;
  if (row.banner) timerFadeOutFunc();
  if (auto result = timeoutResult(*t)) endGame(row.endsBy, *result);
}

void GameController::updateLeftTimeColor() {
  PlayStartDc();
  const eng::Color* colours[] = {&colorInfoBars_5, &colorInfoBars_5, &colorInfoBars_4, &colorInfoBars_3,
                                 &colorInfoBars_2, &colorInfoBars_1};
  if (gameTime >= 0 && gameTime <= 5) setLabelColor(gameTimeObject.get(), *colours[gameTime]);
}

void GameController::timerFadeOutFunc() {
  if (!gameTimeObject) return;
  eng::GameObject& clock = *gameTimeObject;
  eng::GameObject* banner = eng::Instantiate(clock, clock.transform().position(), eng::Quaternion::identity());
  clock.SetActive(false);
  if (auto text = timeUpText(eng::Device::systemLanguage())) setLabelText(banner, std::string(*text));
  setLabelColor(banner, eng::Color::white());
  // White on a dark plate, whatever the pitch or the plates it slides over.
  if (eng::Transform* sprite = banner->transform().Find("Sprite"))
    setSpriteColor(&sprite->gameObject(), {0.04f, 0.05f, 0.1f, 0.85f});
  banner->transform().SetParent(clock.transform().parent(), true);
  banner->transform().setLocalScale({1.5f, 1.5f, 1.5f});
  eng::Tween::scale(banner->transform(), 0.75f, 1.5f).linkTo(*banner);
  eng::Tween::localMove(banner->transform(), {banner->transform().localPosition().x, -600, 0}, 12).linkTo(*banner);
}

void GameController::turnOffGameTimerCounter() {
  StopCoroutine("gameTimeNumerator");
  if (gameTimeObject) gameTimeObject->SetActive(false);
}

// ---- the tip after the countdown ----

eng::Routine GameController::gameTrickRoutin() {
  co_await eng::Wait(0.5);
  eng::GameObject* tip = eng::GameObject::Find("infoGameTrick");
  auto* label = tip ? tip->GetComponent<eng::UILabel>() : nullptr;
  if (!label) co_return;
  const eng::Color start = label->color;
  if (!gameTrickOpen || !type_) co_return;
  eng::Ref<eng::UILabel> ref(label);
  auto get = [ref] { return ref ? ref->color : eng::Color::white(); };
  auto set = [ref](eng::Color c) {
    if (ref) ref->color = c;
  };
  eng::Tween::to(get, set, eng::Color::white(), 1.5f).linkTo(*label);
  co_await eng::Wait(5.6);
  if (!ref) co_return;
  eng::Tween::to(get, set, start, 1.0f).linkTo(*label);
  eng::Tween::localMove(ref->transform(), {0, 1000, 0}, 3).linkTo(*label);
}

}  // namespace game::match

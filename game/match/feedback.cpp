// What the pawns call for player feedback: tutorial ticks, press clicks and ball sounds with
// their throttles, camera shakes, the fail markers and the scored banner.
#include "engine/media/audio.h"
#include "engine/tween/tween.h"
#include "engine/ui/widgets.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/core/settings.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"

namespace game::match {

using eng::Prefs;

namespace {
constexpr float kThrottle = 0.1f;

std::optional<size_t> colorIndex(std::string_view c) {
  auto p = colorFromName(c);
  if (!p) return std::nullopt;
  return static_cast<size_t>(*p);
}

eng::GameObject* at(const std::vector<eng::Ref<eng::GameObject>>& objects, size_t i) {
  return i < objects.size() ? objects[i].get() : nullptr;
}

void setActive(eng::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

// Plays when the window since the last play of the kind has passed, and stamps the time.
bool throttled(float& last) {
  const float now = eng::Time::time();
  if (last > 0 && now - last < kThrottle) return true;
  last = now;
  return false;
}
}  // namespace

// ---- tutorial ----

void GameController::clickTutorialDone(std::string playerColor) {
  auto i = colorIndex(playerColor);
  if (!i) return;
  setActive(at(tutorialArrowIcons, *i), false);
  setActive(at(tutorialTickIcons, *i), true);
}

void GameController::clickTutorialDead(std::string playerColor) {
  auto i = colorIndex(playerColor);
  if (!i) return;
  setActive(at(tutorialArrowIcons, *i), false);
  setActive(at(tutorialTickIcons, *i), false);
}

// ---- sounds ----

void GameController::playGameClick2(std::string Color) {
  if (!settingIsOn(Prefs::GetInt(key::effectToggleStatus))) return;
  // In a solo match only the human clicks, except in Reflex where the bots' presses are heard.
  if (isAI && Color != "Blue" && type_ != GameType::Reflex) return;
  if (throttled(lastPlayerClick)) return;
  playOnce(gameClickSound, 0.4f);
}

void GameController::playGameClick() {
  if (!settingIsOn(Prefs::GetInt(key::effectToggleStatus)) || !isAI) return;
  if (throttled(lastPlayerClick)) return;
  playOnce(gameClickSound, 0.4f);
}

void GameController::playBallHitSound() {
  if (!settingIsOn(Prefs::GetInt(key::effectToggleStatus)) || throttled(lastBallHit)) return;
  playOnce(ballHitSound, 1);
}

void GameController::playBallHitCollideSound() {
  if (!settingIsOn(Prefs::GetInt(key::effectToggleStatus)) || throttled(lastBallHitCollide)) return;
  playOnce(ballHitCollideSound, 1);
}

void GameController::playClick() { playOnce(clickSound, 1); }

// ---- camera ----

void GameController::ShakeCam() {
  if (MainCam) eng::Tween::shakePosition(MainCam->transform(), 1.35f, {1, 1, 1}, 12, 10, false).linkTo(*MainCam);
}

void GameController::ShakeCamDirek() {
  if (MainCam) eng::Tween::shakePosition(MainCam->transform(), 0.2f, {0.5f, 0.5f, 0.5f}, 6, 10).linkTo(*MainCam);
}

// ---- fail markers ----

// The marker flashes up and fades away; the reset hides it and brings it back for the next flash.
void GameController::failIndicatorPlayer(std::string playerColor) { failMarker(playerColor, true); }
void GameController::resetFailIndicatorPlayer(std::string playerColor) { failMarker(playerColor, false); }

void GameController::failMarker(std::string_view playerColor, bool flash) {
  auto i = colorIndex(playerColor);
  if (!i) return;
  for (eng::GameObject* g : {at(failIndicators, *i), at(failIndicators, *i + 4)}) {
    setWidgetEnabled(g, flash);
    fadeAlpha(g, flash ? 0.0f : 1.0f, flash ? 0.65f : 0.05f);
  }
}

void GameController::downIndicatorPlayer(std::string playerColor, int seconds) {
  auto i = colorIndex(playerColor);
  if (!i) return;
  StartCoroutine(downCountdown(*i, seconds), "downCountdown");
}

// The marker's label stays up with the seconds left instead of its word, which comes back
// once the player does.
eng::Routine GameController::downCountdown(size_t seat, int seconds) {
  eng::GameObject* label = at(failIndicators, seat + 4);
  auto* text = label ? label->GetComponent<eng::UILabel>() : nullptr;
  if (!text) co_return;
  const std::string word = text->text();
  for (int left = seconds; left > 0; --left) {
    text->setText(std::to_string(left));
    setWidgetEnabled(label, true);
    fadeAlpha(label, 1, 0.05f);
    co_await eng::Wait(1);
  }
  setWidgetEnabled(label, false);
  text->setText(word);
}

// ---- the scored banner ----

void GameController::_scoredInfoUpdate(std::string scoredName) {
  StartCoroutine("_scoredInfoUpdateNum", scoredName);
  auto colour = colorFromName(scoredName);
  if (!colour || !scoredInfoLabel) return;
  const int seat = seatOf(*colour);
  const eng::Color c = playerColor(*this, seat);
  setLabelColor(scoredInfoLabel.get(), c);
  if (eng::Transform* sub = scoredInfoLabel->transform().Find("scoredInfoLabelScoredText"))
    setLabelColor(&sub->gameObject(), c);
  setLabelText(scoredInfoLabel.get(), eng::UILabel::escape(playerName(seat)));
}

eng::Routine GameController::_scoredInfoUpdateNum(std::string) {
  if (Prefs::GetInt(key::isMultiplayer_) != 0 || !scoredInfoLabel) co_return;
  eng::Ref<eng::GameObject> banner = scoredInfoLabel;
  slideLocal(banner.get(), {0, 70, 0}, 0.6f, easeCurveIn);
  co_await eng::Wait(1.25);
  // The banner leaves to the left first and alternates after that.
  slideLocal(banner.get(), {scoredRightSide ? 1500.0f : -1500.0f, 70, 0}, 0.6f, easeCurveOut);
  scoredRightSide = !scoredRightSide;
}

}  // namespace game::match

// The end of a match: the dispatchers (tournament result, championship hand-over, or the end
// routine by name) and the end sequence with its slow motion, banner, rewards, played counters
// and interstitial pacing.
#include <string>

#include "engine/media/animator.h"
#include "engine/ui/floating_text.h"
#include "engine/ui/widgets.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"
#include "game/minigames/common/pawn.h"
#include "game/progression/level.h"

namespace game::match {

using eng::Prefs;

namespace {
// The banner of each result, in the order they are tested.
struct Banner {
  std::string_view result, object;
  bool soccer;  // Soccer has banners for two sides and the draw only
};
constexpr Banner kBanners[] = {
    {"Blue", "BlueWins", true},   {"Red", "RedWins", true},   {"Green", "GreenWins", false},
    {"Yellow", "YellowWins", false}, {"Draw", "DrawWins", true},
};

// The end panel's buttons and where they slide in to.
struct EndButton {
  std::string_view name;
  eng::Vector3 to;
};
constexpr EndButton kEndButtons[] = {
    {"menuButtonEndGame", {0, -20, 0}},
    {"rematchButtonEndGame", {0, -120, 0}},
    {"goldEndGame", {60, -232, 0}},
};

// The winner's name labels of each colour.
constexpr std::string_view kWinnerLabels[4][2] = {
    {"BlueWinsText_", "BlueWinsTextShad_"},
    {"RedWinsText_", "RedWinsTextShad_"},
    {"GreenWinsText_", "GreenWinsTextShad_"},
    {"YellowWinsText_", "YellowWinsTextShad_"},
};

void addOne(std::string_view key) { Prefs::SetInt(key, Prefs::GetInt(key) + 1); }
}  // namespace

// ---- the dispatcher ---------------------------------------------------------------------------------------

void GameController::endGame(GameType dispatcher, std::string Winner) {
  const EndRow& row = endRow(dispatcher);
  // A match is decided once: a second decision (a time-out during the last round's pause, a
  // rule firing again) pays nothing more.
  if (this->*row.over) return;
  if (Prefs::GetInt(key::tournamentMode) == 1) setCompletedTournamentGameMenuFlag(Winner);
  const int championship = Prefs::GetInt(key::championshipMode);
  if (championship == 0) {
    StartCoroutine(row.routine, Winner);
  } else if (championship == 1 || championship == 2) {
    championShipGameOverFlagHandler();
    StartCoroutine("championShipGameEnd", Winner);
  }
}

// ---- the end sequence -------------------------------------------------------------------------------------

eng::Routine GameController::endSequence(GameType game, std::string Winner) {
  const EndRow& row = endRow(game);
  const auto colour = colorFromName(Winner);
  this->*row.over = true;
  if (row.differences & EndDiff::HaltRunners) {
    const auto runners = pawns(PawnFamily::Run);
    for (size_t i = 0; i < runners.size(); ++i) {
      if (!runners[i]) continue;
      const bool winner = colour && static_cast<size_t>(*colour) == i;
      if (winner || Winner == kDrawResult) runners[i]->CallByName("stopTank_Win");
      if (winner) runners[i]->CallByName("winAnimationPlay");
    }
    runCamTween.kill();
  }
  eng::Time::setTimeScale(timeScale * 0.25f);
  if (row.differences & EndDiff::BasketballSound) playEndGameBasketball();
  else playEndGame();
  if (row.differences & EndDiff::PushCars) vibrateIfOn();
  co_await eng::Wait(1);

  if (row.differences & EndDiff::ControlButtons) playerControlButtonsOut();
  eng::Time::setTimeScale(timeScale);
  if (endgamePanel) endgamePanel->SetActive(true);
  fadeAlpha(eng::GameObject::Find("EndGamePanel"), 1, 0.7f);
  setWinnerName(Winner);
  for (const Banner& b : kBanners) {
    if (b.result != Winner) continue;
    if ((row.differences & EndDiff::TwoBanners) && !b.soccer) continue;
    slideLocal(eng::GameObject::Find(b.object), {0, 224, 0}, 1, easeCurveIn);
  }
  if (colour && (row.differences & EndDiff::ClockOffOnWin)) turnOffGameTimerCounter();
  if (colour && (row.differences & EndDiff::PushCars)) {
    // The losers fall: the PushCars pawns' own characters.
    const auto cars = pawns(PawnFamily::Push);
    for (size_t i = 0; i < cars.size(); ++i)
      if (i != static_cast<size_t>(*colour) && cars[i] && cars[i]->a) cars[i]->a->SetBool("Death_b", true);
  }
  for (const EndButton& b : kEndButtons) slideLocal(eng::GameObject::Find(b.name), b.to, 0.9f, easeCurveIn);
  endGameGoldAndXp(row.gold, 0.05f);
  endGold_ = row.gold;
  setLabelText(eng::GameObject::Find("golTextEndGame"), "+" + std::to_string(row.gold));
  addOne(key::playedGameCount);
  addOne(row.playedCounter);
  backButtonOutFunction();
  checkAdAvailable();
}

void GameController::setWinnerName(std::string Winner) {
  if (auto colour = colorFromName(Winner)) {
    const int seat = seatOf(*colour);
    std::string name = eng::UILabel::escape(playerName(seat));
    // A side of two (Soccer: Blue is players 1 and 3, Red 2 and 4) wins by both its names.
    const bool sides = type_ && (endRow(*type_).differences & EndDiff::TwoBanners);
    const int mate = seat + 2;
    const bool pair = sides && mate <= kSeatCount && mate <= playerCount;
    if (pair) {
      name += " & " + eng::UILabel::escape(playerName(mate));
      setLabelText(eng::GameObject::Find(std::string(kBanners[seat - 1].object) + "Title"), "WIN!");
    }
    for (std::string_view label : kWinnerLabels[seat - 1]) setLabelText(eng::GameObject::Find(label), name);
  }
  if (auto* root = eng::FindObjectOfType<eng::FloatingTextRoot>()) root->gameObject().SetActive(false);
}

void GameController::endGameGoldAndXp(int gold, float xp) {
  const eng::Vector3 p = goldTarget();
  StartCoroutine(CoShowTweenMotion1(gold, p, p, 8, 0), "CoShowTweenMotion1");
  if (auto* level = GetComponent<progression::Level>()) level->xpHandlerInGame(xp);
  const eng::Vector3 q = xpTextObject ? xpTextObject->transform().localPosition() : eng::Vector3::zero();
  StartCoroutine(CoShowTweenMotion3(xp, q, q, 8, 0), "CoShowTweenMotion3");
}

void GameController::checkAdAvailable() {
  if (Prefs::GetInt(key::playedGameCount) % 2 != 0) return;
  eng::Log::info("ad time");
  showInterstitial();
}

void GameController::playEndGame() { playOnce(endGameSound, 1); }
void GameController::playEndGameBasketball() { playOnce(endGameSoundBasketball, 1); }

}  // namespace game::match

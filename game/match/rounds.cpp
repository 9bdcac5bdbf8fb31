// The round and score handlers the pawns call with the scoring colour: Sumo rounds, Reflex
// catches, laps, goals and deliveries, with the score pop, sounds, taunts and vibrations.
#include <string>

#include "engine/media/audio.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/core/settings.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"
#include "game/minigames/common/pawn.h"

namespace game::match {

using eng::Prefs;

namespace {
constexpr eng::Color kGain{0, 1, 0, 1};
constexpr eng::Color kLoss{1, 0, 0, 1};
constexpr float kLabelScale = 0.81414f;
constexpr std::string_view kTaunts[] = {"Easy", ":D", "EZ PZ", "Hahaha"};
const eng::Vector3 kBallSpot{-57.3232f, 2.39f, -90};

// The index serves the score fields, the labels and the pawns alike, so all three must stand in
// the order of PlayerColor. An unknown colour gives nullopt, and the handlers then skip the point
// but still rewrite the labels.
std::optional<size_t> colorIndex(std::string_view c) {
  auto p = colorFromName(c);
  if (!p) return std::nullopt;
  return static_cast<size_t>(*p);
}

bool isStealFamily(std::optional<GameType> t) {
  return t == GameType::Steal || t == GameType::Street || t == GameType::WreckedShip || t == GameType::Camping ||
         t == GameType::Seed;
}

void call(minigames::Pawn* p, std::string_view method) {
  if (p) p->CallByName(method);
}
}  // namespace

// ---- shared pieces ----------------------------------------------------------------------------------------

std::vector<eng::Ref<eng::GameObject>>* GameController::labelsOf(ScoreLabels l) {
  switch (l) {
    case ScoreLabels::Sumo: return &sumoScoreUIObects;
    case ScoreLabels::Reflex: return &reflexScoreUIObects;
    case ScoreLabels::Racing: return &racingScoreUIObects;
    case ScoreLabels::None: break;
  }
  return nullptr;
}

void GameController::scorePop(ScoreLabels labels, size_t i, eng::Color flash) {
  auto* list = labelsOf(labels);
  eng::GameObject* label = list && i < list->size() ? (*list)[i].get() : nullptr;
  if (!label) return;
  if (auto* text = label->GetComponent<eng::UILabel>()) {
    // The colour must be read before the flash overwrites it, since it is where the tween ends.
    // The text starts at nine times its resting scale, about 7.33, and shrinks to 0.81414 in 0.15
    // seconds while the flash fades over 0.25.
    const eng::Color was = text->color;
    label->transform().setLocalScale(eng::Vector3::one() * (kLabelScale * 9));
    eng::TweenScale::Begin(*label, 0.15f, eng::Vector3::one() * kLabelScale);
    text->color = flash;
    eng::TweenColor::Begin(*label, 0.25f, was);
  }
  if (eng::GameObject* panel = label->parentObject())
    if (auto* sprite = panel->GetComponent<eng::UISprite>()) {
      const eng::Color was = sprite->color;
      sprite->color = eng::Color::white();
      eng::TweenColor::Begin(*panel, 0.25f, was);
    }
}

void GameController::writeScoreLabels(ScoreLabels labels, const ScoreFields& f) {
  auto* list = labelsOf(labels);
  if (!list) return;
  // Stops at the shorter of the label list and the four score fields; each f[i] is a member
  // pointer read on this controller.
  for (size_t i = 0; i < list->size() && i < f.size(); ++i) setLabelText((*list)[i].get(), std::to_string(this->*f[i]));
}

void GameController::taunt(const std::string& winner) {
  // The bound 4 is the length of kTaunts and has to change with it.
  createFloatagsHumiliate(winner, std::string(kTaunts[eng::Random::Range(0, 4)]));
}

// ---- Sumos --------------------------------------------------------------------------------------------------

void GameController::sumoGameRoundEnd(std::string Winner) {
  // The flag lets one round end at a time: a second call during the pause scores nothing. The
  // routine raises it again only after its wait, so it can be cleared here after the start;
  // without that wait the two writes could swap and block later rounds.
  if (!sumoGameCanResetRoundFlag) return;
  StartCoroutine("sumoGameRoundEndNum", Winner);
  sumoGameCanResetRoundFlag = false;
}

eng::Routine GameController::sumoGameRoundEndNum(std::string Winner) {
  const ScoreFields& scores = *scoreRow(GameType::Sumos).scores;
  _scoredInfoUpdate(Winner);
  if (auto i = colorIndex(Winner)) {
    this->*scores[*i] += 1;
    scorePop(ScoreLabels::Sumo, *i, kGain);
    call(pawns(PawnFamily::Sumo)[*i], "scoreSumo");
    taunt(Winner);
  }
  writeScoreLabels(ScoreLabels::Sumo, scores);
  // The match is decided by the colour that reached three wins; the clock stops at once, so no
  // time-out can end it again during the pause.
  std::optional<std::string> champion;
  // champion keeps the last colour found at three, and the count discards it unless it was alone.
  // Wins of 3, 1, 0, 2 give atThree = 1 and the first colour; two colours at 3 give no champion.
  int atThree = 0;
  for (size_t i = 0; i < scores.size(); ++i)
    if (this->*scores[i] == 3) {
      ++atThree;
      champion = std::string(colorName(static_cast<PlayerColor>(i)));
    }
  if (atThree != 1) champion.reset();
  if (champion) turnOffGameTimerCounter();
  co_await eng::Wait(0.75);
  if (champion) {
    sumoGameEnd(*champion);
  } else if (!sumoGameOver) {
    // Reached only if nothing else ended the match during the wait. The pawns are reset before
    // startIndicatorPlayer runs.
    ++sumoRoundCount;
    for (minigames::Pawn* p : pawns(PawnFamily::Sumo)) call(p, "resetSumoPlayer");
    startIndicatorPlayer();
  }
  // Reopened on both outcomes, and also when the match ended during the wait.
  sumoGameCanResetRoundFlag = true;
}

// ---- Reflex ---------------------------------------------------------------------------------------------------

void GameController::reflexGameRoundPos(std::string Winner) {
  const ScoreFields& scores = *scoreRow(GameType::Reflex).scores;
  ShakeCam();
  if (auto i = colorIndex(Winner)) {
    this->*scores[*i] += 1;
    scorePop(ScoreLabels::Reflex, *i, kGain);
    minigames::Pawn* p = pawns(PawnFamily::Reflex)[*i];
    call(p, "scoreSumo");
    call(p, "playScoreReflexPos");
    vibrateIfOn();
  }
  writeScoreLabels(ScoreLabels::Reflex, scores);
}

void GameController::reflexGameRoundNeg(std::string Winner) {
  const ScoreFields& scores = *scoreRow(GameType::Reflex).scores;
  ShakeCam();
  if (auto i = colorIndex(Winner)) {
    // No floor is applied: a score of 1 becomes -1.
    this->*scores[*i] -= 2;
    scorePop(ScoreLabels::Reflex, *i, kLoss);
    call(pawns(PawnFamily::Reflex)[*i], "playScoreReflexNeg");
    failIndicatorPlayer(Winner);
    vibrateIfOn();
  }
  writeScoreLabels(ScoreLabels::Reflex, scores);
}

// ---- laps -------------------------------------------------------------------------------------------------------

void GameController::lap(std::string_view winner, GameType game, int limit) {
  // The row comes from the game argument, not from type_. Its scores pointer is dereferenced
  // unchecked, so only a game that keeps scores may be passed.
  const ScoreFields& f = *scoreRow(game).scores;
  if (auto i = colorIndex(winner)) {
    this->*f[*i] += 1;
    scorePop(ScoreLabels::Racing, *i, kGain);
    minigames::Pawn* p = pawns(gameRow(game).family)[*i];
    call(p, "scoreSumo");
    call(p, "playScoreRacing");
    vibrateIfOn();
  }
  writeScoreLabels(ScoreLabels::Racing, f);
  // Only a score equal to the limit ends the race, and only when it is the only one there.
  int atLimit = 0;
  size_t who = 0;
  // With a limit of 3, scores of 3, 1, 2, 0 give atLimit = 1 and who = 0, and that colour wins.
  // Scores of 2, 1, 2, 0 leave atLimit at 0 and the race goes on.
  for (size_t i = 0; i < f.size(); ++i)
    if (this->*f[i] == limit) {
      ++atLimit;
      who = i;
    }
  if (atLimit != 1) return;
  endGame(game, std::string(colorName(static_cast<PlayerColor>(who))));
  turnOffGameTimerCounter();
}

void GameController::racingGameRound(std::string Winner) { lap(Winner, GameType::Racing, racingWinScore); }
void GameController::motoCrossGameRound(std::string Winner) { lap(Winner, GameType::MotoCross, motoCrossWinScore); }
void GameController::monsterTrucksGameRound(std::string Winner) {
  lap(Winner, GameType::MonsterTrucks, monsterTrucksWinScore);
}

// ---- Soccer ---------------------------------------------------------------------------------------------------------

void GameController::soccerGameRound(std::string Winner) { StartCoroutine("soccerGameRoundNum", Winner); }

eng::Routine GameController::soccerGameRoundNum(std::string Winner) {
  const auto players = pawns(PawnFamily::Soccer);
  _scoredInfoUpdate(Winner);
  call(players[0], "scoreGoalNet");
  vibrateIfOn();
  // Two sides: Blue scores on the first label, Red on the second.
  if (Winner == "Blue" || Winner == "Red") {
    // side indexes the label and the pawn alike: "Red" gives 1, so soccer2_Score, the second label
    // and players[1]. Any other winner scores nothing, yet the field is still reset below.
    const size_t side = Winner == "Blue" ? 0 : 1;
    (side == 0 ? soccer1_Score : soccer2_Score) += 1;
    scorePop(ScoreLabels::Sumo, side, kGain);
    call(players[side], "scoreSumo");
    taunt(Winner);
  }
  writeScoreLabels(ScoreLabels::Sumo, *scoreRow(GameType::Soccer).scores);
  co_await eng::Wait(1.5);
  call(players[0], "scoreSoccerWistle");
  for (minigames::Pawn* p : players) call(p, "resetSumoPlayer");
  if (eng::GameObject* ball = eng::GameObject::Find("soccerBall_")) {
    ball->transform().setPosition(kBallSpot);
    // Moving the ball does not stop it, so both velocities are cleared or it would roll on from
    // the spot.
    if (auto* body = ball->GetComponent<eng::Rigidbody>()) {
      body->setVelocity(eng::Vector3::zero());
      body->setAngularVelocity(eng::Vector3::zero());
    }
  }
  // Set after the pawns and the ball are back, so that goals are not opened while the ball is
  // still where the last one was scored.
  soccerGameCanGoal = true;
  startIndicatorPlayer();
  co_await eng::NextFrame();
}

// ---- deliveries ------------------------------------------------------------------------------------------------------

void GameController::delivery(std::string_view winner, GameType game, std::string_view pawnClip,
                              const std::shared_ptr<eng::AudioClip>& extra, float extraVolume, bool vibrates) {
  const ScoreFields& f = *scoreRow(game).scores;
  if (auto i = colorIndex(winner)) {
    this->*f[*i] += 1;
    scorePop(ScoreLabels::Sumo, *i, kGain);
    minigames::Pawn* p = pawns(gameRow(game).family)[*i];
    call(p, pawnClip);
    // The pawn's own method above is called whatever the setting; this extra clip needs a pawn,
    // its st source, a clip and the effect setting on.
    if (p && p->st && extra && settingIsOn(Prefs::GetInt(key::effectToggleStatus))) p->st->PlayOneShot(extra, extraVolume);
    taunt(std::string(winner));
    if (vibrates) vibrateIfOn();
  }
  writeScoreLabels(ScoreLabels::Sumo, f);
}

void GameController::stealGameRound(std::string Winner) {
  // A call in any other game, or while type_ is empty, is ignored.
  if (isStealFamily(type_)) StartCoroutine("stealGameRoundNum", Winner);
}

eng::Routine GameController::stealGameRoundNum(std::string Winner) {
  // The first thief's cash clip serves every colour; Seed plays it softly.
  minigames::Pawn* first = pawns(PawnFamily::Steal)[0];
  // The scoring pawn comes from the family in the game's own row, while the clip comes from the
  // first seat of the Steal family. If that seat is empty the clip is null and delivery leaves it
  // out.
  delivery(Winner, type_.value_or(GameType::Steal), "scoreSumo", first ? first->deliveryCashClip() : nullptr,
           type_ == GameType::Seed ? 0.5f : 3.0f, true);
  // This co_await is what makes the function a coroutine; without it the body would end with no
  // Routine returned. The same holds for the chicken and basketball routines.
  co_await eng::NextFrame();
}

eng::Routine GameController::stealGameRoundNum2(std::string) { co_await eng::NextFrame(); }

void GameController::chickenGameRound(std::string Winner) { StartCoroutine("chickenGameRoundNum", Winner); }

eng::Routine GameController::chickenGameRoundNum(std::string Winner) {
  // Counts for Chicken whatever type_ holds, with no check like the one in stealGameRound.
  delivery(Winner, GameType::Chicken, "scoreSumo", endGameSound, 0.75f, false);
  co_await eng::NextFrame();
}

void GameController::basketballGameRound(std::string Winner) { StartCoroutine("basketballGameRoundNum", Winner); }

eng::Routine GameController::basketballGameRoundNum(std::string Winner) {
  delivery(Winner, GameType::Basketball, "BasketballerBasketSound", endGameSound, 0.75f, false);
  co_await eng::NextFrame();
}

}  // namespace game::match

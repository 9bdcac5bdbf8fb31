// The win rules tested every frame (last one standing, the Run course, the Sumo rounds and the
// collect-all games), the developer keys, and the rules the clock and the handlers share.
#include "engine/media/camera.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/minigames/common/camera_extensions.h"
#include "game/minigames/common/pawn.h"

namespace game::match {

using eng::Prefs;

namespace {
// Decides when a match is over and which result string goes on to the end functions. An empty
// optional means the match goes on, a colour name gives the winner, and kDrawResult gives a draw.
// frameRules takes the rule from the game type's row, reads the pawns or the score fields, and
// passes a result to endGame, sumoGameRoundEnd or runGameEnd; timeoutResult answers the same
// question from the state at the moment it is called. Both paths share survivors, pairRule and
// highestScore, so a change to one of these helpers alters the frame rules and the timeout
// together.
std::string colourOf(size_t index) { return std::string(colorName(static_cast<PlayerColor>(index))); }

// An empty seat counts as out, so callers need no null check of their own.
bool stillIn(const minigames::Pawn* p) { return p && p->isAlive(); }

// Seats 1-n still in; `last` is the index of the last one found.
struct Survivors {
  int count = 0;
  size_t last = 0;
};
// n may be at most 4, the size of the array. `last` stays 0 when nobody is found, so it means
// something only once count has been checked.
Survivors survivors(const std::array<minigames::Pawn*, 4>& seats, int n) {
  Survivors s;
  for (size_t i = 0; i < static_cast<size_t>(n); ++i)
    if (stillIn(seats[i])) {
      ++s.count;
      s.last = i;
    }
  return s;
}

// Two players: player 1 out gives "Red" whatever player 2 does, else player 2 out "Blue".
std::optional<std::string> pairRule(const std::array<minigames::Pawn*, 4>& seats) {
  if (!stillIn(seats[0])) return colourOf(1);
  if (!stillIn(seats[1])) return colourOf(0);
  return std::nullopt;
}

// ---- developer keys: bot level and the clock ----
struct BotKey {
  eng::KeyCode key;
  int level;
  const char* line;
};
constexpr BotKey kBotKeys[] = {
    {eng::KeyCode::R, 0, "Easy Bot Set"},
    {eng::KeyCode::T, 1, "Normal Bot Set"},
    {eng::KeyCode::Y, 2, "Hard Bot Set"},
};
}  // namespace

// ---- the rules --------------------------------------------------------------------------------------------

std::optional<std::string> GameController::lastStanding(PawnFamily f, bool drawWhenNone) const {
  const auto seats = pawns(f);
  if (playerCount == 2) {
    // This test has to come before pairRule, which would answer "Red" with both players out.
    if (drawWhenNone && !stillIn(seats[0]) && !stillIn(seats[1])) return std::string(kDrawResult);
    return pairRule(seats);
  }
  const int n = seatsInPlay();
  // Without this return, zero seats would count as zero survivors and could be reported as a draw.
  if (n == 0) return std::nullopt;
  const Survivors s = survivors(seats, n);
  if (s.count == 1) return colourOf(s.last);
  if (s.count == 0 && drawWhenNone) return std::string(kDrawResult);
  return std::nullopt;
}

// The winner must be strictly above the other seats in play. Scores 3, 5, 2, 1 give index 1;
// scores 3, 5, 5, 1 give a draw, because the two fives rule each other out.
std::optional<std::string> GameController::highestScore(const ScoreFields& f) const {
  const int n = seatsInPlay();
  if (n == 0) return std::nullopt;
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    bool top = true;
    for (size_t j = 0; j < static_cast<size_t>(n); ++j)
      if (j != i && this->*f[j] >= this->*f[i]) top = false;
    if (top) return colourOf(i);
  }
  return std::string(kDrawResult);
}

// Seats are tried in order, so when two have scored by the same frame the lower index wins. With
// no seats the loop does not run and the result is empty.
std::optional<std::string> GameController::firstScorer(const ScoreFields& f) const {
  const int n = seatsInPlay();
  for (size_t i = 0; i < static_cast<size_t>(n); ++i)
    if (this->*f[i] > 0) return colourOf(i);
  return std::nullopt;
}

std::optional<std::string> GameController::timeoutResult(GameType t) const {
  const TimeoutRow& row = timeoutRow(t);
  const int n = seatsInPlay();
  if (n == 0) return std::nullopt;
  const auto seats = pawns(gameRow(t).family);
  switch (row.rule) {
    case TimeoutRule::None: return std::nullopt;
    // The score row's pointer is dereferenced unchecked, so a type given this rule needs a set of
    // score fields in its row.
    case TimeoutRule::HighestScore: return highestScore(*scoreRow(t).scores);
    case TimeoutRule::TwoSides:
      if (soccer1_Score > soccer2_Score) return colourOf(0);
      if (soccer2_Score > soccer1_Score) return colourOf(1);
      return std::string(kDrawResult);
    case TimeoutRule::LastStandingPair:
      if (playerCount == 2) {
        // An empty answer from pairRule means both players are still in, which at timeout is a
        // draw.
        auto r = pairRule(seats);
        return r ? r : std::string(kDrawResult);
      }
      // With a player count other than two, the pair rule is the same as the general one below.
      [[fallthrough]];
    case TimeoutRule::LastStanding: {
      const Survivors s = survivors(seats, n);
      // Several survivors and none at all both end in a draw here, while lastStanding lets a match
      // with several survivors go on.
      return s.count == 1 ? colourOf(s.last) : std::string(kDrawResult);
    }
  }
  return std::nullopt;
}

// ---- every frame ----------------------------------------------------------------------------------------------

void GameController::developerKeys() {
  for (const BotKey& k : kBotKeys)
    if (eng::Input::GetDevKeyDown(k.key)) {
      Prefs::SetInt(key::currentSelectedBots_Status, k.level);
      eng::Log::info(k.line);
    }
  // The clock runs out two ticks later.
  if (eng::Input::GetDevKeyDown(eng::KeyCode::Z)) gameTime = 2;
}

void GameController::frameRules() {
  if (!type_) return;
  const GameType t = *type_;
  // The flag stops the rules once the game is over, so a result that still holds on the next frame
  // is not reported again.
  if (this->*gameRow(t).over) return;
  const FrameRow& row = frameRow(t);
  switch (row.rule) {
    case FrameRule::None: return;
    case FrameRule::SumoRound:
      // From a round count of 100 on, no further round is judged.
      if (sumoRoundCount > 99) return;
      if (auto r = lastStanding(PawnFamily::Sumo, false)) sumoGameRoundEnd(*r);
      return;
    case FrameRule::RunCourse: runCourseBlock(); return;
    case FrameRule::LastStanding:
      if (auto r = lastStanding(gameRow(t).family, false)) {
        endGame(t, *r);
        if (row.stopsClock) turnOffGameTimerCounter();
      }
      return;
    case FrameRule::Collect: {
      const ScoreFields& scores = *scoreRow(t).scores;
      int total = 0;
      bool anyScore = false;
      // The total adds all four score fields, but anyScore looks only at seats in play. With two
      // seats and scores 0, 0, 3, 0 the total is 3 and anyScore stays false.
      for (int s = 0; s < 4; ++s) {
        total += this->*scores[static_cast<size_t>(s)];
        if (s < seatsInPlay() && this->*scores[static_cast<size_t>(s)] > 0) anyScore = true;
      }
      bool done = false;
      switch (row.completion) {
        case Completion::AllChickens: done = total == static_cast<int>(Chickens_.size()); break;
        case Completion::AllBalls: done = total == static_cast<int>(BasketballBalls_.size()); break;
        case Completion::AnyScore: done = anyScore; break;
        // Before any seeds are counted, 0 scored would equal 0 seeds and end the game at once; the
        // first test prevents that.
        case Completion::AllSeeds: done = seedCount != 0 && total == seedCount; break;
        case Completion::None: break;
      }
      if (!done) return;
      // The end function sets the flag itself; without a result it is set here.
      timerFadeOutFunc();
      // highestScore is empty only when no seat is in play; firstScorer is also empty when no seat
      // in play has a point.
      if (auto r = row.firstScorer ? firstScorer(scores) : highestScore(scores)) endGame(t, *r);
      else this->*gameRow(t).over = true;
      turnOffGameTimerCounter();
      return;
    }
  }
}

void GameController::runCourseBlock() {
  // An instant win takes precedence over the survivor rule and skips the placing of the anchors
  // for that frame.
  if (runGameInstaWin) {
    runGameEnd(runGameInstaWinName);
    return;
  }
  if (eng::Camera* cam = eng::Camera::main()) minigames::CameraExtensions::OrthographicBounds(*cam, this);
  if (deadTriggerAnchor) deadTriggerAnchor->transform().setPosition({deadTriggerAnchorPos, 0, 100});
  if (winTriggerAnchor) winTriggerAnchor->transform().setPosition({winTriggerAnchorPos, 0, 100});
  if (winFinishTextObj && winTriggerAnchor)
    winFinishTextObj->transform().setPosition({winTriggerAnchor->transform().position().x + 14.5f, 24.1f, 40.57f});
  // startRunGameInit slides this camera 1000 units towards negative x. From a start at x = 0, the
  // text would appear after 900 of them.
  if (winFinishTextObj && runCamera && runCamera->transform().position().x <= -900) winFinishTextObj->SetActive(true);
  if (auto r = lastStanding(PawnFamily::Run, true)) runGameEnd(*r);
}

// The argument is ignored: the winner is worked out again from the pawns. With three or more seats
// and nobody left, nothing is ended here.
void GameController::runGameRoundEnd(std::string) {
  // The last-one-standing rule of the runners, which never gives a draw.
  if (auto r = lastStanding(PawnFamily::Run, false)) runGameEnd(*r);
}

}  // namespace game::match

// The controller's half of the competitions: a tournament match's result, and a championship
// game's end on the board with the chain to the next game.
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/match/championship_handler.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"
#include "game/match/words.h"

namespace game::match {

using eng::Prefs;

namespace {
// Moving the unused seats' objects this far hides them at once while they stay active;
// championShipGameEnd switches them off only after it has called the points handler.
const eng::Vector3 kOffBoard{10000, 10000, 10000};

// The board objects of the seats not in play: seats 3 and 4 for two players, 4 for three.
template <class F>
void forSeatsOffBoard(int playerCount, F&& f) {
  // A first seat of 5 makes the loop empty, which is the case for four players and for any count
  // other than 2 or 3. With two players it visits seats 3 and 4, three objects each, and passes
  // over names that are not found.
  const int first = playerCount == 2 ? 3 : playerCount == 3 ? 4 : 5;
  for (int seat = first; seat <= 4; ++seat) {
    const BoardSeat& b = boardSeat(seat);
    for (std::string_view name : {b.name, b.score, b.podium})
      if (eng::GameObject* g = eng::GameObject::Find(name)) f(*g);
  }
}

// The next game's id key for the mode and the games still to play.
std::optional<std::string_view> nextGameKey(int mode, int left) {
  // The handler has already lowered the count, so left excludes the game just played. Mode 1 maps
  // 2 and 1 to entries 1 and 2; mode 2 maps 4, 3, 2, 1 to entries 1, 2, 3, 4. Entry 0 is never
  // returned, and any other pair gives no key.
  if (mode == 1 && (left == 2 || left == 1)) return key::championShipGameIds[static_cast<size_t>(3 - left)];
  if (mode == 2 && left >= 1 && left <= 4) return key::championShipGameIds[static_cast<size_t>(5 - left)];
  return std::nullopt;
}
}  // namespace

// Only a win by Blue in tournament mode is stored. Each match that was started sets its own status
// and clears the other one's.
void GameController::setCompletedTournamentGameMenuFlag(std::string Winner) {
  if (Prefs::GetInt(key::tournamentMode) != 1 || Winner != "Blue") return;
  if (Prefs::GetInt(key::turnuvaReadymatch1Start) == 1) {
    Prefs::SetInt(key::tournament_firstMatch_Status, 1);
    Prefs::SetInt(key::tournament_secondMatch_Status, 0);
    eng::Log::info("t win 1");
  }
  if (Prefs::GetInt(key::turnuvaReadymatch2Start) == 1) {
    Prefs::SetInt(key::tournament_secondMatch_Status, 1);
    Prefs::SetInt(key::tournament_firstMatch_Status, 0);
    eng::Log::info("t win 2");
  }
}

// Marks the current game type's row as over; without a parsed type there is no row to mark.
void GameController::championShipGameOverFlagHandler() {
  if (type_) this->*gameRow(*type_).over = true;
}

// Ends a championship game in three stages: slow motion, the panel with the standings so far, then
// the points. The timeScale field keeps the normal speed, so the quarter speed can be undone after
// the first wait.
eng::Routine GameController::championShipGameEnd(std::string Winner) {
  eng::Time::setTimeScale(timeScale * 0.25f);
  playEndGame();
  if (isThisGameContainsTimeEnd) turnOffGameTimerCounter();
  co_await eng::Wait(1);

  eng::Time::setTimeScale(timeScale);
  if (endgamePanel) endgamePanel->SetActive(true);
  fadeAlpha(eng::GameObject::Find("EndGamePanel"), 1, 0.7f);
  endGameGoldAndXp(20, 0.05f);
  endGold_ = 20;
  championShipGamePlayedCountHandler();
  backButtonOutFunction();
  playerControlButtonsOut();
  checkAdAvailable();
  if (eng::GameObject* board = eng::GameObject::Find("championShipEndGame"))
    board->transform().setLocalPosition({0, -116, 0});
  // Vehicle games leave the podium figures' jerseys as they are.
  if (type_ && namesRow(*type_).dressPodium) dressPodium();
  const int seats = seatsInPlay();
  if (seats > 0) {
    forSeatsOffBoard(playerCount, [](eng::GameObject& g) { g.transform().setLocalPosition(kOffBoard); });
    // These are the totals from before this game. The handler adds the new points later, so the
    // players first see the old score and then its change.
    for (int seat = 1; seat <= seats; ++seat) {
      const BoardSeat& b = boardSeat(seat);
      setLabelText(eng::GameObject::Find(b.name), eng::UILabel::escape(playerName(seat)));
      setLabelText(eng::GameObject::Find(b.score),
                   std::to_string(Prefs::GetInt(key::championShipPlayerScores[static_cast<size_t>(seat - 1)])));
    }
  }
  co_await eng::Wait(2);
  // Without a handler no points are added, the count of games stays as it is, and no next game is
  // started.
  if (CSH) CSH->handleCsStatementStatus(Winner, playerCount);
  forSeatsOffBoard(playerCount, [](eng::GameObject& g) { g.SetActive(false); });
}

void GameController::setChampionshipEndGameTextLanguges() { setWinnerWords(_Wins, _Draw); }

// Raises two counters by one, the overall count and the game type's own.
void GameController::championShipGamePlayedCountHandler() {
  if (!type_) return;
  for (std::string_view k : {key::playedGameCount, gameTypeInfo(*type_).playedCountKey})
    Prefs::SetInt(k, Prefs::GetInt(k) + 1);
}

// An unknown id changes nothing. Otherwise the scene name, the stored game type, gameType and
// type_ are all set together, so that they name the same game.
void GameController::checkAndSetChampionShipNextStage(int checkInt) {
  auto t = gameTypeForId(checkInt);
  if (!t) return;
  lastChampionshipGameSceneName = std::string(gameTypeName(*t));
  Prefs::SetString(key::gameType, lastChampionshipGameSceneName);
  gameType = lastChampionshipGameSceneName;
  type_ = t;
}

// Called by ChampionshipInGameHandler half a second after the points, when games are left.
void GameController::championShipNextGameStartingExecuter() { StartCoroutine("championShipNextGameStarting"); }

eng::Routine GameController::championShipNextGameStarting() {
  co_await eng::Wait(3.5);
  // Mode and count are read after the wait, by which time the handler has stored the lowered
  // count.
  auto k = nextGameKey(Prefs::GetInt(key::championshipMode), Prefs::GetInt(key::championshipMode_GameCount));
  if (!k) co_return;
  const int id = Prefs::GetInt(*k);
  // An id outside the table is no next game: the board stays, and the menu button leads on.
  if (!gameTypeForId(id)) {
    eng::Log::warning(eng::describe(*this) + ": stored \"" + std::string(*k) + "\" is " + std::to_string(id) +
                      ", no game id: no next game");
    co_return;
  }
  // This sets the scene name that the next line loads. The id was checked above, so the name
  // cannot be left over from an earlier game.
  checkAndSetChampionShipNextStage(id);
  eng::SceneManager::LoadScene(lastChampionshipGameSceneName);
}

}  // namespace game::match

/*
 * Scores a finished championship game and decides what follows.
 * GameController::championShipGameEnd calls handleCsStatementStatus, whose routine adds the
 * points, lowers the number of games left and then either asks the controller for the next game or
 * shows the final standings. Totals and count are kept in Prefs rather than in the component, so
 * they outlast the scene change between two games. The board and podium objects are looked up by
 * name each time they are needed.
 */
#include "game/match/championship_handler.h"

#include <algorithm>
#include <array>

#include "engine/media/animator.h"
#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"
#include "game/match/words.h"

namespace game::match {

using eng::Prefs;

namespace {
// Rows are in seat order, as every lookup uses seat - 1. The strings must equal the scene objects'
// names.
constexpr std::array<BoardSeat, 4> kBoard = {{
    {"cs_Player1_Name", "cs_Player1_Score", "Player_1"},
    {"cs_Player2_Name", "cs_Player2_Score", "Player_2"},
    {"cs_Player3_Name", "cs_Player3_Score", "Player_3"},
    {"cs_Player4_Name", "cs_Player4_Score", "Player_4"},
}};
constexpr int kWinPoints = 5;
constexpr int kDrawPoints = 2;
const eng::Vector3 kAway{10000, 10000, 10000};

// Goes from the podium object to its "SumoGuy" and then to an animator at or below it. Any missing
// link gives null, which setPodium ignores.
eng::Animator* podium(int seat) {
  eng::GameObject* player = eng::GameObject::Find(kBoard[static_cast<size_t>(seat - 1)].podium);
  eng::Transform* guy = player ? player->transform().Find("SumoGuy") : nullptr;
  return guy ? guy->gameObject().GetComponentInChildren<eng::Animator>(true) : nullptr;
}

void setPodium(int seat, std::string_view flag, bool on) {
  if (eng::Animator* a = podium(seat)) a->SetBool(flag, on);
}

// The score label shows the total and pops from five times its size.
void popScore(int seat, int total, eng::Color colour) {
  // The total must already be stored: this only shows the number it is given. The tween ends at
  // scale one, whatever scale the label had before.
  eng::GameObject* label = eng::GameObject::Find(kBoard[static_cast<size_t>(seat - 1)].score);
  if (!label) return;
  setLabelText(label, std::to_string(total));
  label->transform().setLocalScale(label->transform().localScale() * 5);
  setLabelColor(label, colour);
  eng::TweenScale::Begin(*label, 0.15f, eng::Vector3::one());
}

// A null text switches the label on with the words it already has.
void showLabel(std::string_view name, const std::string* text) {
  eng::GameObject* g = eng::GameObject::Find(name);
  setWidgetEnabled(g, true);
  if (text) setLabelText(g, *text);
}
}  // namespace

// The seat must be 1 to 4, as nothing checks it here. The reference points into a constant table
// and stays valid.
const BoardSeat& boardSeat(int seat) { return kBoard[static_cast<size_t>(seat - 1)]; }

void ChampionshipInGameHandler::registerMethods(eng::MethodTable& m) {
  m.method("setChampionshipEndGameTextLanguges", &ChampionshipInGameHandler::setChampionshipEndGameTextLanguges);
}

void ChampionshipInGameHandler::Start() {
  setChampionshipEndGameTextLanguges();
  // The controller is taken from this same object. If there is none, the points are still counted
  // but no next game is started.
  GC = GetComponent<GameController>();
}

void ChampionshipInGameHandler::setChampionshipEndGameTextLanguges() {
  setWinnerWords(_Wins, _Draw);
}

void ChampionshipInGameHandler::handleCsStatementStatus(std::string Winner, int pCount) {
  // The routine takes the name by value, so it owns its copy across the waits after this call has
  // returned.
  StartCoroutine(handleCsStatementStatusNum(std::move(Winner), pCount), "handleCsStatementStatusNum");
}

eng::Routine ChampionshipInGameHandler::handleCsStatementStatusNum(std::string Winner, int) {
  // With no games left to count, the call scores nothing and does not show the standings again.
  if (Prefs::GetInt(key::championshipMode_GameCount) <= 0) co_return;
  // Returns the stored sum, so the label shows exactly what was saved: a stored 7 and a win give
  // 12 in both places.
  auto addPoints = [](int seat, int points) {
    std::string_view k = key::championShipPlayerScores[static_cast<size_t>(seat - 1)];
    const int total = Prefs::GetInt(k) + points;
    Prefs::SetInt(k, total);
    return total;
  };
  // A colour name gives points to that seat alone, and the draw word gives them to all four. Any
  // other text adds no points, but the game is still counted below.
  if (auto colour = colorFromName(Winner)) {
    const int winner = seatOf(*colour);
    popScore(winner, addPoints(winner, kWinPoints), eng::Color::green());
    for (int seat = 1; seat <= 4; ++seat) setPodium(seat, seat == winner ? "Victory" : "Defeated", true);
  } else if (Winner == kDrawResult) {
    // Every seat draws, the ones not in play too.
    for (int seat = 1; seat <= 4; ++seat) {
      popScore(seat, addPoints(seat, kDrawPoints), eng::Color::white());
      setPodium(seat, "Defeated", true);
    }
  }
  // The test below uses the count from before this game was taken off. With 2 the stored value
  // becomes 1 and another game follows; with 1 it becomes 0 and the standings are shown.
  const int left = Prefs::GetInt(key::championshipMode_GameCount);
  Prefs::SetInt(key::championshipMode_GameCount, left - 1);
  if (left > 1) {
    co_await eng::Wait(0.5);
    // The lowered count has to be stored before this call, because the controller's routine picks
    // the next game's key from it.
    if (GC) GC->championShipNextGameStartingExecuter();
    showLabel("nextGameStartingText", nullptr);
    co_await eng::Wait(0.5);
    co_await eng::NextFrame();
    co_return;
  }
  finalStandings();
}

void ChampionshipInGameHandler::finalStandings() {
  std::array<int, 4> totals{};
  for (int seat = 1; seat <= 4; ++seat) {
    // Clears the green that the last game's winner got, so that in a tie only the leaders are
    // green.
    setLabelColor(eng::GameObject::Find(kBoard[static_cast<size_t>(seat - 1)].score), eng::Color::white());
    totals[static_cast<size_t>(seat - 1)] = Prefs::GetInt(key::championShipPlayerScores[static_cast<size_t>(seat - 1)]);
  }
  // After the loops leader is the last seat that has the best total, which is why it is used only
  // when leaders is 1. Totals of 12, 7, 12 and 2 give best 12 and leaders 2, so the tie branch
  // runs.
  int best = totals[0], leaders = 0, leader = 1;
  for (int t : totals) best = std::max(best, t);
  for (int seat = 1; seat <= 4; ++seat)
    if (totals[static_cast<size_t>(seat - 1)] == best) {
      ++leaders;
      leader = seat;
    }
  auto titleAway = [] {
    if (eng::GameObject* title = eng::GameObject::Find("champonshipText")) title->transform().setPosition(kAway);
  };
  if (leaders == 1) {
    for (int seat = 1; seat <= 4; ++seat) setPodium(seat, seat == leader ? "Victory" : "Defeated", true);
    // Takes the winner's name from the board label, where championShipGameEnd has put it, and adds
    // a space and the localized word.
    eng::GameObject* name = eng::GameObject::Find(kBoard[static_cast<size_t>(leader - 1)].name);
    auto* label = name ? name->GetComponent<eng::UILabel>() : nullptr;
    const std::string line = (label ? label->text() : std::string()) + " " + _Wins;
    showLabel("lastChampWinner", &line);
    titleAway();
  } else {
    // Every seat is first set as defeated, then each tied leader has that flag taken off and
    // "Victory" put on.
    for (int seat = 1; seat <= 4; ++seat) setPodium(seat, "Defeated", true);
    for (int seat = 1; seat <= 4; ++seat) {
      if (totals[static_cast<size_t>(seat - 1)] != best) continue;
      setPodium(seat, "Defeated", false);
      setPodium(seat, "Victory", true);
      setLabelColor(eng::GameObject::Find(kBoard[static_cast<size_t>(seat - 1)].score), eng::Color::green());
      showLabel("lastChampWinner", &_Draw);
      titleAway();
    }
  }
  // Runs for a single champion and for a tie alike, as both end the championship.
  if (eng::GameObject* menu = eng::GameObject::Find("menuButtonEndGame")) {
    slideLocal(menu, {0, -254, 0}, 0.9f, easeCurveIn);
    menu->transform().setLocalScale({1.32f, 1.32f, 1.32f});
    if (auto* b = menu->GetComponent<eng::UIButton>()) b->pressScale = eng::Vector3::one();
  }
}

}  // namespace game::match

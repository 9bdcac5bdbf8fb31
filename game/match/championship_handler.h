// The championship inside a match: this game's points on the board, the chain to the next
// game, and after the last game the final standings with the champion on the podium.
#pragma once

#include <string>

#include "engine/core/eng.h"
#include "engine/tween/curve.h"

namespace game::match {

class GameController;

class ChampionshipInGameHandler : public eng::Behaviour {
  ENG_COMPONENT(ChampionshipInGameHandler)

 public:
  eng::AnimationCurve easeCurveIn;
  eng::Ref<GameController> GC;
  std::string _Wins = "Wins";
  std::string _Draw = "Draw";

  static void registerMethods(eng::MethodTable& m);

  void Start() override;
  void setChampionshipEndGameTextLanguges();
  // Starts the points routine; `pCount` is not used.
  void handleCsStatementStatus(std::string Winner, int pCount);
  eng::Routine handleCsStatementStatusNum(std::string Winner, int pCount);

 private:
  void finalStandings();
};

// ---- the board and podium objects of seat 1-4 ----
struct BoardSeat {
  std::string_view name, score, podium;
};
const BoardSeat& boardSeat(int seat);

}  // namespace game::match

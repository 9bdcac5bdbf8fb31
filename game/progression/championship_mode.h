// The championship in the menu (on "Scene", beside the menu controller): its keys and their
// reset at every menu load, the draw of three random games, the picks of five chosen games,
// and the reveal of the games in playing order that leads to the first stage.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/eng.h"

namespace game::menu {
class MenuController;
}

namespace game::progression {

using ObjRef = eng::Ref<eng::GameObject>;

// ---- the championship keys ----
// 0 no championship, 1 three random games, 2 five chosen games.
inline constexpr int kRandomGamesMode = 1;
inline constexpr int kSelectableGamesMode = 2;
inline constexpr int kRandomGames = 3;
inline constexpr int kSelectableGames = 5;
// The first game's stored id, or nothing (logged, naming `who`) when it is outside 1 to 21.
std::optional<int> storedChampionshipGameId(int game, std::string_view who);

class ChampionshipMode : public eng::Behaviour {
  ENG_COMPONENT(ChampionshipMode)

  static void registerMethods(eng::MethodTable& m);

  // ---- editor values: the developer override of the games ----
  bool csTestMode = false;
  int csTestMode_Game_1 = 0, csTestMode_Game_2 = 0, csTestMode_Game_3 = 0;  // tile indexes
  int csSelectableTestMode_Game_1 = 1, csSelectableTestMode_Game_2 = 1, csSelectableTestMode_Game_3 = 1,
      csSelectableTestMode_Game_4 = 1, csSelectableTestMode_Game_5 = 1;  // game ids

  // ---- the menu and the picks ----
  eng::Ref<menu::MenuController> menuController;
  int csMaximumSelectableGameCount = kSelectableGames;
  int currentSelectableSelectedGameCounter = 0;
  int lastNumber = 0;                      // the previous draw, kept across draws
  std::vector<ObjRef> randomGameList;      // 3 reveal slots, each with a "csQuestionmarkText"
  std::vector<ObjRef> selectableGameList;  // 5 reveal slots
  std::vector<int> randBlockIds;           // the three draws, as tile indexes
  std::vector<int> selectableBlockIds;     // the picked game ids in picking order
  ObjRef championShipStartingObj;          // shown 1 s after the last reveal

  // ---- reveal delays (game seconds) ----
  float randGameWaitTimer_1 = 0.25f, randGameWaitTimer_2 = 1.0f, randGameWaitTimer_3 = 1.75f;
  float selectableGameWaitTimer_1 = 0.25f, selectableGameWaitTimer_2 = 0.5f, selectableGameWaitTimer_3 = 0.75f,
        selectableGameWaitTimer_4 = 1.0f, selectableGameWaitTimer_5 = 1.25f;

  // ---- the menu load: three draws, then the reset ----
  void Awake() override;

  // ---- the mode choice (the mode panel's two buttons) ----
  void Cs_1_Random();
  void Cs_2_Selectable();

  // ---- keys and picks ----
  void resetSelectableGamesMode();

  // ---- the draw and the reveals ----
  void startingRandomPicking();
  void startingSelectablePicking();
  eng::Routine randomGamesUIHandler_1();
  eng::Routine randomGamesUIHandler_2();
  eng::Routine randomGamesUIHandler_3();
  eng::Routine selectableGamesUIHandler_1();
  eng::Routine selectableGamesUIHandler_2();
  eng::Routine selectableGamesUIHandler_3();
  eng::Routine selectableGamesUIHandler_4();
  eng::Routine selectableGamesUIHandler_5();

 private:
  void chooseMode(int mode);
  // One draw by the rule: never the draw just before it.
  int drawTile();
  // Reveal k (1-based) of a mode: the game shown in its slot and its key written.
  eng::Routine reveal(int mode, int k);
  eng::GameObject* revealTile(int mode, int k);
};

// Tiles carry it: at start the object moves under the object named `thisUIObjName`,
// keeping its world position.
class H_ScrollListMenu : public eng::Behaviour {
  ENG_COMPONENT(H_ScrollListMenu)

  static void registerMethods(eng::MethodTable& m);

  std::string thisUIObjName;

  void Start() override;
  eng::Routine uiSliderAnchorer();
};

}  // namespace game::progression

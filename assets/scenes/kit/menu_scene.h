// The pieces of the menu scene, each building one area of the screen and setting the menu
// controller's fields for what it builds.
#pragma once

#include <string>

#include "engine/core/eng.h"
#include "game/menu/menu_controller.h"
#include "game/progression/level.h"


namespace assets::menu {

using game::menu::MenuController;
using game::menu::ObjList;
using game::menu::ObjRef;

struct MenuScene {
  game::menu::MenuController* mc = nullptr;
  eng::GameObject* scene = nullptr;  // "Scene", the controller's object
  eng::GameObject* ui = nullptr;     // "2D UI", the interface layer
  eng::GameObject* stage = nullptr;  // the 3D stage behind the tile list
  eng::GameObject* topGoldCoin = nullptr;  // the counter flying coins land on
};

// Shared by the areas that show the level or the purse again.
game::progression::Level::Display levelDisplay(eng::GameObject* holder, const std::string& suffix);
eng::GameObject* goldCounter(eng::GameObject* holder, int depth);

// Panel depths: later areas draw above earlier ones.
inline constexpr int kTilesDepth = 0;
inline constexpr int kPageDepth = 2;
inline constexpr int kBarDepth = 5;
inline constexpr int kPanelDepth = 10;
inline constexpr int kTopPanelDepth = 20;
inline constexpr int kGateDepth = 25;
inline constexpr int kQuitDepth = 30;
inline constexpr int kFlyingDepth = 35;
inline constexpr int kFadeDepth = 40;
// The strip above the tiles where the championship's and tournament's mode controls show.
inline constexpr float kPickControlsY = 266;

void buildMenuTopBar(MenuScene& m);
void buildMenuTiles(MenuScene& m);
void buildMenuGamePage(MenuScene& m);
void buildMenuSettingsPanels(MenuScene& m);
void buildMenuMatchPanels(MenuScene& m);
void buildMenuProgressionPanels(MenuScene& m);

}  // namespace assets::menu

// The per-player match settings of Tanks, Sumos and Combat as data: per game its panel,
// open flag and lock overlays; per page its quantity, slider, stored array, lock key, tab,
// the four players' slider holders and the save handler its sliders call.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "game/menu/menu_controller.h"

namespace game::menu {

struct SettingsPage {
  std::string_view quantity;  // holders are "set" + stem + player + quantity ("setTank1Speed")
  std::string_view slider;    // the holder's child slider ("tankSpeedBar")
  std::string_view arrayKey;  // the tuning array the page's sliders write
  std::string_view lockKey;   // 1 while the page is locked
  ObjRef MenuController::*tab;
  std::array<ObjRef MenuController::*, 4> holders;  // players 1-4
  std::string_view saveName;                         // the handler its sliders call by name
  void (MenuController::*boundSave)(eng::GameObject* slider);
};

struct SettingsGame {
  SettingsGameId id;
  std::string_view gameType;
  std::string_view stem;  // "Tank"
  ObjRef MenuController::*panel;
  bool MenuController::*flag;
  ObjList MenuController::*lockObjects;  // page n at n - 1
  std::span<const SettingsPage> pages;
};

std::span<const SettingsGame> settingsGames();
const SettingsGame& settingsGame(SettingsGameId id);

// ---- helpers ----
std::string holderName(const SettingsGame& game, const SettingsPage& page, int player);
// The holder's slider object, or null.
eng::GameObject* sliderOf(const ObjRef& holder, const SettingsPage& page);
// The value of the slider on the object (0.5 when there is none).
float sliderValue(eng::GameObject* slider);

}  // namespace game::menu

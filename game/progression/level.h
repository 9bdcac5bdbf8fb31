// The player's level and experience ("sonLevelDegeri", "sonXpDegeri"): the grant rule that
// turns experience into levels with a gold award at each rise, and the animated displays.
// One sits in the menu scene and one on every match scene's "_Scene".
#pragma once

#include <array>

#include "engine/core/eng.h"

namespace eng {
class UILabel;
class UIProgressBar;
}  // namespace eng

namespace game {
class MenuHost;
}

namespace game::progression {

// ---- stored values ----
inline constexpr int kFirstLevel = 1;
inline constexpr int kMaxLevel = 999;
inline constexpr float kFirstRunXp = 0.25f;
// More experience than this is no earned remainder: a bad value, read as this much.
inline constexpr float kMaxStoredXp = 100.0f;
// The level and experience as stored; bad values (kind, range, not finite) are logged and
// written back sane, so a counter never shows them and a rise never repeats without end.
int storedLevel();
float storedXp();

// ---- what a grant did ----
struct XpGrant {
  bool rose = false;
  int levelBefore = 0;  // the rise pays levelBefore x 100 gold
  float xpAfter = 0;
};
// Adds the amount and raises the level at most once (a remainder of 1 or more stays stored
// and rises at the next grant). Writes the keys; pays and plays nothing.
XpGrant applyXpGrant(float amount);
inline int levelUpGold(int levelBefore) { return levelBefore * 100; }

// ---- label texts ----
// "25/100" for 0.25: experience x 100 to the nearest whole number, halves away from zero.
std::string xpLabelText(float xp);

class Level : public eng::Behaviour {
  ENG_COMPONENT(Level)

  static void registerMethods(eng::MethodTable& m);

  // ---- displays: set 0 is levelText, levelTextShad, levelXpAmounth, levelXpAmounthShad,
  //      levelXpSlideObj; sets 1-4 are levelText1 ... levelXpSlideObj4 (menu scene only) ----
  struct Display {
    eng::Ref<eng::UILabel> levelText, levelTextShad, levelXpAmounth, levelXpAmounthShad;
    eng::Ref<eng::UIProgressBar> levelXpSlideObj;
  };
  static constexpr int kDisplaySets = 5;
  std::array<Display, kDisplaySets> displays;

  // ---- the controller that pays the rise and plays the sounds ----
  eng::Ref<MenuHost> menuController;  // menu path: the scene's menu controller (set in the scene)
  eng::Ref<eng::Behaviour> gameController;         // match path: the GameController on "_Scene"
  bool inGameLevelSystem = false;

  // ---- grants ----
  void xpHandler(float z);        // menu path
  void xpHandlerInGame(float z);  // match path
  eng::Routine xpHandlerNum(float Amounth);
  eng::Routine xpHandlerNumInGame(float Amounth);

  // ---- displays ----
  void LevelScreenUpdateCheck();  // labels and bars
  void LevelScreenUpdate();       // labels only

  void Awake() override;
  void Start() override;

 private:
  int activeSets() const;
  // Both grants: the rule at once, then the bars of the menu's five sets or the match's one.
  eng::Routine grant(float amount, bool inGame);
  void callGameController(const char* method, const eng::Arg& arg = {});
};

}  // namespace game::progression

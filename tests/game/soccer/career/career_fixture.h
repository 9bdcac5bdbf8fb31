// The soccer scene for the career tests: calls by the names the buttons use, goals on
// demand and the purse.
#pragma once

#include <string>

#include "game/core/prefs_keys.h"
#include "game/soccer/career/missions.h"
#include "game/soccer/career/open_box.h"
#include "tests/game/soccer/soccer_fixture.h"

namespace soccer_test {

class CareerScene : public SoccerScene {
 protected:
  // A control's call: the method by name on the behaviours of the named object.
  bool call(const char* object, const char* method, eng::Arg arg = {}) {
    eng::GameObject* g = eng::GameObject::Find(object);
    if (!g) return false;
    bool any = false;
    for (auto* b : g->GetComponents<eng::Behaviour>()) any |= b->CallByName(method, arg);
    return any;
  }
  bool callMain(const char* method, eng::Arg arg = {}) { return call("MainObj", method, std::move(arg)); }
  bool callMenu(const char* method, eng::Arg arg = {}) { return call("MainMenuButtonsPanel", method, std::move(arg)); }
  // The menu's road by the buttons' names, from the mode's start (none: the shop is open
  // already) to the kick-off.
  void roadToKickOff(const char* modeStart = nullptr) {
    if (modeStart) {
      ASSERT_TRUE(callMenu(modeStart));
    }
    ASSERT_TRUE(main->redCostimizeEnable);
    ASSERT_TRUE(callMenu("readyToGoMatchSettingsScreen"));
    ASSERT_TRUE(main->matchSettingsEnable);
    ASSERT_TRUE(callMenu("StartAfterMatchSettings"));
    runGame(1.5);  // the ball has stopped blinking
  }

  // One goal for the side, once the kick-off lets goals count again.
  void score(bool blue) {
    int& side = blue ? main->blueTeamScore : main->redTeamScore;
    const int before = side;
    ASSERT_TRUE(runUntil([&] { return main->canGoal && main->canAutTrig && !main->goalWidgetEnable; }, 12));
    runGame(0.3);
    putBall(blue ? InRedGoal : InBlueGoal);
    ASSERT_TRUE(runUntil([&] { return side == before + 1; }, 2));
  }
  // The side reaches the goal limit with its next goal; the match is decided after it.
  void decide(bool blueWins) {
    (blueWins ? main->blueTeamScore : main->redTeamScore) = main->goalThreshold - 1;
    score(blueWins);
    ASSERT_TRUE(runUntil([&] { return main->gameEndFlag; }, 8));
  }

  static int gold() { return eng::Prefs::GetInt(key::currentGold_); }
  static void setGold(int g) { eng::Prefs::SetInt(key::currentGold_, g); }
  game::soccer::Missions& missions() { return *game::soccer::findOn<game::soccer::Missions>(game::soccer::PluginName); }
  game::soccer::openBox& bags() { return *game::soccer::findOn<game::soccer::openBox>(game::soccer::PluginName); }
  void back() {
    engine->input().keyDown(eng::KeyCode::Escape);
    engine->step(1);
    engine->input().keyUp(eng::KeyCode::Escape);
    engine->step(1);
  }
};

}  // namespace soccer_test

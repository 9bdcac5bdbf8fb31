// The menu scene with its competition components at hand, and the steps that carry a
// competition into the Sumos scene and back: bounded runs in game time on a seeded engine.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/sumo_controller.h"
#include "game/progression/achievements.h"
#include "game/progression/championship_mode.h"
#include "game/progression/tournament_mode.h"
#include "tests/game/menu/menu_fixture.h"

namespace comptest {

class CompetitionTest : public menutest::MenuSceneTest {
 protected:
  // A store past the first-run language choice, so no onboarding panel opens.
  static void seasoned(eng::PrefsStore& s) { s.setInt(key::inFirstLanguageSelected, 1); }
  void SetUp() override { start(&CompetitionTest::seasoned); }
  template <class F>
  void startWith(F&& prepare) {
    start([&](eng::PrefsStore& s) {
      seasoned(s);
      prepare(s);
    });
  }

  // ---- the menu's parts ----
  game::progression::ChampionshipMode& cs() { return *mc().GetComponent<game::progression::ChampionshipMode>(); }
  game::progression::TournamentMode& tm() { return *mc().GetComponent<game::progression::TournamentMode>(); }
  game::progression::Achievements& cups() { return *mc().achievements; }
  eng::GameObject* tile(int gameId) {
    return mc().championshipPlayableGamesList[static_cast<size_t>(gameId - 1)].get();
  }
  static std::string text(eng::GameObject* g) {
    auto* l = g ? g->GetComponent<eng::UILabel>() : nullptr;
    return l ? l->text() : std::string("<no label>");
  }
  static std::string text(const eng::Ref<eng::GameObject>& g) { return text(g.get()); }
  std::string childText(eng::GameObject* g, const std::string& path) {
    eng::Transform* t = g ? g->transform().Find(path) : nullptr;
    return t ? text(&t->gameObject()) : std::string("<none>");
  }
  int stored(std::string_view k) { return store().getInt(k); }
  int gold() { return stored(key::currentGold_); }

  // Steps until the condition holds or the game clock passes the bound; true if it held.
  bool runUntil(const std::function<bool()>& done, double maxGameSeconds) {
    const double until = eng::Time::time() + maxGameSeconds;
    while (eng::Time::time() < until) {
      if (done()) return true;
      engine->step();
    }
    return done();
  }
  std::string activeScene() { return eng::SceneManager::GetActiveScene().name; }
  bool sceneIs(const std::string& name) { return activeScene() == name; }

  // ---- inside a Sumos match ----
  game::match::GameController* match() { return eng::FindObjectOfType<game::match::GameController>(); }
  game::onebutton::SumoController& sumo(int seat) {
    auto* s = match()->pawns(game::match::PawnFamily::Sumo)[static_cast<size_t>(seat - 1)];
    return *static_cast<game::onebutton::SumoController*>(s);
  }
  // Plays the match to its end: at every round the seats in play other than `winner` leave
  // the ring, as a push out of "ColSphere" does.
  void winSumos(int winner) {
    game::match::GameController& gc = *match();
    ASSERT_TRUE(runUntil([&] { return gc.GAMESTARTED_; }, 5));
    const int seats = gc.playerCount == 1 ? 4 : gc.playerCount;
    for (int round = 0; round < 5 && !gc.sumoGameOver; ++round) {
      const int before = gc.sumoRoundCount;
      for (int seat = 1; seat <= seats; ++seat)
        if (seat != winner && sumo(seat).sumoActive) sumo(seat).DestroyTank();
      ASSERT_TRUE(
          runUntil([&] { return gc.sumoGameOver || (gc.sumoRoundCount != before && sumo(winner).sumoActive); }, 3));
    }
    ASSERT_TRUE(gc.sumoGameOver);
  }
};

}  // namespace comptest

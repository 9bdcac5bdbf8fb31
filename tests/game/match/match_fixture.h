// A match scene on a headless engine at the fixed step with a seeded random source: the
// hand-off keys a menu launch writes, the scene loaded by name, and runs bounded in game time.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/media/audio.h"
#include "engine/services/ads.h"
#include "engine/ui/ui_module.h"
#include "game/core/prefs_defaults.h"
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/sumo_controller.h"
#include "tests/fixtures/engine_fixture.h"

namespace matchtest {

struct HandOff {
  std::string gameType = "Sumos";
  int players = 1;
  int championship = 0;
  int tournament = 0;
};

inline HandOff withPlayers(int n) {
  HandOff h;
  h.players = n;
  return h;
}

class MatchTest : public ::testing::Test {
 protected:
  void TearDown() override { engine.reset(); }

  // A fresh engine with the scenes registered and the keys written, before any load.
  void boot(uint64_t seed = 7, bool devKeys = false) {
    eng::EngineConfig cfg;
    cfg.seed = seed;
    cfg.devKeys = devKeys;
    engine = std::make_unique<eng::Engine>(cfg);
    assets::registerScenes(engine->registry());
  }
  void handOff(const HandOff& h) {
    auto& p = engine->prefs();
    p.setString(key::gameType, h.gameType);
    p.setInt(key::playerCount, h.players);
    p.setInt(key::isMultiplayer_, 0);
    p.setInt(key::championshipMode, h.championship);
    p.setInt(key::tournamentMode, h.tournament);
  }
  // Boots, writes the hand-off and loads its scene.
  game::match::GameController& start(const HandOff& h = {}, uint64_t seed = 7) {
    boot(seed);
    handOff(h);
    EXPECT_TRUE(engine->loadSceneNow(h.gameType));
    return controller();
  }
  // The same after the menu's start has written its defaults (the bots' waits and level).
  game::match::GameController& startAfterMenu(const HandOff& h, bool devKeys = false) {
    boot(7, devKeys);
    applyMenuStartDefaults(engine->prefs(), "other", false);
    handOff(h);
    EXPECT_TRUE(engine->loadSceneNow(h.gameType));
    return controller();
  }
  // A championship game of the mode with that many games still to play, on seed 7.
  game::match::GameController& startChampionship(int mode, int gamesLeft) {
    boot();
    HandOff h;
    h.championship = mode;
    handOff(h);
    engine->prefs().setInt(key::championshipMode_GameCount, gamesLeft);
    return reload();
  }
  // Loads the hand-off's scene again, keeping the store.
  game::match::GameController& reload(const std::string& scene = "Sumos") {
    EXPECT_TRUE(engine->loadSceneNow(scene));
    return controller();
  }
  // The controller held weakly: it reads null once a load has replaced its scene. A new
  // controller may take the freed address, so addresses never tell a reload.
  static eng::Ref<game::match::GameController> watch(game::match::GameController& gc) { return {&gc}; }
  game::match::GameController& controller() {
    auto* gc = eng::FindObjectOfType<game::match::GameController>();
    if (!gc) throw std::runtime_error("no match controller in the scene");
    return *gc;
  }
  float gameTime() const { return eng::Time::time(); }
  // Steps frames until the condition holds or the game clock passes the bound; true if it held.
  bool runUntil(const std::function<bool()>& done, double maxGameSeconds) {
    return fixtures::runUntil(*engine, done, maxGameSeconds);
  }
  void runFor(double gameSeconds) {
    runUntil([] { return false; }, gameSeconds);
  }
  int storedInt(std::string_view k) const { return engine->prefs().getInt(k); }
  // The Sumos wrestler of seat 1-4.
  game::onebutton::SumoController& sumo(int seat) {
    auto* s = controller().pawns(game::match::PawnFamily::Sumo)[static_cast<size_t>(seat - 1)];
    return *static_cast<game::onebutton::SumoController*>(s);
  }
  // How often a clip has been played so far.
  int playsOf(std::string_view clip) {
    return static_cast<int>(engine->module<eng::AudioModule>().recorder()->playsOf(clip).size());
  }
  // The pawn of seat 1-4 of a family, as its own class.
  template <class P>
  P& pawnAs(game::match::PawnFamily f, int seat) {
    return *static_cast<P*>(controller().pawns(f)[static_cast<size_t>(seat - 1)]);
  }
  // The one result banner slid in ("BlueWins" ... "DrawWins"), or "" for none or several.
  static std::string bannerShown() {
    std::string shown;
    int count = 0;
    for (const char* b : {"BlueWins", "RedWins", "GreenWins", "YellowWins", "DrawWins"})
      if (eng::GameObject* g = eng::GameObject::Find(b); g && std::fabs(g->transform().localPosition().y - 224) < 0.5f) {
        shown = b;
        ++count;
      }
    return count == 1 ? shown : "";
  }
  // A finger on that point in UI units through the touch routing, where the topmost touch area
  // under it takes it: down for a frame, then up.
  void touchAt(eng::Vector2 ui) {
    const eng::Vector2 px = eng::uiToWindow(engine->module<eng::UIModule>().letterbox(), ui);
    engine->input().pointerDown(0, px);
    engine->step(1);
    engine->input().pointerUp(0, px);
    engine->step(1);
  }
  // The middle of an active object, in UI units.
  static eng::Vector2 centreOf(const char* name) {
    eng::GameObject* g = eng::GameObject::Find(name);
    if (!g) throw std::runtime_error(std::string("no active object named ") + name);
    const eng::Vector3 p = g->transform().position();
    return {p.x, p.y};
  }
  // Runs until "GO" has started the match.
  void untilGo() { ASSERT_TRUE(runUntil([this] { return controller().GAMESTARTED_; }, 5)); }
  // Seat out of the ring, as leaving "ColSphere" does.
  void knockOut(int seat) { sumo(seat).DestroyTank(); }
  const std::vector<eng::Ads::ShowRecord>& adShows() { return engine->module<eng::Ads>().shows(); }
  int interstitials() {
    int n = 0;
    for (auto& s : adShows()) n += s.placement == "interstitial";
    return n;
  }

  std::unique_ptr<eng::Engine> engine;
};

}  // namespace matchtest

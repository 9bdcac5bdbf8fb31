// The one-button match scenes on a headless engine: the menu's start values and a hand-off
// written as a menu launch would, the scene loaded, and the pawns of the game at hand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/core/prefs_defaults.h"
#include "game/minigames/onebutton/combat_controller.h"
#include "game/minigames/onebutton/knockout_controller.h"
#include "game/minigames/onebutton/tank_controller.h"
#include "tests/game/match/match_fixture.h"

namespace onebuttontest {

using game::match::GameController;
using game::match::PawnFamily;

// What a launch may set besides the game and the player count.
struct Options {
  std::string map_;  // Tanks and Combat: "1" .. "6"; empty keeps the first-run "1"
  uint64_t seed_ = 7;
  bool devKeys_ = false;
  std::function<void(eng::PrefsStore&)> before_;  // more keys, written last
  Options& map(std::string m) {
    map_ = std::move(m);
    return *this;
  }
  Options& devKeys(bool on) {
    devKeys_ = on;
    return *this;
  }
  Options& before(std::function<void(eng::PrefsStore&)> f) {
    before_ = std::move(f);
    return *this;
  }
};

class OneButtonTest : public matchtest::MatchTest {
 protected:
  // The menu has run once (bot waits, maps, tuning), then launches the game.
  GameController& launch(const std::string& gameType, int players = 1) { return launch(gameType, players, Options()); }
  GameController& launch(const std::string& gameType, int players, const Options& o) {
    eng::EngineConfig cfg;
    cfg.seed = o.seed_;
    cfg.devKeys = o.devKeys_;
    engine.reset();  // the last scene goes first: its held buttons let go of their pawns
    engine = std::make_unique<eng::Engine>(cfg);
    assets::registerScenes(engine->registry());
    applyMenuStartDefaults(engine->prefs(), "other", false);
    handOff({gameType, players});
    if (!o.map_.empty()) {
      engine->prefs().setString(key::tankGameMap, o.map_);
      engine->prefs().setString(key::combatGameMap, o.map_);
    }
    if (o.before_) o.before_(engine->prefs());
    EXPECT_TRUE(engine->loadSceneNow(gameType));
    engine->step(1);
    return controller();
  }
  template <class P>
  P& pawn(PawnFamily f, int seat) {
    return *static_cast<P*>(controller().pawns(f)[static_cast<size_t>(seat - 1)]);
  }
  game::onebutton::TankController& tank(int seat) { return pawn<game::onebutton::TankController>(PawnFamily::Tank, seat); }
  game::onebutton::WarShipController& ship(int seat) {
    return pawn<game::onebutton::WarShipController>(PawnFamily::WarShip, seat);
  }
  game::onebutton::CombatController& fighter(int seat) {
    return pawn<game::onebutton::CombatController>(PawnFamily::Combat, seat);
  }
  game::onebutton::KnockOutController& player(int seat) {
    return pawn<game::onebutton::KnockOutController>(PawnFamily::KnockOut, seat);
  }
  // Plays of the clip with that recipe name so far.
  size_t plays(std::string_view clip) { return engine->module<eng::AudioModule>().recorder()->playsOf(clip).size(); }
  // The shell that left a barrel last: the newest free "TankBullet".
  eng::GameObject* flyingShell() {
    eng::GameObject* found = nullptr;
    for (auto* s : eng::FindObjectsOfType<game::onebutton::Shell>())
      if (s->gameObject().activeInHierarchy() && !s->transform().parent()) found = &s->gameObject();
    return found;
  }
  // The banner that slid in (to y = 224), or "" when none or several did.
  std::string banner() {
    std::string shown;
    for (const char* b : {"BlueWins", "RedWins", "GreenWins", "YellowWins", "DrawWins"})
      if (eng::GameObject* g = eng::GameObject::Find(b); g && std::fabs(g->transform().localPosition().y - 224) < 0.5f) {
        if (!shown.empty()) return "";
        shown = b;
      }
    return shown;
  }
};

// A collision report naming `other` as the other party, as the physics world sends it.
inline eng::Collision touching(eng::GameObject& other) {
  eng::Collision c;
  c.otherObject_ = &other;
  c.other_ = other.GetComponent<eng::Collider>();
  c.otherBody_ = other.GetComponent<eng::Rigidbody>();
  return c;
}

}  // namespace onebuttontest

// Gold grants in the menu: the purse is credited at the call, the counters show it when the
// coins land and pop, the coins, sounds and confetti follow, and nothing is lost when the
// scene ends mid-flight. Also the counter's coin and the purse's sane reads.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "engine/media/particles.h"
#include "engine/ui/widgets.h"
#include "game/progression/gold_animation.h"
#include "game/progression/gold_flyin.h"
#include "game/progression/gold_purse.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

using game::progression::GoldAnimation;

class GoldGrantTest : public menutest::MenuSceneTest {
 protected:
  void SetUp() override {
    start();
    runGame(1.0);  // the counters have settled on the first-run purse
  }
  eng::UILabel* topLabel() { return find("GoldBar")->transform().Find("goldLabel")->gameObject().GetComponent<eng::UILabel>(); }
  int flyingCoins() {
    int n = 0;
    engine->visitAll(false, [&](eng::GameObject& g) {
      n += g.name == "FlyingCoin(Clone)";
      return true;
    });
    return n;
  }
  int confetti() {
    int n = 0;
    engine->visitAll(false, [&](eng::GameObject& g) {
      n += g.name == "Particle_Confetti_DailyRewClaimed(Clone)";
      return true;
    });
    return n;
  }
};

TEST_F(GoldGrantTest, TheStoreHasItAtTheCallAndTheCountersWhenTheCoinsLand) {
  int before = store().getInt("currentGold_");
  ASSERT_EQ(topLabel()->text(), std::to_string(before));
  mc().goldVerExternal(100);
  EXPECT_EQ(store().getInt("currentGold_"), before + 100);
  EXPECT_EQ(confetti(), 1);
  runGame(0.2);
  EXPECT_EQ(topLabel()->text(), std::to_string(before));  // still flying
  EXPECT_EQ(plays("bigWinGoldSound"), 1);                 // the second member's step
  runGame(0.1);
  EXPECT_EQ(topLabel()->text(), std::to_string(before + 100));
  EXPECT_EQ(plays("bigWinGoldSound"), 2);
  EXPECT_NEAR(topLabel()->transform().localScale().x, 4.0f, 1.0f);  // the pop, shrinking back
  int most = 0;
  for (int i = 0; i < 120; ++i) {
    engine->step();
    most = std::max(most, flyingCoins());
  }
  EXPECT_EQ(plays("newCupOpens"), 1);
  EXPECT_NEAR(topLabel()->transform().localScale().x, 1.0f, 1e-3f);
  EXPECT_GT(most, 16);   // both members' coins in the air together
  runGame(2.0);
  EXPECT_EQ(flyingCoins(), 0);  // each lives one second
  // Every counter of the menu shows the same purse.
  for (const auto& g : mc().goldTextObjects)
    EXPECT_EQ(g->transform().parent()->Find("goldLabel")->gameObject().GetComponent<eng::UILabel>()->text(),
              std::to_string(before + 100));
}

TEST_F(GoldGrantTest, NoGoldOrAnotherEffectStillFliesButPopsNothingOrPlaysNothing) {
  struct Case {
    int gold, effect, bigWins;
  };
  for (Case c : {Case{0, 0, 2}, Case{30, 3, 0}}) {
    SCOPED_TRACE(c.effect);
    engine->module<eng::AudioModule>().recorder()->clear();
    int before = store().getInt("currentGold_");
    mc().GoldVer(c.gold, {}, {0, 300, 0}, 4, c.effect);
    runGame(0.3);
    EXPECT_EQ(store().getInt("currentGold_"), before + c.gold);
    EXPECT_EQ(plays("bigWinGoldSound"), c.bigWins);
    EXPECT_GT(flyingCoins(), 0);
    if (c.gold == 0) { EXPECT_FLOAT_EQ(topLabel()->transform().localScale().x, 1.0f); }
    runGame(2.0);
  }
}

TEST_F(GoldGrantTest, GoldCreditedMidFlightSurvivesTheSceneEnding) {
  int before = store().getInt("currentGold_");
  mc().goldVerExternal(250);
  engine->step();
  ASSERT_TRUE(eng::SceneManager::LoadScene(0));  // the menu loads again before the coins land
  engine->step();
  engine->step();
  EXPECT_EQ(store().getInt("currentGold_"), before + 250);
  EXPECT_EQ(game::progression::goldInFlight(), 0);
  runGame(0.5);
  EXPECT_EQ(topLabel()->text(), std::to_string(before + 250));
}

TEST_F(GoldGrantTest, TheDeveloperKeysActOnlyWithTheirOption) {
  for (bool keys : {false, true}) {
    SCOPED_TRACE(keys);
    devKeys = keys;
    start();
    int gold = store().getInt("currentGold_");
    float xp = store().getFloat("sonXpDegeri");
    pressKey(eng::KeyCode::G);
    EXPECT_EQ(store().getInt("currentGold_"), gold + (keys ? 1000 : 0));
    EXPECT_FLOAT_EQ(store().getFloat("sonXpDegeri"), xp + (keys ? 0.25f : 0.0f));
    // C empties the store and starts the menu again, which writes the first-run values anew.
    store().setInt("currentGold_", 777);
    store().setString("localUsername_Player1", "Kept?");
    pressKey(eng::KeyCode::C);
    engine->step();
    EXPECT_EQ(store().getInt("currentGold_"), keys ? 50 : 777);
    EXPECT_EQ(store().getString("localUsername_Player1"), keys ? "Player-1" : "Kept?");
  }
}

// ---- the counter and the purse ----

TEST_F(GoldGrantTest, TheCoinTurnsThroughItsEightFramesAndAnAnimOnlyCounterKeepsItsLabel) {
  auto* coin = mc().goldTextObjects[1]->GetComponent<eng::UISprite>();
  std::string seen;
  for (int i = 0; i < 120; ++i) {
    engine->step();
    if (seen.empty() || seen.substr(seen.size() - 5) != coin->spriteName) seen += coin->spriteName;
  }
  EXPECT_NE(seen.find("gold1gold2gold3gold4gold5gold6gold7gold8gold1"), std::string::npos) << seen;

  auto* counter = mc().goldTextObjects[1]->GetComponent<GoldAnimation>();
  counter->onlyAnim = true;
  topLabel()->setText("kept");
  counter->GoldTextUpdate();
  EXPECT_EQ(topLabel()->text(), "kept");
}

TEST(PurseTest, BadStoredGoldReadsSaneAndCreditsNeverOverflow) {
  eng::Engine engine;
  struct Case {
    const char* what;
    void (*put)();
    int reads;
  };
  const Case cases[] = {
      {"negative", [] { eng::Prefs::SetInt("currentGold_", -40); }, 0},
      {"above the top", [] { eng::Prefs::SetInt("currentGold_", 2'000'000'000); }, game::progression::kMaxGold},
      {"text", [] { eng::Prefs::SetString("currentGold_", "lots"); }, 0},
      {"a fraction", [] { eng::Prefs::SetFloat("currentGold_", 12.5f); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.put();
    eng::Log::Capture cap;
    EXPECT_EQ(game::progression::purseGold(), c.reads);
    EXPECT_TRUE(cap.contains("currentGold_"));
  }
  eng::Prefs::SetInt("currentGold_", game::progression::kMaxGold - 5);
  game::progression::creditGold(100);
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), game::progression::kMaxGold);
  game::progression::creditGold(-10);
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), game::progression::kMaxGold);
  EXPECT_FALSE(game::progression::spendGold(game::progression::kMaxGold + 1));
  EXPECT_TRUE(game::progression::spendGold(game::progression::kMaxGold));
  EXPECT_EQ(eng::Prefs::GetInt("currentGold_"), 0);
}

// A saved purse the menu shows: a number in another form (text, a whole real) is the player's
// gold and is saved again as a number; a value that cannot be read shows as none and stays in
// the save, said once, until the player's own gold changes it, and then is kept aside.
class SavedPurseTest : public menutest::MenuSceneTest {
 protected:
  void SetUp() override {}
  // The first column of the first row of a query on the save ("" when none).
  static std::string saved(const fixtures::TempDir& dir, const char* sql) {
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / "prefs.db").c_str(), &db);
    sqlite3_stmt* st = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
  }
  // The purse's row: "kind type value".
  static std::string savedRow(const fixtures::TempDir& dir) {
    return saved(dir, "SELECT kind || ' ' || typeof(value) || ' ' || value FROM prefs WHERE key = 'currentGold_'");
  }
  // The purse's value kept in prefs_unreadable.
  static std::string keptAside(const fixtures::TempDir& dir) {
    return saved(dir, "SELECT value FROM prefs_unreadable WHERE key = 'currentGold_'");
  }
  eng::UILabel* topLabel() { return find("GoldBar")->transform().Find("goldLabel")->gameObject().GetComponent<eng::UILabel>(); }
};

TEST_F(SavedPurseTest, APurseSavedAsTextShowsItsGoldAndOneThatCannotBeReadIsKept) {
  struct Case {
    const char* what;
    void (*put)(eng::PrefsStore&);
    const char* shown;
    const char* rowAfter;
  };
  const Case cases[] = {
      {"text", [](eng::PrefsStore& s) { s.setString("currentGold_", "777"); }, "777", "int integer 777"},
      {"text with a space", [](eng::PrefsStore& s) { s.setString("currentGold_", " 777"); }, "777", "int integer 777"},
      {"text with a plus", [](eng::PrefsStore& s) { s.setString("currentGold_", "+777"); }, "777", "int integer 777"},
      {"a whole float", [](eng::PrefsStore& s) { s.setFloat("currentGold_", 777.0f); }, "777", "int integer 777"},
      {"no number", [](eng::PrefsStore& s) { s.setString("currentGold_", "777 gold"); }, "0", "string text 777 gold"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fixtures::TempDir dir;
    {
      eng::PrefsStore save((dir.path() / "prefs.db").string());
      save.setInt("firstOpenforDailyRew", 1);  // an install that has played
      c.put(save);
      ASSERT_TRUE(save.flush());
    }
    dataDir = dir.str();
    eng::Log::Capture cap;
    start();
    runGame(2.0);
    EXPECT_EQ(topLabel()->text(), c.shown);
    ASSERT_TRUE(store().flush());
    EXPECT_EQ(savedRow(dir), c.rowAfter);
    int lines = 0;
    for (const auto& line : cap.lines()) lines += line.text.find("currentGold_") != std::string::npos;
    EXPECT_EQ(lines, 1) << "said once";
    // The player's gold changes it: from then on it is a number.
    mc().goldVerExternal(100);
    ASSERT_TRUE(store().flush());
    const bool unreadable = std::string(c.shown) == "0";
    EXPECT_EQ(savedRow(dir), std::string("int integer ") + (unreadable ? "100" : "877"));
    EXPECT_EQ(keptAside(dir), unreadable ? "777 gold" : "");
    engine.reset();
  }
}

// Menu and match coins share these paths: each runs from the origin through its bends to
// the target, with no stray stop on the way.
TEST(FlyInPathTest, EveryPathRunsFromTheOriginThroughItsBendsToTheTarget) {
  eng::Engine engine;
  struct Case {
    int k;
    size_t points;         // with the origin and the target
    eng::Vector3 lastBend;  // the fixed bend before the target, or the random one's centre
  };
  const Case cases[] = {
      {0, 4, {180, 290, 0}},  {1, 5, {175, 260, 0}}, {2, 5, {110, 270, 0}}, {3, 5, {175, -260, 0}},
      {4, 4, {180, -290, 0}}, {5, 3, {70, 70, 0}},   {6, 3, {100, 0, 0}},   {7, 4, {320, 0, 0}},
  };
  const eng::Vector3 target{500, 300, 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k);
    for (int draw = 0; draw < 20; ++draw) {
      std::vector<eng::Vector3> p = game::progression::flyInPath(c.k, target);
      ASSERT_EQ(p.size(), c.points);
      EXPECT_EQ(p.front().x, 0);
      EXPECT_EQ(p.front().y, 0);
      EXPECT_EQ(p.back().x, 500);
      EXPECT_EQ(p.back().y, 300);
      EXPECT_EQ(p.back().z, 0);  // the target's z is dropped
      const eng::Vector3& bend = p[p.size() - 2];
      EXPECT_NEAR(bend.x, c.lastBend.x, 10.01f);
      EXPECT_NEAR(bend.y, c.lastBend.y, 10.01f);
    }
  }
}

}  // namespace

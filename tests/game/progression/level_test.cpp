// The level and experience: the grant rule (one rise a grant, the old level x 100 gold),
// the first-run values and labels, bad stored values, and the two paths that pay a rise.
#include "game/progression/level.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/progression/gold_purse.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

using game::progression::applyXpGrant;

// Checks experience and levels at three depths: the grant function on stored values alone, the
// Level component in the menu scene, and the same component in a match scene with a recording
// GameController. The state they share is the stored experience, level and gift count, which tests
// write before a grant and read back after it. Experience counts in full bars, so 1.0 is one
// level's worth. Payment and storage are checked right after the call, while the bars need frames
// to catch up.
struct GrantCase {
  const char* what;
  float startXp;
  int startLevel;
  std::vector<float> grants;
  int risesAfter;       // grants before the level first rises (0: it never does)
  int levelAfter;
  // May exceed 1, since a grant takes off one full bar at most and the rest waits for the next
  // grant.
  float xpAfter;
  const char* label;
};

class GrantRuleTest : public fixtures::EngineTest {};

TEST_F(GrantRuleTest, OneRiseAGrantPaysTheOldLevelAndKeepsTheRemainder) {
  // The first row adds 0.05 fifteen times to 0.25, and such float sums need not land exactly on 1,
  // yet the fifteenth grant must rise. In the fifth row 2.3 leaves 1.3 at level 2, then a grant of
  // 0 leaves 0.3 at level 3.
  const GrantCase cases[] = {
      {"fifteen matches from the first run", 0.25f, 1, std::vector<float>(15, 0.05f), 15, 2, 0.0f, "0/100"},
      {"fourteen are not enough", 0.25f, 1, std::vector<float>(14, 0.05f), 0, 1, 0.95f, "95/100"},
      {"landing exactly on a full bar", 0.25f, 3, {0.75f}, 1, 4, 0.0f, "0/100"},
      {"a big grant rises once and keeps 1.3", 0.0f, 1, {2.3f}, 1, 2, 1.3f, "130/100"},
      {"the kept remainder rises at the next grant, even of 0", 0.0f, 1, {2.3f, 0.0f}, 1, 3, 0.3f, "30/100"},
      {"the top level stays the top", 0.5f, game::progression::kMaxLevel, {0.6f}, 1,
       game::progression::kMaxLevel, 0.1f, "10/100"},
  };
  for (const GrantCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All three values are rewritten for each case, so nothing carries over from the case before.
    eng::Prefs::SetFloat("sonXpDegeri", c.startXp);
    eng::Prefs::SetInt("sonLevelDegeri", c.startLevel);
    eng::Prefs::SetInt("currentGiftCount", 1);
    int firstRise = 0, rises = 0, paid = 0;
    for (size_t i = 0; i < c.grants.size(); ++i) {
      auto g = applyXpGrant(c.grants[i]);
      if (!g.rose) continue;
      ++rises;
      // Counted from 1, which leaves 0 free to mean that no rise happened.
      if (!firstRise) firstRise = static_cast<int>(i) + 1;
      paid += game::progression::levelUpGold(g.levelBefore);
    }
    EXPECT_EQ(firstRise, c.risesAfter);
    EXPECT_EQ(eng::Prefs::GetInt("sonLevelDegeri"), c.levelAfter);
    // Each rise adds a gift, even at the top level where the level itself no longer moves.
    EXPECT_EQ(eng::Prefs::GetInt("currentGiftCount"), 1 + rises);
    EXPECT_NEAR(eng::Prefs::GetFloat("sonXpDegeri"), c.xpAfter, 1e-5f);
    EXPECT_EQ(game::progression::xpLabelText(eng::Prefs::GetFloat("sonXpDegeri")), c.label);
    int expectedPaid = 0;
    // Works out the payment separately by walking the levels: two rises from level 1 give 100 +
    // 200 = 300. At the top the level stays put, so a rise there pays the top level's amount.
    for (int l = c.startLevel, r = 0; r < rises; ++r, l = std::min(l + 1, game::progression::kMaxLevel))
      expectedPaid += l * 100;
    EXPECT_EQ(paid, expectedPaid);
  }
}

TEST(XpLabelTest, ShowsHundredthsRoundedHalfAwayFromZero) {
  struct Case {
    float xp;
    const char* label;
  };
  // 0.125 is exact in binary, so 12.5 is a true tie and goes up to 13. 0.995 already reads 100/100
  // although the bar is not yet full.
  for (Case c : {Case{0.25f, "25/100"}, Case{0.125f, "13/100"}, Case{0.004f, "0/100"}, Case{0.995f, "100/100"},
                 Case{1.3f, "130/100"}, Case{0.0f, "0/100"}})
    EXPECT_EQ(game::progression::xpLabelText(c.xp), c.label) << c.xp;
}

TEST_F(GrantRuleTest, BadStoredLevelsAndExperienceReadSaneAndNeverRiseWithoutEnd) {
  struct Bad {
    const char* what;
    void (*put)();
    int level;
    float xp;
  };
  const Bad cases[] = {
      {"level 0", [] { eng::Prefs::SetInt("sonLevelDegeri", 0); }, 1, 0.25f},
      {"level 10000", [] { eng::Prefs::SetInt("sonLevelDegeri", 10000); }, game::progression::kMaxLevel, 0.25f},
      {"level as text", [] { eng::Prefs::SetString("sonLevelDegeri", "seven"); }, 1, 0.25f},
      {"infinite experience",
       [] { eng::Prefs::SetFloat("sonXpDegeri", std::numeric_limits<float>::infinity()); }, 3, 0.0f},
      {"negative experience", [] { eng::Prefs::SetFloat("sonXpDegeri", -4.0f); }, 3, 0.0f},
      {"huge experience", [] { eng::Prefs::SetFloat("sonXpDegeri", 1e30f); }, 3, game::progression::kMaxStoredXp},
      {"experience as an integer", [] { eng::Prefs::SetInt("sonXpDegeri", 5); }, 3, 0.0f},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.what);
    // A good baseline goes in first, so each case spoils one value and the other must read back
    // unchanged.
    eng::Prefs::SetInt("sonLevelDegeri", 3);
    eng::Prefs::SetFloat("sonXpDegeri", 0.25f);
    b.put();
    // Starts after the writes, so it holds only what the two reads log.
    eng::Log::Capture cap;
    EXPECT_EQ(game::progression::storedLevel(), b.level);
    EXPECT_FLOAT_EQ(game::progression::storedXp(), b.xp);
    EXPECT_TRUE(cap.contains("sonLevelDegeri") || cap.contains("sonXpDegeri"));
    // Repaired once: a second read says nothing.
    cap.clear();
    game::progression::storedLevel();
    game::progression::storedXp();
    EXPECT_EQ(cap.count(eng::LogLevel::Warning), 0);
    // Grants from there end: each rises at most once and the bar runs out.
    int rises = 0;
    // A grant of 0 only uses up stored experience, one bar at a time. The limit of 200 stops the
    // loop if a grant took nothing off, and the next check then fails. Cases that read back below
    // 1 skip the loop.
    for (int i = 0; i < 200 && eng::Prefs::GetFloat("sonXpDegeri") >= 1.0f; ++i) rises += applyXpGrant(0).rose;
    EXPECT_LT(eng::Prefs::GetFloat("sonXpDegeri"), 1.0f);
    EXPECT_LE(rises, static_cast<int>(game::progression::kMaxStoredXp));
  }
}

// ---- the component in the menu scene ----

class LevelInMenuTest : public menutest::MenuSceneTest {
 protected:
  game::progression::Level& level() { return *mc().levelSystem; }
  // An unset label yields a visible marker, so the comparison fails instead of dereferencing null.
  std::string text(const eng::Ref<eng::UILabel>& l) { return l ? l->text() : "<none>"; }
};

TEST_F(LevelInMenuTest, TheFirstRunShowsLevelOneAndAQuarterBar) {
  EXPECT_EQ(store().getInt("sonLevelDegeri"), 1);
  EXPECT_FLOAT_EQ(store().getFloat("sonXpDegeri"), 0.25f);
  EXPECT_EQ(store().getInt("currentGiftCount"), 1);
  EXPECT_EQ(store().getInt("oneTimePrefForLevelSystem"), 1);
  for (const auto& d : level().displays) {
    EXPECT_EQ(text(d.levelText), "1");
    EXPECT_EQ(text(d.levelTextShad), "1");
    EXPECT_EQ(text(d.levelXpAmounth), "25/100");
    EXPECT_EQ(text(d.levelXpAmounthShad), "25/100");
    ASSERT_TRUE(d.levelXpSlideObj);
    EXPECT_FLOAT_EQ(d.levelXpSlideObj->value(), 0.25f);
  }
}

TEST_F(LevelInMenuTest, AnOddOnceFlagLeavesTheDisplaysAsTheSceneHasThem) {
  // The stored level of 12 must survive, while the label still shows the scene's own 1, which
  // proves that the displays were not refreshed from the store.
  start([](eng::PrefsStore& s) {
    s.setInt("oneTimePrefForLevelSystem", 7);
    s.setInt("sonLevelDegeri", 12);
  });
  EXPECT_EQ(store().getInt("sonLevelDegeri"), 12);
  EXPECT_EQ(text(level().displays[0].levelText), "1");
}

TEST_F(LevelInMenuTest, AMenuRisePaysAtOnceAndEveryBarFillsThenShowsTheRemainder) {
  // 0.9 + 0.25 = 1.15, so one bar is used up and 0.15 remains, and leaving level 4 pays 4 x 100 =
  // 400.
  store().setFloat("sonXpDegeri", 0.9f);
  store().setInt("sonLevelDegeri", 4);
  int gold = store().getInt("currentGold_");
  mc().xpVerExternal(0.25f);
  EXPECT_EQ(store().getInt("sonLevelDegeri"), 5);
  EXPECT_EQ(store().getInt("currentGold_"), gold + 400);
  EXPECT_NEAR(store().getFloat("sonXpDegeri"), 0.15f, 1e-5f);
  EXPECT_EQ(plays("levelUpSound"), 1);
  EXPECT_EQ(plays("levelBonusSound"), 1);
  runGame(0.3);
  // The stored value is already 0.15, so a bar above one half is still on its way to full and has
  // not yet dropped to the remainder.
  for (const auto& d : level().displays) EXPECT_GT(d.levelXpSlideObj->value(), 0.5f);
  runGame(1.0);
  for (const auto& d : level().displays) {
    EXPECT_NEAR(d.levelXpSlideObj->value(), 0.15f, 1e-3f);
    EXPECT_EQ(text(d.levelText), "5");
    EXPECT_EQ(text(d.levelXpAmounth), "15/100");
  }
}

// ---- the match path: the scene's GameController pays and plays ----

class GameController : public eng::Behaviour {
  ENG_COMPONENT(GameController)
  std::vector<std::string> calls;
  int gold = 0;
  // The class is local to this test, so the game code cannot name its type and reaches these
  // methods through their registered names. The strings must therefore match the names the game
  // calls.
  static void registerMethods(eng::MethodTable& m) {
    m.method("GoldVerExternal", &GameController::GoldVerExternal);
    m.method("levelUpSoundInstant", &GameController::levelUpSoundInstant);
    m.method("levelBonusSoundInstant", &GameController::levelBonusSoundInstant);
  }
  void GoldVerExternal(int amount) {
    calls.push_back("GoldVerExternal");
    gold += amount;
  }
  void levelUpSoundInstant() { calls.push_back("levelUpSoundInstant"); }
  void levelBonusSoundInstant() { calls.push_back("levelBonusSoundInstant"); }
};

class LevelInMatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = std::make_unique<eng::Engine>();
    engine->createEmptyScene("Sumos", 2);
    eng::GameObject* scene = eng::GameObject::Create("_Scene");
    controller = scene->AddComponent<GameController>();
    level = scene->AddComponent<game::progression::Level>();
    for (int i = 0; i < 2; ++i) {
      eng::GameObject* holder = eng::GameObject::Create("Holder" + std::to_string(i));
      eng::GameObject* bar = eng::GameObject::Create("Bar", &holder->transform());
      // Only the bar and the main label are wired. The shadow and amount labels stay unset, so
      // Level has to cope without them.
      level->displays[static_cast<size_t>(i)].levelXpSlideObj = bar->AddComponent<eng::UIProgressBar>();
      level->displays[static_cast<size_t>(i)].levelText =
          eng::GameObject::Create("Label", &holder->transform())->AddComponent<eng::UILabel>();
    }
    // Runs a frame before the test, which expects Level to hold its controller by then.
    engine->step();
  }
  std::unique_ptr<eng::Engine> engine;
  GameController* controller = nullptr;
  game::progression::Level* level = nullptr;
};

TEST_F(LevelInMatchTest, AMatchRiseGoesThroughTheGameControllerAndMovesOnlyTheMainBar) {
  ASSERT_TRUE(level->inGameLevelSystem);
  ASSERT_EQ(level->gameController.get(), controller);
  // 0.98 + 0.05 = 1.03, so the rise leaves 0.03 and pays 2 x 100 = 200.
  eng::Prefs::SetFloat("sonXpDegeri", 0.98f);
  eng::Prefs::SetInt("sonLevelDegeri", 2);
  // A value that is neither full nor the remainder, so any movement of the second bar would show.
  level->displays[1].levelXpSlideObj->setValue(0.6f, false);
  level->xpHandlerInGame(0.05f);
  // Compares the whole list before any frame runs: the order counts, and an extra or repeated call
  // fails.
  EXPECT_EQ(controller->calls,
            (std::vector<std::string>{"GoldVerExternal", "levelUpSoundInstant", "levelBonusSoundInstant"}));
  EXPECT_EQ(controller->gold, 200);
  EXPECT_EQ(eng::Prefs::GetInt("sonLevelDegeri"), 3);
  engine->runFor(2.0);
  EXPECT_NEAR(level->displays[0].levelXpSlideObj->value(), 0.03f, 1e-3f);
  EXPECT_FLOAT_EQ(level->displays[1].levelXpSlideObj->value(), 0.6f);
  EXPECT_EQ(level->displays[0].levelText->text(), "3");
  EXPECT_EQ(level->displays[1].levelText->text(), "");
}

}  // namespace

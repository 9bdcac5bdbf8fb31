// The soccer game's gold award pays through the shared purse: a bad stored purse reads sane
// and a credit never overflows it.
#include <gtest/gtest.h>

#include <climits>

#include "game/progression/gold_purse.h"
#include "tests/game/soccer/soccer_fixture.h"

namespace {

// Pays awards through the soccer scene's GoldVer and reads the stored purse back at once. Each
// case overwrites the same purse first, so the cases stay independent within one scene.
class SoccerPurseTest : public soccer_test::SoccerScene {};

TEST_F(SoccerPurseTest, TheAwardCreditsASanePurseAndSaturates) {
  using game::progression::kMaxGold;
  struct Case {
    const char* what;
    void (*put)(eng::PrefsStore&);
    int award, after;
  };
  // An unusable purse counts as 0, so -40 plus 25 gives 25. A sum past kMaxGold stops there, and a
  // negative award takes nothing away.
  const Case cases[] = {
      {"a sane purse", [](eng::PrefsStore& s) { s.setInt("currentGold_", 40); }, 25, 65},
      {"a negative purse", [](eng::PrefsStore& s) { s.setInt("currentGold_", -40); }, 25, 25},
      {"a purse as text", [](eng::PrefsStore& s) { s.setString("currentGold_", "NaN"); }, 25, 25},
      {"the largest int", [](eng::PrefsStore& s) { s.setInt("currentGold_", INT_MAX); }, 25, kMaxGold},
      {"near the top", [](eng::PrefsStore& s) { s.setInt("currentGold_", kMaxGold - 5); }, 25, kMaxGold},
      {"a negative award", [](eng::PrefsStore& s) { s.setInt("currentGold_", 40); }, -25, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.put(engine->prefs());
    main->GoldVer(c.award, {}, {}, 1);
    EXPECT_EQ(engine->prefs().getInt("currentGold_"), c.after);
    // Lets the award's frames run on before the next case.
    runGame(1);
  }
}

}  // namespace

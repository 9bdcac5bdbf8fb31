// The bot wait every pawn's bot shares: a draw between two stored range keys times the
// controller's factor of the stored level; a level outside easy to hard gives none.
#include "game/core/prefs_keys.h"
#include "game/match/game_controller.h"
#include "game/minigames/common/pawn.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

using game::minigames::botLevel;
using game::minigames::botWait;

struct LevelCase {
  int stored;
  bool known;
  float low, high;  // bounds of the wait with the range keys 0.05 and 0.15
};

class BotWaitTest : public fixtures::EngineTest {};

TEST_F(BotWaitTest, TheWaitFollowsTheStoredRangeAndTheLevelsFactor) {
  auto* gc = make("_Scene")->AddComponent<game::match::GameController>();
  gc->constBot_Easy_MultipleFactor = 1.75f;
  gc->constBot_Normal_MultipleFactor = 1.0f;
  gc->constBot_Hard_MultipleFactor = 0.05f;
  eng::Prefs::SetFloat(key::const_Bot_RandomFactor_0_05, 0.05f);
  eng::Prefs::SetFloat(key::const_Bot_RandomFactor_0_15, 0.15f);
  const LevelCase cases[] = {
      {0, true, 0.0875f, 0.2625f}, {1, true, 0.05f, 0.15f}, {2, true, 0.0025f, 0.0075f}, {3, false, 0, 0}, {-1, false, 0, 0}};
  for (const LevelCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.stored));
    eng::Prefs::SetInt(key::currentSelectedBots_Status, c.stored);
    const auto level = botLevel();
    ASSERT_EQ(level.has_value(), c.known);
    if (!level) continue;
    float lo = 1e9f, hi = 0;
    for (int i = 0; i < 400; ++i) {
      const float w = botWait(*gc, key::const_Bot_RandomFactor_0_05, key::const_Bot_RandomFactor_0_15, *level);
      lo = std::min(lo, w);
      hi = std::max(hi, w);
    }
    EXPECT_GE(lo, c.low - 1e-6f);
    EXPECT_LE(hi, c.high + 1e-6f);
    EXPECT_LT(lo, c.low + (c.high - c.low) * 0.1f) << "the draw reaches the low end";
    EXPECT_GT(hi, c.high - (c.high - c.low) * 0.1f) << "and the high end";
  }
}

}  // namespace

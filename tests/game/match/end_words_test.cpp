// The words a match shows about itself: the Soccer banner names the winning side's players, and
// every clock starts at its own scene's match length.
#include <string>

#include "engine/ui/widgets.h"
#include "game/core/game_type.h"
#include "game/core/players.h"
#include "tests/game/match/match_fixture.h"

namespace matchtest {
namespace {

std::string labelOf(const char* name) {
  eng::GameObject* g = eng::GameObject::Find(name);
  auto* label = g ? g->GetComponent<eng::UILabel>() : nullptr;
  return label ? label->text() : "<none>";
}

// Soccer is Blue (players 1 and 3) against Red (players 2 and 4).
struct SoccerEnd {
  int players;
  const char* winner;
  const char* name;
  const char* title;
};
// With three players Blue has two names and Red only one, so the same match size expects "WIN!"
// for one side and "WINS!" for the other.
constexpr SoccerEnd kSoccerEnds[] = {
    {2, "Blue", "P1", "WINS!"},      {2, "Red", "P2", "WINS!"},      {3, "Blue", "P1 & P3", "WIN!"},
    {3, "Red", "P2", "WINS!"},       {4, "Blue", "P1 & P3", "WIN!"}, {4, "Red", "P2 & P4", "WIN!"},
};

TEST_F(MatchTest, TheSoccerBannerNamesEveryPlayerOfTheWinningSide) {
  for (const SoccerEnd& c : kSoccerEnds) {
    SCOPED_TRACE(testing::Message() << c.players << " players, " << c.winner);
    boot();
    for (size_t i = 0; i < key::localUsernames.size(); ++i)
      engine->prefs().setString(key::localUsernames[i], "P" + std::to_string(i + 1));
    HandOff h;
    h.gameType = "Soccer";
    h.players = c.players;
    handOff(h);
    ASSERT_TRUE(engine->loadSceneNow(h.gameType));
    untilGo();
    // Blue leads to the object names BlueWins, BlueWinsText_ and BlueWinsTitle, so the winner's
    // spelling here must match the scene's.
    ASSERT_TRUE(controller().CallByName("soccerGameEnd", std::string(c.winner)));
    const std::string banner = std::string(c.winner) + "Wins";
    ASSERT_TRUE(runUntil([&] { return bannerShown() == banner; }, 5));
    EXPECT_EQ(labelOf((std::string(c.winner) + "WinsText_").c_str()), c.name);
    EXPECT_EQ(labelOf((banner + "Title").c_str()), c.title);
  }
}

// Pads the seconds to two digits but not the minutes: 125 gives "2:05" and 60 gives "1:00".
std::string minutesAndSeconds(int s) {
  const std::string ss = std::to_string(s % 60);
  return std::to_string(s / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}

TEST_F(MatchTest, EveryClockShowsItsOwnScenesMatchLengthBeforeAndAtGo) {
  for (const GameTypeInfo& info : allGameTypes()) {
    HandOff h;
    h.gameType = std::string(info.name);
    h.players = 2;
    start(h);
    if (!controller().isThisGameContainsTimeEnd) continue;
    SCOPED_TRACE(h.gameType);
    // Read before any further step and kept as text, so both checks compare against the starting
    // length even if the controller's field counts down later.
    const std::string length = minutesAndSeconds(controller().gameTime);
    engine->step(1);
    EXPECT_EQ(labelOf("gameTimer"), length) << "during the countdown";
    untilGo();
    EXPECT_EQ(labelOf("gameTimer"), length) << "at GO";
  }
}

}  // namespace
}  // namespace matchtest

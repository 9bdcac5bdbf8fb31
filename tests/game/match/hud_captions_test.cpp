// Every number of the match HUD says what it counts: each score game's panels carry a caption
// of their own, under the number and on the screen.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/game_type.h"
#include "game/match/match_rules.h"
#include "tests/game/match/match_fixture.h"

namespace matchtest {
namespace {

// The caption under a seat's score panel; empty when it has none.
std::string captionOf(int seat) {
  const std::string n = std::to_string(seat);
  eng::GameObject* g = eng::GameObject::Find("ScoreCaption_" + n);
  if (!g || !g->activeInHierarchy() || g->transform().parent()->gameObject().name != "ScorePanel_" + n) return "";
  auto* label = g->GetComponent<eng::UILabel>();
  return label ? label->text() : "";
}

TEST_F(MatchTest, EveryScoreGamesPanelsSayWhatTheyCount) {
  for (const GameTypeInfo& info : allGameTypes()) {
    if (!game::match::scoreRow(info.type).scores) continue;
    SCOPED_TRACE(std::string(info.name));
    HandOff h;
    h.gameType = std::string(info.name);
    h.players = 4;
    start(h);
    runFor(0.5);
    int shown = 0;
    for (int seat = 1; seat <= 4; ++seat) {
      eng::GameObject* panel = eng::GameObject::Find("ScorePanel_" + std::to_string(seat));
      if (!panel || !panel->activeInHierarchy()) continue;
      ++shown;
      const std::string caption = captionOf(seat);
      ASSERT_FALSE(caption.empty()) << "seat " << seat;
      EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(caption[0]))) << caption;
      EXPECT_EQ(caption, captionOf(1)) << "seat " << seat;  // one game, one caption
      // Under its own number, inside the screen.
      const eng::Vector3 at = eng::GameObject::Find("ScoreCaption_" + std::to_string(seat))->transform().localPosition();
      EXPECT_LT(at.y, -32);
      EXPECT_GT(panel->transform().localPosition().y + at.y, -348);
    }
    EXPECT_GT(shown, 0);
  }
}

TEST_F(MatchTest, ScoreCaptionsNameWhatTheGameIsAbout) {
  struct Case {
    const char* game;
    const char* caption;
  };
  const Case cases[] = {{"Racing", "LAPS"}, {"Chicken", "CHICKENS"}, {"Reflex", "FISH"}, {"Soccer", "GOALS"},
                       {"MonsterTrucks", "FINISHED"}};  // a race to a line, not laps
  for (const Case& c : cases) {
    SCOPED_TRACE(c.game);
    HandOff h;
    h.gameType = c.game;
    h.players = 4;
    start(h);
    EXPECT_EQ(captionOf(1), c.caption);
  }
}

// Every caption on the end, pause and rematch panels' buttons stands out from the button's
// fill (white on gold did not read), whatever else the panels hold.
TEST_F(MatchTest, EveryPanelButtonsCaptionStandsOutFromItsFill) {
  game::match::GameController& gc = start(HandOff{});
  runFor(0.5);
  auto luma = [](eng::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  int checked = 0;
  for (eng::GameObject* root : {gc.endgamePanel.get(), gc.ingamePanel.get(), gc.rematchVideoPanel.get()}) {
    ASSERT_NE(root, nullptr);
    for (eng::UIButton* b : root->GetComponentsInChildren<eng::UIButton>(true)) {
      auto* fill = b->GetComponent<eng::UISprite>();
      if (!fill) continue;
      for (eng::UILabel* caption : b->GetComponentsInChildren<eng::UILabel>(true)) {
        if (caption->text().empty()) continue;
        SCOPED_TRACE(b->gameObject().name + " / " + caption->gameObject().name);
        EXPECT_GT(std::fabs(luma(caption->color) - luma(fill->color)), 0.4f);
        ++checked;
      }
    }
  }
  EXPECT_GT(checked, 6);
}

}  // namespace
}  // namespace matchtest

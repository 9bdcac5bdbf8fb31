// The back key: one press closes exactly the first open panel of the chain (an open panel
// swallows the key even on frames it is not pressed), and with nothing open it starts the
// quit countdown, a second press during which quits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input_script.h"
#include "engine/ui/widgets.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

using MC = game::menu::MenuController;

// The chain, top to bottom, as the flags that open each row.
struct Row {
  const char* what;
  bool MC::*flag;
};
const std::vector<Row> kChain = {
    {"level too low", &MC::inInsuffLevelOpenFlag},
    {"level detail", &MC::levelExpandedOpenFlag},
    {"settings", &MC::gameSettingsOpenFlag},
    {"cup detail", &MC::cupsExplanationOpenFlag},
    {"cups", &MC::cupsOpenFlag},
    {"remove ads", &MC::removeAdsPanelOpenFlag},
    {"bracket", &MC::inFixtureOpenFlag},
    {"country pick", &MC::inSelectCountryOpenFlag},
    {"tournament", &MC::tournamentModePanelOpenFlag},
    {"hats tutorial", &MC::tutorialHatsCustOpenFlag},
    {"rate us", &MC::rateUsOpenFlag},
    {"daily reward", &MC::dailyRewardOpenFlag},
    {"birth date", &MC::selectAgeSetFlag},
    {"not enough gold", &MC::inInsuffGoldOpenFlag},
    {"gold info", &MC::inClickGoldOpenFlag},
    {"championship", &MC::championShipModeOpenFlag},
    {"experience info", &MC::inClickXpOpenFlag},
    {"first language", &MC::inFirstLanguageOpenFlag},
    {"player count", &MC::playerCountPanelOpenFlag},
    {"tank maps", &MC::tankMapSelectOpenFlag},
    {"combat maps", &MC::combatMapSelectOpenFlag},
    {"match settings info", &MC::infoMatchSettingsOpenFlag},
    {"game info", &MC::infoAboutGameFlag},
    {"tank settings", &MC::tankMatchSettingsPanelOpenFlag},
    {"combat settings", &MC::combatMatchSettingsPanelOpenFlag},
    {"sumo settings", &MC::sumoMatchSettingsPanelOpenFlag},
    {"a shop page", &MC::blueCostimizeEnable},
    {"a game page", &MC::inSpecificMenuUI},
};

class BackKeyTest : public menutest::MenuSceneTest {
 protected:
  void SetUp() override {
    start([](eng::PrefsStore& s) {
      s.setInt("inFirstLanguageSelected", 1);  // no onboarding panel over the test
      s.setInt("ageFirstSelected", 1);
    });
    runGame(0.5);
  }
  void back() { pressKey(eng::KeyCode::Escape); }
  bool quitShown() {
    eng::GameObject* quit = mc().quitPanelObj.get();
    return quit && quit->activeSelf();
  }
};

// Row i with every row below it open: the press acts on row i only. A row whose closing is
// not built yet leaves its flag and says so; the rows below are untouched either way.
TEST_F(BackKeyTest, EachRowTakesThePressBeforeEveryRowBelowIt) {
  for (size_t i = 0; i < kChain.size(); ++i) {
    SCOPED_TRACE(kChain[i].what);
    start([](eng::PrefsStore& s) {
      s.setInt("inFirstLanguageSelected", 1);
      s.setInt("ageFirstSelected", 1);
      s.setInt("spcToCustNumExecuteFirstTimeClick_v196", 1);  // the tutorial was seen
    });
    for (size_t j = i; j < kChain.size(); ++j) mc().*kChain[j].flag = true;
    mc().canClickResetGames = true;
    mc().ageMonth = mc().ageDay = mc().ageYear = 1;
    eng::Log::Capture cap;
    engine->step();  // not pressed: nothing changes
    for (size_t j = i; j < kChain.size(); ++j) EXPECT_TRUE(mc().*kChain[j].flag) << kChain[j].what;
    back();
    // Closed, or a closing that is not built yet asked for, or the daily window told to
    // close itself, or the game page on its way back to the tiles.
    bool closed = !(mc().*kChain[i].flag) || cap.contains("no method") || cap.contains("no Customization") ||
                  store().getString("dailyRewCloseTrigger") == "1" || !mc().canClickResetGames;
    EXPECT_TRUE(closed);
    // The daily window closing itself also clears the busy mark it keeps in inSpecificMenuUI.
    const bool dailyRow = kChain[i].flag == &MC::dailyRewardOpenFlag;
    for (size_t j = i + 1; j < kChain.size(); ++j)
      if (!(dailyRow && kChain[j].flag == &MC::inSpecificMenuUI)) { EXPECT_TRUE(mc().*kChain[j].flag) << kChain[j].what; }
    EXPECT_FALSE(quitShown());
  }
}

TEST_F(BackKeyTest, TwoOpenPanelsNeedTwoPresses) {
  mc().SettingsMenuIn();
  mc().tankMapPanelOpen();
  back();
  EXPECT_FALSE(mc().gameSettingsOpenFlag);
  EXPECT_TRUE(mc().tankMapSelectOpenFlag);
  back();
  EXPECT_FALSE(mc().tankMapSelectOpenFlag);
  runGame(0.5);
  EXPECT_FALSE(mc().settingsPanel->activeSelf());
  EXPECT_FALSE(mc().tankMapSelectPanel->activeSelf());
}

TEST_F(BackKeyTest, RowsWithAConditionLetTheKeyFallThroughWhileItFails) {
  struct Case {
    const char* what;
    void (*open)(MC&, eng::PrefsStore&);
  };
  const Case cases[] = {
      {"a daily window that may not be closed",
       [](MC& m, eng::PrefsStore&) {
         m.dailyRewardOpenFlag = true;
         m.dailyRewardcanClosable = false;
       }},
      {"the first birth date", [](MC& m, eng::PrefsStore& s) {
         m.selectAgeSetFlag = true;
         s.setInt("ageFirstSelected", 0);
       }},
      {"the first language", [](MC& m, eng::PrefsStore& s) {
         m.inFirstLanguageOpenFlag = true;
         s.setInt("inFirstLanguageSelected", 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start();
    runGame(0.5);
    mc().inFirstLanguageOpenFlag = false;
    c.open(mc(), store());
    back();
    EXPECT_TRUE(quitShown());  // nothing else open: the quit prompt
    EXPECT_NE(store().getString("dailyRewCloseTrigger"), "1");
  }
}

TEST_F(BackKeyTest, TheQuitCountdownRunsInGameTimeAndASecondPressQuits) {
  back();
  ASSERT_TRUE(quitShown());
  eng::UILabel* counter = find("quittimercounter")->GetComponent<eng::UILabel>();
  EXPECT_EQ(counter->text(), "3");
  EXPECT_TRUE(mc().quitFlag);
  double t0 = eng::Time::time();
  struct Mark {
    double at;
    const char* label;
    bool flag;
  };
  std::vector<std::pair<double, std::string>> seen;
  for (Mark m : {Mark{1.3, "3", true}, Mark{1.5, "2", true}, Mark{3.3, "2", true}, Mark{3.5, "1", true},
                 Mark{5.3, "1", true}, Mark{5.5, "0", true}, Mark{6.3, "0", true}, Mark{6.5, "0", false}}) {
    runGame(t0 + m.at - eng::Time::time());
    EXPECT_EQ(counter->text(), m.label) << m.at;
    EXPECT_EQ(mc().quitFlag, m.flag) << m.at;
  }
  runGame(0.4);
  EXPECT_FALSE(quitShown());  // deactivated after its fade
  // After the countdown a press starts it again; a second press inside it quits.
  back();
  EXPECT_EQ(counter->text(), "3");
  EXPECT_FALSE(engine->quitRequested());
  eng::Log::Capture cap;
  back();
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_TRUE(cap.contains("App quit"));
}

TEST_F(BackKeyTest, CancellingTheCountdownStopsItAndTheRevealsBlockTheQuit) {
  back();
  runGame(0.5);
  mc().quitBackFunction();
  EXPECT_FALSE(mc().quitFlag);
  runGame(3.0);
  EXPECT_EQ(find("quittimercounter")->GetComponent<eng::UILabel>()->text(), "3");  // stopped
  back();
  EXPECT_TRUE(mc().quitFlag);
  runGame(7.0);
  for (bool MC::*reveal : {&MC::championShipModeRandomGamesOpenFlag, &MC::championShipModeSelectableGamesOpenFlag}) {
    mc().*reveal = true;
    back();
    back();
    EXPECT_FALSE(mc().quitFlag);
    EXPECT_FALSE(engine->quitRequested());
    mc().*reveal = false;
  }
}

TEST_F(BackKeyTest, TheTimedRewardButtonHidesWhileAListedPanelIsOpen) {
  eng::GameObject* claim = mc().timedRewardsUIClaimButton.get();
  ASSERT_TRUE(claim);
  EXPECT_TRUE(claim->activeSelf());
  mc().cupsOpenFlag = true;
  engine->step();
  EXPECT_FALSE(claim->activeSelf());
  mc().cupsOpenFlag = false;
  mc().tankMapSelectOpenFlag = true;  // not on the list
  engine->step();
  EXPECT_TRUE(claim->activeSelf());
}

}  // namespace

// Played as a script on a seasoned store: the daily panel closed with Escape, the quit prompt
// opened and cancelled with a touch on CANCEL; then a touch on tile 1 opens its game page, as
// it does when no prompt was ever shown.
class QuitPromptScriptTest : public menutest::MenuSceneTest {
 protected:
  void SetUp() override {}
};

TEST_F(QuitPromptScriptTest, ACancelledQuitPromptLetsTheNextTouchReachTheTiles) {
  struct Case {
    const char* what;
    const char* script;
  };
  const Case cases[] = {
      {"after a cancelled prompt", "3.0 key Escape\n4.0 key Escape\n4.6 touch 640 470\n6.5 touch 124 190\n"},
      {"without a prompt", "3.0 key Escape\n6.5 touch 124 190\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dailyRewardWaiting = true;
    start([](eng::PrefsStore& s) {
      s.setInt("inFirstLanguageSelected", 1);
      s.setInt("ageFirstSelected", 1);
      s.setInt("privacyPoliciyAccepted", 1);
    });
    std::string error;
    auto script = eng::InputScript::parse(c.script, error);
    ASSERT_TRUE(script) << error;
    script->attach(*engine);
    while (engine->time().unscaledTime < 4.5) engine->step();
    EXPECT_FALSE(mc().dailyRewardOpenFlag);
    while (engine->time().unscaledTime < 6.0) engine->step();
    EXPECT_FALSE(mc().inSpecificMenuUI);
    while (engine->time().unscaledTime < 8.0) engine->step();
    EXPECT_TRUE(mc().inSpecificMenuUI) << "tile 1 did not open its game page";
    EXPECT_EQ(store().getString("gameType"), "Sumos");
  }
}

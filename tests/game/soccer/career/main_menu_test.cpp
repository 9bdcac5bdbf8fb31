// The soccer menu: the mode starts and the shop's keys, the ready button's commit, the
// guards, the labels and arrows of each mode, the screens, the daily overlay and the coins.
#include "tests/game/soccer/career/career_fixture.h"

#include <array>
#include <cstdio>
#include <functional>

#include "engine/media/renderers.h"
#include "engine/media/texture.h"
#include "engine/physics/colliders.h"
#include "engine/ui/widgets.h"
#include "game/shop/customization.h"

namespace soccer_test {

class SoccerMenu : public CareerScene {
 protected:
  void SetUp() override {
    CareerScene::SetUp();
    runGame(0.6);
  }
  game::shop::Customization& shop() { return *game::soccer::findOn<game::shop::Customization>("MainObj"); }
  std::string label(const char* name) { return eng::GameObject::Find(name)->GetComponent<eng::UILabel>()->text(); }
};

TEST_F(SoccerMenu, EachModeStartOpensTheShopOnItsTabWithTheCommittedJerseys) {
  struct Mode {
    const char* start;
    int tab;
    const char* status;
    bool onePlayerButton;
  };
  for (Mode m : {Mode{"onePlayerStart", 0, "1", true}, Mode{"twoPlayerStart", 2, "2", false},
                 Mode{"cpuvscpuPlayerStart", 2, "2", false}}) {
    load();
    runGame(0.6);
    for (size_t s = 0; s < key::shopSlots.size(); ++s) {
      eng::Prefs::SetInt(key::shopSlots[s].jersey, static_cast<int>(s));
      eng::Prefs::SetInt(key::shopSlots[s].jerseyBrowsed, 9);
    }
    ASSERT_TRUE(callMenu(m.start));
    SCOPED_TRACE(m.start);
    EXPECT_EQ(eng::Prefs::GetInt(key::sira_customizePanel), m.tab);
    EXPECT_EQ(shop().currentStartStatus, m.status);
    for (size_t s = 0; s < key::shopSlots.size(); ++s)
      EXPECT_EQ(eng::Prefs::GetInt(key::shopSlots[s].jerseyBrowsed), static_cast<int>(s));
    EXPECT_TRUE(main->redCostimizeEnable);
    EXPECT_EQ(menu()._1playerStartButton->activeSelf(), m.onePlayerButton);
    EXPECT_EQ(menu()._2playersStartButton->activeSelf(), !m.onePlayerButton);
  }
}

// The ready button commits what the shop shows, but a jersey not bought goes back first.
TEST_F(SoccerMenu, TheReadyButtonPutsBackLockedJerseysBeforeItCommits) {
  callMenu("twoPlayerStart");
  eng::Prefs::SetInt("sira_redguard2", 7);   // browsed, still locked
  eng::Prefs::SetInt("formalarLockStatusRedGuard7", 1);
  eng::Prefs::SetInt("sira_bluepivot2", 0);  // the open home kit
  callMenu("readyToGoMatchSettingsScreen");
  runGame(0.5);
  EXPECT_EQ(eng::Prefs::GetInt("sira_redguard"), 0);
  EXPECT_EQ(eng::Prefs::GetInt("sira_redguard2"), 0);
  EXPECT_EQ(eng::Prefs::GetInt("sira_bluepivot"), 0);
  EXPECT_TRUE(main->matchSettingsEnable);
}

// The ready button dresses the match players: each slot's jersey on its player's "Base_mesh",
// and jersey 0 is the player's own team kit, the blue striker's too.
TEST_F(SoccerMenu, TheReadyButtonDressesTheMatchPlayersInTheirSlotsJerseys) {
  constexpr std::array<const char*, 4> kLockWords = {"BluePivot", "BlueGuard", "RedPivot", "RedGuard"};
  constexpr std::array<const char*, 4> kPlayers = {"BluePlayer1", "BluePlayer2", "RedPlayer1", "RedPlayer2"};
  constexpr std::array<const char*, 4> kOwnKits = {"teamBlue", "teamBlue", "teamRed", "teamRed"};
  for (std::array<int, 4> picks : {std::array<int, 4>{0, 0, 0, 0}, std::array<int, 4>{5, 0, 39, 12},
                                   std::array<int, 4>{0, 17, 0, 3}}) {
    load();
    runGame(0.6);
    // Bought earlier: open in the store and in the shop's tables.
    game::shop::Customization& jerseys = shop();
    const std::array<std::vector<bool>*, 4> locks = {
        &jerseys.formalarLockStatusBluePivot, &jerseys.formalarLockStatusBlueGuard,
        &jerseys.formalarLockStatusRedPivot, &jerseys.formalarLockStatusRedGuard};
    for (size_t s = 0; s < picks.size(); ++s) {
      eng::Prefs::SetInt("formalarLockStatus" + std::string(kLockWords[s]) + std::to_string(picks[s]), 0);
      (*locks[s])[static_cast<size_t>(picks[s])] = false;
    }
    ASSERT_TRUE(callMenu("onePlayerStart"));
    for (size_t s = 0; s < picks.size(); ++s) eng::Prefs::SetInt(key::shopSlots[s].jerseyBrowsed, picks[s]);
    ASSERT_TRUE(callMenu("readyToGoMatchSettingsScreen"));
    runGame(0.5);
    for (size_t s = 0; s < picks.size(); ++s) {
      SCOPED_TRACE(std::string(kPlayers[s]) + " in jersey " + std::to_string(picks[s]));
      EXPECT_EQ(eng::Prefs::GetInt(key::shopSlots[s].jersey), picks[s]);
      eng::Transform* kit = eng::GameObject::Find(kPlayers[s])->transform().Find("Base_mesh");
      ASSERT_NE(kit, nullptr);
      EXPECT_EQ(kit->gameObject().GetComponent<eng::Collider>(), nullptr) << "the kit is for the look only";
      EXPECT_EQ(kit->gameObject().GetComponent<eng::Rigidbody>(), nullptr);
      auto* skin = kit->gameObject().GetComponent<eng::SkinnedMeshRenderer>();
      ASSERT_NE(skin, nullptr);
      char design[16];
      std::snprintf(design, sizeof design, "jersey_%02d", picks[s]);
      EXPECT_EQ(skin->material().mainTexture, eng::Texture2D::named(picks[s] == 0 ? kOwnKits[s] : design));
    }
  }
}

TEST_F(SoccerMenu, TheReadyAndStartButtonsIgnoreTapsWithinTheirGuard) {
  callMenu("onePlayerStart");
  callMenu("readyToGoMatchSettingsScreen");
  EXPECT_FALSE(menu().readyToGoButtonSpamFlag);
  runGame(1.6);
  EXPECT_TRUE(menu().readyToGoButtonSpamFlag);
  // The start works only while the settings screen is open, and once per guard.
  main->matchSettingsEnable = false;
  callMenu("StartAfterMatchSettings");
  EXPECT_FALSE(main->matchRunning());
  main->matchSettingsEnable = true;
  callMenu("StartAfterMatchSettings");
  EXPECT_TRUE(main->_1player);
  EXPECT_FALSE(menu().startMatchButtonSpamFlag);
}

TEST_F(SoccerMenu, TheLabelsAndArrowsFollowTheMode) {
  struct Case {
    const char* start;
    const char* nick;
    const char* blue;
    const char* red;
    std::array<bool, 4> arrows;
  };
  const Case cases[] = {
      {"onePlayerStart", "", "YOU", "CPU", {false, false, true, true}},
      {"onePlayerStart", "Kim", "Kim", "CPU", {false, false, true, true}},
      {"twoPlayerStart", "", "", "", {true, true, true, true}},
      {"cpuvscpuPlayerStart", "", "CPU", "CPU", {false, false, false, false}},
  };
  for (const Case& c : cases) {
    load();
    runGame(0.6);
    eng::Prefs::SetString(key::myUserNickName, c.nick);
    roadToKickOff(c.start);
    SCOPED_TRACE(std::string(c.start) + " " + c.nick);
    EXPECT_EQ(label("playerinfo_Blue"), c.blue);
    EXPECT_EQ(label("playerinfo_Red"), c.red);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(main->arrowIcons[i]->activeSelf(), c.arrows[i]) << i;
    EXPECT_EQ(main->_cpuvscpumode, std::string(c.start) == "cpuvscpuPlayerStart");
    runGame(5.25);
    for (auto& a : main->arrowIcons) EXPECT_FALSE(a->activeSelf());
  }
}

// The ball screen and the way back to the jerseys keep a computer match a computer match.
TEST_F(SoccerMenu, TheBallScreenAndBackKeepTheModeAndEndlessGoesBeforeATournamentMatch) {
  callMenu("cpuvscpuPlayerStart");
  callMenu("custSelectBallBlue");
  EXPECT_TRUE(menu().BallCustPanel->activeSelf());
  EXPECT_TRUE(menu().BallredCustPanel->activeSelf());
  callMenu("custSelectUniform");
  runGame(0.3);
  EXPECT_FALSE(menu().BallCustPanel->activeSelf());
  callMenu("readyToGoMatchSettingsScreen");
  callMenu("StartAfterMatchSettings");
  EXPECT_TRUE(main->_cpuvscpumode);
  EXPECT_FALSE(main->_2players);

  load();
  runGame(0.6);
  main->endlessToggleFunction();
  eng::Prefs::SetInt(key::isThisTournamentMatch, 1);
  roadToKickOff("onePlayerStart");
  EXPECT_FALSE(main->endlessMode);
  EXPECT_EQ(eng::Prefs::GetInt("endlessToggleStatus"), 0);
}

// The back key on a screen of the road to a match or to a bracket lands on the screen before
// it, with the level bar and purse wherever that screen shows them, and never asks to quit.
TEST_F(SoccerMenu, TheBackKeyOnTheRoadsScreensGoesBackToTheScreenBefore) {
  struct Case {
    const char* what;
    std::function<void()> open;
    std::function<eng::GameObject*()> left, landed;
    bool levelShows;
  };
  const Case cases[] = {
      {"the ball screen", [this] { callMenu("onePlayerStart"); callMenu("custSelectBallBlue"); },
       [this] { return menu().BallCustPanel.get(); },
       [this] { return menu().blueCustPanel.get(); }, false},
      {"the match settings", [this] { callMenu("twoPlayerStart"); callMenu("readyToGoMatchSettingsScreen"); },
       [this] { return menu().matchSettingsPanel.get(); },
       [this] { return menu().blueCustPanel.get(); }, false},
      {"the country pick", [this] {
         setGold(500);
         callMenu("playerTournamentMode");
         runGame(0.5);
         callMain("tournament_1");
       },
       [this] { return main->countrypickPanel.get(); },
       [this] { return main->MainMenuButtonsPanel_.get(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load();
    runGame(0.6);
    c.open();
    runGame(0.5);
    ASSERT_TRUE(c.left()->activeInHierarchy());
    back();
    runGame(0.6);
    EXPECT_FALSE(c.left()->activeInHierarchy());
    EXPECT_TRUE(c.landed()->activeInHierarchy());
    EXPECT_FALSE(main->quitPanelObj->activeSelf()) << "the quit countdown opened";
    const float level = eng::GameObject::Find("levelPanel")->GetComponent<eng::UIPanel>()->alpha();
    EXPECT_EQ(level > 0.9f, c.levelShows) << "the level bar's alpha is " << level;
  }
}

TEST_F(SoccerMenu, ScreensSetTheirFlagsAndTheBackKeyClosesThem) {
  struct Screen {
    const char* open;
    bool game::soccer::MainScript::*flag;
  };
  for (Screen s : {Screen{"bagOpen", &game::soccer::MainScript::bagOpenFlag},
                   Screen{"playerMissionMode", &game::soccer::MainScript::missionOpenFlag},
                   Screen{"playerCupsMode", &game::soccer::MainScript::cupsOpenFlag},
                   Screen{"playerTournamentMode", &game::soccer::MainScript::tournamentOpenFlag}}) {
    ASSERT_TRUE(callMenu(s.open));
    EXPECT_TRUE(main->*s.flag) << s.open;
    back();
    EXPECT_FALSE(main->*s.flag) << s.open;
    runGame(0.3);
  }
  // The missions screen on page 1 hides its left arrow, on page 17 its right one.
  eng::Prefs::SetInt(key::currentMissionPage, 17);
  callMenu("playerMissionMode");
  EXPECT_FALSE(missions().rightArrow->activeSelf());
}

// At the first launch the daily window opens; its claim pays the day's gold once, through
// the calendar, shows the amount and closes the overlay.
TEST_F(SoccerMenu, TheFirstLaunchOpensTheDailyRewardWhoseClaimPaysOnce) {
  load(7, true);
  runGame(0.6);
  ASSERT_TRUE(main->dailyRewardOpenFlag);
  ASSERT_EQ(eng::Prefs::GetInt("firstOpenforDailyRew"), 1);
  call("DailyRewardsWindow", "claim");
  EXPECT_EQ(gold(), 50);
  EXPECT_FALSE(main->dailyRewardcanClosable);
  EXPECT_EQ(menu().dailyrewLabelAmounthtext1->GetComponent<eng::UILabel>()->text(), "YOU GOT [FFff00]50 [-]COINS!!!");
  ASSERT_TRUE(runUntil([&] { return !main->dailyRewardOpenFlag; }, 3));
  runGame(1);
  EXPECT_TRUE(main->dailyRewardcanClosable);
  EXPECT_FALSE(main->dailyRewPanel->activeSelf());
  // The day is taken: a second claim on the window pays nothing.
  callMain("dailyRewPanelOpen");
  runGame(0.5);
  call("DailyRewardsWindow", "claim");
  runGame(3);
  EXPECT_EQ(gold(), 50);
  // The sequence itself only shows the amount.
  menu().StartCoroutine("claimclaim", 250);
  runGame(3);
  EXPECT_EQ(gold(), 50);
  // A later launch does not open it by itself.
  engine->loadSceneNow("SoccerGame");
  engine->step(2);
  main = game::soccer::findMain();
  EXPECT_FALSE(main->dailyRewardOpenFlag);
}

TEST_F(SoccerMenu, TheCoinsSpinOnceAtTheFirstFrame) {
  load();
  auto sprite = [&] { return menu().goldSpriteObjList[0]->GetComponent<eng::UISprite>()->spriteName; };
  EXPECT_EQ(sprite(), "gold1");
  runGame(1);
  EXPECT_EQ(sprite(), "gold8");
}

}  // namespace soccer_test

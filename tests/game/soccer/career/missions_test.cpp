// Missions: the page, the watchers' conditions, the rewards and skips, and every way out of
// a mission match.
#include "tests/game/soccer/career/career_fixture.h"

#include "engine/physics/colliders.h"
#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/soccer/match/goal_script.h"
#include "game/soccer/match/power_ups.h"

namespace soccer_test {

using game::soccer::missionKey;

class MissionsTest : public CareerScene {
 protected:
  void SetUp() override {
    CareerScene::SetUp();
    runGame(0.6);
  }
  // The current mission's match, started from its play button.
  void playCurrent() {
    callMenu("playerMissionMode");
    call(game::soccer::PluginName, "MissionStart");
    runGame(0.5);
    roadToKickOff();
  }
  eng::Color frameColour(eng::Ref<eng::GameObject> game::soccer::Missions::*slot) {
    return (missions().*slot)->GetComponent<eng::UISprite>()->color;
  }
};

TEST_F(MissionsTest, TheFirstPageShowsTheCurrentMissionLiveAndTheOthersLocked) {
  auto& m = missions();
  EXPECT_EQ(m.missionsConter->GetComponent<eng::UILabel>()->text(), "1 / 17");
  EXPECT_EQ(frameColour(&game::soccer::Missions::missionLeftColor), m.blueColor);
  EXPECT_EQ(frameColour(&game::soccer::Missions::missionMiddleColor), m.redColor);
  EXPECT_TRUE(m.missionLeft->GetComponent<eng::TweenScale>()->enabled());
  EXPECT_FALSE(m.kilitLeft->activeSelf());
  EXPECT_TRUE(m.kilitMiddle->activeSelf());
  EXPECT_TRUE(m.kilitRight->activeSelf());
  EXPECT_FALSE(m.missionMiddlePlayButton->GetComponent<eng::BoxCollider>()->enabled());
  EXPECT_EQ(m.missionRightName->GetComponent<eng::UILabel>()->text(), "Mission3");
  // Completing three missions leaves page 1 all green; page 2 holds the current one.
  for (int n = 1; n <= 3; ++n) eng::Prefs::SetInt(missionKey(n), 1);
  eng::Prefs::SetInt(key::currentMissionId, 4);
  m.MissionScreenUpdate();
  for (auto slot : {&game::soccer::Missions::missionLeftColor, &game::soccer::Missions::missionMiddleColor,
                    &game::soccer::Missions::missionRightColor})
    EXPECT_EQ(frameColour(slot), m.greenColor);
  EXPECT_TRUE(m.tick3->activeSelf());
  m.MissionRightArrow();
  EXPECT_EQ(eng::Prefs::GetInt(key::currentMissionPage), 2);
  EXPECT_TRUE(m.leftArrow->activeSelf());
  EXPECT_EQ(frameColour(&game::soccer::Missions::missionLeftColor), m.blueColor);
  EXPECT_EQ(m.missionLeftName->GetComponent<eng::UILabel>()->text(), "Mission4");
  // The last page hides the right arrow; going back shows it again.
  eng::Prefs::SetInt(key::currentMissionPage, 16);
  m.MissionRightArrow();
  EXPECT_FALSE(m.rightArrow->activeSelf());
  m.MissionLeftArrow();
  EXPECT_TRUE(m.rightArrow->activeSelf());
}

// The watchers' conditions, mission by mission, on the match state the goals leave.
TEST_F(MissionsTest, EachWatchedMissionSucceedsOrFailsOnItsCondition) {
  struct State {
    int blue, red, ownBlue;
    const char* streak3;
    const char* lastGoal;
    const char* lastHit;
    int sayac;
    bool grounded;
    int blueTouches;
  };
  struct Case {
    int mission;
    State state;
    int expected;  // 1 success, -1 failure, 0 still running
  };
  const Case cases[] = {
      {1, {5, 2, 0, "", "", "", 0, false, 0}, 1},       {1, {2, 5, 0, "", "", "", 0, false, 0}, -1},
      {2, {5, 2, 0, "", "", "", 0, false, 0}, 1},       {2, {4, 3, 0, "", "", "", 0, false, 0}, -1},
      {3, {0, 1, 1, "", "", "", 0, false, 0}, 1},       {3, {5, 0, 0, "", "", "", 0, false, 0}, -1},
      {4, {3, 0, 0, "blue", "", "", 0, false, 0}, 1},   {4, {3, 2, 0, "", "red", "", 0, false, 0}, -1},
      {4, {3, 2, 0, "", "blue", "", 0, false, 0}, 0},   {5, {1, 1, 0, "", "", "", 1, false, 0}, 1},
      {6, {1, 1, 0, "", "", "", 1, false, 0}, 1},       {6, {1, 2, 0, "", "", "", 0, false, 0}, -1},
      {7, {0, 0, 0, "", "", "blue", 0, false, 2}, 1},   {7, {0, 0, 0, "", "", "red", 0, false, 2}, 0},
      {8, {1, 0, 0, "", "", "blue", 0, false, 0}, 1},   {8, {0, 0, 0, "", "", "", 0, true, 0}, -1},
      {9, {10, 3, 0, "", "", "", 0, false, 0}, 1},      {9, {3, 10, 0, "", "", "", 0, false, 0}, -1},
      {10, {3, 30, 0, "", "", "", 0, false, 0}, 1},     {10, {30, 3, 0, "", "", "", 0, false, 0}, -1},
  };
  for (const Case& c : cases) {
    load();
    runGame(0.6);
    eng::Prefs::SetInt(key::currentMissionId, c.mission);
    eng::Prefs::SetInt(key::isThisMissionMode, 1);
    auto& m = missions();
    main->goalThreshold = 5;
    main->blueTeamScore = c.state.blue;
    main->redTeamScore = c.state.red;
    main->ownBlueTeamScore = c.state.ownBlue;
    main->consecutive3GoalsTeam = c.state.streak3;
    main->lastGoalTeamName = c.state.lastGoal;
    m.u->lastHit = c.state.lastHit;
    m.gs->sayac = c.state.sayac;
    m.gs->yereDegdimi = c.state.grounded;
    m.bs->sektirmeSayac = c.state.blueTouches;
    m.GorevBaslat(c.mission);
    engine->step(3);
    SCOPED_TRACE("mission " + std::to_string(c.mission) + " expects " + std::to_string(c.expected));
    EXPECT_EQ(main->missionSuccessfulOpenFlag, c.expected == 1);
    EXPECT_EQ(main->missionUnsuccessfulOpenFlag, c.expected == -1);
    EXPECT_EQ(eng::Prefs::GetInt(key::currentMissionId), c.expected == 1 ? c.mission + 1 : c.mission);
    EXPECT_EQ(eng::Prefs::GetInt(missionKey(c.mission)), c.expected == 1 ? 1 : 0);
    EXPECT_EQ(gold(), c.expected == 1 ? m.missionGold[static_cast<size_t>(c.mission - 1)] : 0);
  }
}

TEST_F(MissionsTest, ASuccessShowsThatMissionsPanelAndAFailureLeavesTheMissionCurrent) {
  eng::Prefs::SetInt(key::isThisMissionMode, 1);
  auto& m = missions();
  main->blueTeamScore = main->goalThreshold;
  m.GorevBaslat(1);
  ASSERT_TRUE(runUntil([&] { return m.EndMissionPanelSuccessful->activeSelf(); }, 4));
  EXPECT_EQ(m.missionDescTextSuc->GetComponent<eng::UILabel>()->text(), m.missionDescriptions[0]);
  EXPECT_EQ(m.missionXpTextSuc->GetComponent<eng::UILabel>()->text(), game::soccer::decimalText(m.missionXp[0]));
  // Mission 2 failed: its own texts, nothing paid, still current.
  const int goldAfterFirst = gold();
  main->missionSuccessfullReturnMenuPanel();
  runGame(1);
  eng::Prefs::SetInt(key::isThisMissionMode, 1);
  main->blueTeamScore = 0;
  main->redTeamScore = 3;
  m.GorevBaslat(2);
  ASSERT_TRUE(runUntil([&] { return m.EndMissionPanelUnsuccessful->activeSelf(); }, 4));
  EXPECT_EQ(m.missionDescTextUnsuc->GetComponent<eng::UILabel>()->text(), m.missionDescriptions[1]);
  EXPECT_EQ(eng::Prefs::GetInt(key::currentMissionId), 2);
  EXPECT_EQ(gold(), goldAfterFirst);
}

// A panel's flag goes with its panel, so the back key never "closes" a closed panel again:
// the missions button and the rematch close their panels and their flags.
TEST_F(MissionsTest, ThePanelsFlagsAreClearedWhenTheyClose) {
  eng::Prefs::SetInt(key::isThisMissionMode, 1);
  main->blueTeamScore = main->goalThreshold;
  missions().GorevBaslat(1);
  runGame(3.5);
  ASSERT_TRUE(main->missionSuccessfulOpenFlag);
  main->EndMissionPanelSuccessfulMissionMode();
  EXPECT_FALSE(main->missionSuccessfulOpenFlag);
  EXPECT_TRUE(main->missionOpenFlag);

  load();
  runGame(0.6);
  playCurrent();
  main->redTeamScore = main->goalThreshold;  // mission 1 fails
  runGame(3.5);
  ASSERT_TRUE(main->missionUnsuccessfulOpenFlag);
  main->missionUnsuccesfulRematchButtonFunction_EndGame();
  EXPECT_FALSE(main->missionUnsuccessfulOpenFlag);
  // The rematch plays the same mission again: a back press now pauses.
  runGame(1.5);
  back();
  EXPECT_TRUE(main->stoppedFlag);
  EXPECT_TRUE(main->matchRunning());
}

// Won from the missions screen, the missions button goes back to that screen; closing it
// shows the menu the match had hidden.
TEST_F(MissionsTest, TheMissionsButtonLeadsBackToAWorkingMenu) {
  playCurrent();
  main->blueTeamScore = main->goalThreshold;
  runGame(3.5);
  ASSERT_TRUE(main->missionSuccessfulOpenFlag);
  main->EndMissionPanelSuccessfulMissionMode();
  runGame(1);
  EXPECT_TRUE(main->missionOpenFlag);
  callMenu("closeMissionModeScreen");
  runGame(1);
  EXPECT_FALSE(main->missionOpenFlag);
  EXPECT_TRUE(main->MainMenuButtonsPanel_->activeInHierarchy()) << "the menu's buttons take touches again";
  EXPECT_NEAR(eng::GameObject::Find("MainMenuButtonsPanel")->GetComponent<eng::UIPanel>()->alpha(), 1, 1e-3);
}

// Mission 8 played: the ball bounces off a blue head, lands on the pitch (no ground touch is
// counted on this pitch) and goes in for blue's first goal, so the mission is won.
TEST_F(MissionsTest, MissionEightIsWonByBluesFirstGoalAfterABlueTouch) {
  eng::Prefs::SetInt(key::currentMissionId, 8);
  for (int n = 1; n < 8; ++n) eng::Prefs::SetInt(missionKey(n), 1);
  playCurrent();
  auto& m = missions();
  ASSERT_TRUE(runUntil([&] { return main->canGoal && main->canAutTrig && !main->goalWidgetEnable; }, 12));
  m.u->lastHit = "";
  eng::GameObject* blue = eng::GameObject::Find("BluePlayer2");
  putBall(blue->transform().position() + eng::Vector3{0, 4, 0});
  ASSERT_TRUE(runUntil([&] { return m.u->lastHit == "blue"; }, 3)) << "the ball met a blue player";
  runGame(1.5);  // down on the pitch meanwhile
  EXPECT_FALSE(m.gs->yereDegdimi);
  EXPECT_FALSE(main->missionUnsuccessfulOpenFlag);
  ASSERT_EQ(m.u->lastHit, "blue") << "no red player reached the ball meanwhile";
  const int goldBefore = gold();
  putBall(InRedGoal);
  ASSERT_TRUE(runUntil([&] { return main->blueTeamScore == 1; }, 2));
  ASSERT_TRUE(runUntil([&] { return main->missionSuccessfulOpenFlag; }, 4));
  EXPECT_EQ(eng::Prefs::GetInt(missionKey(8)), 1);
  EXPECT_EQ(eng::Prefs::GetInt(key::currentMissionId), 9);
  EXPECT_EQ(gold(), goldBefore + m.missionGold[7]);
}

// Every way out of a mission match ends its watchers: a later ordinary match that meets the
// old mission's condition pays nothing and completes nothing.
TEST_F(MissionsTest, NoWayOutOfAMissionMatchLeavesItsWatchersRunning) {
  enum class Out { LeaveConfirmed, QuitReset, SceneReload };
  for (Out out : {Out::LeaveConfirmed, Out::QuitReset, Out::SceneReload}) {
    load();
    runGame(0.6);
    playCurrent();
    switch (out) {
      case Out::LeaveConfirmed:
        callMain("stopFunction");
        callMain("returnMenuinGame");
        ASSERT_TRUE(main->missionSureQuitFlag);
        callMain("missionSureQuitCloseLEAVEGAME");
        break;
      case Out::QuitReset:
        main->resetAllVariablesForQuit();
        break;
      case Out::SceneReload:
        engine->loadSceneNow("SoccerGame");
        engine->step(2);
        main = game::soccer::findMain();
        break;
    }
    runGame(1);
    EXPECT_EQ(eng::Prefs::GetInt(key::isThisMissionMode), 0);
    roadToKickOff("twoPlayerStart");
    decide(true);
    runGame(4);
    SCOPED_TRACE(static_cast<int>(out));
    EXPECT_FALSE(main->missionSuccessfulOpenFlag);
    EXPECT_EQ(eng::Prefs::GetInt(key::currentMissionId), 1);
    EXPECT_EQ(gold(), 0);
  }
}

// Missions 9 and 10 ask for more goals than the goal limit lets a match last, and missions
// past 10 have no watchers: their matches still end with the failure panel.
TEST_F(MissionsTest, AMissionMatchAlwaysEndsWithItsPanel) {
  for (int mission : {9, 12}) {
    load();
    runGame(0.6);
    eng::Prefs::SetInt(key::currentMissionId, mission);
    playCurrent();
    decide(true);
    ASSERT_TRUE(runUntil([&] { return missions().EndMissionPanelUnsuccessful->activeSelf(); }, 5)) << mission;
    EXPECT_TRUE(main->missionUnsuccessfulOpenFlag);
    EXPECT_EQ(eng::Prefs::GetInt(key::currentMissionId), mission);
    EXPECT_EQ(gold(), 0);
  }
}

TEST_F(MissionsTest, ASkipTakesItsPriceAndCompletesTheMissionWithoutReward) {
  auto& m = missions();
  const int price = m.missionSkipGold[0];
  for (int purse : {price - 1, price}) {
    load();
    runGame(0.6);
    setGold(purse);
    missions().missionSkip();
    EXPECT_TRUE(main->missionSkipOpenFlag);
    missions().missionSkipSkip();
    EXPECT_FALSE(main->missionSkipOpenFlag);
    const bool paid = purse >= price;
    SCOPED_TRACE(purse);
    EXPECT_EQ(gold(), paid ? 0 : purse);
    EXPECT_EQ(main->insufficientGoldOpenFlag, !paid);
    EXPECT_EQ(eng::Prefs::GetInt(missionKey(1)), paid ? 1 : 0);
    EXPECT_EQ(eng::Prefs::GetInt(key::currentMissionId), paid ? 2 : 1);
    EXPECT_FALSE(main->missionSuccessfulOpenFlag);
  }
}

TEST_F(MissionsTest, ThePauseOfAMissionMatchShowsItsCardWhenThePageHoldsIt) {
  eng::Prefs::SetInt(key::currentMissionId, 4);
  for (int page : {1, 2}) {
    eng::Prefs::SetInt(key::currentMissionPage, page);
    main->missionExLabel->setText("before");
    main->StartCoroutine("missionAnimation");
    EXPECT_EQ(main->missionExLabel->text(), page == 2 ? missions().missionDescriptions[3] : "before") << page;
  }
}

}  // namespace soccer_test

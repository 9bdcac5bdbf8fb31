// The main script's online screens and the end of an online match in the soccer scene:
// every open and close pair with its flag, the gate of the online-only screens, the end
// panel's texts by winner and side, the next match's gold gate, leaving a running match,
// and the network watchdog: frozen at a loss, running again after a recovery, and back in
// the menu with the time scale restored after a disconnection; the connection error's way
// out (the scene built again) and the keys of the player's side in an online match.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "assets/scenes/scenes.h"
#include "engine/services/reachability.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/player.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/online/api_class.h"
#include "tests/game/soccer/online/online_fixture.h"

namespace gs = game::soccer;
using eng::GameObject;
using eng::Prefs;
using MS = gs::MainScript;

namespace {

// Adds two things to the shared scene fixture: a handle on the network status that the watchdog
// tests drive by hand, and a short way into an online match that skips the matchmaking. The tests
// then call the main script directly and read its flags, its panels and the time scale.
class OnlinePanels : public online_test::SoccerOnline {
 protected:
  // Hides the base load in order to fetch the reachability component afterwards. A failed ASSERT
  // in the base only returns from the base, so the check here stops the lookup from running on a
  // scene that did not load.
  void load(bool withServer = true, bool devKeys = false) {
    SoccerOnline::load(withServer, devKeys);
    if (HasFatalFailure()) return;
    net = GameObject::Find("Online Root")->GetComponent<eng::Reachability>();
  }
  // An online match started as the matchmaking starts it, against the opponent in slot 0.
  void startOnlineMatch(int side) {
    // The mode, the side and the opponent are written before onePlayergo, so they are in place
    // when the match starts. The colour tag in the name lets the end panel's test tell a name
    // shown literally from one read as markup.
    Prefs::SetInt(key::isMultiplayer_, 1);
    Prefs::SetInt(key::currentSide, side);
    api->opponentId[0] = "7";
    api->opponentName[0] = "[00ff00]Rival";
    api->opponentScores[0] = "140";
    api->selectedOpponentHomeArrayId = 0;
    gs::findOn<gs::MainMenuScript>("MainMenuButtonsPanel")->onePlayergo();
    ASSERT_TRUE(main->_1player);
  }

  // Belongs to the scene loaded last, so it is fetched again by each load; a test that builds the
  // scene anew must not go on using it.
  eng::Reachability* net = nullptr;
};

// Walks each pair through the same cycle: the open call raises the flag and the panel together,
// while the close call drops the flag at once and leaves the panel active until its fade is over.
TEST_F(OnlinePanels, EachPairOpensWithItsFlagAndClosesAfterItsFade) {
  load();
  struct Pair {
    const char* open;  // the names the scene's buttons call
    const char* close;
    // Pointers to members of the main script, so one loop can check every row against the same
    // instance.
    bool MS::*flag;
    eng::Ref<GameObject> MS::*panel;
  };
  // Two rows share startingMultiplayerMatchObj under different flags, so the loop has to see the
  // panel closed after the leader board row before the match row opens it again.
  const Pair pairs[] = {
      {"MuliplayerMenuIn", "MuliplayerMenuOut", &MS::multiplayerOpenFlag, &MS::MuliplayerMenuPanel},
      {"openRoomsButtonIn", "openRoomsButtonOutMulti", &MS::joinRoomFlag, &MS::joinRoomPanelObj},
      {"openBigLeaderBoardButtonIn", "openBigLeaderBoardButtonOut", &MS::inBigLeaderBoardFlag,
       &MS::startingMultiplayerMatchObj},
      {"openStartMatchButtonIn", "openStartMatchButtonOut", &MS::inMultiOppSearching,
       &MS::startingMultiplayerMatchObj},
      {"leaderBoardFullMenuIn", "leaderBoardFullMenuOut", &MS::leaderBoardFullFlag, &MS::leaderBoardFullPanel},
      {"netProblemMenuIn", "netProblemMenuOut", &MS::netProblemDetectFlag, &MS::netProblemDetectedPanel},
      {"firstconnectionErrorFirstIn", "firstconnectionErrorFirstOut", &MS::firstconnectionErrorOpenFlag,
       &MS::firstnetworkErrorPanelObj},
      {"serverErrorOccurredFirstIn", "serverErrorOccurredFirstOut", &MS::serverErrorOccurred,
       &MS::ServerErrorOccurredObj},
      {"areyousureexitButtonIn", "areyousureexitButtonOut", &MS::areyousureexitPanel, &MS::areyousureexitPanelObj},
      {"firstRegisterOpen", "firstRegisterClose", &MS::firstRegistertoMultiplayer, &MS::firstRegisterScreenPanel},
      {"RematchRequestMenuIn", "RematchRequestMenuOut", &MS::multiRematchRequestFlag, &MS::MultiRematchRequestPanel},
  };
  for (const Pair& p : pairs) {
    const eng::Ref<GameObject>& panel = main->*p.panel;
    ASSERT_TRUE(panel);
    SCOPED_TRACE(panel->name);
    // The compiler cannot check a method called by its string, so the returned value is tested as
    // well as the effect.
    EXPECT_TRUE(main->CallByName(p.open));
    EXPECT_TRUE(main->*p.flag);
    EXPECT_TRUE(panel->activeSelf());
    // Lets the opening fade finish, so that the close starts from a fully open panel.
    run(0.5);
    EXPECT_TRUE(main->CallByName(p.close));
    EXPECT_FALSE(main->*p.flag);
    EXPECT_TRUE(panel->activeSelf()) << "it fades first";
    run(0.5);
    EXPECT_FALSE(panel->activeSelf());
  }
  // The last row of the table already spent this match's request, so the flag is down here and the
  // second call below must open nothing.
  EXPECT_FALSE(main->multiRematchSpamFlag) << "one rematch request per match";
  main->RematchRequestMenuIn();
  EXPECT_FALSE(main->multiRematchRequestFlag);
}

// Without a server each entry point has to raise the connection error and leave the flags of the
// three online screens down.
TEST_F(OnlinePanels, OfflineTheOnlineScreensOpenTheConnectionErrorInstead) {
  load(false);
  for (const char* op : {"openRoomsButtonIn", "openBigLeaderBoardButtonIn", "openStartMatchButtonIn", "findMatchRoom1"}) {
    // Cleared for each call, since the error left open by the call before would make the next
    // check pass by itself.
    main->connectionErrorOpenFlag = false;
    main->CallByName(op);
    EXPECT_TRUE(main->connectionErrorOpenFlag);
    EXPECT_FALSE(main->joinRoomFlag || main->inBigLeaderBoardFlag || main->inMultiOppSearching);
  }
  // The back key leaves nothing open while the network panel shows.
  main->netProblemMenuIn();
  // Both panels are now open. The back key would have the server error to close, and its flag
  // staying up shows that the network panel holds the key back.
  main->serverErrorOccurredFirstIn();
  engine->input().keyDown(eng::KeyCode::Escape);
  engine->step();
  engine->input().keyUp(eng::KeyCode::Escape);
  engine->step();
  EXPECT_TRUE(main->serverErrorOccurred);
}

// The scene is loaded once and rebuilt twice: the second pass starts from the scene that the first
// pass built, which also shows that the new one works.
TEST_F(OnlinePanels, LeavingTheConnectionErrorBuildsTheSoccerSceneAgain) {
  load(false);
  // Its OK button and the back key both leave it.
  for (bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "back key" : "OK button");
    main->findMatchRoom1();
    ASSERT_TRUE(main->connectionErrorOpenFlag);
    run(0.5);
    // A Ref turns false once its object is destroyed, so it can prove that the old script went;
    // the raw pointer would only dangle.
    eng::Ref<gs::MainScript> before(main);
    eng::Log::Capture log;
    if (byKey) {
      engine->input().keyDown(eng::KeyCode::Escape);
      engine->step();
      engine->input().keyUp(eng::KeyCode::Escape);
    } else {
      GameObject* ok = GameObject::Find("networkErrorPanelButton0");
      ASSERT_NE(ok, nullptr);
      // The press and the release go to the button object itself, so the way out runs through the
      // button's own wiring and not through a direct call to the script.
      engine->dispatchPointerDown(*ok, {});
      engine->dispatchPointerUp(*ok, {});
    }
    engine->step(3);
    // Catches a reload that asks for a scene index nobody registered.
    EXPECT_FALSE(log.contains("no scene has build index"));
    EXPECT_FALSE(before) << "the old scene is gone";
    // The fixture's pointer still names the destroyed script, so it is looked up again before the
    // checks below and before the next pass.
    main = gs::findMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "SoccerGame");
    EXPECT_FALSE(main->connectionErrorOpenFlag);
    EXPECT_FALSE(main->networkErrorPanelObj->activeSelf());
  }
}

// With one button, A kicks with both players of the side. With two, A kicks with player 2 and S
// with player 1, and this is the same for red and blue.
TEST_F(OnlinePanels, OnlineThePlayerKicksOnAAndSWhicheverSideTheyPlay) {
  load();
  struct Case {
    int side;
    bool oneButton;
    eng::KeyCode key;
    // Unused places hold nullptr; a row with two of them expects no kick at all.
    std::array<const char*, 2> kicking;  // of the player's own two
  };
  using K = eng::KeyCode;
  const Case cases[] = {
      {gs::RedTeam, true, K::A, {"RedPlayer1", "RedPlayer2"}},
      {gs::RedTeam, false, K::A, {"RedPlayer2", nullptr}},
      {gs::RedTeam, false, K::S, {"RedPlayer1", nullptr}},
      {gs::BlueTeam, true, K::A, {"BluePlayer1", "BluePlayer2"}},
      {gs::BlueTeam, false, K::A, {"BluePlayer2", nullptr}},
      {gs::BlueTeam, false, K::S, {"BluePlayer1", nullptr}},
      // The second local player's keys play no side online.
      {gs::RedTeam, true, K::L, {nullptr, nullptr}},
      {gs::RedTeam, false, K::K, {nullptr, nullptr}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.side == gs::RedTeam ? "red" : "blue") + (c.oneButton ? ", one button, " : ", two, ") +
                 eng::keyCodeName(c.key));
    main->oneButtonMode = c.oneButton;
    startOnlineMatch(c.side);
    run(0.5);
    // Marks play as live by hand instead of waiting for the kick-off.
    main->canGoal = true;
    engine->input().keyDown(c.key);
    engine->step();
    const std::string own = c.side == gs::RedTeam ? "RedPlayer" : "BluePlayer";
    for (const std::string& name : {own + "1", own + "2"}) {
      // A null entry is compared as an empty text, which matches no player. For red with two
      // buttons and A, RedPlayer1 gives false and RedPlayer2 gives true.
      bool expected = name == (c.kicking[0] ? c.kicking[0] : "") || name == (c.kicking[1] ? c.kicking[1] : "");
      auto* pc = gs::findOn<gs::PlayerController2>(name);
      ASSERT_NE(pc, nullptr);
      EXPECT_EQ(pc->isShootingNow, expected) << name;
    }
    engine->input().keyUp(c.key);
    engine->step();
    // Leaves the match, so the next case starts a new one and the check in startOnlineMatch cannot
    // pass on the old one.
    main->returnMenuinGame();
    run(0.5);
  }
}

// Blue's figures stand in the left column and red's in the right. The player's own 120 points and
// the rival's 140 each get the change of 25 written behind them, plus for the winner and minus for
// the loser.
TEST_F(OnlinePanels, TheEndPanelShowsTheResultFromThePlayersSide) {
  load();
  struct Case {
    int winner, side;
    const char* status;
    const char* ownColumn;
    const char* ownPoints;
    const char* oppPoints;
  };
  const Case cases[] = {
      {gs::BlueTeam, gs::RedTeam, "DEFEAT", "Right", "120[ff0000] - 25[-]", "140[00ff00] + 25[-]"},
      {gs::RedTeam, gs::RedTeam, "VICTORY", "Right", "120[00ff00] + 25[-]", "140[ff0000] - 25[-]"},
      {gs::BlueTeam, gs::BlueTeam, "VICTORY", "Left", "120[00ff00] + 25[-]", "140[ff0000] - 25[-]"},
  };
  Prefs::SetString(key::myUserNickName, "Me");
  api->myCurrentlyScore = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.status) + " on " + c.ownColumn);
    startOnlineMatch(c.side);
    // The goals stay 5 to 3 in every case, even where red is named the winner: the status follows
    // the argument, not the score.
    main->blueTeamScore = 5;
    main->redTeamScore = 3;
    main->MultiEnds_InFunction(c.winner);
    EXPECT_TRUE(main->MultiEndGamePanel->activeSelf());
    EXPECT_EQ(textOf("MpEndStatusText_"), c.status);
    EXPECT_EQ(textOf("MpEndStatusText_S"), c.status);
    EXPECT_EQ(textOf("LeftLastStatusEndMatch"), "5");
    EXPECT_EQ(textOf("RightLastStatusEndMatch"), "3");
    std::string own = c.ownColumn, opp = own == "Left" ? "Right" : "Left";
    EXPECT_EQ(textOf("EndMulti" + own + "NickSearchingPlayer_mp"), "Me");
    EXPECT_EQ(textOf("EndMulti" + own + "Rank_mp"), c.ownPoints);
    // The rival's name must come out escaped, so that its colour tag is read as text.
    EXPECT_EQ(textOf("EndMulti" + opp + "NickSearchingPlayer_mpS"), eng::UILabel::escape("[00ff00]Rival"));
    EXPECT_EQ(textOf("EndMulti" + opp + "Rank_mp"), c.oppPoints);
    main->MultiEnds_OutFunction();
    run(0.5);
  }
  // A side that is neither still uploads and shows the panel, with no text changed.
  eng::Log::Capture log;
  startOnlineMatch(gs::BlueTeam);
  // Set only after the start, which was made with a real side. The status checked below is the
  // VICTORY left by the table's last case.
  Prefs::SetInt(key::currentSide, 2);
  main->MultiEnds_InFunction(gs::BlueTeam);
  EXPECT_TRUE(main->MultiEndGamePanel->activeSelf());
  EXPECT_EQ(textOf("MpEndStatusText_"), "VICTORY");
  EXPECT_EQ(linesWith(log, "gameData&"), 0) << "no side, no result to upload";
}

// Each price is tried one coin short and exactly met: 100, 350 and 1000 for rooms 1, 2 and 3. An
// empty room id starts no search however much gold there is.
TEST_F(OnlinePanels, TheNextMatchNeedsTheRoomsGoldAndLeavingARunningMatchForfeits) {
  load();
  struct Case {
    const char* room;
    int gold;
    bool goes;
  };
  const Case cases[] = {{"1", 99, false}, {"1", 100, true}, {"2", 349, false}, {"2", 350, true},
                        {"3", 999, false}, {"3", 1000, true}, {"", 5000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("room '") + c.room + "' with " + std::to_string(c.gold));
    startOnlineMatch(gs::BlueTeam);
    main->MultiEnds_InFunction(gs::BlueTeam);
    Prefs::SetString("lastJoinedRoomId", c.room);
    Prefs::SetInt("currentGold_", c.gold);
    // Lowered for each case, so a gold panel opened by an earlier refusal is not counted again.
    main->inClickGoldOpenFlag = false;
    eng::Log::Capture log;
    main->MultiGoNextMatch();
    EXPECT_EQ(linesWith(log, "getUsers2&") == 1, c.goes);
    // The gold panel opens only for a known room that is too dear: room 1 with 99 opens it, room 1
    // with 100 and the empty room do not.
    EXPECT_EQ(main->inClickGoldOpenFlag, !c.goes && c.room[0] != '\0');
    EXPECT_EQ(Prefs::GetInt("currentGold_"), c.gold) << "nothing is taken before the server's yes";
    main->MultiEnds_OutFunction();
    api->roomsLeft();
    run(0.5);
  }

  // Leaving during live play forfeits 0 to 5; not while play is stopped.
  startOnlineMatch(gs::RedTeam);
  main->blueTeamScore = 2;
  main->canGoal = false;
  // Covers both attempts to leave, so the single upload counted at the end belongs to the second.
  // It reads 0,5 although blue had 2 goals.
  eng::Log::Capture log;
  main->quitInMultiplayerGame();
  EXPECT_TRUE(main->_1player);
  main->canGoal = true;
  main->quitInMultiplayerGame();
  EXPECT_FALSE(main->_1player);
  EXPECT_EQ(linesWith(log, "&baskets=0,5&"), 1);
}

TEST_F(OnlinePanels, TheLostNetworkDeveloperKeyTriesTheSequenceOnlyWithTheOption) {
  for (bool devKeys : {false, true}) {
    SCOPED_TRACE(devKeys ? "with developer keys" : "without");
    // The option is given at load time, so each pass needs its own load, and the normal time scale
    // is read again after it.
    load(true, devKeys);
    const float scale = main->_timeScale;
    startOnlineMatch(gs::BlueTeam);
    run(0.5);
    engine->input().keyDown(gs::devkey::LostNetwork);
    engine->step();
    engine->input().keyUp(gs::devkey::LostNetwork);
    run(0.3);
    EXPECT_EQ(main->netProblemDetectFlag, devKeys);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), devKeys ? 0 : scale);
    // The network never went, so the match comes back by itself.
    run(2);
    EXPECT_FALSE(main->netProblemDetectFlag);
    EXPECT_FLOAT_EQ(eng::Time::timeScale(), scale);
  }
}

TEST_F(OnlinePanels, TheWatchdogFreezesALostMatchAndGivesItBackOrEndsIt) {
  load();
  // Taken before any loss; every recovery below must return to exactly this value.
  const float scale = main->_timeScale;
  startOnlineMatch(gs::BlueTeam);
  run(0.5);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), scale);

  // Lost for four seconds: frozen, counting, then running at the old scale again.
  net->setStatus(eng::NetStatus::Error);
  run(0.5);
  EXPECT_TRUE(main->netProblemDetectFlag);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  // With the half second before, the network has been gone for 4.25 seconds when the counter is
  // read.
  run(3.75);
  EXPECT_EQ(api->netProblemDetectedCounter->text(), "6.");
  net->setStatus(eng::NetStatus::NetVerified);
  run(1.5);
  EXPECT_FALSE(main->netProblemDetectFlag);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), scale);

  // Watched again: a second loss is noticed, and never coming back disconnects after 11 s.
  net->setStatus(eng::NetStatus::Offline);
  // Offline counts as a loss just as Error did above.
  run(0.5);
  EXPECT_TRUE(main->netProblemDetectFlag);
  // The two waits bracket the end: no result yet at 10.5 seconds, the disconnection shown at 11.5.
  run(10);
  EXPECT_FALSE(api->netProblemResultLabel->gameObject().activeSelf());
  run(1);
  EXPECT_EQ(api->netProblemResultLabel->text(), "You have been disconnected from server.");
  EXPECT_TRUE(api->netProblemDetectedBackButton->activeSelf());
  // The match stays frozen on the result; going back to the menu is what restores the scale and
  // clears the multiplayer mode.
  EXPECT_EQ(eng::Time::timeScale(), 0);
  api->netProblemBackToMenu();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), scale);
  EXPECT_FALSE(main->_1player);
  EXPECT_EQ(Prefs::GetInt(key::isMultiplayer_), 0);
  run(0.5);
  EXPECT_FALSE(main->netProblemDetectedPanel->activeSelf());

  // Lost in the menu after a failed upload: no panel, and the watchdog ends.
  api->startnetworkControl();
  net->setStatus(eng::NetStatus::Error);
  // No match is running now, so the same loss must neither open the panel nor touch the time
  // scale.
  run(0.5);
  EXPECT_FALSE(main->netProblemDetectFlag);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), scale);
}

}  // namespace

// The soccer scene's main script on "MainObj": the state of the whole scene (score, kind of
// match, gates, settings, panel flags), its start-up and frame loop with the back-key chain,
// the match flow (kick-offs, goals, outs, match end), pause, rematch, return to the menu,
// the control widgets and the cameras; and the career's operations (game/soccer/career):
// the awards, the career panels, the tournaments and the mission panels of the match.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/eng.h"
#include "engine/tween/curve.h"
#include "engine/ui/widgets.h"

namespace game::progression {
class Level;
class GoldAnimation;
class Achievements;
}  // namespace game::progression

namespace game::soccer {

// The class holds these types only through eng::Ref, so declarations are enough here; a source
// file that calls into one includes its header, as match_flow.cpp does for Missions and powerUps_.
class goalScript;
class powerUps_;
class Missions;
class MainMenuScript;

// Much of the match flow is tied together by strings: match_flow.cpp starts routines with names
// such as "topResetforBlue" and "panelDeaktif" and calls the online and tournament endings through
// CallByName. A method renamed here must be renamed in those strings as well, since the compiler
// cannot check them. The state is public because other components read it directly; the match
// camera, for one, follows blueAttacking and redttacking.
class MainScript : public eng::Behaviour {
  ENG_COMPONENT(MainScript)
  static constexpr int executionOrder = -10;

  // ---- links found on the first frame ----
  eng::Ref<goalScript> gs;
  // Its lastHit tells an own goal from an ordinary one. A null link is tolerated: own goals then
  // go uncounted and playersReset has nothing to clear.
  eng::Ref<powerUps_> u;
  eng::Ref<game::progression::Level> l;
  eng::Ref<game::progression::GoldAnimation> ga;
  // endMatch reports the final goal of a mission match here; without the link that report is
  // skipped.
  eng::Ref<Missions> mis;
  eng::Ref<game::progression::Achievements> achievements;  // the cups on "PluginDeposu"
  eng::Ref<MainMenuScript> mms;

  // ---- match state ----
  int blueTeamScore = 0, redTeamScore = 0;
  // The match is decided when a side's score equals this number exactly, not when it passes it.
  // With 3, a goal at 2:0 decides it; with 0 no goal can, because a score counted up from 0 is
  // already 1 at the first test.
  int goalThreshold = 0;
  // Counts red goals where powerUps_::lastHit was "blue". There is no matching count for the other
  // side.
  int ownBlueTeamScore = 0;
  // Holds "red" or "blue" after a goal. goalSequence compares it with the scoring side before
  // overwriting it, so the assignment has to stay behind the comparison.
  std::string lastGoalTeamName;
  std::string consecutive2GoalsTeam, consecutive3GoalsTeam;
  // The first four tell what kind of match is running, and matchRunning combines them; cpuMode is
  // separate and decides whether nextRound restarts the computer player. The one-player award
  // needs _1player set and _2players clear.
  bool _1player = false, _2players = false, _penaltymode = false, _cpuvscpumode = false, cpuMode = false;
  // Passed to closeFor by the two flag routines, canGoal with 5 and canAutTrig with 3.6.
  bool canGoal = false, canAutTrig = false;
  // A deciding goal sets macBittimi at once, except in endless mode, and gameEndFlag only after
  // the banner has left, just before endMatch. goalWidgetEnable stays true from the goal until
  // goalSequence has finished.
  bool gameEndFlag = false, macBittimi = false, goalWidgetEnable = false, stoppedFlag = false;
  // True when red has the kick-off. ballReset sets it at each placement of the ball, so that value
  // wins over an earlier one from goalSequence.
  bool sira_Red = false;
  // ballReset sets these as opposites. Before the first reset both are false, a third state that
  // the camera treats as nobody attacking.
  bool blueAttacking = false, redttacking = false;
  // True means a kick may start the matching routine; while one is false, further calls to its
  // trigger do nothing.
  bool kickFlagEnable = true, kickFriendFlagEnable = true;
  bool canClickBack = true;
  bool quitFlag = false;

  // ---- settings ----
  bool replayMode = false, oneButtonMode = false, endlessMode = false, powerUps = false;
  std::string weatherStatus_;
  // The speed play returns to. A goal in an offline match runs at three quarters of it, for
  // example 0.75 for 1, and step C of goalSequence sets it back.
  float _timeScale = 1;

  // ---- back-key and guard flags ----
  bool escapeButtonStatusEnabled = false, escCanClickable = false, multiRematchSpamFlag = false,
       mpRoomEnterSpamFlag = false, canClaimGold = false, dailyRewardcanClosable = false,
       matchSettingsEnable = false, redCostimizeEnable = false;
  // Flipped each time the button leaves after a goal: starting from false it goes to x -1200, the
  // next time to 1200, then to -1200 again.
  bool replayExitRight = false;  // the replay button leaves to the right next

  // ---- panel-open flags (the back key closes the first open one) ----
  bool firstRegistertoMultiplayer = false, inClickGoldOpenFlag = false, insufficientGoldFormOpenFlag = false,
       insufficientGoldOpenFlag = false, dailyRewardOpenFlag = false, youcantrestartFlag = false,
       clickLevelPanelFlag = false, tournamentSureQuitFlag = false, missionSureQuitFlag = false,
       inNeedCompleteAmateur = false, inNeedCompleteSenior = false, missionSkipOpenFlag = false,
       missionOpenFlag = false, missionSuccessfulOpenFlag = false, missionUnsuccessfulOpenFlag = false,
       missionGoldOpenFlag = false, cupsGoldOpenFlag = false, cupsExplanationOpenFlag = false, cupsOpenFlag = false,
       bagOpenFlag = false, inFixtureOpenFlag = false, inSelectCountryOpenFlag = false, tournamentOpenFlag = false,
       settingsOpenFlag = false;
  bool leaderBoardFullFlag = false, multiRematchRequestFlag = false, multiplayerOpenFlag = false,
       connectionErrorOpenFlag = false, firstconnectionErrorOpenFlag = false, serverErrorOccurred = false,
       joinRoomFlag = false, areyousureexitPanel = false, inBigLeaderBoardFlag = false,
       netProblemDetectFlag = false, inMultiOppSearching = false;

  // ---- scene objects set by the builder ----
  eng::Ref<eng::GameObject> _Top;
  // Switched on through these links but faded through the scene names "GoalPanel" and "AutPanel",
  // so link and name have to lead to the same panel.
  eng::Ref<eng::GameObject> GoalPanelObj, AutPanelObj;
  // Several labels can show one score; showScore writes the same text to each and passes over null
  // entries.
  std::vector<eng::Ref<eng::UILabel>> blueScoreStatusLabel, redScoreStatusLabel;
  eng::Ref<eng::GameObject> endgamePanel;
  // Set to "50" and "25" after a one-player win and to "0" after a loss. Endless, online,
  // tournament and mission matches leave them untouched when they end.
  eng::Ref<eng::UILabel> golTextEndGame, xpTextEndGame;
  // replayPanel is switched on by a goal when replayMode is set and the match is offline; the
  // button inside the scene is moved by the name "replayButton".
  eng::Ref<eng::GameObject> replayPanel, mainMenuReplayButton;
  eng::Ref<eng::GameObject> ingamePanel, settingsPanel, quitPanelObj;
  std::array<eng::Ref<eng::GameObject>, 10> controlButtons;
  std::vector<eng::Ref<eng::GameObject>> backButtons;
  eng::Ref<eng::GameObject> cam1_, cam2_, cam3_, soundSources_;
  eng::Ref<eng::GameObject> rainObj, snowObj;
  eng::Ref<eng::GameObject> hitSmokeObj, takenObj;
  eng::Ref<eng::GameObject> MainMenuButtonsPanel_, OnlinePanel;
  // Match panels slide in with easeCurveIn and out with easeCurveOut.
  eng::AnimationCurve easeCurveIn, easeCurveOut;
  // endMatch takes the first entry of each list as the start and the end of the gold icons'
  // flight. An empty list or a null first entry gives the zero vector instead.
  std::vector<eng::Ref<eng::GameObject>> goldBarAnimsBaslangic, goldBarAnimsBitis;
  eng::Ref<eng::GameObject> coinIcon, starIcon;  // templates of the award icons
  eng::Ref<eng::GameObject> missionEx;
  eng::Ref<eng::UILabel> missionExLabel;
  // ---- career panels ----
  eng::Ref<eng::GameObject> insuffPanel, youcantrestartPanel, needAmateurPanel, needSeniorPanel, clickLevelPanel,
      tournamentSurePanel, missionSurePanel, clickGoldPanel, insuffGoldinFormPanel;
  eng::Ref<eng::GameObject> dailyRewPanel, dailyRewPanelCanvas;
  std::vector<eng::Ref<eng::GameObject>> dummiesForMPEnd;
  eng::Ref<eng::GameObject> missionSuccessfullReturnMenu, missionUnsuccessfullReturnMenu;
  // ---- the tournament screen, country pick and bracket ----
  eng::Ref<eng::GameObject> cup1, cup2, cup3;
  std::array<eng::Ref<eng::GameObject>, 4> inProgressTournament;  // tiers 1-3, then "running"
  std::array<eng::Ref<eng::GameObject>, 4> arrowIcons;            // [0] [1] over red, [2] [3] over blue
  eng::Ref<eng::GameObject> countrypickPanel, fixturPanel;
  std::vector<std::string> countries, countriesIOC;  // names and codes; a flag's sprite is its code
  std::array<eng::Ref<eng::GameObject>, 4> cflag_rows;
  eng::Ref<eng::UILabel> champLabel, runnerupLabel;
  eng::Ref<eng::UISprite> fixCupSprite;
  eng::Ref<eng::GameObject> fiksturStartbuttonMatch1, fiksturStartbuttonMatch2, fiksturbackButton, getRewardButton;
  eng::Ref<eng::UILabel> getRewardText, getRewardText_afterEndTournament, getRewardText_afterEndTournamentSecLoss,
      getRewardText_afterEndTournamentFirstLoss;
  eng::Ref<eng::GameObject> startSecondMatchAfterFirstWininTournament, backMenuButtonAfterWin,
      getRewardAfterFirstLoseinTournament, getRewardAfterSecondWininTournament, getRewardAfterSecondLoseinTournament;
  eng::Ref<eng::UILabel> afterrewCount1, afterrewCount2, afterrewCount3;

  // Fills the table that pairs a name with a method, in the form FPSDisplay uses; four private
  // helpers further down take the same table for the career, panel, mission and online groups.
  static void registerMethods(eng::MethodTable& m);

  void Start() override;
  void Update() override;

  // ---- start-up, settings, shared panel closing ----
  eng::Routine startInit();
  void musicToggleFunction();
  void effectToggleFunction();
  void replaysToggleFunction();
  void twoButtonsToggleFunction();
  void endlessToggleFunction();
  void matchSettingsInitialize();
  // Goals and outs start this by name right after launching the fade to 0, handing over the panel
  // that is leaving.
  eng::Routine panelDeaktif(eng::Ref<eng::GameObject> g);
  eng::Routine panelDeaktif2(eng::Ref<eng::GameObject> g);
  void escapeButtonStatusEnable() { escapeButtonStatusEnabled = true; }
  void escapeButtonStatusDisable() { escapeButtonStatusEnabled = false; }
  void topAktifles();
  void topPasifles();
  eng::Routine topAktiflesNum();

  // ---- kick-offs, goals, outs, match end ----
  void newRound();
  // Red kicks off next and the computer's two start delays are 10; with blue kicking off they are
  // 0.5.
  void nextRoundforRed();
  void nextRoundforBlue();
  // Forgets the last hit and starts playersResetNum. The ball is not moved here, so the callers
  // start topResetforBlue or topResetforRed afterwards.
  void playersReset();
  eng::Routine playersResetNum();
  eng::Routine topResetforBlue();
  eng::Routine topResetforRed();
  // Started by the goal detector as its own routines.
  eng::Routine redGoal_InFunction();
  // Both goal routines hand back goalSequence, so a change to the course of a goal is made there
  // once for the two sides.
  eng::Routine blueGoal_InFunction();
  eng::Routine redAut_InFunction();
  eng::Routine blueAut_InFunction();
  // Neither of these two triggers looks at its flag first, so a second call starts another
  // routine; the kick triggers below do look.
  void goalFlagChangerTrigger();
  void autFlagChangerTrigger();
  eng::Routine goalFlagChangerNum();
  eng::Routine autFlagChangerNum();
  void kickFlagFuncChanger();
  void kickFriendFlagFuncChanger();
  eng::Routine kickFlagNumChanger();
  eng::Routine kickFriendNumChanger();
  // Shows the end panel with blue's banner. endMatch calls it for endless and ordinary matches;
  // online, tournament and mission endings take other ways.
  void blueWins_InFunction();
  void redWins_InFunction();
  // Takes the end panel away and goes on to returnMenuinGame. It does not ask who won, so it sends
  // both banners off.
  void whoWins_OutFunction();
  // Two names for the same short wait and ad call: the first follows a deciding goal, the second a
  // goal in endless mode that brings the score to a multiple of 7.
  eng::Routine gameAndAdsinComing();
  eng::Routine gameAndAdsinComingEndless();
  // Does nothing in an online match, where "isMultiplayer_" is not 0.
  void fakeBotJumperAfterSingle();
  eng::Routine fakeBotJumperAfterSingleNum();
  void Kale_InFunction() {}
  void Kale_OutFunction() {}
  void watchGoal() {}
  void replayOpen() {}

  // ---- the awards of a won match ----
  void GoldVer(int amount, eng::Vector3 start, eng::Vector3 end, int icons);
  void XpVer(float experience, eng::Vector3 levelPosition, int icons);
  // endMatch starts it directly with 50 as the amount and 40 icons, and passes the routine's name
  // along with it.
  eng::Routine CoShowTweenMotion1(int amount, eng::Vector3 start, eng::Vector3 end, int icons);
  // A one-player win passes 0.25 here while the end panel's label says "25", so the fraction and
  // the label must be changed together.
  eng::Routine XpNum(float experience, eng::Vector3 levelPosition, int icons);

  // ---- pause, rematch, return to the menu ----
  void stopFunction();
  void contiuneFunction();
  void rematchButtonFunction_InGame();
  void rematchButtonFunction_EndGame();
  void whoWins_OutFunctionforRematch();
  void returnMenuinGame();
  void returnMenu_inGameWidgetsOutFunction();
  void resetAllVariablesForQuit();
  // newRound calls it before the players are put back and the ball reset is started, so values set
  // by those later steps are not wiped by it.
  void resetAllVariablesForStart();
  void backButtonforMatchStartPanel();
  void settingsMenuIn();
  void settingsMenuOut();
  eng::Routine quitFunction();
  void quitBackFunction();
  // Goals, outs and the end panel call this first and backButtonInFunction when they are done. A
  // new path that returns early between the two leaves the button out.
  void backButtonOutFunction();
  void backButtonInFunction();
  void CheckCam();
  void ChangeCam();
  void requestVideoAdsFunc() {}
  void playersOut() {}

  // ---- the ten control widgets: In shows one, Out fades it ----
  void controlWidget(int index, bool in);
  // The one In method of the ten with its body outside the class; the others just pass their index
  // to controlWidget.
  void oneplayer_onebuttonIn();
  void oneplayer_onebuttonOut() { controlWidget(0, false); }
  void twoplayers_onebuttonIn() { controlWidget(1, true); }
  void twoplayers_onebuttonOut() { controlWidget(1, false); }
  void oneplayer_twobuttonsIn() { controlWidget(2, true); }
  void oneplayer_twobuttonsOut() { controlWidget(2, false); }
  void twoplayers_twobuttonsIn() { controlWidget(3, true); }
  void twoplayers_twobuttonsOut() { controlWidget(3, false); }
  void penaltyMode_oneButtonIn() { controlWidget(4, true); }
  void penaltyMode_oneButtonOut() { controlWidget(4, false); }
  void multiplayer_red_onebuttonIn() { controlWidget(5, true); }
  void multiplayer_red_onebuttonOut() { controlWidget(5, false); }
  void multiplayer_red_twobuttonsIn() { controlWidget(6, true); }
  void multiplayer_red_twobuttonsOut() { controlWidget(6, false); }
  void multiplayer_blue_onebuttonIn() { controlWidget(7, true); }
  void multiplayer_blue_onebuttonOut() { controlWidget(7, false); }
  void multiplayer_blue_twobuttonsIn() { controlWidget(8, true); }
  void multiplayer_blue_twobuttonsOut() { controlWidget(8, false); }
  void cpuvscpuIn() { controlWidget(9, true); }
  void cpuvscpuOut() { controlWidget(9, false); }

  // The object names of the ten widgets, by index.
  static const std::array<const char*, 10>& controlWidgetNames();
  // Any of the four kinds of match is running.
  bool matchRunning() const { return _1player || _2players || _penaltymode || _cpuvscpumode; }

  // ---- awards and career panels (career_panels.cpp) ----
  // The modal panels, each with its open flag; the back key closes them by their flags.
  enum CareerPanel {
    // The values run from 0 to 8 and travel as plain int into careerPanel and careerPanelOff. A
    // value inserted in the middle shifts those after it, so anything indexed by them has to be
    // changed along with it.
    InsuffGold, YouCantRestart, NeedAmateur, NeedSenior, ClickLevel, TournamentSureQuit, MissionSureQuit,
    ClickGold, InsuffGoldForm
  };
  void careerPanel(int panel, bool open);
  eng::Routine careerPanelOff(int panel);
  eng::Routine canClaimGoldStatusChanger();
  void dailyRewPanelOpen();
  void dailyRewPanelClose();
  eng::Routine gainGoldAnimDailyRew(int amount);
  // Binding the panel at compile time gives each one its own method without parameters, which a
  // button or the method table can refer to directly. The tier, flag and claim templates below
  // work the same way.
  template <int Panel> void openCareerPanel() { careerPanel(Panel, true); }
  template <int Panel> void closeCareerPanel() { careerPanel(Panel, false); }
  void inGoldPanelOpen();
  void inGoldPanelClose();
  void insuffGold_formOpen();
  void insuffGold_formClose();
  void cupsInGoldPanelOpen();
  void cupsInGoldPanelClose();
  void missionInGoldPanelOpen();
  void missionInGoldPanelClose();
  void tournamentSureQuitCloseLEAVEGAME();
  void missionSureQuitCloseLEAVEGAME();
  void faceShare();
  // The shop's gold labels show the purse.
  void showGoldOnLabels();

  // ---- tournaments (tournaments.cpp) ----
  template <int Tier> void tournamentTier() { enterTournament(Tier); }
  void chooseCountryOpen();
  void chooseCountryClose();
  void pickCountry(eng::GameObject* flagButton);
  void FixturStarting();
  void FixturOpen();
  void FixturClose();
  void fixturBack();
  void fiksturbackbuttonOpen();
  void fiksturbackbuttonClose();
  void fiksturstartmatch1();
  void fiksturstartmatch2();
  eng::Routine startNumeratorFor1();
  eng::Routine startNumeratorFor2();
  // No coroutine of its own: it returns the routine that flagMove makes, with Kind fixed at
  // compile time and the flag passed on.
  template <int Kind> eng::Routine flagRoutine(eng::Ref<eng::GameObject> flag) { return flagMove(Kind, flag); }
  // endMatch calls this one when blue has won and blueWinsTournament_InFunction when red has won,
  // so the method names run opposite to the score.
  void redWinsTournament_InFunction();
  void blueWinsTournament_InFunction();
  void startSecondMatchAfterFirstWin();
  eng::Routine succTourAfterWinFirst();
  void backMenuafterWinGameButtonFunc();
  template <int Claim> void tournamentClaim() { claimTournamentPrize(Claim); }
  eng::Routine successendTournament();
  eng::Routine succTourAfterLossSec();
  void returnMenuinGameAfterTournamentEnds();
  void tournamentCheck();

  // ---- mission panels of the match (mission_panels.cpp) ----
  eng::Routine missionAnimation();
  void endmissionSucPanelDownMove();
  void endmissionUnsucPanelDownMove();
  void endmissionSucPanelUpMove();
  void endmissionUnsucPanelUpMove();
  void missionSuccessfullReturnMenuPanel();
  void missionUnsuccessfullReturnMenuPanel();
  void EndMissionPanelSuccessfulMissionMode();
  void missionUnsuccesfulRematchButtonFunction_EndGame();
  void redWinsMission_InFunction();
  void redMissionWins_InFunction() {}
  void blueMissionWins_InFunction() {}

  // ---- online (game/soccer/online/online_panels.cpp) ----
  // The online screens, each opened and closed by a pair below with its flag.
  eng::Ref<eng::GameObject> MuliplayerMenuPanel, joinRoomPanelObj, startingMultiplayerMatchObj, leaderBoardFullPanel,
      MultiRematchRequestPanel, netProblemDetectedPanel, networkErrorPanelObj, firstnetworkErrorPanelObj,
      ServerErrorOccurredObj, areyousureexitPanelObj, firstRegisterScreenPanel, MultiEndGamePanel;
  enum OnlineScreen {
    // Twelve values from 0 to 11, passed as int to onlineScreen. The pairs below bind them; where
    // a method has no body here, the source file decides what happens besides the plain opening or
    // closing.
    OnlineLobby, RoomList, BigLeaderBoard, OppSearch, FullLeaderBoard, RematchRequest, NetProblem, ConnectionError,
    FirstConnectionError, ServerError, LeaveOnlineMatch, RegisterScreen
  };
  void onlineScreen(int screen, bool open);
  void MuliplayerMenuIn() { onlineScreen(OnlineLobby, true); }
  void MuliplayerMenuOut() { onlineScreen(OnlineLobby, false); }
  void openRoomsButtonIn();
  void openRoomsButtonOut();
  void openRoomsButtonOutMulti();
  void openBigLeaderBoardButtonIn();
  void openBigLeaderBoardButtonOut() { onlineScreen(BigLeaderBoard, false); }
  void openStartMatchButtonIn();
  void openStartMatchButtonOut() { onlineScreen(OppSearch, false); }
  void leaderBoardFullMenuIn();
  void leaderBoardFullMenuOut() { onlineScreen(FullLeaderBoard, false); }
  void RematchRequestMenuIn();
  void RematchRequestMenuOut() { onlineScreen(RematchRequest, false); }
  void netProblemMenuIn() { onlineScreen(NetProblem, true); }
  void netProblemMenuOut() { onlineScreen(NetProblem, false); }
  void connectionErrorFirstIn() { onlineScreen(ConnectionError, true); }
  void connectionErrorFirstOut();
  void firstconnectionErrorFirstIn() { onlineScreen(FirstConnectionError, true); }
  void firstconnectionErrorFirstOut() { onlineScreen(FirstConnectionError, false); }
  void serverErrorOccurredFirstIn() { onlineScreen(ServerError, true); }
  void serverErrorOccurredFirstOut() { onlineScreen(ServerError, false); }
  void areyousureexitButtonIn() { onlineScreen(LeaveOnlineMatch, true); }
  void areyousureexitButtonOut() { onlineScreen(LeaveOnlineMatch, false); }
  void firstRegisterOpen() { onlineScreen(RegisterScreen, true); }
  void firstRegisterClose();
  void findMatchRoom1();
  void updateMultiPanel() {}
  // The end of an online match (1 blue won, 0 red won) and the end panel's two buttons.
  void MultiEnds_InFunction(int winnerTeam);
  void MultiGoNextMatch();
  void MultiEnds_OutFunction();
  void quitInMultiplayerGame();

 private:
  void backKeyChain();
  void applyStoredSettings();
  void showScore(const std::vector<eng::Ref<eng::UILabel>>& labels, int score);
  // Runs a goal from the score to the next kick-off or the match end. It spans several waits, so
  // members it uses can be changed by other code in between.
  eng::Routine goalSequence(bool red);
  eng::Routine outSequence(bool red);
  eng::Routine ballReset(bool red);
  // red names the side that kicks off, not the side that scored; aiDelay goes to both start
  // routines of the computer player.
  void nextRound(bool red, float aiDelay);
  // Expects the final score to be counted already. The argument is the winner, so goalSequence
  // passes the opposite of its red flag.
  void endMatch(bool blueWon);
  // banner is the scene name of the object to slide in, "BlueWins" or "RedWins".
  void showEndPanel(const char* banner);
  void releaseBothTeams(bool blueFirst);
  void showModeWidget();
  void clearMatchState();
  void activateCamera(int index);
  void launchIcon(const eng::GameObject& icon, float flightSeconds);
  // career
  static void registerCareerMethods(eng::MethodTable& m);
  static void registerCareerPanelMethods(eng::MethodTable& m);
  static void registerMissionPanelMethods(eng::MethodTable& m);
  static void registerOnlineMethods(eng::MethodTable& m);
  bool onlineAvailable();
  void parkDummies(bool parked);
  void leaveCareerMatch();
  void leaveDecidedMatch();
  void showMenuButtons();
  void enterTournament(int tier);
  eng::Routine flagMove(int kind, eng::Ref<eng::GameObject> flag);
  void runOtherSemiWinner();
  void showBracketFor(bool playerWon);
  void claimTournamentPrize(int claim);
  void missionReturnToMenu(bool success);
  void slideMissionPanel(bool success, bool in);
};

// The interstitial-ad shell on "PluginDeposu": the match calls it at fixed points. Nothing
// shows; the log tells where an interstitial would.
class adsManager : public eng::Behaviour {
  ENG_COMPONENT(adsManager)
  static void registerMethods(eng::MethodTable& m);
  void requestIntAd() {}
  // Reached through gameAndAdsinComing, 0.05 after it starts, so the goal routine itself does not
  // wait for it.
  void showIntAd();
  void getadid() {}
};

}  // namespace game::soccer

// The main script's match flow: kick-offs, goals, outs, the gates, the match end in every
// mode and the one-player award.
#include <string>

#include "engine/physics/rigidbody.h"
#include "engine/tween/path.h"
#include "engine/tween/tween.h"
#include "engine/ui/tweeners.h"
#include "game/soccer/career/missions.h"
#include "game/soccer/match/ball.h"
#include "game/soccer/match/button_controls.h"
#include "game/soccer/match/goal_script.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/player.h"
#include "game/soccer/match/player_ai.h"
#include "game/soccer/match/power_ups.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"

namespace game::soccer {

using eng::Prefs;
using eng::Vector3;

namespace {

// A player is found by its scene name at each reset, so no link has to be kept; a name that is not
// in the scene is passed over.
struct Spot {
  const char* player;
  Vector3 position;
};
// Reset order and kick-off spots.
constexpr Spot KickOffSpots[] = {{"RedPlayer2", {0, 0.36f, 3}},
                                 {"RedPlayer1", {0, 0.36f, 7.36f}},
                                 {"BluePlayer2", {0, 0.36f, -3}},
                                 {"BluePlayer1", {0, 0.36f, -7.36f}}};
// Height and side offset of the ball at kick-off; its z is worked out from the striker.
constexpr float BallSpotX = 0.23f, BallSpotY = 5.85f;

// What differs between a red and a blue goal or out.
struct SideWords {
  // Also the value compared with lastHit and stored in lastGoalTeamName, so it must match the
  // spelling used there.
  const char* word;
  const char* goalSprite;
  const char* outSprite;
  // The name of a scene object, not a text to display.
  const char* banner;
  const char* goalLog;
};
constexpr SideWords Red{"red", "redGoal", "redAut", "RedWins", "red goal"};
constexpr SideWords Blue{"blue", "blueGoal", "blueAut", "BlueWins", "blue goal"};

// These helpers look the component up again on each call and can return null, which is why their
// callers test the result.
powerUps_* ballPowerUps() { return findOn<powerUps_>(BallName); }
Player_AI* computer() { return findOn<Player_AI>(PluginName); }
crowdControl* crowds() { return findOn<crowdControl>(PluginName); }
adsManager* ads() { return findOn<adsManager>(PluginName); }
PlayerButtonControls* buttons() { return findOn<PlayerButtonControls>(ControlsName); }

void setSprite(const char* object, const char* sprite) {
  // A missing object or one without a sprite leaves the picture as it was.
  if (auto* s = findOn<eng::UISprite>(object)) s->spriteName = sprite;
}

}  // namespace

// ---- kick-offs ----

void MainScript::newRound() {
  if (auto* pu = ballPowerUps()) {
    pu->fullReset();
    // Spawning is stopped first and started again only with the powerUps setting, so a match
    // without it does not inherit a spawner left running by the match before.
    pu->stoppowerUpSpawn();
    if (powerUps) pu->startpowerUpSpawn();
  }
  resetAllVariablesForStart();
  playersReset();
  StartCoroutine("topResetforBlue");
  if (auto* ai = computer()) {
    ai->resetVariables();
    ai->StartCoroutine("startDelay", 10.0f);
    ai->StartCoroutine("startDelay_", 10.0f);
  }
}

void MainScript::nextRound(bool red, float aiDelay) {
  if (auto* pu = ballPowerUps()) {
    pu->fullReset();
    // Between rounds the current power-ups are removed but spawning is neither stopped nor
    // started; newRound and endMatch see to that.
    pu->deleteCurrentPowerUps();
  }
  if (cpuMode)
    if (auto* ai = computer()) {
      ai->resetVariables();
      ai->StartCoroutine("startDelay", aiDelay);
      ai->StartCoroutine("startDelay_", aiDelay);
    }
  playersReset();
  StartCoroutine(red ? "topResetforRed" : "topResetforBlue");
}
void MainScript::nextRoundforRed() { nextRound(true, 10.0f); }
void MainScript::nextRoundforBlue() { nextRound(false, 0.5f); }

void MainScript::playersReset() {
  // Otherwise a hit from the finished round could make the next red goal count as blue's own.
  if (u) u->lastHit.clear();
  StartCoroutine("playersResetNum");
}

eng::Routine MainScript::playersResetNum() {
  // The physics values of the four players are reset first and their positions set in a second
  // pass, so no player is placed while another still carries its old values.
  for (const Spot& s : KickOffSpots)
    if (auto* pc = findOn<PlayerController2>(s.player)) pc->resetPlayerPhysicsValues();
  for (const Spot& s : KickOffSpots)
    if (eng::GameObject* p = eng::GameObject::Find(s.player)) p->transform().setPosition(s.position);
  co_await eng::EndOfFrame();
}

eng::Routine MainScript::ballReset(bool red) {
  // The camera reads these two on its next update and starts to swing towards the side that kicks
  // off.
  blueAttacking = !red;
  redttacking = red;
  sira_Red = red;
  if (auto* fx = effects()) fx->PlayhakemDudukKisa();
  // The striker's z is read after this wait. playersResetNum, which sets the strikers' spots, was
  // started just before this routine.
  co_await eng::Wait(0.1);
  if (_Top) {
    if (auto* rb = _Top->GetComponent<eng::Rigidbody>()) {
      // Switched on and straight off again, so the body ends up non-kinematic whatever it was
      // before.
      rb->setIsKinematic(true);
      rb->setIsKinematic(false);
    }
    _Top->transform().setRotation(eng::Quaternion::identity());
    if (auto* b = _Top->GetComponent<ballStart>()) {
      // A fade still under way is stopped before the new one begins.
      b->stopFade();
      b->startFade();
    }
  }
  if (auto* b = findOn<ballStart>(BallName)) b->balllastHitTagName.clear();
  eng::GameObject* striker = eng::GameObject::Find(red ? "RedPlayer2" : "BluePlayer2");
  eng::GameObject* ball = eng::GameObject::Find(BallName);
  if (striker && ball) {
    // One unit from the striker towards the middle: red's stands at 3, so the ball goes to 2;
    // blue's stands at -3, so it goes to -2.
    float z = striker->transform().position().z + (red ? -1.0f : 1.0f);
    ball->transform().setPosition({BallSpotX, BallSpotY, z});
  }
}
eng::Routine MainScript::topResetforBlue() { return ballReset(false); }
eng::Routine MainScript::topResetforRed() { return ballReset(true); }

// ---- goals ----

void MainScript::showScore(const std::vector<eng::Ref<eng::UILabel>>& labels, int score) {
  for (const auto& l : labels)
    if (l) l->setText(std::to_string(score));
}

eng::Routine MainScript::goalSequence(bool red) {
  const SideWords& side = red ? Red : Blue;
  // A reference to the member, not a copy: after the waits, step C tests the score as it stands
  // then.
  int& score = red ? redTeamScore : blueTeamScore;
  bool offline = Prefs::GetInt("isMultiplayer_") == 0;
  // Step A: at the goal.
  if (auto* c = crowds()) (red ? c->redCrowdSpeed : c->blueCrowdSpeed) = 0.085f;
  goalWidgetEnable = true;
  if (replayMode && offline) {
    if (replayPanel) replayPanel->SetActive(true);
    moveNamed("replayButton", {0, -250, 0}, 0.6f, easeCurveIn);
  }
  // Worked out before the score is raised, hence the + 1: with a threshold of 3 and a score of 2,
  // this goal decides the match.
  bool deciding = score + 1 == goalThreshold;
  // The basket sound is left out for a deciding goal in endless mode, which also skips the end
  // sound below and so gets neither.
  if (auto* fx = ballEffects(); fx && !(deciding && endlessMode))
    for (int i = 0; i < 5; ++i) fx->PlayBasket();
  if (deciding && !endlessMode) {
    if (auto* fx = effects()) fx->PlaymacSonu();
    macBittimi = true;
  }
  ++score;
  if (red) {
    Prefs::SetInt("redTeamTotalScore", Prefs::GetInt("redTeamTotalScore") + 1);
    // The comparison has to come before the next round, because playersReset clears lastHit.
    if (u && u->lastHit == "blue") ++ownBlueTeamScore;
  }
  if (lastGoalTeamName == side.word && consecutive2GoalsTeam != side.word) consecutive2GoalsTeam = side.word;
  else if (consecutive2GoalsTeam == side.word && consecutive3GoalsTeam != side.word) consecutive3GoalsTeam = side.word;
  lastGoalTeamName = side.word;
  Prefs::SetInt(red ? "redScorePref" : "blueScorePref", score);
  showScore(red ? redScoreStatusLabel : blueScoreStatusLabel, score);
  backButtonOutFunction();
  canClickBack = false;
  // Only offline; an online match keeps its speed during the celebration.
  if (offline) eng::Time::setTimeScale(_timeScale * 0.75f);
  if (GoalPanelObj) GoalPanelObj->SetActive(true);
  setSprite("goalSprite", side.goalSprite);
  fadeNamed("GoalPanel", 1, 0.1f);
  scaleNamed("goalSprite", GoalBannerScale, 0.2f);
  co_await eng::Wait(3.2);

  // Step B: the banner leaves.
  scaleNamed("goalSprite", Vector3::zero(), 0.2f);
  fadeNamed("GoalPanel", 0, 0.1f);
  StartCoroutine("panelDeaktif", GoalPanelObj);
  if (replayMode && Prefs::GetInt("isMultiplayer_") == 0) {
    if (replayPanel) replayPanel->SetActive(true);
    moveNamed("replayButton", {replayExitRight ? 1200.0f : -1200.0f, -250, 0}, red ? 0.6f : 0.85f, easeCurveOut);
    replayExitRight = !replayExitRight;
  }
  co_await eng::Wait(0.5);

  // Step C: play on, or the match is decided.
  backButtonInFunction();
  // Undoes the slow motion before the next round or the end panel begins.
  eng::Time::setTimeScale(_timeScale);
  if (score != goalThreshold) {
    if (endlessMode) {
      // Scores of 7, 14, 21 and so on start the ad call; the round goes on without waiting for it.
      if (score % 7 == 0) StartCoroutine("gameAndAdsinComingEndless");
    } else {
      sira_Red = !red;
    }
    // The side that conceded the goal kicks off.
    red ? nextRoundforBlue() : nextRoundforRed();
  } else {
    StartCoroutine("gameAndAdsinComing");
    gameEndFlag = true;
    endMatch(!red);
  }
  goalWidgetEnable = false;
  eng::Log::info(side.goalLog);
  if (auto* c = crowds()) (red ? c->redCrowdSpeed : c->blueCrowdSpeed) = 0.6f;
}

eng::Routine MainScript::redGoal_InFunction() { return goalSequence(true); }
eng::Routine MainScript::blueGoal_InFunction() { return goalSequence(false); }

// The kinds of match are tested in a fixed order: endless, online, tournament, mission, ordinary.
// The first that applies decides the ending, so an endless match never reaches the tournament
// branch even if that pref is still 1.
void MainScript::endMatch(bool blueWon) {
  powerUps_* pu = ballPowerUps();
  auto stopSpawn = [pu] {
    if (pu) pu->stoppowerUpSpawn();
  };
  bool online = Prefs::GetInt("isMultiplayer_") == 1;
  bool tournament = Prefs::GetInt("isThisTournamentMatch") == 1;
  bool mission = Prefs::GetInt("isThisMissionMode") == 1;
  // Called for tournament and ordinary wins; endless, online and mission matches do not count
  // here.
  auto countBlueWin = [] { Prefs::SetInt("blueTeamTotalMatchCounter", Prefs::GetInt("blueTeamTotalMatchCounter") + 1); };
  if (endlessMode) {
    blueWon ? blueWins_InFunction() : redWins_InFunction();
  } else if (online) {
    CallByName("MultiEnds_InFunction", blueWon ? 1 : 0);
  } else if (tournament) {
    // The player plays blue: a blue win is the player's tournament win.
    CallByName(blueWon ? "redWinsTournament_InFunction" : "blueWinsTournament_InFunction");
    if (blueWon) countBlueWin();
    stopSpawn();
  } else if (mission) {
    stopSpawn();
    // A mission not yet won or lost by the final goal has failed.
    if (mis) mis->missionMatchEnded();
  } else {
    blueWon ? blueWins_InFunction() : redWins_InFunction();
    if (blueWon) countBlueWin();
    stopSpawn();
  }

  // What remains is an ordinary one-player match, the one kind that pays the award below.
  if (endlessMode || online || tournament || mission || !_1player || _2players) return;
  if (blueWon) {
    // The test for an empty list comes before the first entry is touched; reading [0] of an empty
    // vector would be undefined.
    Vector3 from = !goldBarAnimsBaslangic.empty() && goldBarAnimsBaslangic[0] ? goldBarAnimsBaslangic[0]->transform().position() : Vector3{};
    Vector3 to = !goldBarAnimsBitis.empty() && goldBarAnimsBitis[0] ? goldBarAnimsBitis[0]->transform().position() : Vector3{};
    StartCoroutine(CoShowTweenMotion1(50, from, to, 40), "CoShowTweenMotion1");
    eng::GameObject* level = eng::GameObject::Find("levelPanel2");
    // 0.25f corresponds to the "25" on the label below, and a missing level panel sends the icons
    // to the zero vector.
    StartCoroutine(XpNum(0.25f, level ? level->transform().position() : Vector3{}, 3), "XpNum");
    if (golTextEndGame) golTextEndGame->setText("50");
    if (xpTextEndGame) xpTextEndGame->setText("25");
  } else {
    // A loss pays nothing, and the labels say so.
    if (golTextEndGame) golTextEndGame->setText("0");
    if (xpTextEndGame) xpTextEndGame->setText("0");
  }
}

// ---- outs ----

eng::Routine MainScript::outSequence(bool red) {
  const SideWords& side = red ? Red : Blue;
  if (auto* fx = effects()) fx->PlayhakemDudukKisa();
  backButtonOutFunction();
  if (AutPanelObj) AutPanelObj->SetActive(true);
  setSprite("autSprite", side.outSprite);
  fadeNamed("AutPanel", 1, 0.1f);
  scaleNamed("autSprite", Vector3::one(), 0.2f);
  // The banner stands for 1.8 and another 1.1 pass after it starts to leave, so the next kick-off
  // comes 2.9 after the out.
  co_await eng::Wait(1.8);
  scaleNamed("autSprite", Vector3::zero(), 0.2f);
  fadeNamed("AutPanel", 0, 0.1f);
  StartCoroutine("panelDeaktif", AutPanelObj);
  co_await eng::Wait(1.1);
  backButtonInFunction();
  // The side named by the out kicks off itself, the reverse of a goal, where the other side does.
  red ? nextRoundforRed() : nextRoundforBlue();
}
eng::Routine MainScript::redAut_InFunction() { return outSequence(true); }
eng::Routine MainScript::blueAut_InFunction() { return outSequence(false); }

// ---- gates ----

void MainScript::goalFlagChangerTrigger() { StartCoroutine("goalFlagChangerNum"); }
void MainScript::autFlagChangerTrigger() { StartCoroutine("autFlagChangerNum"); }

eng::Routine MainScript::goalFlagChangerNum() { return closeFor(canGoal, 5); }
eng::Routine MainScript::autFlagChangerNum() { return closeFor(canAutTrig, 3.6); }
void MainScript::kickFlagFuncChanger() {
  // The test keeps a second kick from starting a new routine while the first still holds the flag
  // down.
  if (kickFlagEnable) StartCoroutine("kickFlagNumChanger");
}
void MainScript::kickFriendFlagFuncChanger() {
  if (kickFriendFlagEnable) StartCoroutine("kickFriendNumChanger");
}
eng::Routine MainScript::kickFlagNumChanger() { return closeFor(kickFlagEnable, 0.75); }
eng::Routine MainScript::kickFriendNumChanger() { return closeFor(kickFriendFlagEnable, 0.75); }

// ---- the end panel ----

void MainScript::showEndPanel(const char* banner) {
  // Switched on before the fade and the slides start, since these run on the panel and its parts
  // by name.
  if (endgamePanel) endgamePanel->SetActive(true);
  fadeNamed("EndGamePanel", 1, 0.7f);
  moveNamed(banner, {0, 178, 0}, 1, easeCurveIn);
  moveNamed("menuButtonEndGame", {0, -20, 0}, 0.9f, easeCurveIn);
  moveNamed("rematchButtonEndGame", {0, -120, 0}, 0.9f, easeCurveIn);
  moveNamed("goldXpEndGame", {-57, -224, 0}, 0.9f, easeCurveIn);
  fadeNamed("levelPanel2", 1, 0.9f);
  backButtonOutFunction();
}
void MainScript::blueWins_InFunction() { showEndPanel(Blue.banner); }
void MainScript::redWins_InFunction() { showEndPanel(Red.banner); }

void MainScript::whoWins_OutFunction() {
  eng::Time::setTimeScale(_timeScale);
  fadeNamed("EndGamePanel", 0, 0.3f);
  fadeNamed("levelPanel2", 0, 0.3f);
  fadeNamed("levelPanel", 1, 0.3f);
  // Both banners are sent to 700; the one that was not shown simply ends up at the same place.
  moveNamed(Blue.banner, {0, 700, 0}, 0.4f, easeCurveOut);
  moveNamed(Red.banner, {0, 700, 0}, 0.4f, easeCurveOut);
  moveNamed("menuButtonEndGame", {0, 764, 0}, 0.4f, easeCurveOut);
  moveNamed("rematchButtonEndGame", {0, 664, 0}, 0.4f, easeCurveOut);
  moveNamed("goldXpEndGame", {-57, 564, 0}, 0.4f, easeCurveOut);
  returnMenuinGame();
  backButtonInFunction();
}

eng::Routine MainScript::gameAndAdsinComing() {
  co_await eng::Wait(0.05);
  // Without an adsManager in the scene the routine ends quietly.
  if (auto* a = ads()) a->showIntAd();
}
eng::Routine MainScript::gameAndAdsinComingEndless() { return gameAndAdsinComing(); }

// ---- scripted single kicks ----

void MainScript::fakeBotJumperAfterSingle() {
  if (Prefs::GetInt("isMultiplayer_") == 0) StartCoroutine("fakeBotJumperAfterSingleNum");
}

eng::Routine MainScript::fakeBotJumperAfterSingleNum() {
  auto press = [](bool red, bool hold) {
    PlayerButtonControls* b = buttons();
    // The controls are looked up at each press, so a press is dropped if they have gone in the
    // meantime.
    if (!b) return;
    if (red) hold ? b->twoplayersRed_onebuttonmodeKickHold() : b->twoplayersRed_onebuttonmodeKickRelease();
    else hold ? b->twoplayersBlue_onebuttonmodeKickHold() : b->twoplayersBlue_onebuttonmodeKickRelease();
  };
  // With two sides kicking, the whole routine takes between 0.9 (0.3 + 0.1 + 0.5) and 3.06 (1.5 +
  // 0.32 + 0.42 + 0.32 + 0.5), not counting the frames between.
  co_await eng::Wait(eng::Random::Range(0.3f, 1.5f));
  MainScript* main = findMain();
  int tab = Prefs::GetInt("sira_customizePanel");
  if (main && main->_cpuvscpumode) {
    bool first = eng::Random::Range(0, 2) == 1;  // 1: red first
    // Each hold is paired with a release of the same side; dropping one would leave that side's
    // button held down.
    press(first, true);
    co_await eng::Wait(eng::Random::Range(0.0f, 0.32f));
    press(first, false);
    co_await eng::Wait(eng::Random::Range(0.1f, 0.42f));
    // The other side kicks after its own pause, so both teams get one kick and only the order is
    // random.
    press(!first, true);
    co_await eng::Wait(eng::Random::Range(0.0f, 0.32f));
    press(!first, false);
  } else if ((tab == 0 || tab == 1) && !Prefs::GetString("myUserNickName").empty()) {
    // Here only blue kicks, and only with tab 0 or 1 and a stored nickname; otherwise nothing is
    // pressed.
    press(false, true);
    co_await eng::Wait(eng::Random::Range(0.0f, 0.32f));
    press(false, false);
  }
  co_await eng::Wait(0.5);
}

}  // namespace game::soccer

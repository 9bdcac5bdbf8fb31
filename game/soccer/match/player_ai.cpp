/*
 * Plays the computer's side by holding and releasing the kick buttons on random timers, with an
 * extra kick when the ball passes a proximity test against two watched players. While m has
 * cpuMode on, Update runs frameFor for one or two sets, and that starts the kick cycle and its
 * re-arm routine. Both sets share the code below through a table of member pointers and routine
 * names. startWaitFlag holds these per-frame kicks back until startDelay or the hand-over routines
 * clear it, and resetVariables raises it again before the next kick-off. Player_AI2 reuses all
 * this with one set.
 */
#include "game/soccer/match/player_ai.h"

#include "game/soccer/match/button_controls.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

// The member pointers let one function body work on either set's flags. The routine names must
// match the strings given to registerMethods, because routines are started and stopped by name.
const std::array<Player_AI::Set, 2> Player_AI::Sets = {{
    {&Player_AI::canKick, &Player_AI::canKick2, &Player_AI::startWaitFlag, &Player_AI::p1, &Player_AI::p2, "kickFunc",
     "canKick2Changer", "firstkickFunc", "AI_TurnNormalMode", "defence_FirstRedAttackNum", "startDelay",
     "defence_FirstRedAttack"},
    {&Player_AI::canKick_, &Player_AI::canKick2_, &Player_AI::startWaitFlag_, &Player_AI::p3, &Player_AI::p4,
     "kickFunc_", "canKick2Changer_", "firstkickFunc_", "AI_TurnNormalMode_", "defence_FirstRedAttackNum_",
     "startDelay_", "defence_FirstRedAttack_"},
}};

void Player_AI::registerMethods(eng::MethodTable& t) {
  t.method("resetVariables", &Player_AI::resetVariables)
      .method("defence_FirstRedAttack", &Player_AI::defence_FirstRedAttack)
      .method("defence_FirstRedAttack_", &Player_AI::defence_FirstRedAttack_)
      .routine("startDelay", &Player_AI::startDelay)
      .routine("startDelay_", &Player_AI::startDelay_)
      .routine("kickFunc", &Player_AI::kickFunc)
      .routine("kickFunc_", &Player_AI::kickFunc_)
      .routine("canKick2Changer", &Player_AI::canKick2Changer)
      .routine("canKick2Changer_", &Player_AI::canKick2Changer_)
      .routine("firstkickFunc", &Player_AI::firstkickFunc)
      .routine("firstkickFunc_", &Player_AI::firstkickFunc_)
      .routine("AI_TurnNormalMode", &Player_AI::AI_TurnNormalMode)
      .routine("AI_TurnNormalMode_", &Player_AI::AI_TurnNormalMode_)
      .routine("defence_FirstRedAttackNum", &Player_AI::defence_FirstRedAttackNum)
      .routine("defence_FirstRedAttackNum_", &Player_AI::defence_FirstRedAttackNum_);
}

void Player_AI::Start() {
  // The kick flags are armed here, but startWaitFlag keeps its initial true, so frameFor starts
  // nothing until a kick-off routine clears it.
  canKick = canKick2 = canKick_ = canKick2_ = canJumpNow_ExternalFactor = true;
  // Offline, set 0 plays red and watches the blue players, while set 1 plays blue and watches the
  // red ones.
  p1 = eng::GameObject::Find("BluePlayer2");
  p2 = eng::GameObject::Find("BluePlayer1");
  p3 = eng::GameObject::Find("RedPlayer2");
  p4 = eng::GameObject::Find("RedPlayer1");
  m = findMain();
}

// ---- sides and presses ----

int Player_AI::sideOf(int set) const {
  // Offline the set decides the team. Online the set is ignored, and nothing is pressed until
  // netStatus_ reads NetVerified.
  int online = eng::Prefs::GetInt("isMultiplayer_");
  if (online == 0) return set == 0 ? RedTeam : BlueTeam;
  if (online != 1 || eng::Prefs::GetString("netStatus_") != "NetVerified") return -1;
  // The computer plays the side opposite to the player's.
  switch (eng::Prefs::GetInt("currentSide")) {
    case 0: return BlueTeam;
    case 1: return RedTeam;
    default: return -1;
  }
}

void Player_AI::press(int team, bool hold) {
  // The controls are looked up on each press. A team of -1 ends here, so callers can pass on the
  // result of sideOf unchecked.
  auto* b = findOn<PlayerButtonControls>(ControlsName);
  if (!b || (team != RedTeam && team != BlueTeam)) return;
  if (team == RedTeam) hold ? b->twoplayersRed_onebuttonmodeKickHold() : b->twoplayersRed_onebuttonmodeKickRelease();
  else hold ? b->twoplayersBlue_onebuttonmodeKickHold() : b->twoplayersBlue_onebuttonmodeKickRelease();
}

void Player_AI::pressSide(int set, bool hold) { press(sideOf(set), hold); }

const char* Player_AI::ballName() const { return BallName; }
int Player_AI::setCount() const { return 2; }
// canJumpNow_ExternalFactor counts only offline, and it blocks only the hold of a kick cycle; the
// release is still sent.
bool Player_AI::cycleMayHold() const { return eng::Prefs::GetInt("isMultiplayer_") != 0 || canJumpNow_ExternalFactor; }

// The second set plays only in a computer-against-computer match.
bool Player_AI::inPlay(int set) const { return m && m->cpuMode && (set == 0 || m->_cpuvscpumode); }

// ---- every frame ----

void Player_AI::frameFor(int set) {
  const Set& s = Sets[static_cast<size_t>(set)];
  eng::Vector3 ball = ballPoint ? ballPoint->position() : eng::Vector3{};
  auto nearBall = [&](const eng::Ref<eng::GameObject>& p) {
    if (!p) return false;
    eng::Vector3 d = p->transform().position() - ball;
    return eng::Vector2{d.x, d.y}.magnitude() < 5.5f;
  };
  bool near = nearBall(this->*s.watchA) || nearBall(this->*s.watchB);
  // The near case may cut a running cycle short, but canKick2 limits how often: it stays false for
  // the 0.4 to 1.0 seconds that rearm waits.
  if (near && this->*s.canKick2 && !(this->*s.startWaitFlag)) {
    if (set == 1 || setCount() == 1) eng::Log::info("yakin");
    StartCoroutine(s.canKick2Changer);
    // Clearing the flag after starting the routine is fine, since rearm waits before it sets the
    // flag again.
    this->*s.canKick2 = false;
    StopCoroutine(s.kickFunc);
    // The stopped cycle can no longer set canKick itself, so it is set here. If that cycle was
    // stopped between hold and release, the new one sends the release.
    this->*s.canKick = true;
    StartCoroutine(s.kickFunc);
  } else if (this->*s.canKick && !(this->*s.startWaitFlag)) {
    // kickCycle clears canKick as its first step, which keeps later frames from starting a second
    // cycle on top.
    StartCoroutine(s.kickFunc);
  }
}

void Player_AI::Update() {
  if (!m) return;
  cpuFlag = m->cpuMode;
  // The ball object lives as long as the scene: it is found again only when it is gone.
  if (!ballPoint)
    if (eng::GameObject* ball = eng::GameObject::Find(ballName())) ballPoint = &ball->transform();
  if (!cpuFlag) return;
  frameFor(0);
  // Both conditions are needed: the variant must run two sets, and the match must be computer
  // against computer.
  if (setCount() > 1 && m->_cpuvscpumode) frameFor(1);
}

// ---- kick cycle, re-arm and first kick ----

eng::Routine Player_AI::kickCycle(int set) {
  // A full cycle lasts 1.1 to 2.9 seconds: a hold of 0.1 to 0.4, then a pause of 1.0 to 2.5 before
  // canKick allows the next.
  const Set& s = Sets[static_cast<size_t>(set)];
  this->*s.canKick = false;
  if (cycleMayHold()) pressSide(set, true);
  co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
  pressSide(set, false);
  // Once macBittimi is set, both teams' buttons are let go, not just the one this set was
  // pressing.
  if (m && m->macBittimi) {
    press(RedTeam, false);
    press(BlueTeam, false);
  }
  co_await eng::Wait(eng::Random::Range(1.0f, 2.5f));
  this->*s.canKick = true;
}
eng::Routine Player_AI::kickFunc() { return kickCycle(0); }
eng::Routine Player_AI::kickFunc_() { return kickCycle(1); }

eng::Routine Player_AI::rearm(int set) {
  co_await eng::Wait(eng::Random::Range(0.4f, 1.0f));
  this->*Sets[static_cast<size_t>(set)].canKick2 = true;
}
eng::Routine Player_AI::canKick2Changer() { return rearm(0); }
eng::Routine Player_AI::canKick2Changer_() { return rearm(1); }

eng::Routine Player_AI::firstKick(int set) {
  // Unlike kickCycle, this asks neither cycleMayHold nor canKick, so the first kick is pressed
  // whatever those say.
  pressSide(set, true);
  co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
  pressSide(set, false);
}
eng::Routine Player_AI::firstkickFunc() { return firstKick(0); }
eng::Routine Player_AI::firstkickFunc_() { return firstKick(1); }

// ---- kick-offs ----

// The scripted kick-off: hold, let go at the end of the frame, hold again half a second
// later for a second.
struct Player_AI::PatternStep {
  bool hold;
  double wait;  // negative: to the end of the frame
};
const Player_AI::PatternStep Player_AI::KickOffPattern[3] = {{true, -1}, {false, 0.5}, {true, 1}};

// One step of the pattern: the press, then what to wait for.
struct Player_AI::PatternAwait {
  Player_AI& ai;
  int set;
  // The reference points into the static KickOffPattern, so it stays valid while the coroutine is
  // suspended.
  const PatternStep& step;
  // Never ready, so that await_suspend, which does the press, runs for every step.
  bool await_ready() const noexcept { return false; }
  void await_suspend(eng::Routine::Handle h) const {
    ai.pressSide(set, step.hold);
    // The coroutine handle is passed on to the engine's own awaiters, which resume it when the
    // wait is over.
    if (step.wait < 0) eng::EndOfFrame{}.await_suspend(h);
    else eng::Wait(step.wait).await_suspend(h);
  }
  void await_resume() const noexcept {}
};
Player_AI::PatternAwait Player_AI::patternStep(int set, const PatternStep& s) { return {*this, set, s}; }

eng::Routine Player_AI::startDelay(float) {
  // Waiting out the frame first means that a kick cycle started during this frame is stopped as
  // well.
  co_await eng::EndOfFrame();
  StopCoroutine("kickFunc");
  if (m && m->sira_Red) {
    eng::Log::info("first kick HERE 2");
    // This path takes about 3.7 seconds to the first kick: 2.2, then the pattern's 0.5 and 1. The
    // other path takes 3.
    co_await eng::Wait(2.2);
    // The kick-off pattern presses the computer's side, as every other press does.
    for (const PatternStep& s : KickOffPattern) co_await patternStep(0, s);
  } else {
    co_await eng::Wait(3);
    eng::Log::info("first kick HERE 1");
  }
  // Checked after the waits, because cpuMode may have changed meanwhile. Leaving here keeps
  // startWaitFlag up.
  if (!m || !m->cpuMode) co_return;
  StartCoroutine("firstkickFunc");
  co_await eng::Wait(2.5);
  startWaitFlag = false;
}

eng::Routine Player_AI::startDelay_(float) {
  StopCoroutine("kickFunc_");
  if (m && m->_cpuvscpumode) {
    // Read before the waits, so a change of sira_Red during the pattern does not alter this
    // kick-off. The first kick comes after about 3.7 seconds, or 6.7 when red kicks off.
    bool redKicksOff = m->sira_Red;
    co_await eng::Wait(2.2);
    for (const PatternStep& s : KickOffPattern) co_await patternStep(1, s);
    // The pattern ends on a hold, so the button is let go before the possible extra wait.
    pressSide(1, false);
    if (redKicksOff) co_await eng::Wait(3);
  }
  if (!inPlay(1)) co_return;
  StartCoroutine("firstkickFunc_");
  co_await eng::Wait(1.5);
  startWaitFlag_ = false;
}

// ---- hand-over at the first touch ----

void Player_AI::defence_FirstRedAttack() {
  eng::Log::info("defence_FirstRedAttack");
  StartCoroutine("defence_FirstRedAttackNum");
}
void Player_AI::defence_FirstRedAttack_() {
  eng::Log::info("defence_FirstRedAttack_");
  StartCoroutine("defence_FirstRedAttackNum_");
}

eng::Routine Player_AI::handOver(int set) {
  const Set& s = Sets[static_cast<size_t>(set)];
  eng::Log::info(s.defenceNum);
  // The hand-over is a chain of separately named routines, so stopping one name does not stop a
  // later link that has already started.
  co_await eng::Wait(eng::Random::Range(0.32f, 0.42f));
  StartCoroutine(s.turnNormal);
}
eng::Routine Player_AI::defence_FirstRedAttackNum() { return handOver(0); }
eng::Routine Player_AI::defence_FirstRedAttackNum_() { return handOver(1); }

eng::Routine Player_AI::turnNormal(int set) {
  if (!inPlay(set)) co_return;
  const Set& s = Sets[static_cast<size_t>(set)];
  StartCoroutine(s.firstkickFunc);
  // firstKick releases after at most 0.4 seconds, so its press is over well before the regular
  // cycles are let in.
  co_await eng::Wait(2.5);
  this->*s.startWaitFlag = false;
}
eng::Routine Player_AI::AI_TurnNormalMode() { return turnNormal(0); }
eng::Routine Player_AI::AI_TurnNormalMode_() { return turnNormal(1); }

void Player_AI::resetVariables() {
  // Each link of both kick-off chains is stopped, or a leftover one could clear startWaitFlag
  // during the next kick-off.
  for (const Set& s : Sets)
    for (const char* r : {s.startDelay, s.defenceNum, s.turnNormal, s.firstkickFunc}) StopCoroutine(r);
  for (int i = 0; i < 2; ++i) {
    press(BlueTeam, false);
    press(RedTeam, false);
  }
  canKick = canKick2 = startWaitFlag = canKick_ = canKick2_ = startWaitFlag_ = true;
}

// ---- the one-set variant ----

void Player_AI2::registerMethods(eng::MethodTable& t) {
  // The base names go in first; then "resetVariables" and "startDelay" are registered again with
  // this class's own functions, the latter as startDelay2.
  Player_AI::registerMethods(t);
  t.method("resetVariables", &Player_AI2::resetVariables).routine("startDelay", &Player_AI2::startDelay2);
}

void Player_AI2::Start() {
  Player_AI::Start();
  // The base Start has the same players in the opposite order within each pair; frameFor tests
  // both of a pair, so the order makes no difference.
  p1 = eng::GameObject::Find("BluePlayer1");
  p2 = eng::GameObject::Find("BluePlayer2");
  p3 = eng::GameObject::Find("RedPlayer1");
  p4 = eng::GameObject::Find("RedPlayer2");
}

int Player_AI2::sideOf(int) const {
  int online = eng::Prefs::GetInt("isMultiplayer_");
  if (online == 0) return BlueTeam;
  // Online this variant stops pressing once macBittimi is set, releases included.
  if (online != 1 || (m && m->macBittimi)) return -1;
  switch (eng::Prefs::GetInt("currentSide")) {
    case 0: return BlueTeam;
    case 1: return RedTeam;
    default: return -1;
  }
}

bool Player_AI2::cycleMayHold() const {
  if (eng::Prefs::GetInt("isMultiplayer_") != 0) return true;
  bool tournamentOver = eng::Prefs::GetInt("isThisTournamentMatch") == 1 && m && m->macBittimi;
  return canJumpNow_ExternalFactor && !tournamentOver;
}

eng::Routine Player_AI2::startDelay2(float) {
  eng::Log::info(m && m->sira_Red ? "True" : "False");
  StopCoroutine("kickFunc");
  // The pattern runs here when sira_Red is false, the reverse of the base startDelay, because this
  // variant plays blue offline.
  if (m && m->sira_Red) {
    co_await eng::Wait(3);
  } else {
    co_await eng::Wait(2.2);
    for (const PatternStep& s : KickOffPattern) co_await patternStep(0, s);
  }
  if (!m || !m->cpuMode) co_return;
  StartCoroutine("firstkickFunc");
  co_await eng::Wait(2.5);
  startWaitFlag = false;
}

void Player_AI2::resetVariables() {
  for (const char* r : {"startDelay", "defence_FirstRedAttackNum", "AI_TurnNormalMode", "firstkickFunc"}) StopCoroutine(r);
  press(BlueTeam, false);
  press(BlueTeam, false);
  // Only the first set's flags are raised, as setCount is 1 and frameFor(1) is not run.
  canKick = canKick2 = startWaitFlag = true;
}

}  // namespace game::soccer

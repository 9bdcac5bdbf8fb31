/*
 * Watches what the ball enters and hits, and starts the matching goal or out sequence of the main
 * script. A trigger's tag is looked up in Zones, the match gates are checked, and then the
 * sequence runs as a coroutine started from this behaviour. A goal also shakes the camera and
 * holds back the computer player's jumps for a moment. The gates live in the main script and in
 * ballStart, so both must be present for a zone to count.
 */
#include "game/soccer/match/goal_script.h"

#include "game/soccer/match/ball.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/match_camera.h"
#include "game/soccer/match/player_ai.h"
#include "game/soccer/match/power_ups.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

void goalScript::registerMethods(eng::MethodTable& m) {
  m.routine("externalFactorChanger", &goalScript::externalFactorChanger);
}

void goalScript::Start() {
  u = GetComponent<powerUps_>();
  bs = GetComponent<ballStart>();
}

namespace {
// A zone tag and the main script's sequence it starts.
struct Zone {
  const char* tag;
  bool goal;
  eng::Routine (MainScript::*sequence)();
  const char* name;
};
// The colours cross over for goals, because a ball in the red goal is a goal for blue; the out
// zones keep their own colour.
constexpr Zone Zones[] = {
    {"redGoalTrigger", true, &MainScript::blueGoal_InFunction, "blueGoal_InFunction"},
    {"blueGoalTrigger", true, &MainScript::redGoal_InFunction, "redGoal_InFunction"},
    {"redAutTrigger", false, &MainScript::redAut_InFunction, "redAut_InFunction"},
    {"blueAutTrigger", false, &MainScript::blueAut_InFunction, "blueAut_InFunction"},
};
}  // namespace

void goalScript::OnTriggerEnter(eng::Collider& other) {
  const std::string& t = other.gameObject().tag;
  for (const Zone& z : Zones) {
    if (t != z.tag) continue;
    MainScript* m = findMain();
    if (!m || !bs) return;
    // gameEndFlag closes the goals but not the outs. The flag changers called below come after
    // this test, so the entry that passes is judged on the state before it.
    bool open = m->canGoal && m->canAutTrig && bs->goalEnable && (!z.goal || !m->gameEndFlag);
    if (!open) return;
    StartCoroutine((m->*z.sequence)(), z.name);
    if (z.goal) {
      if (auto* cam = findOn<FPSDisplay>(CameraName)) cam->ShakeCam();
      StartCoroutine(externalFactorChanger(), "externalFactorChanger");
      m->goalFlagChangerTrigger();
    } else {
      m->autFlagChangerTrigger();
    }
    return;
  }
}

eng::Routine goalScript::externalFactorChanger() {
  if (auto* ai = findOn<Player_AI>(PluginName)) ai->canJumpNow_ExternalFactor = false;
  // Player_AI is looked up again after the wait instead of being kept, since the object may have
  // gone in those 1.55 seconds.
  co_await eng::Wait(1.55);
  if (auto* ai = findOn<Player_AI>(PluginName)) ai->canJumpNow_ExternalFactor = true;
}

void goalScript::OnCollisionEnter2D(const eng::Collision2D& c) {
  const std::string& n = c.gameObject().name;
  if (u && u->lastHit == "blue" && n == "redkalebox") {
    eng::Log::info("kaleeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee");
    ++sayac;
    eng::Log::info(std::to_string(sayac));
    // Changing the last hit to "red" makes a run of touches on the box count once, until lastHit
    // is "blue" again.
    u->lastHit = "red";
  }
  if (n == "Zemin") {
    yereDegdimi = true;
    if (bs) bs->sektirmeSayac = 0;
  }
}

}  // namespace game::soccer

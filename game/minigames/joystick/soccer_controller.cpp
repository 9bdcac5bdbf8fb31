/*
 * Runs Party Soccer's footballers and its ball. AI_ keeps aiming seat 2's bot at the ball, while
 * the driving comes from JoystickPawn. The ball decides the kicks: touched by a footballer, it
 * checks the cone in front of that pawn and whether the stick is held, then pushes itself along
 * the pawn's forward. A goal trigger names the scoring colour to the match controller, and
 * soccerGameCanGoal keeps one goal from being counted twice.
 */
#include "game/minigames/joystick/soccer_controller.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/joystick_keys.h"

namespace game::joystick {

using eng::Prefs;
using eng::Vector3;

// ---- the footballer ----

SoccerController::SoccerController() {
  // Five steps at once for a person, two for the bot; the solo reset leaves the controls and
  // only seat 2 is a bot.
  walkStep_ = {5, 2, 1.0f};
  resetGivesSoloControlBack_ = false;
  // Entry k stands for seat k + 1, so the true at index 1 is seat 2.
  resetRestartsBots_ = {false, true, false, false};
  botStepSeats_ = {false, true, false, false};
}

void SoccerController::registerMethods(eng::MethodTable& m) {
  JoystickPawn::registerMethods(m);
  registerWhistle(m);
  m.routine("AI_", &SoccerController::AI_);
}

bool SoccerController::gameOver() const { return GM && GM->soccerGameOver; }

void SoccerController::Update() {
  if (thisCollider) thisCollider->transform().setPosition(transform().position() + Vector3{0, 5, 0});
  // Developer keys: press and release of the first two footballers.
  struct DevKey {
    std::string_view pawn;
    eng::KeyCode key;
  };
  static constexpr DevKey kKeys[] = {{"Soccer_1", eng::KeyCode::V}, {"Soccer_2", eng::KeyCode::M}};
  for (const DevKey& k : kKeys) {
    if (tankName != k.pawn) continue;
    if (eng::Input::GetDevKeyDown(k.key)) moveTank();
    if (eng::Input::GetDevKeyUp(k.key)) stopTank();
  }
}

void SoccerController::OnCollisionEnter(const eng::Collision& c) {
  if (!minigames::offline()) return;
  // Names PawnFrame's handler directly, so an override in a class between the two would be passed
  // over.
  PawnFrame::OnCollisionEnter(c);  // another footballer: the bump
  if (c.gameObject().name != "soccerBall_") return;
  // Adds only a random spin of up to 20 about each axis; the kick's push is applied by the ball's
  // own collision handler.
  if (auto* body = c.gameObject().GetComponent<eng::Rigidbody>())
    body->AddTorque({eng::Random::Range(-20.0f, 20.0f), eng::Random::Range(-20.0f, 20.0f),
                     eng::Random::Range(-20.0f, 20.0f)});
}

eng::Routine SoccerController::AI_() {
  // Seats 3 and 4 pass this test too but do not aim below; their pass only sets the force, waits
  // and starts again.
  const bool botSeat = tankName == "Soccer_2" || tankName == "Soccer_3" || tankName == "Soccer_4";
  if (!sumoActive || !GM || !GM->isAI || !botSeat || !GM->GAMESTARTED_ || gameOver()) {
    co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
    StartCoroutine("AI_");
    co_return;
  }
  if (auto level = botLevel()) {
    soccerPlayerForceFactor = kSoccerBotForce[static_cast<size_t>(*level)];
    co_await eng::Wait(botWait(*GM, key::const_Bot_RandomFactor_0_15, key::const_Bot_RandomFactor_0_5, *level));
  }
  if (tankName == "Soccer_2" && ball_) {
    const Vector3 dir = (ball_->transform().position() - transform().position()).normalized();
    // The direction is normalised before its height is dropped, so a ball above the pawn shortens
    // the aim: an offset of (3, 4, 0) becomes (0.6, 0.8, 0) and the aim (0.6, 0).
    aimBot({dir.x, dir.z});
    char line[96];  // on the stack: the bot logs every aim
    std::snprintf(line, sizeof line, "Soccer_2 aims (%g, %g, %g)", dir.x, dir.y, dir.z);
    eng::Log::debug(line);
  }
  co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
  StartCoroutine("AI_");
}

// ---- the ball ----

bool soccerBall::inFrontOf(const eng::Transform& pawn) const {
  const Vector3 to = (transform().position() - pawn.position()).normalized();
  const float cosine = Vector3::Dot(pawn.forward().normalized(), to);
  // The left side is a scale on 1 − cos, not the true angle: 0 straight ahead, 90 at the side, 180
  // behind. With angle 120 the limit is 60, so the cosine must be at least 1/3, about 70.5 degrees
  // to either side. The cap just under 360 keeps a ball directly behind outside even the widest
  // cone.
  return (1 - cosine) * 90 <= std::min(angle, 359.9999f) / 2;
}

void soccerBall::Update() {
  if (!_ballShadow) return;
  const Vector3 p = transform().position();
  // The shadow slides toward −x as the ball rises and stays at a fixed height: a ball at (10, 2,
  // 3) puts it at (8.7, 0.864, 3).
  _ballShadow->setPosition({p.x - 0.65f * p.y, 0.864f, p.z});
}

void soccerBall::OnTriggerEnter(eng::Collider& other) {
  if (!GM || !GM->soccerGameCanGoal) return;
  const std::string& name = other.gameObject().name;
  // A goal in the red net is Blue's, in the blue net Red's.
  const char* scorer = name == "redGoalTrigger" ? "Blue" : name == "blueGoalTrigger" ? "Red" : nullptr;
  if (!scorer) return;
  // Lowered before the round is reported, so a further trigger contact returns at the top. Nothing
  // in this class raises it again.
  GM->soccerGameCanGoal = false;
  GM->soccerGameRound(scorer);
}

void soccerBall::OnCollisionEnter(const eng::Collision& c) {
  if (!GM) return;
  auto* body = GetComponent<eng::Rigidbody>();
  const std::string& other = c.gameObject().name;
  if (auto seat = minigames::seatOfName(other, "Soccer_")) {
    // The sound belongs to the touch and plays even when no kick follows.
    GM->playBallHitSound();
    // The list is indexed by seat − 1, and a seat can be empty, hence the null test below.
    minigames::Pawn* pawn = GM->pawns(match::PawnFamily::Soccer)[static_cast<size_t>(*seat - 1)];
    if (!pawn || !inFrontOf(pawn->transform())) return;
    // Seat 1 kicks with its stick held; the others too, or whenever they are bots.
    const bool held = Prefs::GetInt(joystickKeysOfSeat(*seat)->isPressed) == 1;
    const bool kicks = *seat == 1 ? held : (GM->isAI || held);
    if (kicks && body) body->AddForce(pawn->transform().forward() * kSoccerKickForce);
    return;
  }
  if (other == "wallCollider_") {
    GM->playBallHitCollideSound();
    // GetContact(0) needs at least one contact; without one the wall hit is only heard.
    if (body && c.contactCount() > 0)
      body->AddForce(transform().InverseTransformPoint(c.GetContact(0).point) * kSoccerWallForce);
  }
}

}  // namespace game::joystick

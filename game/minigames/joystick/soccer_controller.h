// Party Soccer: the joystick footballer with its bot that chases the ball, and the ball that
// decides kicks, bounces off the walls and reports goals to the match controller.
#pragma once

#include <memory>

#include "game/minigames/joystick/joystick_pawn.h"
#include "game/minigames/joystick/whistle.h"

namespace game::joystick {

// ---- the footballer ----
class SoccerController : public WithWhistle<JoystickPawn> {
  ENG_COMPONENT(SoccerController)

 public:
  bool sumoActive = true;
  eng::Ref<eng::GameObject> ball_;         // what the bot chases
  eng::Ref<eng::GameObject> thisCollider;  // kept 5 units above the pawn

  SoccerController();
  static void registerMethods(eng::MethodTable& m);

  // ---- the match controller's calls: the whistle (whistle.h), and the bot ----
  // Seat 2 chases the ball while the match runs; it polls until then.
  eng::Routine AI_();

  void Update() override;
  void OnCollisionEnter(const eng::Collision& c) override;

 protected:
  bool& aliveFlag() override { return sumoActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return "Soccer_"; }
};

// The bot's chase force by bot level.
inline constexpr float kSoccerBotForce[3] = {46, 50, 54};

// ---- the ball ----
class soccerBall : public eng::Behaviour {
  ENG_COMPONENT(soccerBall)

 public:
  eng::Ref<match::GameController> GM;
  eng::Ref<eng::Transform> _ballShadow;
  float angle = 120;  // the kick cone: a pawn kicks what lies within half of it (by 1 − cos)

  // Whether the ball lies in front of the pawn for a kick.
  bool inFrontOf(const eng::Transform& pawn) const;

  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnCollisionEnter(const eng::Collision& c) override;
};

inline constexpr float kSoccerKickForce = 800;
inline constexpr float kSoccerWallForce = 250;

}  // namespace game::joystick

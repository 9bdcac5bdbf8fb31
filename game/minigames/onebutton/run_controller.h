// Run: a side-on race towards -x. Every runner runs at a fixed speed and the button flips its
// gravity between the floor and the ceiling to pass the obstacles. A runner the trailing
// camera trigger catches is out; the first to reach the leading trigger wins at once; boost
// pads double the speed for a moment.
#pragma once

#include <memory>

#include "engine/tween/tween.h"
#include "game/minigames/common/pawn.h"

namespace game::onebutton {

class RunController : public minigames::PawnFrame {
  ENG_COMPONENT(RunController)

 public:
  bool runActive = true;       // still in the race
  bool startRunGame = false;   // running
  float runSpeedFactor = -20;  // the velocity x is set to minus this every step
  float runSpeedFactorX = -20, runSpeedFactorY = -50;  // the constant force; y flips with gravity
  float runTurnFloatTime = 0.05f;  // the character's turn at a flip
  bool canTakeFaster = true;       // a boost pad may act
  bool stateAIEscape = true;       // bots: armed for the next obstacle
  bool stateAIEscape2 = false;
  float lastAIStatement = 0;       // bots: the last flip decision
  std::shared_ptr<eng::AudioClip> boostSound, tankFiring;
  eng::TweenHandle runAnimUpPart_1, runAnimUpPart_2, runAnimDownPart_1, runAnimDownPart_2;

  RunController();
  static void registerMethods(eng::MethodTable& m);

  // ---- the match controller's calls ----
  void entercrouchAnimPlayer();
  void exitcrouchAnimPlayer();
  // The start of the run (not a press).
  void moveTank() override;
  // Out: caught by the trailing trigger.
  void stopTank() override;
  // The winner stops (at a draw every runner does).
  void stopTank_Win();
  void winAnimationPlay();
  // ---- the button: the gravity flip ----
  void moveTank_2();
  // ---- sounds ----
  // The step sound loops for the whole run.
  eng::Routine TankMoveSound() override;
  void playRunStart();
  // ---- boosts and bots ----
  eng::Routine takeFasterNum();
  // A bot's reaction to an obstacle: a flip, then the level's speed.
  eng::Routine AI_();
  eng::Routine AI_2();

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider&) override {}

 protected:
  bool& aliveFlag() override { return runActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return "Run_"; }

 private:
  void boost();
  // Stops running: the force off and the body still.
  void halt();
  // Out of the race, caught (`out`) or as the winner.
  void leaveRun(bool out);
  void setGravity();
  void escape();

  eng::TweenHandle boost_;
  float boostBase_ = 0;  // the speed a running boost eases back to
};

// ---- tuning ----
inline constexpr float kRunBotSpeed[3] = {18, 20, 22};  // by bot level, after the first obstacle
inline constexpr float kRunBoostEase = 2.25f;
inline constexpr float kRunBoostCooldown = 2;
inline constexpr float kRunBotFlipGap = 4;
inline constexpr float kRunUpsideDownLift = 10;  // the character's local y while upside down

}  // namespace game::onebutton

// RunAway: runners on an arena while seat 1's pawn launches rocks across it. A rock hit or a
// step off the arena puts a runner out; the last one standing wins. Bots run in random
// directions. The walls destroy the rocks that reach them, and one of them hums a loop.
#pragma once

#include <vector>

#include "game/minigames/joystick/respawn_pawn.h"

namespace game::joystick {

// ---- the runner ----
class RunAwayController : public RespawnPawn {
  ENG_COMPONENT(RunAwayController)

 public:
  bool sumoActive = true;
  float X = 0, Y = 0;         // the bot's direction in the ground plane
  eng::Vector3 input;         // the bot's push, (X, 0, Y)
  bool isAIAllowedMove = false;  // the bot's guard held at its last run
  std::vector<eng::Ref<eng::GameObject>> rockPrefabs;  // seat 1's pawn launches these

  static void registerMethods(eng::MethodTable& m);

  // A rock's kind of death, which nothing in RunAway calls.
  void deadSteal();
  // Bots pick a new random direction every 0.7 to 1.9 s.
  eng::Routine AI_();
  // Seat 1's launcher: one rock every 0.35 to 6.5 s from "GO" until the game is over.
  eng::Routine spawnRocks();

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override;

 protected:
  bool& aliveFlag() override { return sumoActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return "RunAway_"; }
  float bumpVolume() const override;
};

// The bot's push by bot level; its timing does not depend on the level.
inline constexpr float kRunAwayBotForce[3] = {45, 50, 55};

// ---- the walls ----
class RunAway_Walls : public eng::Behaviour {
  ENG_COMPONENT(RunAway_Walls)

 public:
  // The wall on this layer hums its loop.
  static constexpr int kHummingLayer = 16;

  eng::Ref<eng::AudioSource> st;
  std::shared_ptr<eng::AudioClip> tankWalkSound;

  static void registerMethods(eng::MethodTable& m);

  // Plays the loop once at volume 0.1 (with effects on) and starts again after the clip.
  eng::Routine TankMoveSound();

  void Start() override;
  void OnCollisionEnter(const eng::Collision& c) override;
};

}  // namespace game::joystick

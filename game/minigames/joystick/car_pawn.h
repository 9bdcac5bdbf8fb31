// The car pawns of the lap games, one mechanism for the racing car, the motocross bike and
// the monster truck: joystick driving with an engine tone, checkpoints taken in order, the
// finish line, crash and barrier sounds, the start cue, and bots that steer at the next
// checkpoint. What differs between the three is a row of CarRules and a few overrides.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/minigames/joystick/joystick_pawn.h"

namespace game::joystick {

// ---- trigger names ----
// The whole number after `prefix` in a trigger's name ("CheckPoint_3" → 3), if it is one.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix);

// ---- what differs between the three vehicles ----
struct CarRules {
  std::string_view prefix;         // seat names: "Racing_1" ..
  std::string_view soundObject;    // the scene's source of the start cue and the crashes
  bool match::GameController::*over;
  void (match::GameController::*lap)(std::string);  // the lap callback
  std::string_view wheelParticle;  // stays lit while the car blinks
  int checkpointNames;             // "CheckPoint_1" .. "CheckPoint_<n>"
  int lapCheckpoints;              // entries a lap needs, from the first; 0: every entry
  float crashVolume;
};
// The bot's force per level and the bounds of its wait, by game.
struct CarBotRow {
  std::array<float, 3> force;
  std::string_view lowKey, highKey;
  bool logsForce;  // the truck's bot writes its force to the log first
};

class CarPawn : public JoystickPawn {
 public:
  bool sumoActive = true;
  float engineLevel = 0;                   // 0 .. 0.5, the throttle of the engine tone
  float standardEngineSoundLevel = 0.1f;   // the tone's base volume
  std::vector<std::shared_ptr<eng::AudioClip>> carCrashSounds;  // 0 .. 3 are played
  std::vector<bool> checkPoints;           // entry k-1: checkpoint k taken
  std::vector<eng::Ref<eng::GameObject>> checkpointObjList;  // element k: the target after k checkpoints
  eng::Ref<eng::GameObject> nextCheckpointObj;
  eng::Vector3 SumoLastPosition;
  bool isStealDead = false;                // wrecked: not driven

  static void registerMethods(eng::MethodTable& m);

  // ---- sounds ----
  void scoreSumo() override;               // the start and lap cue on the scene's sound source
  void playScoreRacing();                  // the lap cue on the car itself
  void sumoHitObjectPlay() override;       // another car
  void sumoHitObjectPlayCollider();        // a barrier
  // ---- laps ----
  bool isAllCheckPointsTaken() const;
  eng::Routine scoreAnimator();            // three blinks of the car model
  // ---- bots and rounds ----
  eng::Routine AI_();
  void resetSumoPlayer() override {}       // an eliminated car stays out
  void setEngineSoundLevel(float v) override { standardEngineSoundLevel = v; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;

 protected:
  explicit CarPawn(const CarRules& rules) : rules_(&rules) {}

  bool& aliveFlag() override { return sumoActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return rules_->prefix; }
  bool drivingBlocked() const override { return isStealDead; }

  // ---- what a game changes ----
  // Whether checkpoints and the finish line count in this scene.
  virtual bool lapsCount() const { return true; }
  // The bot's row here; none: the bot never aims.
  virtual const CarBotRow* botRow() const = 0;
  // The finish line: a lap when every checkpoint is taken, then the car blinks.
  virtual void finishLine();

  // ---- shared steps ----
  void takeCheckpoint(int k);
  void clearProgress();
  void targetCheckpoint(size_t element);
  void crash(float volume);
  void engineTone();
  bool accelerating() const;

  const CarRules* rules_;
};

}  // namespace game::joystick

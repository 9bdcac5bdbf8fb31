// Power-ups: the spawner and the timed effects on "SoccerBall" (ball size, heads, jumps,
// freeze, goal size) and the pickup that starts an effect when the ball flies through it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/eng.h"
#include "engine/physics/colliders.h"

namespace game::soccer {

class MainScript;

class powerUps_ : public eng::Behaviour {
  ENG_COMPONENT(powerUps_)

  // ---- one template per kind; the field's name is the kind's name ----
  eng::Ref<eng::GameObject> YELLOWpowerupballBiggerObj, YELLOWpowerupballSmallerObj, GREENpowerupPlayerJumpIncrease,
      REDpowerupPlayerJumpDecrease, REDpowerupPlayerOwnFreeze, GREENpowerupPlayerOppFreeze,
      GREENpowerupBasketOwnDecrease, REDpowerupBasketOppDecrease, GREENpowerupBasketOppIncrease,
      REDpowerupBasketOwnIncrease, REDpowerupHeadOppIncrease, GREENpowerupHeadOwnIncrease,
      GREENpowerupHeadOppDecrease, REDpowerupHeadOwnDecrease;

  std::vector<eng::Ref<eng::GameObject>> currentPowerUpList;
  eng::Vector3 SpawnLocation, lastSpawnLocation;
  int randlastSpawnLocation = -1;
  int randYellow = 0, randRed = 0, randGreen = 0;
  int randYellowLast = -1, randRedLast = -1, randGreenLast = -1;
  eng::Vector3 BallbigVector3{0.7f, 0.7f, 0.7f}, BallnormalVector3{0.46f, 0.46f, 0.46f},
      BallsmallVector3{0.3f, 0.3f, 0.3f};
  float resetTimer = 0.01f;
  std::string lastHit;

  static void registerMethods(eng::MethodTable& m);

  void Start() override;

  // ---- spawner ----
  void startpowerUpSpawn();
  void stoppowerUpSpawn();
  void deleteCurrentPowerUps();
  void fullReset();
  eng::Routine powerUpGenerator();

  // ---- starters ----
  void ballBig();
  void ballSmall();
  void PlayerHeadIncrease(int team);
  void PlayerHeadDecrease(int team);
  void PlayerJumpIncrease(int team);
  void PlayerJumpDecrease(int team);
  void PlayerFreeze(int team);
  void PlayerBasketIncrease(int team);
  void PlayerBasketDecrease(int team);

  // ---- effects ----
  eng::Routine powerUp_BallBigger();
  eng::Routine powerUp_BallSmaller();
  eng::Routine powerUp_PlayerHeadIncrease(int whichTeam);
  eng::Routine powerUp_PlayerHeadDecrease(int whichTeam);
  eng::Routine powerUp_PlayerJumpIncrease(int whichTeam);
  eng::Routine powerUp_PlayerJumpDecrease(int whichTeam);
  eng::Routine powerUp_PlayerFreeze(int whichTeam);
  eng::Routine powerUp_BasketIncrease(int whichTeam);
  eng::Routine powerUp_BasketDecrease(int whichTeam);

  // ---- cancels ----
  void cancelBallMeasures();
  void cancelHeadMeasures();
  void cancelPlayerJumpEffect();
  void cancelPlayerFreeze();
  void cancelBasketMeasures();

  // The pickup template of a kind by its name, or null.
  eng::GameObject* templateOf(std::string_view kind) const;

  // The effect families whose routines stop each other.
  enum class Family { Ball, Head, Jump, Freeze, Goal };

 private:
  void startTeamEffect(Family f, const char* routine, int team);
  void restoreTeam(Family f, int team);
  void setBallScale(eng::Vector3 s);
  void setHeads(int team, float scale);
  void setJumps(int team, float striker, float keeper);
  void setFrozen(int team, bool frozen);
  void setGoal(int team, float scaleY, float posY);
  // The team each family changed last and has not restored yet; -1: none.
  std::array<int, 5> changedTeam_{-1, -1, -1, -1, -1};
};

// On every pickup: the ball flying through it starts the effect of its kind.
class powerUps_Taken : public eng::Behaviour {
  ENG_COMPONENT(powerUps_Taken)

  std::string thisPowerUp;  // "yellow", "green" or "red"
  eng::Ref<MainScript> m;
  eng::Ref<powerUps_> u;

  void Start() override;
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game::soccer

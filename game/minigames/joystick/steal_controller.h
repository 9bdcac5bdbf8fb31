// The carry-and-deliver pawn of five game types: Steal (money bags to the boats across traffic),
// Street (reach the bus through the traffic), Camping (firewood to the campfires), WreckedShip
// (helicopters lifting rescue figures off a wreck) and Seed (plant every seed source). A player
// steers with the joystick, picks up a load, carries it to a delivery zone and scores; traffic
// and crashes kill for three seconds. "Steal_1" also keeps what belongs to the whole match.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/tween/tween.h"
#include "game/core/game_type.h"
#include "game/minigames/joystick/joystick_pawn.h"
#include "game/minigames/joystick/whistle.h"

namespace game::joystick {

class StealController : public WithWhistle<JoystickPawn> {
  ENG_COMPONENT(StealController)

 public:
  // ---- what belongs to the whole match (on "Steal_1") ----
  std::vector<eng::Ref<eng::GameObject>> Woods;  // Camping: the woods on the ground, oldest first
  std::vector<eng::Ref<eng::GameObject>> Seeds;  // Seed: the sources not yet planted
  std::vector<eng::Ref<eng::GameObject>> RescueGuys_, SeedSources_;
  int totalRescueGuyCount = 0;  // WreckedShip: figures left on the wreck
  int nextRescuedGuyCount = 0;  // index of the next figure handed out

  // ---- the pawn ----
  bool sumoActive = true;
  bool isStealDead = false;                      // from a death with respawn until the respawn
  bool isStealGotMoney = false;                  // carrying a load
  eng::Vector3 SumoLastPosition;                 // the respawn point
  eng::Ref<eng::GameObject> thisMoneyBag;        // the load shown while carrying
  eng::Ref<eng::GameObject> thisMoneyBagRescue;  // WreckedShip: the carried figure's body
  eng::Ref<eng::GameObject> currentCarryingRescue;
  eng::Ref<eng::GameObject> exitBus, _4Flashers;  // Street
  float busFlasherFadeTime = 0.5f;
  eng::Ref<eng::GameObject> woodFireParticle_Blue, woodFireParticle_Red, woodFireParticle_Green,
      woodFireParticle_Yellow;  // Camping: the campfires
  eng::TweenHandle t1, t2;      // the flare and settle of the last delivery
  float woodIncreaseCount = 1;  // the deliverer's campfire growth
  eng::Ref<eng::GameObject> FireWood_Prefab;
  eng::Ref<eng::GameObject> thisSeedSource;  // Seed: the plant that rises
  float standardEngineSoundLevel = 0.1f;     // WreckedShip: the engine's base volume
  float engineLevel = 0;                     // 0 .. 0.5

  // ---- bots ----
  eng::Ref<eng::GameObject> thisPlayer_TargetCash;  // the pick-up aim of Steal, Street, WreckedShip
  eng::Ref<eng::GameObject> thisPlayer_TargetWood;  // the wood or seed source aimed at
  eng::Ref<eng::GameObject> blueScorePoint, redScorePoint, greenScorePoint, yellowScorePoint;
  eng::Ref<eng::GameObject> blueScoreIndicator, redScoreIndicator, greenScoreIndicator, yellowScoreIndicator;

  // ---- sounds ----
  std::shared_ptr<eng::AudioClip> cashSound, coinSpending, popSound, takeWoodSound, fireIncreaseSound;

  StealController();
  static void registerMethods(eng::MethodTable& m);

  // ---- deaths and respawns ----
  void deadSteal();
  eng::Routine deadStealNum();
  void DestroyTank() override;
  void resetSumoPlayer() override;
  // ---- sounds ----
  void scoreSumo() override;
  eng::Routine TankMoveSound() override;
  eng::Routine truckChainsawHitNum();
  eng::Routine sendDataToRealPositions();
  // ---- Street ----
  eng::Routine exitBusLights();
  // ---- bots ----
  eng::Routine AI_();
  bool Find_UngrabbedWood();
  bool Find_UnreachedSeed();
  // ---- Camping and Seed ----
  eng::Routine spawnWoods();
  eng::Routine woodFireParticleGain(std::string Winner);
  void seedSource_Gain(eng::GameObject* seedPosition);
  // ---- WreckedShip ----
  void deadSteal2();
  void disappearRandomResueGuy(std::string ThisColor);

  // The score zone the set-up moves for two and three players: the parent of the seat's own
  // score point.
  eng::GameObject* scoreZone() override;
  std::shared_ptr<eng::AudioClip> deliveryCashClip() const override { return cashSound; }
  void startMoved() override { SumoStartPosition = SumoLastPosition = transform().position(); }

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnTriggerEnter(eng::Collider& other) override;

 protected:
  bool& aliveFlag() override { return sumoActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return "Steal_"; }
  bool drivingBlocked() const override { return isStealDead; }

 private:
  // The game type of the scene, from the controller.
  std::optional<GameType> type() const;
  bool is(GameType t) const { return type() == t; }
  // The pawn that keeps the match's lists (the controller's "Steal_1").
  StealController* first() const;
  // Per-colour fields of the seat (1-4); null outside.
  eng::GameObject* ownScorePoint() const;
  eng::GameObject* ownScoreIndicator() const;
  eng::GameObject* campfire(std::string_view colour) const;

  // ---- loads ----
  void takeLoad();
  // Ends the carry; true when there was a load, so each delivery scores once.
  bool dropLoad();

  // ---- the variants' own steps ----
  void campingStart();
  void seedStart();
  void wreckedShipStart();
  void pickUpWood(eng::GameObject& wood);
  void plantSeed(eng::GameObject& source);
  void pickUpRescue();
  void deliverRescue();
  void engineSound();
  bool seatDrives() const;

  // ---- bots ----
  void aimAt(const eng::GameObject* target);
  // A bot's search: the first entry of the list on "Steal_1" that still exists and whose
  // marker's flag is clear becomes its target.
  template <class Marker>
  bool findFirstFree(std::vector<eng::Ref<eng::GameObject>> StealController::*list, bool Marker::*taken) {
    StealController* keeper = first();
    if (!isBotSeat() || !keeper) return false;
    for (const eng::Ref<eng::GameObject>& g : keeper->*list) {
      const Marker* mark = g ? g->GetComponent<Marker>() : nullptr;
      if (mark && !(mark->*taken)) {
        thisPlayer_TargetWood = g;
        return true;
      }
    }
    return false;
  }
  float levelWait() const;

  // Street: the bus leaves with the first player who reaches it (kept on "Steal_1").
  bool busTaken_ = false;
};

// The bot's force factor by bot level.
inline constexpr float kStealBotForce[3] = {45, 50, 55};
// The campfire's base scale; each delivery settles it 0.15 of that larger.
inline constexpr float kCampfireBase = 0.2943328f;
// Where the helicopter model sits on its pawn while it flies, and the falling copy's scale.
inline constexpr eng::Vector3 kHeliModelPosition{0, 10, 0};
inline constexpr float kHeliCopyScale = 1.206765f;

}  // namespace game::joystick

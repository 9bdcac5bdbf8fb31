// The carry-and-deliver mechanism of Chicken and Basketball, one class for both roles: on the
// four players it is the pawn that grabs a takeable by running into it and delivers it in a
// colour's zone ("boatTrigger_<Colour>") for that colour's point; on each takeable it is the
// chicken that flees a facing chaser and turns away from the walls (balls only keep their
// start pose). The two games differ in data and in a few hooks: their takeables, what a grab
// and a delivery play and throw, and the bot's timing.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/match/match_rules.h"
#include "game/minigames/joystick/respawn_pawn.h"

namespace game::joystick {

// ---- what tells the two games apart ----
// A bot wait: between two bot range keys times the level's factor, or a fixed range.
struct BotWait {
  std::string_view lowKey, highKey;  // empty: the fixed range below
  float lo = 0, hi = 0;
};
struct CarryGame {
  match::PawnFamily family;    // the controller's four pawns, which the takeables watch
  match::OverFlag over;        // the game's game-over flag
  void (match::GameController::*point)(std::string);  // the controller's point for a colour
  std::string_view prefix;     // seat names: "Chicken_1" .. "Chicken_4"
  std::string_view takeable;   // the object name a pawn grabs: "Chicken_"
  std::string_view tag;        // the tag the pawns collect at their start: "Chickens_"
  bool fleeing;                // the takeables run from chasers and turn from the walls
  // The bot: a wait after its guard, the level's wait (with a force per level, if any), the
  // waits before aiming at the score point and before searching, and the two closing waits.
  std::optional<BotWait> afterGuard;
  BotWait levelWait;
  std::optional<std::array<float, 3>> botForce;
  BotWait beforeScorePoint, beforeSearch, afterPass, loopWait;
};

class CarryPawn : public RespawnPawn {
 public:
  // ---- the role switch and the takeable's state ----
  bool isThisChicken = false;
  bool isThisChicken_IdleSound = false;
  bool isThisChickenOnEdge = false;
  bool isThisChickenGrabbed = false;
  // ---- the pawn's markers and its bot's score points, by colour ----
  eng::Ref<eng::GameObject> blueScoreIndicator, redScoreIndicator, greenScoreIndicator, yellowScoreIndicator;
  eng::Ref<eng::GameObject> blueScorePoint, redScorePoint, greenScorePoint, yellowScorePoint;
  bool sumoActive = true;
  // ---- sounds ----
  std::shared_ptr<eng::AudioClip> cashSound, coinSpending, chickenIdleSound;
  // ---- the takeable's flight and edges ----
  bool chickenAvailableForNextRoamTarget = true;
  eng::Vector2 lastDirectionsOfLastPlayer;  // flee direction (x world x, y world z)
  eng::Vector2 lastDirectionsOfLastWall;    // edge direction
  eng::Ref<eng::GameObject> lastChasedPlayerObj;
  eng::Vector3 middleVector{-57.11f, 2, -89.03f};  // the top wall's push follows this axis
  int chickenWallHitCount = 10;
  bool isThisChickenCanHitNewTrigger = true;
  float lastButtonClick4 = 0;  // the last wall-hit sound
  // ---- carrying ----
  eng::Ref<eng::GameObject> thisPlayer_TargetChicken;  // the bot's chosen takeable
  bool isStealGotMoney = false;                        // carrying
  eng::Ref<eng::GameObject> thisMoneyBag;              // the carried one, shown on the pawn
  // Templates of what lands in each colour's zone: Blue, Red, Green, Yellow.
  std::array<eng::Ref<eng::GameObject>, 4> releaseTemplates;
  bool isThisChickenCanGrabANewChicken = true;
  bool isThisChickenCanThrowChicken = true;

  explicit CarryPawn(const CarryGame& game);
  static void registerMethods(eng::MethodTable& m);

  // ---- the pawn's operations ----
  // Dies for 3 s, losing what it carries, and comes back where it fell.
  void deadSteal();
  eng::Routine deadStealNum();
  // What a delivery in the zone of that colour sends into it.
  virtual void releaseChicken(std::string chickenColor) = 0;
  // A bot's search: the first takeable still there and not taken becomes its target.
  bool Find_UngrabbedChicken();
  void scoreSumo() override;
  eng::Routine AI_();
  eng::Routine isThisChickenCanGrabANewChickenNum();
  eng::Routine isThisChickenCanThrowChickenNum();

  // ---- the takeable's operations ----
  void sumoHitObjectPlay2();
  // Whether the target lies within the looker's view angle (degrees, by 1 − cos).
  bool IsLookingAtObject(const eng::Transform& looker, eng::Vector3 targetPos, float FOVAngle) const;
  // "Right" / "Left" and "Up" / "Down" of the chicken from the chaser (seat 1's pawn if none).
  std::string_view isDirRightorLeft_X(const eng::GameObject& chicken, const eng::GameObject* lastChased) const;
  std::string_view isDirRightorLeft_Z(const eng::GameObject& chicken, const eng::GameObject* lastChased) const;
  eng::Routine chickenAI_FollowPass();
  eng::Routine playChickenIdleSound();
  eng::Routine isThisChickenCanHitNewTriggerNum();

  // ---- what both roles hold ----
  // The takeables found at the start (`Chickens_`, `BasketballBalls_`).
  virtual std::vector<eng::Ref<eng::GameObject>>& takeables() = 0;
  // The delivery points of the four zones (`chickenReleasePoints`, `releaseAnimatonPoint`).
  virtual const std::vector<eng::Ref<eng::GameObject>>& releasePoints() const = 0;
  // Whether a pawn of seat 1-4 may grab or deliver now: seat 1 while its stick is pressed,
  // the others while they are bots or their stick is pressed.
  bool qualifies() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

 protected:
  bool& aliveFlag() override { return sumoActive; }
  bool gameOver() const override;
  std::string_view seatPrefix() const override { return game_.prefix; }
  float bumpVolume() const override { return 0.2f; }
  bool drivingBlocked() const override { return isStealDead; }

  // ---- the games' hooks ----
  // What the grab plays (the chicken's cash sound; the ball's vibration and dribble).
  virtual void onGrab() = 0;

  // The throw and grab cooldowns a delivery starts.
  void startCooldowns();
  // A copy of the colour's template at its zone's release point plus the offset, without
  // rotation or drag, pushed once by the force; null (logged) when the scene lacks either.
  eng::GameObject* launchRelease(std::string_view colour, eng::Vector3 offset, eng::Vector3 force);

 private:
  // A bot's seat pass and its waits.
  float wait(const BotWait& w) const;
  void aimAt(const eng::GameObject& target);
  void grab(eng::GameObject& takeable);
  void chaserTest();
  void chickenStep();
  void edgePush(std::string_view trigger);
  void setRunPose(std::string_view on);
  // The pawn of seat 1, the reference of the edge rules when nobody chased.
  const eng::GameObject* firstPawnObject() const;
  // The seat of the object's own name (the scene may leave `tankName` unset on the takeables).
  std::optional<int> seatOfObject() const;
  // The seat's score indicator and score point.
  eng::GameObject* indicatorOfSeat() const;
  eng::GameObject* scorePointOfSeat() const;

  const CarryGame& game_;
};

}  // namespace game::joystick

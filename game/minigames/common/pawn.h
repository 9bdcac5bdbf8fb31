// The pawns of every mini-game: what the match controller reaches on each of them, and the
// spin-and-charge frame the one-button pawns share (Sumos is its fullest member).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/eng.h"
#include "game/core/settings.h"

namespace eng {
class Animator;
class AudioClip;
class AudioSource;
class Rigidbody;
}  // namespace eng

namespace game::match {
class GameController;
}

namespace game::minigames {

// ---- what the match controller reaches on every pawn ---------------------------------------
// Every pawn class of the one-button and joystick games derives from this, so the controller's
// per-game tables can start cues, bots and resets by name and read the alive flag of any game.
class Pawn : public eng::Behaviour {
 public:
  // Pawns start before the controller, which dresses the characters they create.
  static constexpr int executionOrder = -10;

  eng::Ref<match::GameController> GM;
  std::string tankName;         // the seat's object name ("Sumo_1" .. "Sumo_4")
  std::string thisPlayerColor;  // "Blue", "Red", "Green", "Yellow"
  eng::Ref<eng::Animator> a;    // the character's animation controller
  eng::Ref<eng::AudioSource> st;
  eng::Ref<eng::GameObject> tankControlButton;

  // The game's alive flag (`sumoActive`, `tankActive`, `runActive` by game).
  virtual bool isAlive() const = 0;
  // The object the player's name floats over.
  virtual eng::GameObject& nameAnchor() { return gameObject(); }

  // ---- tuning the match set-up writes; games without such a value ignore it ----
  virtual void tuneDriveSpeed(float) {}
  virtual void tuneTurnSpeed(eng::Vector3) {}
  virtual void divideReloadTime(float) {}
  virtual void setEngineSoundLevel(float) {}
  // The score zone the set-up moves for two and three players (Steal, Street).
  virtual eng::GameObject* scoreZone() { return nullptr; }
  // The set-up moved the pawn before play (Steal, Street): its start pose is where it stands now.
  virtual void startMoved() {}
  // The clip a delivery plays on the scorer (Steal: the first thief's cash clip).
  virtual std::shared_ptr<eng::AudioClip> deliveryCashClip() const { return nullptr; }

 protected:
  // One shot of the clip on the pawn's source when effects are on.
  void playIfOn(const std::shared_ptr<eng::AudioClip>& clip, float volume) const;
};

// ---- seats ------------------------------------------------------------------------------------
// The seat 1-4 of a seat name made of the game's prefix and the number, if it is one.
std::optional<int> seatOfName(std::string_view name, std::string_view prefix);
// Whether the store's online flag is off (every pawn handler acts only then).
bool offline();
// What is left of an online mode: the flag at exactly 1, where the online pawns
// "Sumo_1_Multiplayer" .. "Sumo_4_Multiplayer" still bump and a release still stops the body.
bool onlineRemnant();
bool onlinePawnName(std::string_view name);
// Whether sound effects are on.
bool effectsOn();
// A seat's control: its touch area on or off, its sprite white at the alpha.
void setControl(const eng::Ref<eng::GameObject>& control, bool on, float alpha);
// The object on or off, if the scene has it.
void setActive(const eng::Ref<eng::GameObject>& g, bool on);

// ---- bots --------------------------------------------------------------------------------------------
// The stored bot level, if it is one of easy, normal and hard.
std::optional<BotDifficulty> botLevel();
// A uniformly random time between the values of two bot range keys, times the controller's
// factor of the level.
float botWait(const match::GameController& gm, std::string_view lowKey, std::string_view highKey,
              BotDifficulty level);

// ---- the spin-and-charge frame of the one-button pawns ----------------------------------------
// While its button is up the pawn spins on the spot; while it is held it charges forward.
// Leaving the ring trigger "ColSphere" eliminates it; a round reset brings it back with a
// fresh copy of its character; bots press after a wait and are released by "SumoAIStopFlag".
class PawnFrame : public Pawn {
 public:
  eng::Ref<eng::Rigidbody> m_Rigidbody;
  bool rotateAvailable = true;  // button up: spinning
  bool rotateDirection = true;  // sense of the next spin; flips on every press
  eng::Vector3 SumoRotationSpeed{0, 75, 0};  // degrees per second
  float SumoForwardSpeed = 10;               // force of the charge
  eng::Ref<eng::GameObject> DummySumoObject;  // the character template, kept inactive
  eng::Ref<eng::GameObject> lastCreatedDummySumo;
  eng::Vector3 sumoGuyScale{2.5f, 2.5f, 2.5f};
  eng::Vector3 SumoStartPosition;
  eng::Quaternion SumoStartRotation;
  eng::Ref<eng::GameObject> deathParticleFX;
  eng::Ref<eng::GameObject> arrowIndicatorObj;
  std::shared_ptr<eng::AudioClip> sumoHitSumo, sumoWalkSound, scoreSumoSound, hitHurtSound;
  float lastButtonClick = 0;   // last bump sound
  float lastButtonClick2 = 0;  // last restart of the walk-sound loop
  float lastButtonClick3 = 0;  // a bot's last walk step

  static void registerMethods(eng::MethodTable& m);

  // ---- the player's button (a game with its own press, release or step sound overrides them) ----
  virtual void moveTank();
  virtual void stopTank();
  // ---- rounds (a game with its own elimination or reset overrides them) ----
  virtual void DestroyTank();
  virtual void resetSumoPlayer();
  // ---- sounds ----
  virtual void scoreSumo();
  virtual void sumoHitObjectPlay();
  virtual eng::Routine TankMoveSound();
  // The winner's jump loop ("Jump_b" on 1.75 s, off 0.2 s, again until the scene goes); the
  // games that have it register it as "winAnimation".
  eng::Routine winAnimation();

  bool isAlive() const override { return const_cast<PawnFrame*>(this)->aliveFlag(); }
  void tuneDriveSpeed(float v) override { SumoForwardSpeed = v; }
  void tuneTurnSpeed(eng::Vector3 v) override { SumoRotationSpeed = v; }
  void startMoved() override { SumoStartPosition = transform().position(); }

  void Start() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const eng::Collision& c) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // The seat 1-4 of this pawn, if its name is a seat name of its game.
  std::optional<int> seat() const { return seatOfName(tankName, seatPrefix()); }
  // Seats 2-4 of a one-human match.
  bool isBotSeat() const;

 protected:
  // ---- variation points: each game states its own ----
  virtual bool& aliveFlag() = 0;
  virtual bool gameOver() const = 0;
  virtual std::string_view seatPrefix() const = 0;
  // What the release does to the body: the model stops it dead.
  virtual void releaseBody();
  // What the elimination does to the body: the model freezes it where it was pushed.
  virtual void eliminateBody();
  // Where the round reset puts the pawn: the model's start pose.
  virtual void resetPose();
  // The volume of the bump sound.
  virtual float bumpVolume() const { return 0.35f; }
  // The walk step: shots of the walk clip for a human seat and for a bot seat (at most every
  // 0.25 s), at the stored walk volume unless the game plays its own.
  // The loop ends at the first check that finds the button up, unless the game's loop runs
  // while its stick drives whatever the button does.
  struct WalkStep {
    int humanShots = 1, botShots = 1;
    std::optional<float> volume;
    bool needsHold = true;
  };
  WalkStep walkStep_;
  // The round reset gives seat 1 of a one-human match its control back (games whose solo
  // controls stay as they are turn it off), and restarts "AI_" on these seats of a solo match.
  bool resetGivesSoloControlBack_ = true;
  std::array<bool, 4> resetRestartsBots_ = {false, true, true, true};
  // The alpha an eliminated seat's button is dimmed to.
  float eliminatedAlpha_ = 0.35f;

  void makeCharacter();
  // ---- the steps of the elimination and the reset after their guards ----
  // Out: the death pose, the collider off, the body's elimination, the hurt (when `hurt`), then
  // the marks of `showOut`.
  void eliminate(bool hurt);
  // The death effect on, the marker off, the seat's control dimmed, the controller's fail mark
  // and shake.
  void showOut();
  // A fresh character, the marks back, the collider on, the body still and in play at the start.
  void bringBack();
  // Its part without the character and the pose: the marks back, the collider on, the body still.
  void reviveBody();
};

}  // namespace game::minigames

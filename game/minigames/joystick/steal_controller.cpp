// What the five Steal game types share, the Steal and Street rules, and the bots of all five.
#include "game/minigames/joystick/steal_controller.h"

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "engine/ui/tweeners.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"

namespace game::joystick {

using eng::Prefs;
using eng::Vector3;
using S = StealController;

namespace {
using ObjField = eng::Ref<eng::GameObject> S::*;
// Seat order is blue, red, green, yellow, and the lookups index with seat − 1: seat 3 gets entry
// 2, green. An entry out of order would give a pawn another colour's object.
constexpr std::array<ObjField, 4> kScorePoints = {&S::blueScorePoint, &S::redScorePoint, &S::greenScorePoint,
                                                  &S::yellowScorePoint};
constexpr std::array<ObjField, 4> kScoreIndicators = {&S::blueScoreIndicator, &S::redScoreIndicator,
                                                      &S::greenScoreIndicator, &S::yellowScoreIndicator};
// Indexed by the value colorFromName returns, not by seat, so the order has to match that colour
// type.
constexpr std::array<ObjField, 4> kCampfires = {&S::woodFireParticle_Blue, &S::woodFireParticle_Red,
                                                &S::woodFireParticle_Green, &S::woodFireParticle_Yellow};

constexpr std::string_view kBoatPrefix = "boatTrigger_";
constexpr float kDeadSeconds = 3;
// An offset added to a position, not a destination: a pawn at (10, 0, 3) ends up at (5010, 5000,
// 5003).
constexpr Vector3 kOutOfPlay{5000, 5000, 5000};

// The colour of a boat trigger "boatTrigger_<Colour>", if the name is one.
std::optional<std::string_view> boatColour(std::string_view name) {
  // "boatTrigger_Red" gives "Red", and a suffix that is no known colour gives nothing. The result
  // is a view into the name passed in, so it must not outlive that string; the handlers copy it
  // into a std::string before passing it on.
  if (name.substr(0, kBoatPrefix.size()) != kBoatPrefix) return std::nullopt;
  const std::string_view c = name.substr(kBoatPrefix.size());
  if (!colorFromName(c)) return std::nullopt;
  return c;
}

void setActive(const eng::Ref<eng::GameObject>& g, bool on) {
  // Calls SetActive only on a real change, and an empty reference is ignored.
  if (g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

// ---- calls by name ------------------------------------------------------------------------------------------

S::StealController() {
  soccerPlayerForceFactor = 10;
  sumoGuyScale = {2.5f, 2.5f, 2.5f};
}

// The routines here are started and stopped by these strings, so a name must change in both places
// at once.
void S::registerMethods(eng::MethodTable& m) {
  JoystickPawn::registerMethods(m);
  m.method("deadSteal", &S::deadSteal);
  m.routine("deadStealNum", &S::deadStealNum);
  registerWhistle(m);
  m.routine("truckChainsawHitNum", &S::truckChainsawHitNum);
  m.routine("sendDataToRealPositions", &S::sendDataToRealPositions);
  m.routine("exitBusLights", &S::exitBusLights);
  m.routine("AI_", &S::AI_);
  m.routine("spawnWoods", &S::spawnWoods);
  m.routine("woodFireParticleGain", &S::woodFireParticleGain);
  m.method("seedSource_Gain", &S::seedSource_Gain);
  m.method("deadSteal2", &S::deadSteal2);
  m.method("disappearRandomResueGuy", &S::disappearRandomResueGuy);
}

// ---- what every pawn reads ------------------------------------------------------------------------------------

std::optional<GameType> S::type() const { return GM ? GM->type() : std::nullopt; }

bool S::gameOver() const { return GM && GM->stealGameOver; }

// Seat 1's pawn holds state that counts for the whole match, such as busTaken_. Null without a
// controller or without that pawn.
StealController* S::first() const { return GM ? GM->Steal_1C.get() : nullptr; }

eng::GameObject* S::ownScorePoint() const {
  // A pawn without a seat counts as 0 and gets no object, so the index below cannot go under zero.
  const int s = seat().value_or(0);
  return s >= 1 ? (this->*kScorePoints[static_cast<size_t>(s - 1)]).get() : nullptr;
}

eng::GameObject* S::ownScoreIndicator() const {
  const int s = seat().value_or(0);
  return s >= 1 ? (this->*kScoreIndicators[static_cast<size_t>(s - 1)]).get() : nullptr;
}

eng::GameObject* S::campfire(std::string_view colour) const {
  auto c = colorFromName(colour);
  return c ? (this->*kCampfires[static_cast<size_t>(*c)]).get() : nullptr;
}

eng::GameObject* S::scoreZone() {
  eng::GameObject* point = ownScorePoint();
  return point ? point->parentObject() : nullptr;
}

// ---- scene start ------------------------------------------------------------------------------------------------

void S::Start() {
  lastDirectionsFor_AI_Player_2 = lastDirectionsFor_AI_Player_3 = lastDirectionsFor_AI_Player_4 = {};
  if (is(GameType::Street)) {
    // One pawn blinks the lights for all. Every pawn looks up the bus, though, because whichever
    // boards first has to send it off.
    if (tankName == "Steal_1") {
      _4Flashers = eng::GameObject::Find("4Flashers");
      StartCoroutine("exitBusLights");
    }
    exitBus = eng::GameObject::Find("exitBus");
  }
  // Both positions begin at the spawn, so a reset before any recorded fall brings the pawn back to
  // its start. JoystickPawn::Start is not called here; this method stores the pose and makes the
  // character itself.
  SumoStartPosition = SumoLastPosition = transform().position();
  SumoStartRotation = transform().rotation();
  makeCharacter();
  // Camping and Seed are set up once, by seat 1's pawn, while wreckedShipStart runs on each pawn.
  if (tankName == "Steal_1" && is(GameType::Camping)) campingStart();
  if (is(GameType::WreckedShip)) wreckedShipStart();
  if (tankName == "Steal_1" && is(GameType::Seed)) seedStart();
}

// ---- every frame: the load indicator, the helicopter's engine ------------------------------------------------------

void S::Update() {
  // The indicator follows the load flag each frame, so code that takes or drops a load need not
  // touch it.
  if (eng::GameObject* indicator = ownScoreIndicator())
    if (indicator->activeSelf() != isStealGotMoney) indicator->SetActive(isStealGotMoney);
  if (is(GameType::WreckedShip)) engineSound();
}

// ---- contacts
// ------------------------------------------------------------------------------------------------------------

void S::OnCollisionEnter(const eng::Collision& c) {
  const std::string& other = c.gameObject().name;
  const auto t = type();
  // An unknown game type has no bumps either, because t is tested first.
  const bool bumps = t && t != GameType::Seed;
  if (!minigames::offline()) {
    // What is left of an online mode: its pawns still bump.
    if (minigames::onlineRemnant() && bumps && minigames::onlinePawnName(other)) sumoHitObjectPlay();
    return;
  }
  if (bumps && minigames::seatOfName(other, seatPrefix())) {
    sumoHitObjectPlay();
    // In WreckedShip touching another pawn is also a death, unless this pawn is already down.
    if (t == GameType::WreckedShip && !isStealDead) {
      eng::Log::info("Crash!");
      deadSteal2();
    }
  }
  // A pawn carries one load at a time; with one in hand a further bag is ignored.
  if ((t == GameType::Steal || t == GameType::Street) && other == "Bag" && !isStealGotMoney) {
    takeLoad();
    playIfOn(cashSound, 1);
  }
  if (t == GameType::Camping && other == "FireWood_" && !isStealGotMoney) pickUpWood(c.gameObject());
  if (t == GameType::WreckedShip && other == "Bag") pickUpRescue();
}

void S::OnTriggerEnter(eng::Collider& trigger) {
  // A pawn that is out or waiting for its respawn sets off nothing: it neither delivers nor dies
  // again.
  if (!minigames::offline() || !sumoActive || isStealDead || !GM) return;
  const std::string& other = trigger.gameObject().name;
  const auto boat = boatColour(other);
  // Sumos has no case below, so an unknown type ends in the default and does nothing.
  switch (type().value_or(GameType::Sumos)) {
    // dropLoad() is asked only at a boat and is false for empty hands, so merely touching a boat
    // costs and scores nothing. The round goes to the boat's colour, not the pawn's: a load left
    // at "boatTrigger_Red" counts for Red whoever brings it.
    case GameType::Steal:
      if (other == "car_Right" || other == "car_Left")
        deadSteal();
      else if (boat && dropLoad())
        GM->stealGameRound(std::string(*boat));
      break;
    case GameType::Street:
      if (other == "car_Body") {
        deadSteal();
      } else if (other == "busBody") {
        // The bus leaves with the first player aboard; a second arrival in that step is too late.
        StealController* keeper = first();
        if (!keeper || keeper->busTaken_) break;
        // Kept on seat 1's pawn so that all pawns see the same flag, and raised before the round
        // is reported. Without a seat 1 pawn nobody can board.
        keeper->busTaken_ = true;
        GM->stealGameRound(thisPlayerColor);
        if (exitBus)
          if (auto* drive = exitBus->GetComponent<eng::TweenPosition>()) drive->setEnabled(true);
        transform().setPosition(transform().position() + kOutOfPlay);
      }
      break;
    case GameType::Camping:
      if (boat && dropLoad()) {
        GM->stealGameRound(std::string(*boat));
        // A delivery during an earlier gain replaces it; without the stop two of these routines
        // could run side by side.
        StopCoroutine("woodFireParticleGain");
        StartCoroutine("woodFireParticleGain", std::string(*boat));
      }
      break;
    case GameType::WreckedShip:
      if (boat) deliverRescue();
      break;
    case GameType::Seed:
      if (other == "SeedSource") plantSeed(trigger.gameObject());
      break;
    default:
      break;
  }
}

// ---- loads
// -------------------------------------------------------------------------------------------------------------------

void S::takeLoad() {
  // The flag is the load itself; the bag object only shows it.
  isStealGotMoney = true;
  setActive(thisMoneyBag, true);
}

bool S::dropLoad() {
  // The return value tells a real delivery from an empty-handed visit. A second call in a row
  // returns false, so one load cannot be counted twice.
  if (!isStealGotMoney) return false;
  isStealGotMoney = false;
  setActive(thisMoneyBag, false);
  return true;
}

// ---- deaths with respawn
// --------------------------------------------------------------------------------------------------

void S::deadSteal() {
  if (isStealDead) return;
  StartCoroutine("deadStealNum");
  // May be raised after the start because the routine lowers it only after its 3 s wait. Until
  // then it blocks another death here and all triggers in OnTriggerEnter.
  isStealDead = true;
}

eng::Routine S::deadStealNum() {
  // Has to come before dropLoad(), which clears the flag tested here.
  if (isStealGotMoney) playIfOn(coinSpending, 2);
  DestroyTank();
  // Uses the same constant as the wait below, so the displayed countdown and the respawn agree.
  if (GM) GM->downIndicatorPlayer(thisPlayerColor, static_cast<int>(kDeadSeconds));
  dropLoad();
  co_await eng::Wait(kDeadSeconds);
  resetSumoPlayer();
  // Lowered only after the reset, so the pawn is back in place and active before it can die again.
  isStealDead = false;
}

void S::DestroyTank() {
  // A pawn already out returns here, so a second call cannot overwrite the place where it fell. In
  // the other game types this method leaves the position set by Start.
  if (!minigames::offline() || !sumoActive) return;
  PawnFrame::DestroyTank();
  // Steal and Camping bring the pawn back where it fell.
  if (is(GameType::Steal) || is(GameType::Camping)) SumoLastPosition = transform().position();
}

void S::resetSumoPlayer() {
  if (!minigames::offline()) return;
  const auto t = type();
  // WreckedShip keeps its model and only moves it back into place, Seed leaves its model alone,
  // and the other types destroy the character and make a new one.
  if (t == GameType::WreckedShip) {
    if (eng::Transform* model = transform().Find("small_heli_Model")) model->setLocalPosition(kHeliModelPosition);
  } else if (t != GameType::Seed) {
    if (lastCreatedDummySumo) eng::Destroy(lastCreatedDummySumo);
    makeCharacter();
  }
  reviveBody();
  transform().setPosition(SumoLastPosition);
  transform().setRotation(SumoStartRotation);
  if (GM) GM->resetFailIndicatorPlayer(thisPlayerColor);
  sumoActive = true;
  rotateAvailable = true;
  // The control stays dimmed; a bot starts thinking afresh.
  if (t && t != GameType::Seed && isBotSeat()) {
    // AI_ restarts itself without end, so starting another without this stop would leave two loops
    // steering one bot.
    StopCoroutine("AI_");
    StartCoroutine("AI_");
  }
}

// ---- sounds
// ----------------------------------------------------------------------------------------------------------------------

void S::scoreSumo() { playIfOn(scoreSumoSound, is(GameType::Seed) ? 0.15f : 1.0f); }

eng::Routine S::truckChainsawHitNum() {
  co_await eng::Wait(1);
  isStealDead = false;
}

eng::Routine S::sendDataToRealPositions() { co_await eng::NextFrame(); }

eng::Routine S::TankMoveSound() {
  const float now = eng::Time::time();
  // The time test ends a pass begun within 0.1 s of the last stamp, which keeps repeated starts
  // from piling up loops.
  if (is(GameType::WreckedShip) || !minigames::offline() || now - lastButtonClick2 < 0.1f || !sumoActive) co_return;
  if (minigames::effectsOn() && st && sumoWalkSound) {
    // In a match without bots, or for Blue, the step plays at volume 2. Other pawns in a bot match
    // play it twice at volume 1, and at most once every 0.25 s.
    if (!GM || !GM->isAI || thisPlayerColor == "Blue") {
      st->PlayOneShot(sumoWalkSound, 2);
    } else if (now - lastButtonClick3 >= 0.25f) {
      st->PlayOneShot(sumoWalkSound, 1);
      st->PlayOneShot(sumoWalkSound, 1);
      lastButtonClick3 = now;
    }
  }
  // The wait does not depend on the effects setting, so a silent loop keeps going and is heard
  // again once effects are on.
  co_await eng::Wait(sumoWalkSound ? sumoWalkSound->length() : 0.1f);
  StartCoroutine("TankMoveSound");
  // Stamped after the restart: the new pass has by then made its time test against the old stamp.
  // Stamped first, it would find less than 0.1 s gone and end at once.
  lastButtonClick2 = eng::Time::time();
}

// ---- Street: the bus's hazard lights
// --------------------------------------------------------------------------------------------

eng::Routine S::exitBusLights() {
  // One cycle is busFlasherFadeTime lit and 0.5 s dark. Nothing here ends the loop, not even the
  // end of the game.
  co_await eng::Wait(busFlasherFadeTime);
  setActive(_4Flashers, false);
  co_await eng::Wait(0.5);
  setActive(_4Flashers, true);
  StartCoroutine("exitBusLights");
}

// ---- bots
// ------------------------------------------------------------------------------------------------------------------------------

void S::aimAt(const eng::GameObject* target) {
  // Without a target the bot keeps its previous aim instead of stopping.
  if (!target) return;
  const Vector3 dir = (target->transform().position() - transform().position()).normalized();
  // The height is dropped after normalising, so a target above or below the pawn gives an aim
  // shorter than 1.
  aimBot({dir.x, dir.z});
}

float S::levelWait() const {
  auto level = botLevel();
  // Zero when there is no bot level or no controller, which makes the extra wait in AI_ vanish.
  return level && GM ? botWait(*GM, key::const_Bot_RandomFactor_0_5, key::const_Bot_RandomFactor_1_25, *level) : 0;
}

eng::Routine S::AI_() {
  // When the guard fails the pass falls through to the short wait at the end, so the routine polls
  // every 0.1 to 0.4 s, also while the bot is down or after the game.
  if (sumoActive && isBotSeat() && GM->GAMESTARTED_ && !gameOver()) {
    co_await eng::Wait(eng::Random::Range(0.6f, 1.25f));
    if (auto level = botLevel()) soccerPlayerForceFactor = kStealBotForce[static_cast<size_t>(*level)];
    const auto t = type();
    if (t == GameType::Steal || t == GameType::Street || t == GameType::WreckedShip) {
      // Read after the first wait, so a load gained or lost during it already decides this pass. A
      // carrying bot hesitates once more, then heads for its own score point.
      if (isStealGotMoney) {
        co_await eng::Wait(eng::Random::Range(0.6f, 1.25f));
        aimAt(ownScorePoint());
      } else {
        aimAt(thisPlayer_TargetCash.get());
      }
      co_await eng::Wait(levelWait());
    } else if (t == GameType::Camping || t == GameType::Seed) {
      if (isStealGotMoney) {
        co_await eng::Wait(eng::Random::Range(0.6f, 1.25f));
        aimAt(ownScorePoint());
      } else if (!thisPlayer_TargetWood) {
        co_await eng::Wait(eng::Random::Range(0.5f, 1.0f));
        // The search runs only while no target is held, and the aim changes only if it succeeds;
        // otherwise the bot keeps its old course until the next pass.
        if (t == GameType::Camping ? Find_UngrabbedWood() : Find_UnreachedSeed()) aimAt(thisPlayer_TargetWood.get());
      } else {
        // The target is kept between passes and aimed at afresh, which corrects the course as the
        // bot moves.
        aimAt(thisPlayer_TargetWood.get());
      }
      // With a target already held, a pass takes 0.6 + 0.5 + 0.1 = 1.2 s at least and 1.25 + 1.25
      // + 0.4 = 2.9 s at most. The bot level changes the force here, not this timing.
      co_await eng::Wait(eng::Random::Range(0.5f, 1.25f));
    }
  }
  co_await eng::Wait(eng::Random::Range(0.1f, 0.4f));
  StartCoroutine("AI_");
}

}  // namespace game::joystick

/*
 * Runs the car of three game types on top of CarPawn: laps in Racing and Trucks, and in Parking a
 * spot that a car must fill with all twelve zones. Trigger enter and exit keep each car's own zone
 * flags, and Update turns a full set into a won round. The spot, its scoring gate and its white
 * and green looks are shared state on the controller's Race_1C, so every car reaches them through
 * firstCar(). A score closes the gate, and a routine reopens it after 1.5 s and moves the spot.
 */
#include "game/minigames/joystick/racing_controller2.h"

#include <algorithm>

#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/tween/tween.h"
#include "game/match/game_controller.h"

namespace game::joystick {

using GC = match::GameController;

namespace {
constexpr CarRules kCarRules = {"Racing_", "Racing_SoundSource", &GC::racingGameOver, &GC::racingGameRound,
                                "Racing_WheelParticle", 6, 6, 0.15f};
constexpr CarBotRow kRacingBot = {{42, 44, 46}, key::const_Bot_RandomFactor_0_15, key::const_Bot_RandomFactor_0_5, false};
constexpr CarBotRow kParkingBot = {{25, 27.5f, 29}, key::const_Bot_RandomFactor_0_15, key::const_Bot_RandomFactor_1_25,
                                   false};
constexpr int kParkingWinScore = 10;

// The zone k of "parkedTrigger<k>", if the name is one of the twelve.
std::optional<size_t> parkingZone(std::string_view name) {
  // Names count from 1 and the array from 0: "parkedTrigger12" gives index 11, while 0 and 13 give
  // nothing. A returned value is therefore a valid index into parkedTrigger.
  auto k = numberAfter(name, "parkedTrigger");
  if (!k || *k < 1 || *k > 12) return std::nullopt;
  return static_cast<size_t>(*k - 1);
}
}  // namespace

RacingController2::RacingController2() : WithWhistle(kCarRules) {
  walkStep_ = {0, 0, std::nullopt};  // a car's sound is its engine
  soloIdlesWhenOver_ = true;
}

void RacingController2::registerMethods(eng::MethodTable& m) {
  CarPawn::registerMethods(m);
  m.method("startParkDestination", &RacingController2::startParkDestination)
      .method("findNextParkingDestinationStart", &RacingController2::findNextParkingDestinationStart)
      .method("findNextParkingDestination", &RacingController2::findNextParkingDestination)
      .method("parkTriggerGaveScoreReset", &RacingController2::parkTriggerGaveScoreReset);
  // StartCoroutine looks these routines up by string, so a renamed routine has to change here and
  // at its StartCoroutine calls together.
  m.routine("startParkDestinationNum", &RacingController2::startParkDestinationNum)
      .routine("parkTriggerGaveScoreResetNum", &RacingController2::parkTriggerGaveScoreResetNum)
      .routine("canThisCarApplyForceNum", &RacingController2::canThisCarApplyForceNum);
  m.method("deadSteal", &RacingController2::deadSteal);
  registerWhistle(m);
  m.routine("deadStealNum", &RacingController2::deadStealNum)
      .routine("sendDataToRealPositions", &RacingController2::sendDataToRealPositions)
      .routine("parkHereSignNum", &RacingController2::parkHereSignNum);
}

// ---- leftovers of the car family ----

void RacingController2::deadSteal() {
  if (isStealDead) return;
  StartCoroutine("deadStealNum");
  isStealDead = true;
}

eng::Routine RacingController2::deadStealNum() {
  constexpr double kWrecked = 3;
  if (isStealGotMoney) playIfOn(coinSpending, 2);
  DestroyTank();
  minigames::setActive(thisMoneyBag, false);
  co_await eng::Wait(kWrecked);
  // Until this line, 3 s after the wreck, the flag makes further deadSteal calls return at once.
  isStealDead = false;
}

eng::Routine RacingController2::sendDataToRealPositions() { co_await eng::NextFrame(); }

eng::Routine RacingController2::parkHereSignNum() {
  auto tweenAll = [this](eng::Color to) {
    for (const auto& g : parkHereObjs) {
      auto* r = g ? g->GetComponent<eng::MeshRenderer>() : nullptr;
      if (!r) continue;
      // The tween outlives this call by a second, so its callbacks hold a Ref and test it instead
      // of keeping the raw pointer to a renderer that may be gone by then.
      eng::Ref<eng::MeshRenderer> ref(r);
      eng::Tween::to([ref] { return ref ? ref->material().color : eng::Color::white(); },
                     [ref](eng::Color c) {
                       if (ref) ref->material().color = c;
                     },
                     to, 1)
          .linkTo(*r);
    }
  };
  tweenAll(eng::Color::white());
  // As long as the fade itself, so the yellow tween starts when the white one is done rather than
  // competing with it for the same colour.
  co_await eng::Wait(1);
  tweenAll(eng::Color::yellow());
  co_await eng::Wait(1);
}

// The controller has parsed the game type when the scene loaded, before the cars' first step.
bool RacingController2::inGame(GameType type) const { return GM && GM->type() == type; }

// Trucks races laps like Racing: it has no rules of its own that could end a match.
bool RacingController2::lapsCount() const { return inGame(GameType::Racing) || inGame(GameType::Trucks); }

// The result is null in a game type other than these three, so a caller has to test it.
const CarBotRow* RacingController2::botRow() const {
  if (lapsCount()) return &kRacingBot;
  if (inGame(GameType::Parking)) return &kParkingBot;
  return nullptr;
}

// Null while there is no controller or no car 1; Update gives up for that frame in this case.
RacingController2* RacingController2::firstCar() const {
  return GM ? GM->Race_1C.get() : nullptr;
}

// ---- scene start ----

void RacingController2::Start() {
  CarPawn::Start();
  // The win score belongs to the shared controller, so a single car writes it, and only in
  // Parking.
  if (inGame(GameType::Parking) && tankName == "Racing_1") GM->racingWinScore = kParkingWinScore;
  parkedTrigger.fill(false);
}

// ---- the parking spot ----

void RacingController2::startParkDestination() { StartCoroutine("startParkDestinationNum"); }

eng::Routine RacingController2::startParkDestinationNum() {
  co_await eng::Wait(1);
  findNextParkingDestinationStart();
}

// Copies the position only; the spot keeps its rotation. An index past the list or an empty entry
// is logged and leaves the spot where it was.
void RacingController2::moveSpotTo(size_t destination) {
  if (!parkHereObj) return;
  if (destination >= possibleParkDestinations.size() || !possibleParkDestinations[destination]) {
    eng::Log::error(eng::describe(*this) + " has no parking destination " + std::to_string(destination));
    return;
  }
  parkHereObj->transform().setPosition(possibleParkDestinations[destination]->transform().position());
}

void RacingController2::findNextParkingDestinationStart() {
  // Car 1 owns the spot, so the call does nothing on other cars. An integer draw leaves out its
  // upper bound: Range(0, 2) gives 0 or 1, hence index 2 or 12. Index 12 needs a list of at least
  // 13 destinations.
  if (tankName != "Racing_1") return;
  // The first spot is one of two.
  moveSpotTo(eng::Random::Range(0, 2) == 1 ? 12 : 2);
}

void RacingController2::findNextParkingDestination() {
  // The empty list is ruled out first because the draw below would have no valid index to return.
  if (tankName != "Racing_1" || possibleParkDestinations.empty()) return;
  // The draw does not exclude the current destination, so the spot can stay in place for another
  // round.
  moveSpotTo(static_cast<size_t>(eng::Random::Range(0, static_cast<int>(possibleParkDestinations.size()))));
}

void RacingController2::parkTriggerGaveScoreReset() { StartCoroutine("parkTriggerGaveScoreResetNum"); }

eng::Routine RacingController2::parkTriggerGaveScoreResetNum() {
  // Closed at once: a second car parked in the same frame does not score.
  canParkTriggerGaveScore = false;
  // White shows while the gate is closed and green while it is open, so these two switches must
  // stay in step with canParkTriggerGaveScore.
  if (ParkHereChildWhite) ParkHereChildWhite->SetActive(true);
  if (ParkHereChildGreen) ParkHereChildGreen->SetActive(false);
  co_await eng::Wait(1.5);
  if (ParkHereChildWhite) ParkHereChildWhite->SetActive(false);
  if (ParkHereChildGreen) ParkHereChildGreen->SetActive(true);
  canParkTriggerGaveScore = true;
  // The spot moves only after the pause; for those 1.5 s it stays where the score was made.
  findNextParkingDestination();
}

bool RacingController2::isParked() const {
  // A single missing zone is enough to fail: a car in eleven of the twelve is not parked.
  return std::all_of(parkedTrigger.begin(), parkedTrigger.end(), [](bool in) { return in; });
}

void RacingController2::Update() {
  CarPawn::Update();
  if (!inGame(GameType::Parking) || !GM->GAMESTARTED_ || gameOver()) return;
  RacingController2* first = firstCar();
  if (!first) return;
  // The zone flags are this car's, the gate is car 1's. One score thus blocks all cars, and the
  // gate is closed before the round is reported.
  if (isParked() && first->canParkTriggerGaveScore) {
    first->parkTriggerGaveScoreReset();
    GM->racingGameRound(thisPlayerColor);
  }
  // The spot object is moved, not replaced, so this reference keeps pointing at the current place.
  nextCheckpointObj = first->parkHereObj;
}

// ---- triggers ----

void RacingController2::OnTriggerEnter(eng::Collider& other) {
  CarPawn::OnTriggerEnter(other);
  if (!minigames::offline() || !inGame(GameType::Parking)) return;
  // Only enter and exit events change the flags. A car that slides out of one zone loses that flag
  // alone and has to re-enter just that zone.
  if (auto zone = parkingZone(other.gameObject().name)) parkedTrigger[*zone] = true;
}

void RacingController2::OnTriggerExit(eng::Collider& other) {
  CarPawn::OnTriggerExit(other);
  if (!minigames::offline() || !inGame(GameType::Parking)) return;
  if (auto zone = parkingZone(other.gameObject().name)) parkedTrigger[*zone] = false;
}

// ---- collisions ----

eng::Routine RacingController2::canThisCarApplyForceNum() {
  // The cooldown belongs to this car and lasts one second, whatever it hit.
  canThisCarApplyForce = false;
  co_await eng::Wait(1);
  canThisCarApplyForce = true;
}

void RacingController2::push(eng::Rigidbody* body, float force) {
  // A missing body returns before the cooldown starts, so such a contact does not use up the next
  // push.
  if (!canThisCarApplyForce || !body) return;
  StartCoroutine("canThisCarApplyForceNum");
  // The push follows this car's heading, not the direction of the contact; a car hit from the side
  // while reversing is still pushed along the hitter's forward.
  body->AddForce(transform().forward() * force);
}

void RacingController2::OnCollisionEnter(const eng::Collision& c) {
  if (!minigames::offline()) return;
  const std::string& other = c.gameObject().name;
  // CarPawn's own collision handler is not called from here, so this method decides everything
  // about a contact: sounds in all three games, pushes in Parking only.
  const bool car = minigames::seatOfName(other, "Racing_").has_value();
  if (lapsCount()) {
    if (car) sumoHitObjectPlay();
    else if (other == "collider_") sumoHitObjectPlayCollider();
  } else if (inGame(GameType::Parking)) {
    if (car) {
      sumoHitObjectPlay();
      push(c.rigidbody(), parkingCarHitForceFactor);
    } else if (other == "collider_") {
      sumoHitObjectPlayCollider();
    } else if (other == "CarCollider_") {
      sumoHitObjectPlayCollider();
      // A quarter of the force used on a car: 400 / 4 = 100 by default. Both kinds of push share
      // the one-second cooldown, so a light push also delays the next strong one.
      push(c.gameObject().GetComponent<eng::Rigidbody>(), parkingCarHitForceFactor / 4);
    }
  }
}

}  // namespace game::joystick

/*
 * Plays two roles with one class: a pawn that picks up, carries and delivers, and the thing taken,
 * with isThisChicken choosing between them in the callbacks. For a pawn, a collision leads to
 * grab, which raises isStealGotMoney; a delivery or a death lowers it, and the marker and the bot
 * loop read it. A fleeing takeable is startled in chaserTest, pushed in chickenStep and turned off
 * the walls by edgePush. What differs between games, such as names, waits and controller members,
 * comes from game_. Grabs, deliveries and the chicken's pushes run offline only.
 */
#include "game/minigames/joystick/carry_pawn.h"

#include <algorithm>
#include <cmath>

#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/joystick_keys.h"

namespace game::joystick {

using eng::Prefs;
using eng::Random;
using eng::Vector2;
using eng::Vector3;

namespace {
constexpr float kStartleDistance = 22;
constexpr float kStartleView = 120;
constexpr float kCooldown = 1;
constexpr float kEdgeCooldown = 1.5f;
constexpr float kDeadSeconds = 3;
constexpr std::string_view kPoses[] = {"Walk", "Run", "Eat", "Turn Head"};

// The delivery zone of each colour, in the order the zones are tested.
constexpr std::string_view kZones[kSeatCount] = {"boatTrigger_Blue", "boatTrigger_Red", "boatTrigger_Green",
                                                 "boatTrigger_Yellow"};

// The edge directions of the side walls: which way the chicken is pushed by the wall it is in,
// by which side of the chaser it is on ("Right"/"Up" first, then "Left"/"Down").
struct EdgeRow {
  std::string_view trigger;
  bool byX;  // the side is read along x (top and bottom walls), else along z
  // x is world x and y is world z. At the top wall, with the chicken right of the chaser, {0.9,
  // -0.55} keeps it running away along x while easing it off the wall towards -z.
  Vector2 first, second;
};
constexpr EdgeRow kEdges[] = {
    {"wallC_Trigger_Top", true, {0.9f, -0.55f}, {-0.9f, -0.55f}},
    {"wallC_Trigger_Down", true, {0.9f, 0.55f}, {-0.9f, 0.55f}},
    {"wallC_Trigger_Right", false, {-0.55f, 0.9f}, {-0.55f, -0.9f}},
    {"wallC_Trigger_Left", false, {0.55f, 0.9f}, {0.55f, -0.9f}},
};
const EdgeRow* edgeRow(std::string_view trigger) {
  for (const EdgeRow& r : kEdges)
    if (r.trigger == trigger) return &r;
  return nullptr;
}
}  // namespace

CarryPawn::CarryPawn(const CarryGame& game) : game_(game) {
  // The respawn leaves a solo match's controls alone.
  resetGivesSoloControlBack_ = false;
}

void CarryPawn::registerMethods(eng::MethodTable& m) {
  RespawnPawn::registerMethods(m);
  m.method("deadSteal", &CarryPawn::deadSteal)
      .method("releaseChicken", &CarryPawn::releaseChicken)
      .method("sumoHitObjectPlay2", &CarryPawn::sumoHitObjectPlay2);
  m.routine("deadStealNum", &CarryPawn::deadStealNum)
      .routine("AI_", &CarryPawn::AI_)
      .routine("isThisChickenCanGrabANewChickenNum", &CarryPawn::isThisChickenCanGrabANewChickenNum)
      .routine("isThisChickenCanThrowChickenNum", &CarryPawn::isThisChickenCanThrowChickenNum)
      .routine("chickenAI_FollowPass", &CarryPawn::chickenAI_FollowPass)
      .routine("playChickenIdleSound", &CarryPawn::playChickenIdleSound)
      .routine("isThisChickenCanHitNewTriggerNum", &CarryPawn::isThisChickenCanHitNewTriggerNum);
}

// ---- the scene start ---------------------------------------------------------------------------------

void CarryPawn::Start() {
  if (!isThisChicken) {
    std::vector<eng::Ref<eng::GameObject>>& list = takeables();
    list.clear();
    for (eng::GameObject* g : eng::GameObject::FindGameObjectsWithTag(game_.tag)) list.emplace_back(g);
  } else if (game_.fleeing) {
    // A random turn about the vertical axis, as a unit rotation.
    transform().setRotation(eng::Quaternion::AngleAxis(Random::Range(0.0f, 360.0f), Vector3::up()));
  }
  lastDirectionsOfLastPlayer = {};
  lastDirectionsFor_AI_Player_2 = lastDirectionsFor_AI_Player_3 = lastDirectionsFor_AI_Player_4 = {};
  if (isThisChicken && game_.fleeing && isThisChicken_IdleSound) StartCoroutine("playChickenIdleSound");
  // Taken after the random turn above, so a fleeing takeable's start rotation is the turned one.
  SumoStartPosition = SumoLastPosition = transform().position();
  SumoStartRotation = transform().rotation();
  if (!isThisChicken) makeCharacter();
}

// ---- every frame and every step -------------------------------------------------------------------------

void CarryPawn::Update() {
  if (!isThisChicken) {
    // Set from the flag each frame, so grab, delivery and death need not touch the marker
    // themselves.
    if (eng::GameObject* marker = indicatorOfSeat()) marker->SetActive(isStealGotMoney);
  } else if (game_.fleeing) {
    chaserTest();
  }
}

void CarryPawn::FixedUpdate() {
  if (!minigames::offline()) return;
  if (!isThisChicken) {
    JoystickPawn::FixedUpdate();  // skipped while dead by drivingBlocked()
  } else if (game_.fleeing) {
    chickenStep();
  }
}

std::optional<int> CarryPawn::seatOfObject() const { return minigames::seatOfName(gameObject().name, game_.prefix); }

eng::GameObject* CarryPawn::indicatorOfSeat() const {
  const eng::Ref<eng::GameObject>* markers[] = {&blueScoreIndicator, &redScoreIndicator, &greenScoreIndicator,
                                                &yellowScoreIndicator};
  // Seats count from 1 and the array from 0: seat 3 reads entry 2, green. A name without a seat
  // gives null.
  auto s = seatOfObject();
  return s ? markers[*s - 1]->get() : nullptr;
}

eng::GameObject* CarryPawn::scorePointOfSeat() const {
  const eng::Ref<eng::GameObject>* points[] = {&blueScorePoint, &redScorePoint, &greenScorePoint, &yellowScorePoint};
  auto s = seatOfObject();
  return s ? points[*s - 1]->get() : nullptr;
}

// game_.over points to a member of the controller, so a game can name its own flag. Without a
// controller the game counts as not over.
bool CarryPawn::gameOver() const { return GM && GM.get()->*game_.over; }

const eng::GameObject* CarryPawn::firstPawnObject() const {
  const minigames::Pawn* first = GM ? GM->pawns(game_.family)[0] : nullptr;
  return first ? &first->gameObject() : nullptr;
}

// ---- grabs and deliveries -----------------------------------------------------------------------------------

bool CarryPawn::qualifies() const {
  auto s = seatOfObject();
  const key::JoystickKeys* own = joystickKeysOfSeat(s.value_or(0));
  if (!own) return false;
  const bool pressed = Prefs::GetInt(own->isPressed) == 1;
  return *s == 1 ? pressed : (GM && GM->isAI) || pressed;
}

void CarryPawn::OnCollisionEnter(const eng::Collision& c) {
  const std::string& other = c.gameObject().name;
  if (isThisChicken) {
    // The wall-hit sound counts down whether it sounds or not.
    if (game_.fleeing && other == "wallCollider_" && chickenWallHitCount > 0) {
      sumoHitObjectPlay2();
      --chickenWallHitCount;
    }
    return;
  }
  RespawnPawn::OnCollisionEnter(c);  // another player: the bump (online: the online pawns')
  if (!minigames::offline()) return;
  if (other == game_.takeable && isThisChickenCanGrabANewChicken && !isStealGotMoney && qualifies())
    grab(c.gameObject());
}

void CarryPawn::grab(eng::GameObject& takeable) {
  // Test and set on the one taken: two pawns reaching it in the same step take it once.
  auto* taken = takeable.GetComponent<CarryPawn>();
  if (!taken || taken->isThisChickenGrabbed) return;
  taken->isThisChickenGrabbed = true;
  isStealGotMoney = true;
  minigames::setActive(thisMoneyBag, true);
  eng::Destroy(&takeable);
  onGrab();
}

void CarryPawn::OnTriggerStay(eng::Collider& other) {
  const std::string& name = other.gameObject().name;
  if (isThisChicken) {
    if (game_.fleeing) edgePush(name);
    return;
  }
  // This runs repeatedly while the pawn stays inside, so one that arrives during the throw
  // cooldown delivers when it ends, without leaving and coming back.
  if (!minigames::offline() || !isThisChickenCanThrowChicken || !qualifies()) return;
  // The index doubles as the PlayerColor value, so kZones must keep that enum's order.
  for (size_t i = 0; i < std::size(kZones); ++i) {
    if (name != kZones[i] || !sumoActive || isStealDead || !isStealGotMoney) continue;
    const std::string colour(colorName(static_cast<PlayerColor>(i)));
    // The point goes to the zone's colour, whoever delivers.
    if (GM) (GM.get()->*game_.point)(colour);
    releaseChicken(colour);
    isStealGotMoney = false;
    minigames::setActive(thisMoneyBag, false);
  }
}

void CarryPawn::OnTriggerExit(eng::Collider& other) {
  if (!isThisChicken) {
    RespawnPawn::OnTriggerExit(other);  // leaving "ColSphere"
    return;
  }
  // Once the wall is left, chickenStep falls back to the chaser's direction, or stops pushing if
  // the flight is over.
  if (game_.fleeing && edgeRow(other.gameObject().name)) {
    isThisChickenOnEdge = false;
    lastDirectionsOfLastWall = {};
  }
}

eng::GameObject* CarryPawn::launchRelease(std::string_view colour, Vector3 offset, Vector3 force) {
  auto c = colorFromName(colour);
  // An unknown colour gets an index past the templates, so tpl stays null and the call logs an
  // error and returns null. Callers must be ready for that.
  const size_t i = c ? static_cast<size_t>(*c) : releaseTemplates.size();
  const auto& points = releasePoints();
  const eng::GameObject* tpl = i < releaseTemplates.size() ? releaseTemplates[i].get() : nullptr;
  const eng::GameObject* point = i < points.size() ? points[i].get() : nullptr;
  if (!tpl || !point) {
    eng::Log::error(eng::describe(*this) + ": no release template or point for \"" + std::string(colour) + "\"");
    return nullptr;
  }
  eng::GameObject* copy = eng::Instantiate(*tpl, point->transform().position() + offset, eng::Quaternion::identity());
  copy->SetActive(true);
  if (auto* body = copy->GetComponent<eng::Rigidbody>()) {
    body->setDrag(0);
    body->setAngularDrag(0);
    body->AddForce(force);
  }
  return copy;
}

// Both flags fall and rise again a second later, so for that long the pawn can neither deliver nor
// grab.
void CarryPawn::startCooldowns() {
  StartCoroutine("isThisChickenCanThrowChickenNum");
  StartCoroutine("isThisChickenCanGrabANewChickenNum");
}

eng::Routine CarryPawn::isThisChickenCanGrabANewChickenNum() {
  isThisChickenCanGrabANewChicken = false;
  co_await eng::Wait(kCooldown);
  isThisChickenCanGrabANewChicken = true;
}

eng::Routine CarryPawn::isThisChickenCanThrowChickenNum() {
  isThisChickenCanThrowChicken = false;
  co_await eng::Wait(kCooldown);
  isThisChickenCanThrowChicken = true;
}

// ---- sounds ------------------------------------------------------------------------------------------------

void CarryPawn::scoreSumo() { playIfOn(scoreSumoSound, 0.75f); }

void CarryPawn::sumoHitObjectPlay2() {
  const float now = eng::Time::time();
  // Hits within 0.15 seconds of the last played one are dropped: after one at 10.00, 10.10 is
  // silent and 10.20 sounds. A dropped hit does not move the mark, so a steady stream of hits
  // still sounds at intervals.
  if (now - lastButtonClick4 < 0.15f || !minigames::effectsOn()) return;
  playIfOn(sumoHitSumo, 0.35f);
  lastButtonClick4 = now;
}

// ---- the death with respawn ------------------------------------------------------------------------------------

void CarryPawn::deadSteal() {
  if (isStealDead) return;
  StartCoroutine("deadStealNum");
  // Raising the flag after the start is in time, since the routine lowers it no sooner than three
  // seconds later.
  isStealDead = true;
}

eng::Routine CarryPawn::deadStealNum() {
  if (isStealGotMoney) playIfOn(coinSpending, 2);
  DestroyTank();
  isStealGotMoney = false;
  minigames::setActive(thisMoneyBag, false);
  co_await eng::Wait(kDeadSeconds);
  // The reset comes first and the dead flag falls last, so deliveries, driving and a second death
  // stay blocked until the pawn is restored.
  resetSumoPlayer();
  isStealDead = false;
}

// ---- the bot ----------------------------------------------------------------------------------------------------

float CarryPawn::wait(const BotWait& w) const {
  // With no key the wait is drawn between lo and hi; with one it follows the bot level, and is
  // zero without a level or controller.
  if (w.lowKey.empty()) return Random::Range(w.lo, w.hi);
  auto level = botLevel();
  return level && GM ? botWait(*GM, w.lowKey, w.highKey, *level) : 0;
}

void CarryPawn::aimAt(const eng::GameObject& target) {
  // Normalized in three dimensions before the height is dropped, so a height difference shortens
  // the stick: an offset of (3, 4, 0) gives (0.6, 0).
  const Vector3 dir = (target.transform().position() - transform().position()).normalized();
  aimBot({dir.x, dir.z});
}

// Picks the first free takeable in list order, not the nearest, and keeps the old target when none
// is free. Entries whose object is gone are skipped.
bool CarryPawn::Find_UngrabbedChicken() {
  auto s = seatOfObject();
  if (!GM || !GM->isAI || !s || *s < 2) return false;
  for (const eng::Ref<eng::GameObject>& g : takeables()) {
    auto* c = g ? g->GetComponent<CarryPawn>() : nullptr;
    if (c && !c->isThisChickenGrabbed) {
      thisPlayer_TargetChicken = g;
      return true;
    }
  }
  return false;
}

eng::Routine CarryPawn::AI_() {
  // The guard sits inside the loop, so AI_ may be started early: it idles on loopWait until the
  // match runs, and goes on idling through a death or after the end.
  if (sumoActive && isBotSeat() && GM->GAMESTARTED_ && !gameOver()) {
    if (game_.afterGuard) co_await eng::Wait(wait(*game_.afterGuard));
    // A level outside easy to hard sets no force and waits nothing.
    if (auto level = botLevel(); level && game_.botForce)
      soccerPlayerForceFactor = (*game_.botForce)[static_cast<size_t>(*level)];
    co_await eng::Wait(wait(game_.levelWait));
    if (isStealGotMoney) {
      co_await eng::Wait(wait(game_.beforeScorePoint));
      if (eng::GameObject* point = scorePointOfSeat()) aimAt(*point);
    } else if (!thisPlayer_TargetChicken) {
      co_await eng::Wait(wait(game_.beforeSearch));
      if (Find_UngrabbedChicken()) aimAt(*thisPlayer_TargetChicken);
    } else {
      // A known target is followed without a new search. Aiming again at each pass tracks it as it
      // moves, until its object is gone and the branch above looks for another.
      aimAt(*thisPlayer_TargetChicken);
    }
    co_await eng::Wait(wait(game_.afterPass));
  }
  co_await eng::Wait(wait(game_.loopWait));
  StartCoroutine("AI_");
}

// ---- the takeable: startled by a facing chaser -------------------------------------------------------------------

bool CarryPawn::IsLookingAtObject(const eng::Transform& looker, Vector3 targetPos, float FOVAngle) const {
  // The test is linear in the cosine, not in the angle. For 120, 60 >= (1 - dot) * 90 needs dot >=
  // 1/3, which is about 70.5 degrees to either side. The cap just below 360 leaves out a target
  // exactly behind.
  const float fov = std::min(FOVAngle, 359.9999f);
  const Vector3 to = (targetPos - looker.position()).normalized();
  return fov * 0.5f >= (1 - Vector3::Dot(looker.forward(), to)) * 90;
}

void CarryPawn::chaserTest() {
  if (!chickenAvailableForNextRoamTarget || !GM) return;
  // In a solo match bots hold the other seats, so one player means four seats. A count outside 1
  // to 4 examines nobody.
  const int seats = GM->playerCount >= 1 && GM->playerCount <= 4 ? (GM->playerCount == 1 ? 4 : GM->playerCount) : 0;
  const auto pawns = GM->pawns(game_.family);
  for (int s = 1; s <= seats; ++s) {
    const key::JoystickKeys& keys = *joystickKeysOfSeat(s);
    // Solo bots chase whenever they come close; everyone else only while steering.
    const bool examined = (GM->playerCount == 1 && s >= 2) || Prefs::GetInt(keys.isPressed) == 1;
    const minigames::Pawn* p = pawns[static_cast<size_t>(s - 1)];
    if (!examined || !p) continue;
    const Vector3 at = transform().position();
    if (Vector3::Distance(at, p->transform().position()) >= kStartleDistance ||
        !IsLookingAtObject(p->transform(), at, kStartleView))
      continue;
    // Kept for the walls, where edgePush judges the chicken's side against this pawn. The loop
    // goes on after a hit, so with several chasers in range the highest seat sets the direction.
    lastChasedPlayerObj = &p->gameObject();
    // The chicken runs the way the chaser steers, sometimes a little off.
    lastDirectionsOfLastPlayer = {Prefs::GetFloat(keys.x), Prefs::GetFloat(keys.y)};
    if (Random::Range(0, 2) == 1) {
      lastDirectionsOfLastPlayer.x += Random::Range(-0.1f, 0.1f);
      lastDirectionsOfLastPlayer.y += Random::Range(-0.1f, 0.1f);
    }
    chickenAvailableForNextRoamTarget = false;
    // An earlier pass may still be in its second wait; left running, it would wipe the new
    // direction and set the idle pose in mid-flight.
    StopCoroutine("chickenAI_FollowPass");
    StartCoroutine("chickenAI_FollowPass");
  }
}

// The flight has two stages. For 0.1 to 0.25 seconds the flag is down and chickenStep pushes; then
// a new startle is allowed, while the direction is kept for 0.9 to 2.5 seconds more before it is
// cleared.
eng::Routine CarryPawn::chickenAI_FollowPass() {
  chickenAvailableForNextRoamTarget = false;
  co_await eng::Wait(Random::Range(0.1f, 0.25f));
  chickenAvailableForNextRoamTarget = true;
  co_await eng::Wait(Random::Range(0.9f, 2.5f));
  lastDirectionsOfLastPlayer = {};
  setRunPose("Turn Head");
}

void CarryPawn::setRunPose(std::string_view on) {
  if (!a) return;
  for (std::string_view p : kPoses) a->SetBool(p, false);
  a->SetBool(on, true);
}

void CarryPawn::chickenStep() {
  if (!GM || !GM->GAMESTARTED_ || gameObject().name != game_.takeable) return;
  Vector2 d2;
  // A wall outranks the chaser, or the chicken would go on being pushed into it.
  if (isThisChickenOnEdge) {
    d2 = lastDirectionsOfLastWall;  // after the end too
  } else if (!chickenAvailableForNextRoamTarget && !gameOver()) {
    d2 = lastDirectionsOfLastPlayer;
  } else {
    return;
  }
  const Vector3 d{d2.x, 0, d2.y};
  if (m_Rigidbody) {
    m_Rigidbody->AddForce(d * soccerPlayerForceFactor);
    // A zero direction has no facing: the chicken keeps its own.
    if (d.sqrMagnitude() > 0) m_Rigidbody->MoveRotation(eng::Quaternion::LookRotation(d));
  }
  // The gait looks at the x component only.
  setRunPose(std::fabs(d.x) < 0.5f ? "Walk" : "Run");
}

// ---- the takeable: the walls -------------------------------------------------------------------------------------

std::string_view CarryPawn::isDirRightorLeft_X(const eng::GameObject& chicken, const eng::GameObject* lastChased) const {
  // The last chaser is the reference, else the first pawn, else x = 0. Equal positions count as
  // Left.
  const eng::GameObject* ref = lastChased ? lastChased : firstPawnObject();
  const float refX = ref ? ref->transform().position().x : 0;
  return chicken.transform().position().x > refX ? "Right" : "Left";
}

std::string_view CarryPawn::isDirRightorLeft_Z(const eng::GameObject& chicken, const eng::GameObject* lastChased) const {
  const eng::GameObject* ref = lastChased ? lastChased : firstPawnObject();
  const float refZ = ref ? ref->transform().position().z : 0;
  return chicken.transform().position().z > refZ ? "Up" : "Down";
}

void CarryPawn::edgePush(std::string_view trigger) {
  const EdgeRow* row = edgeRow(trigger);
  // Contact with a wall calls this repeatedly. The 1.5-second flag holds the chosen direction, so
  // the chicken does not flicker between two as the chaser moves around it.
  if (!row || !isThisChickenCanHitNewTrigger) return;
  const eng::GameObject* chaser = lastChasedPlayerObj.get();
  if (row->trigger == "wallC_Trigger_Top" && chickenAvailableForNextRoamTarget) {
    // Not fleeing: back along the yard's axis.
    const Vector3 p = Vector3::Project(transform().position(), middleVector);
    // The projection is of a position, which can be long, so the clamp bounds the push: (5, 0,
    // -0.4) becomes (1, -0.4).
    lastDirectionsOfLastWall = {eng::Mathf::Clamp(p.x, -1.0f, 1.0f), eng::Mathf::Clamp(p.z, -1.0f, 1.0f)};
  } else {
    const bool first = row->byX ? isDirRightorLeft_X(gameObject(), chaser) == "Right"
                                : isDirRightorLeft_Z(gameObject(), chaser) == "Up";
    lastDirectionsOfLastWall = first ? row->first : row->second;
  }
  // Stays up until a wall trigger is left, not merely until the cooldown ends.
  isThisChickenOnEdge = true;
  StartCoroutine("isThisChickenCanHitNewTriggerNum");
}

eng::Routine CarryPawn::isThisChickenCanHitNewTriggerNum() {
  isThisChickenCanHitNewTrigger = false;
  co_await eng::Wait(kEdgeCooldown);
  isThisChickenCanHitNewTrigger = true;
}

eng::Routine CarryPawn::playChickenIdleSound() {
  if (chickenAvailableForNextRoamTarget) {
    setRunPose(Random::Range(0, 2) == 1 ? "Turn Head" : "Eat");
    co_await eng::Wait(Random::Range(1.0f, 4.0f));
    // One chance in ten. An idle pass averages 2.5 + 8.5 = 11 seconds, so an undisturbed chicken
    // sounds about once in 110 seconds.
    if (Random::Range(0, 10) == 0) playIfOn(chickenIdleSound, 1);
  }
  co_await eng::Wait(Random::Range(5.0f, 12.0f));
  if (isThisChicken && isThisChicken_IdleSound) StartCoroutine("playChickenIdleSound");
}

}  // namespace game::joystick

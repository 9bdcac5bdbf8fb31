/*
 * Spawns pickups at random times and places and runs the timed effect of the one the ball enters:
 * ball size, head size, jump strength, freeze or goal size. powerUpGenerator copies a template and
 * names it by kind; powerUps_Taken on the copy looks that name up in Pickups and calls a starter
 * for the hitter's team or the other one, as told by lastHit. The starter stops the family's
 * running effect and starts the new one by name. changedTeam_ remembers for each team family which
 * team is altered, so a replaced or cancelled effect can be undone.
 */
#include "game/soccer/match/power_ups.h"

#include "engine/tween/tween.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/player.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"

namespace game::soccer {

using eng::Vector3;

namespace {

// Kind names by family and index, as the spawner draws them.
constexpr std::array<const char*, 2> YellowKinds = {"YELLOWpowerupballBiggerObj", "YELLOWpowerupballSmallerObj"};
// The array sizes must agree with the counts powerUpGenerator passes to drawOtherThan. Each string
// is both the name of a template object and the key of a row in Pickups, so it has to be spelled
// alike in all three places.
constexpr std::array<const char*, 6> RedKinds = {"REDpowerupPlayerJumpDecrease", "REDpowerupPlayerOwnFreeze",
                                                 "REDpowerupBasketOppDecrease", "REDpowerupBasketOwnIncrease",
                                                 "REDpowerupHeadOppIncrease",   "REDpowerupHeadOwnDecrease"};
constexpr std::array<const char*, 6> GreenKinds = {"GREENpowerupPlayerJumpIncrease", "GREENpowerupPlayerOppFreeze",
                                                   "GREENpowerupBasketOwnDecrease",  "GREENpowerupBasketOppIncrease",
                                                   "GREENpowerupHeadOwnIncrease",    "GREENpowerupHeadOppDecrease"};

// What a pickup starts, by family and name; the team is the hitter's or the other side's.
enum class Who { None, Hitter, Other };
// Exactly one of the two starters is set in a row, and who matters only for a teamStarter.
struct PickupRow {
  const char* family;
  const char* name;
  void (powerUps_::*teamStarter)(int);
  void (powerUps_::*ballStarter)();
  Who who;
};
// Names with Own act on the hitter's team and names with Opp on the other, whatever the colour:
// "GREENpowerupBasketOppIncrease" enlarges the goal of the team that did not hit the ball.
const PickupRow Pickups[] = {
    {"yellow", "YELLOWpowerupballBiggerObj", nullptr, &powerUps_::ballBig, Who::None},
    {"yellow", "YELLOWpowerupballSmallerObj", nullptr, &powerUps_::ballSmall, Who::None},
    {"green", "GREENpowerupHeadOwnIncrease", &powerUps_::PlayerHeadIncrease, nullptr, Who::Hitter},
    {"green", "GREENpowerupHeadOppDecrease", &powerUps_::PlayerHeadDecrease, nullptr, Who::Other},
    {"green", "GREENpowerupPlayerJumpIncrease", &powerUps_::PlayerJumpIncrease, nullptr, Who::Hitter},
    {"green", "GREENpowerupPlayerOppFreeze", &powerUps_::PlayerFreeze, nullptr, Who::Other},
    {"green", "GREENpowerupBasketSmaller", &powerUps_::PlayerBasketDecrease, nullptr, Who::Hitter},
    {"green", "GREENpowerupBasketOwnDecrease", &powerUps_::PlayerBasketDecrease, nullptr, Who::Hitter},
    {"green", "GREENpowerupBasketOppIncrease", &powerUps_::PlayerBasketIncrease, nullptr, Who::Other},
    {"red", "REDpowerupHeadOppIncrease", &powerUps_::PlayerHeadIncrease, nullptr, Who::Other},
    {"red", "REDpowerupHeadOwnDecrease", &powerUps_::PlayerHeadDecrease, nullptr, Who::Hitter},
    {"red", "REDpowerupPlayerJumpDecrease", &powerUps_::PlayerJumpDecrease, nullptr, Who::Hitter},
    {"red", "REDpowerupPlayerOwnFreeze", &powerUps_::PlayerFreeze, nullptr, Who::Hitter},
    {"red", "REDpowerupBasketBigger", &powerUps_::PlayerBasketIncrease, nullptr, Who::Hitter},
    {"red", "REDpowerupBasketOppDecrease", &powerUps_::PlayerBasketDecrease, nullptr, Who::Other},
    {"red", "REDpowerupBasketOwnIncrease", &powerUps_::PlayerBasketIncrease, nullptr, Who::Hitter},
};

// The routines of each family, stopped together by a new starter of that family.
struct FamilyRoutines {
  const char* a;
  const char* b;
};
// Indexed by Family in the order ball, head, jump, freeze, goal. The literal indices 1 to 4 into
// changedTeam_ further down rely on the same order. Freeze has a single routine, so its name fills
// both places.
constexpr std::array<FamilyRoutines, 5> FamilyNames = {{
    {"powerUp_BallBigger", "powerUp_BallSmaller"},
    {"powerUp_PlayerHeadIncrease", "powerUp_PlayerHeadDecrease"},
    {"powerUp_PlayerJumpIncrease", "powerUp_PlayerJumpDecrease"},
    {"powerUp_PlayerFreeze", "powerUp_PlayerFreeze"},
    {"powerUp_BasketIncrease", "powerUp_BasketDecrease"},
}};

// Each goal's normal state: team 0 is "Kale_Red", team 1 "Kale_Blue".
struct GoalPose {
  // Only the height and the y position change with an effect. The rest is stored per goal because
  // the two stand at opposite ends, with z scales of opposite sign.
  const char* name;
  float scaleX, scaleZ, posZ;
};
constexpr std::array<GoalPose, 2> Goals = {{{"Kale_Red", 4.34f, -4.705307f, 10.39f},
                                           {"Kale_Blue", 4.34f, 4.705307f, -10.5f}}};
constexpr float GoalNormalScaleY = 5, GoalNormalPosY = 3.18f;
// These are the absolute values restored after a jump effect, so a different normal jump strength
// set elsewhere would be overwritten.
constexpr float StrikerJump = 7600, KeeperJump = 8800;

bool validTeam(int team) { return team == RedTeam || team == BlueTeam; }
PlayerController2* controllerOf(const char* playerName) { return findOn<PlayerController2>(playerName); }

}  // namespace

// Effects are started and stopped by these strings, so a new routine must be added here as well as
// to FamilyNames.
void powerUps_::registerMethods(eng::MethodTable& m) {
  m.method("startpowerUpSpawn", &powerUps_::startpowerUpSpawn)
      .method("stoppowerUpSpawn", &powerUps_::stoppowerUpSpawn)
      .method("deleteCurrentPowerUps", &powerUps_::deleteCurrentPowerUps)
      .method("fullReset", &powerUps_::fullReset)
      .method("ballBig", &powerUps_::ballBig)
      .method("ballSmall", &powerUps_::ballSmall)
      .method("PlayerHeadIncrease", &powerUps_::PlayerHeadIncrease)
      .method("PlayerHeadDecrease", &powerUps_::PlayerHeadDecrease)
      .method("PlayerJumpIncrease", &powerUps_::PlayerJumpIncrease)
      .method("PlayerJumpDecrease", &powerUps_::PlayerJumpDecrease)
      .method("PlayerFreeze", &powerUps_::PlayerFreeze)
      .method("PlayerBasketIncrease", &powerUps_::PlayerBasketIncrease)
      .method("PlayerBasketDecrease", &powerUps_::PlayerBasketDecrease)
      .method("cancelBallMeasures", &powerUps_::cancelBallMeasures)
      .method("cancelHeadMeasures", &powerUps_::cancelHeadMeasures)
      .method("cancelPlayerJumpEffect", &powerUps_::cancelPlayerJumpEffect)
      .method("cancelPlayerFreeze", &powerUps_::cancelPlayerFreeze)
      .method("cancelBasketMeasures", &powerUps_::cancelBasketMeasures)
      .routine("powerUpGenerator", &powerUps_::powerUpGenerator)
      .routine("powerUp_BallBigger", &powerUps_::powerUp_BallBigger)
      .routine("powerUp_BallSmaller", &powerUps_::powerUp_BallSmaller)
      .routine("powerUp_PlayerHeadIncrease", &powerUps_::powerUp_PlayerHeadIncrease)
      .routine("powerUp_PlayerHeadDecrease", &powerUps_::powerUp_PlayerHeadDecrease)
      .routine("powerUp_PlayerJumpIncrease", &powerUps_::powerUp_PlayerJumpIncrease)
      .routine("powerUp_PlayerJumpDecrease", &powerUps_::powerUp_PlayerJumpDecrease)
      .routine("powerUp_PlayerFreeze", &powerUps_::powerUp_PlayerFreeze)
      .routine("powerUp_BasketIncrease", &powerUps_::powerUp_BasketIncrease)
      .routine("powerUp_BasketDecrease", &powerUps_::powerUp_BasketDecrease);
}

// An empty lastHit is neither "red" nor "blue", so a pickup taken before any hit is recorded
// starts no effect.
void powerUps_::Start() { lastHit.clear(); }

eng::GameObject* powerUps_::templateOf(std::string_view kind) const {
  const eng::Ref<eng::GameObject>* all[] = {
      &YELLOWpowerupballBiggerObj,   &YELLOWpowerupballSmallerObj,   &GREENpowerupPlayerJumpIncrease,
      &REDpowerupPlayerJumpDecrease, &REDpowerupPlayerOwnFreeze,     &GREENpowerupPlayerOppFreeze,
      &GREENpowerupBasketOwnDecrease, &REDpowerupBasketOppDecrease,  &GREENpowerupBasketOppIncrease,
      &REDpowerupBasketOwnIncrease,  &REDpowerupHeadOppIncrease,     &GREENpowerupHeadOwnIncrease,
      &GREENpowerupHeadOppDecrease,  &REDpowerupHeadOwnDecrease};
  // The match is on the object's own name, not on the field that holds it. Unset templates are
  // skipped, and a null result makes the spawner place nothing in that round.
  for (const auto* t : all)
    if (*t && (*t)->name == kind) return t->get();
  return nullptr;
}

// ---- spawner ----

void powerUps_::startpowerUpSpawn() { StartCoroutine("powerUpGenerator"); }

void powerUps_::stoppowerUpSpawn() {
  // The generator is stopped before the clean-up, so the list is not filled again afterwards.
  StopCoroutine("powerUpGenerator");
  deleteCurrentPowerUps();
  // No index equals -1, so the first draw after a restart may give any kind.
  randYellowLast = randRedLast = randGreenLast = randlastSpawnLocation = -1;
  lastSpawnLocation = Vector3::zero();
}

void powerUps_::deleteCurrentPowerUps() {
  // A pickup that was taken destroys itself but keeps its entry in the list, hence the check.
  for (auto& p : currentPowerUpList)
    if (p) eng::Destroy(p);
  currentPowerUpList.clear();
}

void powerUps_::fullReset() {
  eng::Log::info("fullReset");
  // The effects are undone, but the spawner keeps running and pickups already on the pitch stay.
  cancelHeadMeasures();
  cancelBasketMeasures();
  cancelPlayerJumpEffect();
  cancelPlayerFreeze();
  cancelBallMeasures();
}

namespace {
int drawOtherThan(int count, int last) {
  // The upper bound is exclusive, so the result is a valid index. The redraw is skipped for a
  // count of 1, where it could never end; with two kinds the draw simply alternates.
  int v = eng::Random::Range(0, count);
  while (count > 1 && v == last) v = eng::Random::Range(0, count);
  return v;
}
}  // namespace

eng::Routine powerUps_::powerUpGenerator() {
  // One run of this routine places at most one pickup, 4 to 12 seconds after it starts.
  co_await eng::Wait(eng::Random::Range(4.0f, 12.0f));
  SpawnLocation = {0.2f, eng::Random::Range(1.0f, 7.0f), eng::Random::Range(-7.0f, 7.0f)};
  lastSpawnLocation = SpawnLocation;
  // All three indices are drawn in each round though only one family is used. So a red kind can
  // still appear twice running among the reds: index 3 is spawned, index 4 is drawn in a round
  // that goes to green, then 3 is drawn again.
  randYellow = randYellowLast = drawOtherThan(2, randYellowLast);
  randRed = randRedLast = drawOtherThan(6, randRedLast);
  randGreen = randGreenLast = drawOtherThan(6, randGreenLast);
  // Each family has one chance in three, so a given yellow kind turns up more often than a given
  // red or green one.
  int family = eng::Random::Range(0, 3);
  const char* kind = family == 0 ? YellowKinds[static_cast<size_t>(randYellow)]
                     : family == 1 ? RedKinds[static_cast<size_t>(randRed)]
                                   : GreenKinds[static_cast<size_t>(randGreen)];
  if (eng::GameObject* t = templateOf(kind)) {
    eng::GameObject* copy = eng::Instantiate(*t, SpawnLocation, eng::Quaternion::Euler(0, 0, 90));
    if (copy) {
      // powerUps_Taken compares this name with Pickups, so the copy must carry exactly the kind
      // and not a name made by the engine.
      copy->name = kind;
      if (auto* fx = effects()) fx->playPopInst();
      copy->SetActive(true);
      currentPowerUpList.emplace_back(copy);
    }
  }
  // The routine starts itself anew under the same name, even after a round without a template.
  // StopCoroutine on that name therefore ends the whole chain.
  StartCoroutine("powerUpGenerator");
}

// ---- starters ----

void powerUps_::ballBig() {
  // Both routines are stopped, or the timer of an earlier pickup would return the ball to normal
  // in the middle of the new effect. The ball belongs to no team, so changedTeam_ is not involved.
  StopCoroutine("powerUp_BallBigger");
  StopCoroutine("powerUp_BallSmaller");
  StartCoroutine("powerUp_BallBigger");
}
void powerUps_::ballSmall() {
  StopCoroutine("powerUp_BallBigger");
  StopCoroutine("powerUp_BallSmaller");
  StartCoroutine("powerUp_BallSmaller");
}

void powerUps_::startTeamEffect(Family f, const char* routine, int team) {
  const FamilyRoutines& names = FamilyNames[static_cast<size_t>(f)];
  // A stopped routine never reaches its own restore step, which is why the code below has to do
  // it.
  StopCoroutine(names.a);
  StopCoroutine(names.b);
  // A stopped effect leaves nothing behind on the other team: it is put back first.
  int& changed = changedTeam_[static_cast<size_t>(f)];
  // Example: red heads are enlarged and, six seconds later, blue heads are to shrink. changed is 0
  // and team is 1, so red goes back to scale 1 before blue is altered. For the same team nothing
  // is put back first.
  if (changed != -1 && changed != team) restoreTeam(f, changed);
  // teamEffect sets this again once it has applied the change, so it stays -1 for an invalid team.
  changed = -1;
  StartCoroutine(routine, team);
}

void powerUps_::PlayerHeadIncrease(int team) { startTeamEffect(Family::Head, "powerUp_PlayerHeadIncrease", team); }
void powerUps_::PlayerHeadDecrease(int team) { startTeamEffect(Family::Head, "powerUp_PlayerHeadDecrease", team); }
void powerUps_::PlayerJumpIncrease(int team) { startTeamEffect(Family::Jump, "powerUp_PlayerJumpIncrease", team); }
void powerUps_::PlayerJumpDecrease(int team) { startTeamEffect(Family::Jump, "powerUp_PlayerJumpDecrease", team); }
void powerUps_::PlayerFreeze(int team) { startTeamEffect(Family::Freeze, "powerUp_PlayerFreeze", team); }
void powerUps_::PlayerBasketIncrease(int team) { startTeamEffect(Family::Goal, "powerUp_BasketIncrease", team); }
void powerUps_::PlayerBasketDecrease(int team) { startTeamEffect(Family::Goal, "powerUp_BasketDecrease", team); }

// ---- what the effects change ----

void powerUps_::setBallScale(Vector3 s) {
  if (eng::GameObject* ball = eng::GameObject::Find(BallName)) ball->transform().setLocalScale(s);
}

void powerUps_::setHeads(int team, float scale) {
  // A team may have an empty player slot, and a player may lack its controller or its head; each
  // of these is passed over.
  for (const char* p : teamPlayers(team))
    if (auto* pc = p ? controllerOf(p) : nullptr)
      if (pc->physicsParts_.size() > 1 && pc->physicsParts_[1])
        pc->physicsParts_[1]->transform().setLocalScale({scale, scale, scale});
}

void powerUps_::setJumps(int team, float striker, float keeper) {
  auto players = teamPlayers(team);
  // Slot 0 of teamPlayers is the striker and slot 1 the keeper, who jumps with a strength of his
  // own.
  if (auto* s = players[0] ? controllerOf(players[0]) : nullptr) s->ziplama_factor = striker;
  if (auto* k = players[1] ? controllerOf(players[1]) : nullptr) k->ziplama_factor = keeper;
}

void powerUps_::setFrozen(int team, bool frozen) {
  for (const char* p : teamPlayers(team))
    if (auto* pc = p ? controllerOf(p) : nullptr) frozen ? pc->freezePlayer() : pc->unfreezePlayer();
}

void powerUps_::setGoal(int team, float scaleY, float posY) {
  // The team is an index into Goals, so anything but 0 or 1 has to be turned away first.
  if (!validTeam(team)) return;
  const GoalPose& g = Goals[static_cast<size_t>(team)];
  if (eng::GameObject* goal = eng::GameObject::Find(g.name)) {
    goal->transform().setLocalScale({g.scaleX, scaleY, g.scaleZ});
    // The y position goes with the height in a nearly fixed ratio: 3.18 / 5 is 0.636, and 4.35 /
    // 6.812943 for the large goal is 0.638. Change the two together.
    goal->transform().setPosition({0, posY, g.posZ});
  }
}

void powerUps_::restoreTeam(Family f, int team) {
  // These values must stay the same as those in the restore lambdas and the cancel functions,
  // since whichever of them runs is meant to leave the same normal state.
  switch (f) {
    case Family::Head: setHeads(team, 1); break;
    case Family::Jump: setJumps(team, StrikerJump, KeeperJump); break;
    case Family::Freeze: setFrozen(team, false); break;
    case Family::Goal: setGoal(team, GoalNormalScaleY, GoalNormalPosY); break;
    case Family::Ball: setBallScale(BallnormalVector3); break;
  }
}

// ---- effects ----

eng::Routine powerUps_::powerUp_BallBigger() {
  setBallScale(BallbigVector3);
  co_await eng::Wait(10);
  setBallScale(BallnormalVector3);
}
eng::Routine powerUps_::powerUp_BallSmaller() {
  setBallScale(BallsmallVector3);
  co_await eng::Wait(5);
  setBallScale(BallnormalVector3);
}

namespace {
// Applies a team effect, waits and restores; the family remembers the team meanwhile.
template <class Apply, class Restore>
eng::Routine teamEffect(int& changed, int team, double seconds, Apply apply, Restore restore) {
  // apply and restore are copied into the coroutine and survive the wait, but changed is a
  // reference into the component, which must outlive the effect. An invalid team changes nothing
  // and just waits.
  if (validTeam(team)) {
    apply();
    changed = team;
  }
  co_await eng::Wait(seconds);
  // Reached only if nobody stopped the routine during the wait; otherwise startTeamEffect or a
  // cancel function does the restoring.
  if (validTeam(team)) {
    restore();
    changed = -1;
  }
}
}  // namespace

eng::Routine powerUps_::powerUp_PlayerHeadIncrease(int t) {
  // The lambda captures this and the team by value, because the parameter t is gone once this
  // function has returned the routine.
  return teamEffect(changedTeam_[1], t, 10, [this, t] { setHeads(t, 2.5f); }, [this, t] { setHeads(t, 1); });
}
eng::Routine powerUps_::powerUp_PlayerHeadDecrease(int t) {
  return teamEffect(changedTeam_[1], t, 10, [this, t] { setHeads(t, 0.5f); }, [this, t] { setHeads(t, 1); });
}
eng::Routine powerUps_::powerUp_PlayerJumpIncrease(int t) {
  // Against the normal 7600 and 8800, the striker gets the keeper's usual strength and the keeper
  // gets 11500.
  return teamEffect(changedTeam_[2], t, 7.5, [this, t] { setJumps(t, 8800, 11500); },
                    [this, t] { setJumps(t, StrikerJump, KeeperJump); });
}
eng::Routine powerUps_::powerUp_PlayerJumpDecrease(int t) {
  return teamEffect(
      changedTeam_[2], t, 7.5,
      [t] {
        // The decrease is relative to the present value: from normal, 7600 becomes 3800 and 8800
        // becomes 4400. The restore writes the normal values instead of doubling.
        for (const char* p : teamPlayers(t))
          if (auto* pc = p ? controllerOf(p) : nullptr) pc->ziplama_factor *= 0.5f;
      },
      [this, t] { setJumps(t, StrikerJump, KeeperJump); });
}
eng::Routine powerUps_::powerUp_PlayerFreeze(int t) {
  return teamEffect(changedTeam_[3], t, 3, [this, t] { setFrozen(t, true); }, [this, t] { setFrozen(t, false); });
}
eng::Routine powerUps_::powerUp_BasketIncrease(int t) {
  // The enlarged goal lasts 5 seconds, the reduced one below 7.5.
  return teamEffect(changedTeam_[4], t, 5, [this, t] { setGoal(t, 6.812943f, 4.35f); },
                    [this, t] { setGoal(t, GoalNormalScaleY, GoalNormalPosY); });
}
eng::Routine powerUps_::powerUp_BasketDecrease(int t) {
  return teamEffect(changedTeam_[4], t, 7.5, [this, t] { setGoal(t, 2.881067f, 1.83f); },
                    [this, t] { setGoal(t, GoalNormalScaleY, GoalNormalPosY); });
}

// ---- cancels ----

void powerUps_::cancelBallMeasures() {
  // Stopping comes before the reset here and in the other cancels, so that no pending routine
  // changes the state afterwards.
  StopCoroutine("powerUp_BallBigger");
  StopCoroutine("powerUp_BallSmaller");
  setBallScale(BallnormalVector3);
}
void powerUps_::cancelHeadMeasures() {
  StopCoroutine("powerUp_PlayerHeadIncrease");
  StopCoroutine("powerUp_PlayerHeadDecrease");
  // Both teams are reset regardless of which was altered, so the record can simply be cleared.
  changedTeam_[1] = -1;
  setHeads(RedTeam, 1);
  setHeads(BlueTeam, 1);
}
void powerUps_::cancelPlayerJumpEffect() {
  StopCoroutine("powerUp_PlayerJumpIncrease");
  StopCoroutine("powerUp_PlayerJumpDecrease");
  changedTeam_[2] = -1;
  setJumps(RedTeam, StrikerJump, KeeperJump);
  setJumps(BlueTeam, StrikerJump, KeeperJump);
}
void powerUps_::cancelPlayerFreeze() {
  StopCoroutine("powerUp_PlayerFreeze");
  changedTeam_[3] = -1;
  // unfreezePlayer is called on both teams even when neither was frozen.
  setFrozen(RedTeam, false);
  setFrozen(BlueTeam, false);
}
void powerUps_::cancelBasketMeasures() {
  StopCoroutine("powerUp_BasketIncrease");
  StopCoroutine("powerUp_BasketDecrease");
  changedTeam_[4] = -1;
  for (const GoalPose& g : Goals)
    if (eng::GameObject* goal = eng::GameObject::Find(g.name)) {
      // The goals glide back over half of resetTimer instead of snapping, so they are still moving
      // when this function returns.
      float t = resetTimer * 0.5f;
      eng::Tween::scale(goal->transform(), {g.scaleX, GoalNormalScaleY, g.scaleZ}, t);
      eng::Tween::localMove(goal->transform(), {0, GoalNormalPosY, g.posZ}, t);
    }
}

// ---- the pickup ----

void powerUps_Taken::Start() {
  m = findMain();
  // powerUps_ sits on the ball object and is looked up once, when the pickup starts.
  u = findOn<powerUps_>(BallName);
}

void powerUps_Taken::OnTriggerEnter(eng::Collider& other) {
  if (!m || !m->powerUps) return;
  // A collider may sit on a child object, so the name is taken from the object that owns the
  // rigidbody, if there is one.
  eng::GameObject& entering = other.attachedRigidbody() ? other.attachedRigidbody()->gameObject() : other.gameObject();
  if (entering.name != BallName) return;
  eng::Log::info("Ball triggered to powerup.");
  if (auto* fx = effects()) fx->playPopTake();
  if (m->takenObj) {
    eng::GameObject* fx = eng::Instantiate(*m->takenObj, entering.transform().position(), eng::Quaternion::identity());
    if (fx) fx->SetActive(true);
  }
  // The sound and the visual effect have already played by now; without a powerUps_ the pickup
  // stays in place.
  if (!u) return;
  // Red is 0 and blue is 1, so 1 - hitter below gives the other team. With -1 the pickup is still
  // used up but starts nothing, ball effects included.
  int hitter = u->lastHit == "red" ? RedTeam : u->lastHit == "blue" ? BlueTeam : -1;
  for (const PickupRow& row : Pickups) {
    // Family and name must both match. If no row does, the loop runs out and the pickup is not
    // destroyed.
    if (thisPowerUp != row.family || name() != row.name) continue;
    if (row.ballStarter) {
      if (hitter != -1) (u.get()->*row.ballStarter)();
    } else if (hitter != -1) {
      (u.get()->*row.teamStarter)(row.who == Who::Hitter ? hitter : 1 - hitter);
    }
    // The effect runs as a coroutine of the powerUps_ on the ball, so destroying the pickup does
    // not cut it short.
    eng::Destroy(&gameObject());
    return;
  }
}

}  // namespace game::soccer

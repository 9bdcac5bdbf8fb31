// The set-up of a match scene for its game type: the hand-off read from the store, the seats
// no human uses, the maps of Tanks and Combat, the zones of Steal and Street, and the
// per-player tuning of Tanks, Combat and Sumos.
#include <algorithm>

#include "engine/media/animator.h"
#include "engine/ui/tweeners.h"
#include "game/core/prefs_keys.h"
#include "game/core/tuning_array.h"
#include "game/match/game_controller.h"
#include "game/match/ui_steps.h"
#include "game/minigames/common/pawn.h"

namespace game::match {

using eng::Prefs;
using eng::Vector3;

namespace {

// ---- per-player tuning: v is the seat's element, 0.5 neutral ----
enum class Tuned : uint8_t { Drive, Turn, Size, Reload };
// Ties a stored key to one property of the pawns of one game type. Drive and Turn read only
// `factor`, Size and Reload only `lo` and `hi`, so the fields a row does not use are zero.
struct TuningRow {
  GameType type;
  std::string_view key;
  Tuned what;
  float factor;  // drive and turn: v × 2 × factor
  float lo, hi;  // size and reload: clamp(2v, lo, hi)
};
// The limits can move the neutral value: a tank with v = 0.5 gets size factor 1, while a Combat
// fighter's 1 is raised to the lower limit of 1.25.
constexpr TuningRow kTuning[] = {
    {GameType::Tanks, key::tankForwardSpeed, Tuned::Drive, 13, 0, 0},
    {GameType::Tanks, key::tankRotateSpeed, Tuned::Turn, 130, 0, 0},
    {GameType::Tanks, key::tankSize, Tuned::Size, 0, 0.35f, 1.25f},
    {GameType::Tanks, key::tankReloadTime, Tuned::Reload, 0, 0.25f, 1.35f},
    {GameType::Combat, key::combatForwardSpeed, Tuned::Drive, 13, 0, 0},
    {GameType::Combat, key::combatRotateSpeed, Tuned::Turn, 130, 0, 0},
    {GameType::Combat, key::combatSize, Tuned::Size, 0, 1.25f, 1.85f},
    {GameType::Combat, key::combatReloadTime, Tuned::Reload, 0, 2.55f, 4.45f},
    {GameType::Sumos, key::sumoForwardSpeed, Tuned::Drive, 50, 0, 0},
    {GameType::Sumos, key::sumoRotateSpeed, Tuned::Turn, 225, 0, 0},
    {GameType::Sumos, key::sumoSize, Tuned::Size, 0, 0.35f, 1.25f},
};

// ---- Steal and Street: the score zones and players for two and three players ----
struct StealLayout {
  // Compared with playerCount; a count without a row leaves zones and players where the scene has
  // them.
  int players;
  Vector3 zones[3];   // local positions of the blue, red and green zones (unused: zero)
  Vector3 moves[3];   // world moves of players 1 to 3
};
constexpr StealLayout kStealLayouts[] = {
    {2, {{85.2f, 2.8f, 36.6f}, {59.3f, 3.9f, 37.4f}, {}}, {{0, 0, 9}, {0, 0, 16}, {}}},
    {3, {{91, 2.5f, 36.5f}, {71.15f, 2.8f, 36.7f}, {52.4f, 1.4f, 36.4f}}, {{0, 0, 3.4f}, {0, 0, 5.5f}, {0, 0, 10}}},
};

// ---- Basketball with three players ----
struct Placement {
  std::string_view object;
  Vector3 world;
};
constexpr Placement kBasketThree[] = {
    {"BasketNet_Blue", {-56.73f, -3.3f, -60.7f}},    {"BasketNet_Red", {-41.23f, -3.3f, -60.7f}},
    {"BasketNet_Green", {-72.03f, -3.3f, -60.7f}},   {"Basketball_1", {-56.8f, 0.6499996f, -77.1f}},
    {"Basketball_2", {-38.63f, 0.6499996f, -77.1f}}, {"Basketball_3", {-74.21001f, 0.6499996f, -77.1f}},
};

// ---- MonsterTrucks: the camera for two and three players ----
constexpr Vector3 kTrucksCamera[2] = {{-6.9f, 110, 24.41f}, {-6.9f, 110, 13.7f}};

// The map "1" to "6" as a number, else nothing.
std::optional<int> mapNumber(const std::string& map) {
  // The length is tested first, so an empty string is never indexed. "3" gives 3, while "7", "0"
  // and "03" give nothing and the caller keeps the scene's own layout.
  if (map.size() != 1 || map[0] < '1' || map[0] > '6') return std::nullopt;
  return map[0] - '0';
}

// An object that is not found is passed over, so a map may name one its scene lacks.
void hide(std::string_view name) {
  if (eng::GameObject* g = eng::GameObject::Find(name)) g->SetActive(false);
}

// A missing object or a position list that is too short leaves the object where the scene put it.
void place(const eng::Ref<eng::GameObject>& g, const std::vector<Vector3>& positions, size_t i) {
  if (g && i < positions.size()) g->transform().setPosition(positions[i]);
}
}  // namespace

// ---- the set-up, in the order the hand-off needs --------------------------------------------------------

void GameController::startInit() {
  // The type is read first because it selects the store key for the map and the set-up steps
  // below. A name that matches no type leaves type_ empty, and the steps that depend on it are
  // skipped.
  gameType = Prefs::GetString(key::gameType);
  type_ = gameTypeFromName(gameType);
  if (type_ == GameType::Tanks) gameMap = Prefs::GetString(key::tankGameMap);
  else if (type_ == GameType::Combat) gameMap = Prefs::GetString(key::combatGameMap);
  else if (type_) gameMap = Prefs::GetString(key::gameMap);
  auto collect = [](std::string_view tag) {
    std::vector<eng::Ref<eng::GameObject>> out;
    for (eng::GameObject* g : eng::GameObject::FindGameObjectsWithTag(tag)) out.emplace_back(g);
    return out;
  };
  // The size of this list is the total that the AllChickens test in frameRules waits for; the ball
  // list below serves AllBalls in the same way.
  if (type_ == GameType::Chicken) Chickens_ = collect("Chickens_");
  if (type_ == GameType::Basketball) BasketballBalls_ = collect("BasketballBalls_");
  playerCount = Prefs::GetInt(key::playerCount);

  // A rematch bought with a video pays its bonus once.
  if (Prefs::GetInt(key::isItClaiming_RestartMode) == 1) {
    endGameGoldAndXp(10, 0.05f);
    Prefs::SetInt(key::isItClaiming_RestartMode, 0);
  }

  // StartGame reads type_ and playerCount, so both must be set before it is started.
  StartCoroutine("StartGame");

  if (type_) {
    // frameRules does nothing while this flag is set, so it has to be cleared for the new match to
    // be judged.
    this->*gameRow(*type_).over = false;
    applySeatRow();
    switch (*type_) {
      case GameType::Tanks: tanksMap(); break;
      case GameType::Combat: combatMap(); break;
      case GameType::MonsterTrucks: monsterTrucksCamera(); break;
      case GameType::Steal:
      case GameType::Street: stealZones(); break;
      case GameType::Basketball: basketballNets(); break;
      case GameType::Reflex: StartCoroutine("fishUpdate"); break;
      default: break;
    }
    engineSoundLevels();
    applyTuning(*type_);
  }

  if (Prefs::GetInt(key::tournamentMode) == 1) Prefs::SetInt(key::isItAlreadyDone_aTournamentModeGame, 1);
}

// Needs type_ to be set. Counts of 1 to 3 pick rows 0 to 2 of the seat table; with four players
// there is no unused seat, so nothing is changed.
void GameController::applySeatRow() {
  if (playerCount < 1 || playerCount > 3) return;
  const SeatRow& row = seatRow(*type_);
  const auto& controls = row.array == ControlArray::TankObjects ? TankObjects
                         : row.array == ControlArray::RunObjects ? RunObjects
                                                                 : SumoObjects;
  // An index past the end of the array gives null, so a seat row may list more controls than the
  // scene holds.
  auto control = [&](int i) -> eng::GameObject* {
    return i < static_cast<int>(controls.size()) ? controls[static_cast<size_t>(i)].get() : nullptr;
  };
  for (const SeatAction& a : row.byPlayers[static_cast<size_t>(playerCount - 1)]) {
    for (int i : a.indices) {
      switch (a.op) {
        case SeatOp::Hide:
          if (eng::GameObject* g = control(i)) g->SetActive(false);
          break;
        case SeatOp::Dim: dimControl(control(i), a.alpha); break;
        case SeatOp::HideParent:
          if (eng::GameObject* g = control(i))
            if (eng::GameObject* p = g->parentObject()) p->SetActive(false);
          break;
        case SeatOp::HideCar:
          if (i < static_cast<int>(pushCarObjs.size()) && pushCarObjs[static_cast<size_t>(i)])
            pushCarObjs[static_cast<size_t>(i)]->SetActive(false);
          break;
      }
    }
  }
}

// Must run once per scene load: the size step multiplies the current scale, so a second call would
// enlarge or shrink the pawns again.
void GameController::applyTuning(GameType t) {
  const auto seats = pawns(gameRow(t).family);
  for (const TuningRow& row : kTuning) {
    if (row.type != t) continue;
    const PlayerTuning v = readPlayerTuning(Prefs::store(), row.key);
    for (size_t i = 0; i < seats.size(); ++i) {
      minigames::Pawn* p = seats[i];
      if (!p) continue;
      // With v = 0.75 this is 1.5: a tank's drive speed becomes 1.5 × 13 = 19.5 and a Sumo's turn
      // 1.5 × 225 = 337.5, while a tank's size factor is cut from 1.5 to 1.25.
      const float twice = 2 * v[i];
      switch (row.what) {
        case Tuned::Drive: p->tuneDriveSpeed(twice * row.factor); break;
        case Tuned::Turn: p->tuneTurnSpeed({0, twice * row.factor, 0}); break;
        case Tuned::Size:
          // The factor applies to the scale set in the scene, so differences in size between pawns
          // and between axes are kept.
          p->transform().setLocalScale(p->transform().localScale() * std::clamp(twice, row.lo, row.hi));
          break;
        case Tuned::Reload: p->divideReloadTime(std::clamp(twice, row.lo, row.hi)); break;
      }
    }
  }
}

void GameController::tanksMap() {
  auto map = mapNumber(gameMap);
  if (!map) return;
  const size_t m = static_cast<size_t>(*map - 1);
  if (MainCam && m < mapCamPositions.size()) MainCam->transform().setPosition(mapCamPositions[m]);
  const eng::Ref<eng::GameObject>* tanks[] = {&Tank_1, &Tank_2, &Tank_3, &Tank_4};
  // The list holds four positions per map, one after the other. Map 3 has m = 2 and uses entries 8
  // to 11, so Tank_3 takes entry 10.
  for (size_t i = 0; i < 4; ++i) place(*tanks[i], mapObjectPositions, 4 * m + i);
  // Maps 1 to 3 lose the dirt ground and maps 4 to 6 the asphalt, which leaves the other one in
  // view.
  hide(*map <= 3 ? "ground_Dirt" : "ground_Asphalt");
}

// The weapon type is set before the map is looked at, so fighters get it even when the map name is
// not usable.
void GameController::combatMap() {
  for (minigames::Pawn* p : pawns(PawnFamily::Combat))
    if (p && p->a) p->a->SetInteger("WeaponType_int", 1);
  auto map = mapNumber(gameMap);
  if (!map) return;
  // mapNumber has already limited the number to 1 to 6, so the table is not asked for any other
  // map.
  const CombatMap& row = combatMapRow(*map);
  if (eng::GameObject* g = eng::GameObject::Find(row.objects)) g->transform().setLocalPosition(row.local);
  for (std::string_view h : row.hidden) hide(h);
  // The row's extra is handled in two ways: "Gunner_Map4" is itself the object to find, while
  // "ChainsawMain5" only selects the branch, whose two saws have a suffix to their names.
  if (row.extra == "Gunner_Map4") {
    if (eng::GameObject* g = eng::GameObject::Find(row.extra))
      if (eng::Behaviour* gunner = componentByClass(*g, "GunnerController")) gunner->setEnabled(true);
  } else if (row.extra == "ChainsawMain5") {
    for (std::string_view saw : {"ChainsawMain5_1", "ChainsawMain5_2"})
      if (eng::GameObject* g = eng::GameObject::Find(saw))
        if (auto* tween = g->GetComponent<eng::TweenPosition>()) tween->setEnabled(true);
  }
  const size_t m = static_cast<size_t>(*map - 1);
  if (MainCam && m < mapCamPositions.size()) MainCam->transform().setPosition(mapCamPositions[m]);
  const eng::Ref<eng::GameObject>* fighters[] = {&Tank_1, &Tank_2, &Tank_3, &Tank_4};
  // Unlike the tanks, the fighters use the first four positions on whichever map is chosen; only
  // the camera position depends on the map number.
  for (size_t i = 0; i < 4; ++i) place(*fighters[i], mapObjectPositions, i);
}

void GameController::monsterTrucksCamera() {
  // Also guards the index below: two players read entry 0 and three players entry 1.
  if (playerCount != 2 && playerCount != 3) return;
  if (eng::GameObject* cam = eng::GameObject::Find("Main Camera"))
    cam->transform().setLocalPosition(kTrucksCamera[playerCount - 2]);
}

// Serves both Steal and Street, whose players are taken from the Steal family. Seats count from 1
// here, so the arrays are read at seat - 1.
void GameController::stealZones() {
  for (const StealLayout& layout : kStealLayouts) {
    if (layout.players != playerCount) continue;
    const auto steals = pawns(PawnFamily::Steal);
    for (int seat = 1; seat <= layout.players; ++seat) {
      minigames::Pawn* p = steals[static_cast<size_t>(seat - 1)];
      if (!p) continue;
      if (eng::GameObject* zone = p->scoreZone()) zone->transform().setLocalPosition(layout.zones[seat - 1]);
      // The move is added to the scene's position: with two players, the second shifts 16 units
      // along z. startMoved follows when the pawn already stands at its new place.
      p->transform().setPosition(p->transform().position() + layout.moves[seat - 1]);
      p->startMoved();
    }
  }
}

void GameController::basketballNets() {
  // Other player counts keep the nets and balls as the scene places them.
  if (playerCount != 3) return;
  for (const Placement& pl : kBasketThree)
    if (eng::GameObject* g = eng::GameObject::Find(pl.object)) g->transform().setPosition(pl.world);
}

void GameController::engineSoundLevels() {
  static constexpr PawnFamily kCars[] = {PawnFamily::Race, PawnFamily::MotoCross, PawnFamily::MonsterTrucks};
  // Levels are changed only in solo play, where the human's car at index 0 gets 0.1 and the others
  // half of that. type_ must be set by the caller, as it is dereferenced just below.
  if (playerCount != 1) return;
  const PawnFamily f = gameRow(*type_).family;
  if (std::find(std::begin(kCars), std::end(kCars), f) == std::end(kCars)) return;
  const auto cars = pawns(f);
  for (size_t i = 0; i < cars.size(); ++i)
    if (cars[i]) cars[i]->setEngineSoundLevel(i == 0 ? 0.1f : 0.05f);
}

}  // namespace game::match

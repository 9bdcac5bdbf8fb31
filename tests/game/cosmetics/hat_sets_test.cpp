// The four hat sets as the match controller runs them when a scene loads: each game type
// reaches its pawns through its own controller fields and finds the character where that
// game keeps it; only its set writes its keys; broken scenes end the call with a log line.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "assets/scenes/kit/character.h"
#include "game/cosmetics/hat_sets.h"
#include "game/cosmetics/in_game_customization.h"
#include "game/match/game_controller.h"
#include "game/minigames/common/pawn.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/cosmetics/dressing_fixture.h"

namespace {

namespace cos = game::cosmetics;
using game::match::GameController;
using game::match::PawnSlot;
using Slots = std::array<PawnSlot*, 4>;
using namespace fixtures::outfits;

// Stands in for a game's pawn: the sets only walk from the pawn's object.
class StandInPawn : public game::minigames::Pawn {
  ENG_COMPONENT(StandInPawn)
  bool isAlive() const override { return true; }
};

// Points a controller field at a stand-in, as scene data points it at the game's own pawn.
struct SlotWriter : PawnSlot {
  // The field is reached by a pointer to member because a derived struct may name an inherited
  // protected member only through itself. The resulting pointer belongs to PawnSlot, so it applies
  // to the controller's plain slots, which are not SlotWriters. A null pawn clears the field, as
  // the "pawn field 2 unset" case does.
  static void set(PawnSlot& slot, game::minigames::Pawn* p) {
    slot.*(&SlotWriter::ref_) = eng::Ref<game::minigames::Pawn>(p);
  }
};


// One row ties a stored game type to the set expected to run, the controller fields its pawns sit
// in and the path from each pawn to its character.
struct Game {
  const char* type;
  // One-based, so the key and component tables are indexed with set - 1.
  int set;  // 1-4
  // A function rather than stored pointers, because each load builds a new controller and the four
  // addresses must be taken from that one.
  Slots (*fields)(GameController&);
  Paths characters;
  // False means the characters and podium figures stay bare. The set still runs, so its three keys
  // are expected to be written all the same.
  bool hats = true;
};

// Token pasting turns SLOTS(Push) into the addresses of Push_1C to Push_4C. The lambda captures
// nothing, which is what lets it convert to the plain function pointer in Game.
#define SLOTS(F) [](GameController& g) { return Slots{&g.F##_1C, &g.F##_2C, &g.F##_3C, &g.F##_4C}; }
// The type and the field prefix can differ: Racing, Parking and Trucks share the Race fields, and
// Steal shares its own with Street, Camping, WreckedShip and Seed. The rows live as long as the
// program, so tests and scene builders can hold references to them.
const Game kGames[] = {
    {"Chicken", 1, SLOTS(Chicken), kOnPawn},
    {"Basketball", 1, SLOTS(Basketball), kOnPawn},
    {"Combat", 1, SLOTS(Combat), kInFighter},
    {"KnockOut", 1, SLOTS(KnockOut), kOnPawn},
    {"MonsterTrucks", 2, SLOTS(MonsterTrucks), kOnPawn},
    {"MotoCross", 2, SLOTS(MotoCross), kOnBike},
    {"PushCars", 2, SLOTS(Push), kOnPawn},
    {"Racing", 2, SLOTS(Race), kOnPawn},
    {"Parking", 2, SLOTS(Race), kOnPawn, false},
    {"Trucks", 2, SLOTS(Race), kOnPawn, false},
    {"Reflex", 3, SLOTS(Reflex), kOnPawn},
    {"Run", 3, SLOTS(Run), kOnPawn},
    {"RunAway", 3, SLOTS(RunAway), kOnPawn},
    {"Soccer", 3, SLOTS(Soccer), kOnPawn},
    {"Steal", 4, SLOTS(Steal), kOnPawn},
    {"Street", 4, SLOTS(Steal), kOnPawn},
    {"Camping", 4, SLOTS(Steal), kOnPawn},
    {"WreckedShip", 4, SLOTS(Steal), kOnPawn},
    {"Seed", 4, SLOTS(Steal), kOnPawn},
    {"Sumos", 4, SLOTS(Sumo), kOnPawn},
    {"Tanks", 4, SLOTS(Tank), kOnPawn},
    {"WarShips", 4, SLOTS(WarShip), kOnPawn},
};
#undef SLOTS

// Compares text, not pointers, since one side is a string_view. A misspelt type throws, so a test
// cannot run on the wrong row.
const Game& row(std::string_view type) {
  for (const Game& g : kGames)
    if (g.type == type) return g;
  throw std::invalid_argument("no such game in the table");
}

constexpr const char* kSetComponents[] = {"inGameCustomizationHats", "inGameCustomizationHats_2",
                                          "inGameCustomizationHats_3", "inGameCustomizationHats_4"};

// "_Scene" with the real controller and its four hat sets, the podium, the hat templates and
// four stand-in pawns holding their characters where the game keeps them. The controller is
// switched off, so only its scene-load step runs: the hat set of the stored game type.
void buildHatScene(const Game& g, const std::function<void()>& edit, bool withSets) {
  // The order matters at the end: the edit comes after everything is built, so it can break or
  // rename any part, and its changes are in place when the controller's scene-load step runs.
  eng::GameObject* sceneObject = eng::GameObject::Create("_Scene");
  auto* gc = sceneObject->AddComponent<GameController>();
  gc->setEnabled(false);
  sceneObject->AddComponent<cos::inGameCustomization>();
  if (withSets) {
    sceneObject->AddComponent<cos::inGameCustomizationHats>();
    sceneObject->AddComponent<cos::inGameCustomizationHats_2>();
    sceneObject->AddComponent<cos::inGameCustomizationHats_3>();
    sceneObject->AddComponent<cos::inGameCustomizationHats_4>();
  }
  // Created active, so a panel that is hidden later shows that the step got as far as hiding it,
  // and one still shown marks a call that ended early.
  eng::GameObject::Create("EndGamePanel");
  assets::buildHatTemplates(nullptr, fixtures::kPawnCharacterScale);
  assets::buildPodium(nullptr, 1.0f);
  const Slots slots = g.fields(*gc);
  for (int seat = 1; seat <= 4; ++seat) {
    eng::GameObject* pawn = eng::GameObject::Create("Pawn_" + std::to_string(seat));
    // Keeps the pawns apart on the x axis: seat 1 stands at 3 and seat 4 at 12.
    pawn->transform().setPosition({seat * 3.0f, 0, 0});
    SlotWriter::set(*slots[seat - 1], pawn->AddComponent<StandInPawn>());
    // Holders down to the character, which takes the path's last name.
    std::string_view path = g.characters[seat - 1];
    eng::Transform* at = &pawn->transform();
    // Each pass cuts one name off the front and makes a holder for it under the last one. A path
    // "A/B" makes holder A and leaves "B" for the character; a path without a slash makes no
    // holder, and the character sits directly on the pawn.
    for (size_t cut; (cut = path.find('/')) != std::string_view::npos; path = path.substr(cut + 1))
      at = &eng::GameObject::Create(std::string(path.substr(0, cut)), at)->transform();
    assets::buildCharacter(at, seat, fixtures::kPawnCharacterScale)->name = std::string(path);
  }
  if (edit) edit();
}

class HatSetsTest : public ::testing::Test {
 protected:
  // Every call starts a fresh engine, so transforms taken from an earlier load must not be used
  // after it. The stores are filled before the scene loads because the hat set reads them during
  // the load.
  void load(const Game& g, int playerCount, std::array<int, 4> hats, uint64_t seed = 7,
            std::function<void()> edit = {}, bool withSets = true) {
    eng::EngineConfig cfg;
    cfg.seed = seed;
    engine = std::make_unique<eng::Engine>(cfg);
    eng::Prefs::SetString(key::gameType, g.type);
    eng::Prefs::SetInt(key::playerCount, playerCount);
    for (int i = 0; i < 4; ++i) eng::Prefs::SetInt(key::shopSlots[i].hat, hats[i]);
    // Marks the keys of all four sets, not just the expected one, so that a write by a wrong set
    // shows up as a changed value.
    for (const Keys& keys : kSetKeys)
      for (std::string_view k : keys) eng::Prefs::SetInt(k, kUntouched);
    // The row is captured by reference and must outlive the load, which holds for rows of kGames.
    // The edit is copied into the builder.
    engine->registry().add("Hats", -1, [&g, edit, withSets](eng::Scene&) { buildHatScene(g, edit, withSets); });
    ASSERT_TRUE(engine->loadSceneNow("Hats"));
  }
  // Null when any step of the path is missing, which the broken-scene test uses to pass over a
  // seat whose character is gone or renamed.
  eng::Transform* neck(const Game& g, int seat) {
    eng::Transform& pawn = eng::GameObject::Find("Pawn_" + std::to_string(seat))->transform();
    return pawn.Find(std::string(g.characters[seat - 1]) + "/" + std::string(cos::kJointsToNeck));
  }
  // Dereferences each lookup, so it may only be called while the podium is active and its figures
  // are complete.
  eng::Transform& podiumNeck(int seat) {
    return *eng::GameObject::Find(cos::kPodium)
                ->transform()
                .Find(std::string(cos::kPodiumFigures[seat - 1]) + "/" + std::string(cos::kNeckPath));
  }
  // A missing neck gives {-1} and a bare neck gives an empty list, so a broken character cannot
  // pass for one without a hat.
  std::vector<int> hatsOf(const Game& g, int seat) {
    eng::Transform* n = neck(g, seat);
    return n ? fixtures::hatsOn(*n) : std::vector<int>{-1};
  }
  // The hat a seat wears by the stores: the shop's for player 1, the set's record for 2-4.
  int recorded(const Game& g, int seat) {
    // The set's records start at player 2, hence seat - 2: seat 3 in a set 2 game reads
    // kSetKeys[1][1]. Player 1 has no key there.
    return eng::Prefs::GetInt(seat == 1 ? key::shopSlots[0].hat : kSetKeys[g.set - 1][seat - 2]);
  }
  // The lookup by name finds active objects only, so a null result means hidden here, not
  // destroyed.
  bool endScreenShown() { return eng::GameObject::Find(cos::kEndGamePanel) != nullptr; }

  std::unique_ptr<eng::Engine> engine;
};

// ---- every game type through its own set ----

TEST_F(HatSetsTest, EachGameTypeFitsItsPawnsThroughItsOwnSetAndFieldsAndWritesOnlyThatSetsKeys) {
  const std::array<int, 4> hats = {9, 18, 0, 5};
  for (const Game& g : kGames) {
    SCOPED_TRACE(g.type);
    eng::Log::Capture log;
    load(g, 4, hats);
    for (int seat = 1; seat <= 4; ++seat) {
      SCOPED_TRACE(seat);
      const std::vector<int> worn = g.hats ? fixtures::wornHats(hats[seat - 1]) : std::vector<int>{};
      // An assertion that stops the test, because the pose checks below index the hat table with
      // worn[0] and take the neck's last child as the hat.
      ASSERT_EQ(hatsOf(g, seat), worn);
      EXPECT_EQ(fixtures::hatsOn(podiumNeck(seat)), worn);
      if (worn.empty()) continue;
      // The hat is attached after the joint's own children, so it is the last child.
      eng::Transform& hat = *neck(g, seat)->GetChild(neck(g, seat)->childCount() - 1);
      eng::Transform& twin = *podiumNeck(seat).GetChild(podiumNeck(seat).childCount() - 1);
      fixtures::expectNear(hat.localPosition(), cos::kHatPoses[worn[0]].localPosition, 1e-6f);
      // The hat's own x axis must point up in the neck's space. This checks the rotation without
      // comparing quaternions, whose sign may differ for the same turn.
      fixtures::expectNear(hat.localRotation() * eng::Vector3::right(), eng::Vector3::up(), 1e-5f);
      fixtures::expectNear(twin.localPosition(), hat.localPosition(), 1e-6f);
      fixtures::expectNear(twin.localScale(), hat.localScale(), 1e-6f);
    }
    // With these choices the running set's keys hold 18, 0 and 5 for players 2 to 4, and the nine
    // keys of the other sets keep the mark. Hat 0 is recorded too, although nothing is worn for
    // it.
    for (int set = 1; set <= 4; ++set)
      for (int i = 0; i < 3; ++i)
        EXPECT_EQ(eng::Prefs::GetInt(kSetKeys[set - 1][i]), set == g.set ? hats[i + 1] : kUntouched)
            << "set " << set << " key " << i;
    EXPECT_FALSE(endScreenShown());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
  }
}

TEST_F(HatSetsTest, HatNineKeepsItsMirroredScaleOnTheCombatFighterAndTheRider) {
  for (const char* type : {"Combat", "MotoCross", "Reflex"}) {
    SCOPED_TRACE(type);
    const Game& g = row(type);
    load(g, 2, {0, 9, 0, 0});
    eng::Transform& hat = *neck(g, 2)->GetChild(neck(g, 2)->childCount() - 1);
    // The negative x is the mirroring. The tolerance is tight because x and y also differ in size,
    // 0.9799442 against 0.979945, a gap of about 8e-7 that 1e-6 would let through.
    fixtures::expectNear(hat.localScale(), {-0.9799442f, 0.979945f, 0.979945f}, 1e-7f);
    fixtures::expectNear(podiumNeck(2).GetChild(podiumNeck(2).childCount() - 1)->localScale(), hat.localScale(), 1e-7f);
  }
}

TEST_F(HatSetsTest, TestModeMakesASoloSeedMatchSoOnlyTheStealFamilysSetRuns) {
  const Game& seed = row("Seed");
  // The edit runs after load has stored "Seed" and four players, and replaces the type with
  // "Chicken". Finding "Seed" and one player afterwards therefore proves that test mode wrote
  // them.
  load(seed, 4, {5, 6, 7, 8}, 7, [] {
    eng::GameObject::Find("_Scene")->GetComponent<GameController>()->testMode = true;
    eng::Prefs::SetString(key::gameType, "Chicken");
  });
  EXPECT_EQ(eng::Prefs::GetString(key::gameType), "Seed");
  EXPECT_EQ(eng::Prefs::GetInt(key::playerCount), 1);
  EXPECT_EQ(hatsOf(seed, 1), fixtures::wornHats(5));
  for (int i = 0; i < 3; ++i) {
    // Chicken belongs to set 1, so a controller that picked the set before applying test mode
    // would change these keys.
    EXPECT_EQ(eng::Prefs::GetInt(key::HeadCust_1_Player[i]), kUntouched) << "set 1 never runs";
    const int bot = eng::Prefs::GetInt(key::HeadCust_4_Player[i]);
    EXPECT_TRUE(bot >= 0 && bot < cos::kHatTemplateCount) << bot;
    EXPECT_EQ(hatsOf(seed, i + 2), fixtures::wornHats(bot));
  }
}

// ---- bots of a one-player match ----

TEST_F(HatSetsTest, OnePlayerBotsDrawTheirHatsPerSeedInEverySetAndPlayerOneKeepsTheShopChoice) {
  // One game from each set, in order 1 to 4.
  for (const char* type : {"Basketball", "Racing", "RunAway", "WarShips"}) {
    SCOPED_TRACE(type);
    const Game& g = row(type);
    std::set<std::array<int, 3>> draws;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
      // The 3s stored for seats 2 to 4 are choices a one-player match must ignore; the bots' hats
      // are read back from the set's own keys.
      load(g, 1, {12, 3, 3, 3}, seed);
      std::array<int, 3> bots{};
      for (int seat = 1; seat <= 4; ++seat) {
        EXPECT_EQ(hatsOf(g, seat), fixtures::wornHats(recorded(g, seat))) << seat;
        EXPECT_EQ(fixtures::hatsOn(podiumNeck(seat)), fixtures::wornHats(recorded(g, seat))) << seat;
        if (seat == 1) continue;
        bots[seat - 2] = recorded(g, seat);
        EXPECT_GE(bots[seat - 2], 0);
        EXPECT_LT(bots[seat - 2], cos::kHatTemplateCount);
      }
      EXPECT_EQ(recorded(g, 1), 12);
      draws.insert(bots);
    }
    // At least three of the four seeds must give different triples, which leaves room for one
    // chance repeat.
    EXPECT_GT(draws.size(), 2u);
  }
}

TEST_F(HatSetsTest, ASceneWithoutItsHatSetPlaysOnWithNoHatsAndTheEndScreenHidden) {
  for (const char* type : {"Chicken", "Racing", "Soccer", "Seed"}) {
    SCOPED_TRACE(type);
    const Game& g = row(type);
    eng::Log::Capture log;
    // The last argument leaves the four hat sets off the scene object; the rest of the scene is
    // complete.
    load(g, 4, {1, 2, 3, 4}, 7, {}, false);
    engine->step(3);
    EXPECT_TRUE(log.contains(kSetComponents[g.set - 1], eng::LogLevel::Warning));
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    EXPECT_FALSE(endScreenShown()) << "hidden until the end, as the set would leave it";
    for (int seat = 1; seat <= 4; ++seat) EXPECT_TRUE(hatsOf(g, seat).empty()) << seat;
    for (const Keys& keys : kSetKeys)
      for (std::string_view k : keys) EXPECT_EQ(eng::Prefs::GetInt(k), kUntouched);
  }
}

// ---- broken scenes: logged under the set's name, the call ends there, the end screen stays ----

struct Breakage {
  const char* type;
  const char* what;
  std::function<void()> edit;
  // Seats are dressed in order, so the break splits them: with 3, seats 1 and 2 wear one hat each
  // and seats 3 and 4 none. With 1 nobody is dressed.
  int hatsUpToSeat;  // players before this one keep their hats
  // Player 2's hat 15 is the one that runs out when only twelve templates stay active.
  std::array<int, 4> hats = {1, 15, 2, 3};
};

// Unparenting takes the object off the path below its old parent, and switching it off hides it
// from lookups by name. The transform must not be null.
void detach(eng::Transform* t) {
  t->SetParent(nullptr);
  t->gameObject().SetActive(false);
}

TEST_F(HatSetsTest, EverySetEndsItsCallAtAMissingAnchorOrHatTemplateAndLeavesTheEndScreenShown) {
  const auto fewTemplates = [] {
    auto hats = eng::GameObject::FindGameObjectsWithTag(cos::kHatTag);
    for (size_t i = 12; i < hats.size(); ++i) hats[i]->SetActive(false);
  };
  // Two cases pin the order inside a set. A missing podium figure 4 also leaves pawn 4 bare, so
  // both anchors are needed before either hat goes on. Pawn 2 without a character ends the call
  // even with hat 0, so the anchors are looked up before the hat number matters.
  const Breakage cases[] = {
      {"Combat", "fighter 3 with one \"SumoGuy\" only",
       [] { eng::GameObject::Find("Pawn_3")->transform().Find("SumoGuy/SumoGuy")->gameObject().name = "Fighter"; }, 3},
      {"KnockOut", "hat 15 among twelve templates", fewTemplates, 2},
      {"MotoCross", "rider 2 on the wrong bike",
       [] { eng::GameObject::Find("Pawn_2")->transform().Find("Moto_Red")->gameObject().name = "Moto_Blue"; }, 2},
      {"PushCars", "podium figure 4 missing",
       [] { detach(eng::GameObject::Find(cos::kPodium)->transform().Find("Player_4")); }, 4},
      {"Racing", "hat 15 among twelve templates", fewTemplates, 2},
      {"Run", "no podium", [] { eng::GameObject::Find(cos::kPodium)->SetActive(false); }, 1},
      {"Soccer", "pawn 3 without a neck",
       [] { detach(eng::GameObject::Find("Pawn_3")->transform().Find(cos::kNeckPath)); }, 3},
      {"Tanks", "pawn 2 without its character",
       [] { detach(eng::GameObject::Find("Pawn_2")->transform().Find(cos::kCharacter)); }, 2},
      {"MonsterTrucks", "pawn 2 without its character though it wears no hat",
       [] { detach(eng::GameObject::Find("Pawn_2")->transform().Find(cos::kCharacter)); }, 2, {1, 0, 2, 3}},
      {"Reflex", "pawn field 2 unset",
       [] { SlotWriter::set(eng::GameObject::Find("_Scene")->GetComponent<GameController>()->Reflex_2C, nullptr); }, 2},
  };
  for (const Breakage& c : cases) {
    SCOPED_TRACE(std::string(c.type) + ": " + c.what);
    const Game& g = row(c.type);
    eng::Log::Capture log;
    load(g, 4, c.hats, 7, c.edit);
    engine->step(3);  // the match goes on
    EXPECT_GE(log.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(kSetComponents[g.set - 1], eng::LogLevel::Error));
    EXPECT_TRUE(endScreenShown());
    // Seats whose neck can no longer be reached are skipped; the others must match the split
    // exactly, including the unharmed seats after the break.
    for (int seat = 1; seat <= 4; ++seat)
      if (eng::Transform* n = neck(g, seat)) {
        EXPECT_EQ(fixtures::hatsOn(*n).size(), seat < c.hatsUpToSeat ? 1u : 0u) << seat;
      }
  }
}

}  // namespace

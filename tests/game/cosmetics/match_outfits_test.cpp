// Every match scene as the player sees it at the start: with stored hat and jersey choices
// for the four slots, each visible character and each podium figure wears the chosen hat on
// its neck joint in its pose and the chosen jersey on its body, where the game has them; bots
// draw theirs per seed; the game's one hat set writes its three keys and no other set runs.
#include <gtest/gtest.h>

#include <set>

#include "game/cosmetics/character_rig.h"
#include "game/cosmetics/hat_fitting.h"
#include "game/minigames/onebutton/combat_controller.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/cosmetics/dressing_fixture.h"
#include "tests/game/match/match_fixture.h"

namespace {

namespace cos = game::cosmetics;
using namespace fixtures::outfits;


struct Outfit {
  const char* type;
  int set;        // the hat set the controller runs, 1-4
  bool hats;      // Parking and Trucks reach set 2, which has no branch of theirs
  bool jerseys;   // the seven vehicle and ship games paint none
  Paths characters;  // from each pawn to the character the player sees
};
void PrintTo(const Outfit& o, std::ostream* os) { *os << o.type; }
const Outfit kOutfits[] = {
    {"Sumos", 4, true, true, kOnPawn},        {"Run", 3, true, true, kOnPawn},
    {"Tanks", 4, true, false, kOnPawn},       {"PushCars", 2, true, true, kOnPawn},
    {"Combat", 1, true, true, kInFighter},    {"Reflex", 3, true, true, kOnPawn},
    {"Racing", 2, true, false, kOnPawn},      {"Soccer", 3, true, true, kOnPawn},
    {"Steal", 4, true, true, kOnPawn},        {"Chicken", 1, true, true, kOnPawn},
    {"KnockOut", 1, true, true, kOnPawn},     {"RunAway", 3, true, true, kOnPawn},
    {"Basketball", 1, true, true, kOnPawn},   {"MotoCross", 2, true, false, kOnBike},
    {"WarShips", 4, true, false, kOnPawn},    {"MonsterTrucks", 2, true, false, kOnPawn},
    {"Street", 4, true, true, kOnPawn},       {"Camping", 4, true, true, kOnPawn},
    {"WreckedShip", 4, true, true, kOnPawn},  {"Parking", 2, false, false, kOnPawn},
    {"Seed", 4, true, true, kOnPawn},         {"Trucks", 2, false, false, kOnPawn},
};

const char* kTeamKits[] = {"teamBlue", "teamRed", "teamGreen", "teamYellow"};

std::string jerseyName(int index, int seat) {
  if (index == 0) return kTeamKits[seat - 1];
  return (index < 10 ? "jersey_0" : "jersey_") + std::to_string(index);
}

const Outfit& outfitOf(std::string_view type) {
  for (const Outfit& o : kOutfits)
    if (o.type == type) return o;
  throw std::invalid_argument("no such game type in the table");
}

class OutfitsTest : public matchtest::MatchTest {
 protected:
  const Outfit& o() const { return *outfit_; }

  // The hand-off with each slot's committed hat and jersey, and every set's keys marked.
  void start(int players, std::array<int, 4> hats, std::array<int, 4> jerseys, uint64_t seed) {
    boot(seed);
    handOff({o().type, players});
    for (int i = 0; i < 4; ++i) {
      engine->prefs().setInt(key::shopSlots[i].hat, hats[i]);
      engine->prefs().setInt(key::shopSlots[i].jersey, jerseys[i]);
    }
    for (const Keys& keys : kSetKeys)
      for (std::string_view k : keys) engine->prefs().setInt(k, kUntouched);
    ASSERT_TRUE(engine->loadSceneNow(o().type));
    engine->step(2);  // the pawns' and the controller's starts, the start routine's first step
  }
  eng::GameObject& pawnOf(int seat) {
    const auto family = game::match::gameRow(*gameTypeFromName(o().type)).family;
    game::minigames::Pawn* p = controller().pawns(family)[static_cast<size_t>(seat - 1)];
    if (!p) throw std::runtime_error("no pawn for seat " + std::to_string(seat));
    return p->gameObject();
  }
  // The character the player sees: at each step the active one of that name, the latest copy.
  eng::Transform* visibleCharacter(int seat) {
    eng::Transform* at = &pawnOf(seat).transform();
    std::string_view path = o().characters[seat - 1];
    while (at && !path.empty()) {
      const size_t cut = path.find('/');
      const std::string_view step = path.substr(0, cut);
      eng::Transform* found = nullptr;
      for (eng::Transform* c : at->children())
        if (c->gameObject().name == step && (!found || c->gameObject().activeSelf())) found = c;
      at = found;
      path = cut == std::string_view::npos ? std::string_view() : path.substr(cut + 1);
    }
    return at;
  }
  eng::Transform& podiumFigure(int seat) {
    return *eng::GameObject::Find(cos::kPodium)->transform().Find(cos::kPodiumFigures[seat - 1])->Find(cos::kCharacter);
  }
  // The hats under a character's neck joint, each checked in its pose.
  std::vector<int> hatsOn(eng::Transform& character) {
    eng::Transform* neck = character.Find(cos::kJointsToNeck);
    if (!neck) return {-1};
    std::vector<int> hats = fixtures::hatsOn(*neck);
    for (eng::Transform* hat : neck->children()) {
      if (hat->gameObject().tag != cos::kHatTag) continue;
      const int k = std::stoi(hat->gameObject().name.substr(4));  // "Hat_<k>(Clone)"
      const cos::HatPose& pose = cos::kHatPoses[static_cast<size_t>(k)];
      fixtures::expectNear(hat->localPosition(), pose.localPosition, 1e-5f);
      fixtures::expectNear(hat->localRotation() * eng::Vector3::right(), eng::Vector3::up(), 1e-4f);
      if (pose.localScale) fixtures::expectNear(hat->localScale(), *pose.localScale, 1e-6f);
    }
    return hats;
  }
  std::string jerseyOn(eng::Transform& character) {
    auto t = fixtures::jerseyOn(character);
    return t ? t->name : "none";
  }
  // The hat a seat wears by the stores: the shop's for player 1, the set's record for 2-4.
  int recordedHat(int seat) {
    return storedInt(seat == 1 ? key::shopSlots[0].hat : kSetKeys[static_cast<size_t>(o().set - 1)][seat - 2]);
  }
  std::vector<int> expectedHats(int hat) { return o().hats ? fixtures::wornHats(hat) : std::vector<int>{}; }
  void expectOnlyItsSetWroteKeys(const std::array<int, 3>& bots) {
    for (int set = 1; set <= 4; ++set)
      for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(storedInt(kSetKeys[static_cast<size_t>(set - 1)][i]), set == o().set ? bots[i] : kUntouched)
            << "set " << set << ", player " << i + 2;
  }
  // Four players in their slots' choices: hats on the visible characters and the podium
  // figures, jerseys on the characters where the game has them.
  static constexpr std::array<int, 4> kHats = {9, 0, 14, 18};
  static constexpr std::array<int, 4> kJerseys = {5, 12, 21, 33};
  void expectDressedInTheirChoices() {
    for (int seat = 1; seat <= 4; ++seat) {
      SCOPED_TRACE("seat " + std::to_string(seat));
      eng::Transform* shown = visibleCharacter(seat);
      ASSERT_NE(shown, nullptr);
      EXPECT_TRUE(shown->gameObject().activeInHierarchy());
      EXPECT_EQ(hatsOn(*shown), expectedHats(kHats[seat - 1]));
      EXPECT_EQ(hatsOn(podiumFigure(seat)), expectedHats(kHats[seat - 1]));
      // Where the game paints none, the character keeps its seat's team kit.
      EXPECT_EQ(jerseyOn(*shown), jerseyName(o().jerseys ? kJerseys[seat - 1] : 0, seat));
    }
  }
  // The championship end brings the podium up and dresses its figures.
  void endAsChampionshipGame() {
    controller().StartCoroutine("championShipGameEnd", std::string("Blue"));
    eng::Transform& board = eng::GameObject::Find(cos::kPodium)->transform();
    ASSERT_TRUE(runUntil([&] { return board.localPosition().y < -100; }, 3));
  }

  const Outfit* outfit_ = &kOutfits[0];
};

class MatchOutfitsTest : public OutfitsTest, public ::testing::WithParamInterface<Outfit> {
 protected:
  void SetUp() override { outfit_ = &GetParam(); }
};

TEST_P(MatchOutfitsTest, FourPlayersWearTheirSlotsHatsAndJerseysOnTheVisibleCharactersAndThePodium) {
  eng::Log::Capture log;
  start(4, kHats, kJerseys, 7);
  expectDressedInTheirChoices();
  expectOnlyItsSetWroteKeys({0, 14, 18});
  EXPECT_EQ(eng::GameObject::Find(cos::kEndGamePanel), nullptr) << "hidden until the end";
  EXPECT_EQ(log.count(eng::LogLevel::Error), 0);

  endAsChampionshipGame();
  for (int seat = 1; seat <= 4; ++seat) {
    EXPECT_EQ(jerseyOn(podiumFigure(seat)), jerseyName(o().jerseys ? kJerseys[seat - 1] : 0, seat)) << seat;
  }
}

TEST_P(MatchOutfitsTest, OnePlayerBotsDrawHatsAndJerseysThatDifferBetweenSeeds) {
  std::set<std::array<int, 3>> hatDraws;
  std::set<std::array<std::string, 3>> jerseyDraws;
  for (uint64_t seed : {3u, 4u, 5u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    start(1, {6, 2, 2, 2}, {8, 8, 8, 8}, seed);
    std::array<int, 3> bots{};
    std::array<std::string, 3> looks;
    for (int seat = 1; seat <= 4; ++seat) {
      SCOPED_TRACE("seat " + std::to_string(seat));
      eng::Transform* shown = visibleCharacter(seat);
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(hatsOn(*shown), expectedHats(recordedHat(seat)));
      EXPECT_EQ(hatsOn(podiumFigure(seat)), expectedHats(recordedHat(seat)));
      if (seat == 1) {
        EXPECT_EQ(recordedHat(1), 6);
        EXPECT_EQ(jerseyOn(*shown), o().jerseys ? "jersey_08" : kTeamKits[0]);
        continue;
      }
      bots[static_cast<size_t>(seat - 2)] = recordedHat(seat);
      EXPECT_GE(recordedHat(seat), 0);
      EXPECT_LT(recordedHat(seat), cos::kHatTemplateCount);
      looks[static_cast<size_t>(seat - 2)] = jerseyOn(*shown);
      if (o().jerseys)
        EXPECT_TRUE(looks[seat - 2] == kTeamKits[seat - 1] || looks[seat - 2].rfind("jersey_", 0) == 0)
            << looks[seat - 2];
      else
        EXPECT_EQ(looks[seat - 2], kTeamKits[seat - 1]);
    }
    expectOnlyItsSetWroteKeys(bots);
    hatDraws.insert(bots);
    jerseyDraws.insert(looks);
  }
  EXPECT_GT(hatDraws.size(), 1u);
  if (o().jerseys) {
    EXPECT_GT(jerseyDraws.size(), 1u);
  }
}

// ---- characters the pawns make again or leave behind during the match ----

struct Remake {
  const char* type;
  void (*remake)(game::match::GameController&);
};

TEST_F(OutfitsTest, CharactersMadeAgainDuringTheMatchStillWearTheirOutfits) {
  const Remake cases[] = {
      {"Soccer", [](game::match::GameController& gc) { gc.soccerGameRound("Blue"); }},
  };
  for (const Remake& c : cases) {
    SCOPED_TRACE(c.type);
    outfit_ = &outfitOf(c.type);
    start(4, kHats, kJerseys, 7);
    untilGo();
    std::array<eng::Transform*, 4> before{};
    for (int seat = 1; seat <= 4; ++seat) before[seat - 1] = visibleCharacter(seat);
    c.remake(controller());
    ASSERT_TRUE(runUntil(
        [&] {
          for (int seat = 1; seat <= 4; ++seat)
            if (visibleCharacter(seat) == before[seat - 1]) return false;
          return true;
        },
        5));
    engine->step(1);
    expectDressedInTheirChoices();
  }
}

TEST_F(OutfitsTest, AFighterDownToItsLastLifeLeavesItsCharacterBehindInItsOutfit) {
  outfit_ = &outfitOf("Combat");
  start(4, kHats, kJerseys, 7);
  untilGo();
  auto* fighter = pawnOf(4).GetComponent<game::onebutton::CombatController>();
  eng::Transform* character = visibleCharacter(4);
  ASSERT_TRUE(fighter && character);
  fighter->combatPlayerLife = 1;
  fighter->DestroyTank();
  runFor(1);
  EXPECT_EQ(character->parent(), nullptr) << "left where it fell";
  EXPECT_EQ(hatsOn(*character), fixtures::wornHats(kHats[3]));
  EXPECT_EQ(jerseyOn(*character), jerseyName(kJerseys[3], 4));
}

INSTANTIATE_TEST_SUITE_P(EveryGameType, MatchOutfitsTest, ::testing::ValuesIn(kOutfits),
                         [](const ::testing::TestParamInfo<Outfit>& info) { return std::string(info.param.type); });

}  // namespace

// The jersey pass on four characters: committed choices, team jerseys for index 0, the
// multiplayer flag, stored indices out of range, missing bodies and the rescue figures.
#include <gtest/gtest.h>

#include <set>

#include "tests/fixtures/engine_fixture.h"
#include "tests/game/cosmetics/dressing_fixture.h"

namespace {

namespace cos = game::cosmetics;

class JerseyTest : public fixtures::EngineTest {
 protected:
  // The base set-up comes first because make needs its engine. The characters are built with seat
  // 0, which leaves their bodies without a jersey, so a later "none" means that the pass painted
  // nothing.
  void SetUp() override {
    EngineTest::SetUp();
    jerseys = make("_Scene")->AddComponent<cos::inGameCustomization>();
    assets::setJerseyTextures(*jerseys);
    for (int seat = 1; seat <= 4; ++seat) {
      eng::GameObject* pawn = make("Pawn_" + std::to_string(seat));
      characters[seat - 1] = &assets::buildCharacter(&pawn->transform(), 0)->transform();
      bodies[seat - 1] = &characters[seat - 1]->Find(cos::kBody)->gameObject();
    }
  }
  void dress() { jerseys->checkForms(bodies[0], bodies[1], bodies[2], bodies[3]); }
  // Gives "none" for a body without a texture, so a missing jersey compares as a plain name.
  std::string worn(int seat) {
    auto t = fixtures::jerseyOn(*characters[seat - 1]);
    return t ? t->name : "none";
  }
  cos::inGameCustomization* jerseys = nullptr;
  std::array<eng::Transform*, 4> characters{};
  std::array<eng::GameObject*, 4> bodies{};
};

struct Case {
  const char* what;
  int playerCount;
  std::array<int, 4> stored;
  std::array<const char*, 4> expected;
  // An exact count, one for each stored index that is refused.
  int warnings;
};

TEST_F(JerseyTest, CommittedChoicesTeamJerseysAndStoredIndicesOutOfRange) {
  // The valid indices are 0 to 39: 39 and 38 are worn as stored, while 40, -1 and 1000 fall back
  // to the colour's team jersey with three warnings. The same characters serve every row, so each
  // pass must also replace the jerseys of the one before.
  const Case cases[] = {
      {"nothing stored", 2, {0, 0, 0, 0}, {"teamBlue", "teamRed", "teamGreen", "teamYellow"}, 0},
      {"one design for all", 3, {7, 7, 7, 7}, {"jersey_07", "jersey_07", "jersey_07", "jersey_07"}, 0},
      {"index 0 is the colour's own", 4, {39, 1, 0, 2}, {"jersey_39", "jersey_01", "teamGreen", "jersey_02"}, 0},
      {"no player count", 0, {3, 4, 5, 6}, {"jersey_03", "jersey_04", "jersey_05", "jersey_06"}, 0},
      {"out of range reads 0", 4, {40, -1, 1000, 38}, {"teamBlue", "teamRed", "teamGreen", "jersey_38"}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    eng::Prefs::SetInt(key::playerCount, c.playerCount);
    for (int i = 0; i < 4; ++i) eng::Prefs::SetInt(key::shopSlots[i].jersey, c.stored[i]);
    // Opened anew for each row, so the counts do not add up across rows.
    eng::Log::Capture log;
    dress();
    for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(worn(seat), c.expected[seat - 1]) << seat;
    EXPECT_EQ(log.count(eng::LogLevel::Warning), c.warnings);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
  }
}

TEST_F(JerseyTest, PlayerTwoWearsTheCommittedChoiceNotTheBrowsedOne) {
  eng::Prefs::SetInt(key::playerCount, 2);
  // The two keys differ only by the trailing 2. Different values show which one is read: 9 is the
  // committed choice, 21 the browsed one.
  eng::Prefs::SetInt("sira_blueguard", 9);
  eng::Prefs::SetInt("sira_blueguard2", 21);
  dress();
  EXPECT_EQ(worn(2), "jersey_09");
}

TEST_F(JerseyTest, MultiplayerFlagPaintsNothingButStillRebuildsTheColours) {
  eng::Prefs::SetInt(key::isMultiplayer_, 1);
  eng::Prefs::SetInt(key::shopSlots[0].jersey, 5);
  // Puts a wrong texture in Red's first entry. Finding Red_forma1 there afterwards proves the
  // arrays were refilled although no body was painted.
  jerseys->Red_formalar[0] = jerseys->Blue_formalar[3];
  dress();
  for (int seat = 1; seat <= 4; ++seat) EXPECT_EQ(worn(seat), "none") << seat;
  EXPECT_EQ(jerseys->Red_formalar[0], jerseys->Red_forma1);
  // Past the first entry the colours share their designs, so Yellow's 12 is the same texture as
  // Blue's.
  EXPECT_EQ(jerseys->Yellow_formalar[12], jerseys->Blue_formalar[12]);
}

TEST_F(JerseyTest, OnePlayerBotsWearRandomJerseysOfTheirColourWhateverIsStored) {
  eng::Prefs::SetInt(key::playerCount, 1);
  for (int i = 0; i < 4; ++i) eng::Prefs::SetInt(key::shopSlots[i].jersey, 30);
  std::set<std::string> botLooks;
  // Ten rounds of three bots make 30 draws, of which at least 11 must look different. The stored
  // 30 would give a single look if the bots followed it.
  for (int round = 0; round < 10; ++round) {
    dress();
    EXPECT_EQ(worn(1), "jersey_30");
    for (int seat = 2; seat <= 4; ++seat) botLooks.insert(worn(seat));
  }
  EXPECT_GT(botLooks.size(), 10u);
  // The blue team jersey sits only at index 0 of player 1's colour, so no bot may draw it.
  EXPECT_EQ(botLooks.count("teamBlue"), 0u);
}

TEST_F(JerseyTest, AMissingBodyOrShortArraysAreLoggedAndTheOthersAreDressed) {
  eng::Prefs::SetInt(key::playerCount, 4);
  for (int i = 0; i < 4; ++i) eng::Prefs::SetInt(key::shopSlots[i].jersey, 20);
  // Leaves Green the indices 0 to 9, so the stored 20 is valid in general but missing for this
  // colour.
  jerseys->Green_formalar.resize(10);
  eng::Log::Capture log;
  jerseys->checkForms(bodies[0], nullptr, bodies[2], &characters[3]->gameObject());
  EXPECT_EQ(worn(1), "jersey_20");
  EXPECT_EQ(worn(3), "none");  // Green has no jersey 20
  EXPECT_EQ(worn(4), "none");  // handed the rig, not its body
  // One error each for the null body of seat 2, Green's short array and the rig passed for seat 4.
  // Seat 1 is still dressed.
  EXPECT_EQ(log.count(eng::LogLevel::Error), 3);
  EXPECT_TRUE(log.contains("inGameCustomization", eng::LogLevel::Error));
}

TEST_F(JerseyTest, RescueFiguresDrawFromBluesJerseysEachTime) {
  std::set<std::string> looks;
  std::vector<eng::GameObject*> figures;
  for (int i = 0; i < 30; ++i) {
    eng::GameObject* rescue = make("RescueGuy");
    // Moves the body directly under the rescue object, where the jersey is then looked for,
    // instead of leaving it inside the character.
    assets::buildCharacter(&rescue->transform(), 0)->transform().Find(cos::kBody)->SetParent(&rescue->transform());
    jerseys->rescueFormChanger(rescue);
    looks.insert(fixtures::jerseyOn(rescue->transform()) ? fixtures::jerseyOn(rescue->transform())->name : "none");
  }
  // At least 16 different looks in 30 draws, which a jersey chosen once and reused could not give.
  EXPECT_GT(looks.size(), 15u);
  for (const auto& l : looks) EXPECT_TRUE(l == "teamBlue" || l.rfind("jersey_", 0) == 0) << l;
  eng::Log::Capture log;
  // An object without a body and a null object must each log one error and return.
  jerseys->rescueFormChanger(make("Bare"));
  jerseys->rescueFormChanger(nullptr);
  EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
}

}  // namespace

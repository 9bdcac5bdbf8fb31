// The Sumos scene as a player sees it: each wrestler's visible character and each podium
// figure wears the chosen hat and jersey, bots draw theirs per seed, and the characters the
// wrestlers make again after a round still wear them.
#include <gtest/gtest.h>

#include <set>

#include "game/cosmetics/character_rig.h"
#include "tests/game/cosmetics/dressing_fixture.h"
#include "tests/game/match/match_fixture.h"

namespace {

namespace cos = game::cosmetics;
using fixtures::kNeckInCharacter;

class SumosOutfitTest : public matchtest::MatchTest {
 protected:
  void startWith(int players, std::array<int, 4> hats, std::array<int, 4> jerseys, uint64_t seed = 7) {
    boot(seed);
    handOff({"Sumos", players});
    for (int i = 0; i < 4; ++i) {
      engine->prefs().setInt(key::shopSlots[i].hat, hats[i]);
      engine->prefs().setInt(key::shopSlots[i].jersey, jerseys[i]);
    }
    ASSERT_TRUE(engine->loadSceneNow("Sumos"));
    untilGo();
  }
  eng::Transform& shown(int seat) { return sumo(seat).lastCreatedDummySumo->transform(); }
  std::vector<int> hatsShown(int seat) { return fixtures::hatsOn(*shown(seat).Find(kNeckInCharacter)); }
  std::vector<int> hatsOnPodium(int seat) {
    eng::Transform& podium = *eng::GameObject::Find(cos::kPodium)->transform().Find(cos::kPodiumFigures[seat - 1]);
    return fixtures::hatsOn(*podium.Find(cos::kNeckPath));
  }
  std::string jerseyShown(int seat) {
    auto t = fixtures::jerseyOn(shown(seat));
    return t ? t->name : "none";
  }
  // The hat a seat wears by the stores: the shop's for player 1, the set's record for 2-4.
  int hatOf(int seat) {
    return engine->prefs().getInt(seat == 1 ? key::shopSlots[0].hat : key::HeadCust_4_Player[seat - 2]);
  }
};

TEST_F(SumosOutfitTest, FourPlayersWearTheirChoicesOnTheVisibleCharactersAndThePodium) {
  eng::Log::Capture log;
  startWith(4, {9, 0, 14, 19}, {3, 0, 0, 33});
  const char* jerseys[] = {"jersey_03", "teamRed", "teamGreen", "jersey_33"};
  for (int seat = 1; seat <= 4; ++seat) {
    SCOPED_TRACE(seat);
    EXPECT_EQ(hatsShown(seat), fixtures::wornHats(std::array{9, 0, 14, 19}[seat - 1]));
    EXPECT_EQ(hatsOnPodium(seat), fixtures::wornHats(std::array{9, 0, 14, 19}[seat - 1]));
    EXPECT_EQ(jerseyShown(seat), jerseys[seat - 1]);
  }
  EXPECT_EQ(eng::GameObject::Find(cos::kEndGamePanel), nullptr) << "hidden until the end";
  EXPECT_FALSE(log.contains("inGameCustomization"));
}

TEST_F(SumosOutfitTest, OnePlayerBotsDrawPerSeedAndKeepTheirOutfitWhenTheCharacterIsMadeAgain) {
  std::set<std::vector<int>> draws;
  for (uint64_t seed : {3u, 4u, 5u, 6u, 8u}) {
    SCOPED_TRACE(seed);
    startWith(1, {2, 2, 2, 2}, {11, 11, 11, 11}, seed);
    std::vector<int> hats;
    std::array<std::string, 4> looks;
    for (int seat = 1; seat <= 4; ++seat) {
      hats.push_back(hatOf(seat));
      EXPECT_EQ(hatsShown(seat), fixtures::wornHats(hatOf(seat)));
      EXPECT_EQ(hatsOnPodium(seat), fixtures::wornHats(hatOf(seat)));
      looks[seat - 1] = jerseyShown(seat);
    }
    EXPECT_EQ(hats[0], 2);
    EXPECT_EQ(looks[0], "jersey_11");
    draws.insert(hats);
    // A round ends: every wrestler makes its character again from the template.
    for (int seat = 2; seat <= 4; ++seat) knockOut(seat);
    eng::GameObject* before = &shown(1).gameObject();
    ASSERT_TRUE(runUntil([&] { return &shown(1).gameObject() != before; }, 10));
    engine->step(1);
    for (int seat = 1; seat <= 4; ++seat) {
      EXPECT_EQ(hatsShown(seat), fixtures::wornHats(hatOf(seat))) << seat;
      EXPECT_EQ(jerseyShown(seat), looks[seat - 1]) << seat;
    }
  }
  EXPECT_GT(draws.size(), 2u);
}

}  // namespace

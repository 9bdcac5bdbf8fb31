// The five Steal scenes as the players see them: each pawn's visible character and podium figure
// wear the chosen hat and jersey (hat set 4), also on the character a respawn makes again.
#include "game/cosmetics/character_rig.h"
#include "tests/game/cosmetics/dressing_fixture.h"
#include "tests/game/minigames/joystick/steal_fixture.h"

namespace {

namespace cos = game::cosmetics;
using fixtures::kNeckInCharacter;
using stealtest::StealTest;

class StealOutfitTest : public StealTest {
 protected:
  void startWith(const char* type, std::array<int, 4> hats, std::array<int, 4> jerseys) {
    boot();
    handOff({type, 4});
    for (int i = 0; i < 4; ++i) {
      engine->prefs().setInt(key::shopSlots[i].hat, hats[i]);
      engine->prefs().setInt(key::shopSlots[i].jersey, jerseys[i]);
    }
    ASSERT_TRUE(engine->loadSceneNow(type));
    untilGo();
  }
  eng::Transform& shown(int seat) { return thief(seat).lastCreatedDummySumo->transform(); }
  std::vector<int> hatsShown(int seat) { return fixtures::hatsOn(*shown(seat).Find(kNeckInCharacter)); }
  std::vector<int> hatsOnPodium(int seat) {
    eng::Transform& podium = *eng::GameObject::Find(cos::kPodium)->transform().Find(cos::kPodiumFigures[seat - 1]);
    return fixtures::hatsOn(*podium.Find(cos::kNeckPath));
  }
  std::string jerseyShown(int seat) {
    auto t = fixtures::jerseyOn(shown(seat));
    return t ? t->name : "none";
  }
};

TEST_F(StealOutfitTest, EveryStealTypeDressesTheVisibleCharactersAndThePodium) {
  constexpr std::array<int, 4> kHats = {9, 0, 14, 19};
  const char* jerseys[] = {"jersey_03", "teamRed", "teamGreen", "jersey_33"};
  for (const char* type : {"Steal", "Street", "Camping", "WreckedShip", "Seed"}) {
    SCOPED_TRACE(type);
    eng::Log::Capture log;
    startWith(type, kHats, {3, 0, 0, 33});
    for (int seat = 1; seat <= 4; ++seat) {
      SCOPED_TRACE(seat);
      ASSERT_TRUE(thief(seat).lastCreatedDummySumo);
      EXPECT_TRUE(shown(seat).gameObject().activeInHierarchy());
      EXPECT_EQ(hatsShown(seat), fixtures::wornHats(kHats[static_cast<size_t>(seat - 1)]));
      EXPECT_EQ(hatsOnPodium(seat), fixtures::wornHats(kHats[static_cast<size_t>(seat - 1)]));
      EXPECT_EQ(jerseyShown(seat), jerseys[seat - 1]);
    }
    EXPECT_FALSE(log.contains("inGameCustomization"));
  }
}

TEST_F(StealOutfitTest, TheCharacterARespawnMakesAgainStillWearsTheOutfit) {
  startWith("Street", {5, 0, 0, 0}, {21, 0, 0, 0});
  eng::GameObject* before = thief(1).lastCreatedDummySumo.get();
  thief(1).deadSteal();
  ASSERT_TRUE(runUntil([&] { return !thief(1).isStealDead; }, 4));
  engine->step(1);
  EXPECT_NE(thief(1).lastCreatedDummySumo.get(), before);
  EXPECT_EQ(hatsShown(1), fixtures::wornHats(5));
  EXPECT_EQ(jerseyShown(1), "jersey_21");
}

}  // namespace

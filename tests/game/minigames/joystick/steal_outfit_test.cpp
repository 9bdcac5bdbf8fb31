// The character a Steal pawn makes again at each respawn still wears the hat and jersey the
// match start fitted (every scene's start is checked with the others' in match_outfits_test).
#include "tests/game/cosmetics/dressing_fixture.h"
#include "tests/game/minigames/joystick/steal_fixture.h"

namespace {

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
  std::string jerseyShown(int seat) {
    auto t = fixtures::jerseyOn(shown(seat));
    return t ? t->name : "none";
  }
};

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

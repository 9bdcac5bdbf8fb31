// Per-player match settings: the sliders that write one element of a tuning array, the band
// labels at their bounds, the pages and their locks; map choice and the gold purchases of
// pages and maps with their gates.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/tuning_array.h"
#include "game/menu/match_settings.h"
#include "game/menu/menu_ui.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

using game::menu::SettingsGameId;

// Drives the match settings inside a running menu scene: a test puts a game type, gold or tuning
// values in the store, calls the controller or moves a slider, then reads back the store, label
// colours, scales and active flags. The start marks the language as chosen and runs half a second
// before a test acts. Slider moves and purchases count only while their panel is open, so tests
// open the panel first unless the refusal is what they check.
class MatchSettingsTest : public menutest::MenuSceneTest {
 protected:
  void SetUp() override {
    start([](eng::PrefsStore& s) { s.setInt("inFirstLanguageSelected", 1); });
    runGame(0.5);
  }
  eng::GameObject* slider(const std::string& holder, const char* bar) {
    // The holders sit on pages that may be hidden, and this lookup returns inactive objects too.
    eng::GameObject* h = game::menu::findInScene(holder);
    // A missing holder gives null, but the bar must exist under it, as the result of Find is used
    // at once.
    return h ? &h->transform().Find(bar)->gameObject() : nullptr;
  }
  eng::Color bandColor(eng::GameObject* s, const char* band) {
    return s->transform().Find(band)->gameObject().GetComponent<eng::UILabel>()->color;
  }
  void pickGame(const char* type) {
    // The type goes into both the store and the controller's field, so code reading either one
    // sees the same game.
    store().setString("gameType", type);
    mc().gameType = type;
  }
};

TEST_F(MatchSettingsTest, ASliderWritesItsPlayersElementOnlyWhileItsPanelIsOpen) {
  pickGame("Tanks");
  eng::GameObject* s = slider("setTank3Speed", "tankSpeedBar");
  ASSERT_TRUE(s);
  // Four different values, one per player, so a write to the wrong element would show. Player 3
  // owns the third, at index 2.
  writeTuningArray(store(), "tankForwardSpeed", {0.1f, 0.2f, 0.3f, 0.4f});
  s->GetComponent<eng::UISlider>()->setValue(0.7f);  // closed panel: nothing
  EXPECT_EQ(readTuningArray(store(), "tankForwardSpeed"), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(plays("buttonClickSound"), 0);
  mc().TankMatchSettingsPanelOpen();
  EXPECT_FLOAT_EQ(s->GetComponent<eng::UISlider>()->value(), 0.3f);  // page 1 shows the stored value
  // Filling the slider from the store when the page opens must not write anything back.
  EXPECT_EQ(readTuningArray(store(), "tankForwardSpeed"), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  runGame(0.2);
  s->GetComponent<eng::UISlider>()->setValue(0.8f);
  EXPECT_EQ(readTuningArray(store(), "tankForwardSpeed"), (std::vector<float>{0.1f, 0.2f, 0.8f, 0.4f}));
  EXPECT_EQ(bandColor(s, "fastText"), eng::Color(1, 1, 1, 1));
  // Plays are counted from the engine's start, so this single one covers the closed-panel move,
  // the opening and the drag together.
  EXPECT_EQ(plays("buttonClickSound"), 1);
  EXPECT_EQ(s->transform().Find("Label")->gameObject().GetComponent<eng::UILabel>()->text(), "80%");
  // A slider under a holder of another name paints and clicks but stores nothing.
  mc().setSaveTankSpeed(find("Scene"), 0.2f);
  EXPECT_EQ(readTuningArray(store(), "tankForwardSpeed"), (std::vector<float>{0.1f, 0.2f, 0.8f, 0.4f}));
}

TEST_F(MatchSettingsTest, TheBandLabelsTakeTheirBoundsAndIgnoreValuesOutsideZeroToOne) {
  eng::GameObject* s = slider("setSumo1Size", "sumoSizeBar");
  const eng::Color white{1, 1, 1, 1}, grey{0.627451f, 0.627451f, 0.627451f, 1};
  struct Case {
    float val;
    const char* active;
  };
  // Slow runs below 0.4, normal from 0.4 to below 0.6, fast from 0.6 to 1. The order matters: the
  // two values out of range come after 1.0 and must leave its fast band lit, where a handled -0.1
  // would light the slow one.
  for (Case c : {Case{0.0f, "slowText"}, Case{0.39f, "slowText"}, Case{0.4f, "normalText"},
                 Case{0.59f, "normalText"}, Case{0.6f, "fastText"}, Case{1.0f, "fastText"}, Case{-0.1f, "fastText"},
                 Case{1.2f, "fastText"}}) {
    SCOPED_TRACE(c.val);
    mc().SetGameSettingsLabel(s, c.val);
    for (const char* band : {"slowText", "normalText", "fastText"}) {
      EXPECT_EQ(bandColor(s, band), std::string(band) == c.active ? white : grey) << band;
      // Only the lit band turns, so its rotation tween is on and the other two are off.
      EXPECT_EQ(s->transform().Find(band)->gameObject().GetComponent<eng::TweenRotation>()->enabled(),
                std::string(band) == c.active);
    }
  }
}

TEST_F(MatchSettingsTest, PagesShowTheirSlidersAndLocksOnlyForTheirGame) {
  pickGame("Sumos");
  mc().TankMatchSettingsPanelOpen();  // another game's panel: empty
  EXPECT_FALSE(game::menu::findInScene("setTank1Speed")->activeSelf());
  for (auto& lock : mc().tankSettings_LockObjects) EXPECT_FALSE(lock->activeSelf());
  mc().SumoMatchSettingsPanelOpen();
  EXPECT_TRUE(game::menu::findInScene("setSumo2Speed")->activeSelf());
  EXPECT_TRUE(mc().sumoSettings_LockObjects[0]->activeSelf());  // page 1 is locked at first
  // An unknown page hides the sliders of the page shown before instead of keeping them.
  mc().UpdateSumoMatchSettings("4");                            // no page 4
  for (int p = 1; p <= 4; ++p) EXPECT_FALSE(game::menu::findInScene("setSumo" + std::to_string(p) + "Speed")->activeSelf());
  // A page button rests at scale 2.75 and grows to 3.0 while its page is shown: speed is page 1,
  // rotation page 2.
  EXPECT_FLOAT_EQ(mc().setSumoSpeedButton->transform().localScale().x, 2.75f);
  mc().UpdateSumoMatchSettings("2");
  EXPECT_TRUE(game::menu::findInScene("setSumo4Rotate")->activeSelf());
  EXPECT_FLOAT_EQ(mc().setSumoRotateButton->transform().localScale().x, 3.0f);
}

TEST_F(MatchSettingsTest, AResetPutsEveryTankArrayBackToHalf) {
  for (const char* k : {"tankForwardSpeed", "tankRotateSpeed", "tankSize", "tankReloadTime"})
    writeTuningArray(store(), k, {0.9f, 0.1f, 0.9f, 0.1f});
  // No panel is opened here: unlike a slider move, the reset writes while the panels are closed.
  mc().resetTankGameSettings();
  for (const char* k : {"tankForwardSpeed", "tankRotateSpeed", "tankSize", "tankReloadTime"})
    EXPECT_EQ(readTuningArray(store(), k), (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f})) << k;
  // The reset also refreshes the sliders' labels, so 0.5 reads "50%" without a page being opened.
  EXPECT_EQ(slider("setTank4ReloadTime", "tankReloadTimeBar")->transform().Find("Label")->gameObject().GetComponent<eng::UILabel>()->text(),
            "50%");
}

TEST_F(MatchSettingsTest, PagesCost200GoldAndOnlyWhileTheirPanelIsOpen) {
  pickGame("Combat");
  // More gold than the price, so only the closed panel can be what refuses the purchase.
  store().setInt("currentGold_", 500);
  mc().buyCombatGameSettings("2");  // closed panel: nothing
  // A lock status of 1 means locked and 0 means bought.
  EXPECT_EQ(store().getInt("combatSettings_2LockStatus"), 1);
  mc().CombatMatchSettingsPanelOpen();
  // One gold short of the price of 200; the exact amount further down must pass and leave 0.
  store().setInt("currentGold_", 199);
  mc().buyCombatGameSettings("2");
  EXPECT_TRUE(mc().inInsuffGoldOpenFlag);
  EXPECT_EQ(store().getInt("combatSettings_2LockStatus"), 1);
  EXPECT_EQ(store().getInt("currentGold_"), 199);
  store().setInt("currentGold_", 200);
  mc().buyCombatGameSettings("2");
  EXPECT_EQ(store().getInt("combatSettings_2LockStatus"), 0);
  EXPECT_EQ(store().getInt("currentGold_"), 0);
  // The lock objects count from zero, so page 2 has index 1.
  EXPECT_FALSE(mc().combatSettings_LockObjects[1]->activeSelf());
  mc().buyCombatGameSettings("7");  // no such page: refused
  EXPECT_EQ(store().getInt("currentGold_"), 0);
}

TEST_F(MatchSettingsTest, MapsAreChosenMarkedAndBoughtAtTheSharedPrices) {
  pickGame("Tanks");
  mc().updateLocalGameMapSets();
  mc().tankMapPanelOpen();
  mc().SelectTankMap("4");
  EXPECT_EQ(store().getString("tankGameMap"), "4");
  EXPECT_EQ(mc().gameMap, "4");
  // Map names count from "1" and the buttons from 0, so map "4" is the button at index 3.
  EXPECT_FLOAT_EQ(mc().tankMapButtons[3]->transform().localScale().x, 3.18f);
  fixtures::expectNear(mc().tankMapButtons[3]->transform().Find("selectedSprite")->localPosition(), {42.3f, -20, -58});
  eng::Vector3 before = mc().tankMapButtons[0]->transform().Find("selectedSprite")->localPosition();
  mc().SelectTankMap("2");
  // Map 1 is unchosen both before and after this pick, yet its marker moves another 5000 along
  // each axis. An unchosen marker is pushed on by a relative step, while the chosen one is put at
  // a fixed spot, so picks in a row add up.
  fixtures::expectNear(mc().tankMapButtons[0]->transform().Find("selectedSprite")->localPosition(),
                       before + eng::Vector3{5000, 5000, 5000});

  // The tank price list sets the price of the combat map too; index 2 is map 3.
  int price3 = mc().tankMapGoldList[2];
  store().setInt("currentGold_", price3 - 1);
  // The picked game is still Tanks: this purchase goes by the open combat panel, not by the game
  // type.
  mc().combatMapPanelOpen();
  mc().buyCombatGameMaps("3");
  EXPECT_EQ(store().getInt("combatMapBoughtCount"), 0);
  EXPECT_EQ(store().getInt("combatMap_3LockStatus"), 1);
  store().setInt("currentGold_", price3);
  mc().buyCombatGameMaps("3");
  EXPECT_EQ(store().getInt("combatMapBoughtCount"), 1);
  EXPECT_EQ(store().getInt("combatMap_3LockStatus"), 0);
  EXPECT_EQ(store().getInt("currentGold_"), 0);
  // The first map has no lock button, so index 0 belongs to map 2 and index 1 to map 3.
  EXPECT_FALSE(mc().combatMapLockButtons[1]->activeSelf());
  EXPECT_EQ(store().getString("combatGameMap"), "1");  // buying does not choose
  // A later menu keeps the bought map open.
  start([](eng::PrefsStore& s) {
    // The restarted engine has a new store in memory, so the locks are written here by hand, not
    // carried over.
    s.setInt("firstOpenforDailyRew", 1);
    s.setInt("ver_1_9_7", 1);
    s.setInt("combatMap_2LockStatus", 1);
    s.setInt("combatMap_3LockStatus", 0);
  });
  EXPECT_TRUE(mc().combatMapLockButtons[0]->activeSelf());
  EXPECT_FALSE(mc().combatMapLockButtons[1]->activeSelf());
}

TEST_F(MatchSettingsTest, TheLevelGateWaitsForTheDailyWindowAndLeadsToTheLevelPanel) {
  // While the daily window is open, neither shortage panel may open over it.
  mc().dailyRewardOpenFlag = true;
  mc().inInsuffLevelPanelOpen();
  mc().inInsuffGoldPanelOpen();
  EXPECT_FALSE(mc().inInsuffLevelOpenFlag);
  EXPECT_FALSE(mc().inInsuffGoldOpenFlag);
  mc().dailyRewardOpenFlag = false;
  store().setInt("sonLevelDegeri", 4);
  mc().inInsuffLevelPanelOpen();
  // Closing the level gate opens the level panel, which shows the stored level.
  mc().inInsuffLevelPanelClose();
  EXPECT_TRUE(mc().levelExpandedOpenFlag);
  EXPECT_EQ(mc().levelExpandedObjs[0]->GetComponent<eng::UILabel>()->text(), "LEVEL: 4");
  EXPECT_EQ(mc().levelExpandedObjs[1]->GetComponent<eng::UILabel>()->text(), "LEVEL: 4");
  EXPECT_EQ(mc().levelExpandedObjs[4]->GetComponent<eng::UILabel>()->text(), "400");
  // The open flags change at once, but the closed panel's object is given half a second to go
  // inactive.
  runGame(0.5);
  EXPECT_FALSE(mc().clickInsuffLevelPanel->activeSelf());
}

}  // namespace

// Settings and onboarding: the bot difficulty and its level gate, vibration and sound
// switches, the names as typed, the first-start panels in order, rate-us, remove-ads, and
// the click sound's throttle.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/colliders.h"
#include "engine/services/device.h"
#include "engine/ui/controls.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/widgets.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

// Exercises settings and onboarding on a live menu scene: tests call the controller's methods or
// set input fields, then read the result from the store, the controller's open flags, the objects'
// active state and the recorded sounds. The start marks the first language as chosen, so the
// onboarding chain stays shut; tests of that chain start a fresh engine themselves. Each restart
// replaces the engine and its in-memory store, so whatever must outlive it is passed in again.
class SettingsTest : public menutest::MenuSceneTest {
 protected:
  void SetUp() override {
    start([](eng::PrefsStore& s) { s.setInt("inFirstLanguageSelected", 1); });
    runGame(0.5);
  }
  // Finds an object by name even when it is inactive, as closed panels are; with duplicates the
  // first one visited wins.
  eng::GameObject* any(const std::string& name) {
    eng::GameObject* found = nullptr;
    engine->visitAll(true, [&](eng::GameObject& g) {
      if (g.name == name && !found) found = &g;
      return true;
    });
    return found;
  }
  // An empty reference counts as not shown, so a check for hidden passes on it too.
  bool shown(const game::menu::ObjRef& g) { return g && g->activeSelf(); }
};

TEST_F(SettingsTest, HardBotsWaitForLevelEightAndTheMarkersFollowTheChoice) {
  struct Case {
    const char* label;
    int level;
    int stored;
    bool gate;
  };
  // The cases build on each other, since the store is kept between them. Hard at level 7 is
  // refused and leaves the 0 of easy, and the unknown label leaves the 1 that normal stored just
  // before.
  for (Case c : {Case{"easyText", 1, 0, false}, Case{"hardText", 7, 0, true}, Case{"hardText", 8, 2, false},
                 Case{"normalText", 8, 1, false}, Case{"somethingElse", 8, 1, false}}) {
    SCOPED_TRACE(std::string(c.label) + " at level " + std::to_string(c.level));
    store().setInt("sonLevelDegeri", c.level);
    // The gate flag stays set once raised, so it is cleared before each case.
    mc().inInsuffLevelOpenFlag = false;
    // No object is called "somethingElse", so the Scene object stands in as one whose name is no
    // difficulty.
    mc().changeBotModeStatus(any(c.label) ? any(c.label) : find("Scene"));
    EXPECT_EQ(store().getInt("currentSelectedBots_Status"), c.stored);
    EXPECT_EQ(mc().inInsuffLevelOpenFlag, c.gate);
    if (c.gate) { EXPECT_EQ(mc().LevelLevelAmounth->GetComponent<eng::UILabel>()->text(), "LEVEL 8"); }
    // Three sets of three markers lie in a row, ordered easy, normal, hard: the normal marker of
    // the last set is 2 * 3 + 1 = 7. The solo hint follows at 9 and 10.
    for (int set = 0; set < 3; ++set)
      for (int i = 0; i < 3; ++i) EXPECT_EQ(shown(mc().botStatusTicks[set * 3 + i]), i == c.stored) << set << i;
  }
  // The solo hint shows for one player outside a tournament.
  for (auto [count, tournament, hint] : {std::tuple{1, 0, true}, std::tuple{1, 1, false}, std::tuple{2, 0, false}}) {
    mc().playerCount = count;
    store().setInt("tournamentMode", tournament);
    mc().checkBotModeStatus_2();
    EXPECT_EQ(shown(mc().botStatusTicks[9]), hint);
    EXPECT_EQ(shown(mc().botStatusTicks[10]), hint);
  }
}

TEST_F(SettingsTest, VibrationAndSoundSwitches) {
  mc().changeHapticModeStatus(any("onText"));
  // Both switches store 0 for on and 1 for off, so a missing key reads as on.
  EXPECT_EQ(store().getInt("currentSelectedHaptic_Status"), 0);
  EXPECT_TRUE(shown(mc().hapticStatusTicks[0]));
  EXPECT_FALSE(shown(mc().hapticStatusTicks[1]));
  mc().changeHapticModeStatus(any("offText"));
  EXPECT_EQ(store().getInt("currentSelectedHaptic_Status"), 1);
  EXPECT_TRUE(shown(mc().hapticStatusTicks[1]));

  mc().SettingsMenuIn();
  runGame(0.3);
  mc().effectToggleFunction();  // on (absent) to off
  EXPECT_EQ(store().getInt("effectToggleStatus"), 1);
  mc().ButtonClickPlay();
  // With effects off the click is silent, and nothing earlier in this test has played one either.
  EXPECT_EQ(plays("buttonClickSound"), 0);
  // Time for the sprite to grow to its off size; the restart below must show that size without a
  // tween.
  runGame(0.3);
  EXPECT_NEAR(find("effectsToggleSprite")->transform().localScale().x, 2.0f, 1e-3f);
  mc().effectToggleFunction();
  EXPECT_EQ(store().getInt("effectToggleStatus"), 0);
  // With effects stored off, a new menu shows the sprite's off look from the start.
  start([](eng::PrefsStore& s) {
    s.setInt("inFirstLanguageSelected", 1);
    s.setInt("effectToggleStatus", 1);
  });
  eng::GameObject* sprite = any("effectsToggleSprite");
  EXPECT_FLOAT_EQ(sprite->GetComponent<eng::UISprite>()->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(sprite->transform().localScale().x, 2.0f);
}

TEST_F(SettingsTest, NamesAreStoredAsTypedAndShownLiterally) {
  eng::GameObject* bar = any("Player2_Username");
  auto* input = bar->transform().Find("Bar/Input Area")->gameObject().GetComponent<eng::UIInput>();
  EXPECT_EQ(input->value(), "Player-2");  // the stored name, shown at start
  // Square brackets can be colour markup in a label; a typed name has to print them as plain
  // characters.
  input->setValue("[ff0000]Red[-]");
  EXPECT_EQ(store().getString("localUsername_Player2"), "[ff0000]Red[-]");
  EXPECT_EQ(input->label->printedText(), "[ff0000]Red[-]");
  input->setValue("");
  EXPECT_TRUE(store().hasKey("localUsername_Player2"));
  // The "?" would come back only if the key were missing, so this tells an empty name from one
  // never stored.
  EXPECT_EQ(store().getString("localUsername_Player2", "?"), "");
  mc().saveLocalUsername(any("Bot3_Username"));
  // The numbers differ: the field of bot 3 is stored under the key of player 2.
  EXPECT_EQ(store().getString("localBotname_Player2"), "Angel");
  mc().saveLocalUsername(find("Scene"));  // not a name field: nothing
}

// The settings panel and each shop page have a field of every name: a rename in one shows in
// all of them.
TEST_F(SettingsTest, ARenameShowsInEveryFieldOfThatName) {
  std::vector<eng::UIInput*> fields;
  engine->visitAll(true, [&](eng::GameObject& g) {
    if (g.name == "Player1_Username")
      if (eng::Transform* area = g.transform().Find("Bar/Input Area")) fields.push_back(area->gameObject().GetComponent<eng::UIInput>());
    return true;
  });
  // With a single field the test would prove nothing about the others following.
  ASSERT_GE(fields.size(), 2u);
  for (size_t typed = 0; typed < fields.size(); ++typed) {
    // Each round types its own name, so a field still holding the last round's name fails.
    const std::string name = "Ann" + std::to_string(typed);
    fields[typed]->setValue(name);
    EXPECT_EQ(store().getString("localUsername_Player1"), name);
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i]->value(), name) << "field " << i << ", typed in " << typed;
  }
}

TEST_F(SettingsTest, TheFirstStartWalksLanguageBirthDateAndPrivacyInOrder) {
  // Replaces the engine from SetUp, whose store already marked the language as chosen.
  start();  // fresh: the scene opens the language panel
  runGame(0.5);
  EXPECT_TRUE(mc().inFirstLanguageOpenFlag);
  mc().inFirstLanguageClose();
  EXPECT_EQ(store().getInt("inFirstLanguageSelected"), 1);
  EXPECT_TRUE(mc().selectAgeSetFlag);
  mc().selectAgeSetClose();  // zeros: nothing
  EXPECT_TRUE(mc().selectAgeSetFlag);
  // Forty steps overshoot on purpose: the day stops at 31 instead of wrapping round.
  for (int i = 0; i < 40; ++i) mc().dayIncrease();
  mc().monthIncrease();
  mc().monthDecrease();  // stays at 1
  for (int i = 0; i < 70; ++i) mc().yearIncrease();
  EXPECT_EQ(mc().ageDay, 31);
  EXPECT_EQ(mc().ageMonth, 1);
  EXPECT_EQ(mc().ageYear, 2019);
  // Seventy steps down from 2019 would give 1949, so the year must stop at its lower bound of
  // 1960.
  for (int i = 0; i < 70; ++i) mc().yearDecrease();
  EXPECT_EQ(mc().ageYear, 1960);
  // The confirm button's collider follows the date during a frame, so one has to run before it is
  // read.
  engine->step();
  EXPECT_TRUE(mc().AgeSettingsConfirmButton->GetComponent<eng::BoxCollider>()->enabled());
  mc().selectAgeSetClose();
  EXPECT_FALSE(mc().selectAgeSetFlag);
  EXPECT_EQ(store().getString("playerBirthDay"), "31");
  EXPECT_EQ(store().getString("playerBirthYear"), "1960");
  EXPECT_TRUE(mc().setPrivacyPolicyFlag);
  mc().setPrivacyPolicyPanelClose();  // unticked: nothing
  EXPECT_TRUE(mc().setPrivacyPolicyFlag);
  engine->step();
  EXPECT_FALSE(mc().privacyPolicyConfirmButton->GetComponent<eng::BoxCollider>()->enabled());
  mc().privacyPolicyCheckbox->GetComponent<eng::UIToggle>()->set(true);
  mc().setPrivacyPolicyPanelClose();
  EXPECT_EQ(store().getInt("privacyPoliciyAccepted"), 1);
  EXPECT_EQ(store().getInt("readyToPlayFull"), 1);
  // The birth date follows the language panel only the first time; with onboarding finished,
  // closing it again opens nothing.
  mc().inFirstLanguageOpen();
  mc().inFirstLanguageClose();
  EXPECT_FALSE(mc().selectAgeSetFlag);  // later closes lead nowhere
}

// With the language list open, OK in view below it closes the list and the panel at once.
TEST_F(SettingsTest, OkBesideTheOpenLanguageListTakesTheFirstClick) {
  start();
  runGame(0.5);
  ASSERT_TRUE(mc().inFirstLanguageOpenFlag);
  auto click = [&](const char* name) {
    eng::GameObject* g = find(name);
    ASSERT_TRUE(g) << name;
    const eng::Vector2 at = eng::controlRect(*g).center();
    // UI positions start at the screen's centre with y up, pointer positions at the top left with
    // y down, on a 1280 by 720 screen. A control at (-200, -90) is pressed at (440, 450).
    const eng::Vector2 px{at.x + 640, 360 - at.y};
    engine->input().pointerDown(0, px);
    engine->input().pointerUp(0, px);
    runGame(0.1);
  };
  click("LanguagePopup");
  ASSERT_TRUE(find("LanguagePopup")->GetComponent<eng::UIPopupList>()->isOpen());
  click("OkButton");
  // Find may return null once the panel has gone, so that counts as closed too.
  EXPECT_FALSE(find("LanguagePopup") && find("LanguagePopup")->GetComponent<eng::UIPopupList>()->isOpen());
  EXPECT_FALSE(mc().inFirstLanguageOpenFlag);
  EXPECT_TRUE(mc().selectAgeSetFlag);
}

TEST_F(SettingsTest, RateUsAsksAfterEvenGamesAndLaterSkipsThreeStarts) {
  struct Start {
    int played;
    bool asked;
  };
  int rate = 0, counter = 0;
  // Starts the menu as after the given number of games and tells whether it asked. The two rate-us
  // values are carried from one start to the next in the outer variables, as each engine begins
  // with an empty store.
  auto menuStart = [&](int played) {
    start([&](eng::PrefsStore& s) {
      s.setInt("inFirstLanguageSelected", 1);
      s.setInt("playedGameCount", played);
      s.setInt("rateUs_Call", rate);
      s.setInt("rateUs_CallCounter", counter);
    });
    bool asked = mc().rateUsOpenFlag;
    rate = store().getInt("rateUs_Call");
    counter = store().getInt("rateUs_CallCounter");
    return asked;
  };
  // Only even counts above zero ask: 0, 1 and 3 stay quiet and 2 asks.
  for (Start s : {Start{0, false}, Start{1, false}, Start{2, true}, Start{3, false}}) EXPECT_EQ(menuStart(s.played), s.asked);
  mc().rateUsPanelOutLater();
  // The answer changes the store after the last read, so both values are fetched again before the
  // next start.
  rate = store().getInt("rateUs_Call");
  counter = store().getInt("rateUs_CallCounter");
  EXPECT_EQ(rate, 2);
  // After "later", the even counts 4, 6 and 8 use up the three skipped starts and 10 asks again.
  for (Start s : {Start{4, false}, Start{6, false}, Start{8, false}, Start{10, true}}) EXPECT_EQ(menuStart(s.played), s.asked);
  mc().rateUsPanelOutNever();
  rate = store().getInt("rateUs_Call");
  // Twelve is even and would ask, so the quiet start comes from the "never" answer alone.
  EXPECT_FALSE(menuStart(12));
  menuStart(14);
  mc().rateUsPanelRate();
  EXPECT_EQ(engine->module<eng::DeviceModule>().openedUrls().size(), 1u);
  EXPECT_EQ(engine->module<eng::DeviceModule>().openedUrls()[0].rfind("https://", 0), 0u);
}

TEST_F(SettingsTest, ThePrivacyPageOpensItsSettingThroughTheDeviceAndNothingElse) {
  auto& device = engine->module<eng::DeviceModule>();
  ASSERT_EQ(mc().privacyPolicyUrl.rfind("https://", 0), 0u) << "the scene's address is https";
  mc().clickPrivacyPolicyPage();
  ASSERT_EQ(device.openedUrls().size(), 1u);
  EXPECT_EQ(device.openedUrls()[0], mc().privacyPolicyUrl);
  // Whatever the setting holds, only web addresses leave the game.
  mc().privacyPolicyUrl = "file:///etc/passwd";
  mc().clickPrivacyPolicyPage();
  // Still the one address from the first call: the file address never reached the device.
  EXPECT_EQ(device.openedUrls().size(), 1u);
}

TEST_F(SettingsTest, RemovingAdsCostsExactly35000Gold) {
  // One gold short, to pin the price exactly; the refusal must take nothing.
  store().setInt("currentGold_", 34999);
  mc().removeAdsPanelIn();
  mc().buyNoAds();
  EXPECT_TRUE(mc().inInsuffGoldOpenFlag);
  EXPECT_EQ(store().getInt("adsFree"), 0);
  EXPECT_EQ(store().getInt("currentGold_"), 34999);
  store().setInt("currentGold_", 35000);
  mc().buyNoAds();
  EXPECT_EQ(store().getInt("adsFree"), 1);
  EXPECT_EQ(store().getInt("currentGold_"), 0);
  EXPECT_FALSE(mc().removeAdsUIButton->activeSelf());
  // One purchase leaves ten plays of the sound, without a frame being run in between.
  EXPECT_EQ(plays("buttonBuySound"), 10);
  start([](eng::PrefsStore& s) { s.setInt("adsFree", 1); });
  EXPECT_FALSE(mc().removeAdsUIButton->activeSelf());
}

TEST_F(SettingsTest, TheClickSoundPlaysAtMostOnceATenthOfAGameSecond) {
  // Moves game time past the throttle, so the first click below is not held back.
  runGame(0.2);
  mc().ButtonClickPlay();
  mc().ButtonClickPlay();
  EXPECT_EQ(plays("buttonClickSound"), 1);
  runGame(0.05);
  mc().ButtonClickPlay();
  EXPECT_EQ(plays("buttonClickSound"), 1);
  // The clock now stands 0.11 s after the click that sounded. The refused one at 0.05 s did not
  // restart the wait; otherwise only 0.06 s would have passed and this click would be dropped.
  runGame(0.06);
  mc().ButtonClickPlay();
  EXPECT_EQ(plays("buttonClickSound"), 2);
  // Refused by the effects setting, a click does not move the last click's time.
  float last = mc().lastButtonClick;
  store().setInt("effectToggleStatus", 1);
  runGame(0.2);
  mc().ButtonClickPlay();
  EXPECT_FLOAT_EQ(mc().lastButtonClick, last);
  mc().PlayGoldBigWin();  // the one sound the setting does not silence
  EXPECT_EQ(plays("bigWinGoldSound"), 1);
}

}  // namespace

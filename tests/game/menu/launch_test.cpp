// The way to a match: the tile press and the game page, the player count, every launch path
// with the hand-off keys it leaves, and the scripted run a player's taps make.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/input_script.h"
#include "engine/media/light.h"
#include "engine/ui/widgets.h"
#include "game/core/checked_prefs.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

// Drives the menu through its own methods, simulated keys and one script, then checks the
// preference store, the panel flags and the scene objects. The road is a chain: a tile sets the
// game type and opens its page, the page's start opens the count panel, a count opens the shop,
// and the shop's start writes the hand-off keys and asks for the match scene. Fades and openers
// take game time, so the tests run frames between calls, and several waits sit just before or
// after a limit. What the next scene would read is compared as pairs of key and number.
struct IntKey {
  const char* key;
  int value;
};

class LaunchTest : public menutest::MenuSceneTest {
 protected:
  // The store is seeded through the callback of start, so the menu already finds the first
  // language chosen when it comes up. The developer keys test calls this again to restart the menu
  // with another option.
  void SetUp() override {
    start([](eng::PrefsStore& s) { s.setInt("inFirstLanguageSelected", 1); });
    runGame(0.5);
  }
  // The presence of a key is checked apart from its value, so a hand-off key that was never
  // written fails even where 0 is expected. The fallback -99 keeps a missing key from passing as a
  // real value.
  void expectInts(std::initializer_list<IntKey> keys) {
    for (const IntKey& k : keys) {
      EXPECT_TRUE(store().hasKey(k.key)) << k.key;
      EXPECT_EQ(store().getInt(k.key, -99), k.value) << k.key;
    }
  }
  // The visitor keeps the first object with the name and gives null when there is none. The
  // previews are looked up this way rather than with find.
  eng::GameObject* anyObject(const std::string& name) {
    eng::GameObject* found = nullptr;
    engine->visitAll(true, [&](eng::GameObject& g) {
      if (g.name == name && !found) found = &g;
      return true;
    });
    return found;
  }
  // The name must belong to an object in the scene, because the result is used directly. The
  // position is local to the parent.
  eng::Vector3 previewAt(const std::string& name) { return anyObject(name)->transform().localPosition(); }
};

TEST_F(LaunchTest, ATilePressOpensTheGamePageWhileTheScreenIsDark) {
  mc().selectGame(find("3"));
  EXPECT_EQ(store().getInt("championshipMode"), 0);
  EXPECT_TRUE(mc().inSpecificMenuUI);
  EXPECT_FALSE(mc().camGameUI->activeSelf());  // still on the tiles, fading to black
  // The cameras change only once the fade to black is over, and 0.55 s is enough for that.
  runGame(0.55);
  EXPECT_TRUE(mc().camGameUI->activeSelf());
  EXPECT_FALSE(mc().camSelect->activeSelf());
  EXPECT_EQ(find("currentMiniGameName")->GetComponent<eng::UILabel>()->text(), "TANK");
  EXPECT_EQ(store().getString("gameType"), "Tanks");
  EXPECT_EQ(mc().gameType, "Tanks");
  EXPECT_EQ(store().getInt("currentGameId"), 3);
  EXPECT_FLOAT_EQ(mc().directionalSceneLight->GetComponent<eng::Light>()->intensity, 1.5f);
  // The chosen game's preview stands at the origin and the others are parked along x. With Tanks
  // chosen, Sumo waits at 100 and Parking at 5000; with tile 1 chosen, Parking is the one at 100,
  // so the parking place depends on the selection.
  fixtures::expectNear(previewAt("Tank_Scale"), {0, 0, 0});
  fixtures::expectNear(previewAt("Sumo_Scale"), {100, 0, 0});
  fixtures::expectNear(previewAt("Parking_Scale"), {5000, 0, 0});
  // The map comes from the key of the chosen game, here the one for tanks.
  EXPECT_EQ(mc().gameMap, store().getString("tankGameMap"));
}

TEST_F(LaunchTest, TheFirstGameParksTheParkingPreviewNear) {
  mc().selectGame(find("1"));
  runGame(0.6);
  fixtures::expectNear(previewAt("Sumo_Scale"), {0, 0, 0});
  fixtures::expectNear(previewAt("Parking_Scale"), {100, 0, 0});
  fixtures::expectNear(previewAt("Seed_Scale"), {5000, 0, 0});
}

TEST_F(LaunchTest, EachGamePageShowsItsOwnGamesText) {
  struct Case {
    const char* tile;
    const char* says;
  };
  const Case cases[] = {
      {"1", "ring"},        {"2", "runner"},      {"3", "drive"},       {"4", "platform"}, {"5", "aim"},
      {"6", "fish"},        {"7", "track"},       {"8", "goals"},       {"9", "money"},    {"10", "chickens"},
      {"11", "arena"},      {"12", "Run away"},   {"13", "baskets"},    {"14", "wheels"},  {"15", "ships"},
      {"16", "monster"},    {"17", "street"},     {"18", "camp"},       {"19", "wreck"},   {"20", "Park"},
      {"21", "harvest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("tile ") + c.tile);
    mc().selectGame(find(c.tile));
    // The page must have been open for longer than its fades, or the resetSelectGame below is
    // ignored and the next tile is pressed with this page still open.
    runGame(0.65);
    std::vector<std::string> shown;
    // A label counts only if its parents are active too, so text under a hidden page is left out.
    for (const auto& label : mc().gameInfoLabels)
      if (label && label->activeInHierarchy()) shown.push_back(label->GetComponent<eng::UILabel>()->text());
    // Exactly one text may show. The assertion also stops the test before shown[0] is read from an
    // empty list.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(c.says), std::string::npos) << shown[0];
    mc().resetSelectGame();
    runGame(0.55);
  }
}

// The menu's shortcuts: V opens the MonsterTrucks page, B its start, N two players, Z leaves the
// page. Without the option the same keys do nothing.
TEST_F(LaunchTest, TheDeveloperShortcutsWorkOnlyWithTheirOption) {
  for (bool keys : {false, true}) {
    SCOPED_TRACE(keys ? "with developer keys" : "without");
    // The option has to be set before SetUp, which starts the menu again with it.
    devKeys = keys;
    SetUp();
    // Starting from 1 makes the effect of N visible: 2 with the option, still 1 without it.
    store().setInt("playerCount", 1);
    pressKey(eng::KeyCode::V);
    runGame(0.65);
    EXPECT_EQ(mc().camGameUI->activeSelf(), keys) << "the page of tile 16";
    if (keys) { EXPECT_EQ(store().getInt("currentGameId"), 16); }
    pressKey(eng::KeyCode::B);
    EXPECT_EQ(mc().playerCountPanelOpenFlag, keys);
    pressKey(eng::KeyCode::N);
    EXPECT_EQ(store().getInt("playerCount"), keys ? 2 : 1);
    // Holds in both passes: with the option N has picked a count and so closed the panel, without
    // it the panel never opened.
    EXPECT_FALSE(mc().playerCountPanelOpenFlag);
    runGame(0.5);
    pressKey(eng::KeyCode::Z);
    runGame(0.6);
    EXPECT_FALSE(mc().camGameUI->activeSelf());
    EXPECT_TRUE(mc().camSelect->activeSelf());
  }
}

TEST_F(LaunchTest, ThePageCanBeLeftOnceAfterItsFadesAndNotBefore) {
  mc().selectGame(find("5"));
  // The limit 2T + 0.1 s lies between the two waits used here: a reset after 0.55 s is refused and
  // one after 0.65 s is taken, which puts T between 0.225 and 0.275 s.
  runGame(0.55);
  mc().resetSelectGame();  // before 2T + 0.1 s
  runGame(1.0);
  EXPECT_TRUE(mc().camGameUI->activeSelf());
  // Pressing the tile again begins a new wait, so the refused reset leaves nothing behind that
  // blocks a later one.
  mc().selectGame(find("5"));
  runGame(0.65);
  mc().resetSelectGame();
  mc().resetSelectGame();  // the second does nothing
  runGame(0.6);
  EXPECT_FALSE(mc().camGameUI->activeSelf());
  EXPECT_TRUE(mc().camSelect->activeSelf());
  EXPECT_FALSE(mc().inSpecificMenuUI);
  EXPECT_TRUE(find("1"));  // the tiles answer presses again
  // Leaving the page uses up the permission to leave.
  EXPECT_FALSE(mc().canClickResetGames);
}

TEST_F(LaunchTest, TheCountPanelShowsTheFiguresOfTheGameAndHighlightsTheCount) {
  struct Case {
    const char* game;
    game::menu::FigureFamily family;
  };
  using F = game::menu::FigureFamily;
  for (Case c : {Case{"Parking", F::Reflex}, Case{"RunAway", F::KnockOut}, Case{"Seed", F::Sumo},
                 Case{"Tanks", F::Tank}}) {
    SCOPED_TRACE(c.game);
    mc().gameType = c.game;
    mc().UpdatePlayerCount("3");
    // Only the figures of the expected family may be active; the first figure stands for its
    // family.
    for (int f = 0; f < game::menu::kFigureFamilyCount; ++f)
      EXPECT_EQ(mc().playerCountFigures[f][0]->activeSelf(), f == static_cast<int>(c.family)) << f;
    // Count "3" is button index 2, which grows to 3.35 while the other three stay at 3.0.
    for (int b = 0; b < 4; ++b)
      EXPECT_FLOAT_EQ(mc().PlayerCountButtons[b]->transform().localScale().x, b == 2 ? 3.35f : 3.0f);
  }
  // The game type is still Tanks from the last case, yet championship mode shows the Sumo figures.
  store().setInt("championshipMode", 1);
  mc().UpdatePlayerCount("1");
  EXPECT_TRUE(mc().playerCountFigures[static_cast<int>(F::Sumo)][0]->activeSelf());
  EXPECT_FLOAT_EQ(mc().PlayerCountButtons[0]->transform().localScale().x, 3.0f);  // not re-highlighted
}

TEST_F(LaunchTest, AnOrdinaryLaunchLeavesTheHandOffKeysAndLoadsOnlyAGameType) {
  mc().selectGame(find("1"));
  runGame(0.6);
  mc().startGameFULL();
  EXPECT_TRUE(mc().playerCountPanelOpenFlag);
  mc().startGameFULL();  // open already: nothing changes
  mc().SelectPlayerCount("3");
  EXPECT_FALSE(mc().playerCountPanelOpenFlag);
  EXPECT_EQ(store().getInt("customizationType"), 0);
  runGame(0.35);  // the shop opener has waited its 0.3 s
  for (const auto& slot : {"bluepivot", "blueguard", "redpivot", "redguard"}) {
    EXPECT_EQ(store().getInt(std::string("sira_") + slot + "2"), store().getInt(std::string("sira_") + slot));
    EXPECT_EQ(store().getInt(std::string("sira2_") + slot + "2"), store().getInt(std::string("sira2_") + slot));
  }
  // The capture begins before the launch so that an error about the scene, logged in this call or
  // in the next step, is seen.
  eng::Log::Capture cap;
  mc().startGameFULL2();
  expectInts({{"playerCount", 3}, {"isMultiplayer_", 0}, {"championshipMode", 0}, {"customizeInputMode", 0},
              {"cameLocalGamePlay", 1}, {"sira_customizePanel", 0}});
  EXPECT_EQ(store().getString("gameType"), "Sumos");
  EXPECT_EQ(mc().playerCount, 3);
  // The scene change is looked for after a further frame, not straight after the call.
  engine->step();
  // The match scene is asked for (and loads once it exists).
  bool loaded = eng::SceneManager::GetActiveScene().name == "Sumos";
  EXPECT_TRUE(loaded || cap.contains("Sumos", eng::LogLevel::Error));

  // A stored game type that names no game is refused and the menu stays.
  start([](eng::PrefsStore& s) { s.setInt("inFirstLanguageSelected", 1); });
  store().setString("gameType", "../secrets");
  // A second capture keeps messages of the first launch out of this check.
  eng::Log::Capture cap2;
  mc().startGameFULL2();
  engine->step();
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Menu");
  EXPECT_TRUE(cap2.contains("no game type"));
}

// Row 1 is the semi-final and row 2 the final. Each launch raises its own ready flag, clears the
// other's and stores the row number as the match status.
TEST_F(LaunchTest, ATournamentLaunchMarksItsMatchAndIsALocalMatchToo) {
  struct Case {
    int row;
    IntKey match1, match2, status;
  };
  for (Case c : {Case{1, {"turnuvaReadymatch1Start", 1}, {"turnuvaReadymatch2Start", 0}, {"tournamentMatchStatus", 1}},
                 Case{2, {"turnuvaReadymatch1Start", 0}, {"turnuvaReadymatch2Start", 1}, {"tournamentMatchStatus", 2}}}) {
    SCOPED_TRACE(c.row);
    start([&](eng::PrefsStore& s) {
      s.setInt("inFirstLanguageSelected", 1);
      // Seeded as multiplayer, so the 0 expected later proves that the launch cleared it.
      s.setInt("isMultiplayer_", 1);
    });
    store().setInt("tournamentMode", 1);
    // Game id 3 is turned into the name Tanks, for both the stored game type and the scene name
    // the menu remembers.
    store().setInt("tournament_Game_Id", 3);
    store().setInt("tournamentLastClickedGameRow", c.row);
    // A known value beforehand shows whether the launch drew a new side. After row 2 it must still
    // be 1; after row 1 either 0 or 1 is right.
    store().setInt("sagAltKazanan", 1);
    mc().startGameFULL3();
    expectInts({c.match1, c.match2, c.status, {"isMultiplayer_", 0}});
    // The semi-final draws the other semi-final's winner; the final keeps it.
    int side = store().getInt("sagAltKazanan", -1);
    if (c.row == 1) {
      EXPECT_TRUE(side == 0 || side == 1);
    } else {
      EXPECT_EQ(side, 1);
    }
    EXPECT_EQ(mc().lastTounamentGameSceneName, "Tanks");
    EXPECT_EQ(store().getString("gameType"), "Tanks");
  }
}

TEST_F(LaunchTest, OtherStatesOfTheShopAndTheCountChangeOnlyWhatTheyShould) {
  // Opened straight from the menu, the shop's start only closes the page.
  store().setInt("customizeInputMode", 1);
  store().setString("gameType", "Sumos");
  eng::Log::Capture cap;
  mc().startGameFULL2();
  // A requested scene would show up after this frame, either as the active scene or as an error
  // naming it.
  engine->step();
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Menu");
  EXPECT_FALSE(cap.contains("Sumos", eng::LogLevel::Error));
  // The multiplayer entry: the count changes, the panel stays, no shop opens.
  mc().startGameFULL();
  // The entry marks the match as multiplayer and sets the count to 2. SelectPlayerCount then reads
  // that mark, stores the 4 and leaves the panel open, where a local match would close it and go
  // on to the shop.
  mc().startGameMultiFULL();
  EXPECT_EQ(store().getInt("isMultiplayer_"), 1);
  EXPECT_EQ(store().getInt("playerCount"), 2);
  mc().SelectPlayerCount("4");
  EXPECT_EQ(store().getInt("playerCount"), 4);
  EXPECT_TRUE(mc().playerCountPanelOpenFlag);
  EXPECT_TRUE(mc().fakeShadDailyNMulti->activeSelf());
  // A count that is no count is refused.
  mc().SelectPlayerCount("9");
  EXPECT_EQ(store().getInt("playerCount"), 4);
}

TEST_F(LaunchTest, BadStoredValuesReadAsDefaultsAndTheMenuStarts) {
  struct Setting {
    const char* key;
    bool asText;
    int value;
  };
  // The settings' migrations have run, so what the menu reads is what is stored.
  const Setting settings[] = {
      {"currentSelectedBots_Status", true, 0}, {"currentSelectedBots_Status", false, 7},
      {"currentSelectedHaptic_Status", true, 0}, {"currentSelectedHaptic_Status", false, -3},
      {"effectToggleStatus", true, 0}, {"effectToggleStatus", false, 4},
  };
  for (const Setting& bad : settings) {
    SCOPED_TRACE(std::string(bad.key) + (bad.asText ? " as text" : " " + std::to_string(bad.value)));
    // The capture comes before start because the bad values are reported while the menu comes up.
    eng::Log::Capture cap;
    start([&](eng::PrefsStore& s) {
      s.setInt("inFirstLanguageSelected", 1);
      s.setInt("firstOpenforDailyRew", 1);
      s.setInt("ver_1_9_9_5", 1);
      s.setInt("ver_1_9_9_7", 1);
      // These four are bad in each case, while one setting varies. Count 9 reads as 2, gold -5
      // shows as 0 and the type Bogus becomes Sumos, none of which may log an error.
      s.setInt("playerCount", 9);
      s.setInt("currentGameId", 40);
      s.setInt("currentGold_", -5);
      s.setString("gameType", "Bogus");
      if (bad.asText) {
        s.setString(bad.key, "hard");
      } else {
        s.setInt(bad.key, bad.value);
      }
    });
    runGame(1.0);
    EXPECT_EQ(mc().playerCount, 2);
    EXPECT_EQ(mc().gameType, "Sumos");
    EXPECT_EQ(find("GoldBar")->transform().Find("goldLabel")->gameObject().GetComponent<eng::UILabel>()->text(), "0");
    EXPECT_TRUE(cap.contains(std::string("\"") + bad.key + "\"", eng::LogLevel::Warning));
    EXPECT_EQ(cap.count(eng::LogLevel::Error), 0);
    // Each setting shows its default: normal bots, vibration off, sound on.
    const auto& bots = mc().botStatusTicks;
    // The ticks are indexed by the stored value, so the default 1 lights the middle one.
    if (std::string(bad.key) == "currentSelectedBots_Status") {
      EXPECT_FALSE(bots[0]->activeSelf());
      EXPECT_TRUE(bots[1]->activeSelf());
      EXPECT_FALSE(bots[2]->activeSelf());
    }
    if (std::string(bad.key) == "currentSelectedHaptic_Status") {
      EXPECT_FALSE(mc().hapticStatusTicks[0]->activeSelf());
      EXPECT_TRUE(mc().hapticStatusTicks[1]->activeSelf());
    }
    if (std::string(bad.key) == "effectToggleStatus") {
      EXPECT_FLOAT_EQ(anyObject("effectsToggleSprite")->GetComponent<eng::UISprite>()->alpha(), 1.0f);
      int clicks = plays("buttonClickSound");
      mc().ButtonClickPlay();
      EXPECT_EQ(plays("buttonClickSound"), clicks + 1) << "sound on";
    }
    // Written back as the default, so the matches' plain reads agree and it is said once.
    const int defaults = std::string(bad.key) == "effectToggleStatus" ? 0 : 1;
    // A text value must have been replaced by a number, not merely ignored. For example "hard" for
    // the bots becomes the integer 1, and 4 for the effects becomes 0.
    EXPECT_EQ(eng::Prefs::store().kindOf(bad.key), eng::PrefsStore::Kind::Int);
    EXPECT_EQ(eng::Prefs::GetInt(bad.key), defaults);
    // Another click must not add a warning, since the repaired value is now valid.
    const int warnings = cap.count(eng::LogLevel::Warning);
    mc().ButtonClickPlay();
    EXPECT_EQ(cap.count(eng::LogLevel::Warning), warnings);
    mc().startGameFULL();
    EXPECT_TRUE(mc().playerCountPanelOpenFlag);
  }
}

// A player's taps, as a script from a fresh data folder: tile "1", the page's start, one
// player, the shop's start. The match scene "Sumos" is what comes next.
TEST(MenuScriptTest, TheTapsOfALaunchLeaveTheHandOffKeysAndLoadTheSumosScene) {
  fixtures::TempDir dir;
  std::string error;
  auto script = eng::InputScript::parse("1 tap 1\n"
                                        "2 call Scene startGameFULL\n"
                                        "2.5 call Scene SelectPlayerCount 1\n"
                                        "3 call Scene startGameFULL2\n",
                                        error);
  ASSERT_TRUE(script) << error;
  eng::EngineConfig cfg;
  cfg.dataDir = dir.str();
  eng::Engine engine(cfg);
  // The scenes must be registered before firstSceneName and loadSceneNow can use the registry.
  assets::registerScenes(engine.registry());
  script->attach(engine);
  ASSERT_TRUE(engine.loadSceneNow(assets::firstSceneName(engine.registry())));
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Menu");
  // Stops between the count at 2.5 s and the shop's start at 3 s, the moment when the jersey page
  // is open and its picks can still be changed.
  engine.runFor(2.9);
  // The count opened the jersey page on the way: its browsed picks are what the start commits.
  auto& menu = *eng::GameObject::Find("Scene")->GetComponent<game::menu::MenuController>();
  EXPECT_TRUE(menu.blueCostimizeEnable);
  // The worn pick is 5 and the browsed one, under the key ending in 2, is 0. The start copies
  // browsed over worn, so sira_bluepivot must read 0 at the end; a 5 would mean nothing was
  // committed.
  engine.prefs().setInt("sira_bluepivot", 5);   // as if worn before
  engine.prefs().setInt("sira_bluepivot2", 0);  // the free jersey, browsed now
  // Brings the run to about 3.5 s, past the last script entry and the scene load it causes.
  engine.runFor(0.6);
  EXPECT_TRUE(script->finished());
  EXPECT_TRUE(script->error().empty()) << script->error();
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Sumos");
  eng::PrefsStore& store = engine.prefs();
  EXPECT_EQ(store.getString("gameType"), "Sumos");
  for (IntKey k : {IntKey{"playerCount", 1}, IntKey{"isMultiplayer_", 0}, IntKey{"championshipMode", 0},
                   IntKey{"customizeInputMode", 0}, IntKey{"customizationType", 0}, IntKey{"cameLocalGamePlay", 1},
                   IntKey{"currentGameId", 1}, IntKey{"sira_customizePanel", 0}, IntKey{"sira_bluepivot", 0}}) {
    EXPECT_EQ(store.getInt(k.key, -99), k.value) << k.key;
  }
}

}  // namespace

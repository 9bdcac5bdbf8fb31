// Reward bags, the career's modal panels with the back key, the dummies behind the gold
// panels, the awards and a level's rise in the soccer game.
#include "tests/game/soccer/career/career_fixture.h"

#include <algorithm>
#include <cctype>

#include "engine/media/camera.h"
#include "engine/ui/root.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/shop/customization.h"
#include "game/soccer/career/main_menu_script.h"

namespace soccer_test {

class BagsAndPanels : public CareerScene {
 protected:
  void SetUp() override {
    CareerScene::SetUp();
    runGame(0.6);
  }
  int bagCount() { return eng::Prefs::GetInt(key::kackutunvar); }
};

TEST_F(BagsAndPanels, TheFirstRunGivesOneBagWhoseOpeningPaysNothing) {
  EXPECT_EQ(bagCount(), 1);
  EXPECT_EQ(bags().bagsayac->GetComponent<eng::UILabel>()->text(), "1");
  EXPECT_TRUE(bags().bagbutton->GetComponent<eng::TweenRotation>()->enabled());
  setGold(30);
  const float xp = eng::Prefs::GetFloat(key::sonXpDegeri);
  callMenu("bagOpen");
  EXPECT_EQ(bags().backpicturelabel->GetComponent<eng::UILabel>()->text(), "You have [00FF00]1[-] bag");
  bags().bagOpeningFonk();
  EXPECT_FALSE(bags().bagOpenButton->activeSelf());
  engine->step(2);
  EXPECT_EQ(bagCount(), 0);
  auto* prize = bags().outofbagpicture->transform().Find("outOfTheBag")->gameObject().GetComponent<eng::UILabel>();
  EXPECT_FALSE(prize->text().empty());
  EXPECT_FALSE(bags().bagbutton->GetComponent<eng::TweenRotation>()->enabled());
  EXPECT_FALSE(bags().bagsayac->activeSelf()) << "no badge on the menu's button without a bag";
  EXPECT_FALSE(bags().buyButton->activeSelf());
  runGame(9.5);
  EXPECT_TRUE(bags().buyButton->activeSelf());
  EXPECT_EQ(gold(), 30);
  EXPECT_FLOAT_EQ(eng::Prefs::GetFloat(key::sonXpDegeri), xp);
  // A call without a bag opens nothing and the count stays.
  bags().bagOpeningFonk();
  engine->step(2);
  EXPECT_EQ(bagCount(), 0);
  // The buy button adds one without gold; a later launch gives no free bag again.
  bags().buyKutu();
  EXPECT_EQ(bagCount(), 1);
  EXPECT_TRUE(bags().bagsayac->activeSelf());
  EXPECT_EQ(gold(), 30);
  engine->loadSceneNow("SoccerGame");
  engine->step(2);
  EXPECT_EQ(bagCount(), 1);
}

// The panel always offers a way on: the open button while bags wait, the buy button without.
TEST_F(BagsAndPanels, ThePanelOffersTheOpenButtonWithBagsAndTheBuyButtonWithout) {
  for (int count : {0, 1, 3}) {
    SCOPED_TRACE(std::to_string(count) + " bags");
    load();
    eng::Prefs::SetInt(key::kackutunvar, count);
    runGame(0.6);
    callMenu("bagOpen");
    runGame(0.5);
    EXPECT_EQ(bags().bagOpenButton->activeInHierarchy(), count > 0);
    EXPECT_EQ(bags().buyButton->activeInHierarchy(), count == 0);
    EXPECT_EQ(bags().backpicturelabel->GetComponent<eng::UILabel>()->text(),
              "You have [00FF00]" + std::to_string(count) + "[-] bag");
  }
}

// The prizes are cheers: none promises gold, experience or an item the opening never gives.
TEST_F(BagsAndPanels, NoPrizeTextPromisesWhatABagDoesNotGive) {
  ASSERT_EQ(bags().bags.size(), 30u);
  for (std::string text : bags().bags) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    for (const char* word : {"GOLD ", "COIN", "XP", "LEVEL", "JERSEY", "BAG", "GEM", "+"})
      EXPECT_EQ(text.find(word), std::string::npos) << text << " promises " << word;
  }
}

TEST_F(BagsAndPanels, TheDeveloperKeyAddsABagOnlyWithTheOption) {
  for (bool dev : {false, true}) {
    engine.reset();
    eng::EngineConfig cfg;
    cfg.devKeys = dev;
    engine = std::make_unique<eng::Engine>(cfg);
    assets::registerScenes(engine->registry());
    eng::Prefs::SetInt("firstOpenforDailyRew", 1);
    engine->loadSceneNow("SoccerGame");
    engine->step(2);
    engine->input().keyDown(game::soccer::devkey::GiveBag);
    engine->step(1);
    engine->input().keyUp(game::soccer::devkey::GiveBag);
    engine->step(1);
    EXPECT_EQ(bagCount(), dev ? 2 : 1) << dev;
  }
}

// Every modal panel opens and closes by its names and flag, and the back key closes it.
TEST_F(BagsAndPanels, ThePanelsOpenAndCloseByTheirFlagsAndTheBackKey) {
  using F = bool game::soccer::MainScript::*;
  struct Panel {
    const char* open;
    const char* close;
    F flag;
    eng::Ref<eng::GameObject> game::soccer::MainScript::*object;
  };
  using M = game::soccer::MainScript;
  const Panel panels[] = {
      {"insuffGoldOpen", "insuffGoldClose", &M::insufficientGoldOpenFlag, &M::insuffPanel},
      {"youCantRestartOpen", "youCantRestartClose", &M::youcantrestartFlag, &M::youcantrestartPanel},
      {"amateurNeedOpen", "amateurNeedClose", &M::inNeedCompleteAmateur, &M::needAmateurPanel},
      {"seniorNeedOpen", "seniorNeedClose", &M::inNeedCompleteSenior, &M::needSeniorPanel},
      {"clickLevelPanelOpen", "clickLevelPanelClose", &M::clickLevelPanelFlag, &M::clickLevelPanel},
      {"tournamentSureQuitOpen", "tournamentSureQuitClose", &M::tournamentSureQuitFlag, &M::tournamentSurePanel},
      {"missionSureQuitOpen", "missionSureQuitClose", &M::missionSureQuitFlag, &M::missionSurePanel},
      {"inGoldPanelOpen", "inGoldPanelClose", &M::inClickGoldOpenFlag, &M::clickGoldPanel},
      {"insuffGold_formOpen", "insuffGold_formClose", &M::insufficientGoldFormOpenFlag, &M::insuffGoldinFormPanel},
  };
  for (const Panel& p : panels) {
    SCOPED_TRACE(p.open);
    ASSERT_TRUE(callMain(p.open));
    EXPECT_TRUE(main->*p.flag);
    EXPECT_TRUE((main->*p.object)->activeSelf());
    runGame(0.5);
    EXPECT_FLOAT_EQ((main->*p.object)->GetComponent<eng::UIPanel>()->alpha(), 1);
    ASSERT_TRUE(callMain(p.close));
    EXPECT_FALSE(main->*p.flag);
    runGame(0.5);
    EXPECT_FALSE((main->*p.object)->activeSelf());
    callMain(p.open);
    back();
    EXPECT_FALSE(main->*p.flag);
    runGame(0.5);
  }
  // The gold panel's close takes the cups variant first; the missions flag waits its turn.
  main->inGoldPanelOpen();
  main->cupsGoldOpenFlag = main->missionGoldOpenFlag = true;
  main->inGoldPanelClose();
  EXPECT_FALSE(main->cupsGoldOpenFlag);
  EXPECT_TRUE(main->missionGoldOpenFlag);
}

TEST_F(BagsAndPanels, TheGoldPanelsParkTheDummiesAndEveryCloseBringsThemHome) {
  auto* shop = game::soccer::findOn<game::shop::Customization>("MainObj");
  const eng::Vector3 home = shop->dummybluepivot->transform().position();
  main->insuffGold_formOpen();
  EXPECT_EQ(shop->dummybluepivot->transform().position(), (eng::Vector3{1000, 1000, 1000}));
  main->insuffGold_formClose();
  EXPECT_EQ(shop->dummybluepivot->transform().position(), home);
  main->missionInGoldPanelOpen();
  main->inGoldPanelClose();
  EXPECT_FALSE(main->missionGoldOpenFlag);
  EXPECT_EQ(shop->dummyredguard->transform().position(), shop->startDummyPositions[3]);
}

// The shop's dummies are drawn over the interface, but under the gold panels opened over
// the shop, so their purse shows whether or not the dummies are parked.
TEST_F(BagsAndPanels, TheGoldPanelsDrawOverTheShopsDummies) {
  auto depthOf = [](const eng::Ref<eng::GameObject>& g) {
    auto* panel = g ? g->GetComponent<eng::UIPanel>() : nullptr;
    return panel ? panel->depth : -1;
  };
  auto* menu = game::soccer::findOn<game::soccer::MainMenuScript>("MainMenuButtonsPanel");
  ASSERT_NE(menu, nullptr);
  const int page = depthOf(menu->blueCustPanel);
  ASSERT_GE(page, 0);
  ASSERT_TRUE(callMenu("onePlayerStart"));  // the shop shows its dummy
  runGame(0.5);
  main->insuffGold_formOpen();
  int figures = 0;
  for (eng::Camera* c : eng::Camera::allCameras()) {
    if (!c->drawOverUI) continue;
    ++figures;
    EXPECT_GT(c->uiOverFromDepth, page) << "the figure stands on the page";
    for (const auto* gold : {&main->clickGoldPanel, &main->insuffGoldinFormPanel})
      EXPECT_LE(c->uiOverFromDepth, depthOf(*gold)) << (*gold)->name;
  }
  EXPECT_GT(figures, 0);
}

// The awards credit at once, refresh the shop's gold labels when the last coin leaves, and
// a level's rise in the soccer game pays its gold.
TEST_F(BagsAndPanels, AwardsCreditAtOnceAndALevelRisePaysItsGold) {
  auto* shop = game::soccer::findOn<game::shop::Customization>("MainObj");
  ASSERT_FALSE(shop->goldBarLabels.empty());
  main->GoldVer(70, {}, {}, 0);
  EXPECT_EQ(gold(), 70);
  runGame(0.6);
  EXPECT_EQ(shop->goldBarLabels[0]->GetComponent<eng::UILabel>()->text(), "70");
  eng::Prefs::SetInt(key::sonLevelDegeri, 3);
  eng::Prefs::SetFloat(key::sonXpDegeri, 0.9f);
  main->XpVer(0.2f, {}, 3);
  EXPECT_EQ(eng::Prefs::GetInt(key::sonLevelDegeri), 4);
  EXPECT_NEAR(eng::Prefs::GetFloat(key::sonXpDegeri), 0.1f, 1e-4f);
  EXPECT_EQ(gold(), 70 + 300);
  runGame(6);
  EXPECT_EQ(gold(), 70 + 300);
}

// A jersey above the player's level asks for the level in the soccer game's level panel.
TEST_F(BagsAndPanels, TheShopAsksTheSoccerPanelsForLevelAndGold) {
  auto* shop = game::soccer::findOn<game::shop::Customization>("MainObj");
  callMenu("onePlayerStart");
  const int item = 12;  // locked at the first run and above level 1
  eng::Prefs::SetInt("sira_bluepivot2", item);
  shop->buy(0);
  EXPECT_TRUE(main->clickLevelPanelFlag);
  EXPECT_NE(eng::GameObject::Find("levelNeededLabel")->GetComponent<eng::UILabel>()->text().find("LEVEL"),
            std::string::npos);
  callMain("clickLevelPanelClose");
  eng::Prefs::SetInt(key::sonLevelDegeri, 99);
  shop->buy(0);
  EXPECT_TRUE(main->insufficientGoldFormOpenFlag);
  EXPECT_EQ(gold(), 0);
  // The back key closes the shop on the way to a match, and the menu comes back.
  main->insuffGold_formClose();
  back();
  runGame(0.6);
  EXPECT_FALSE(main->redCostimizeEnable);
  EXPECT_FALSE(menu().blueCustPanel->activeSelf());
  EXPECT_FALSE(menu()._1playerStartButton->activeSelf());
}

}  // namespace soccer_test

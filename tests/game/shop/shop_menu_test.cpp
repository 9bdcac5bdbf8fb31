// The shop in the menu scene, reached the ways a player reaches it: after the player count on
// the way to a match, and directly; closed back to the player count or to nowhere; and the
// match started wearing only what was bought.
#include <gtest/gtest.h>

#include "game/shop/customization.h"
#include "game/shop/hat_shop.h"
#include "tests/game/menu/menu_fixture.h"

namespace {

namespace shop = game::shop;

class ShopInMenu : public menutest::MenuSceneTest {
 protected:
  void SetUp() override {
    start([](eng::PrefsStore& s) {
      s.setInt("spcToCustNumExecuteFirstTimeClick_v196", 1);  // the hats tutorial was seen
      s.setInt("inFirstLanguageSelected", 1);
    });
  }
  template <class Page> Page& page() { return *find("Scene")->GetComponent<Page>(); }
  static bool active(const eng::Ref<eng::GameObject>& g) { return g && g->activeInHierarchy(); }
  void launchToShop() {
    mc().startGameFULL();
    mc().SelectPlayerCount("2");
    runGame(0.4);
  }
};

TEST_F(ShopInMenu, AMatchLaunchStartsWearingOnlyWhatWasBought) {
  store().setString("gameType", "Sumos");
  store().setInt("currentGold_", 1000);
  store().setInt("sonLevelDegeri", 5);
  launchToShop();
  shop::Customization& jerseys = page<shop::Customization>();
  ASSERT_TRUE(active(jerseys.customizeMainPanelObj));
  EXPECT_EQ(jerseys.currentStartStatus, "1");
  EXPECT_TRUE(mc().blueCostimizeEnable);
  EXPECT_TRUE(active(jerseys.dummybluepivot));
  EXPECT_TRUE(active(jerseys._1playerStartButton));

  // Player 1 buys jersey 2, then stops on the locked jersey 3 and leaves the tab.
  jerseys.browseRight(0);
  jerseys.browseRight(0);
  EXPECT_FALSE(active(jerseys._1playerStartButton)) << "a locked jersey hides the start";
  jerseys.buy(0);
  EXPECT_EQ(store().getInt("sira_bluepivot"), 2);
  EXPECT_EQ(store().getInt("currentGold_"), 1000 - jerseys.formaFiyatListesiGoldint[2]);
  jerseys.browseRight(0);
  jerseys.selectTab(1);
  EXPECT_EQ(store().getInt("sira_bluepivot2"), 2) << "the locked jersey is put back";

  // On the hat page player 2 stops on a locked hat and the match starts from there.
  mc().spcToCustNumExecute_2();
  runGame(0.1);
  shop::Customization_2& hats = page<shop::Customization_2>();
  ASSERT_TRUE(active(hats.customizeMainPanelObj));
  hats.selectTab(1);
  hats.browseRight(1);
  mc().startGameFULL3();
  EXPECT_EQ(store().getInt("sira2_blueguard"), 0) << "a hat not bought is never worn";
  EXPECT_EQ(store().getInt("sira_bluepivot"), 2);
  EXPECT_EQ(store().getInt("isMultiplayer_"), 0);
  runGame(0.2);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Sumos");
}

TEST_F(ShopInMenu, ClosingOnTheWayToAMatchReopensThePlayerCountAndADirectVisitEndsThere) {
  launchToShop();
  EXPECT_FALSE(mc().playerCountPanelOpenFlag);
  mc().closeOpenShopPage();
  runGame(0.4);
  EXPECT_TRUE(mc().playerCountPanelOpenFlag);
  EXPECT_FALSE(active(page<shop::Customization>().customizeMainPanelObj));

  mc().PlayerCountPanelClose();
  runGame(0.4);
  mc().spcToCustNumExecute();
  runGame(0.1);
  shop::Customization& jerseys = page<shop::Customization>();
  EXPECT_TRUE(active(jerseys.custLabel_DoneCust)) << "the start button reads done";
  EXPECT_FALSE(active(jerseys.startNormalLabel));
  mc().startGameFULL2();  // done: only closes
  runGame(0.4);
  EXPECT_FALSE(mc().playerCountPanelOpenFlag);
  EXPECT_FALSE(mc().blueCostimizeEnable);
  EXPECT_EQ(eng::SceneManager::GetActiveScene().name, "Menu");
}

}  // namespace

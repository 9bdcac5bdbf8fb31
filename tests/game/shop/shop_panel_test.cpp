// The shop panel as the menu scene gets it: every field of the four pages set, the item
// tables as long as the items, the controls bound to the right component and method, and the
// dummies wearing what the pages show.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/media/camera.h"
#include "engine/media/renderers.h"
#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "tests/game/shop/shop_fixture.h"

namespace {

using game::shop::ShopPage;
namespace shop = game::shop;

// Checks the four shop pages of the loaded menu scene by reading their fields, by comparing which
// component and method each control is bound to, and by opening the hat page to see what it
// displays. Clicks are never simulated: clicks() turns a button's bindings into name pairs, and
// call() builds the expected ones. Tests that depend on a stored choice write it with set() before
// load() or openCustomize(), because the page shows what was stored by then.
class ShopPanel : public shoptest::ShopTest {
 protected:
  // The order matters: the item count test walks this list in step with its own table of expected
  // counts.
  std::vector<ShopPage*> pages() {
    return {&jerseys(), &hats(), &page<shop::Customization_3>(), &page<shop::Customization_4>()};
  }
  // The (component class, method) pairs a control's click calls.
  static std::vector<std::pair<std::string, std::string>> clicks(const eng::Ref<eng::GameObject>& g) {
    std::vector<std::pair<std::string, std::string>> out;
    // A null object or one without a button gives an empty list, so the comparison in the test
    // fails instead of dereferencing null.
    auto* b = g ? g->GetComponent<eng::UIButton>() : nullptr;
    if (!b) return out;
    for (const eng::UIEventBinding& e : b->onClick.bindings())
      out.emplace_back(e.target ? e.target->className() : "<gone>", e.method);
    return out;
  }
  static std::pair<std::string, std::string> call(std::string cls, std::string method) { return {cls, method}; }
};

TEST_F(ShopPanel, EveryPageHasItsControlsAndTablesAsLongAsItsItems) {
  // Expected counts in the order of pages(): 40 for the jerseys, 20 for the hats and 13 for each
  // of the last two pages.
  const int items[] = {40, 20, 13, 13};
  int i = 0;
  for (ShopPage* p : pages()) {
    SCOPED_TRACE(p->className());
    EXPECT_EQ(p->customizeRange, items[i++]);
    EXPECT_EQ(p->formaFiyatListesiGoldint.size(), static_cast<size_t>(p->customizeRange));
    EXPECT_EQ(p->formaFiyatListesiGold.size(), static_cast<size_t>(p->customizeRange));
    EXPECT_EQ(p->levelLockList.size(), static_cast<size_t>(p->customizeRange));
    EXPECT_EQ(p->formaFiyatListesiGoldint[0], 0) << "item 0 is free";
    for (int s = 0; s < 4; ++s) {
      // Each of the four slots must have all six of its controls; the slot index is printed
      // because the combined check cannot say which slot failed.
      shop::SlotControls c = p->slotControls(s);
      EXPECT_TRUE(c.buyButton && c.priceLabel && c.counter && c.arrows && c.tab && c.preview) << s;
    }
    EXPECT_TRUE(p->customizeMainPanelObj && p->BackgroundBlue && p->_1playerStartButton && p->levelLockObj);
    EXPECT_TRUE(p->startNormalLabel && p->startChampionshipLabel && p->startTournamentLabel && p->custLabel_DoneCust);
    EXPECT_EQ(p->playerLocalCustObjs.size(), 4u);
    EXPECT_EQ(p->playerNamesInputObj.size(), 4u);
    EXPECT_EQ(p->playerBotNamesInputObj.size(), 3u);
    EXPECT_EQ(p->custBgColors.size(), 4u);
    EXPECT_EQ(p->m.get(), menu);
  }
  // The hat page's objects serve the 13-hat pages too.
  EXPECT_EQ(page<shop::Customization_3>().customizeMainPanelObj, hats().customizeMainPanelObj);
  // Without this the equality above would also hold if all the pages shared a single panel.
  EXPECT_NE(jerseys().customizeMainPanelObj, hats().customizeMainPanelObj);
}

TEST_F(ShopPanel, JerseysAreTheTeamKitsAndTheSharedDesignsOnEveryColour) {
  shop::Customization& j = jerseys();
  ASSERT_EQ(j.Blue_formalar.size(), 40u);
  for (const auto& kits : {j.Blue_formalar, j.Red_formalar, j.Green_formalar, j.Yellow_formalar}) {
    ASSERT_EQ(kits.size(), 40u);
    for (const auto& kit : kits) EXPECT_TRUE(kit);
  }
  // Index 0 is the colour's own kit, so red and blue differ there, while index 17 stands for the
  // shared designs, where green and blue hold the same object.
  EXPECT_EQ(j.Red_formalar[0], j.Red_forma1);
  EXPECT_EQ(j.Yellow_formalar[0], j.Yellow_forma1);
  EXPECT_NE(j.Red_formalar[0], j.Blue_formalar[0]);
  EXPECT_EQ(j.Green_formalar[17], j.Blue_formalar[17]);
  for (const eng::Ref<eng::GameObject>* model : {&j.dummybluepivot_, &j.dummyredguard_2}) {
    ASSERT_TRUE(*model);
    eng::Transform* body = (*model)->transform().Find("Base_mesh");
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->gameObject().GetComponent<eng::SkinnedMeshRenderer>(), nullptr);
  }
}

TEST_F(ShopPanel, EachHatSetShowsExactlyTheCommittedHat) {
  set("sira2_blueguard", 6);
  // The choice is stored before this load, so the pages start with hat 6 already chosen.
  load();
  for (const auto* set : {&hats().Red_formalar, &hats().Red_formalar_1}) {
    ASSERT_EQ(set->size(), 20u);
    // Every index is checked, not just 6, so a second hat left visible fails as well.
    for (size_t k = 0; k < set->size(); ++k) EXPECT_EQ(active((*set)[k]), k == 6) << k;
  }
  EXPECT_EQ(page<shop::Customization_4>().Red_formalar.size(), 13u);
  // The 13-hat page points at the hat page's own objects, so showing or hiding one there changes
  // it for both pages.
  EXPECT_EQ(page<shop::Customization_4>().Red_formalar[6], hats().Red_formalar[6]);
  // Hat 0 is no hat; every other hat has something to show.
  EXPECT_EQ(hats().Blue_formalar[0]->GetComponentInChildren<eng::MeshRenderer>(true), nullptr);
  EXPECT_NE(hats().Blue_formalar[19]->GetComponentInChildren<eng::MeshRenderer>(true), nullptr);
}

TEST_F(ShopPanel, ControlsCallTheirPageAndTheMenu) {
  using Calls = std::vector<std::pair<std::string, std::string>>;
  // The whole list is compared, so an extra or repeated binding fails just like a wrong one.
  EXPECT_EQ(clicks(jerseys().BUYCURRENTFORMredpivot), (Calls{call("Customization", "BuyFormredpivot")}));
  EXPECT_EQ(clicks(hats().blueguardTab), (Calls{call("Customization_2", "blueguard")}));
  // Both pages have a start button under the same field name, but each calls its own menu method,
  // FULL2 from the jerseys and FULL3 from the hats.
  EXPECT_EQ(clicks(jerseys()._1playerStartButton), (Calls{call("MenuController", "startGameFULL2")}));
  EXPECT_EQ(clicks(hats()._1playerStartButton), (Calls{call("MenuController", "startGameFULL3")}));
  eng::Transform* right = hats().redguardChangeArrows->transform().Find("Right");
  ASSERT_NE(right, nullptr);
  EXPECT_EQ(clicks(&right->gameObject()), (Calls{call("Customization_2", "redguardRight")}));

  // The type buttons switch pages through the menu.
  jerseys().customizeMainPanelObj->SetActive(true);
  const char* forms[] = {"customizationTypebutton_Forms_1", "customizationTypebutton_Hats_1",
                         "customizationTypebutton_Shoes_1", "customizationTypebutton_Gloves_1"};
  for (int t = 0; t < 4; ++t) {
    eng::GameObject* b = eng::GameObject::Find(forms[t]);
    ASSERT_NE(b, nullptr) << forms[t];
    // The methods count from 1 in the order of the names above: the Forms button at t = 0 must
    // call spcToCustNumExecute_1 and the Gloves button at t = 3 spcToCustNumExecute_4.
    EXPECT_EQ(clicks(b), (Calls{call("MenuController", "spcToCustNumExecute_" + std::to_string(t + 1))}));
    eng::Transform* sprite = b->transform().Find("Sprite");
    ASSERT_NE(sprite, nullptr);
    EXPECT_NE(sprite->gameObject().GetComponent<eng::TweenRotation>(), nullptr);
  }
}

TEST_F(ShopPanel, OnlyTheOpenTabsDummyAndItsCameraShowOverThePage) {
  set("sira_customizePanel", 1);
  hats().customizeMainPanelObj->SetActive(true);
  hats().openCustomize();
  int cameras = 0;
  for (eng::Camera* c : eng::Camera::allCameras())
    if (c->drawOverUI) {
      ++cameras;
      EXPECT_EQ(c->gameObject().parentObject(), hats().dummyblueguard.get());
    }
  // The parent check in the loop passes when no camera is found, so the count proves that exactly
  // one draws over the page.
  EXPECT_EQ(cameras, 1);
  hats().closeCustomize();
  int left = 0;
  for (eng::Camera* c : eng::Camera::allCameras()) left += c->drawOverUI ? 1 : 0;
  EXPECT_EQ(left, 0);
}

// The frames behind the tabs: only the open tab's shows round it, whoever else plays; the others
// stay behind their tabs.
TEST_F(ShopPanel, OnlyTheOpenTabsFrameShowsRoundItsTab) {
  // Runs all 16 pairs of player count and open tab, including tabs beyond the number of players.
  for (int players = 1; players <= 4; ++players)
    for (int open = 0; open < 4; ++open) {
      SCOPED_TRACE(testing::Message() << players << " players, tab " << open + 1);
      menu->playerCount = players;
      set("sira_customizePanel", open);
      hats().customizeMainPanelObj->SetActive(true);
      hats().openCustomize();
      const std::array<eng::Ref<eng::GameObject>, 4> tabs = {hats().bluepivotTab, hats().blueguardTab,
                                                             hats().redpivotTab, hats().redguardTab};
      int shown = 0;
      for (size_t i = 0; i < 4; ++i) {
        eng::GameObject* frame = hats().playerLocalCustObjs[i].get();
        // A missing or hidden frame counts as not showing; if it belongs to the open tab, the
        // total after the loop catches it.
        if (!frame || !frame->activeInHierarchy() || !tabs[i]) continue;
        const auto* fs = frame->GetComponent<eng::UISprite>();
        const auto* ts = tabs[i]->GetComponent<eng::UISprite>();
        const float scale = frame->transform().localScale().x;
        // A frame shows round its tab when its scaled width or height exceeds the tab's by more
        // than one unit. With a tab 100 wide, a frame 90 wide at scale 1.2 measures 108 and shows,
        // while at scale 1 it stays hidden behind the tab.
        const bool round = fs->width * scale > ts->width + 1 || fs->height * scale > ts->height + 1;
        shown += round;
        EXPECT_EQ(round, static_cast<int>(i) == open) << "frame " << i + 1;
      }
      // The open tab counts from 0: with two players, tab 1 shows one frame, but tab 2 belongs to
      // nobody playing and shows none.
      EXPECT_EQ(shown, open < players ? 1 : 0);
      hats().closeCustomize();
      // Lets the closing run before the next pair opens the page again.
      wait(0.5);
    }
}

}  // namespace

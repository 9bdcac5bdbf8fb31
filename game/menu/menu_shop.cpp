// The menu's side of the shop: opening it on the way to a match or directly, switching its
// four type tabs, and the one-time hats tutorial with its slideshow.
#include <array>
#include <string>

#include "game/core/players.h"
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/menu/sibling_calls.h"
#include "game/shop/shop_page.h"

namespace game::menu {

namespace {

constexpr float kShopOpenDelay = 0.3f;
constexpr float kShopPanelFade = 0.1f;
constexpr float kTutorialFade = 0.1f;
constexpr float kSlideSeconds = 2.0f;
constexpr int kSlides = 4;

enum class Copy { JerseysThenHats, HatsOnly };

// Copies the committed picks into their browsing twins, player by player.
void copyCommittedPicks(Copy what) {
  if (what == Copy::JerseysThenHats)
    for (const key::ShopSlotKeys& slot : key::shopSlots)
      eng::Prefs::SetInt(slot.jerseyBrowsed, eng::Prefs::GetInt(slot.jersey));
  for (const key::ShopSlotKeys& slot : key::shopSlots)
    eng::Prefs::SetInt(slot.hatBrowsed, eng::Prefs::GetInt(slot.hat));
}

// The tab k (1-4) opens shop type k - 1; types 1 to 3 all open the hat shop.
constexpr std::array<std::string_view, 4> kTabShops = {kJerseyShop, kHatShop, kHatShop, kHatShop};

}  // namespace

// ---- the common core of every opener ------------------------------------------------------------

void MenuController::openShop(std::string_view shop, bool withJerseys) {
  game::shop::ShopPage* page = nullptr;
  for (game::shop::ShopPage* p : GetComponents<game::shop::ShopPage>())
    if (p->className() == shop) page = p;
  if (page) page->currentStartStatus = "1";
  eng::Prefs::SetInt(key::sira_customizePanel, 0);
  copyCommittedPicks(withJerseys ? Copy::JerseysThenHats : Copy::HatsOnly);
  if (page) {
    setActive(page->customizeMainPanelObj, true);
    fadeTo(page->customizeMainPanelObj, 1, kShopPanelFade);
  }
  callSibling(*this, shop, "openCustomize");
}

eng::Routine MenuController::spcToCustNum() {
  eng::Prefs::SetInt(key::customizationType, 0);
  co_await eng::Wait(kShopOpenDelay);
  eng::Prefs::SetInt(key::isMultiplayer_, 0);
  openShop(kJerseyShop, true);
}

eng::Routine MenuController::spcToCustNumForDirectCust() {
  openShop(kJerseyShop, true);
  co_await eng::NextFrame();
}

eng::Routine MenuController::directCustTab(int tab) {
  openShop(kTabShops[static_cast<size_t>(tab - 1)], false);
  co_await eng::NextFrame();
}
eng::Routine MenuController::spcToCustNumForDirectCust_1() { return directCustTab(1); }
eng::Routine MenuController::spcToCustNumForDirectCust_2() { return directCustTab(2); }
eng::Routine MenuController::spcToCustNumForDirectCust_3() { return directCustTab(3); }
eng::Routine MenuController::spcToCustNumForDirectCust_4() { return directCustTab(4); }

// ---- the direct opening and the type tabs ------------------------------------------------------

void MenuController::spcToCustNumExecute() {
  int shown = eng::Prefs::GetInt(key::spcToCustNumExecuteFirstTimeClick_v196);
  if (shown == 0) {
    tutorialHatsCustPanelIn();
    StartCoroutine("tutorialHatsPanelNum");
    eng::Prefs::SetInt(key::spcToCustNumExecuteFirstTimeClick_v196, 1);
  } else if (shown == 1) {
    eng::Prefs::SetInt(key::customizeInputMode, 1);
    eng::Prefs::SetInt(key::customizationType, 0);
    StartCoroutine("spcToCustNumForDirectCust");
  }
}

void MenuController::switchShopTab(int tab) {
  if (tab == 2 && eng::Prefs::GetInt(key::customizationType_1Tutorial) == 0)
    eng::Prefs::SetInt(key::customizationType_1Tutorial, 1);
  closeOpenShopPage();
  eng::Prefs::SetInt(key::customizationType, tab - 1);
  StartCoroutine("spcToCustNumForDirectCust_" + std::to_string(tab));
}
void MenuController::spcToCustNumExecute_1() { switchShopTab(1); }
void MenuController::spcToCustNumExecute_2() { switchShopTab(2); }
void MenuController::spcToCustNumExecute_3() { switchShopTab(3); }
void MenuController::spcToCustNumExecute_4() { switchShopTab(4); }

// ---- what the shop pages ask of the menu --------------------------------------------------------

void MenuController::shopOpening(game::shop::ShopPage& page) {
  if (page.rules().botTicksOnOpen) checkBotModeStatus_2();
  page.checkCustTypeButtons();
}

// A page closed on the way to a match leads on: in a tournament to the bracket, whichever page
// it was (the player count would start the bracket's match with another count), else to the
// player count; opened directly, nowhere.
void MenuController::shopClosed(game::shop::ShopPage& page) {
  if (eng::Prefs::GetInt(key::customizeInputMode) != 0) return;
  if (eng::Prefs::GetInt(key::tournamentMode) == 1) {
    // The bracket screen belongs to the tournament's part of the menu on this object.
    bool opened = false;
    for (eng::Behaviour* b : GetComponents<eng::Behaviour>()) opened |= b->CallByName("FixturStarting");
    if (!opened) eng::Log::warning(eng::describe(*this) + ": nothing on its object opens the bracket (FixturStarting)");
    return;
  }
  if (eng::Prefs::GetInt(key::customizationType) != page.rules().type) return;
  PlayerCountPanelOpen();
}

// ---- the hats tutorial ------------------------------------------------------------------------------

void MenuController::tutorialHatsCustPanelIn() {
  eng::Log::info("tutorialHatsCustPanelIn");
  openPanel(tutorialHatsPanel, tutorialHatsCustOpenFlag, kTutorialFade, "tutorialHatsPanel");
}

void MenuController::tutorialHatsCustPanelOut() {
  eng::Log::info("tutorialHatsCustPanelOut");
  closePanel(tutorialHatsPanel, tutorialHatsCustOpenFlag, kTutorialFade, "tutorialHatsPanel");
  spcToCustNumExecute();
}

// The slideshow cycles for as long as the menu lives; one routine loops instead of restarting.
eng::Routine MenuController::tutorialHatsPanelNum() {
  if (tutorialHatsPanelHats.size() < static_cast<size_t>(kSlides)) {
    eng::Log::warning("MenuController: the hats tutorial needs four pictures");
    co_return;
  }
  for (;;)
    for (int i = 0; i < kSlides; ++i) {
      setActive(tutorialHatsPanelHats[static_cast<size_t>((i + kSlides - 1) % kSlides)], false);
      setActive(tutorialHatsPanelHats[static_cast<size_t>(i)], true);
      co_await eng::Wait(kSlideSeconds);
    }
}

}  // namespace game::menu

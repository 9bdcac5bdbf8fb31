// One shop page mechanism for the four shop components: per slot a committed and a browsing
// pick in the store, browse steps with wrap-around, lock tables mirrored in the store, the
// level-then-gold purchase that opens an item for every slot, the lock check on leaving a
// slot, and the panel with its captions, type buttons, slot tabs, previews and closes.
// What sets the pages apart (item family, counts, flags, scales, hand-off) is PageRules;
// how an item is shown (a painted kit, an activated hat) is the derived class's.
//
// Per-slot operations are registered under the slot word (bluepivot, blueguard, redpivot,
// redguard): tab `bluepivot`, `bluepivotRight`, `bluepivotLeft`, `BuyFormbluepivot`,
// `bluepivot_StatusBuy` (unlock the committed pick), `bluepivotStart` (slot refresh),
// `sirabluepivot` (committed refresh) and `sirabluepivot2` (browsing counter).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/eng.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"
#include "game/shop/shop_data.h"

namespace eng {
class UILabel;
class UISprite;
}  // namespace eng

namespace game {
class MenuHost;
}

namespace game::shop {

using ObjRef = eng::Ref<eng::GameObject>;
using LabelRef = eng::Ref<eng::UILabel>;

// ---- what tells the pages apart ----
struct PageRules {
  int type;  // the "customizationType" this page closes and commits for
  PickFamily picks;
  LockFamily locks;
  std::array<std::string_view, 4> typeButtons;  // Forms, Hats, Shoes, Gloves
  float typeButtonScale, typeButtonHighlight;
  float tabHighlight;       // the open slot's preview frame
  bool levelGate;           // purchases need the level; the badge shows a missing one
  bool botTicksOnOpen;      // the menu's bot-difficulty ticks follow the player count
  bool logsOpening;         // "Cs Open Cust Status : " and the championship mode
  bool tournamentCaption;   // a tournament launch shows `startTournamentLabel`
  int onePlayerPreviews;    // preview frames shown with one player (1, or all 4)
};

// The rules of the page that serves "customizationType" 0 to 3 (jerseys, hats, the two
// 13-hat pages).
const PageRules& pageRules(int type);

// ---- one slot's controls, as the scene sets them ----
struct SlotControls {
  ObjRef& buyButton;     // BUYCURRENTFORM<slot>
  LabelRef& priceLabel;  // priceBUYCURRENTFORM<slot>
  LabelRef& counter;     // <slot>_Counterform
  ObjRef& arrows;        // <slot>ChangeArrows
  ObjRef& tab;           // <slot>Tab
  ObjRef& preview;       // dummy<slot>: shown only while its tab is open
};

class ShopPage : public eng::Behaviour {
 public:
  // ---- items, set in the scene ----
  int customizeRange = 0;  // taken from the first colour's item set when the scene loads
  std::vector<int> levelLockList;
  std::vector<std::string> formaFiyatListesiGold;  // price texts of the BUY button
  std::vector<int> formaFiyatListesiGoldint;       // prices charged

  // ---- per-slot controls (slotControls() gives them by slot) ----
  ObjRef BUYCURRENTFORMbluepivot, BUYCURRENTFORMblueguard, BUYCURRENTFORMredpivot, BUYCURRENTFORMredguard;
  LabelRef priceBUYCURRENTFORMbluepivot, priceBUYCURRENTFORMblueguard, priceBUYCURRENTFORMredpivot,
      priceBUYCURRENTFORMredguard;
  LabelRef bluepivot_Counterform, blueguard_Counterform, redpivot_Counterform, redguard_Counterform;
  ObjRef bluepivotChangeArrows, blueguardChangeArrows, redpivotChangeArrows, redguardChangeArrows;
  ObjRef bluepivotTab, blueguardTab, redpivotTab, redguardTab;
  ObjRef dummybluepivot, dummyblueguard, dummyredpivot, dummyredguard;

  // ---- the panel ----
  ObjRef customizeMainPanelObj;
  eng::Ref<eng::UISprite> BackgroundBlue;
  std::vector<eng::Color> custBgColors;  // one per slot
  ObjRef _1playerStartButton;
  LabelRef levelLockObj;  // the level badge
  std::vector<ObjRef> playerLocalCustObjs, playerNamesInputObj, playerBotNamesInputObj;
  ObjRef startNormalLabel, startChampionshipLabel, startTournamentLabel, custLabel_DoneCust;
  eng::AnimationCurve easeCurveIn, easeCurveOut;  // the "BlueCustomizePanel" slide

  // ---- state ----
  eng::Ref<game::MenuHost> m;  // the scene's controller on this object
  std::string currentStartStatus;  // "1": the start button may show
  eng::TweenHandle t1, t2;         // the badge's scale and colour tweens
  float standartLevelLockObjAnimTime = 0.15f;
  eng::Vector3 standartLevelLockObjScale{1.292364f, 1.292364f, 1.292364f};

  static void registerMethods(eng::MethodTable& t);
  // The by-name forms of the per-slot operations.
  template <void (ShopPage::*Op)(int), int Slot>
  void bySlot() {
    (this->*Op)(Slot);
  }
  const PageRules& rules() const { return *rules_; }
  SlotControls slotControls(int slot);

  // ---- lifecycle ----
  void Awake() override;
  void Start() override;

  // ---- per slot (slot 0 to 3) ----
  void selectTab(int slot);
  void browseRight(int slot);
  void browseLeft(int slot);
  void buy(int slot);
  void unlockCommitted(int slot);
  void slotRefresh(int slot);
  void committedRefresh(int slot);
  void browsingCounter(int slot);
  // Locked for this page: a pick outside the page's lock keys is locked too.
  bool isLocked(int slot, int item) const;

  // ---- all slots ----
  void formakontrol();
  void closeCustomizeStartGame();
  void externalLockerControl();

  // ---- the panel ----
  void openCustomize();
  void checkCustTypeButtons();
  void closeCustomize();
  void successcloseCustomize();
  void BlueCustomPanelIn();
  void BlueCustomPanelOut();
  // Whether this page (or one showing the same panel) is open.
  bool isOpen() const { return open_; }

  // ---- bound by older scenes, they do nothing ----
  void RedCustomPanelIn() {}
  void RedCustomPanelOut() {}
  void randomCustFormsNormal() {}
  void randomCustFormsMulti() {}
  void randomCustFormsTournament() {}
  virtual void foundOppForms(int) {}

 protected:
  explicit ShopPage(const PageRules& rules) : rules_(&rules) {}

  // ---- what the item family shows and keeps ----
  virtual int itemSetLength() const = 0;
  virtual const std::vector<bool>& lockTableOf(int slot) const = 0;
  virtual void showBrowsing(int slot, int item) = 0;
  virtual void showCommitted(int slot, int item) = 0;
  // After the committed picks changed in the store.
  virtual void committedPicksChanged() {}
  // Component creation, after `m` and `customizeRange`.
  virtual void prepareItems() {}

  // ---- routines ----
  eng::Routine setet();
  eng::Routine closeCustomizenum();
  eng::Routine successCloseCustomizenum();
  eng::Routine panelDeaktif(ObjRef panel);

 private:
  // Reverts every locked browsing pick and commits every open one; true if one was open.
  bool settlePicks();
  void refreshAllSlots();
  std::vector<bool>& lockTable(int slot) { return const_cast<std::vector<bool>&>(lockTableOf(slot)); }
  void showBrowsingStep(int slot, int item);
  void showCaption();
  const ObjRef* nameInputOf(int slot, int playerCount) const;
  void hidePanelContents();
  void slidePanel(bool in);
  void showBuyButtonFor(int slot);  // -1: none
  void applyStartButtonRule();
  // The badge when the slot's item is locked above the player's level, else hidden.
  void showLevelBadge(int slot, int item);
  void runBadgeAnimation();
  void showOnlyCaption(const ObjRef* shown);
  void handOff();
  int requiredLevel(int item) const;
  // Logs what could not be done for want of the menu controller or of scene data.
  void refuse(const std::string& what) const;
  // Open marks of every page on this object that shows the same panel.
  void markPanelClosed();
  bool panelShownAgain() const;
  bool anyPageOpen() const;
  void clearLockEverywhere(int item);

  const PageRules* rules_;
  bool open_ = false;
};

}  // namespace game::shop

/*
 * Runs a shop page over four player slots, each with a browsed and a committed pick in the
 * preferences store. Browsing moves the browsed pick; settlePicks then commits it if it is open or
 * throws it back if it is locked, and a purchase commits and unlocks it at once. Subclasses supply
 * the item count, the lock tables and the drawing, and PageRules holds what differs between the
 * pages. Several pages can sit on one object and share a panel, so closing checks the open_ flags
 * of them all before it hides the panel or hands control back to the menu host.
 */
#include "game/shop/shop_page.h"

#include <utility>

#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/players.h"
#include "game/core/menu_host.h"
#include "game/menu/menu_ui.h"
#include "game/progression/gold_purse.h"
#include "game/progression/level.h"

namespace game::shop {

namespace {

using menu::fadeTo;
using menu::setActive;

// Both the length of the fade and the wait before the faded panel is deactivated, so the two stay
// in step.
constexpr float kCloseFade = 0.2f;
constexpr float kCloseHandOffWait = 0.1f;
constexpr float kPanelDeactivateWait = 0.3f;
constexpr float kSlideTime = 0.35f;
constexpr eng::Vector3 kSlideInPosition{0, 10, 0};
constexpr eng::Vector3 kSlideOutPosition{0, 1200, 0};
constexpr float kPreviewScale = 3.0f;
constexpr eng::Color kTypeButtonGrey{72 / 255.0f, 72 / 255.0f, 72 / 255.0f, 1};
constexpr eng::Color kTypeButtonGreen{47 / 255.0f, 231 / 255.0f, 0, 1};
constexpr eng::Color kBadgeStart{1, 1, 1, 0};
constexpr eng::Color kBadgeRed{1, 0, 0, 1};
// "customizationType" 0 to 3 highlights Forms, Hats, Hats (never Shoes), Gloves.
constexpr std::array<int, 4> kHighlightedTypeButton = {0, 1, 1, 3};

// Scene lists may be shorter than the item range, so a lookup past the end gives null and the
// caller skips that detail.
template <class T>
const T* at(const std::vector<T>& v, int i) {
  return i >= 0 && static_cast<size_t>(i) < v.size() ? &v[static_cast<size_t>(i)] : nullptr;
}

std::string_view slotWord(int slot) { return shopSlotName(static_cast<ShopSlot>(slot)); }

// An empty component reference becomes an empty object reference, so it can be passed on without a
// check of its own.
template <class C>
ObjRef objectOf(const eng::Ref<C>& c) {
  return c ? ObjRef(&c->gameObject()) : ObjRef();
}
void setActive(const LabelRef& l, bool on) { setActive(objectOf(l), on); }

void setText(const LabelRef& l, const std::string& text) { menu::setLabel(objectOf(l), text); }

std::string levelText(int level) { return "LEVEL " + std::to_string(level); }
// Items count from 0 but are shown from 1: item 0 of 40 reads "1 / 40".
std::string counterText(int item, int range) {
  return std::to_string(item + 1) + " / " + std::to_string(range);
}

eng::Vector3 uniform(float s) { return {s, s, s}; }

int stored(std::string_view k) { return eng::Prefs::GetInt(k); }

// Expands to one registration per slot. bySlot binds the slot at compile time, so a method called
// by name needs no slot argument; the name is the prefix, the slot's word and the suffix.
template <void (ShopPage::*Op)(int)>
void registerPerSlot(eng::MethodTable& t, std::string_view prefix, std::string_view suffix) {
  [&]<int... S>(std::integer_sequence<int, S...>) {
    (t.method(std::string(prefix) + std::string(slotWord(S)) + std::string(suffix), &ShopPage::bySlot<Op, S>),
     ...);
  }(std::make_integer_sequence<int, kSlotCount>{});
}

}  // namespace

// ---- the four pages' rules ----

namespace {
constexpr std::array<std::string_view, 4> kJerseyPageTypeButtons = {
    "customizationTypebutton_Forms_1", "customizationTypebutton_Hats_1", "customizationTypebutton_Shoes_1",
    "customizationTypebutton_Gloves_1"};
// Types 1 to 3 all use this second set of buttons.
constexpr std::array<std::string_view, 4> kHatPageTypeButtons = {
    "customizationTypebutton_Forms_2", "customizationTypebutton_Hats_2", "customizationTypebutton_Shoes_2",
    "customizationTypebutton_Gloves_2"};
// Type, picks, locks, type buttons, their scale and highlight, the tab's frame; level gate, bot
// ticks, the opening's log line, tournament caption; previews for one player. The 13-hat pages
// ask for no level, have no tournament caption and show every preview.
constexpr std::array<PageRules, 4> kPageRules = {{
    {0, PickFamily::Jersey, kJerseyLocks, kJerseyPageTypeButtons, 3.860473f, 4.3f, 3.8f, true, true, true, true, 1},
    {1, PickFamily::Hat, kHatLocks, kHatPageTypeButtons, 3.860473f, 4.3f, 3.8f, true, true, false, true, 1},
    {2, PickFamily::Hat, kOlderHatLocks, kHatPageTypeButtons, 3.0f, 3.65f, 3.65f, false, false, false, false, 4},
    {3, PickFamily::Hat, kOlderHatLocks, kHatPageTypeButtons, 3.0f, 3.65f, 3.65f, false, false, false, false, 4},
}};
}  // namespace

// The type is not checked and has to be 0 to 3.
const PageRules& pageRules(int type) { return kPageRules[static_cast<size_t>(type)]; }

// ---- methods by name ---------------------------------------------------------------------------

void ShopPage::registerMethods(eng::MethodTable& t) {
  registerPerSlot<&ShopPage::selectTab>(t, "", "");
  registerPerSlot<&ShopPage::browseRight>(t, "", "Right");
  registerPerSlot<&ShopPage::browseLeft>(t, "", "Left");
  registerPerSlot<&ShopPage::buy>(t, "BuyForm", "");
  registerPerSlot<&ShopPage::unlockCommitted>(t, "", "_StatusBuy");
  registerPerSlot<&ShopPage::slotRefresh>(t, "", "Start");
  registerPerSlot<&ShopPage::committedRefresh>(t, "sira", "");
  registerPerSlot<&ShopPage::browsingCounter>(t, "sira", "2");
  t.method("formakontrol", &ShopPage::formakontrol);
  t.method("closeCustomizeStartGame", &ShopPage::closeCustomizeStartGame);
  t.method("openCustomize", &ShopPage::openCustomize);
  t.method("checkCustTypeButtons", &ShopPage::checkCustTypeButtons);
  t.method("closeCustomize", &ShopPage::closeCustomize);
  t.method("successcloseCustomize", &ShopPage::successcloseCustomize);
  t.method("BlueCustomPanelIn", &ShopPage::BlueCustomPanelIn);
  t.method("BlueCustomPanelOut", &ShopPage::BlueCustomPanelOut);
  t.method("RedCustomPanelIn", &ShopPage::RedCustomPanelIn);
  t.method("RedCustomPanelOut", &ShopPage::RedCustomPanelOut);
  t.method("randomCustFormsNormal", &ShopPage::randomCustFormsNormal);
  t.method("randomCustFormsMulti", &ShopPage::randomCustFormsMulti);
  t.method("randomCustFormsTournament", &ShopPage::randomCustFormsTournament);
  t.method("foundOppForms", &ShopPage::foundOppForms);
  // Start and BlueCustomPanelOut start these two routines by name, so the strings here and there
  // have to match.
  t.routine("setet", &ShopPage::setet);
  t.routine("panelDeaktif", &ShopPage::panelDeaktif);
}

SlotControls ShopPage::slotControls(int slot) {
  struct Members {
    ObjRef ShopPage::*buy;
    LabelRef ShopPage::*price;
    LabelRef ShopPage::*counter;
    ObjRef ShopPage::*arrows;
    ObjRef ShopPage::*tab;
    ObjRef ShopPage::*preview;
  };
  // Rows are in slot order, because the slot is the index.
  static constexpr std::array<Members, kSlotCount> kMembers = {{
      {&ShopPage::BUYCURRENTFORMbluepivot, &ShopPage::priceBUYCURRENTFORMbluepivot, &ShopPage::bluepivot_Counterform,
       &ShopPage::bluepivotChangeArrows, &ShopPage::bluepivotTab, &ShopPage::dummybluepivot},
      {&ShopPage::BUYCURRENTFORMblueguard, &ShopPage::priceBUYCURRENTFORMblueguard, &ShopPage::blueguard_Counterform,
       &ShopPage::blueguardChangeArrows, &ShopPage::blueguardTab, &ShopPage::dummyblueguard},
      {&ShopPage::BUYCURRENTFORMredpivot, &ShopPage::priceBUYCURRENTFORMredpivot, &ShopPage::redpivot_Counterform,
       &ShopPage::redpivotChangeArrows, &ShopPage::redpivotTab, &ShopPage::dummyredpivot},
      {&ShopPage::BUYCURRENTFORMredguard, &ShopPage::priceBUYCURRENTFORMredguard, &ShopPage::redguard_Counterform,
       &ShopPage::redguardChangeArrows, &ShopPage::redguardTab, &ShopPage::dummyredguard},
  }};
  const Members& mm = kMembers[static_cast<size_t>(slot)];
  return {this->*mm.buy, this->*mm.price, this->*mm.counter, this->*mm.arrows, this->*mm.tab, this->*mm.preview};
}

// ---- lifecycle -----------------------------------------------------------------------------------

void ShopPage::Awake() {
  m = GetComponent<MenuHost>();
  // The range is taken once, here. Browsing wraps at it and the counters print it, so a list that
  // changes length later is not noticed.
  customizeRange = itemSetLength();
  prepareItems();
}

void ShopPage::Start() {
  StartCoroutine("setet");
  refreshAllSlots();
}

eng::Routine ShopPage::setet() {
  // openCustomize reads this key as the tab to select, so a fresh start begins with slot 0.
  eng::Prefs::SetInt(key::sira_customizePanel, 0);
  LockTableRefs tables{};
  for (int s = 0; s < kSlotCount; ++s) tables[static_cast<size_t>(s)] = &lockTable(s);
  // The tables belong to this page but the keys may be shared with others, so each page loads its
  // own copy.
  loadLocks(rules_->locks, tables);
  co_await eng::NextFrame();
}

// ---- locks and picks ---------------------------------------------------------------------------

bool ShopPage::isLocked(int slot, int item) const {
  // Whatever has no key or no table entry counts as locked, including every item while the tables
  // are still empty. A stored hat pick of 15 is valid for the family, yet locked on a 13-hat page.
  if (item < 0 || item >= rules_->locks.count) return true;
  const std::vector<bool>& table = lockTableOf(slot);
  return static_cast<size_t>(item) >= table.size() || table[static_cast<size_t>(item)];
}

// An item without an entry in the level list needs level 0, which means no requirement.
int ShopPage::requiredLevel(int item) const {
  const int* level = at(levelLockList, item);
  return level ? *level : 0;
}

// Makes the two picks of each slot agree. With 2 committed, a browsed 7 that is locked goes back
// to 2, while a browsed 5 that is open becomes the committed pick. The result is true if at least
// one slot held an open pick.
bool ShopPage::settlePicks() {
  bool anyOpen = false;
  for (int s = 0; s < kSlotCount; ++s) {
    int b = readBrowsing(rules_->picks, s);
    if (isLocked(s, b)) {
      eng::Prefs::SetInt(browsingKey(rules_->picks, s), readCommitted(rules_->picks, s));
    } else {
      eng::Prefs::SetInt(committedKey(rules_->picks, s), b);
      anyOpen = true;
    }
  }
  return anyOpen;
}

void ShopPage::formakontrol() {
  bool anyOpen = settlePicks();
  refreshAllSlots();
  // When all four browsed picks were locked, the buy and start buttons stay as they are.
  if (!anyOpen) return;
  showBuyButtonFor(-1);
  // This only ever turns the start button on; applyStartButtonRule can also turn it off.
  if (currentStartStatus == "1") setActive(_1playerStartButton, true);
}

// Settles the stored picks and leaves every display alone.
void ShopPage::closeCustomizeStartGame() { settlePicks(); }

void ShopPage::clearLockEverywhere(int item) {
  for (ShopPage* page : GetComponents<ShopPage>()) {
    // Pages with the same stem read the same stored keys but hold separate tables, so a hat bought
    // on one must be opened in the others too. Hat 15 skips the 13-hat pages, which have no key
    // for it.
    if (page->rules_->locks.stem != rules_->locks.stem || item >= page->rules_->locks.count) continue;
    for (int s = 0; s < kSlotCount; ++s) {
      std::vector<bool>& table = page->lockTable(s);
      if (static_cast<size_t>(item) < table.size()) table[static_cast<size_t>(item)] = false;
    }
  }
}

// Opens the slot's committed item for all four slots, not just this one. The caller has to commit
// the item first, since the pick is read back from the store.
void ShopPage::unlockCommitted(int slot) {
  int c = readCommitted(rules_->picks, slot);
  // Stops before the tables when nothing was stored, so memory and store do not drift apart.
  if (!unlockStored(rules_->locks, c)) return;
  clearLockEverywhere(c);
}

// ---- displays --------------------------------------------------------------------------------------

void ShopPage::refreshAllSlots() {
  committedPicksChanged();
  for (int s = 0; s < kSlotCount; ++s) slotRefresh(s);
}

// The page has one level badge for all slots, so after refreshAllSlots it shows the result for
// slot 3, the last one done.
void ShopPage::slotRefresh(int slot) {
  committedRefresh(slot);
  if (rules_->levelGate) showLevelBadge(slot, readBrowsing(rules_->picks, slot));
}

void ShopPage::committedRefresh(int slot) {
  int c = readCommitted(rules_->picks, slot);
  showCommitted(slot, c);
  // A committed pick beyond this page's items leaves the counter untouched: hat 15 on a 13-hat
  // page would otherwise read "16 / 13".
  if (c < rules_->locks.count) setText(slotControls(slot).counter, counterText(c, customizeRange));
}

void ShopPage::browsingCounter(int slot) {
  int b = readBrowsing(rules_->picks, slot);
  if (b < rules_->locks.count) setText(slotControls(slot).counter, counterText(b, customizeRange));
}

// At most one buy button shows; -1 matches no slot and hides all four.
void ShopPage::showBuyButtonFor(int slot) {
  for (int s = 0; s < kSlotCount; ++s) setActive(slotControls(s).buyButton, s == slot);
}

void ShopPage::applyStartButtonRule() { setActive(_1playerStartButton, currentStartStatus == "1"); }

void ShopPage::showLevelBadge(int slot, int item) {
  int need = requiredLevel(item);
  // The badge needs both a locked item and too low a level. With 5 required, a player at level 3
  // sees "LEVEL 5", and one at level 5 sees no badge.
  if (!isLocked(slot, item) || progression::storedLevel() >= need) {
    setActive(levelLockObj, false);
    return;
  }
  setActive(levelLockObj, true);
  runBadgeAnimation();
  setText(levelLockObj, levelText(need));
}

void ShopPage::runBadgeAnimation() {
  if (!levelLockObj) return;
  // Quick browsing restarts the animation before the last one ends; without these kills the old
  // and new tweens would both drive the same label.
  t1.kill();
  t2.kill();
  eng::UILabel* label = levelLockObj.get();
  // The label starts at twice its size and transparent, shrinks to its standard scale in one
  // animation time, and takes twice that to turn red.
  label->transform().setLocalScale(standartLevelLockObjScale * 2.0f);
  label->color = kBadgeStart;
  // The lambdas hold a bare pointer to the label, so the tween is linked to it.
  t2 = eng::Tween::to([label] { return label->color; }, [label](eng::Color c) { label->color = c; }, kBadgeRed,
                      standartLevelLockObjAnimTime * 2.0f)
           .linkTo(*label);
  t1 = eng::Tween::scale(label->transform(), standartLevelLockObjScale, standartLevelLockObjAnimTime)
           .setEase(eng::Ease::Linear);
}

// ---- browsing --------------------------------------------------------------------------------------

void ShopPage::browseRight(int slot) {
  if (customizeRange <= 0) return refuse("browsing: the scene gave no items");
  int b = readBrowsing(rules_->picks, slot);
  // Wraps at the page's own range: of 40 items, 39 goes to 0. A pick left beyond a shorter page's
  // range also goes to 0.
  int next = b >= customizeRange - 1 ? 0 : b + 1;
  eng::Prefs::SetInt(browsingKey(rules_->picks, slot), next);
  showBrowsingStep(slot, next);
}

void ShopPage::browseLeft(int slot) {
  if (customizeRange <= 0) return refuse("browsing: the scene gave no items");
  int b = readBrowsing(rules_->picks, slot);
  // Goes from 0 to the last item. A pick beyond the range also lands there: with 13 items, 15
  // becomes 12.
  int next = b <= 0 || b >= customizeRange ? customizeRange - 1 : b - 1;
  eng::Prefs::SetInt(browsingKey(rules_->picks, slot), next);
  showBrowsingStep(slot, next);
}

// Redraws everything that depends on the browsed item. A locked item swaps the start button for
// this slot's buy button, and an open one does the reverse, so a game cannot be started from this
// button while a locked item is on show.
void ShopPage::showBrowsingStep(int slot, int b) {
  showBrowsing(slot, b);
  if (isLocked(slot, b)) {
    setActive(_1playerStartButton, false);
    showBuyButtonFor(slot);
    // An item without a price entry keeps the previous price text.
    if (const std::string* price = at(formaFiyatListesiGold, b)) setText(slotControls(slot).priceLabel, *price);
  } else {
    showBuyButtonFor(-1);
    applyStartButtonRule();
  }
  if (rules_->levelGate) showLevelBadge(slot, b);
  browsingCounter(slot);
}

void ShopPage::externalLockerControl() {
  // Each right-and-left pair puts the pick back where it was; the last pair leaves the displays.
  for (int s : {1, 0, 3, 2}) {
    // The pick returns to its place only if it was inside the range: 39 of 40 goes to 0 and back
    // to 39. Slot 2 comes last, so the buttons and the badge end up showing its state.
    browseRight(s);
    browseLeft(s);
  }
}

// ---- buying ------------------------------------------------------------------------------------------

void ShopPage::buy(int slot) {
  int b = readBrowsing(rules_->picks, slot);
  // The charge comes from this number list, while the label shows text from formaFiyatListesiGold;
  // the two have to agree entry by entry.
  const int* price = at(formaFiyatListesiGoldint, b);
  // Only a locked item this page keeps a key for can be paid for: gold never buys nothing.
  if (!price || b >= rules_->locks.count || !isLocked(slot, b)) {
    eng::Log::warning(eng::describe(*this) + ": item " + std::to_string(b) + " of " + std::string(slotWord(slot)) +
                      " is not for sale");
    return;
  }
  // Checked before anything is charged, because the refusals and the coin effect below all go
  // through the host.
  if (!m) return refuse("the purchase: no MenuHost on its object");
  // The level is tested before the gold, so a player short of both is told about the level.
  if (rules_->levelGate && progression::storedLevel() < requiredLevel(b)) {
    m->shopNeedsLevel(requiredLevel(b));
    return;
  }
  // A purse that holds exactly the price is enough.
  if (progression::purseGold() < *price) {
    eng::Log::info("no money");
    m->inInsuffGoldPanelOpen();
    return;
  }
  eng::Log::info("buy with gold");
  if (rules_->levelGate) setActive(levelLockObj, false);
  eng::Prefs::SetInt(key::customizeUniformBoughtCount, stored(key::customizeUniformBoughtCount) + 1);
  m->CoinSpendingPlay();
  progression::spendGold(*price);
  // The commit has to come before unlockCommitted, which opens whatever item is committed. In the
  // other order the gold would be spent on the previous pick.
  eng::Prefs::SetInt(committedKey(rules_->picks, slot), b);
  unlockCommitted(slot);
  // The item is open now, so the buttons change as they do when browsing an open one. The
  // committed figure is not redrawn here; the next tab selection or close does that.
  showBuyButtonFor(-1);
  applyStartButtonRule();
}

// ---- the panel -----------------------------------------------------------------------------------------

void ShopPage::openCustomize() {
  // Tries once more in case the host was not found earlier.
  if (!m) m = GetComponent<MenuHost>();
  if (!m) return refuse("opening: no MenuHost on its object");
  m->shopOpening(*this);
  if (rules_->logsOpening) eng::Log::info("Cs Open Cust Status : " + std::to_string(stored(key::championshipMode)));
  showCaption();
  m->shopOpenChanged(true);
  // Set before the early return below, so that a close still waiting out its fade sees the panel
  // in use again and leaves it active.
  open_ = true;
  // In multiplayer the tabs and previews are left as they are.
  if (stored(key::isMultiplayer_) != 0) return;

  int first = stored(key::sira_customizePanel);
  // A stored tab outside 0 to 3 selects nothing and leaves the tabs unchanged.
  if (first >= 0 && first < kSlotCount) {
    selectTab(first);
    for (int s = 0; s < kSlotCount; ++s) setActive(slotControls(s).tab, true);
    if (first == 0) setActive(objectOf(BackgroundBlue), true);
  }
  int n = m->shopPlayerCount();
  if (n < 1 || n > kSlotCount) return;
  // A single player sees one preview on the jersey and hat pages and four on the 13-hat pages;
  // with three players the first three show.
  int shown = n == 1 ? rules_->onePlayerPreviews : n;
  for (size_t i = 0; i < playerLocalCustObjs.size(); ++i)
    setActive(playerLocalCustObjs[i], static_cast<int>(i) < shown);
}

void ShopPage::showCaption() {
  int input = stored(key::customizeInputMode);
  int champ = stored(key::championshipMode);
  const ObjRef* shown = nullptr;
  if (input == 1) {
    shown = &custLabel_DoneCust;
  } else if (input == 0) {
    // A running tournament mode wins over the championship value, on pages that have that caption.
    if (rules_->tournamentCaption && stored(key::tournamentMode) == 1) shown = &startTournamentLabel;
    else if (champ == 0) shown = &startNormalLabel;
    else if (champ == 1 || champ == 2) shown = &startChampionshipLabel;
  }
  // Any other combination of modes keeps the caption that was showing.
  if (!shown) return;
  for (const ObjRef* caption : {&startNormalLabel, &startChampionshipLabel, &startTournamentLabel, &custLabel_DoneCust})
    setActive(*caption, caption == shown);
}

void ShopPage::checkCustTypeButtons() {
  int type = stored(key::customizationType);
  // An unknown type gives -1, which matches no button, so all four go grey and take the normal
  // scale.
  int highlighted = type >= 0 && type < 4 ? kHighlightedTypeButton[static_cast<size_t>(type)] : -1;
  for (int i = 0; i < 4; ++i) {
    std::string_view name = rules_->typeButtons[static_cast<size_t>(i)];
    eng::GameObject* button = eng::GameObject::Find(name);
    if (!button) {
      eng::Log::warning(eng::describe(*this) + ": no active type button \"" + std::string(name) + "\"");
      continue;
    }
    bool on = i == highlighted;
    button->transform().setLocalScale(uniform(on ? rules_->typeButtonHighlight : rules_->typeButtonScale));
    eng::Transform* sprite = button->transform().Find("Sprite");
    // A button without a "Sprite" child is still scaled but gets neither rotation nor colour.
    if (!sprite) continue;
    menu::setRotationTween(&sprite->gameObject(), on);
    menu::setColor(&sprite->gameObject(), on ? kTypeButtonGreen : kTypeButtonGrey);
  }
}

void ShopPage::selectTab(int slot) {
  // Settles the picks before the switch, so a locked item browsed on the tab being left falls back
  // to the committed one.
  formakontrol();
  for (int s = 0; s < kSlotCount; ++s) {
    SlotControls c = slotControls(s);
    setActive(c.preview, s == slot);
    setActive(c.arrows, s == slot);
    setActive(c.counter, s == slot);
  }
  for (size_t i = 0; i < playerLocalCustObjs.size(); ++i) {
    // Every frame returns to the base scale first; the chosen one is enlarged below, which leaves
    // just one standing out.
    if (playerLocalCustObjs[i]) playerLocalCustObjs[i]->transform().setLocalScale(uniform(kPreviewScale));
    if (const ObjRef* input = at(playerNamesInputObj, static_cast<int>(i))) setActive(*input, false);
  }
  for (const ObjRef& bot : playerBotNamesInputObj) setActive(bot, false);
  if (const ObjRef* frame = at(playerLocalCustObjs, slot); frame && *frame)
    (*frame)->transform().setLocalScale(uniform(rules_->tabHighlight));
  if (const eng::Color* colour = at(custBgColors, slot); colour && BackgroundBlue) BackgroundBlue->color = *colour;
  // Comes after the loops that switch off all name inputs. Without a host the count is 0, which
  // selects the player inputs.
  if (const ObjRef* input = nameInputOf(slot, m ? m->shopPlayerCount() : 0)) setActive(*input, true);
}

const ObjRef* ShopPage::nameInputOf(int slot, int playerCount) const {
  // With one player the other slots are bots, and their inputs start at slot 1: slot 2 uses bot
  // input 1. Slot 0 and games with more players use the player inputs.
  if (slot == 0 || playerCount != 1) return at(playerNamesInputObj, slot);
  return at(playerBotNamesInputObj, slot - 1);
}

// ---- closing ----------------------------------------------------------------------------------------------

void ShopPage::closeCustomize() {
  // Picks are settled and redrawn before the host hears of the closing, so it finds the final
  // choice stored.
  formakontrol();
  if (!m) m = GetComponent<MenuHost>();
  if (m) m->shopOpenChanged(false);
  // The flags are cleared before the routine starts; a flag found set after its waits then means a
  // later opening.
  markPanelClosed();
  StartCoroutine(closeCustomizenum());
}

void ShopPage::hidePanelContents() {
  fadeTo(customizeMainPanelObj, 0, kCloseFade);
  for (int s : {2, 3, 0, 1}) {
    SlotControls c = slotControls(s);
    setActive(c.preview, false);
    setActive(c.tab, false);
  }
}

eng::Routine ShopPage::closeCustomizenum() {
  showBuyButtonFor(-1);
  // Puts the committed items back on the figures and counters, replacing whatever was being
  // browsed.
  for (int s = 0; s < kSlotCount; ++s) committedRefresh(s);
  hidePanelContents();
  // The panel stays active until the fade has run, since deactivating it at once would cut the
  // fade off.
  co_await eng::Wait(kCloseFade);
  setActive(objectOf(BackgroundBlue), true);
  // A tab switch may have opened this panel again meanwhile: it stays.
  if (!panelShownAgain()) setActive(customizeMainPanelObj, false);
  co_await eng::Wait(kCloseHandOffWait);
  // The host gets control back only if no page is open, so switching from one page to another does
  // not count as leaving the shop.
  if (!anyPageOpen()) handOff();
}

void ShopPage::handOff() {
  if (!m) return refuse("the hand-off: no MenuHost on its object");
  m->shopClosed(*this);
}

// Closes like closeCustomize but never hands off to the host, and it settles the picks without
// turning the start button on.
void ShopPage::successcloseCustomize() {
  if (!m) m = GetComponent<MenuHost>();
  if (m) m->shopOpenChanged(false);
  markPanelClosed();
  StartCoroutine(successCloseCustomizenum());
}

eng::Routine ShopPage::successCloseCustomizenum() {
  settlePicks();
  for (int s = 0; s < kSlotCount; ++s) committedRefresh(s);
  hidePanelContents();
  co_await eng::Wait(kCloseFade);
  showBuyButtonFor(-1);
  // As in the other close, a panel opened again during the fade is kept.
  if (!panelShownAgain()) setActive(customizeMainPanelObj, false);
}

void ShopPage::markPanelClosed() {
  open_ = false;
  // Pages that share the panel close together. If only this page's flag were cleared, a sibling's
  // old one would look like a reopening and keep the panel active.
  for (ShopPage* page : GetComponents<ShopPage>())
    if (page->customizeMainPanelObj == customizeMainPanelObj) page->open_ = false;
}

bool ShopPage::panelShownAgain() const {
  for (ShopPage* page : GetComponents<ShopPage>())
    if (page->open_ && page->customizeMainPanelObj == customizeMainPanelObj) return true;
  return false;
}

// Looks at pages on every panel, unlike panelShownAgain, which asks about this page's panel alone.
bool ShopPage::anyPageOpen() const {
  for (ShopPage* page : GetComponents<ShopPage>())
    if (page->open_) return true;
  return false;
}

// ---- the sliding panel --------------------------------------------------------------------------------------

void ShopPage::slidePanel(bool in) {
  // The host is told even if the panel is then not found.
  if (m) m->shopOpenChanged(in);
  eng::GameObject* panel = eng::GameObject::Find("BlueCustomizePanel");
  if (!panel) return refuse("the slide: no active \"BlueCustomizePanel\"");
  // Fade and movement take the same time, so the panel is fully visible just as it reaches its
  // place.
  fadeTo(panel, in ? 1.0f : 0.0f, kSlideTime);
  eng::Tween::localMove(panel->transform(), in ? kSlideInPosition : kSlideOutPosition, kSlideTime)
      .setEase(in ? easeCurveIn : easeCurveOut);
}

void ShopPage::BlueCustomPanelIn() {
  setActive(objectOf(BackgroundBlue), true);
  slidePanel(true);
}

void ShopPage::BlueCustomPanelOut() {
  slidePanel(false);
  // The background goes off after a delay, so it does not vanish the moment the slide begins.
  if (BackgroundBlue) StartCoroutine("panelDeaktif", eng::Arg(objectOf(BackgroundBlue)));
}

eng::Routine ShopPage::panelDeaktif(ObjRef panel) {
  co_await eng::Wait(kPanelDeactivateWait);
  setActive(panel, false);
}

// Returns nothing, so callers can log and leave in one statement with "return refuse(...)".
void ShopPage::refuse(const std::string& what) const { eng::Log::error(eng::describe(*this) + " refuses " + what); }

}  // namespace game::shop

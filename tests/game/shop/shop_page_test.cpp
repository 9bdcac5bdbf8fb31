// The shop pages on the shop panel: browsing, buying behind the level and the gold, the lock
// check and every commit path, the first run, the badge, the hand-off after closing and the
// opening's captions, previews and tabs, for the jersey page, the hat page and the 13-hat pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/media/renderers.h"
#include "tests/game/shop/shop_fixture.h"

namespace {

using game::shop::ShopPage;
namespace shop = game::shop;

// ---- the four pages, by the "customizationType" each serves ----
struct PageInfo {
  // Also the row's index in kPages, which the purchase test relies on when it looks up
  // kPages[c.type].
  int type;
  const char* name;
  int items;         // customizeRange
  const char* pick;  // committed key prefix: "sira_" or "sira2_"
  const char* lockStem;
};
// The three hat rows have the same pick prefix and lock stem, so they read and write the same
// store keys and differ in range. A hat picked on one page can therefore be out of range on
// another.
const PageInfo kPages[] = {
    {0, "Customization", 40, "sira_", "formalarLockStatus"},
    {1, "Customization_2", 20, "sira2_", "sapkalarLockStatus"},
    {2, "Customization_3", 13, "sira2_", "sapkalarLockStatus"},
    {3, "Customization_4", 13, "sira2_", "sapkalarLockStatus"},
};
const char* kSlots[] = {"bluepivot", "blueguard", "redpivot", "redguard"};
const char* kWords[] = {"BluePivot", "BlueGuard", "RedPivot", "RedGuard"};

std::string committed(const PageInfo& p, int slot) { return std::string(p.pick) + kSlots[slot]; }
// The browsing pick is the item on show while the player looks around; it is stored under the
// committed key with a 2 appended.
std::string browsing(const PageInfo& p, int slot) { return committed(p, slot) + "2"; }

// Reaches the four pages, their lock tables and their methods by type number, so one test body can
// loop over kPages.
class ShopPages : public shoptest::ShopTest {
 protected:
  ShopPage& pageOf(int type) {
    switch (type) {
      case 0: return page<shop::Customization>();
      case 1: return page<shop::Customization_2>();
      case 2: return page<shop::Customization_3>();
      default: return page<shop::Customization_4>();
    }
  }
  // The page's own lock table of a slot, as the scene names it.
  std::vector<bool>& locks(int type, int slot) {
    // The jersey page names its tables differently from the hat pages, hence two branches. The
    // table is returned by reference, which lets a test open an item in memory without touching
    // the store.
    if (type == 0) {
      auto& j = page<shop::Customization>();
      std::vector<bool>* t[] = {&j.formalarLockStatusBluePivot, &j.formalarLockStatusBlueGuard,
                                &j.formalarLockStatusRedPivot, &j.formalarLockStatusRedGuard};
      return *t[slot];
    }
    // The cast holds because types 1 to 3 are the hat pages; type 0 has already returned.
    auto& h = static_cast<shop::HatShopPage&>(pageOf(type));
    std::vector<bool>* t[] = {&h.sapkalarLockStatusBluePivot, &h.sapkalarLockStatusBlueGuard,
                              &h.sapkalarLockStatusRedPivot, &h.sapkalarLockStatusRedGuard};
    return *t[slot];
  }
  // The page that shows a type: the jersey page, or the hat page for types 1 to 3.
  ShopPage& opener(int type) { return pageOf(type == 0 ? 0 : 1); }
  // Runs a page method by its name. The assertion leaves just this helper when the name is
  // unknown, so the calling test records the failure and carries on.
  void call(int type, const std::string& method) { ASSERT_TRUE(pageOf(type).CallByName(method)) << method; }
  // The store is emptied before the load so that the scene start counts as a first run and locks
  // everything but item 0. Take page references after this call, since it loads the scene again.
  void fresh() {
    engine->prefs().deleteAll();
    load();
  }
};

// ---- browsing ----

TEST_F(ShopPages, BrowsingWrapsAroundAtTheLastItemAndTheCounterFollows) {
  for (const PageInfo& p : kPages) {
    SCOPED_TRACE(p.name);
    const int last = p.items - 1;
    const std::string total = " / " + std::to_string(p.items);
    ShopPage& page = pageOf(p.type);
    set(browsing(p, 2), last);
    // One step right of the last item lands on item 0. The counter is one-based, so the jersey
    // page then reads "1 / 40", and a step left brings back "40 / 40".
    call(p.type, "redpivotRight");
    EXPECT_EQ(get(browsing(p, 2)), 0);
    EXPECT_EQ(text(page.redpivot_Counterform), "1" + total);
    call(p.type, "redpivotLeft");
    EXPECT_EQ(get(browsing(p, 2)), last);
    EXPECT_EQ(text(page.redpivot_Counterform), std::to_string(p.items) + total);
    EXPECT_EQ(get(committed(p, 2)), 0) << "browsing never commits";
  }
}

TEST_F(ShopPages, AHatPickBeyondAThirteenHatPageBrowsesBackIntoItsRange) {
  set("sira2_redguard2", 15);
  // Hat 15 is a normal pick on the 20-hat page, which shares this key. From there a step right
  // goes to 0 and a step left goes to 12, the last hat of a 13-hat page, not to 14.
  call(2, "redguardRight");
  EXPECT_EQ(get("sira2_redguard2"), 0);
  set("sira2_redguard2", 15);
  call(3, "redguardLeft");
  EXPECT_EQ(get("sira2_redguard2"), 12);
}

TEST_F(ShopPages, ALockedItemShowsOnlyItsSlotsBuyButtonWithThePriceAndHidesStart) {
  for (const PageInfo& p : kPages) {
    SCOPED_TRACE(p.name);
    ShopPage& page = pageOf(p.type);
    page.currentStartStatus = "1";
    set(browsing(p, 1), 0);
    call(p.type, "blueguardRight");  // item 1: locked on a fresh store
    // Slot 1 is the one being browsed, so the other three buttons must stay hidden although their
    // slots have locked items too.
    for (int s = 0; s < 4; ++s) EXPECT_EQ(active(page.slotControls(s).buyButton), s == 1) << s;
    EXPECT_EQ(text(page.priceBUYCURRENTFORMblueguard), page.formaFiyatListesiGold[1]);
    EXPECT_FALSE(active(page._1playerStartButton));
    call(p.type, "blueguardLeft");  // item 0: open
    for (int s = 0; s < 4; ++s) EXPECT_FALSE(active(page.slotControls(s).buyButton)) << s;
    EXPECT_TRUE(active(page._1playerStartButton));
  }
}

// ---- buying ----

enum class Outcome { LevelPanel, GoldPanel, Bought };
// One attempt to buy an item in slot 2. Gold is given relative to the price, so the rows keep
// their meaning when a price changes.
struct Purchase {
  const char* name;
  int type;
  int item;
  int level;
  int goldOverPrice;  // gold is the price plus this
  Outcome outcome;
};
// Jersey 8 needs level 3, hat 7 needs level 3; the 13-hat pages ask for no level.
const Purchase kPurchases[] = {
    {"jersey, level too low, rich", 0, 8, 2, 1000, Outcome::LevelPanel},
    {"jersey, level too low and poor: the level is asked first", 0, 8, 2, -1000, Outcome::LevelPanel},
    {"jersey, level met, one coin short", 0, 8, 3, -1, Outcome::GoldPanel},
    {"jersey, level met, gold equal to the price", 0, 8, 3, 0, Outcome::Bought},
    {"hat, level too low and poor", 1, 7, 2, -1, Outcome::LevelPanel},
    {"hat, one coin short", 1, 7, 5, -1, Outcome::GoldPanel},
    {"hat, gold equal to the price", 1, 7, 3, 0, Outcome::Bought},
    {"13-hat page, any level, gold equal to the price", 2, 7, 1, 0, Outcome::Bought},
    {"13-hat page, one coin short", 3, 7, 1, -1, Outcome::GoldPanel},
};

TEST_F(ShopPages, BuyingAsksForTheLevelFirstThenTheGoldAndEqualGoldPasses) {
  for (const Purchase& c : kPurchases) {
    SCOPED_TRACE(c.name);
    // A purchase opens the item and raises the bought count, so a row that started from the last
    // one's store would fail.
    fresh();
    const PageInfo& p = kPages[c.type];
    ShopPage& page = pageOf(c.type);
    const int price = page.formaFiyatListesiGoldint[static_cast<size_t>(c.item)];
    // With a price of 0 the rows that are one coin short would be clamped to 0 gold and could pay
    // after all.
    ASSERT_GT(price, 0);
    set("sonLevelDegeri", c.level);
    set("currentGold_", std::max(0, price + c.goldOverPrice));
    // Read back because of the clamp above: 1000 below a price under 1000 is stored as 0, and the
    // checks below need the amount really held.
    const int gold = get("currentGold_");
    set(browsing(p, 2), c.item);
    menu->inInsuffLevelOpenFlag = menu->inInsuffGoldOpenFlag = false;
    eng::Log::Capture log;
    call(c.type, "BuyFormredpivot");

    EXPECT_EQ(menu->inInsuffLevelOpenFlag, c.outcome == Outcome::LevelPanel);
    EXPECT_EQ(menu->inInsuffGoldOpenFlag, c.outcome == Outcome::GoldPanel);
    EXPECT_EQ(log.contains("no money"), c.outcome == Outcome::GoldPanel);
    const bool bought = c.outcome == Outcome::Bought;
    // A refusal costs nothing. In the rows with gold equal to the price, the purchase leaves
    // exactly 0.
    EXPECT_EQ(get("currentGold_"), bought ? gold - price : gold);
    EXPECT_EQ(get("customizeUniformBoughtCount"), bought ? 1 : 0);
    EXPECT_EQ(get(committed(p, 2)), bought ? c.item : 0);
    EXPECT_EQ(get(committed(p, 0)), 0) << "only the buying slot's pick changes";
    // The purchase is made in slot 2, yet the item's lock key must change for the four slots
    // together.
    for (int s = 0; s < 4; ++s) {
      std::string lockKey = std::string(p.lockStem) + kWords[s] + std::to_string(c.item);
      EXPECT_EQ(get(lockKey), bought ? 0 : 1) << lockKey;
      // Open for every slot on every page that keeps this item, at once.
      for (const PageInfo& other : kPages)
        if (std::string(other.lockStem) == p.lockStem && c.item < other.items) {
          // For hat 7 this covers the three hat pages, as 7 is below both 20 and 13 and they share
          // a stem. No scene is loaded in between, so the other pages' tables must have been
          // updated by the purchase itself.
          EXPECT_EQ(pageOf(other.type).isLocked(s, c.item), !bought) << other.name << " slot " << s;
        }
    }
  }
}

// The shop's level gate reads the level as the level bar does: a bad stored value is the
// sane level (and is written back), never 0 or a raw number.
TEST_F(ShopPages, ABadStoredLevelGatesAsTheSaneLevel) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing. It lets a row
    // store text, a fraction or an integer under the same key.
    void (*put)();
    int item;  // jersey 1 needs level 1, jersey 8 level 3
    bool bought;
    int levelAfter;
  };
  // Text, a fraction and a negative number gate as level 1: enough for jersey 1, too low for
  // jersey 8. A stored 5000 gates as 999 and passes.
  const Case cases[] = {
      {"text, a level-1 jersey", [] { eng::Prefs::SetString("sonLevelDegeri", "seven"); }, 1, true, 1},
      {"a fraction, a level-1 jersey", [] { eng::Prefs::SetFloat("sonLevelDegeri", 4.5f); }, 1, true, 1},
      {"negative, a level-1 jersey", [] { eng::Prefs::SetInt("sonLevelDegeri", -3); }, 1, true, 1},
      {"text, a level-3 jersey", [] { eng::Prefs::SetString("sonLevelDegeri", "seven"); }, 8, false, 1},
      {"above the top, a level-3 jersey", [] { eng::Prefs::SetInt("sonLevelDegeri", 5000); }, 8, true, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    ShopPage& page = pageOf(0);
    const int price = page.formaFiyatListesiGoldint[static_cast<size_t>(c.item)];
    // Has to come after fresh(), which would wipe the bad value.
    c.put();
    set("currentGold_", price);
    set(browsing(kPages[0], 2), c.item);
    menu->inInsuffLevelOpenFlag = false;
    call(0, "BuyFormredpivot");
    EXPECT_EQ(menu->inInsuffLevelOpenFlag, !c.bought);
    // The gold equals the price, so a purchase leaves 0 and a refusal leaves the full amount.
    EXPECT_EQ(get("currentGold_"), c.bought ? 0 : price);
    EXPECT_EQ(get("sonLevelDegeri"), c.levelAfter);
  }
}

TEST_F(ShopPages, AnItemThatIsOpenOrOutsideThePageIsNotForSale) {
  set("currentGold_", 5000);
  set("sonLevelDegeri", 50);
  set("sira_bluepivot2", 0);  // jersey 0 is open from the start
  // Gold and level are both far above what is needed, so neither can be the cause of the refusal.
  call(0, "BuyFormbluepivot");
  set("sira2_bluepivot2", 15);  // a hat the 13-hat pages keep no key for
  call(2, "BuyFormbluepivot");
  EXPECT_EQ(get("currentGold_"), 5000);
  EXPECT_EQ(get("customizeUniformBoughtCount"), 0);
}

// ---- the lock check and the commits ----

enum class Path { Tab, Close, StartGame, CommitAndClose };
struct CommitPath {
  const char* name;
  Path path;
};
const CommitPath kCommitPaths[] = {
    {"a slot tab", Path::Tab},
    {"closeCustomize", Path::Close},
    {"closeCustomizeStartGame", Path::StartGame},
    {"successcloseCustomize", Path::CommitAndClose},
};

// Runs the four ways of leaving a slot or page on the four pages. In each combination an open pick
// must move from the browsing key to the committed key, and a locked or out-of-range one must fall
// back to what was committed.
TEST_F(ShopPages, EveryCommitPathRevertsLockedPicksAndCommitsOpenOnes) {
  for (const CommitPath& path : kCommitPaths)
    for (const PageInfo& p : kPages) {
      SCOPED_TRACE(std::string(path.name) + " on " + p.name);
      fresh();
      ShopPage& page = pageOf(p.type);
      // Slot 1 rests on an open item, slot 2 on a locked one, slot 3 stays on 0, slot 4 on
      // an item the page keeps no lock for (the hat pages: 15 of the 13-hat pages; others: 39).
      locks(p.type, 0)[2] = false;
      // Gives 39 on the jersey page and 19 on the 20-hat page, their last items and still locked,
      // and 15 on the 13-hat pages, which is past their range.
      const int outside = p.items == 13 ? 15 : p.items - 1;
      set(committed(p, 1), 0);
      set(browsing(p, 0), 2);
      set(browsing(p, 1), 5);
      set(browsing(p, 3), outside);
      switch (path.path) {
        // Pressing the fourth slot's tab must settle the picks of the other slots as well, not
        // just its own.
        case Path::Tab: call(p.type, "redguard"); break;
        case Path::Close: page.closeCustomize(); break;
        case Path::StartGame: page.closeCustomizeStartGame(); break;
        case Path::CommitAndClose: page.successcloseCustomize(); break;
      }
      // Closing finishes after a delay of game time, so the results are read once it has run out.
      // The tab path shares the wait.
      wait(0.4);
      EXPECT_EQ(get(committed(p, 0)), 2) << "the open pick is committed";
      // Item 5 was being browsed and is locked, so the committed 0 stays and the browsing key
      // returns to it.
      EXPECT_EQ(get(committed(p, 1)), 0) << "the locked pick is not worn";
      EXPECT_EQ(get(browsing(p, 1)), 0) << "and browsing is put back";
      EXPECT_EQ(get(committed(p, 3)), 0);
      EXPECT_EQ(get(browsing(p, 3)), 0);
    }
}

// ---- the first run ----

TEST_F(ShopPages, TheFirstSceneStartWritesEveryLockKeyAndLoadsThemIntoEveryPage) {
  // SetUp started the shop on a fresh store.
  struct Family {
    const char* stem;
    int items;
  };
  for (const Family& f : {Family{"formalarLockStatus", 40}, Family{"sapkalarLockStatus", 20}}) {
    int written = 0;
    for (const char* w : kWords)
      for (int i = 0; i < f.items; ++i) {
        std::string k = std::string(f.stem) + w + std::to_string(i);
        written += engine->prefs().hasKey(k) ? 1 : 0;
        EXPECT_EQ(get(k), i == 0 ? 0 : 1) << k;
      }
    // 160 keys for jerseys and 80 for hats. The 13-hat pages add none of their own, since their
    // keys are among the 80.
    EXPECT_EQ(written, 4 * f.items) << f.stem;
    EXPECT_FALSE(engine->prefs().hasKey(std::string(f.stem) + "BluePivot" + std::to_string(f.items)));
  }
  // Hats have two flags because the 20-hat page and the 13-hat pages each record a first run, even
  // though they share lock keys.
  for (const char* flag : {"FirstLogin", "FirstLogin_Hats", "FirstLogin_2"}) EXPECT_EQ(get(flag), 1) << flag;
  for (const PageInfo& p : kPages)
    for (int s = 0; s < 4; ++s) {
      // A table may be longer than its page's range but not shorter, and the assertion also guards
      // the indexing below.
      ASSERT_GE(locks(p.type, s).size(), static_cast<size_t>(p.items)) << p.name;
      for (int i = 0; i < p.items; ++i) EXPECT_EQ(locks(p.type, s)[static_cast<size_t>(i)], i != 0) << p.name << " " << i;
    }
}

TEST_F(ShopPages, ALaterStartReadsTheStoredLocks) {
  set("formalarLockStatusBlueGuard5", 0);
  set("sapkalarLockStatusRedGuard11", 0);
  // The store is kept this time, so the first-run flags are already set and the changed keys are
  // read as they stand.
  load();
  EXPECT_FALSE(locks(0, 1)[5]);
  // A stored lock belongs to one slot: opening jersey 5 for the blue guard leaves it locked for
  // the blue pivot.
  EXPECT_TRUE(locks(0, 0)[5]);
  // One hat key serves three pages, so the hat must be open on each of them.
  for (int type : {1, 2, 3}) EXPECT_FALSE(locks(type, 3)[11]) << type;
}

// ---- stored picks out of range ----

TEST_F(ShopPages, AStoredPickOutOfRangeShowsItemZeroAndIsLogged) {
  set("sira_bluepivot", 77);
  set("sira2_bluepivot", 25);
  eng::Log::Capture log;
  jerseys().committedRefresh(0);
  hats().committedRefresh(0);
  // At least one warning per family. The test leaves room for a refresh that reads the pick more
  // than once.
  EXPECT_GE(log.count(eng::LogLevel::Warning), 2);
  eng::Transform* body = jerseys().dummybluepivot_->transform().Find("Base_mesh");
  ASSERT_NE(body, nullptr);
  // A jersey is shown as a texture on the body mesh, while a hat is an object of its own that is
  // switched on, hence the two kinds of check.
  EXPECT_EQ(body->gameObject().GetComponent<eng::SkinnedMeshRenderer>()->material().mainTexture,
            jerseys().Blue_formalar[0]);
  EXPECT_TRUE(active(hats().Blue_formalar[0]));
  EXPECT_EQ(text(jerseys().bluepivot_Counterform), "1 / 40");
}

// ---- the level badge ----

TEST_F(ShopPages, TheBadgeTakesTheLockAndTheLevelOfTheBrowsingPick) {
  // The committed and browsing hats differ in the first two rows so that using the wrong one
  // shows. In the second, taking the level from committed hat 18 would ask for level 7 and raise
  // the badge, while hat 1 needs just level 1.
  struct Case {
    const char* name;
    int committedHat, browsingHat;
    bool badge;
  };
  // Level 1; hat 19 needs level 7, hat 1 level 1; hat 18 (level 7) is owned.
  const Case cases[] = {
      {"locked above the level, committed needs nothing", 0, 19, true},
      {"locked at the level, committed needs more", 18, 1, false},
      {"open", 18, 18, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set("sonLevelDegeri", 1);
    // Marks hat 18 as owned in the page's memory for the four slots; the third row relies on it to
    // show that an open hat gets no badge, whatever its level.
    for (int s = 0; s < 4; ++s) locks(1, s)[18] = false;
    set("sira2_redguard", c.committedHat);
    set("sira2_redguard2", c.browsingHat);
    call(1, "redguardStart");
    // The badge is a label, so its game object is wrapped in a reference for active() to take.
    EXPECT_EQ(active(eng::Ref<eng::GameObject>(&hats().levelLockObj->gameObject())), c.badge);
    if (c.badge) {
      EXPECT_EQ(text(hats().levelLockObj), "LEVEL 7");
    }
  }
}

// ---- closing and the hand-off ----

enum class Next { Nothing, PlayerCount, Bracket };
// One close and what should open after it. The page is opened under its own type, and typeAtClose
// is the type stored by the time it closes.
struct HandOff {
  int page;
  int inputMode;
  int tournament;
  int typeAtClose;
  Next next;
};
// A follow-up needs input mode 0 and a type that still matches the page; the tournament flag then
// picks the bracket over the player count. In {1, 0, 0, 2} the type has moved from 1 to 2 before
// the close, so nothing opens.
const HandOff kHandOffs[] = {
    {0, 0, 0, 0, Next::PlayerCount}, {0, 0, 1, 0, Next::Bracket},  {0, 1, 0, 0, Next::Nothing},
    {0, 1, 1, 0, Next::Nothing},     {0, 0, 0, 1, Next::Nothing},  {1, 0, 0, 1, Next::PlayerCount},
    {1, 0, 1, 1, Next::Bracket},     {1, 1, 0, 1, Next::Nothing},  {1, 0, 0, 2, Next::Nothing},
    {2, 0, 0, 2, Next::PlayerCount}, {2, 0, 1, 2, Next::Bracket},  {2, 1, 0, 2, Next::Nothing},
    {2, 0, 0, 1, Next::Nothing},     {3, 0, 0, 3, Next::PlayerCount}, {3, 0, 1, 3, Next::Bracket},
    {3, 1, 1, 3, Next::Nothing},     {3, 0, 0, 2, Next::Nothing},
};

TEST_F(ShopPages, ClosingHandsOverByInputModeTournamentAndShopType) {
  for (const HandOff& c : kHandOffs) {
    SCOPED_TRACE("page " + std::to_string(c.page) + ", input mode " + std::to_string(c.inputMode) + ", tournament " +
                 std::to_string(c.tournament) + ", type " + std::to_string(c.typeAtClose));
    set("customizeInputMode", c.inputMode);
    set("tournamentMode", c.tournament);
    set("championshipMode", 0);
    set("customizationType", c.page);
    // The rows run in one scene without a reload, so what the previous row opened has to be
    // cleared.
    menu->playerCountPanelOpenFlag = false;
    bracket->opened = 0;
    // The 13-hat pages appear on the hat page's panel. That page is opened here, while the close
    // below goes to the page that serves the type.
    ShopPage& shown = opener(c.page);
    shown.customizeMainPanelObj->SetActive(true);
    shown.openCustomize();
    EXPECT_TRUE(menu->blueCostimizeEnable);
    set("customizationType", c.typeAtClose);
    pageOf(c.page).closeCustomize();
    EXPECT_FALSE(menu->blueCostimizeEnable);
    // The two waits enclose the hand-off: after 0.25 game seconds the panel is hidden and nothing
    // has followed, and about 0.1 later the next panel must be there.
    wait(0.25);
    EXPECT_FALSE(active(shown.customizeMainPanelObj));
    EXPECT_FALSE(menu->playerCountPanelOpenFlag) << "not before the close has run";
    wait(0.1);
    EXPECT_EQ(menu->playerCountPanelOpenFlag, c.next == Next::PlayerCount);
    EXPECT_EQ(bracket->opened, c.next == Next::Bracket ? 1 : 0);
  }
}

// Input mode 0 in a tournament would normally lead to the bracket after a close. Here each close
// is followed at once by a new type and an opening, so the pending closes must neither open the
// bracket nor hide the panel that is in use again.
TEST_F(ShopPages, ATypeSwitchOpensNoFollowUpPanelAndKeepsAReopenedPanel) {
  set("customizeInputMode", 0);
  set("tournamentMode", 1);
  // Jerseys to hats, as the menu's type buttons do: close, write the type, open.
  set("customizationType", 0);
  jerseys().customizeMainPanelObj->SetActive(true);
  jerseys().openCustomize();
  // The close is still pending when the type changes on the next line, and that order is what
  // marks it as a switch and not a real exit.
  jerseys().closeCustomize();
  set("customizationType", 1);
  hats().customizeMainPanelObj->SetActive(true);
  hats().openCustomize();
  // Hats to the 13-hat page of type 2, which shows the same panel.
  hats().closeCustomize();
  set("customizationType", 2);
  hats().customizeMainPanelObj->SetActive(true);
  hats().openCustomize();
  // Longer than the close takes, so a hand-off that wrongly survived the switches would have shown
  // by now.
  wait(0.5);
  EXPECT_EQ(bracket->opened, 0);
  EXPECT_FALSE(menu->playerCountPanelOpenFlag);
  EXPECT_FALSE(active(jerseys().customizeMainPanelObj));
  EXPECT_TRUE(active(hats().customizeMainPanelObj)) << "the reopened page stays";
  EXPECT_TRUE(menu->blueCostimizeEnable);
  // The real close of that page hands over, in a tournament to the bracket.
  page<shop::Customization_3>().closeCustomize();
  wait(0.5);
  // Exactly one, so the two earlier closes did not fire late either.
  EXPECT_EQ(bracket->opened, 1);
  EXPECT_FALSE(menu->playerCountPanelOpenFlag);
}

// ---- opening ----

TEST_F(ShopPages, OpeningShowsOneCaptionByInputModeTournamentAndChampionship) {
  // The first four values are indexes into the captions array below and must keep its order.
  // Unchanged is 4, outside the array, and is translated before use.
  enum { Normal, Champ, Tourney, Done, Unchanged };
  struct Case {
    int inputMode, tournament, championship;
    int caption, olderCaption;  // the 13-hat pages have no tournament caption
  };
  // Input mode 1 gives the done caption whatever the other flags say. In mode 0 a tournament comes
  // before the championship, except on the 13-hat pages, where {0, 1, 2} shows the championship
  // caption and {0, 1, 0} the normal one.
  const Case cases[] = {
      {1, 1, 1, Done, Done},         {0, 1, 0, Tourney, Normal}, {0, 1, 2, Tourney, Champ},
      {0, 0, 0, Normal, Normal},     {0, 0, 1, Champ, Champ},    {0, 0, 2, Champ, Champ},
      {0, 0, 5, Unchanged, Unchanged}, {3, 0, 0, Unchanged, Unchanged},
  };
  for (const PageInfo& p : kPages)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(p.name) + " input " + std::to_string(c.inputMode) + " tournament " +
                   std::to_string(c.tournament) + " championship " + std::to_string(c.championship));
      ShopPage& page = pageOf(p.type);
      const eng::Ref<eng::GameObject>* captions[] = {&page.startNormalLabel, &page.startChampionshipLabel,
                                                     &page.startTournamentLabel, &page.custLabel_DoneCust};
      for (int i = 0; i < 4; ++i) (*captions[i])->SetActive(i == Done);  // a known state first
      set("customizeInputMode", c.inputMode);
      set("tournamentMode", c.tournament);
      set("championshipMode", c.championship);
      page.openCustomize();
      int expected = p.items == 13 ? c.olderCaption : c.caption;
      // The done caption was switched on beforehand, so an opening that changes nothing leaves
      // that one showing.
      if (expected == Unchanged) expected = Done;
      for (int i = 0; i < 4; ++i) EXPECT_EQ(active(*captions[i]), i == expected) << i;
    }
}

TEST_F(ShopPages, OpeningShowsThePreviewsOfThePlayersAndTheFirstTab) {
  struct Case {
    int players;
    int shown, olderShown;  // -1: left as they were
  };
  // A single player gets one preview on the jersey and 20-hat pages but four on the 13-hat pages.
  // Counts of 0 and 5 are outside 1 to 4 and change nothing.
  const Case cases[] = {{1, 1, 4}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {0, -1, -1}, {5, -1, -1}};
  for (const PageInfo& p : kPages)
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(p.name) + " players " + std::to_string(c.players));
      ShopPage& page = pageOf(p.type);
      // With the four frames switched on first, an opening that leaves them alone still shows
      // four, which is why -1 becomes 4 below.
      for (auto& frame : page.playerLocalCustObjs) frame->SetActive(true);
      menu->playerCount = c.players;
      set("isMultiplayer_", 0);
      set("sira_customizePanel", 0);
      page.openCustomize();
      int shown = p.items == 13 ? c.olderShown : c.shown;
      if (shown < 0) shown = 4;
      // Frames are filled from the front: with two players, frames 0 and 1 are on and 2 and 3 are
      // off.
      for (int i = 0; i < 4; ++i) EXPECT_EQ(active(page.playerLocalCustObjs[static_cast<size_t>(i)]), i < shown) << i;
      EXPECT_TRUE(active(page.dummybluepivot));
    }
}

TEST_F(ShopPages, OpeningInMultiplayerOrOnAnotherTabLeavesTheRestAlone) {
  ShopPage& page = hats();
  menu->playerCount = 2;
  // Hidden by hand so that an opening which still selected the first tab would bring it back and
  // be noticed.
  page.dummybluepivot->SetActive(false);
  set("isMultiplayer_", 1);
  page.openCustomize();
  EXPECT_TRUE(menu->blueCostimizeEnable);
  EXPECT_FALSE(active(page.dummybluepivot)) << "no tab in multiplayer";

  set("isMultiplayer_", 0);
  set("sira_customizePanel", 2);
  // Switched off first, so the last check can tell whether the opening on the third tab turned it
  // on.
  page.BackgroundBlue->gameObject().SetActive(false);
  page.openCustomize();
  EXPECT_TRUE(active(page.dummyredpivot));
  EXPECT_FALSE(active(page.dummybluepivot));
  for (int s = 0; s < 4; ++s) EXPECT_TRUE(active(page.slotControls(s).tab)) << s;
  EXPECT_FALSE(page.BackgroundBlue->gameObject().activeSelf()) << "only the first tab shows the background";
}

TEST_F(ShopPages, ATabShowsItsSlotFrameColourAndTheNameOfWhoPlaysIt) {
  for (int players : {1, 3}) {
    SCOPED_TRACE(players);
    ShopPage& page = jerseys();
    menu->playerCount = players;
    call(0, "redpivot");
    EXPECT_TRUE(active(page.dummyredpivot));
    EXPECT_FALSE(active(page.dummyblueguard));
    EXPECT_TRUE(active(page.redpivotChangeArrows));
    // The chosen slot's frame grows to 3.8 while an unchosen one rests at 3.0. The comparison
    // allows a small error because the scales are floats.
    EXPECT_NEAR(page.playerLocalCustObjs[2]->transform().localScale().x, 3.8f, 1e-4f);
    EXPECT_NEAR(page.playerLocalCustObjs[0]->transform().localScale().x, 3.0f, 1e-4f);
    EXPECT_EQ(page.BackgroundBlue->color, page.custBgColors[2]);
    // Slot 3 is a bot's with one player, a person's with more.
    EXPECT_EQ(active(page.playerBotNamesInputObj[1]), players == 1);
    // The two lists are indexed differently: slot index 2 is entry 1 among the bot names above and
    // entry 2 among the player names here. One of the two fields shows, never both.
    EXPECT_EQ(active(page.playerNamesInputObj[2]), players != 1);
  }
}

TEST_F(ShopPages, TheTypeButtonsHighlightTheOpenTypeAndNeverShoes) {
  const char* buttons[] = {"customizationTypebutton_Forms_2", "customizationTypebutton_Hats_2",
                           "customizationTypebutton_Shoes_2", "customizationTypebutton_Gloves_2"};
  // The expected button for each type, by index into buttons. Type 2 shares the hats button with
  // type 1, type 4 has none, and index 2, the shoes, does not occur.
  const int highlighted[] = {0, 1, 1, 3, -1};
  hats().customizeMainPanelObj->SetActive(true);
  for (int type = 0; type < 5; ++type) {
    SCOPED_TRACE(type);
    set("customizationType", type);
    hats().checkCustTypeButtons();
    for (int b = 0; b < 4; ++b) {
      eng::GameObject* button = eng::GameObject::Find(buttons[b]);
      ASSERT_NE(button, nullptr);
      // The highlighted button is scaled to 4.3. For type 4 the expected index is -1, which
      // matches no button, so the four must have the normal size.
      EXPECT_NEAR(button->transform().localScale().x, b == highlighted[type] ? 4.3f : 3.860473f, 1e-4f) << b;
    }
  }
}

}  // namespace

/*
 * Checks the shop's stored data through free functions, with no shop page involved: lock keys and
 * the tables filled from them, committed and browsing picks, key names, and the unlock that
 * follows a purchase. The tests write to the engine's preference store, call a function, then
 * compare the store and the four tables, where true means locked. Slots run blue pivot, blue
 * guard, red pivot, red guard, and kWords, the table references and the slot numbers passed to the
 * functions all depend on that order.
 */
#include "game/shop/shop_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/engine_fixture.h"

namespace {

using game::shop::LockFamily;
using game::shop::LockTableRefs;
using game::shop::PickFamily;
namespace shop = game::shop;

class ShopData : public fixtures::EngineTest {
 protected:
  eng::PrefsStore& store() { return engine->prefs(); }
  // Loads the family into four fresh tables of `editorSize` entries, all open as a scene
  // might leave them, and returns the keys written.
  int load(const LockFamily& f, size_t editorSize = 0) {
    // Old contents are dropped and replaced with open entries, so a lock found after the load came
    // from loadLocks and not from the family loaded before.
    for (auto& t : tables) t.assign(editorSize, false);
    return shop::loadLocks(f, refs());
  }
  LockTableRefs refs() { return {&tables[0], &tables[1], &tables[2], &tables[3]}; }
  std::vector<bool> tables[4];
};

// The stored names, typed out: stem, slot word, item.
const char* kWords[] = {"BluePivot", "BlueGuard", "RedPivot", "RedGuard"};

// A lock family beside the key names expected of it. The stem and flag are literals, so a name
// changed in the shop code makes the test fail.
struct FirstRun {
  const char* name;
  LockFamily family;
  const char* stem;
  const char* flag;
  int items;
};
// The last two rows share a stem but not a flag: the 13-hat pages use the first 13 items of the
// hat shop's keys and track their first run separately.
const FirstRun kFirstRuns[] = {
    {"jerseys", shop::kJerseyLocks, "formalarLockStatus", "FirstLogin", 40},
    {"hats", shop::kHatLocks, "sapkalarLockStatus", "FirstLogin_Hats", 20},
    {"13-hat pages", shop::kOlderHatLocks, "sapkalarLockStatus", "FirstLogin_2", 13},
};

TEST_F(ShopData, FirstRunWritesEveryLockKeyItemZeroOpenAndFillsTheTables) {
  for (const FirstRun& run : kFirstRuns) {
    SCOPED_TRACE(run.name);
    // Without this the third row would find its 52 keys already written by the hats row, and the
    // count and size below would be wrong.
    store().deleteAll();
    EXPECT_EQ(load(run.family), 4 * run.items);
    // The extra key is the first-run flag; for jerseys that makes 160 locks and 161 keys.
    EXPECT_EQ(store().size(), static_cast<size_t>(4 * run.items + 1));
    EXPECT_EQ(store().getInt(run.flag), 1);
    for (int s = 0; s < 4; ++s) {
      ASSERT_EQ(tables[s].size(), static_cast<size_t>(run.items));
      for (int i = 0; i < run.items; ++i) {
        std::string k = std::string(run.stem) + kWords[s] + std::to_string(i);
        ASSERT_TRUE(store().hasKey(k)) << k;
        EXPECT_EQ(store().getInt(k), i == 0 ? 0 : 1) << k;
        EXPECT_EQ(tables[s][static_cast<size_t>(i)], i != 0) << k;
      }
    }
    // Nothing past the family's last item.
    EXPECT_FALSE(store().hasKey(std::string(run.stem) + "BluePivot" + std::to_string(run.items)));
  }
}

TEST_F(ShopData, FirstRunNeverLocksAnItemBoughtBefore) {
  // A store from a build without the 13-hat pages: hat 7 bought, no "FirstLogin_2".
  store().setInt("sapkalarLockStatusRedPivot7", 0);
  store().setInt("sapkalarLockStatusBlueGuard7", 0);
  // Thirteen hats in four slots make 52 keys, and the two already stored are neither rewritten nor
  // counted.
  EXPECT_EQ(load(shop::kOlderHatLocks), 52 - 2);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(store().getInt("sapkalarLockStatusRedPivot7", -1), 0);
  EXPECT_FALSE(tables[2][7]);
  EXPECT_FALSE(tables[1][7]);
  EXPECT_TRUE(tables[0][7]);
}

TEST_F(ShopData, LaterRunsOnlyReadTheKeys) {
  store().setInt("FirstLogin", 1);
  store().setInt("formalarLockStatusBluePivot5", 1);
  store().setInt("formalarLockStatusRedGuard39", 7);  // any non-zero value is locked
  EXPECT_EQ(load(shop::kJerseyLocks, 40), 0);
  // Still the three keys set above, so the flag alone kept the load from filling in the missing
  // ones.
  EXPECT_EQ(store().size(), 3u);
  EXPECT_TRUE(tables[0][5]);
  EXPECT_TRUE(tables[3][39]);
  EXPECT_FALSE(tables[0][4]) << "an absent key reads 0, open";
}

TEST_F(ShopData, HatShopAndThirteenHatPagesAgreeOnTheSharedKeysInEitherOrder) {
  for (bool hatShopFirst : {true, false}) {
    SCOPED_TRACE(hatShopFirst ? "hat shop first" : "13-hat pages first");
    store().deleteAll();
    std::vector<bool> hats[4], older[4];
    LockTableRefs hatRefs{&hats[0], &hats[1], &hats[2], &hats[3]};
    LockTableRefs olderRefs{&older[0], &older[1], &older[2], &older[3]};
    int first = hatShopFirst ? shop::loadLocks(shop::kHatLocks, hatRefs) : shop::loadLocks(shop::kOlderHatLocks, olderRefs);
    int second = hatShopFirst ? shop::loadLocks(shop::kOlderHatLocks, olderRefs) : shop::loadLocks(shop::kHatLocks, hatRefs);
    // Both orders end with 20 hats in four slots. The hat shop first writes 80 and then 0; the
    // 13-hat pages first write 52, leaving 28.
    EXPECT_EQ(first + second, 80);
    EXPECT_EQ(store().getInt("FirstLogin_Hats"), 1);
    EXPECT_EQ(store().getInt("FirstLogin_2"), 1);
    for (int s = 0; s < 4; ++s)
      for (int i = 0; i < 13; ++i) EXPECT_EQ(hats[s][static_cast<size_t>(i)], older[s][static_cast<size_t>(i)]) << s << " " << i;
  }
}

TEST_F(ShopData, AStoredPickOutsideItsFamilyReadsZeroAndIsLogged) {
  struct Case {
    PickFamily family;
    int stored;
    int read;
  };
  // Item 39 is valid for a jersey and not for a hat, so the limit must come from the family.
  const Case cases[] = {
      {PickFamily::Jersey, 0, 0},  {PickFamily::Jersey, 39, 39}, {PickFamily::Jersey, 40, 0},
      {PickFamily::Jersey, -1, 0}, {PickFamily::Hat, 19, 19},    {PickFamily::Hat, 20, 0},
      {PickFamily::Hat, 39, 0},    {PickFamily::Hat, -5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Both families' keys get the value, so a row works for either one; slot 2 in the read below
    // is the red pivot.
    store().setInt("sira_redpivot", c.stored);
    store().setInt("sira2_redpivot", c.stored);
    eng::Log::Capture log;
    EXPECT_EQ(shop::readCommitted(c.family, 2), c.read);
    EXPECT_EQ(log.count(eng::LogLevel::Warning), c.stored == c.read ? 0 : 1);
  }
}

// The 2 after "sira" marks a hat, while the 2 at the end marks the browsing pick.
TEST_F(ShopData, PickKeysFollowTheFamilyAndSlot) {
  EXPECT_EQ(shop::committedKey(PickFamily::Jersey, 1), "sira_blueguard");
  EXPECT_EQ(shop::browsingKey(PickFamily::Jersey, 3), "sira_redguard2");
  EXPECT_EQ(shop::committedKey(PickFamily::Hat, 2), "sira2_redpivot");
  EXPECT_EQ(shop::browsingKey(PickFamily::Hat, 0), "sira2_bluepivot2");
  EXPECT_EQ(shop::lockKey("formalarLockStatus", 2, 7), "formalarLockStatusRedPivot7");
}

TEST_F(ShopData, UnlockOpensTheItemForAllFourSlotsAndNothingOutsideTheFamily) {
  EXPECT_TRUE(shop::unlockStored(shop::kJerseyLocks, 7));
  for (const char* w : kWords) EXPECT_EQ(store().getInt(std::string("formalarLockStatus") + w + "7", -1), 0) << w;
  // The refused calls must not add keys. Hat 13 is the telling case: it exists in the 20-hat
  // family under the same stem, yet the 13-hat family has to reject it.
  size_t keys = store().size();
  EXPECT_FALSE(shop::unlockStored(shop::kJerseyLocks, 40));
  EXPECT_FALSE(shop::unlockStored(shop::kOlderHatLocks, 13));
  EXPECT_FALSE(shop::unlockStored(shop::kHatLocks, -1));
  EXPECT_EQ(store().size(), keys);
}

}  // namespace

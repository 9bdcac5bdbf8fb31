// The purse ("currentGold_", shared by the hub and the soccer game): sane reads, credits that
// cannot overflow, and the gold already credited whose coins are still flying, which the
// counters hold back until the coins land.
#pragma once

#include <memory>

#include "engine/services/prefs/prefs.h"

namespace game::progression {

// ---- the purse ----
inline constexpr int kMaxGold = 999'999'999;
// The stored gold. A negative value, one above kMaxGold or one of the wrong kind is logged
// and written back as 0 (kMaxGold for too much).
int purseGold(eng::PrefsStore& store);
int purseGold();  // the current engine's store
// Adds to the purse at once, saturating at kMaxGold; a negative amount is refused (logged).
void creditGold(eng::PrefsStore& store, int amount);
void creditGold(int amount);
// Takes the price when the purse holds it; false (nothing changes) when it does not.
bool spendGold(int price);

// ---- gold in flight ----
// Held while a grant's coins fly: the amount is in the store, but the counters show it only
// when `land` is called or the holder goes (its routine ended with the scene).
class GoldInFlight {
 public:
  explicit GoldInFlight(int amount);
  ~GoldInFlight();
  GoldInFlight(const GoldInFlight&) = delete;
  GoldInFlight& operator=(const GoldInFlight&) = delete;
  void land();

 private:
  std::shared_ptr<int> ledger_;
  int amount_ = 0;
};
// Gold credited whose coins have not landed yet, in the current engine.
int goldInFlight();
// What a counter shows: the purse without the gold in flight.
int shownGold();

}  // namespace game::progression

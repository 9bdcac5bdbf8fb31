/*
 * Keeps the stored gold within 0 to kMaxGold and tracks how much of it the counters still hold
 * back. Credits and spending write the store at once; a GoldInFlight adds its amount to a ledger
 * shared within the engine and takes it off on landing, and shownGold subtracts that ledger from
 * the purse.
 */
#include "game/progression/gold_purse.h"

#include <algorithm>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/core/checked_prefs.h"
#include "game/core/prefs_keys.h"

namespace game::progression {

namespace {

// Per engine: the sum of the amounts held back. Holders share it, so whichever of the
// module and a routine frame goes first, the other stays valid.
class GoldFlights final : public eng::EngineModule {
 public:
  explicit GoldFlights(eng::Engine&) {}
  std::shared_ptr<int> ledger = std::make_shared<int>(0);
};

std::shared_ptr<int> currentLedger() {
  eng::Engine* e = eng::Engine::currentOrNull();
  return e ? e->module<GoldFlights>().ledger : nullptr;
}

}  // namespace

int purseGold(eng::PrefsStore& store) { return repairInt(store, key::currentGold_, 0, kMaxGold, 0, "purse"); }
int purseGold() { return purseGold(eng::Prefs::store()); }

void creditGold(eng::PrefsStore& store, int amount) {
  if (amount < 0) {
    eng::Log::warning("purse: refused a credit of " + std::to_string(amount) + " gold");
    return;
  }
  int now = purseGold(store);
  // Comparing with the room left avoids overflow: with 999,999,990 stored and 20 credited, the
  // room is 9, so kMaxGold is written.
  store.setInt(key::currentGold_, amount > kMaxGold - now ? kMaxGold : now + amount);
}
void creditGold(int amount) { creditGold(eng::Prefs::store(), amount); }

bool spendGold(int price) {
  int now = purseGold();
  if (price < 0 || now < price) return false;
  eng::Prefs::SetInt(key::currentGold_, now - price);
  return true;
}

GoldInFlight::GoldInFlight(int amount) : ledger_(currentLedger()), amount_(std::max(0, amount)) {
  if (ledger_) *ledger_ += amount_;
}
GoldInFlight::~GoldInFlight() { land(); }
void GoldInFlight::land() {
  if (ledger_) *ledger_ -= amount_;
  // Dropping the ledger makes a second call do nothing, so land followed by the destructor
  // subtracts once.
  ledger_.reset();
}

int goldInFlight() {
  eng::Engine* e = eng::Engine::currentOrNull();
  GoldFlights* f = e ? e->findModule<GoldFlights>() : nullptr;
  return f ? *f->ledger : 0;
}

// Spending during a flight can leave less than is held back: 50 stored with 80 in flight shows 0.
int shownGold() { return std::max(0, purseGold() - goldInFlight()); }

}  // namespace game::progression

/*
 * Keeps the picks and locks in the preferences store, under keys chosen by slot and item.
 * loadLocks works in two stages: it writes missing defaults under a once-flag, then copies the
 * keys into the page's tables, so the first run already sees what it wrote. unlockStored changes
 * the store alone, and updating the tables in memory is left to its caller.
 */
#include "game/shop/shop_data.h"

#include "engine/core/log.h"
#include "engine/services/prefs/prefs.h"

namespace game::shop {

namespace {
const key::ShopSlotKeys& slotKeys(int slot) { return key::shopSlots[static_cast<size_t>(slot)]; }
}  // namespace

int storedPickRange(PickFamily f) { return f == PickFamily::Jersey ? kJerseyCount : kHatCount; }

std::string_view committedKey(PickFamily f, int slot) {
  return f == PickFamily::Jersey ? slotKeys(slot).jersey : slotKeys(slot).hat;
}

std::string_view browsingKey(PickFamily f, int slot) {
  return f == PickFamily::Jersey ? slotKeys(slot).jerseyBrowsed : slotKeys(slot).hatBrowsed;
}

int readPick(std::string_view key, PickFamily f) {
  int v = eng::Prefs::GetInt(key);
  if (v >= 0 && v < storedPickRange(f)) return v;
  eng::Log::warning("shop: stored pick " + std::to_string(v) + " under \"" + std::string(key) +
                    "\" is out of range; reading 0");
  return 0;
}

std::string lockKey(std::string_view stem, int slot, int item) {
  std::string k(stem);
  k += key::shopLockWords[static_cast<size_t>(slot)];
  k += std::to_string(item);
  return k;
}

int loadLocks(const LockFamily& family, const LockTableRefs& tables) {
  int written = 0;
  if (eng::Prefs::GetInt(family.firstRunFlag) == 0) {
    for (int slot = 0; slot < kSlotCount; ++slot)
      for (int item = 0; item < family.count; ++item) {
        std::string k = lockKey(family.stem, slot, item);
        // Families can share keys: if hat 5 was already bought on the hat page, the first run of
        // the 13-hat pages finds its key and leaves it at 0.
        if (eng::Prefs::HasKey(k)) continue;
        eng::Prefs::SetInt(k, item == 0 ? 0 : 1);
        ++written;
      }
    eng::Prefs::SetInt(family.firstRunFlag, 1);
  }
  for (int slot = 0; slot < kSlotCount; ++slot) {
    std::vector<bool>* table = tables[static_cast<size_t>(slot)];
    if (!table) continue;
    // The table only grows; in a longer one the entries past count keep their values.
    if (table->size() < static_cast<size_t>(family.count)) table->resize(static_cast<size_t>(family.count), true);
    for (int item = 0; item < family.count; ++item)
      (*table)[static_cast<size_t>(item)] = eng::Prefs::GetInt(lockKey(family.stem, slot, item)) != 0;
  }
  return written;
}

bool unlockStored(const LockFamily& family, int item) {
  if (item < 0 || item >= family.count) return false;
  for (int slot = 0; slot < kSlotCount; ++slot) eng::Prefs::SetInt(lockKey(family.stem, slot, item), 0);
  return true;
}

}  // namespace game::shop

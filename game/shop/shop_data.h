// The shop's stored data: the item families with their pick keys, the lock keys and their
// once-flags, the checked read of a stored pick, and the lock defaults of the first run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/prefs_keys.h"

namespace game::shop {

// ---- slots: 0 bluepivot, 1 blueguard, 2 redpivot, 3 redguard (players 1 to 4, players.h) ----
inline constexpr int kSlotCount = 4;

// ---- item families: whose committed and browsing keys a page uses ----
enum class PickFamily : uint8_t { Jersey, Hat };
inline constexpr int kJerseyCount = 40;
inline constexpr int kHatCount = 20;
inline constexpr int kOlderHatCount = 13;

// A stored pick of the family lies in 0 to this minus 1 (the match side indexes with it).
int storedPickRange(PickFamily f);
std::string_view committedKey(PickFamily f, int slot);
std::string_view browsingKey(PickFamily f, int slot);
// Out of range reads as 0 and is logged with the key.
int readPick(std::string_view key, PickFamily f);
inline int readCommitted(PickFamily f, int slot) { return readPick(committedKey(f, slot), f); }
inline int readBrowsing(PickFamily f, int slot) { return readPick(browsingKey(f, slot), f); }

// ---- lock keys: 1 locked, 0 open ----
struct LockFamily {
  std::string_view stem;          // key::formalarLockStatus or key::sapkalarLockStatus
  int count;                      // items 0 to count - 1 have a key per slot
  std::string_view firstRunFlag;  // set once the defaults are written
};
inline constexpr LockFamily kJerseyLocks{key::formalarLockStatus, kJerseyCount, key::FirstLogin};
inline constexpr LockFamily kHatLocks{key::sapkalarLockStatus, kHatCount, key::FirstLogin_Hats};
// The 13-hat pages share the first thirteen hat keys under a flag of their own.
inline constexpr LockFamily kOlderHatLocks{key::sapkalarLockStatus, kOlderHatCount, key::FirstLogin_2};

std::string lockKey(std::string_view stem, int slot, int item);

// The four lock tables of a page, slot by slot; true is locked.
using LockTableRefs = std::array<std::vector<bool>*, kSlotCount>;

// While the flag is 0 (first run) writes the defaults of the keys that are still absent, item
// 0 open and the others locked, so an earlier purchase is never locked again, then sets the
// flag. Every time, loads the family's keys into the tables (grown to `count` entries).
// Returns how many keys it wrote.
int loadLocks(const LockFamily& family, const LockTableRefs& tables);
// Writes the item open under all four slot words; false (nothing written) outside 0 to count - 1.
bool unlockStored(const LockFamily& family, int item);

}  // namespace game::shop

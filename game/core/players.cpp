/*
 * Converts between colours, shop slots, their names and seat numbers purely by position. An
 * enumerator's value is its index in the name table and one less than its seat, so reordering an
 * enum or a table changes the conversions built on it. Seat numbers and names are checked and give
 * nothing when unknown, while enum values are used as indexes unchecked.
 */
#include "game/core/players.h"

#include <array>

namespace {
constexpr std::array<std::string_view, kSeatCount> kColorNames = {"Blue", "Red", "Green",
                                                                  "Yellow"};
// Must follow the order of ShopSlot and of key::shopSlots, which the same index reaches.
constexpr std::array<std::string_view, kSeatCount> kSlotNames = {"bluepivot", "blueguard",
                                                                 "redpivot", "redguard"};
size_t index(PlayerColor c) { return static_cast<size_t>(c); }
size_t index(ShopSlot s) { return static_cast<size_t>(s); }
bool validSeat(int seat) { return seat >= 1 && seat <= kSeatCount; }
}  // namespace

std::string_view colorName(PlayerColor c) { return kColorNames[index(c)]; }

std::optional<PlayerColor> colorFromName(std::string_view name) {
  for (size_t i = 0; i < kColorNames.size(); ++i)
    if (kColorNames[i] == name) return static_cast<PlayerColor>(i);
  return std::nullopt;
}

int seatOf(PlayerColor c) { return static_cast<int>(index(c)) + 1; }

std::optional<PlayerColor> colorOfSeat(int seat) {
  if (!validSeat(seat)) return std::nullopt;
  // Seat 3 becomes value 2, Green.
  return static_cast<PlayerColor>(seat - 1);
}

std::string_view shopSlotName(ShopSlot s) { return kSlotNames[index(s)]; }

std::optional<ShopSlot> shopSlotOfSeat(int seat) {
  if (!validSeat(seat)) return std::nullopt;
  return static_cast<ShopSlot>(seat - 1);
}

int seatOf(ShopSlot s) { return static_cast<int>(index(s)) + 1; }

const key::ShopSlotKeys& shopSlotKeys(ShopSlot s) { return key::shopSlots[index(s)]; }

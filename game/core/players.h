// Players: the four seats and their colours, the match result words, and the shop's
// four player slots.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "game/core/prefs_keys.h"

// ---- seats and colours: player 1 Blue, 2 Red, 3 Green, 4 Yellow ----
inline constexpr int kSeatCount = 4;

enum class PlayerColor : uint8_t { Blue, Red, Green, Yellow };

std::string_view colorName(PlayerColor c);
// Exact, case-sensitive; "Draw" and anything else is no colour.
std::optional<PlayerColor> colorFromName(std::string_view name);
// Seats are numbered 1 to 4.
int seatOf(PlayerColor c);
std::optional<PlayerColor> colorOfSeat(int seat);

// ---- match result: a colour name or this word ----
inline constexpr std::string_view kDrawResult = "Draw";

// ---- shop slots: the soccer game's four positions, players 1 to 4 in the hub ----
enum class ShopSlot : uint8_t { bluepivot, blueguard, redpivot, redguard };

std::string_view shopSlotName(ShopSlot s);
std::optional<ShopSlot> shopSlotOfSeat(int seat);
int seatOf(ShopSlot s);
// The committed and browsed jersey and hat keys of the slot.
const key::ShopSlotKeys& shopSlotKeys(ShopSlot s);

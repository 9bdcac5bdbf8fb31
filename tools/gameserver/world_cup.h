// The world-cup league's fixed data: the 48 national teams with their codes, and a
// round-robin calendar that pairs every team with one other each day.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace gameserver {

struct Country {
  std::string_view name;
  std::string_view code;
};
extern const std::array<Country, 48> kCountries;
bool isCountryCode(std::string_view code);

// ---- the calendar ----
inline constexpr std::string_view kMatchTime = "21:00";
inline constexpr int kMatchHour = 21;
// The code of the team that `code` meets on day `day` (days since 1970-01-01), or "" for an
// unknown code.
std::string opponentOn(std::string_view code, long day);

}  // namespace gameserver

// Texts of the match that follow the device's system language, not the menu's choice: the
// winner words of the championship result line and the time-up banner.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/device.h"

namespace game::match {

struct WinnerWords {
  std::string_view wins;  // after the winner's name
  std::string_view draw;  // alone, on a tie
};
inline constexpr WinnerWords kEnglishWords{"Wins", "Draw"};

// The words of the first row whose language matches; English outside the table.
WinnerWords winnerWords(eng::SystemLanguage language);
// Writes the words of the system language into a carrier's two fields.
void setWinnerWords(std::string& wins, std::string& draw);
// The time-up banner, or nothing for a language outside the table (the clock keeps its text).
std::optional<std::string_view> timeUpText(eng::SystemLanguage language);

}  // namespace game::match

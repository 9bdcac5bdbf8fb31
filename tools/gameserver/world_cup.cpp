/*
 * Finds a team by a linear search of a fixed table and works out its opponent from the day number
 * alone, with no stored calendar. The code check and the pairing share that search, and a team's
 * place in the table is its number in the rotation. Pairings repeat after 47 days.
 */
#include "tools/gameserver/world_cup.h"

namespace gameserver {

// Moving a row changes the fixtures. The count must stay even, or the middle seat would meet
// itself.
const std::array<Country, 48> kCountries = {{
    {"Argentina", "ARG"},  {"Australia", "AUS"},   {"Austria", "AUT"},     {"Belgium", "BEL"},
    {"Brazil", "BRA"},     {"Cameroon", "CMR"},    {"Canada", "CAN"},      {"Chile", "CHI"},
    {"Colombia", "COL"},   {"Costa Rica", "CRC"},  {"Croatia", "CRO"},     {"Czechia", "CZE"},
    {"Denmark", "DEN"},    {"Ecuador", "ECU"},     {"Egypt", "EGY"},       {"England", "ENG"},
    {"France", "FRA"},     {"Germany", "GER"},     {"Ghana", "GHA"},       {"Greece", "GRE"},
    {"Hungary", "HUN"},    {"Iran", "IRI"},        {"Italy", "ITA"},       {"Ivory Coast", "CIV"},
    {"Japan", "JPN"},      {"Mexico", "MEX"},      {"Morocco", "MAR"},     {"Netherlands", "NED"},
    {"Nigeria", "NGR"},    {"Norway", "NOR"},      {"Paraguay", "PAR"},    {"Peru", "PER"},
    {"Poland", "POL"},     {"Portugal", "POR"},    {"Qatar", "QAT"},       {"Saudi Arabia", "KSA"},
    {"Scotland", "SCO"},   {"Senegal", "SEN"},     {"Serbia", "SRB"},      {"South Korea", "KOR"},
    {"Spain", "ESP"},      {"Sweden", "SWE"},      {"Switzerland", "SUI"}, {"Tunisia", "TUN"},
    {"Turkey", "TUR"},     {"Ukraine", "UKR"},     {"United States", "USA"}, {"Uruguay", "URU"},
}};

namespace {
int indexOf(std::string_view code) {
  for (size_t i = 0; i < kCountries.size(); ++i)
    if (kCountries[i].code == code) return static_cast<int>(i);
  return -1;
}
}  // namespace

bool isCountryCode(std::string_view code) { return indexOf(code) >= 0; }

// The circle method: team 0 stays, the others turn one place a day; seat s meets seat n-1-s.
std::string opponentOn(std::string_view code, long day) {
  int team = indexOf(code);
  if (team < 0) return {};
  const int n = static_cast<int>(kCountries.size());
  // % keeps the sign of a negative day, so n - 1 is added to land in 0..46: day -1 gives 46.
  const int turn = static_cast<int>(((day % (n - 1)) + (n - 1)) % (n - 1));
  auto seatOf = [&](int t) { return t == 0 ? 0 : 1 + (t - 1 + turn) % (n - 1); };
  auto teamAt = [&](int seat) { return seat == 0 ? 0 : 1 + ((seat - 1 - turn) % (n - 1) + (n - 1)) % (n - 1); };
  // On day 1 ARG holds seat 0 and faces seat 47, where teamAt gives 1 + 45 = 46, USA.
  int other = teamAt(n - 1 - seatOf(team));
  return std::string(kCountries[static_cast<size_t>(other)].code);
}

}  // namespace gameserver

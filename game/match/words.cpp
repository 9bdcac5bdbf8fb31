/*
 * Finds a language's row in one constant table and hands out its winner words or its banner. The
 * two differ outside the table: Japanese, for one, gets the English words but no banner, so the
 * caller can tell that nothing matched.
 */
#include "game/match/words.h"

namespace game::match {

namespace {
using L = eng::SystemLanguage;
struct LanguageRow {
  L language;
  WinnerWords words;
  std::string_view timeUp;
};
// In the order the languages are tested. Only the plain Chinese value matches the Chinese row.
constexpr LanguageRow kRows[] = {
    {L::Dutch, {"winnen", "Gelijk"}, "DE TIJD IS OP!"},
    {L::German, {"Sieg", "gleich"}, "ZEIT IST UM!"},
    {L::Turkish, {"Kazandi", "Berabere"}, "SURE DOLDU!"},
    {L::French, {"gagner", "égalité"}, "LE TEMPS EST ÉCOULÉ!"},
    {L::English, kEnglishWords, "TIME IS UP!"},
    {L::Spanish, {"ganar", "igual"}, "¡EL TIEMPO HA TERMINADO!"},
    {L::Portuguese, {"ganhar", "igual"}, "O TEMPO ACABOU!"},
    {L::Russian, {"выиграть", "равный"}, "ВРЕМЯ ВЫШЛО!"},
    {L::Italian, {"vincere", "pari"}, "IL TEMPO È SCADUTO!"},
    {L::Chinese, {"赢得", "等于"}, "时间到了！"},
    {L::Korean, {"승리", "같은"}, "시간이 다되었다!"},
    {L::Arabic, {"يفوز", "مساو"}, "انتهى الوقت!"},
};

// Points into the constant table, so the row and the text views copied from it stay valid for the
// whole run; null means no match.
const LanguageRow* rowOf(L language) {
  for (const LanguageRow& r : kRows)
    if (r.language == language) return &r;
  return nullptr;
}
}  // namespace

WinnerWords winnerWords(eng::SystemLanguage language) {
  const LanguageRow* r = rowOf(language);
  return r ? r->words : kEnglishWords;
}

void setWinnerWords(std::string& wins, std::string& draw) {
  // One lookup serves both fields, so they cannot end up in different languages.
  const WinnerWords w = winnerWords(eng::Device::systemLanguage());
  wins = std::string(w.wins);
  draw = std::string(w.draw);
}

std::optional<std::string_view> timeUpText(eng::SystemLanguage language) {
  const LanguageRow* r = rowOf(language);
  if (!r) return std::nullopt;
  return r->timeUp;
}

}  // namespace game::match

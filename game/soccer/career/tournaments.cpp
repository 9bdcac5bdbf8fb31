// The soccer tournaments on the main script: the tier buttons with their fees and gates, the
// country pick, the four-country bracket and its flag animations, the results of the
// player's matches, and the prize claims that end a tournament.
#include <array>
#include <string>

#include "engine/physics/colliders.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/progression/gold_purse.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/career/tournament_rules.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"

namespace game::soccer {

using eng::Prefs;
using eng::Vector3;

// ---- rules ----------------------------------------------------------------------------------------

namespace {

// Tier t sits at index t - 1. The gate of a tier is the completion key of the tier below, so tier
// 2 waits for tournamentCompletedOnce[0] and tier 3 for [1]. The label texts repeat the won and
// lost final prizes of kPrizes and must be changed along with them.
constexpr std::array<SoccerTier, kSoccerTiers> kTiers = {{
    {100, "", "", "250", "100", eng::Color::FromBytes(186, 125, 18), eng::Color::FromBytes(206, 206, 206), "1 - 250"},
    {300, key::tournamentCompletedOnce[0], "amateur tamamla", "600", "300", eng::Color::FromBytes(251, 251, 251),
     eng::Color::FromBytes(229, 44, 44), "2 - 600"},
    {800, key::tournamentCompletedOnce[1], "senior tamamla", "1500", "800", eng::Color::FromBytes(220, 255, 0),
     eng::Color::FromBytes(255, 206, 0), "3 - 1500"},
}};

// Tier by outcome: a lost semi-final, a won final, a lost final. One prize per outcome, so
// the bracket's claim and the after-match claim pay what the bracket promised.
constexpr int kPrizes[kSoccerTiers][3] = {{25, 250, 100}, {60, 600, 300}, {200, 1500, 800}};

constexpr float kDimmedAlpha = 0.3f;

int stored(std::string_view k) { return Prefs::GetInt(k); }

}  // namespace

// The null result doubles as the validity test for stored tier numbers. The pointer leads into a
// constant table, so it stays valid for the whole run.
const SoccerTier* soccerTier(int tier) {
  return tier >= 1 && tier <= kSoccerTiers ? &kTiers[static_cast<size_t>(tier - 1)] : nullptr;
}

// Status 1 covers two cases: with the first match won the tournament goes on and nothing is
// returned, otherwise the semi-final was lost. Status 2 is decided either way by the second
// match's result.
std::optional<TournamentEnd> storedTournamentEnd() {
  if (stored(key::is_in_tournament) != 1) return std::nullopt;
  int status = stored(key::tournamentMatchStatus);
  if (status == 1 && stored(key::tournament_firstMatch_Status) != 1) return TournamentEnd::LostSemiFinal;
  if (status == 2) return stored(key::tournament_secondMatch_Status) == 1 ? TournamentEnd::WonFinal : TournamentEnd::LostFinal;
  return std::nullopt;
}

// The outcome's enum value is the column, so TournamentEnd and the columns of kPrizes must keep
// the same order: tier 2 with LostFinal reads kPrizes[1][2], which is 300. An invalid tier pays 0.
int tournamentPrize(int tier, TournamentEnd end) {
  return soccerTier(tier) ? kPrizes[tier - 1][static_cast<int>(end)] : 0;
}

namespace {

void showChild(const eng::Ref<eng::GameObject>& button, const char* child, bool on) {
  if (eng::Transform* c = button ? button->transform().Find(child) : nullptr) c->gameObject().SetActive(on);
}

// A closed button loses its collider as well as its brightness, so it takes no touch. The colour
// is a copy, so changing its alpha leaves the tier table alone.
void tintTierButton(const eng::Ref<eng::GameObject>& button, eng::Color colour, bool open) {
  if (!button) return;
  if (auto* c = button->GetComponent<eng::BoxCollider>()) c->setEnabled(open);
  colour.a = open ? 1.0f : kDimmedAlpha;
  if (auto* s = button->GetComponent<eng::UISprite>()) s->color = colour;
}

}  // namespace

void showTierButtons(MainScript& m) {
  const eng::Ref<eng::GameObject>* buttons[] = {&m.cup1, &m.cup2, &m.cup3};
  int running = stored(key::is_in_tournament), tier = stored(key::whichTournament);
  // With tier 2 running, button 2 is open and buttons 1 and 3 drop to alpha 0.3. A running
  // tournament with a tier outside 1 to 3 skips the loop and keeps the buttons as they were.
  if (running != 1 || soccerTier(tier))
    for (int t = 1; t <= kSoccerTiers; ++t)
      tintTierButton(*buttons[t - 1], kTiers[static_cast<size_t>(t - 1)].buttonColor, running != 1 || tier == t);
  // A tier whose gate is shut shows its lock and what opens it (its touch still tells why); a
  // dimmed or locked card's picture and texts dim with it.
  for (int t = 1; t <= kSoccerTiers; ++t) {
    const eng::Ref<eng::GameObject>& button = *buttons[t - 1];
    const std::string_view gate = kTiers[static_cast<size_t>(t - 1)].gateKey;
    const bool locked = !gate.empty() && stored(gate) != 1;
    // The card's alpha is read back from the sprite, so this loop has to run after the one that
    // sets it.
    const auto* card = button ? button->GetComponent<eng::UISprite>() : nullptr;
    showChild(button, "Locked", locked);
    showChild(button, "Veil", locked || (card && card->color.a < 1));
  }
}

// ---- the tier buttons ---------------------------------------------------------------------------

namespace {
MainMenuScript* menu() { return findOn<MainMenuScript>("MainMenuButtonsPanel"); }
}  // namespace

// Entry has three stages: the gate, then the fee for a new tournament, or the way back into a
// running one without paying again. Without a valid tier or the menu script nothing is touched, so
// no fee is taken for a screen that can't open.
void MainScript::enterTournament(int tier) {
  const SoccerTier* t = soccerTier(tier);
  MainMenuScript* mm = menu();
  if (!t || !mm) return;
  // The gate of a locked tier comes before every other test.
  if (!t->gateKey.empty() && stored(t->gateKey) != 1) {
    eng::Log::info(t->gateLog);
    careerPanel(tier == 2 ? NeedAmateur : NeedSenior, true);
    return;
  }
  int running = stored(key::is_in_tournament);
  if (running == 0) {
    // The same as having less than the fee: for tier 1, 99 gold is refused and 100 is enough.
    if (progression::purseGold() <= t->fee - 1) {
      careerPanel(InsuffGold, true);
      return;
    }
    if (auto* fx = effects()) fx->coin_spending();
    mm->closeScreen<MainMenuScript::TournamentScreen>();
    chooseCountryOpen();
    progression::spendGold(t->fee);
    showGoldOnLabels();
    // Both keys must be stored before tournamentCheck, which reads them to pick the badge and the
    // open tier button.
    Prefs::SetInt(key::is_in_tournament, 1);
    Prefs::SetInt(key::whichTournament, tier);
    tournamentCheck();
  } else if (running == 1) {
    mm->closeScreen<MainMenuScript::TournamentScreen>();
    // A tournament that was paid for but left before a country was chosen returns to the pick;
    // once chosen, entry leads straight to the bracket.
    if (stored(key::CountrySelected) == 1) {
      eng::Log::info("sonradan girdin fikstur acildi");
      if (tier == 1) fadeNamed("levelPanel", 0, 0.3f);
      FixturStarting();
    } else {
      chooseCountryOpen();
    }
  }
}

// The first three badges belong to one tier each, and the fourth is on whenever any valid tier
// runs. A state that is neither running nor idle, or a running one with an invalid tier, changes
// nothing.
void MainScript::tournamentCheck() {
  int running = stored(key::is_in_tournament), tier = stored(key::whichTournament);
  if (running == 1 && soccerTier(tier)) {
    for (int t = 1; t <= kSoccerTiers; ++t) setActive(inProgressTournament[static_cast<size_t>(t - 1)], t == tier);
    setActive(inProgressTournament[3], true);
  } else if (running == 0) {
    for (auto& badge : inProgressTournament) setActive(badge, false);
  } else {
    return;
  }
  showTierButtons(*this);
}

// ---- the country pick ----------------------------------------------------------------------------

void MainScript::chooseCountryOpen() {
  fadeNamed("levelPanel", 0, 0.3f);
  inSelectCountryOpenFlag = true;
  setActive(countrypickPanel, true);
  fadeObject(countrypickPanel, 1, 0.3f);
}

void MainScript::chooseCountryClose() {
  inSelectCountryOpenFlag = false;
  StartCoroutine("panelDeaktif", countrypickPanel);
  fadeObject(countrypickPanel, 0, 0.3f);
  // Backed out of, the pick leaves the menu, which shows its level and purse; a pick goes on
  // to the bracket, which covers them.
  fadeNamed("levelPanel", 1, 0.3f);
}

// The flag button's object name is the country code, so the scene's names must match the entries
// of countriesIOC.
void MainScript::pickCountry(eng::GameObject* flagButton) {
  if (!flagButton) return;
  // Three different opponents need four codes at least.
  const int pool = std::min<int>(16, static_cast<int>(countriesIOC.size()));
  // Checked before anything is stored, so a refused pick leaves the tournament as it was. With
  // only three codes the draw below could never end: the player and two opponents would use them
  // all up.
  if (pool < 4) {
    eng::Log::error(eng::describe(*this) + ": the bracket needs four country codes, the scene gave " +
                    std::to_string(countriesIOC.size()));
    return;
  }
  Prefs::SetString(key::currentCountry, flagButton->name);
  Prefs::SetInt(key::CountrySelected, 1);
  chooseCountryClose();
  eng::Log::info("ilk girdin fikstur acildi");
  // Turns the code into its index, which the draw then compares with to keep the player's own
  // country out of the opponents.
  for (size_t i = 0; i < countriesIOC.size(); ++i)
    if (countriesIOC[i] == flagButton->name) Prefs::SetInt(key::currentCountry_id, static_cast<int>(i));
  int player = stored(key::currentCountry_id);
  std::array<int, 3> drawn{};
  // Each draw repeats until it differs from the player and from the earlier draws. With four codes
  // and the player at 0, the result is 1, 2 and 3 in some order.
  for (size_t k = 0; k < drawn.size(); ++k) {
    int d;
    do {
      d = eng::Random::Range(0, pool);
    } while (d == player || (k > 0 && d == drawn[0]) || (k > 1 && d == drawn[1]));
    drawn[k] = d;
    Prefs::SetInt(key::oppCountryIds[k], d);
  }
  FixturStarting();
}

// ---- the bracket ----------------------------------------------------------------------------------

namespace {

// The flag routines: how a flag climbs the bracket, by name.
enum FlagKind { UpLeft, UpRight, UpLeftWinFirst, UpRightWinFirst, Win1, Win2, Win3, Win4 };
// The names are the strings under which the routines are registered, started and stopped; the
// number is the sideways target of the longer climbs.
struct FlagRoutine {
  const char* name;
  float x;  // the final's side, or the cup's place
};
// Indexed by FlagKind, so the rows must stay in the enum's order. The two plain climbs never read
// their number, hence the 0. Win1 to Win4 belong to flag rows 0 to 3 in turn, each with its own
// distance to the cup.
constexpr FlagRoutine kFlagRoutines[] = {
    {"flagMove1UpLeft", 0},         {"flagMove1UpRight", 0},  {"flagMove1UpLeftWinFirst", -29.5f},
    {"flagMove1UpRightWinFirst", 28}, {"flagMoveWin1", 127},  {"flagMoveWin2", 70},
    {"flagMoveWin3", -70},          {"flagMoveWin4", -128},
};

void moveFlag(const eng::Ref<eng::GameObject>& flag, Vector3 to, float seconds) {
  if (flag) eng::TweenPosition::Begin(*flag, seconds, to);
}

void setFlagSprite(const eng::Ref<eng::GameObject>& row, const std::string& code) {
  if (auto* s = row ? row->GetComponent<eng::UISprite>() : nullptr) s->spriteName = code;
}

void setText(const eng::Ref<eng::UILabel>& l, const std::string& text) {
  if (l) l->setText(text);
}

}  // namespace

// One body serves all eight routines, and the kind selects the path. The plain climb ends at
// height 36; a semi-final winner goes on sideways to x and up to 60; a champion goes on to the cup
// at height 100.
eng::Routine MainScript::flagMove(int kind, eng::Ref<eng::GameObject> flag) {
  const float x = kFlagRoutines[kind].x;
  if (kind == UpLeft || kind == UpRight) {
    co_await eng::Wait(0.5);
    moveFlag(flag, {0, 36, 0}, 0.5f);
    co_await eng::Wait(0.5);
  } else if (kind == UpLeftWinFirst || kind == UpRightWinFirst) {
    co_await eng::Wait(0.5);
    moveFlag(flag, {0, 36, 0}, 0.5f);
    co_await eng::Wait(1.5);
    moveFlag(flag, {x, 36, 0}, 1);
    co_await eng::Wait(0.5);
    co_await eng::Wait(1);
    moveFlag(flag, {x, 60, 0}, 0.5f);
    co_await eng::Wait(1.5);
  } else {
    // This wait lets the semi-final climb of the same flag finish first: that one makes its last
    // move from 3.5 to 4.0 seconds. Starting earlier would set two moves against each other on one
    // flag.
    co_await eng::Wait(4.5);
    moveFlag(flag, {x, 60, 0}, 1);
    co_await eng::Wait(1.5);
    moveFlag(flag, {x, 100, 0}, 0.5f);
    co_await eng::Wait(1);
    // The claim button comes up 7 seconds after the start (4.5 + 1.5 + 1), once the champion's
    // flag has reached the cup.
    setActive(getRewardButton, true);
  }
}

// Moves the winner of the semi-final the player is not in: row 3 when the stored draw is 1, row 2
// otherwise. The draw is stored, so each opening of the bracket shows the same winner.
void MainScript::runOtherSemiWinner() {
  if (stored(key::sagAltKazanan) == 1) StartCoroutine(kFlagRoutines[UpLeftWinFirst].name, cflag_rows[3]);
  else StartCoroutine(kFlagRoutines[UpRightWinFirst].name, cflag_rows[2]);
}

// Starts from a clean set of buttons: all start and claim buttons are off, and whichever fits the
// state is switched on later by a routine or by showBracketFor.
void MainScript::FixturOpen() {
  fiksturbackbuttonOpen();
  for (auto* g : {&backMenuButtonAfterWin, &startSecondMatchAfterFirstWininTournament,
                  &getRewardAfterFirstLoseinTournament, &getRewardAfterSecondWininTournament,
                  &getRewardAfterSecondLoseinTournament, &fiksturStartbuttonMatch1, &fiksturStartbuttonMatch2,
                  &getRewardButton})
    setActive(*g, false);
  inFixtureOpenFlag = true;
  setActive(fixturPanel, true);
  fadeObject(fixturPanel, 1, 0.3f);
  showGoldOnLabels();  // the bracket's purse among them
}

// Rebuilds the bracket from the stored state alone, so it works the same after a match, from the
// menu or after a restart. The match status and the two results choose which flags climb, which
// prize is written and which button follows.
void MainScript::FixturStarting() {
  FixturOpen();
  const int tier = stored(key::whichTournament);
  const SoccerTier* t = soccerTier(tier);
  if (t) {
    setText(champLabel, t->championLabel);
    setText(runnerupLabel, t->runnerUpLabel);
    if (fixCupSprite) fixCupSprite->color = t->cupTint;
  }
  // Puts the flags back at the bottom almost at once; the climbs wait at least half a second, so
  // they start from there.
  for (auto& row : cflag_rows) moveFlag(row, {0, 1, 0}, 0.01f);
  setFlagSprite(cflag_rows[0], Prefs::GetString(key::currentCountry));
  // Row 0 is the player's, and opponent k goes to row k + 1. An index that no longer fits the list
  // keeps the row's old flag and logs a warning.
  for (size_t k = 0; k < key::oppCountryIds.size(); ++k) {
    int id = stored(key::oppCountryIds[k]);
    if (id >= 0 && static_cast<size_t>(id) < countriesIOC.size()) setFlagSprite(cflag_rows[k + 1], countriesIOC[static_cast<size_t>(id)]);
    else eng::Log::warning(eng::describe(*this) + ": opponent " + std::to_string(k + 1) + " has no country " + std::to_string(id));
  }
  auto prizeText = [&](TournamentEnd end) { return std::to_string(tournamentPrize(tier, end)); };
  // Writes the same amount on the outcome's own label and on the bracket's claim button, so the
  // two can't differ. With an invalid tier both keep their text.
  auto showPrize = [&](const eng::Ref<eng::UILabel>& outcomeLabel, TournamentEnd end) {
    if (!t) return;
    setText(outcomeLabel, prizeText(end));
    setText(getRewardText, prizeText(end));
  };
  // Must be paired with the row that moves: Win4 with row 3 and Win3 with row 2, as the cup lies
  // at a different distance from each.
  auto winOf = [](bool thirdRowWins) { return thirdRowWins ? Win4 : Win3; };

  const int status = stored(key::tournamentMatchStatus);
  const bool lowerWins = stored(key::sagAltKazanan) == 1;
  if (status == 0) {
    StartCoroutine(kFlagRoutines[UpLeft].name, cflag_rows[0]);
    StartCoroutine(kFlagRoutines[UpRight].name, cflag_rows[1]);
    StartCoroutine("startNumeratorFor1");
  } else if (status == 1 && stored(key::tournament_firstMatch_Status) == 1) {
    StartCoroutine(kFlagRoutines[UpRightWinFirst].name, cflag_rows[0]);
    runOtherSemiWinner();
    StartCoroutine("startNumeratorFor2");
  } else if (status == 1) {
    showPrize(getRewardText_afterEndTournamentFirstLoss, TournamentEnd::LostSemiFinal);
    StartCoroutine(kFlagRoutines[UpLeftWinFirst].name, cflag_rows[1]);
    runOtherSemiWinner();
    // With the player out, no final is played, so a coin toss crowns either the opponent who won
    // or the other semi-final's winner. The toss is for show only; the prize depends on the
    // player's result.
    if (eng::Random::Range(0, 2) == 0) StartCoroutine(kFlagRoutines[Win2].name, cflag_rows[1]);
    else StartCoroutine(kFlagRoutines[winOf(lowerWins)].name, cflag_rows[lowerWins ? 3 : 2]);
  } else if (status == 2 && stored(key::tournament_secondMatch_Status) == 1) {
    // Showing the won final is enough to open the next tier's gate, even before the prize is
    // claimed. For tier 1 this sets index 0, the key tier 2 tests.
    if (t) Prefs::SetInt(key::tournamentCompletedOnce[static_cast<size_t>(tier - 1)], 1);
    showPrize(getRewardText_afterEndTournament, TournamentEnd::WonFinal);
    if (t) eng::Log::info(t->wonLog);
    StartCoroutine(kFlagRoutines[UpRightWinFirst].name, cflag_rows[0]);
    runOtherSemiWinner();
    StartCoroutine(kFlagRoutines[Win1].name, cflag_rows[0]);
  } else if (status == 2) {
    showPrize(getRewardText_afterEndTournamentSecLoss, TournamentEnd::LostFinal);
    StartCoroutine(kFlagRoutines[UpRightWinFirst].name, cflag_rows[0]);
    runOtherSemiWinner();
    // The player lost the final, so the cup goes to the other finalist, the same row that
    // runOtherSemiWinner has just sent up.
    StartCoroutine(kFlagRoutines[winOf(lowerWins)].name, cflag_rows[lowerWins ? 3 : 2]);
  }
}

// One second is what the two plain climbs take: half a second of waiting and half a second of
// moving.
eng::Routine MainScript::startNumeratorFor1() {
  co_await eng::Wait(1);
  setActive(fiksturStartbuttonMatch1, true);
}

eng::Routine MainScript::startNumeratorFor2() {
  co_await eng::Wait(2.5);
  setActive(fiksturStartbuttonMatch2, true);
}

void MainScript::FixturClose() {
  // A closed bracket's animations stop with it, so none shows a claim or start button later,
  // on the closed bracket or over the next opening's.
  for (const FlagRoutine& r : kFlagRoutines) StopCoroutine(r.name);
  StopCoroutine("startNumeratorFor1");
  StopCoroutine("startNumeratorFor2");
  // Stopping the routines only prevents later buttons; those already on are switched off here.
  for (auto* g : {&getRewardButton, &fiksturStartbuttonMatch1, &fiksturStartbuttonMatch2}) setActive(*g, false);
  inFixtureOpenFlag = false;
  StartCoroutine("panelDeaktif", fixturPanel);
  fadeObject(fixturPanel, 0, 0.3f);
  fadeNamed("levelPanel", 1, 0.3f);
}

void MainScript::fixturBack() {
  FixturClose();
  if (MainMenuScript* mm = menu()) mm->playerTournamentMode();
}

namespace {
// Hides the button through its collider and alpha and leaves the object active. The caption labels
// carry their own colour, so they are set separately.
void showBackButton(const eng::Ref<eng::GameObject>& b, bool on) {
  if (!b) return;
  if (auto* c = b->GetComponent<eng::BoxCollider>()) c->setEnabled(on);
  const float a = on ? 1.0f : 0.0f;
  if (auto* s = b->GetComponent<eng::UISprite>()) s->color = eng::Color{1, 1, 1, a};
  for (auto* caption : b->GetComponentsInChildren<eng::UILabel>()) caption->color.a = a;
}
}  // namespace

void MainScript::fiksturbackbuttonOpen() { showBackButton(fiksturbackButton, true); }
void MainScript::fiksturbackbuttonClose() { showBackButton(fiksturbackButton, false); }

// Stores which match is about to be played before the menu starts it. The two ready keys are kept
// opposite, so exactly one match is marked.
void MainScript::fiksturstartmatch1() {
  if (matchRunning()) leaveDecidedMatch();
  Prefs::SetInt(key::isThisTournamentMatch, 1);
  Prefs::SetInt(key::turnuvaReadymatch1Start, 1);
  Prefs::SetInt(key::turnuvaReadymatch2Start, 0);
  // The other semi-final is decided here, once, as 0 or 1. fiksturstartmatch2 must not draw again,
  // or the final's opponent would change between the two matches.
  Prefs::SetInt(key::sagAltKazanan, eng::Random::Range(0, 2));
  FixturClose();
  if (MainMenuScript* mm = menu()) mm->onePlayerStart();
}

void MainScript::fiksturstartmatch2() {
  if (matchRunning()) leaveDecidedMatch();
  Prefs::SetInt(key::isThisTournamentMatch, 1);
  Prefs::SetInt(key::turnuvaReadymatch1Start, 0);
  Prefs::SetInt(key::turnuvaReadymatch2Start, 1);
  FixturClose();
  if (MainMenuScript* mm = menu()) mm->onePlayerStart();
}

// ---- results of the player's matches --------------------------------------------------------------

void MainScript::showBracketFor(bool playerWon) {
  const int status = stored(key::tournamentMatchStatus);
  const bool wonSemi = stored(key::tournament_firstMatch_Status) == 1;
  auto hideStarts = [this] {
    for (auto* g : {&fiksturStartbuttonMatch1, &fiksturStartbuttonMatch2, &getRewardButton}) setActive(*g, false);
  };
  hideStarts();
  // The after-match buttons of this result; the bracket's opening hides them, so they show after it.
  std::vector<eng::Ref<eng::GameObject>*> afterMatch;
  const bool tournamentMatch = stored(key::isThisTournamentMatch) == 1;
  if (tournamentMatch && status == 1) {
    // The result is stored before FixturStarting runs, since that reads it to choose between the
    // way to the final and the lost semi-final.
    Prefs::SetInt(key::tournament_firstMatch_Status, playerWon ? 1 : 0);
    eng::Log::info(playerWon ? "ilk mac win" : "ilk macdan gg");
    if (playerWon) afterMatch = {&startSecondMatchAfterFirstWininTournament, &backMenuButtonAfterWin};
    else afterMatch = {&getRewardAfterFirstLoseinTournament};
  } else if (tournamentMatch && status == 2 && wonSemi) {
    Prefs::SetInt(key::tournament_secondMatch_Status, playerWon ? 1 : 0);
    eng::Log::info(playerWon ? "ikinci mac win" : "ikinci mac gg");
    afterMatch = {playerWon ? &getRewardAfterSecondWininTournament : &getRewardAfterSecondLoseinTournament};
  }
  for (auto* g : afterMatch) setActive(*g, true);
  MainMenuScript* mm = menu();
  if (mm) mm->playerTournamentMode();
  const int tier = stored(key::whichTournament);
  if (soccerTier(tier)) {
    if (mm) mm->closeScreen<MainMenuScript::TournamentScreen>();
    FixturStarting();
    // FixturStarting has just switched the back button on, so it can only be hidden after it. The
    // player then leaves through the after-match buttons.
    fiksturbackbuttonClose();
    // The after-match claims show what they pay.
    setText(afterrewCount1, std::to_string(tournamentPrize(tier, TournamentEnd::LostSemiFinal)));
    setText(afterrewCount2, std::to_string(tournamentPrize(tier, TournamentEnd::WonFinal)));
    setText(afterrewCount3, std::to_string(tournamentPrize(tier, TournamentEnd::LostFinal)));
  }
  for (auto* g : afterMatch) setActive(*g, true);
  hideStarts();
  if (eng::GameObject* coin = eng::GameObject::FindWithTag("goldSprite"))
    if (auto* s = coin->GetComponent<eng::UISprite>()) s->spriteName = "gold8";
}

// In a tournament the red side is the player's, so a red win is recorded as the player's win and a
// blue win as a loss.
void MainScript::redWinsTournament_InFunction() { showBracketFor(true); }
void MainScript::blueWinsTournament_InFunction() { showBracketFor(false); }

void MainScript::startSecondMatchAfterFirstWin() { StartCoroutine("succTourAfterWinFirst"); }

// Leaves the finished match and closes the bracket first, then gives that a short moment before
// the second match starts.
eng::Routine MainScript::succTourAfterWinFirst() {
  backMenuafterWinGameButtonFunc();
  co_await eng::Wait(0.15);
  fiksturstartmatch2();
}

void MainScript::leaveCareerMatch() {
  for (int i = 0; i < 10; ++i) controlWidget(i, false);
  resetAllVariablesForQuit();
}

void MainScript::showMenuButtons() {
  // The panel is switched on before the fade, so there is something to fade in.
  setActive(MainMenuButtonsPanel_, true);
  fadeNamed("MainMenuButtonsPanel", 1, 0.55f);
}

void MainScript::backMenuafterWinGameButtonFunc() {
  leaveDecidedMatch();
  FixturClose();
}

// The bracket shows over the match it decided; a match started from there leaves that one
// first, as MENU does, so the shop's way back leads to the menu and not to its leftovers.
void MainScript::leaveDecidedMatch() {
  StartCoroutine("panelDeaktif", ingamePanel);
  showMenuButtons();
  returnMenu_inGameWidgetsOutFunction();
  leaveCareerMatch();
  backButtonOutFunction();
}

// ---- prize claims ---------------------------------------------------------------------------------

namespace {
// Tells which button was pressed, not what it pays. It decides only the closing routine and
// whether the win counter may rise.
enum Claim { BracketClaim, AfterFirstLose, AfterSecondWin, AfterSecondLose };
}  // namespace

// Pays the prize of a decided tournament and wipes its state. canClaimGold blocks a second press
// at once, and the routine started here looks after that flag.
void MainScript::claimTournamentPrize(int claim) {
  if (!canClaimGold) return;
  StartCoroutine("canClaimGoldStatusChanger");
  // The stored state decides what is paid, and the claim ends the tournament in the same
  // step: a second claim, on any button or after a restart, finds nothing to pay.
  const int tier = stored(key::whichTournament);
  // The outcome and tier are held in locals because the keys they come from are cleared below,
  // before the payment uses them.
  std::optional<TournamentEnd> end = storedTournamentEnd();
  if (!end || !soccerTier(tier)) {
    eng::Log::warning(eng::describe(*this) + ": no decided tournament to claim");
    return;
  }
  if (*end == TournamentEnd::WonFinal) Prefs::SetInt(key::tournamentCompletedOnce[static_cast<size_t>(tier - 1)], 1);
  // Clears the running tournament only. The tournamentCompletedOnce keys are not in the list, so
  // gates that were opened stay open.
  for (std::string_view k : {key::is_in_tournament, key::isThisTournamentMatch, key::turnuvaReadymatch1Start,
                             key::turnuvaReadymatch2Start, key::tournamentMatchStatus, key::whichTournament,
                             key::sagAltKazanan, key::CountrySelected, key::currentCountry_id,
                             key::oppCountryIds[0], key::oppCountryIds[1], key::oppCountryIds[2],
                             key::tournament_firstMatch_Status, key::tournament_secondMatch_Status})
    Prefs::SetInt(k, 0);
  Prefs::SetString(key::currentCountry, "");
  progression::creditGold(tournamentPrize(tier, *end));
  showGoldOnLabels();
  // The counter rises only for a won final claimed on the after-match button; the same win claimed
  // in the bracket pays the gold but leaves the counter alone.
  if (claim == AfterSecondWin && *end == TournamentEnd::WonFinal)
    Prefs::SetInt(key::redTeamTournamentCounter, stored(key::redTeamTournamentCounter) + 1);
  // A claim in the bracket only has to close it; one made after a match must also leave that
  // match.
  StartCoroutine(claim == BracketClaim ? "successendTournament" : "succTourAfterLossSec");
}

eng::Routine MainScript::successendTournament() {
  co_await eng::Wait(1);
  for (auto* g : {&getRewardButton, &fiksturStartbuttonMatch1, &fiksturStartbuttonMatch2}) setActive(*g, false);
  for (auto& badge : inProgressTournament) setActive(badge, false);
  FixturClose();
}

// The bracket closes about two seconds after the claim, one second here and one inside
// successendTournament, and the second wait here ends at about the same time, before the way back
// to the menu.
eng::Routine MainScript::succTourAfterLossSec() {
  co_await eng::Wait(1);
  StartCoroutine("successendTournament");
  co_await eng::Wait(1);
  Prefs::SetInt(key::isThisTournamentMatch, 0);
  returnMenuinGameAfterTournamentEnds();
}

// The ad is skipped when its object is not in the scene; the menu comes back either way.
void MainScript::returnMenuinGameAfterTournamentEnds() {
  if (auto* a = findOn<adsManager>(PluginName)) a->showIntAd();
  showMenuButtons();
  leaveCareerMatch();
}

// ---- registration ---------------------------------------------------------------------------------

void MainScript::registerCareerMethods(eng::MethodTable& m) {
  // The strings are the names by which the routines above are started, so both sides must match.
  // The flag routines take theirs from kFlagRoutines, which keeps starting, stopping and
  // registering in step. The templates bind a tier, flag kind or claim to a method without
  // arguments of its own for it.
  m.method("tournament_1", &MainScript::tournamentTier<1>)
      .method("tournament_2", &MainScript::tournamentTier<2>)
      .method("tournament_3", &MainScript::tournamentTier<3>)
      .method("chooseCountryOpen", &MainScript::chooseCountryOpen)
      .method("chooseCountryClose", &MainScript::chooseCountryClose)
      .method("pickCountry", &MainScript::pickCountry)
      .method("FixturStarting", &MainScript::FixturStarting)
      .method("FixturOpen", &MainScript::FixturOpen)
      .method("FixturClose", &MainScript::FixturClose)
      .method("fixturBack", &MainScript::fixturBack)
      .method("fiksturbackbuttonOpen", &MainScript::fiksturbackbuttonOpen)
      .method("fiksturbackbuttonClose", &MainScript::fiksturbackbuttonClose)
      .method("fiksturstartmatch1", &MainScript::fiksturstartmatch1)
      .method("fiksturstartmatch2", &MainScript::fiksturstartmatch2)
      .routine("startNumeratorFor1", &MainScript::startNumeratorFor1)
      .routine("startNumeratorFor2", &MainScript::startNumeratorFor2)
      .routine(kFlagRoutines[UpLeft].name, &MainScript::flagRoutine<UpLeft>)
      .routine(kFlagRoutines[UpRight].name, &MainScript::flagRoutine<UpRight>)
      .routine(kFlagRoutines[UpLeftWinFirst].name, &MainScript::flagRoutine<UpLeftWinFirst>)
      .routine(kFlagRoutines[UpRightWinFirst].name, &MainScript::flagRoutine<UpRightWinFirst>)
      .routine(kFlagRoutines[Win1].name, &MainScript::flagRoutine<Win1>)
      .routine(kFlagRoutines[Win2].name, &MainScript::flagRoutine<Win2>)
      .routine(kFlagRoutines[Win3].name, &MainScript::flagRoutine<Win3>)
      .routine(kFlagRoutines[Win4].name, &MainScript::flagRoutine<Win4>)
      .method("redWinsTournament_InFunction", &MainScript::redWinsTournament_InFunction)
      .method("blueWinsTournament_InFunction", &MainScript::blueWinsTournament_InFunction)
      .method("startSecondMatchAfterFirstWin", &MainScript::startSecondMatchAfterFirstWin)
      .routine("succTourAfterWinFirst", &MainScript::succTourAfterWinFirst)
      .method("backMenuafterWinGameButtonFunc", &MainScript::backMenuafterWinGameButtonFunc)
      .method("getRewardClaimTournament", &MainScript::tournamentClaim<BracketClaim>)
      .method("getRewardAfterFirstLose", &MainScript::tournamentClaim<AfterFirstLose>)
      .method("getRewardAfterSecondWin", &MainScript::tournamentClaim<AfterSecondWin>)
      .method("getRewardAfterSecondLose", &MainScript::tournamentClaim<AfterSecondLose>)
      .routine("successendTournament", &MainScript::successendTournament)
      .routine("succTourAfterLossSec", &MainScript::succTourAfterLossSec)
      .method("returnMenuinGameAfterTournamentEnds", &MainScript::returnMenuinGameAfterTournamentEnds)
      .method("tournamentCheck", &MainScript::tournamentCheck);
  // The career and mission panels add their methods to the same table, so a name used here must
  // not be used again there.
  registerCareerPanelMethods(m);
  registerMissionPanelMethods(m);
}

}  // namespace game::soccer

// The tournament's two screens with countries: the country pick, which draws the three
// opponents, and the bracket, which rebuilds itself from the store at every opening and plays
// out what is decided with moving flags before it offers the next match or the prize.
#include <array>
#include <string>

#include "engine/core/random.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/menu/menu_controller.h"
#include "game/menu/menu_ui.h"
#include "game/progression/tournament_state.h"

namespace game::menu {

namespace {

using progression::TournamentOutcome;

constexpr float kPanelFade = 0.3f;
constexpr float kStage1Wait = 1.0f;
constexpr float kStage2Wait = 2.5f;

// ---- the flags: the player [0] and opponent 1 [1] play the first semi-final, [2] and [3] the other ----
constexpr size_t kPlayer = 0, kOpponent1 = 1, kOpponent2 = 2, kOpponent3 = 3;
constexpr eng::Vector2 kRest{0, 1};
// Practically a jump, and over well before the earliest flag move at 0.5 seconds.
constexpr float kRestSeconds = 0.01f;

// A flag routine is a list of steps: wait, start a move of the local position, or show the claim.
enum class Op { Wait, Move, ShowClaim };
// For a Wait, seconds is the pause; for a Move it is the tween's length, which does not hold up
// the next step. ShowClaim uses neither seconds nor to.
struct FlagOp {
  Op op = Op::Wait;
  float seconds = 0;
  eng::Vector2 to{};
};
struct FlagRoutine {
  // Eight is the length of the longest list, semiFinalWinner, so a longer one needs a bigger
  // array. Only the first count entries are played.
  std::array<FlagOp, 8> ops{};
  int count = 0;
};
// The move starts at 0.5 seconds and lasts as long as the closing wait, so flag and routine finish
// together at 1.0.
constexpr FlagRoutine stepUp() { return {{{{Op::Wait, 0.5f}, {Op::Move, 0.5f, {0, 36}}, {Op::Wait, 0.5f}}}, 3}; }
// A semi-final winner steps up, slides to the middle of its pair, then up into the final.
constexpr FlagRoutine semiFinalWinner(float x) {
  // Moves overlap the waits after them. Up from 0.5 to 1.0 seconds, sideways from 2.0 to 3.0, up
  // into the final from 3.5 to 4.0, and the routine ends at 5.0.
  return {{{{Op::Wait, 0.5f},
            {Op::Move, 0.5f, {0, 36}},
            {Op::Wait, 1.5f},
            {Op::Move, 1.0f, {x, 36}},
            {Op::Wait, 0.5f},
            {Op::Wait, 1.0f},
            {Op::Move, 0.5f, {x, 60}},
            {Op::Wait, 1.5f}}},
          8};
}
// The champion slides to the centre, steps up to the champion's place, and the claim shows.
constexpr FlagRoutine champion(float x) {
  // Runs alongside semiFinalWinner on the same flag, so the first wait must outlast that routine's
  // last move, which ends at 4.0 seconds. The slide runs from 4.5 to 5.5, the step up from 6.0 to
  // 6.5, and the claim shows at 7.0.
  return {{{{Op::Wait, 4.5f},
            {Op::Move, 1.0f, {x, 60}},
            {Op::Wait, 1.5f},
            {Op::Move, 0.5f, {x, 80}},
            {Op::Wait, 1.0f},
            {Op::ShowClaim}}},
          6};
}

// The values index both kFlagRoutines and kFlagRoutineNames, so all three lists must keep the same
// order.
enum Routine {
  kUpLeft,
  kUpRight,
  kUpLeftWinFirst,
  kUpRightWinFirst,
  kWin1,
  kWin2,
  kWin3,
  kWin4,
};
// The x values are offsets local to each flag, so every champion has its own way to the centre:
// 127 for the player, 70 for opponent 1, -70 for opponent 2 and -128 for opponent 3.
constexpr std::array<FlagRoutine, 8> kFlagRoutines = {
    stepUp(),      stepUp(),     semiFinalWinner(-29.5f), semiFinalWinner(28),
    champion(127), champion(70), champion(-70),           champion(-128)};
constexpr std::array<const char*, 8> kFlagRoutineNames = {"flagMove1UpLeft",
                                                          "flagMove1UpRight",
                                                          "flagMove1UpLeftWinFirst",
                                                          "flagMove1UpRightWinFirst",
                                                          "flagMoveWin1",
                                                          "flagMoveWin2",
                                                          "flagMoveWin3",
                                                          "flagMoveWin4"};

eng::UISprite* flagSprite(eng::GameObject* g) {
  if (!g) return nullptr;
  if (auto* s = g->GetComponent<eng::UISprite>()) return s;
  // Falls back to the children, inactive ones included, when the object itself has no sprite.
  return g->GetComponentInChildren<eng::UISprite>(true);
}

}  // namespace

// ---- the country pick -------------------------------------------------------------------------------

void MenuController::chooseCountryOpen() { openPanel(countrypickPanel, inSelectCountryOpenFlag, kPanelFade); }

void MenuController::chooseCountryClose() {
  closePanel(countrypickPanel, inSelectCountryOpenFlag, kPanelFade);
  // Closing without a pick leaves tournament mode; pickCountry closes the same panel but goes on
  // to the bracket.
  eng::Prefs::SetInt(key::tournamentMode, 0);
}

void MenuController::pickCountry(eng::GameObject* c_ioc) {
  if (!c_ioc) return;
  // The object's name is the country code, which is also looked up in countriesIOC to store its
  // index. That index must be written before the draw below reads it back as the first taken
  // value.
  eng::Prefs::SetString(key::currentCountry, c_ioc->name);
  eng::Prefs::SetInt(key::CountrySelected, 1);
  closePanel(countrypickPanel, inSelectCountryOpenFlag, kPanelFade);
  eng::Log::info("ilk girdin fikstur acildi");
  for (size_t i = 0; i < countriesIOC.size(); ++i)
    if (countriesIOC[i] == c_ioc->name) eng::Prefs::SetInt(key::currentCountry_id, static_cast<int>(i));
  // Three different opponents, none the player's own country.
  std::array<int, 4> taken = {eng::Prefs::GetInt(key::currentCountry_id), -1, -1, -1};
  // Each draw is repeated until it differs from the entries filled so far. With the player at 4, a
  // first draw of 4 is thrown away; if 9 follows, the second opponent may be neither 4 nor 9. The
  // third avoids three values, so the loop needs at least four countries to end.
  for (size_t o = 0; o < key::oppCountryIds.size(); ++o) {
    int drawn = 0;
    bool clash = true;
    while (clash) {
      drawn = eng::Random::Range(0, progression::kBracketCountries);
      clash = false;
      for (size_t t = 0; t <= o; ++t) clash = clash || drawn == taken[t];
    }
    taken[o + 1] = drawn;
    eng::Prefs::SetInt(key::oppCountryIds[o], drawn);
  }
  setActive(tournamentMode_CancelButton, false);
  setActive(tournamentMode_SelectAGamesText, false);
  moveScrollBar(kScrollListResting);
  // Comes last because the bracket is built from the stored country and opponents.
  FixturStarting();
}

// ---- the bracket panel --------------------------------------------------------------------------------

void MenuController::FixturOpen() {
  eng::Prefs::SetInt(key::tournamentMode, 1);
  // Clears whatever an earlier opening showed; the routines started by FixturStarting turn on just
  // the button that fits the present outcome.
  for (const ObjRef* g : {&startSecondMatchAfterFirstWininTournament, &getRewardAfterFirstLoseinTournament,
                          &getRewardAfterSecondWininTournament, &getRewardAfterSecondLoseinTournament,
                          &fiksturStartbuttonMatch1, &fiksturStartbuttonMatch2, &getRewardButton})
    setActive(*g, false);
  openPanel(fixturPanel, inFixtureOpenFlag, kPanelFade);
  // The stored name is escaped so that its characters are not taken for label markup.
  setLabel(eng::GameObject::Find("gameType_TournamentLabel"),
           eng::UILabel::escape(eng::Prefs::GetString(key::lastSelectedTournamentGameName)));
}

void MenuController::FixturClose() {
  setActive(getRewardButton, false);
  setActive(fiksturStartbuttonMatch1, false);
  setActive(fiksturStartbuttonMatch2, false);
  closePanel(fixturPanel, inFixtureOpenFlag, kPanelFade);
  setActive(tournamentModeButton, true);
  eng::Prefs::SetInt(key::tournamentMode, 0);
}

// Opens the panel, reads the stored state, puts the flags back to rest, paints them, and then
// starts the routines for the outcome. Nothing of an earlier animation is needed, so it can be
// called for any stage of the tournament.
void MenuController::FixturStarting() {
  FixturOpen();
  const progression::TournamentState s = progression::readTournamentState("MenuController");
  const progression::TierAmounts amounts = progression::tierAmounts(s.tier);
  // Null when the stored tier is not a known one; the award labels, the prize and the completed
  // mark are then skipped while the flags still play.
  const progression::TournamentTier* tier = progression::tournamentTier(s.tier);
  if (tier) {
    setLabel(tounamentChampLabel, amounts.winningAward);
    setLabel(tounamentRunnerupLabel, amounts.runnerUp);
  }
  // The code below indexes flags 0 to 3 directly, so a shorter list stops here, with the panel
  // already open.
  if (cflag_rows.size() < 4) {
    eng::Log::warning("MenuController: the bracket needs four flags, it has " + std::to_string(cflag_rows.size()));
    return;
  }
  for (const ObjRef& flag : cflag_rows)
    if (flag) eng::TweenPosition::Begin(*flag, kRestSeconds, {kRest.x, kRest.y, 0});
  auto paint = [this](size_t flag, const std::string& code) {
    if (eng::UISprite* sprite = flagSprite(cflag_rows[flag].get())) sprite->spriteName = code;
  };
  paint(kPlayer, s.country);
  for (size_t o = 0; o < s.opponents.size(); ++o) {
    // A negative id turns into a huge unsigned number, so the single comparison below rejects it
    // along with ids past the end.
    size_t at = static_cast<size_t>(s.opponents[o]);
    if (at < countriesIOC.size())
      paint(o + 1, countriesIOC[at]);
    else
      eng::Log::warning("MenuController: opponent " + std::to_string(o + 1) + " is no country of the list");
  }

  // The other semi-final's winner W is drawn once per tournament and stored.
  const size_t w = s.otherSemiWinner != 0 ? kOpponent3 : kOpponent2;
  // W's slide and its champion move both depend on its place in the pair: opponent 3 takes x -29.5
  // and then -128, opponent 2 takes 28 and then -70.
  const int wSemiFinal = w == kOpponent3 ? kUpLeftWinFirst : kUpRightWinFirst;
  const int wChampion = w == kOpponent3 ? kWin4 : kWin3;
  auto run = [this](int routine, size_t flag) {
    StartCoroutine(kFlagRoutineNames[static_cast<size_t>(routine)], eng::Arg(cflag_rows[flag]));
  };
  // Writes the same amount to the label of this outcome and to the shared reward text; without a
  // tier or a prize both keep their text.
  auto prize = [&](const ObjRef& shown) {
    std::optional<int> p = progression::tournamentPrize(s.outcome(), amounts);
    if (!tier || !p) return;
    setLabel(shown, *p);
    setLabel(getRewardText, *p);
  };
  // In the three outcomes that end the tournament just one champion routine is started, and it is
  // what brings up the claim button.
  switch (s.outcome()) {
    case TournamentOutcome::SemiFinalPending:
      run(kUpLeft, kPlayer);
      run(kUpRight, kOpponent1);
      StartCoroutine("tournamentStart_Stage1");
      break;
    case TournamentOutcome::SemiFinalWon:
      // The player and W move into the final together, and the second match is offered on its own
      // timer.
      run(kUpRightWinFirst, kPlayer);
      run(wSemiFinal, w);
      StartCoroutine("tournamentStart_Stage2");
      break;
    case TournamentOutcome::SemiFinalLost:
      prize(getRewardText_afterEndTournamentFirstLoss);
      run(kUpLeftWinFirst, kOpponent1);
      run(wSemiFinal, w);
      // The final between opponent 1 and W is not stored: it is played out anew each time.
      if (eng::Random::Range(0, 2) == 0)
        run(kWin2, kOpponent1);
      else
        run(wChampion, w);
      break;
    case TournamentOutcome::FinalWon:
      // Written at every opening in this state; repeating it changes nothing, as the value is
      // always 1.
      if (tier) eng::Prefs::SetInt(tier->completedKey, 1);
      prize(getRewardText_afterEndTournament);
      // Both routines for the player's flag start now; the 4.5 second wait in the champion routine
      // keeps them in sequence.
      run(kUpRightWinFirst, kPlayer);
      run(wSemiFinal, w);
      run(kWin1, kPlayer);
      break;
    case TournamentOutcome::FinalLost:
      prize(getRewardText_afterEndTournamentSecLoss);
      // The player still moves up into the final, and W alone goes on to the champion's place.
      run(kUpRightWinFirst, kPlayer);
      run(wSemiFinal, w);
      run(wChampion, w);
      break;
    // No routine starts, so the flags stay at rest and the buttons hidden by FixturOpen stay
    // hidden.
    case TournamentOutcome::Unreadable:
      break;
  }
}

// ---- routines -----------------------------------------------------------------------------------------

eng::Routine MenuController::tournamentStart_Stage1() {
  // One second is when the two flags finish stepping up.
  co_await eng::Wait(kStage1Wait);
  setActive(fiksturStartbuttonMatch1, true);
}

eng::Routine MenuController::tournamentStart_Stage2() {
  // The button appears at 2.5 seconds, halfway through the winners' sideways slide, without
  // waiting for them to reach the final.
  co_await eng::Wait(kStage2Wait);
  setActive(fiksturStartbuttonMatch2, true);
}

// Plays one step list on one flag, suspending only at waits. The flag is tested again at each Move
// because time has passed since the last one, and the claim shows even if the flag is gone.
eng::Routine MenuController::moveFlag(eng::Ref<eng::GameObject> g, int routine) {
  const FlagRoutine& r = kFlagRoutines[static_cast<size_t>(routine)];
  for (int i = 0; i < r.count; ++i) {
    const FlagOp& op = r.ops[static_cast<size_t>(i)];
    switch (op.op) {
      case Op::Wait:
        co_await eng::Wait(op.seconds);
        break;
      case Op::Move:
        if (g) eng::TweenPosition::Begin(*g, op.seconds, {op.to.x, op.to.y, 0});
        break;
      case Op::ShowClaim:
        setActive(getRewardButton, true);
        break;
    }
  }
}

// These wrappers give each step list a name that StartCoroutine can call with just the flag; the
// names must match kFlagRoutineNames.
eng::Routine MenuController::flagMove1UpLeft(eng::Ref<eng::GameObject> g) { return moveFlag(g, kUpLeft); }
eng::Routine MenuController::flagMove1UpRight(eng::Ref<eng::GameObject> g) { return moveFlag(g, kUpRight); }
eng::Routine MenuController::flagMove1UpLeftWinFirst(eng::Ref<eng::GameObject> g) {
  return moveFlag(g, kUpLeftWinFirst);
}
eng::Routine MenuController::flagMove1UpRightWinFirst(eng::Ref<eng::GameObject> g) {
  return moveFlag(g, kUpRightWinFirst);
}
eng::Routine MenuController::flagMoveWin1(eng::Ref<eng::GameObject> g) { return moveFlag(g, kWin1); }
eng::Routine MenuController::flagMoveWin2(eng::Ref<eng::GameObject> g) { return moveFlag(g, kWin2); }
eng::Routine MenuController::flagMoveWin3(eng::Ref<eng::GameObject> g) { return moveFlag(g, kWin3); }
eng::Routine MenuController::flagMoveWin4(eng::Ref<eng::GameObject> g) { return moveFlag(g, kWin4); }

}  // namespace game::menu

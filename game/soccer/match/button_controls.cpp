/*
 * Turns the press and release of a kick button into KickHold and KickRelease on one or two named
 * players, and switches the buttons of hidden control widgets off. A button handler passes its
 * pair number to hold or release, which looks up the row in Pairs and finds the players by name on
 * each call. Holds pass a guard built from the stored online flag and the main script's match
 * state; releases pass none. The gate works apart from this, comparing its panel's alpha with the
 * last state it saw each frame.
 */
#include "game/soccer/match/button_controls.h"

#include "engine/ui/widgets.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/player.h"
#include "game/soccer/match/soccer_common.h"

namespace game::soccer {

using G = PlayerButtonControls::Guard;

// The position of a row is its pair number, and the handlers in the header pass those numbers, so
// rows can't be reordered or inserted without renumbering there. A null second player means the
// pair moves a single player.
const PlayerButtonControls::Pair PlayerButtonControls::Pairs[15] = {
    {"multiplayer_onebuttonBluemodeKickHold", "multiplayer_onebuttonBluemodeKickRelease", {"BluePlayer1", "BluePlayer2"}, G::CanGoal},
    {"multiplayerBlue_twobuttonsmode1KickHold", "multiplayerBlue_twobuttonsmode1KickRelease", {"BluePlayer2", nullptr}, G::CanGoal},
    {"multiplayerBlue_twobuttonsmode2KickHold", "multiplayerBlue_twobuttonsmode2KickRelease", {"BluePlayer1", nullptr}, G::CanGoal},
    {"multiplayer_onebuttonRedmodeKickHold", "multiplayer_onebuttonRedmodeKickRelease", {"RedPlayer1", "RedPlayer2"}, G::CanGoal},
    {"multiplayerRed_twobuttonsmode1KickHold", "multiplayerRed_twobuttonsmode1KickRelease", {"RedPlayer2", nullptr}, G::CanGoal},
    {"multiplayerRed_twobuttonsmode2KickHold", "multiplayerRed_twobuttonsmode2KickRelease", {"RedPlayer1", nullptr}, G::CanGoal},
    {"oneplayer_onebuttonmodeKickHold", "oneplayer_onebuttonmodeKickRelease", {"BluePlayer1", "BluePlayer2"}, G::OnePlayerOneButton},
    {"oneplayerRed_twobuttonsmode1KickHold", "oneplayerRed_twobuttonsmode1KickRelease", {"BluePlayer2", nullptr}, G::Offline},
    {"oneplayerRed_twobuttonsmode2KickHold", "oneplayerRed_twobuttonsmode2KickRelease", {"BluePlayer1", nullptr}, G::Offline},
    {"twoplayersBlue_onebuttonmodeKickHold", "twoplayersBlue_onebuttonmodeKickRelease", {"BluePlayer1", "BluePlayer2"}, G::Offline},
    {"twoplayersRed_onebuttonmodeKickHold", "twoplayersRed_onebuttonmodeKickRelease", {"RedPlayer1", "RedPlayer2"}, G::Offline},
    {"twoplayersBlue_twobuttonsmode1KickHold", "twoplayersBlue_twobuttonsmode1KickRelease", {"BluePlayer2", nullptr}, G::Offline},
    {"twoplayersBlue_twobuttonsmode2KickHold", "twoplayersBlue_twobuttonsmode2KickRelease", {"BluePlayer1", nullptr}, G::Offline},
    {"twoplayersRed_twobuttonsmode1KickHold", "twoplayersRed_twobuttonsmode1KickRelease", {"RedPlayer2", nullptr}, G::Offline},
    {"twoplayersRed_twobuttonsmode2KickHold", "twoplayersRed_twobuttonsmode2KickRelease", {"RedPlayer1", nullptr}, G::Offline},
};

void PlayerButtonControls::registerMethods(eng::MethodTable& t) {
// The macro turns each function name into its registered string, so the two can't drift apart. A
// pair added to the table also needs a line here before it can be called by name.
#define SOCCER_KICK_PAIR(holdName, releaseName) \
  t.method(#holdName, &PlayerButtonControls::holdName).method(#releaseName, &PlayerButtonControls::releaseName);
  SOCCER_KICK_PAIR(multiplayer_onebuttonBluemodeKickHold, multiplayer_onebuttonBluemodeKickRelease)
  SOCCER_KICK_PAIR(multiplayerBlue_twobuttonsmode1KickHold, multiplayerBlue_twobuttonsmode1KickRelease)
  SOCCER_KICK_PAIR(multiplayerBlue_twobuttonsmode2KickHold, multiplayerBlue_twobuttonsmode2KickRelease)
  SOCCER_KICK_PAIR(multiplayer_onebuttonRedmodeKickHold, multiplayer_onebuttonRedmodeKickRelease)
  SOCCER_KICK_PAIR(multiplayerRed_twobuttonsmode1KickHold, multiplayerRed_twobuttonsmode1KickRelease)
  SOCCER_KICK_PAIR(multiplayerRed_twobuttonsmode2KickHold, multiplayerRed_twobuttonsmode2KickRelease)
  SOCCER_KICK_PAIR(oneplayer_onebuttonmodeKickHold, oneplayer_onebuttonmodeKickRelease)
  SOCCER_KICK_PAIR(oneplayerRed_twobuttonsmode1KickHold, oneplayerRed_twobuttonsmode1KickRelease)
  SOCCER_KICK_PAIR(oneplayerRed_twobuttonsmode2KickHold, oneplayerRed_twobuttonsmode2KickRelease)
  SOCCER_KICK_PAIR(twoplayersBlue_onebuttonmodeKickHold, twoplayersBlue_onebuttonmodeKickRelease)
  SOCCER_KICK_PAIR(twoplayersRed_onebuttonmodeKickHold, twoplayersRed_onebuttonmodeKickRelease)
  SOCCER_KICK_PAIR(twoplayersBlue_twobuttonsmode1KickHold, twoplayersBlue_twobuttonsmode1KickRelease)
  SOCCER_KICK_PAIR(twoplayersBlue_twobuttonsmode2KickHold, twoplayersBlue_twobuttonsmode2KickRelease)
  SOCCER_KICK_PAIR(twoplayersRed_twobuttonsmode1KickHold, twoplayersRed_twobuttonsmode1KickRelease)
  SOCCER_KICK_PAIR(twoplayersRed_twobuttonsmode2KickHold, twoplayersRed_twobuttonsmode2KickRelease)
#undef SOCCER_KICK_PAIR
}

void PlayerButtonControls::Start() { m = findMain(); }

// Decides whether a press may start a kick. CanGoal looks at canGoal alone, so it still passes
// once macBittimi is set, while the other two guards refuse then if the game is online. Offline
// play needs no main script at all. A stored online value other than 0 or 1 refuses both of those
// guards.
bool PlayerButtonControls::holdAllowed(Guard g) const {
  int online = eng::Prefs::GetInt("isMultiplayer_");
  bool playing = m && m->canGoal && !m->macBittimi;
  switch (g) {
    case Guard::CanGoal: return m && m->canGoal;
    case Guard::Offline: return online == 0 || (online == 1 && playing);
    // The same test as Offline; the separate guard exists because playersOf uses it to switch this
    // pair to the red players online.
    case Guard::OnePlayerOneButton: return online == 0 || (online == 1 && playing);
  }
  return false;
}

// The players a pair presses now. Online, the one-player one-button pair plays the red side,
// and its release lets go of the players its hold pressed.
std::array<const char*, 2> PlayerButtonControls::playersOf(int i) const {
  // Doesn't check the index itself, so callers must have tested it against the 15 rows first, as
  // hold and release do.
  const Pair& p = Pairs[i];
  if (p.guard == Guard::OnePlayerOneButton && eng::Prefs::GetInt("isMultiplayer_") == 1) return {"RedPlayer1", "RedPlayer2"};
  return {p.players[0], p.players[1]};
}

void PlayerButtonControls::hold(int i) {
  if (i < 0 || i >= 15) return;
  // Tries again in case Start found no main script, since without one the CanGoal guard refuses
  // every press.
  if (!m) m = findMain();
  if (!holdAllowed(Pairs[i].guard)) return;
  for (const char* name : playersOf(i))
    if (auto* pc = name ? findOn<PlayerController2>(name) : nullptr) pc->KickHold();
}

// Takes no guard on purpose of state: a kick held while canGoal was true can still be let go after
// it turns false, where a guard would leave the player holding.
void PlayerButtonControls::release(int i) {
  if (i < 0 || i >= 15) return;
  for (const char* name : playersOf(i))
    if (auto* pc = name ? findOn<PlayerController2>(name) : nullptr) pc->KickRelease();
}

// The buttons are collected once, so one added to the widget later isn't switched by the gate.
void ControlWidgetGate::Start() {
  for (auto* b : GetComponentsInChildren<eng::UIButton>(true)) buttons_.emplace_back(b);
}

void ControlWidgetGate::LateUpdate() {
  auto* panel = GetComponent<eng::UIPanel>();
  // A widget without a panel counts as hidden, and so does an alpha of exactly 0.05; a fading
  // widget therefore stops taking input just before it is fully transparent.
  bool shown = panel && panel->alpha() > 0.05f;
  // Acts on a change alone, so the buttons aren't rewritten every frame. shown_ starts true, which
  // makes a widget that begins hidden switch its buttons off on the first pass.
  if (shown == shown_) return;
  shown_ = shown;
  for (auto& b : buttons_)
    if (b) b->setIsEnabled(shown);
}

}  // namespace game::soccer

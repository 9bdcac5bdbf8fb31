// The end of an online match: the result upload (the goals, or a forfeit when the player
// leaves), the rematch request the opponent always declines, and the network watchdog
// that freezes the match when the network goes and counts ten real seconds for it to
// come back.
#include <string>

#include "engine/ui/controls.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/online/api_class.h"
#include "game/soccer/online/protocol.h"

namespace game::soccer {

using eng::Json;
using eng::Log;
using eng::Prefs;

namespace {

// Both countdowns start here, the rematch request's and the network's. It must not be less than
// the longest decline time, or the rematch counter would pass below zero.
constexpr int kCountdown = 10;
// The first is the pause between two network checks, the second the pause between closing the
// network panel and letting the match run on.
constexpr double kWatchSeconds = 0.05, kRestoreSeconds = 0.2;
constexpr int kDeclineLow = 3, kDeclineHigh = 10;  // the opponent declines after 3 to 9 s
constexpr eng::Color kGreyed{1, 1, 1, 0.5f};

void setText(const eng::Ref<eng::UILabel>& l, const std::string& text) {
  if (l) l->setText(text);
}
void showLabel(const eng::Ref<eng::UILabel>& l, bool on) {
  if (l) l->gameObject().SetActive(on);
}
}  // namespace

// Its look and touch say whether it can be pressed.
void ApiClass_::rematchButtonUsable(bool usable) {
  // The button and its two components are each optional; what is missing is skipped.
  if (!RematchRequestButton) return;
  if (auto* button = RematchRequestButton->GetComponent<eng::UIButton>()) button->setIsEnabled(usable);
  if (auto* sprite = RematchRequestButton->GetComponent<eng::UISprite>()) sprite->color = usable ? eng::Color::white() : kGreyed;
}

// StartCoroutine and StopCoroutine below find the routines by these strings, so the spelling must
// agree.
void ApiClass_::registerMatchEndMethods(eng::MethodTable& m) {
  m.method("endGameFunction", &ApiClass_::endGameFunction)
      .method("MultiRematchRequestIncoming", &ApiClass_::MultiRematchRequestIncoming)
      .method("RematchRequestCanceledButton", &ApiClass_::RematchRequestCanceledButton)
      .method("startnetworkControl", &ApiClass_::startnetworkControl)
      .method("stopnetworkControl", &ApiClass_::stopnetworkControl)
      .method("netProblemBackToMenu", &ApiClass_::netProblemBackToMenu)
      .routine("endGameApi", &ApiClass_::endGameApi)
      .routine("MultiRematchRequestIncomingNum", &ApiClass_::MultiRematchRequestIncomingNum)
      .routine("networkControl", &ApiClass_::networkControl)
      .routine("netProblemDetectedNumMine", &ApiClass_::netProblemDetectedNumMine)
      .routine("netProblemDetectedNumOpp", &ApiClass_::netProblemDetectedNumOpp);
}

// ---- the result ----
void ApiClass_::endGameFunction(int isnormal) {
  // isnormal is 0 for a match played to its end; another value uploads a forfeit. Without a valid
  // side nothing is sent, since the goals could not be assigned to a player.
  int side = Prefs::GetInt(key::currentSide);
  if (side != RedTeam && side != BlueTeam) return;
  // The forfeit: 0 for the player who leaves and 5 for the opponent, own goals first as in the
  // pair built below.
  std::string baskets = "0,5";
  if (isnormal == 0) {
    MainScript* m = findMain();
    int blue = m ? m->blueTeamScore : 0, red = m ? m->redTeamScore : 0;
    // At blue 2, red 3 a blue player uploads 2 and 3, a red player 3 and 2.
    int own = side == BlueTeam ? blue : red, other = side == BlueTeam ? red : blue;
    baskets = pairValue(std::to_string(own), std::to_string(other));
  }
  // The ids are paired in the same order as the goals, the player first, so that each score
  // belongs to the right one.
  std::string opponent = drawnAt(opponentId, selectedOpponentHomeArrayId);
  send("gameData", {pairValue(Prefs::GetString(key::myUserID), opponent), baskets, Prefs::GetString(key::phone_id)},
       "endGameApi");
}

eng::Routine ApiClass_::endGameApi(Json reply) {
  if (reply["status"].toInt() == 1) {
    Log::info("oyun basarili sekilde bitti");
    // The watchdog ends only when the server has accepted the result; after a failed upload it
    // keeps running.
    stopnetworkControl();
  } else {
    Log::info("oyun biterken sorun olustu. Error = " + reply["code"].text());
  }
  co_await eng::EndOfFrame();
}

// ---- the rematch request ----
void ApiClass_::MultiRematchRequestIncoming() { StartCoroutine("MultiRematchRequestIncomingNum"); }

eng::Routine ApiClass_::MultiRematchRequestIncomingNum() {
  // Drawn once before the loop, so the length of the wait is fixed from the start.
  int declineAfter = eng::Random::Range(kDeclineLow, kDeclineHigh);
  int counter = kCountdown;
  showLabel(RematchRequestLabel, true);
  showLabel(RematchRequestCounter, true);
  // The way back stays hidden until the answer is shown.
  setActive(RematchRequestBackButton, false);
  showLabel(RematchResultLabel, false);
  setText(RematchRequestLabel, "Your rematch request pending.");
  setText(RematchRequestCounter, "10.");
  // An earlier request left the button greyed, so it is enabled again here.
  rematchButtonUsable(true);
  // With declineAfter 4 the label goes from 10 to 6 and the decline follows. The longest draw, 9,
  // ends at 1, so the counter does not reach 0.
  for (int i = 0; i < declineAfter; ++i) {
    co_await eng::Wait(1);
    --counter;
    setText(RematchRequestCounter, std::to_string(counter) + ".");
  }
  showLabel(RematchRequestLabel, false);
  showLabel(RematchRequestCounter, false);
  showLabel(RematchResultLabel, true);
  setText(RematchResultLabel, "The opponent has declined your rematch request.");
  setActive(RematchRequestBackButton, true);
  rematchButtonUsable(false);
  co_await eng::EndOfFrame();
}

void ApiClass_::RematchRequestCanceledButton() {
  MainScript* m = findMain();
  if (m) m->RematchRequestMenuOut();
  rematchButtonUsable(false);
  // Brings back the end panel objects that RematchRequestMenuIn hid.
  if (m)
    for (const auto& d : m->dummiesForMPEnd) setActive(d, true);
}

// ---- the network watchdog ----
void ApiClass_::startnetworkControl() {
  // Stopping first keeps a second start from leaving two watchers running side by side.
  StopCoroutine("networkControl");
  StartCoroutine("networkControl");
}
void ApiClass_::stopnetworkControl() { StopCoroutine("networkControl"); }

eng::Routine ApiClass_::networkControl() {
  co_await eng::Wait(kWatchSeconds);
  // A run makes one check and then starts the next, so the chain lasts while the network holds. On
  // a loss it is not restarted here; netProblemDetectedNumMine does that after a recovery. The
  // time scale is read now, before the freeze sets it to 0.
  if (netVerified()) StartCoroutine("networkControl");
  else netproblemDetected(eng::Time::timeScale(), true);
}

// Only the player's own loss in an online match starts the countdown.
void ApiClass_::netproblemDetected(float lastTimeScale, bool isMine) {
  if (Prefs::GetInt(key::isMultiplayer_) == 1 && isMine) StartCoroutine("netProblemDetectedNumMine", lastTimeScale);
}

eng::Routine ApiClass_::netProblemDetectedNumMine(float lastTimeScale) {
  if (Prefs::GetInt(key::isMultiplayer_) != 1) co_return;
  // Kept in a field as well, because netProblemBackToMenu runs after this routine and may need it.
  frozenTimeScale_ = lastTimeScale;
  if (MainScript* m = findMain()) m->netProblemMenuIn();
  // From here the waits must be in real time, as the game's own time stands still.
  eng::Time::setTimeScale(0);
  int counter = kCountdown;
  showLabel(netProblemDetectedLabel, true);
  showLabel(netProblemDetectedCounter, true);
  setActive(netProblemDetectedBackButton, false);
  showLabel(netProblemResultLabel, false);
  setText(netProblemDetectedLabel, "Network problem detected. Trying reconnecting to server.");
  setText(netProblemDetectedCounter, "10.");
  // Eleven passes: the first ten take the counter from 10 to 0, and the last makes one more check
  // while it stays at 0. A network that returns on any pass ends the routine early.
  for (int i = 0; i <= kCountdown; ++i) {
    co_await eng::WaitRealtime(1);
    if (counter > 0) --counter;
    setText(netProblemDetectedCounter, std::to_string(counter) + ".");
    if (netVerified()) {
      if (MainScript* m = findMain()) m->netProblemMenuOut();
      // The pause is as long as the fade of the network panel, so play resumes when the panel has
      // gone.
      co_await eng::WaitRealtime(kRestoreSeconds);
      eng::Time::setTimeScale(lastTimeScale);
      // The match is watched again, so a second loss is noticed too.
      if (Prefs::GetInt(key::isMultiplayer_) == 1) startnetworkControl();
      co_return;
    }
  }
  // The time scale stays at 0 here. The match remains frozen until the back button, shown only
  // now, leads to netProblemBackToMenu.
  showLabel(netProblemDetectedLabel, false);
  showLabel(netProblemDetectedCounter, false);
  showLabel(netProblemResultLabel, true);
  setText(netProblemResultLabel, "You have been disconnected from server.");
  setActive(netProblemDetectedBackButton, true);
}
eng::Routine ApiClass_::netProblemDetectedNumOpp(float lastTimeScale) { return netProblemDetectedNumMine(lastTimeScale); }

// A disconnected match cannot go on: the back button leaves it for the menu, where the
// menu's return puts the scene's time scale back.
void ApiClass_::netProblemBackToMenu() {
  MainScript* m = findMain();
  // Without the main script there is no menu to return to, so only the time scale from before the
  // freeze is restored.
  if (!m) {
    eng::Time::setTimeScale(frozenTimeScale_);
    return;
  }
  m->netProblemMenuOut();
  m->returnMenuinGame();
  eng::Time::setTimeScale(m->_timeScale);
  setActive(netProblemDetectedBackButton, false);
}

}  // namespace game::soccer

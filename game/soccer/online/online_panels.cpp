// The main script's online screens: the open and close pairs of the lobby, the room list,
// the boards, the opponent search, the rematch request, the error and network panels, the
// leave-match confirmation and the register screen; and the four actions that end an online
// match (the end panel, next match, exit, leaving a running match).
#include <array>
#include <string>

#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/progression/gold_purse.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"
#include "game/soccer/online/api_class.h"

namespace game::soccer {

using eng::Prefs;

namespace {

// Screen by screen: the object switched on and off, its open flag, the object that fades
// (null: the panel itself) and the fade time.
struct OnlineScreenRow {
  // Pointers to members, which onlineScreen binds to the running main script.
  eng::Ref<eng::GameObject> MainScript::*panel;
  bool MainScript::*flag;
  const char* faded;
  float fade;
};
// onlineScreen uses the screen constants, such as RoomList, as indexes here, so the rows must keep
// the order of those constants. The third and fourth rows share one panel and differ only in the
// flag they set.
constexpr std::array<OnlineScreenRow, 12> kScreens = {{
    {&MainScript::MuliplayerMenuPanel, &MainScript::multiplayerOpenFlag, "MultiplayerPanel", 0.3f},
    {&MainScript::joinRoomPanelObj, &MainScript::joinRoomFlag, "joinRoomPanel", 0.3f},
    {&MainScript::startingMultiplayerMatchObj, &MainScript::inBigLeaderBoardFlag, "startingMultiplayerMatch", 0.3f},
    {&MainScript::startingMultiplayerMatchObj, &MainScript::inMultiOppSearching, "startingMultiplayerMatch", 0.3f},
    {&MainScript::leaderBoardFullPanel, &MainScript::leaderBoardFullFlag, "LeaderBoardFull", 0.2f},
    {&MainScript::MultiRematchRequestPanel, &MainScript::multiRematchRequestFlag, "RematchRequestPanel", 0.2f},
    {&MainScript::netProblemDetectedPanel, &MainScript::netProblemDetectFlag, "netProblemDetected", 0.2f},
    {&MainScript::networkErrorPanelObj, &MainScript::connectionErrorOpenFlag, "networkErrorPanel", 0.3f},
    {&MainScript::firstnetworkErrorPanelObj, &MainScript::firstconnectionErrorOpenFlag, "firstnetworkErrorPanel", 0.3f},
    {&MainScript::ServerErrorOccurredObj, &MainScript::serverErrorOccurred, "ServerErrorOccurred", 0.3f},
    {&MainScript::areyousureexitPanelObj, &MainScript::areyousureexitPanel, "areyousureexit", 0.3f},
    {&MainScript::firstRegisterScreenPanel, &MainScript::firstRegistertoMultiplayer, nullptr, 0.3f},
}};

// The next match's gold and the end panel's colours.
constexpr eng::Color kVictoryText{0, 1, 0, 1}, kDefeatText{1, 0, 0, 1};
constexpr eng::Color kVictoryBackground = eng::Color::FromBytes(39, 236, 23),
                     kDefeatBackground = eng::Color::FromBytes(233, 22, 22);
// Text for display only: no score is changed by it. It carries live colour tags and is therefore
// added after the escaping.
constexpr const char* kWonPoints = "[00ff00] + 25[-]";
constexpr const char* kLostPoints = "[ff0000] - 25[-]";

// Looked up anew for each call and null when the object or its component is absent, so callers
// test it.
ApiClass_* client() { return findOn<ApiClass_>("Online Root"); }

// A missing object or widget is skipped, so a panel without one of the parts still opens.
void tint(std::string_view name, eng::Color c) {
  if (eng::GameObject* g = eng::GameObject::Find(name))
    if (auto* w = g->GetComponent<eng::UIWidget>()) w->color = c;
}
void showAll(const std::vector<eng::Ref<eng::GameObject>>& list, bool on) {
  for (const auto& g : list) setActive(g, on);
}

}  // namespace

// These strings are the names by which the methods can be called, so renaming one means changing
// its callers as well.
void MainScript::registerOnlineMethods(eng::MethodTable& m) {
  m.method("MuliplayerMenuIn", &MainScript::MuliplayerMenuIn)
      .method("MuliplayerMenuOut", &MainScript::MuliplayerMenuOut)
      .method("openRoomsButtonIn", &MainScript::openRoomsButtonIn)
      .method("openRoomsButtonOut", &MainScript::openRoomsButtonOut)
      .method("openRoomsButtonOutMulti", &MainScript::openRoomsButtonOutMulti)
      .method("openBigLeaderBoardButtonIn", &MainScript::openBigLeaderBoardButtonIn)
      .method("openBigLeaderBoardButtonOut", &MainScript::openBigLeaderBoardButtonOut)
      .method("openStartMatchButtonIn", &MainScript::openStartMatchButtonIn)
      .method("openStartMatchButtonOut", &MainScript::openStartMatchButtonOut)
      .method("leaderBoardFullMenuIn", &MainScript::leaderBoardFullMenuIn)
      .method("leaderBoardFullMenuOut", &MainScript::leaderBoardFullMenuOut)
      .method("RematchRequestMenuIn", &MainScript::RematchRequestMenuIn)
      .method("RematchRequestMenuOut", &MainScript::RematchRequestMenuOut)
      .method("netProblemMenuIn", &MainScript::netProblemMenuIn)
      .method("netProblemMenuOut", &MainScript::netProblemMenuOut)
      .method("connectionErrorFirstIn", &MainScript::connectionErrorFirstIn)
      .method("connectionErrorFirstOut", &MainScript::connectionErrorFirstOut)
      .method("firstconnectionErrorFirstIn", &MainScript::firstconnectionErrorFirstIn)
      .method("firstconnectionErrorFirstOut", &MainScript::firstconnectionErrorFirstOut)
      .method("serverErrorOccurredFirstIn", &MainScript::serverErrorOccurredFirstIn)
      .method("serverErrorOccurredFirstOut", &MainScript::serverErrorOccurredFirstOut)
      .method("areyousureexitButtonIn", &MainScript::areyousureexitButtonIn)
      .method("areyousureexitButtonOut", &MainScript::areyousureexitButtonOut)
      .method("firstRegisterOpen", &MainScript::firstRegisterOpen)
      .method("firstRegisterClose", &MainScript::firstRegisterClose)
      .method("findMatchRoom1", &MainScript::findMatchRoom1)
      .method("updateMultiPanel", &MainScript::updateMultiPanel)
      .method("MultiEnds_InFunction", &MainScript::MultiEnds_InFunction)
      .method("MultiGoNextMatch", &MainScript::MultiGoNextMatch)
      .method("MultiEnds_OutFunction", &MainScript::MultiEnds_OutFunction)
      .method("quitInMultiplayerGame", &MainScript::quitInMultiplayerGame);
}

// ---- the pairs ----
void MainScript::onlineScreen(int screen, bool open) {
  // The screen arrives as a plain int; a number outside the table does nothing.
  if (screen < 0 || screen >= static_cast<int>(kScreens.size())) return;
  const OnlineScreenRow& row = kScreens[static_cast<size_t>(screen)];
  const eng::Ref<eng::GameObject>& panel = this->*row.panel;
  // The flag changes at once, before the fade has run, so other code sees the screen as open or
  // closed from this moment.
  this->*row.flag = open;
  // The panel has to be active for its fade in to be seen. On closing it stays active through the
  // fade and is left to panelDeaktif.
  if (open) setActive(panel, true);
  // A row without a name fades the panel object itself, as the register screen does.
  if (row.faded) fadeNamed(row.faded, open ? 1.0f : 0.0f, row.fade);
  else fadeObject(panel, open ? 1.0f : 0.0f, row.fade);
  if (!open) StartCoroutine("panelDeaktif", panel);
}

// Offline, it also opens the connection error panel, so a caller only has to return when it gets
// false.
bool MainScript::onlineAvailable() {
  if (netVerified()) return true;
  connectionErrorFirstIn();
  return false;
}

void MainScript::openRoomsButtonIn() {
  if (!onlineAvailable()) return;
  setActive(joinRoomPanelObj, true);
  // The lobby closes as the list opens, and the player counts are asked for each time the list is
  // entered.
  MuliplayerMenuOut();
  onlineScreen(RoomList, true);
  if (ApiClass_* api = client()) api->getHourlyOnlineCount();
}

void MainScript::openRoomsButtonOut() {
  // The lobby comes back before the list fades out, the reverse of openRoomsButtonIn.
  MuliplayerMenuIn();
  openRoomsButtonOutMulti();
  // A room's list on its way is no longer wanted, and the rooms can be entered again.
  if (ApiClass_* api = client()) api->roomsLeft();
}

// Closes the list alone: unlike openRoomsButtonOut it neither reopens the lobby nor tells the
// client that the rooms were left.
void MainScript::openRoomsButtonOutMulti() {
  setActive(joinRoomPanelObj, true);
  onlineScreen(RoomList, false);
}

void MainScript::openBigLeaderBoardButtonIn() {
  if (onlineAvailable()) onlineScreen(BigLeaderBoard, true);
}

// Uses the same panel object as the big leaderboard but sets inMultiOppSearching, so the two uses
// can be told apart.
void MainScript::openStartMatchButtonIn() {
  if (onlineAvailable()) onlineScreen(OppSearch, true);
}

void MainScript::leaderBoardFullMenuIn() {
  // The screen must be opened before the request: this sets leaderBoardFullFlag, and
  // FullleaderBoard drops a reply that comes while it is false.
  onlineScreen(FullLeaderBoard, true);
  if (ApiClass_* api = client()) api->LeaderBoardFullStart();
}

void MainScript::RematchRequestMenuIn() {
  // The flag lets one request through and is cleared below, so another press does nothing until it
  // is set again.
  if (!multiRematchSpamFlag) return;
  onlineScreen(RematchRequest, true);
  if (ApiClass_* api = client()) api->MultiRematchRequestIncoming();
  multiRematchSpamFlag = false;
  // Hidden while the request is open; RematchRequestCanceledButton shows them again.
  showAll(dummiesForMPEnd, false);
}

// The whole soccer scene starts again, by its name: it has no build index.
void MainScript::connectionErrorFirstOut() { eng::SceneManager::LoadScene(eng::SceneManager::GetActiveScene().name); }

void MainScript::firstRegisterClose() {
  onlineScreen(RegisterScreen, false);
  escCanClickable = true;
}

// The result is not used: the one effect is the error panel when the network is missing.
void MainScript::findMatchRoom1() { onlineAvailable(); }

// ---- the end of an online match ----
void MainScript::MultiEnds_InFunction(int winnerTeam) {
  ApiClass_* api = client();
  // The result is uploaded before the winner is checked, so it goes out even when no end panel
  // follows. The 0 stands for a match played to its end, so the real goals are sent.
  if (api) api->endGameFunction(0);
  if (winnerTeam != BlueTeam && winnerTeam != RedTeam) return;
  setActive(MultiEndGamePanel, true);
  showAll(dummiesForMPEnd, true);
  fadeNamed("MultiEndGamePanel", 1, 0.7f);
  backButtonOutFunction();

  int side = Prefs::GetInt(key::currentSide);
  // The panel is already open at this point; without a valid side its texts and colours stay as
  // they were.
  if (side != BlueTeam && side != RedTeam) return;
  bool won = winnerTeam == side;
  setTwins("MpEndStatusText_", won ? "VICTORY" : "DEFEAT");
  tint("MpEndStatusText_", won ? kVictoryText : kDefeatText);
  tint("EndMultiplayerMatchBackground_", won ? kVictoryBackground : kDefeatBackground);
  // The score is laid out by team, blue left and red right, whichever side the player had.
  setLabel("LeftLastStatusEndMatch", std::to_string(blueTeamScore));
  setLabel("RightLastStatusEndMatch", std::to_string(redTeamScore));

  // These go into the label names. For a red player own is "Right", which gives
  // EndMultiRightNickSearchingPlayer_mp for the own name and EndMultiLeftNickSearchingPlayer_mp
  // for the opponent's.
  std::string own = side == BlueTeam ? "Left" : "Right", other = side == BlueTeam ? "Right" : "Left";
  std::string oppName, oppScore;
  int myScore = 0;
  // Without the client the opponent's name and score are empty and the own score is 0.
  if (api) {
    // Name and score are taken at the same index, the one drawn in the search, so they belong to
    // one opponent.
    oppName = ApiClass_::drawnAt(api->opponentName, api->selectedOpponentHomeArrayId);
    oppScore = ApiClass_::drawnAt(api->opponentScores, api->selectedOpponentHomeArrayId);
    myScore = api->myCurrentlyScore;
  }
  setTwins("EndMulti" + own + "NickSearchingPlayer_mp", eng::UILabel::escape(Prefs::GetString(key::myUserNickName)));
  // The points stand beside the score and are not added to it: a winner with 140 reads "140 + 25",
  // and the opponent's line gets the red "- 25". After a defeat the two are swapped.
  setTwins("EndMulti" + own + "Rank_mp", std::to_string(myScore) + (won ? kWonPoints : kLostPoints));
  setTwins("EndMulti" + other + "NickSearchingPlayer_mp", eng::UILabel::escape(oppName));
  setTwins("EndMulti" + other + "Rank_mp", eng::UILabel::escape(oppScore) + (won ? kLostPoints : kWonPoints));
}

void MainScript::MultiGoNextMatch() {
  setActive(OnlinePanel, true);
  // Without a room joined before there is nothing to start, and the end panel stays open.
  const OnlineRoom* room = lastJoinedRoom();
  if (!room) return;
  // The room's own gate: what lets a player in lets the next match start.
  if (progression::purseGold() < room->entry) {
    // Nothing has been closed yet, so the end panel is still there behind the gold panel. With an
    // entry of 100, 99 gold ends here and 100 goes on.
    inGoldPanelOpen();
    return;
  }
  showAll(dummiesForMPEnd, false);
  returnMenuinGame();
  backButtonInFunction();
  ApiClass_* api = client();
  if (api) api->updateLastInfoStatus();
  fadeNamed("MultiEndGamePanel", 0, 0.3f);
  // Calls the client method named in the room's row, so the next match begins the way that room is
  // entered. It comes last, after the return to the menu has closed the old match.
  if (api) api->CallByName(room->button);
}

void MainScript::MultiEnds_OutFunction() {
  showAll(dummiesForMPEnd, false);
  escCanClickable = true;
  returnMenuinGame();
  backButtonInFunction();
  fadeNamed("MultiEndGamePanel", 0, 0.3f);
  if (ApiClass_* api = client()) api->startFake();
  // The fade alone would leave an invisible panel active, so it is handed to panelDeaktif as well.
  // If no such object is found, the step is skipped.
  if (eng::GameObject* panel = eng::GameObject::Find("MultiEndGamePanel")) StartCoroutine("panelDeaktif", panel);
}

void MainScript::quitInMultiplayerGame() {
  // While canGoal is false the press is ignored: nothing is uploaded and the confirmation stays
  // open.
  if (!canGoal) return;
  // The 1 uploads the forfeit. It goes out before the return to the menu, while the side and the
  // drawn opponent are still those of this match.
  if (ApiClass_* api = client()) api->endGameFunction(1);
  returnMenuinGame();
  areyousureexitButtonOut();
  if (effectController* fx = effects()) fx->PlayClick();
}

}  // namespace game::soccer

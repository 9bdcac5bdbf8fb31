// The game-server client on "Online Root", kept across scene loads (one instance: a second
// one made by a reload destroys itself). Every request goes through getRequest, which
// waits for the reply with a real-time time-out, tries three times and starts the reply
// handler the caller named with the parsed reply. It also owns the device identity, the
// request token and the nickname registration with their entry screens.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/eng.h"
#include "engine/ui/widgets.h"

namespace game::shop {
class Customization;
}

namespace game::soccer {

// ---- the paid rooms: what lets a player in and what a match costs ----
struct OnlineRoom {
  const char* id;      // "lastJoinedRoomId"
  const char* button;  // the room button's operation
  int entry;           // gold needed to enter
  int price;           // gold charged once the server accepts the match
};

// What the scene sets on the client. A client kept across a scene reload takes the new
// scene's, so its screens keep working after the reload.
struct ApiClassLinks {
  // ---- the entry screens ----
  eng::Ref<eng::GameObject> OnlineRootPanel, ConnectingToserverPanel, RegisterScreenPanel, LoggingScreenPanel;
  eng::Ref<eng::UILabel> connectServerLabel, connecttedServerLabel;
  eng::Ref<eng::UILabel> nicknameField;  // the nickname input's label
  eng::Ref<eng::GameObject> validBar;
  eng::Ref<eng::UILabel> validLabel;
  eng::Ref<eng::GameObject> okButtonRed, okButtonGreen;

  // ---- the lobby ----
  std::vector<eng::Ref<eng::UILabel>> nick_, puan_;  // the top seven
  eng::Ref<eng::UILabel> myNick, myWinCount, myLossCount, myinfoPoint, myinfoRanking;
  eng::Ref<eng::UILabel> whichSeason, howManyDaysLeft;
  eng::Ref<eng::UILabel> ONLINECOUNT_1, ONLINECOUNT_2, ONLINECOUNT_3;
  // the full board: page label and ten rows of rank, name, points, wins, losses
  eng::Ref<eng::UILabel> LPage;
  std::vector<eng::Ref<eng::UILabel>> Lobjs, LNobjs, LSobjs, LWobjs, LLobjs;

  // ---- the rooms and the matchmaking ----
  eng::Ref<game::shop::Customization> c;  // the jersey shop on "MainObj"
  std::vector<eng::Ref<eng::GameObject>> dummiesForMP;
  eng::Ref<eng::GameObject> endDummyBlue1, endDummyBlue2, endDummyRed1, endDummyRed2;

  // ---- the rematch and lost-network panels ----
  eng::Ref<eng::UILabel> RematchRequestLabel, RematchRequestCounter, RematchResultLabel;
  eng::Ref<eng::GameObject> RematchRequestBackButton, RematchRequestButton;
  eng::Ref<eng::UILabel> netProblemDetectedLabel, netProblemDetectedCounter, netProblemResultLabel;
  eng::Ref<eng::GameObject> netProblemDetectedBackButton;
};

class ApiClass_ : public eng::Behaviour, public ApiClassLinks {
  ENG_COMPONENT(ApiClass_)

  // ---- the request protocol ----
  static constexpr float kRequestTimeoutSeconds = 30;  // real seconds, one attempt
  static constexpr int kAttempts = 3;
  static constexpr int kNicknameLimit = 16;  // UTF-16 units, as the register button counts
  float requestTimeoutSeconds = kRequestTimeoutSeconds;

  // ---- guards of the nickname registration ----
  bool spamFlag = true;
  bool permissionFlag = true;
  bool doesRegisterRequired = false;

  // ---- the drawn opponents (the scene gives the lists their slots) ----
  std::vector<std::string> opponentId, opponentName, opponentScores;
  // One drawn opponent's entry in one of the lists; "" for a slot the list does not reach.
  static std::string drawnAt(const std::vector<std::string>& list, int slot);

  // ---- the lobby's values ----
  int ONLINECOUNT_1int = 0, ONLINECOUNT_2int = 0, ONLINECOUNT_3int = 0;
  int currentPage = 0, lastPage = 0;
  int myCurrentlyRank = 0, myCurrentlyScore = 0;

  // ---- the current search ----
  int oppCount = 0;
  int selectedOpponentHomeArrayId = 0;

  static void registerMethods(eng::MethodTable& m);
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  void Update() override;

  // ---- requests ----
  // The action's address from the store's identity at this moment, sent with handler my_func.
  void send(std::string_view action, std::initializer_list<std::string_view> values, std::string_view my_func);
  eng::Routine getRequest(std::string url, float timer, bool failed, std::string my_func, int sayac);
  static std::string ComputeHash(const std::string& s);
  eng::Routine panelDeaktif(eng::Ref<eng::GameObject> g);

  // ---- identity and registration ----
  void startFake();
  void tryRegisterUsername();
  void regButtonEnabled();
  void regButtonDisabled();
  // Page 1 of the board and the own record; the lobby's handlers show them.
  void updateLastInfoStatus();
  eng::Routine connectLabelChanger();
  eng::Routine connectedLabelChanger();
  eng::Routine connectServerCheck();
  eng::Routine loginScreenChange();
  eng::Routine loginScreenChangeDone();
  eng::Routine checkingnum();
  eng::Routine spamFlagChange();
  eng::Routine validUserNameTest();
  eng::Routine successRegisterEnd();

  // ---- the lobby ----
  void getHourlyOnlineCount();
  void LeaderBoardFullStart();
  void LeaderBoardFullStartNext();
  void LeaderBoardFullStartPrev();

  // ---- the rooms and the staged search ----
  void mpRoom_1() { enterRoom(0); }
  void mpRoom_2() { enterRoom(1); }
  void mpRoom_3() { enterRoom(2); }
  void resetAllData();
  // The player left the room list: a candidate list still on its way is dropped.
  void roomsLeft();
  void sideDestiny();
  eng::Routine multiMatchStarting(int candidates);
  eng::Routine searchingPlayerText();
  eng::Routine playerFoundText();
  eng::Routine matchStartingText();
  eng::Routine startOnlineGameFunction();
  eng::Routine startBotGameFunction();

  // ---- the match end, rematch and network watchdog ----
  void endGameFunction(int isnormal);
  void MultiRematchRequestIncoming();
  void RematchRequestCanceledButton();
  void startnetworkControl();
  void stopnetworkControl();
  void netproblemDetected(float lastTimeScale, bool isMine);
  // The lost-network panel's back button after a disconnection: back to the menu, unfrozen.
  void netProblemBackToMenu();
  eng::Routine MultiRematchRequestIncomingNum();
  eng::Routine networkControl();
  eng::Routine netProblemDetectedNumMine(float lastTimeScale);
  eng::Routine netProblemDetectedNumOpp(float lastTimeScale);

  // ---- reply handlers ----
  eng::Routine firstRegistrationForRegister(eng::Json reply);
  eng::Routine firstRegistrationForLogin(eng::Json reply);
  eng::Routine userNickNameRegistration(eng::Json reply);
  eng::Routine lead_2(eng::Json reply);
  eng::Routine changeNickNameUser(eng::Json reply);
  eng::Routine mailRegister(eng::Json reply);
  eng::Routine testdatapost(eng::Json reply);
  eng::Routine leaderBoard(eng::Json reply);
  eng::Routine leaderBoard_2(eng::Json reply);
  eng::Routine getMyInfo(eng::Json reply);
  eng::Routine getMyInfo_2(eng::Json reply);
  eng::Routine givePenaltyForLeavers(eng::Json reply);
  eng::Routine getSeasonInfo(eng::Json reply);
  eng::Routine getHourlyOnlineCountNum_1(eng::Json reply) { return onlineCountReply(std::move(reply), 0); }
  eng::Routine getHourlyOnlineCountNum_2(eng::Json reply) { return onlineCountReply(std::move(reply), 1); }
  eng::Routine getHourlyOnlineCountNum_3(eng::Json reply) { return onlineCountReply(std::move(reply), 2); }
  eng::Routine FullleaderBoard(eng::Json reply);
  eng::Routine getOpponentUsers(eng::Json reply);
  eng::Routine startGameApi(eng::Json reply);
  eng::Routine endGameApi(eng::Json reply);

  // The nickname as typed (the input's own text, not its escaped label).
  std::string nickname() const;
  bool isDuplicate() const { return duplicate_; }

 private:
  static void registerLobbyMethods(eng::MethodTable& m);
  static void registerRoomMethods(eng::MethodTable& m);
  static void registerMatchEndMethods(eng::MethodTable& m);
  eng::Routine textCycle(size_t which);
  eng::Routine onlineCountReply(eng::Json reply, size_t room);
  eng::Routine boardTop(eng::Json reply, bool log);
  void showRecord(const eng::Json& reply);
  void askFullBoard();
  void enterRoom(size_t room);
  void abandonSearch(const char* why);
  eng::Routine stagedSearch(int candidates);
  void dressMatch(int side, int s);
  void rematchButtonUsable(bool usable);
  game::shop::Customization* shop();
  static void openMainPanel(const char* method);
  // The main script when it is still the one the request was sent from.
  bool sameScene() const;
  eng::Routine openGameReply(eng::Json reply, bool fromEntry);
  eng::Routine logOnlyReply(eng::Json reply, size_t which);
  void setNickname(const std::string& text);
  std::string serverAddress() const;

  std::string sentNickname_;  // what the pending "saveName" registers
  eng::Ref<eng::Behaviour> sentFrom_;  // the main script of the scene a room request left from
  bool roomPending_ = false;           // a room's candidate list is on its way
  float frozenTimeScale_ = 1;          // the time scale before the network was lost
  bool duplicate_ = false;
};

// ---- the rooms ----
inline constexpr size_t kRoomCount = 3;
const std::array<OnlineRoom, kRoomCount>& onlineRooms();
// The room of a "lastJoinedRoomId" value, or null.
const OnlineRoom* onlineRoom(std::string_view id);
// The room the player last entered, or null.
const OnlineRoom* lastJoinedRoom();

// ---- the network ----
// Whether the status writer last found the game server reachable.
bool netVerified();

// ---- the register button's rule ----
// Empty, the prompt, or longer than 16 UTF-16 units keeps the button disabled.
bool nicknameAcceptable(std::string_view text);
size_t utf16Length(std::string_view utf8);

}  // namespace game::soccer

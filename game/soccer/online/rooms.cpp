// The three paid rooms and the staged matchmaking: a room asks the server for candidates,
// draws the player's side and an opponent, and once the server has accepted the match it
// takes the room's price, rolls the candidates' names, announces the opponent and starts a
// one-player match against the local computer in the opponent's name and kits.
#include <array>
#include <string>

#include "engine/ui/tweeners.h"
#include "game/core/prefs_keys.h"
#include "game/progression/gold_purse.h"
#include "game/shop/customization.h"
#include "game/soccer/career/main_menu_script.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/match/sound.h"
#include "game/soccer/online/api_class.h"

namespace game::soccer {

using eng::Json;
using eng::Log;
using eng::Prefs;

namespace {

// The order matters: enterRoom indexes this table by position, and getOpponentUsers uses a room's
// position to pick its online count. Entry and price are separate figures, the first checked on
// entering and the second taken once the match is accepted.
constexpr std::array<OnlineRoom, kRoomCount> kRooms = {{
    {"1", "mpRoom_1", 100, 100},
    {"2", "mpRoom_2", 350, 300},
    {"3", "mpRoom_3", 1000, 1000},
}};
constexpr int kScoreLimit = 200;
constexpr int kFewCandidates = 20, kMostCandidates = 25;  // above 20 online: 20 to 24 are rolled
constexpr float kRollSeconds = 0.2f, kFoundSeconds = 0.25f, kTextStepSeconds = 0.65f;
constexpr float kAnnounceLow = 3.0f, kAnnounceHigh = 6.0f;
constexpr float kLevelBarFade = 0.1f;
constexpr const char* kLastRoomKey = "lastJoinedRoomId";
constexpr const char* kFoundKey = "WhichOppFound_";
constexpr const char* kWhichKey = "whichMultiplayer";
constexpr eng::Color kBlueBackground = eng::Color::FromBytes(52, 164, 201), kRedBackground = eng::Color::FromBytes(227, 56, 56);

// The status texts of the matchmaking panel, four steps each.
struct StatusCycle {
  // The name the routine is registered under in registerRoomMethods. Starting, stopping and the
  // restart in statusCycle all go by this text, so the two must match.
  const char* routine;
  std::array<const char*, 4> texts;
};
constexpr std::array<StatusCycle, 3> kStatusCycles = {{
    {"searchingPlayerText",
     {"SEARCHING A PLAYER.  ", "SEARCHING A PLAYER.. ", "SEARCHING A PLAYER...", "SEARCHING A PLAYER   "}},
    {"playerFoundText", {"PLAYER FOUND!", "PLAYER FOUND!", "PLAYER FOUND!", "PLAYER FOUND!"}},
    {"matchStartingText", {"MATCH STARTING.  ", "MATCH STARTING.. ", "MATCH STARTING...", "MATCH STARTING   "}},
}};
// Positions in kStatusCycles; reordering that table means changing these as well.
constexpr size_t kSearching = 0, kFound = 1, kStarting = 2;

std::string colourOf(int side) { return side == BlueTeam ? "Blue" : "Red"; }

std::string escaped(const std::string& text) { return eng::UILabel::escape(text); }
std::string ownName() { return escaped(Prefs::GetString(key::myUserNickName)); }
std::string ownScore() { return escaped(Prefs::GetString(key::myCurrentMultiplayerScore)); }

// Gives null for a negative index or one past the end. The pointer goes into the list itself, so
// it holds only while the list is unchanged.
const shop::TexRef* kitAt(const std::vector<shop::TexRef>& kits, int k) {
  return k >= 0 && static_cast<size_t>(k) < kits.size() ? &kits[static_cast<size_t>(k)] : nullptr;
}
// A missing figure or a kit number outside the list leaves things as they are, so callers need no
// checks of their own.
void wear(eng::GameObject* figure, const std::vector<shop::TexRef>& kits, int k) {
  if (const shop::TexRef* kit = kitAt(kits, k); kit && figure) shop::paintModel(figure, *kit);
}
void wear(const std::string& figure, const std::vector<shop::TexRef>& kits, int k) {
  wear(eng::GameObject::Find(figure), kits, k);
}
// Unlike kitAt, an index outside the list gives 0, so a slot with no drawn kit falls back to kit
// number 0.
int at(const std::vector<int>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : 0;
}
int ownKit(const char* slotKey) { return Prefs::GetInt(slotKey); }

}  // namespace

const std::array<OnlineRoom, kRoomCount>& onlineRooms() { return kRooms; }

// The result points into kRooms, so it stays valid and its distance from the start of the table is
// the room's index. An unknown id gives null.
const OnlineRoom* onlineRoom(std::string_view id) {
  for (const OnlineRoom& r : kRooms)
    if (id == r.id) return &r;
  return nullptr;
}

// Null when the saved id matches no room; callers have to check.
const OnlineRoom* lastJoinedRoom() { return onlineRoom(Prefs::GetString(kLastRoomKey)); }

std::string ApiClass_::drawnAt(const std::vector<std::string>& list, int slot) {
  return slot >= 0 && static_cast<size_t>(slot) < list.size() ? list[static_cast<size_t>(slot)] : std::string();
}

// These names are the link to the string calls: the last argument of send names the routine that
// takes the reply, and StartCoroutine and StopCoroutine use the same texts. Renaming one here
// means renaming it there. stagedSearch is absent because it is started from a routine object.
void ApiClass_::registerRoomMethods(eng::MethodTable& m) {
  m.method("mpRoom_1", &ApiClass_::mpRoom_1)
      .method("mpRoom_2", &ApiClass_::mpRoom_2)
      .method("mpRoom_3", &ApiClass_::mpRoom_3)
      .method("resetAllData", &ApiClass_::resetAllData)
      .method("sideDestiny", &ApiClass_::sideDestiny)
      .routine("multiMatchStarting", &ApiClass_::multiMatchStarting)
      .routine("searchingPlayerText", &ApiClass_::searchingPlayerText)
      .routine("playerFoundText", &ApiClass_::playerFoundText)
      .routine("matchStartingText", &ApiClass_::matchStartingText)
      .routine("startOnlineGameFunction", &ApiClass_::startOnlineGameFunction)
      .routine("startBotGameFunction", &ApiClass_::startBotGameFunction)
      .routine("getOpponentUsers", &ApiClass_::getOpponentUsers)
      .routine("startGameApi", &ApiClass_::startGameApi);
}

// True only while the MainScript that was present when the room was entered is still the current
// one. Routines ask again after a wait, since the scene may have changed in between.
bool ApiClass_::sameScene() const { return sentFrom_ && sentFrom_.get() == findMain(); }

// ---- entering a room ----
void ApiClass_::enterRoom(size_t room) {
  MainScript* main = findMain();
  // The flag stops a second tap while a request is out, and isMultiplayer_ must be 0, so a room
  // can't be entered during a search or an online match.
  if (!main || !netVerified() || !main->mpRoomEnterSpamFlag || Prefs::GetInt(key::isMultiplayer_) != 0) return;
  const OnlineRoom& r = kRooms[room];
  // Only a threshold: no gold is taken here. The price is spent in startGameApi.
  if (progression::purseGold() < r.entry) {
    main->CallByName("insuffGoldOpen");
    return;
  }
  // Stored before the request goes out, because the reply handlers find the room again through
  // lastJoinedRoom.
  Prefs::SetString(kLastRoomKey, r.id);
  send("getUsers2", {Prefs::GetString(key::myUserID), std::to_string(kScoreLimit)}, "getOpponentUsers");
  main->mpRoomEnterSpamFlag = false;
  sentFrom_ = main;
  roomPending_ = true;
}

// Acts only while the candidate list is awaited. Clearing roomPending_ also makes getOpponentUsers
// drop the list if it still arrives; once the list has been accepted, this call changes nothing.
void ApiClass_::roomsLeft() {
  if (!roomPending_) return;
  roomPending_ = false;
  if (MainScript* main = findMain()) main->mpRoomEnterSpamFlag = true;
}

// The list came to nothing, or the server refused the match: the panels go back to the
// lobby, nothing stays charged and the rooms can be entered again.
void ApiClass_::abandonSearch(const char* why) {
  Log::info(why);
  // Cleared even when the scene is gone; the return below then keeps this from touching the panels
  // of a different scene.
  roomPending_ = false;
  MainScript* main = findMain();
  if (!sameScene() || !main) return;
  StopCoroutine(kStatusCycles[kSearching].routine);
  for (const auto& d : dummiesForMP) setActive(d, false);
  // The search can fail with the rooms panel open (no list) or with the match panel open (match
  // refused), so each is closed only if its flag says it is open.
  if (main->inMultiOppSearching) main->openStartMatchButtonOut();
  if (main->joinRoomFlag) main->openRoomsButtonOutMulti();
  // enterRoom demands 0 here and a raised spam flag; without both resets the rooms would stay
  // shut.
  Prefs::SetInt(key::isMultiplayer_, 0);
  main->mpRoomEnterSpamFlag = true;
  main->escCanClickable = true;
  openMainPanel("MuliplayerMenuIn");
  openMainPanel("serverErrorOccurredFirstIn");
}

eng::Routine ApiClass_::getOpponentUsers(Json reply) {
  Log::info("mac baslatilmaya calısılıyor");
  // A list for a player who left the rooms (or the scene) meanwhile has no use.
  if (!roomPending_ || !sameScene()) {
    Log::info("rakip listesi gec geldi; birakildi");
    co_return;
  }
  Json users = reply["users"];
  if (reply["status"].toInt() != 1 || users.size() == 0) {
    abandonSearch("rakip oyuncu datalari gelirken sorun oldu");
    co_await eng::EndOfFrame();
    co_return;
  }
  roomPending_ = false;
  MainScript* main = findMain();
  Log::info("rakip oyuncu datalari geldi. Count = " + std::to_string(users.size()));

  const OnlineRoom* room = lastJoinedRoom();
  const int counts[kRoomCount] = {ONLINECOUNT_1int, ONLINECOUNT_2int, ONLINECOUNT_3int};
  // The pointer difference is the room's index: room "2" gives 1 and so ONLINECOUNT_2int. An
  // unknown room counts as nobody online.
  oppCount = room ? counts[room - kRooms.data()] : 0;
  if (oppCount > kFewCandidates) oppCount = eng::Random::Range(kFewCandidates, kMostCandidates);
  // Only what came can be rolled, and only as far as the lists reach.
  size_t slots = std::min({opponentId.size(), opponentName.size(), opponentScores.size()});
  // With 57 online, the line above draws 20 to 24; if the server sent only 12 users, the count
  // becomes 12. The three lists are filled by the same index, so the shortest one sets the limit.
  oppCount = static_cast<int>(std::min({static_cast<size_t>(oppCount), users.size(), slots}));
  // Slot 0 is the opponent when nobody is counted online: it holds the first candidate.
  for (size_t i = 0; i < std::max<size_t>(static_cast<size_t>(oppCount), 1) && i < slots; ++i) {
    opponentId[i] = users[i][0].text();
    opponentName[i] = users[i][1].text();
    opponentScores[i] = users[i][2].text();
  }
  // The upper bound is excluded, so 12 candidates give a slot from 0 to 11. With none, slot 0 is
  // taken without a draw.
  selectedOpponentHomeArrayId = oppCount > 0 ? eng::Random::Range(0, oppCount) : 0;
  // startGameApi reads this back as the number of names to roll through, so it must be the capped
  // count.
  Prefs::SetInt(kFoundKey, oppCount);
  StartCoroutine("multiMatchStarting", oppCount);

  if (main) {
    main->openRoomsButtonOutMulti();
    main->openStartMatchButtonIn();
  }
  // startGameApi drops the server's answer unless this is 1.
  Prefs::SetInt(key::isMultiplayer_, 1);
  Prefs::SetInt(kWhichKey, 1);
  int side = eng::Random::Range(0, 2);
  // Saved because stagedSearch reads the side back later; both stages must show the player on the
  // same side.
  Prefs::SetInt(key::currentSide, side);
  // Stopped first so that a cycle still running from an earlier search doesn't write to the label
  // alongside the new one.
  StopCoroutine(kStatusCycles[kSearching].routine);
  StartCoroutine(kStatusCycles[kSearching].routine);
  for (const auto& d : dummiesForMP) setActive(d, true);

  // The player stands on the own side.
  std::string own = colourOf(side);
  setTwins(own + "NickSearchingPlayer_mp", ownName());
  setLabel("playerinfo_" + own, ownName());
  setTwins(own + "Rank_mp", ownScore());
  if (shop::Customization* cust = shop()) {
    wear("mp" + own + "Player2Dummy", cust->Red_formalar, ownKit("sira_blueguard"));
    wear("mp" + own + "Player1Dummy", cust->Red_formalar, ownKit("sira_bluepivot"));
  }
  if (eng::GameObject* bg = eng::GameObject::Find("startingMultiplayerMatchBackground_"))
    if (auto* sprite = bg->GetComponent<eng::UISprite>()) sprite->color = side == BlueTeam ? kBlueBackground : kRedBackground;
  co_await eng::EndOfFrame();
}

// Sends the id in the slot drawn by getOpponentUsers, so the lists and selectedOpponentHomeArrayId
// must be filled before this starts. The count passed in is not used.
eng::Routine ApiClass_::multiMatchStarting(int) {
  send("startGame",
       {Prefs::GetString(key::myUserID), drawnAt(opponentId, selectedOpponentHomeArrayId), Prefs::GetString(key::phone_id)},
       "startGameApi");
  co_await eng::EndOfFrame();
}

// Empties both sides' names and scores and puts the figures in neutral kits. It wipes the player's
// own side too, so stagedSearch fills that in again right after. escCanClickable stays false
// through the search; abandonSearch raises it if the search fails.
void ApiClass_::resetAllData() {
  if (MainScript* m = findMain()) m->escCanClickable = false;
  for (const char* c : {"Red", "Blue"}) {
    setTwins(std::string(c) + "NickSearchingPlayer_mp", "");
    setTwins(std::string(c) + "Rank_mp", "");
  }
  if (shop::Customization* cust = shop())
    for (const char* d : {"mpBluePlayer2Dummy", "mpBluePlayer1Dummy", "mpRedPlayer2Dummy", "mpRedPlayer1Dummy"})
      wear(d, cust->Blue_formalar, 1);
  rematchButtonUsable(true);
}

// Nothing calls it; kept as the search's first half without a room.
void ApiClass_::sideDestiny() {
  Prefs::SetInt(key::currentSide, eng::Random::Range(0, 2));
  StartCoroutine(kStatusCycles[kSearching].routine);
  send("getUsers", {}, "getOpponentUsers");
  for (const auto& d : dummiesForMP) setActive(d, true);
}

eng::Routine ApiClass_::startOnlineGameFunction() { co_await eng::EndOfFrame(); }
eng::Routine ApiClass_::startBotGameFunction() { co_await eng::EndOfFrame(); }

// ---- the status texts ----
namespace {
// Shows four texts of 0.65 s each, 2.6 s a round, then starts itself again by name. It therefore
// runs until StopCoroutine is called with that name. The cycles share one label, so one must be
// stopped before the next begins.
eng::Routine statusCycle(ApiClass_& api, size_t which) {
  const StatusCycle& cycle = kStatusCycles[which];
  for (const char* text : cycle.texts) {
    setTwins("searchingPlayer_mp", text);
    co_await eng::Wait(kTextStepSeconds);
  }
  api.StartCoroutine(cycle.routine);
}
}  // namespace
eng::Routine ApiClass_::searchingPlayerText() { return statusCycle(*this, kSearching); }
eng::Routine ApiClass_::playerFoundText() { return statusCycle(*this, kFound); }
eng::Routine ApiClass_::matchStartingText() { return statusCycle(*this, kStarting); }

// ---- the server accepted (or refused) the match ----
eng::Routine ApiClass_::startGameApi(Json reply) {
  MainScript* main = findMain();
  // Checked before any gold is spent: an answer that arrives after the player has left the search
  // or the scene costs nothing.
  if (!sameScene() || !main || !main->inMultiOppSearching || Prefs::GetInt(key::isMultiplayer_) != 1) {
    Log::info("mac cevabi gec geldi; birakildi");
    co_return;
  }
  if (reply["status"].toInt() != 1) {
    abandonSearch(("oyun baslarken sorun olustu + Error = " + reply["code"].text()).c_str());
    co_await eng::EndOfFrame();
    co_return;
  }
  const OnlineRoom* room = lastJoinedRoom();
  // The price is taken once, now that the match exists on the server.
  if (!room || !progression::spendGold(room->price)) {
    abandonSearch("oda ucreti alinamadi");
    co_await eng::EndOfFrame();
    co_return;
  }
  if (effectController* fx = effects()) fx->coin_spending();
  main->showGoldOnLabels();
  // Runs under an explicit name because it is started from a routine object. The count comes from
  // the saved value written by getOpponentUsers.
  StartCoroutine(stagedSearch(Prefs::GetInt(kFoundKey)), "stagedSearch");
}

// Rolls the candidates, reveals the drawn one, waits, then starts the match. With 12 candidates
// the roll takes 0.2 + 11 x 0.2 + 0.25 = 2.65 s, followed by 3 to 6 s of announcement.
eng::Routine ApiClass_::stagedSearch(int candidates) {
  Log::info("Oyun baslatilmak için hazır. Rakip random şekilde seçilmeye çalışılıyor.");
  int side = Prefs::GetInt(key::currentSide);
  std::string own = colourOf(side), opp = colourOf(side == BlueTeam ? RedTeam : BlueTeam);
  shop::Customization* cust = shop();
  // Gives the two references below something to refer to when there is no shop. In an empty list
  // wear finds no kit, so the figures keep what they have.
  static const std::vector<shop::TexRef> kNoKits;
  const std::vector<shop::TexRef>& blue = cust ? cust->Blue_formalar : kNoKits;
  const std::vector<shop::TexRef>& red = cust ? cust->Red_formalar : kNoKits;
  auto forms1 = [&](int i) { return cust ? at(cust->oppFoundedForms1, i) : 0; };
  auto forms2 = [&](int i) { return cust ? at(cust->oppFoundedForms2, i) : 0; };
  auto name = [&](int i) { return escaped(drawnAt(opponentName, i)); };
  auto score = [&](int i) { return escaped(drawnAt(opponentScores, i)); };

  // Must come before the own name, score and kits are set, as it clears both sides.
  resetAllData();
  setTwins(own + "NickSearchingPlayer_mp", ownName());
  setTwins(own + "Rank_mp", ownScore());
  wear("mp" + own + "Player2Dummy", red, ownKit("sira_bluepivot"));
  wear("mp" + own + "Player1Dummy", red, ownKit("sira_blueguard"));

  // Roll through the candidates.
  if (candidates > 0) {
    co_await eng::Wait(kRollSeconds);
    for (int i = 0; i < candidates; ++i) {
      // Tested on each step because every wait can outlast the scene.
      if (!sameScene()) co_return;
      setTwins(opp + "NickSearchingPlayer_mp", name(i));
      setLabel("playerinfo_" + opp, name(i));
      setTwins(opp + "Rank_mp", score(i));
      wear("mp" + opp + "Player1Dummy", blue, forms1(i));
      wear("mp" + opp + "Player2Dummy", blue, forms2(i));
      if (effectController* fx = effects()) fx->playMultiClick();
      co_await eng::Wait(i + 1 < candidates ? kRollSeconds : kFoundSeconds);
    }
  } else {
    // Even with no candidates to roll there is a short pause, and the reveal below then shows slot
    // 0.
    co_await eng::Wait(kFoundSeconds);
  }
  if (!sameScene()) co_return;

  // Found.
  int s = selectedOpponentHomeArrayId;
  if (effectController* fx = effects()) fx->playMultiClick();
  setTwins(own + "NickSearchingPlayer_mp", ownName());
  setTwins(own + "Rank_mp", ownScore());
  setLabel("playerinfo_" + own, ownName());
  setTwins(opp + "NickSearchingPlayer_mp", name(s));
  setTwins(opp + "Rank_mp", score(s));
  setLabel("playerinfo_" + opp, name(s));
  // The opponent's own colour picks the list, matching the kits dressMatch gives the opponent on
  // the pitch.
  const std::vector<shop::TexRef>& oppKits = side == RedTeam ? blue : red;
  wear("mp" + opp + "Player1Dummy", oppKits, forms1(s));
  wear("mp" + opp + "Player2Dummy", oppKits, forms2(s));
  StopCoroutine(kStatusCycles[kSearching].routine);
  StartCoroutine(kStatusCycles[kFound].routine);
  Log::info("Rakip bulundu: " + drawnAt(opponentName, s));
  co_await eng::Wait(eng::Random::Range(kAnnounceLow, kAnnounceHigh));
  // Looked up anew after the wait of several seconds; the match is not started if the scene has
  // changed.
  MainScript* main = findMain();
  if (!sameScene() || !main) co_return;

  // The match starts.
  StopCoroutine(kStatusCycles[kFound].routine);
  StartCoroutine(kStatusCycles[kStarting].routine);
  StopCoroutine(kStatusCycles[kStarting].routine);
  Log::info("Oyun baslatildi!! Rakip id = " + drawnAt(opponentId, s));
  for (const auto& d : dummiesForMP) setActive(d, false);
  main->openStartMatchButtonOut();
  MainMenuScript* menu = findOn<MainMenuScript>("MainMenuButtonsPanel");
  if (menu) menu->onePlayergo();
  // The menu's level bar would lie over the score, as the shop hides it before an offline match.
  fadeNamed("levelPanel", 0, kLevelBarFade);
  dressMatch(side, s);
  if (menu) menu->arrowActivatorTrig(side == BlueTeam ? 1 : 0);
  Log::info(std::to_string(ownKit("sira_blueguard")) + "--" + std::to_string(ownKit("sira_bluepivot")));
  co_await eng::EndOfFrame();
}

// The teams on the pitch and the end panel's figures: the player in the own kits, the
// opponent in the kits drawn for its slot.
void ApiClass_::dressMatch(int side, int s) {
  shop::Customization* cust = shop();
  if (!cust) return;
  const auto& blue = cust->Blue_formalar;
  const auto& red = cust->Red_formalar;
  int pivot = ownKit("sira_bluepivot"), guard = ownKit("sira_blueguard");
  int f1 = at(cust->oppFoundedForms1, s), f2 = at(cust->oppFoundedForms2, s);
  bool playerBlue = side == BlueTeam;
  // Holds a reference to a kit list, so an entry must not outlive this call. figure may be null,
  // which wear skips.
  struct Dress {
    eng::GameObject* figure;
    const std::vector<shop::TexRef>& kits;
    int kit;
  };
  // On the pitch the figure's colour picks the list and its owner picks the number. If the player
  // is Red with pivot 4 and the opponent's f1 is 7, RedPlayer1 wears red kit 4 and BluePlayer1
  // blue kit 7. Pivot and f1 go to the first figure of a side, guard and f2 to the second.
  const Dress dresses[] = {
      {eng::GameObject::Find("BluePlayer1"), blue, playerBlue ? pivot : f1},
      {eng::GameObject::Find("BluePlayer2"), blue, playerBlue ? guard : f2},
      {eng::GameObject::Find("RedPlayer1"), red, playerBlue ? f1 : pivot},
      {eng::GameObject::Find("RedPlayer2"), red, playerBlue ? f2 : guard},
      {endDummyBlue1.get(), playerBlue ? red : blue, playerBlue ? pivot : f1},
      {endDummyBlue2.get(), playerBlue ? red : blue, playerBlue ? guard : f2},
      {endDummyRed1.get(), playerBlue ? blue : red, playerBlue ? f1 : pivot},
      {endDummyRed2.get(), playerBlue ? blue : red, playerBlue ? f2 : guard},
  };
  for (const Dress& d : dresses) wear(d.figure, d.kits, d.kit);
}

}  // namespace game::soccer

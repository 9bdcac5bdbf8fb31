// The online lobby: the top seven of the board, the own record (with the penalty of a
// player who left a match early), the season, the players online per room, and the paged
// full board with the own row in green. Replies are read tolerantly: a missing row is
// blanked, extra rows are dropped, a number that is not one reads 0.
#include <array>
#include <string>

#include "engine/ui/markup.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/online/api_class.h"

namespace game::soccer {

using eng::Json;
using eng::Log;
using eng::Prefs;

namespace {

// The top board holds seven labels per column and the full board ten. kBoardRows is also the page
// size in the rank arithmetic of LeaderBoardFullStart and FullleaderBoard, so it must equal the
// number of users the server puts on a page.
constexpr int kTopRows = 7;
constexpr int kBoardRows = 10;

// A room's online label and count.
struct RoomCount {
  // Pointers to members: a row names the field, and onlineCountReply binds it to the running
  // object with this->*.
  eng::Ref<eng::UILabel> ApiClassLinks::*label;
  int ApiClass_::*count;
  // The name send passes for the reply. It must be spelled as in registerLobbyMethods.
  const char* handler;
};
// Index 0 is room 1: getHourlyOnlineCount and onlineCountReply both add 1 to get the room number.
constexpr std::array<RoomCount, kRoomCount> kRoomCounts = {{
    {&ApiClassLinks::ONLINECOUNT_1, &ApiClass_::ONLINECOUNT_1int, "getHourlyOnlineCountNum_1"},
    {&ApiClassLinks::ONLINECOUNT_2, &ApiClass_::ONLINECOUNT_2int, "getHourlyOnlineCountNum_2"},
    {&ApiClassLinks::ONLINECOUNT_3, &ApiClass_::ONLINECOUNT_3int, "getHourlyOnlineCountNum_3"},
}};

// A reply without a status reads 0 and so counts as failed.
bool succeeded(const Json& reply) { return reply["status"].toInt() == 1; }

// Text from the server shows as it came, never as markup.
std::string shown(const Json& value) { return eng::UILabel::escape(value.text()); }
// Takes text that is already escaped. Escaping the result instead would show the colour tags as
// letters.
std::string gold(const std::string& text) { return "[ffcc00]" + text + "[-]"; }

// A row without a label, or an index past the end of the column, is skipped, so a scene may hold
// fewer labels than the constants say.
void put(const std::vector<eng::Ref<eng::UILabel>>& row, size_t i, const std::string& text) {
  if (i < row.size() && row[i]) row[i]->setText(text);
}
void show(const std::vector<eng::Ref<eng::UILabel>>& row, size_t i, bool on) {
  if (i < row.size() && row[i]) row[i]->gameObject().SetActive(on);
}

std::string userId() { return Prefs::GetString(key::myUserID); }
std::string phoneId() { return Prefs::GetString(key::phone_id); }

}  // namespace

// Requests name their reply handler by these strings, so a renamed routine has to be renamed in
// its send calls and in kRoomCounts too.
void ApiClass_::registerLobbyMethods(eng::MethodTable& m) {
  m.method("getHourlyOnlineCount", &ApiClass_::getHourlyOnlineCount)
      .method("LeaderBoardFullStart", &ApiClass_::LeaderBoardFullStart)
      .method("LeaderBoardFullStartNext", &ApiClass_::LeaderBoardFullStartNext)
      .method("LeaderBoardFullStartPrev", &ApiClass_::LeaderBoardFullStartPrev)
      .routine("leaderBoard", &ApiClass_::leaderBoard)
      .routine("leaderBoard_2", &ApiClass_::leaderBoard_2)
      .routine("getMyInfo", &ApiClass_::getMyInfo)
      .routine("getMyInfo_2", &ApiClass_::getMyInfo_2)
      .routine("givePenaltyForLeavers", &ApiClass_::givePenaltyForLeavers)
      .routine("getSeasonInfo", &ApiClass_::getSeasonInfo)
      .routine("getHourlyOnlineCountNum_1", &ApiClass_::getHourlyOnlineCountNum_1)
      .routine("getHourlyOnlineCountNum_2", &ApiClass_::getHourlyOnlineCountNum_2)
      .routine("getHourlyOnlineCountNum_3", &ApiClass_::getHourlyOnlineCountNum_3)
      .routine("FullleaderBoard", &ApiClass_::FullleaderBoard);
}

// ---- the top seven ----
eng::Routine ApiClass_::boardTop(Json reply, bool log) {
  // A failed reply leaves the rows and lastPage as they were.
  if (succeeded(reply)) {
    if (log) Log::info("leaderboard geldi");
    Json users = reply["users"];
    // Three users fill rows 0 to 2 and blank 3 to 6; of ten users the last three are dropped.
    for (size_t i = 0; i < kTopRows; ++i) {
      bool came = i < users.size();
      put(nick_, i, came ? shown(users[i]["username"]) : "");
      put(puan_, i, came ? shown(users[i]["score"]) : "");
    }
    // The bound LeaderBoardFullStartNext pages up to. Without a page_count it becomes 0, and
    // paging forward does nothing.
    lastPage = reply["page_count"].toInt();
  } else if (log) {
    Log::info("leaderboard gelirken fail oldu.");
  }
  co_await eng::EndOfFrame();
}
// The two handlers differ only in logging; leaderBoard_2 takes the refresh that follows a penalty.
eng::Routine ApiClass_::leaderBoard(Json reply) { return boardTop(std::move(reply), true); }
eng::Routine ApiClass_::leaderBoard_2(Json reply) { return boardTop(std::move(reply), false); }

// ---- the own record ----
void ApiClass_::showRecord(const Json& reply) {
  // The nickname comes from the preferences, not from the reply, and is escaped like server text
  // so that brackets in it do not act as markup.
  if (myNick) myNick->setText(eng::UILabel::escape(Prefs::GetString(key::myUserNickName)));
  if (myWinCount) myWinCount->setText("WIN: " + gold(shown(reply["win"])));
  if (myLossCount) myLossCount->setText("LOSS: " + gold(shown(reply["loss"])));
  if (myinfoPoint) myinfoPoint->setText("POINT: " + gold(shown(reply["score"])));
  // The score is kept as raw text in the preferences and as a number in myCurrentlyScore, which
  // the end panel of a match shows.
  Prefs::SetString(key::myCurrentMultiplayerScore, reply["score"].text());
  myCurrentlyScore = reply["score"].toInt();
  if (myinfoRanking) myinfoRanking->setText("RANK: " + gold(shown(reply["position"])));
  // LeaderBoardFullStart opens the full board on the page of this rank.
  myCurrentlyRank = reply["position"].toInt();
}

eng::Routine ApiClass_::getMyInfo(Json reply) {
  if (succeeded(reply)) {
    Log::info("getMyInfo geldi");
    // The default of -1 keeps a reply without user_status out of both branches; a default of 0
    // would take it for a normal login.
    int status = reply["user_status"].toInt(-1);
    if (status == 0) {
      Log::info("sorun yok. Success login");
      showRecord(reply);
      send("getSeasonInfo", {userId(), phoneId()}, "getSeasonInfo");
    } else if (status == 1) {
      Log::info("daha once macdan kacmis. -25 penalty");
      // The record is not shown yet, as it would lack the penalty. givePenaltyForLeavers asks for
      // it again once the penalty is accepted. The season request does not wait for that, since
      // its reply fills other labels.
      send("penalty", {userId(), phoneId()}, "givePenaltyForLeavers");
      send("getSeasonInfo", {userId(), phoneId()}, "getSeasonInfo");
    }
  }
  co_await eng::EndOfFrame();
}

// It ignores user_status, so the refresh after a penalty cannot start another penalty.
eng::Routine ApiClass_::getMyInfo_2(Json reply) {
  if (succeeded(reply)) showRecord(reply);
  co_await eng::EndOfFrame();
}

eng::Routine ApiClass_::givePenaltyForLeavers(Json reply) {
  if (!succeeded(reply)) {
    Log::info("ceza verilirken sorun oluştu.");
    co_await eng::EndOfFrame();
    co_return;
  }
  Log::info("ceza başarıyla verildi.");
  co_await eng::EndOfFrame();
  // Asked only after the penalty succeeded, so the record and page 1 of the board come back with
  // it counted. After a failure nothing is asked again.
  send("getMyInfo", {userId(), phoneId()}, "getMyInfo_2");
  send("getBoard", {userId(), "1"}, "leaderBoard_2");
  co_await eng::EndOfFrame();
}

eng::Routine ApiClass_::getSeasonInfo(Json reply) {
  if (succeeded(reply)) {
    if (whichSeason) whichSeason->setText("SEASON " + gold(shown(reply["season"])));
    // The day in progress is counted: 4 days left shows 5 and 0 shows 1. A missing days_left also
    // shows 1.
    if (howManyDaysLeft) howManyDaysLeft->setText(gold(std::to_string(reply["days_left"].toInt() + 1)));
  }
  co_await eng::EndOfFrame();
}

// ---- players online per room ----
void ApiClass_::getHourlyOnlineCount() {
  // The three requests are independent, and each reply goes to its own handler, so they may come
  // back in any order.
  for (size_t r = 0; r < kRoomCounts.size(); ++r)
    send("getOnlineCount", {std::to_string(r + 1), phoneId()}, kRoomCounts[r].handler);
}

// room counts from 0 and must be below kRoomCount, because the array access is not checked.
eng::Routine ApiClass_::onlineCountReply(Json reply, size_t room) {
  const RoomCount& rc = kRoomCounts[room];
  if (succeeded(reply)) {
    Log::info("Room Online Root " + std::to_string(room + 1) + " sayısı başarılı şekilde geldi.");
    if (const auto& label = this->*rc.label) label->setText(shown(reply["online_count"]) + " Online");
    // A negative number is stored as 0, though the label shows the text as received.
    this->*rc.count = std::max(0, reply["online_count"].toInt());
  } else {
    Log::info("Room Online Root sayıları gelirken olustu. Error = " + reply["code"].text());
  }
  co_await eng::EndOfFrame();
}

// ---- the full board ----
// Rank 0 (no record yet) opens page 1, as does a rank that is not a number.
void ApiClass_::LeaderBoardFullStart() {
  // Division rounded up: rank 10 gives 19 / 10 = 1 and rank 11 gives 20 / 10 = 2. Rank 0 gives 9 /
  // 10 = 0, which max raises to 1.
  currentPage = std::max(1, (myCurrentlyRank + kBoardRows - 1) / kBoardRows);
  askFullBoard();
}

void ApiClass_::LeaderBoardFullStartNext() {
  // The limit comes from the last top board reply, not from the full board's own replies.
  if (currentPage >= lastPage) return;
  ++currentPage;
  askFullBoard();
}

void ApiClass_::LeaderBoardFullStartPrev() {
  if (currentPage <= 1) return;
  --currentPage;
  askFullBoard();
}

// currentPage must be set before this call: it goes into the request, and FullleaderBoard numbers
// the rows from it.
void ApiClass_::askFullBoard() { send("getBoard", {userId(), std::to_string(currentPage)}, "FullleaderBoard"); }

eng::Routine ApiClass_::FullleaderBoard(Json reply) {
  MainScript* main = findMain();
  if (!succeeded(reply)) {
    Log::info("fullboard gelirken fail oldu.");
    co_await eng::EndOfFrame();
    co_return;
  }
  // A page that comes after the board was closed has nothing to show.
  if (!main || !main->leaderBoardFullFlag) co_return;
  Log::info("Full Leaderboard geldi");
  if (LPage) LPage->setText("PAGE [FBC000FF]" + std::to_string(currentPage) + ".[-]");
  // The rank column comes first; the other four stand in the order of keys below, where columns[k
  // + 1] takes keys[k]. Change both lists together.
  const std::array<const std::vector<eng::Ref<eng::UILabel>>*, 5> columns = {&Lobjs, &LNobjs, &LSobjs, &LWobjs,
                                                                             &LLobjs};
  // The rows are reset before they are filled, so nothing of the previous page remains in them.
  for (size_t i = 0; i < kBoardRows; ++i) {
    put(Lobjs, i, "[ff0000]" + std::to_string(i) + ".[-]");
    put(LNobjs, i, "Loading...");
    for (auto* col : {&LSobjs, &LWobjs, &LLobjs}) put(*col, i, "0");
  }
  Json users = reply["users"];
  size_t n = std::min<size_t>(users.size(), kBoardRows);
  // Rows below n are switched on again because a shorter page may have hidden them. With four
  // users, rows 0 to 3 show and 4 to 9 are hidden.
  for (size_t i = 0; i < kBoardRows; ++i)
    for (auto* col : columns) show(*col, i, i < n);
  for (size_t i = 0; i < n; ++i) {
    Json u = users[i];
    bool me = u["is_me"].toInt() == 1;
    const char* colour = me ? "[00ff00]" : "[ffffff]";
    // The rank is worked out from the position, not read from the reply: on page 3, row index 4 is
    // 2 * 10 + 4 + 1 = 25.
    put(Lobjs, i, colour + std::to_string((currentPage - 1) * kBoardRows + static_cast<int>(i) + 1) + ".[-]");
    const std::array<const char*, 4> keys = {"username", "score", "win", "loss"};
    for (size_t k = 0; k < keys.size(); ++k) {
      std::string value = shown(u[keys[k]]);
      // Other players' values carry no tag and keep the label's own colour; only the rank is
      // tagged white.
      put(*columns[k + 1], i, me ? "[00ff00]" + value + "[-]" : value);
    }
  }
  co_await eng::EndOfFrame();
}

}  // namespace game::soccer

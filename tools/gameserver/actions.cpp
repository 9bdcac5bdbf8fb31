/*
 * Answers the game client's requests. parseAction turns a request path into an ActionRequest;
 * runAction then finds the action's row in a handler table, resolves the token and returns the
 * handler's JSON as text. openGame comes first for a client: it checks the identity against its
 * hash and saves the token that every other action is looked up by. Lasting state goes through the
 * UserStore, while openedMatch, identityAttempt and identityFailed are written back into the
 * request for the caller. A refusal is an ordinary reply with status 0 and a code.
 */
#include "tools/gameserver/actions.h"

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

namespace gameserver {

using nlohmann::json;

namespace {

json failure(std::string_view code) { return {{"status", 0}, {"code", code}}; }

// A row of the table: whether it writes, and its handler. openGame makes the token (t is
// empty); every other action shows one.
struct ActionRow {
  std::string_view name;
  bool writes;
  json (*handle)(UserStore& store, ActionRequest& r, const Token& t);
};

constexpr int kBoardPageSize = 10;
constexpr int kShortBoard = 4;
constexpr int kCandidateLimit = 30;
constexpr int kShortCandidates = 3;
constexpr int kDefaultScoreLimit = 200;
constexpr int kSeasonDays = 30;
constexpr long kFirstSeasonDay = 19723;  // 2024-01-01
constexpr int kMaxGoals = 99;
constexpr size_t kDeviceDigits = 6;  // the client draws 100000 to 999998

// Accepts digits only: signs, spaces and an empty string give nothing. Eighteen digits stay below
// the int64_t limit of about 9.2e18, so v cannot overflow.
std::optional<int64_t> wholeNumber(std::string_view s) {
  if (s.empty() || s.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// A device id as the client makes it: six digits, no leading zero. Anything longer would
// let one request store kilobytes under a made-up id.
bool isDeviceId(std::string_view s) {
  return s.size() == kDeviceDigits && s.front() != '0' && std::all_of(s.begin(), s.end(), [](char c) {
           return c >= '0' && c <= '9';
         });
}

long today(double now) { return static_cast<long>(now / 86400); }

// wholeNumber never yields a negative, so -1 equals no id sent in a request, and gameData refuses
// a token without a user.
int64_t userOf(const Token& t) { return t.userId.value_or(-1); }

json userRow(const User& u, int64_t me) {
  return {{"username", u.username}, {"score", u.score}, {"win", u.win}, {"loss", u.loss}, {"is_me", u.id == me ? 1 : 0}};
}

json candidateList(UserStore& store, std::optional<int64_t> self, int scoreLimit, bool shortLists) {
  std::optional<User> me = self ? store.user(*self) : std::nullopt;
  json users = json::array();
  for (const User& u : store.candidates(self, me ? me->score : UserStore::kStartScore, scoreLimit,
                                        shortLists ? kShortCandidates : kCandidateLimit))
    users.push_back(json::array({u.id, u.username, u.score}));
  return {{"status", 1}, {"users", users}};
}

// ---- one handler per row ----
json openGame(UserStore& store, ActionRequest& r, const Token&) {
  std::string identity = r.value("phone_id");
  // The identity is a device id alone, such as 100003, or has a user id before it, as in 3_100003.
  size_t us = identity.find('_');
  std::string device = us == std::string::npos ? identity : identity.substr(us + 1);
  if (!isDeviceId(device)) return failure("bad device");
  r.identityFailed = true;  // until the identity holds
  if (!game::soccer::isUsableId(identity) || game::soccer::ComputeHash(identity) != r.value("hash"))
    return failure("bad token");
  Token t{identity, device, std::nullopt};
  if (us != std::string::npos) {
    std::optional<int64_t> id = wholeNumber(std::string_view(identity).substr(0, us));
    std::optional<User> u = id ? store.user(*id) : std::nullopt;
    // The device must be the one stored for that user. This and the checks above come before
    // abandonOpenMatches, so a refused identity leaves the user's matches alone.
    if (!u || u->device != t.device) return failure("unknown user");
    t.userId = u->id;
    store.abandonOpenMatches(u->id);
  }
  r.identityFailed = false;
  store.saveToken(r.value("hash"), t, r.now);
  // Runs after saveToken, which has just marked this device as seen now, so the cutoff days
  // earlier cannot take it.
  if (r.pruneDevices) store.pruneDevices(r.now - UserStore::kDeviceRowDays * 86400);
  return {{"status", 1}};
}

json saveName(UserStore& store, ActionRequest& r, const Token& t) {
  std::string code;
  std::optional<int64_t> id = store.registerName(t.device, r.value("username"), code);
  if (!id) return failure(code);
  return {{"status", 1}, {"user_id", *id}};
}

json getBoard(UserStore& store, ActionRequest& r, const Token& t) {
  int64_t page = std::max<int64_t>(1, wholeNumber(r.value("page")).value_or(1));
  // Keeps the offset below within int: at most 999999 * 10 = 9999990.
  if (page > 1000000) page = 1000000;
  json users = json::array();
  int rows = r.shortLists ? kShortBoard : kBoardPageSize;
  // The offset steps by full pages even for the short board: page 2 skips 10 rows and then shows
  // 4, so a page number means the same place in both.
  for (const User& u : store.ranked(static_cast<int>((page - 1) * kBoardPageSize), rows))
    users.push_back(userRow(u, userOf(t)));
  // Rounds up: 23 users give 32 / 10 = 3 pages, and an empty table still gives 1.
  int pages = std::max(1, (store.userCount() + kBoardPageSize - 1) / kBoardPageSize);
  return {{"status", 1}, {"users", users}, {"page_count", pages}};
}

json getMyInfo(UserStore& store, ActionRequest&, const Token& t) {
  std::optional<User> u = store.user(userOf(t));
  if (!u) return failure("unknown user");
  return {{"status", 1},     {"user_status", u->penaltyDue ? 1 : 0}, {"win", u->win},
          {"loss", u->loss}, {"score", u->score},                    {"position", store.position(u->id)}};
}

json penalty(UserStore& store, ActionRequest&, const Token& t) {
  return store.applyPenalty(userOf(t)) ? json{{"status", 1}} : failure("no penalty due");
}

json getSeasonInfo(UserStore&, ActionRequest& r, const Token&) {
  // With days at 45, season is 45 / 30 + 1 = 2 and days_left is 29 - 15 = 14; a season's last day
  // gives 0. A clock before the first day counts as that day.
  long days = std::max(0L, today(r.now) - kFirstSeasonDay);
  return {{"status", 1}, {"season", days / kSeasonDays + 1}, {"days_left", kSeasonDays - 1 - days % kSeasonDays}};
}

json getOnlineCount(UserStore&, ActionRequest& r, const Token&) {
  std::optional<int64_t> room = wholeNumber(r.value("room_id"));
  if (!room || *room < 1 || *room > 3) return failure("unknown room");
  return {{"status", 1}, {"online_count", r.settings.onlineCounts[static_cast<size_t>(*room - 1)]}};
}

json getUsers2(UserStore& store, ActionRequest& r, const Token& t) {
  // The cap comes before the cast, since eighteen digits would not fit an int.
  int limit = static_cast<int>(std::min<int64_t>(100000, wholeNumber(r.value("score_limit")).value_or(kDefaultScoreLimit)));
  return candidateList(store, userOf(t), limit, r.shortLists);
}

json getUsers(UserStore& store, ActionRequest& r, const Token& t) {
  return candidateList(store, t.userId, kDefaultScoreLimit, r.shortLists);
}

json startGame(UserStore& store, ActionRequest& r, const Token& t) {
  std::optional<int64_t> other = wholeNumber(r.value("other_user"));
  if (!other || *other == userOf(t) || !store.user(*other)) return failure("unknown opponent");
  r.openedMatch = store.openMatch(userOf(t), *other, r.now);
  return {{"status", 1}};
}

json gameData(UserStore& store, ActionRequest& r, const Token& t) {
  auto ids = splitPair(r.raw("user_ids"));
  auto goals = splitPair(r.raw("baskets"));
  if (!ids || !goals) return failure("bad parameters");
  // Both pairs put the reporter first: ids 3,9 with goals 5,0 say that user 3 beat user 9.
  // wholeNumber refuses a minus sign, so the goals need only an upper bound.
  std::optional<int64_t> own = wholeNumber(ids->first), other = wholeNumber(ids->second);
  std::optional<int64_t> ownGoals = wholeNumber(goals->first), otherGoals = wholeNumber(goals->second);
  if (!own || *own != userOf(t)) return failure("not your user id");
  if (!other || !ownGoals || !otherGoals || *ownGoals > kMaxGoals || *otherGoals > kMaxGoals)
    return failure("bad parameters");
  UserStore::ResultRules rules{r.options->minMatchSeconds, r.options->resultsADay};
  switch (store.reportMatch(*own, *other, static_cast<int>(*ownGoals), static_cast<int>(*otherGoals), r.now, rules)) {
    case UserStore::Report::Booked: return {{"status", 1}};
    case UserStore::Report::TooEarly: return failure("too early");
    case UserStore::Report::NoOpenMatch: break;
  }
  return failure("no open match");
}

// In the protocol table's order, checked below.
constexpr std::array<ActionRow, game::soccer::kServerActions.size()> kRows = {{
    {"openGame", true, &openGame},
    {"saveName", true, &saveName},
    {"getBoard", false, &getBoard},
    {"getMyInfo", false, &getMyInfo},
    {"penalty", true, &penalty},
    {"getSeasonInfo", false, &getSeasonInfo},
    {"getOnlineCount", false, &getOnlineCount},
    {"getUsers2", false, &getUsers2},
    {"getUsers", false, &getUsers},
    {"startGame", true, &startGame},
    {"gameData", true, &gameData},
}};
// The array's size is fixed by the protocol table, so a forgotten row leaves an empty name at the
// end, which fails the comparison too.
constexpr bool rowsFollowTheTable() {
  for (size_t i = 0; i < kRows.size(); ++i)
    if (kRows[i].name != game::soccer::kServerActions[i].name) return false;
  return true;
}
static_assert(rowsFollowTheTable(), "one handler per row of the protocol's action table, in its order");

// Works by address: action must be an element of kServerActions itself, as a copy would give a
// meaningless index.
const ActionRow& rowOf(const game::soccer::ServerAction& action) {
  return kRows[static_cast<size_t>(&action - game::soccer::kServerActions.data())];
}

json reply(UserStore& store, ActionRequest& r) {
  const ActionRow& row = rowOf(*r.action);
  if (row.handle == &openGame) {
    // Set before the call so that it stays set if the handler throws; afterwards only a failed
    // identity counts as an attempt.
    r.identityAttempt = true;
    json out = row.handle(store, r, Token{});
    r.identityAttempt = r.identityFailed;
    return out;
  }
  std::optional<Token> t = store.token(r.value("hash"));
  if (!t) {
    r.identityAttempt = r.identityFailed = true;
    return failure("unknown token");
  }
  if (row.handle == &saveName) {
    // Counts as an attempt whether or not the name is accepted, and returns ahead of the id checks
    // below.
    r.identityAttempt = true;
    return row.handle(store, r, *t);
  }
  // Compared as text, so 03 does not match user 3, and a token without a user refuses any user_id.
  if (r.has("user_id") && (!t->userId || r.value("user_id") != std::to_string(*t->userId)))
    return failure("not your user id");
  if (r.has("phone_id") && r.value("phone_id") != t->device) return failure("not your device");
  return row.handle(store, r, *t);
}

// A stored row that is no UTF-8 is served with its bad bytes replaced, never a failed list.
std::string text(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string failureText(std::string_view code) { return text(failure(code)); }
bool writes(const game::soccer::ServerAction& action) { return rowOf(action).writes; }
std::string runAction(UserStore& store, ActionRequest& r) { return text(reply(store, r)); }

// The path must already start with kImportPath, since removing more characters than it has is
// undefined. Only action and params are set here; gameData also reads now and follows options, so
// the caller sets those before runAction.
std::optional<ActionRequest> parseAction(std::string_view path, std::string& why) {
  path.remove_prefix(game::soccer::kImportPath.size());
  size_t amp = path.find('&');
  ActionRequest r;
  r.action = game::soccer::findServerAction(path.substr(0, amp));
  if (!r.action) {
    why = "unknown action";
    return std::nullopt;
  }
  if (amp != std::string_view::npos) r.params = parseQuery(path.substr(amp + 1));
  // The count is compared first, which keeps i inside the action's own list; missing, extra,
  // repeated or reordered names are all refused.
  bool sameOrder = static_cast<int>(r.params.size()) == r.action->paramCount;
  for (size_t i = 0; sameOrder && i < r.params.size(); ++i) sameOrder = r.params[i].key == r.action->params[i];
  if (!sameOrder) {
    why = "bad parameters";
    return std::nullopt;
  }
  return r;
}

}  // namespace gameserver

#include "tools/gameserver/game_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>

#include "game/soccer/online/protocol.h"
#include "tools/gameserver/attempt_limiter.h"
#include "tools/gameserver/png.h"
#include "tools/gameserver/user_store.h"
#include "tools/gameserver/world_cup.h"

namespace gameserver {

using nlohmann::json;

namespace {

constexpr int kBoardPageSize = 10;
constexpr int kShortBoard = 4;
constexpr int kCandidateLimit = 30;
constexpr int kShortCandidates = 3;
constexpr int kShortCountries = 10;
constexpr int kFixtureDays = 7;
constexpr int kShortFixtures = 3;
constexpr int kDefaultScoreLimit = 200;
constexpr int kSeasonDays = 30;
constexpr long kFirstSeasonDay = 19723;  // 2024-01-01
constexpr int kMaxGoals = 99;

// The connection limits that keep slow or many connections of one address from stalling the
// others; a slow connection waits in an event loop and holds no thread.
constexpr unsigned kServingThreads = 8;
constexpr unsigned kConnectionsPerAddress = 64;
constexpr unsigned kConnections = 1024;
constexpr unsigned kIdleSeconds = 10;           // no byte for this long closes a connection
constexpr size_t kRequestMemory = 32 * 1024;    // request line and headers together
constexpr size_t kBodyLimit = 64 * 1024;
constexpr auto kAttemptWindow = std::chrono::minutes(1);

json failure(std::string_view code) { return {{"status", 0}, {"code", code}}; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes its byte (and in a form or query "+" a space); anything else stays as it is.
std::string percentDecode(std::string_view s, bool plusIsSpace = false) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    int hi = -1, lo = -1;
    if (plusIsSpace && s[i] == '+') {
      out += ' ';
      continue;
    }
    if (s[i] == '%' && i + 2 < s.size()) {
      hi = hexValue(s[i + 1]);
      lo = hexValue(s[i + 2]);
    }
    if (hi >= 0 && lo >= 0) {
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::optional<int64_t> wholeNumber(std::string_view s) {
  if (s.empty() || s.size() > 18) return std::nullopt;
  int64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// "a,b" of a two-part value, each part decoded.
std::optional<std::pair<std::string, std::string>> splitPair(std::string_view raw) {
  size_t comma = raw.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  return std::make_pair(percentDecode(raw.substr(0, comma)), percentDecode(raw.substr(comma + 1)));
}

double secondsNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
long today() {
  using namespace std::chrono;
  return static_cast<long>(floor<days>(system_clock::now()).time_since_epoch().count());
}
int hourNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  return static_cast<int>(duration_cast<hours>(now - floor<days>(now)).count());
}

// Every number but "status" becomes text that reads as no number; true when one did.
bool numbersToText(json& j, bool isStatus = false) {
  bool changed = false;
  if (j.is_number()) {
    if (!isStatus) j = "n/a";
    changed = !isStatus;
  } else if (j.is_object()) {
    for (auto& [k, v] : j.items()) changed = numbersToText(v, k == "status") || changed;
  } else if (j.is_array()) {
    for (auto& v : j) changed = numbersToText(v) || changed;
  }
  return changed;
}

// ---- one HTTP exchange ----
struct Request {
  std::string target;   // the path as sent, and "?" with the query when there is one
  std::string address;  // the client's IP address
  std::vector<std::pair<std::string, std::string>> params;  // the query's, then a form body's, decoded
  std::string body;
  bool bodyTooLarge = false;
  bool formRead = false;
  int socket = -1;
  // A delayed reply: the misbehaviour taken for it, the wait asked for, and whether it is over.
  Misbehaviour misbehaviour;
  double waitSeconds = 0;
  bool waited = false;
  std::optional<int64_t> openedMatch;  // taken back unless the reply goes out whole

  // True once the client has closed its side (given up waiting).
  bool clientLeft() const {
    pollfd p{socket, POLLIN | POLLRDHUP, 0};
    if (socket < 0 || ::poll(&p, 1, 0) <= 0) return false;
    char c = 0;
    return (p.revents & (POLLRDHUP | POLLHUP | POLLERR)) || ::recv(socket, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
  }

  bool has_param(std::string_view key) const {
    for (const auto& [k, v] : params)
      if (k == key) return true;
    return false;
  }
  std::string get_param_value(std::string_view key) const {
    for (const auto& [k, v] : params)
      if (k == key) return v;
    return {};
  }
};

struct Response {
  int status = 200;
  std::string body, type = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers;
  void set_content(std::string text, std::string contentType) {
    body = std::move(text);
    type = std::move(contentType);
  }
};

// "a=1&b=%20" as decoded pairs, appended to out.
void parseForm(std::string_view text, std::vector<std::pair<std::string, std::string>>& out) {
  while (!text.empty()) {
    size_t amp = text.find('&');
    std::string_view part = text.substr(0, amp);
    size_t eq = part.find('=');
    if (!part.empty())
      out.emplace_back(percentDecode(part.substr(0, eq), true),
                       eq == std::string_view::npos ? "" : percentDecode(part.substr(eq + 1), true));
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
  }
}

// ---- one request of the action table ----
struct ActionRequest {
  const game::soccer::ServerAction* action = nullptr;
  std::vector<std::pair<std::string, std::string>> raw;  // key and value as sent
  std::optional<Token> token;
  bool shortLists = false;
  std::string address;                 // the client's, for its identity attempts
  int httpStatus = 200;                // 429 for an address out of attempts
  int retryAfter = 0;                  // seconds, with a 429
  std::optional<int64_t> openedMatch;  // what startGame opened

  const std::string& rawValue(std::string_view key) const {
    static const std::string kNone;
    for (const auto& [k, v] : raw)
      if (k == key) return v;
    return kNone;
  }
  std::string value(std::string_view key) const { return percentDecode(rawValue(key)); }
  bool has(std::string_view key) const {
    for (const auto& [k, v] : raw)
      if (k == key) return true;
    return false;
  }
};

// The action and its parameters, in the table's order, or why not.
std::optional<ActionRequest> parseAction(std::string_view target, std::string& why) {
  target.remove_prefix(game::soccer::kImportPath.size());
  size_t amp = target.find('&');
  std::string_view name = target.substr(0, amp);
  ActionRequest r;
  r.action = game::soccer::findServerAction(name);
  if (!r.action) {
    why = "unknown action";
    return std::nullopt;
  }
  std::string_view rest = amp == std::string_view::npos ? std::string_view() : target.substr(amp + 1);
  while (!rest.empty()) {
    size_t next = rest.find('&');
    std::string_view part = rest.substr(0, next);
    size_t eq = part.find('=');
    r.raw.emplace_back(std::string(part.substr(0, eq)), eq == std::string_view::npos ? "" : std::string(part.substr(eq + 1)));
    rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
  }
  bool sameOrder = static_cast<int>(r.raw.size()) == r.action->paramCount;
  for (size_t i = 0; sameOrder && i < r.raw.size(); ++i) sameOrder = r.raw[i].first == r.action->params[i];
  if (!sameOrder) {
    why = "bad parameters";
    return std::nullopt;
  }
  return r;
}

// ---- the server's state ----
struct ServerState {
  explicit ServerState(ServerOptions o) : options(std::move(o)), misbehaviour(options.misbehaviour) {}

  ServerOptions options;
  MHD_Daemon* http = nullptr;
  int port = 0;

  std::mutex storeMu;  // the store, the attempt limiter and the random source
  UserStore store;
  AttemptLimiter attempts{options.identityAttemptsAMinute, kAttemptWindow};
  std::mt19937_64 random{std::random_device{}()};

  struct Route {
    const char* method;
    std::string path;
    bool prefix;  // the path starts with it, else is it
    std::function<void(Request&, Response&)> serve;
  };
  std::vector<Route> routeTable;

  mutable std::mutex mu;  // misbehaviour, online counts, stopping, the delayed replies
  std::condition_variable wake;
  Misbehaviour misbehaviour;
  bool stopping = false;
  // Delayed replies wait with their connection suspended, so they hold no thread; one waker
  // resumes each when it is due (all of them when stopping).
  struct Delayed {
    std::chrono::steady_clock::time_point due;
    MHD_Connection* connection;
  };
  std::vector<Delayed> delayed;
  std::thread waker;

  void delay(MHD_Connection* connection, double seconds) {
    std::lock_guard<std::mutex> lock(mu);
    // Once stopping, the waker may be gone: the reply goes on at once (and answers 503).
    if (stopping) {
      MHD_resume_connection(connection);
      return;
    }
    auto wait = std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
    delayed.push_back({std::chrono::steady_clock::now() + wait, connection});
    wake.notify_all();
  }
  void resumeDue() {
    std::unique_lock<std::mutex> lock(mu);
    for (;;) {
      auto now = std::chrono::steady_clock::now();
      auto next = now + std::chrono::hours(1);
      for (auto it = delayed.begin(); it != delayed.end();) {
        if (stopping || it->due <= now) {
          MHD_resume_connection(it->connection);
          it = delayed.erase(it);
        } else {
          next = std::min(next, it->due);
          ++it;
        }
      }
      if (stopping) return;
      wake.wait_until(lock, next);
    }
  }

  std::string address() const { return "http://127.0.0.1:" + std::to_string(port); }
  void routes();

  // The misbehaviour this reply gets (a limited one counts down).
  Misbehaviour takeMisbehaviour(std::string_view action) {
    std::lock_guard<std::mutex> lock(mu);
    if (!misbehaviour.action.empty() && misbehaviour.action != action) {
      Misbehaviour calm;
      calm.netDown = misbehaviour.netDown;
      return calm;
    }
    Misbehaviour m = misbehaviour;
    if (misbehaviour.any() && misbehaviour.count > 0 && --misbehaviour.count == 0) {
      Misbehaviour calm;
      calm.netDown = misbehaviour.netDown;
      misbehaviour = calm;
    }
    return m;
  }
  // Builds a JSON reply and sends it as this reply's misbehaviour says; a delayed one asks
  // for its wait first (req.waitSeconds) and is built when called again after it.
  // A reply the switches spoil changes nothing: its request is taken back.
  void serveJson(Request& req, Response& res, const std::function<json(bool shortLists)>& build,
                 std::string_view action = {}) {
    Misbehaviour m = req.waited ? req.misbehaviour : takeMisbehaviour(action);
    if (m.delaySeconds > 0 && !req.waited) {
      req.misbehaviour = m;
      req.waitSeconds = m.delaySeconds;
      return;
    }
    if (m.delaySeconds > 0) {
      std::lock_guard<std::mutex> lock(mu);
      // A client that gave up waiting changes nothing.
      if (stopping || req.clientLeft()) {
        res.status = 503;
        return;
      }
    }
    if (m.status500) {
      res.status = 500;
      res.set_content("Internal Server Error", "text/plain");
      return;
    }
    if (m.emptyBody) {
      res.set_content("", "application/json");
      return;
    }
    json reply;
    {
      std::lock_guard<std::mutex> lock(storeMu);
      bool maySpoil = m.badJson || m.stringNumbers;
      if (maySpoil) store.begin();
      reply = build(m.shortLists);
      bool spoiled = m.stringNumbers ? numbersToText(reply) || m.badJson : m.badJson;
      if (spoiled) {
        store.rollback();
        req.openedMatch.reset();
      } else if (maySpoil) {
        store.commit();
      }
    }
    // A stored row that is no UTF-8 is served with its bad bytes replaced, never a failed list.
    std::string text = reply.dump(-1, ' ', false, json::error_handler_t::replace);
    if (m.badJson) text = text.substr(0, text.size() / 2);
    res.set_content(text, "application/json");
  }

  json action(ActionRequest& r);
  json worldCupQuery(const Request& req, bool shortLists);
  // The switches as asked, or an error naming the value refused (then nothing changes).
  json control(const Request& req, std::string& error);
};

// ---- the action table's replies ----
using Handler = json (*)(ServerState&, ActionRequest&, const Token&);

int64_t userOf(const Token& t) { return t.userId.value_or(-1); }

json userRow(const User& u, int64_t me) {
  return {{"username", u.username}, {"score", u.score}, {"win", u.win}, {"loss", u.loss}, {"is_me", u.id == me ? 1 : 0}};
}

json candidateList(ServerState& s, std::optional<int64_t> self, int scoreLimit, bool shortLists) {
  std::optional<User> me = self ? s.store.user(*self) : std::nullopt;
  json users = json::array();
  for (const User& u : s.store.candidates(self, me ? me->score : UserStore::kStartScore, scoreLimit,
                                          shortLists ? kShortCandidates : kCandidateLimit))
    users.push_back(json::array({u.id, u.username, u.score}));
  return {{"status", 1}, {"users", users}};
}

json saveName(ServerState& s, ActionRequest& r, const Token& t) {
  std::string code;
  std::optional<int64_t> id = s.store.registerName(t.device, r.value("username"), code);
  if (!id) return failure(code);
  return {{"status", 1}, {"user_id", *id}};
}

json getBoard(ServerState& s, ActionRequest& r, const Token& t) {
  int64_t page = std::max<int64_t>(1, wholeNumber(r.value("page")).value_or(1));
  if (page > 1000000) page = 1000000;
  json users = json::array();
  int rows = r.shortLists ? kShortBoard : kBoardPageSize;
  for (const User& u : s.store.ranked(static_cast<int>((page - 1) * kBoardPageSize), rows))
    users.push_back(userRow(u, userOf(t)));
  int pages = std::max(1, (s.store.userCount() + kBoardPageSize - 1) / kBoardPageSize);
  return {{"status", 1}, {"users", users}, {"page_count", pages}};
}

json getMyInfo(ServerState& s, ActionRequest&, const Token& t) {
  std::optional<User> u = s.store.user(userOf(t));
  if (!u) return failure("unknown user");
  return {{"status", 1},     {"user_status", u->penaltyDue ? 1 : 0}, {"win", u->win},
          {"loss", u->loss}, {"score", u->score},                    {"position", s.store.position(u->id)}};
}

json penalty(ServerState& s, ActionRequest&, const Token& t) {
  return s.store.applyPenalty(userOf(t)) ? json{{"status", 1}} : failure("no penalty due");
}

json getSeasonInfo(ServerState&, ActionRequest&, const Token&) {
  long days = std::max(0L, today() - kFirstSeasonDay);
  return {{"status", 1}, {"season", days / kSeasonDays + 1}, {"days_left", kSeasonDays - 1 - days % kSeasonDays}};
}

json getOnlineCount(ServerState& s, ActionRequest& r, const Token&) {
  std::optional<int64_t> room = wholeNumber(r.value("room_id"));
  if (!room || *room < 1 || *room > 3) return failure("unknown room");
  std::lock_guard<std::mutex> lock(s.mu);
  return {{"status", 1}, {"online_count", s.options.onlineCounts[static_cast<size_t>(*room - 1)]}};
}

json getUsers2(ServerState& s, ActionRequest& r, const Token& t) {
  int limit = static_cast<int>(std::min<int64_t>(100000, wholeNumber(r.value("score_limit")).value_or(kDefaultScoreLimit)));
  return candidateList(s, userOf(t), limit, r.shortLists);
}

json getUsers(ServerState& s, ActionRequest& r, const Token& t) {
  return candidateList(s, t.userId, kDefaultScoreLimit, r.shortLists);
}

json startGame(ServerState& s, ActionRequest& r, const Token& t) {
  std::optional<int64_t> other = wholeNumber(r.value("other_user"));
  if (!other || *other == userOf(t) || !s.store.user(*other)) return failure("unknown opponent");
  r.openedMatch = s.store.openMatch(userOf(t), *other, secondsNow());
  return {{"status", 1}};
}

json gameData(ServerState& s, ActionRequest& r, const Token& t) {
  auto ids = splitPair(r.rawValue("user_ids"));
  auto goals = splitPair(r.rawValue("baskets"));
  if (!ids || !goals) return failure("bad parameters");
  std::optional<int64_t> own = wholeNumber(ids->first), other = wholeNumber(ids->second);
  std::optional<int64_t> ownGoals = wholeNumber(goals->first), otherGoals = wholeNumber(goals->second);
  if (!own || *own != userOf(t)) return failure("not your user id");
  if (!other || !ownGoals || !otherGoals || *ownGoals > kMaxGoals || *otherGoals > kMaxGoals)
    return failure("bad parameters");
  UserStore::ResultRules rules{s.options.minMatchSeconds, s.options.resultsADay};
  switch (s.store.reportMatch(*own, *other, static_cast<int>(*ownGoals), static_cast<int>(*otherGoals), secondsNow(),
                              rules)) {
    case UserStore::Report::Booked: return {{"status", 1}};
    case UserStore::Report::TooEarly: return failure("too early");
    case UserStore::Report::NoOpenMatch: break;
  }
  return failure("no open match");
}

struct ActionHandler {
  std::string_view name;
  Handler handle;
};
constexpr ActionHandler kHandlers[] = {
    {"saveName", &saveName},       {"getBoard", &getBoard},   {"getMyInfo", &getMyInfo},
    {"penalty", &penalty},         {"getSeasonInfo", &getSeasonInfo}, {"getOnlineCount", &getOnlineCount},
    {"getUsers2", &getUsers2},     {"getUsers", &getUsers},   {"startGame", &startGame},
    {"gameData", &gameData},
};

// "openGame" makes the token; every other action shows one and may only name its own user
// and device.
// An address that used its identity attempts (registrations, failed logins, unknown tokens) is
// refused every action until its window passes, so a right guess looks like a wrong one.
json ServerState::action(ActionRequest& r) {
  auto now = AttemptLimiter::Clock::now();
  if (attempts.limited(r.address, now)) {
    r.httpStatus = 429;
    r.retryAfter = attempts.secondsLeft(r.address, now);
    return failure("too many attempts");
  }
  auto attempt = [&](json reply) {
    attempts.count(r.address, now);
    return reply;
  };
  std::string hash = r.value("hash");
  if (r.action->name == "openGame") {
    std::string identity = r.value("phone_id");
    if (!game::soccer::isUsableId(identity) || game::soccer::ComputeHash(identity) != hash)
      return attempt(failure("bad token"));
    Token t{identity, identity, std::nullopt};
    if (size_t us = identity.find('_'); us != std::string::npos) {
      std::optional<int64_t> id = wholeNumber(std::string_view(identity).substr(0, us));
      t.device = identity.substr(us + 1);
      std::optional<User> u = id ? store.user(*id) : std::nullopt;
      if (!u || u->device != t.device) return attempt(failure("unknown user"));
      t.userId = u->id;
      store.abandonOpenMatches(u->id);
    }
    return store.saveToken(hash, t) ? json{{"status", 1}} : failure("database error");
  }
  std::optional<Token> t = store.token(hash);
  if (!t) return attempt(failure("unknown token"));
  if (r.action->name == "saveName") return attempt(saveName(*this, r, *t));
  if (r.has("user_id") && (!t->userId || r.value("user_id") != std::to_string(*t->userId)))
    return failure("not your user id");
  if (r.has("phone_id") && r.value("phone_id") != t->device) return failure("not your device");
  for (const ActionHandler& h : kHandlers)
    if (h.name == r.action->name) return h.handle(*this, r, *t);
  return failure("unknown action");
}

// ---- world cup ----
json ServerState::worldCupQuery(const Request& req, bool shortLists) {
  json out = json::array();
  auto cap = [&](size_t full, size_t shortened) { return shortLists ? shortened : full; };
  if (req.has_param("countries")) {
    for (size_t i = 0; i < cap(kCountries.size(), kShortCountries); ++i)
      out.push_back(json::array({kCountries[i].name, kCountries[i].code}));
  } else if (req.has_param("league")) {
    auto rows = store.league();
    for (size_t i = 0; i < cap(rows.size(), kShortCountries) && i < rows.size(); ++i)
      out.push_back(json::array({rows[i].first, rows[i].second}));
  } else if (req.has_param("start_match")) {
    std::string id = std::to_string(random());
    if (store.saveSession(id)) out.push_back(id);
  } else if (req.has_param("my_matches")) {
    std::string team = req.get_param_value("team");
    long day = today();
    for (int d = 0; isCountryCode(team) && d < static_cast<int>(cap(kFixtureDays, kShortFixtures)); ++d)
      out.push_back(json::array({opponentOn(team, day + d), team, std::string(kMatchTime)}));
  } else if (req.has_param("now_playing")) {
    std::string team = req.get_param_value("team");
    if (isCountryCode(team)) {
      int dayFlag = hourNow() < kMatchHour ? 0 : 1;
      out = json::array({opponentOn(team, today() + dayFlag), team, std::string(kMatchTime), dayFlag});
      if (shortLists) out.erase(out.begin() + 2, out.end());
    }
  }
  return out;
}

// ---- control: GET /control?delay=35&status500=1&...&count=2, /control?reset=1 ----
json ServerState::control(const Request& req, std::string& error) {
  std::lock_guard<std::mutex> lock(mu);
  Misbehaviour m = req.has_param("reset") ? Misbehaviour{} : misbehaviour;
  ServerOptions o = options;
  if (req.has_param("reset")) {
    o.promoLink.clear();
    o.promoImage.clear();
  }
  // Every value is checked before any takes effect.
  auto refuse = [&](const char* name, const char* needs) {
    if (error.empty()) error = std::string(name) + " needs " + needs + ", not '" + req.get_param_value(name) + "'";
  };
  if (req.has_param("promo_link")) o.promoLink = req.get_param_value("promo_link");
  if (req.has_param("promo_image")) o.promoImage = req.get_param_value("promo_image");
  for (const MisbehaviourFlag& f : kMisbehaviourFlags) {
    if (!req.has_param(f.control)) continue;
    std::string v = req.get_param_value(f.control);
    if (v == "0" || v == "1") m.*f.field = v == "1";
    else refuse(f.control, "0 or 1");
  }
  if (req.has_param("delay")) {
    if (auto d = delayValue(req.get_param_value("delay"))) m.delaySeconds = *d;
    else refuse("delay", "seconds from 0 to 3600");
  }
  if (req.has_param("count")) {
    if (auto c = countValue(req.get_param_value("count"))) m.count = *c;
    else refuse("count", "a whole number");
  }
  if (req.has_param("action")) {
    std::string a = req.get_param_value("action");
    if (a.empty() || isActionName(a)) m.action = a;
    else refuse("action", "an action");
  }
  if (req.has_param("online")) {
    if (auto counts = onlineValue(req.get_param_value("online"))) o.onlineCounts = *counts;
    else refuse("online", "three counts like 37,12,5");
  }
  if (!error.empty()) return {{"error", error}};
  misbehaviour = m;
  options = o;
  return {{"delay", m.delaySeconds}, {"status500", m.status500}, {"empty", m.emptyBody},
          {"badjson", m.badJson},    {"shortlists", m.shortLists}, {"stringnumbers", m.stringNumbers},
          {"netdown", m.netDown},    {"count", m.count}, {"action", m.action},
          {"online", options.onlineCounts}, {"promo_link", options.promoLink},
          {"promo_image", options.promoImage}};
}

void ServerState::routes() {
  auto get = [this](std::string path, bool prefix, std::function<void(Request&, Response&)> serve) {
    routeTable.push_back({"GET", std::move(path), prefix, std::move(serve)});
  };
  get(std::string(game::soccer::kImportPath), true, [this](Request& req, Response& res) {
    std::string why;
    std::optional<ActionRequest> r = parseAction(req.target, why);
    if (r) r->address = req.address;
    serveJson(
        req, res,
        [&](bool shortLists) {
          if (!r) return failure(why);
          r->shortLists = shortLists;
          return action(*r);
        },
        r ? r->action->name : std::string_view());
    if (r && r->httpStatus != 200) {
      res.status = r->httpStatus;
      if (r->retryAfter > 0) res.headers.emplace_back("Retry-After", std::to_string(r->retryAfter));
    }
    if (r) req.openedMatch = r->openedMatch;
  });
  get("/export.php", false, [this](Request& req, Response& res) {
    serveJson(req, res, [&](bool shortLists) { return worldCupQuery(req, shortLists); });
  });
  routeTable.push_back({"POST", "/import.php", false, [this](Request& req, Response& res) {
    serveJson(req, res, [&](bool) {
      int cpu = -1, player = -1;
      std::string score = req.get_param_value("score");
      bool scoreOk = std::sscanf(score.c_str(), "%d-%d", &cpu, &player) == 2 && cpu >= 0 && player >= 0;
      bool booked = req.has_param("send_score") && scoreOk &&
                    store.bookLeagueScore(req.get_param_value("sess_id"), req.get_param_value("team"), cpu, player);
      return json::array({booked ? 1 : 0});
    });
  }});
  get(std::string(game::soccer::kPromotionPath), false, [this](Request& req, Response& res) {
    serveJson(req, res, [&](bool) {
      std::string device = req.get_param_value("device");
      if (device != "android" && device != "ios") return json{{"status", 0}};
      std::lock_guard<std::mutex> lock(mu);
      std::string image = options.promoImage.empty() ? "/promo/landscape.png" : options.promoImage;
      if (image.starts_with("/")) image = address() + image;
      return json{{"status", 1},
                  {"game_name", "Harbour Hoppers"},
                  {"link", options.promoLink.empty() ? "https://example.com/harbour-hoppers" : options.promoLink},
                  {"img_land", image}};
    });
  });
  get("/promo/landscape.png", false, [](Request&, Response& res) { res.set_content(promotionPicture(), "image/png"); });
  // Pictures a client must refuse: another format, and a PNG whose header claims 20000 x 20000.
  get("/promo/picture.gif", false, [](Request&, Response& res) {
    static constexpr char kGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00;";
    res.set_content(std::string(kGif, sizeof kGif - 1), "image/gif");
  });
  get("/promo/huge.png", false, [](Request&, Response& res) {
    std::string png = promotionPicture();
    for (size_t at : {size_t(16), size_t(20)}) {  // IHDR width and height, big-endian
      const unsigned char side[4] = {0, 0, 0x4e, 0x20};
      png.replace(at, 4, reinterpret_cast<const char*>(side), 4);
    }
    res.set_content(png, "image/png");
  });
  get("/netcheck.txt", false, [this](Request&, Response& res) {
    std::lock_guard<std::mutex> lock(mu);
    if (misbehaviour.netDown) {
      res.status = 503;
      return;
    }
    res.set_content("ok", "text/plain");
  });
  // Control changes the server for every client, so it is there only when asked for.
  if (options.control) {
    get("/control", false, [this](Request& req, Response& res) {
      std::string error;
      json reply = control(req, error);
      if (!error.empty()) res.status = 400;
      res.set_content(reply.dump(), "application/json");
    });
  }
}

// ---- the HTTP library's callbacks ----
// The path and query reach the routes as sent; the routes decode what they read.
size_t keepEscapes(void*, MHD_Connection*, char* text) { return std::strlen(text); }

MHD_Result collectQuery(void* cls, MHD_ValueKind, const char* key, const char* value) {
  auto* req = static_cast<Request*>(cls);
  req->target += req->params.empty() ? "?" : "&";
  req->target += key;
  if (value) req->target += std::string("=") + value;
  req->params.emplace_back(percentDecode(key, true), value ? percentDecode(value, true) : "");
  return MHD_YES;
}

MHD_Result answer(void* cls, MHD_Connection* connection, const char* url, const char* method, const char*,
                  const char* upload, size_t* uploadSize, void** context) {
  auto* state = static_cast<ServerState*>(cls);
  auto* req = static_cast<Request*>(*context);
  if (!req) {
    // The library keeps the request's state for us until it calls `finished`.
    auto owned = std::make_unique<Request>();
    req = owned.get();
    *context = owned.release();
    req->target = url;
    MHD_get_connection_values(connection, MHD_GET_ARGUMENT_KIND, &collectQuery, req);
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    char text[INET6_ADDRSTRLEN] = "";
    if (info && info->client_addr && info->client_addr->sa_family == AF_INET)
      ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(info->client_addr)->sin_addr, text, sizeof text);
    req->address = text;
    if (const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD))
      req->socket = fd->connect_fd;
    return MHD_YES;
  }
  if (*uploadSize > 0) {
    if (req->body.size() + *uploadSize > kBodyLimit) req->bodyTooLarge = true;
    else req->body.append(upload, *uploadSize);
    *uploadSize = 0;
    return MHD_YES;
  }
  Response res;
  std::string_view verb = method;
  if (req->bodyTooLarge) {
    res.status = 413;
  } else if (verb != "GET" && verb != "POST") {
    res.status = 405;
  } else {
    if (verb == "POST" && !req->formRead) parseForm(req->body, req->params);
    req->formRead = true;
    // A GET route answers only GET, a POST route only POST.
    std::string_view path = std::string_view(req->target).substr(0, req->target.find('?'));
    res.status = 404;
    for (ServerState::Route& r : state->routeTable) {
      if (verb != r.method || !(r.prefix ? path.starts_with(r.path) : path == r.path)) continue;
      res.status = 200;
      r.serve(*req, res);
      break;
    }
    if (req->waitSeconds > 0) {
      MHD_suspend_connection(connection);
      state->delay(connection, req->waitSeconds);
      req->waitSeconds = 0;
      req->waited = true;
      return MHD_YES;
    }
  }
  MHD_Response* reply = MHD_create_response_from_buffer(res.body.size(), res.body.data(), MHD_RESPMEM_MUST_COPY);
  if (!reply) return MHD_NO;
  if (!res.body.empty() || res.status == 200) MHD_add_response_header(reply, "Content-Type", res.type.c_str());
  for (const auto& [k, v] : res.headers) MHD_add_response_header(reply, k.c_str(), v.c_str());
  MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(res.status), reply);
  MHD_destroy_response(reply);
  return queued;
}

// A match whose start never reached its player in full is taken back: no penalty for it.
void finished(void* cls, MHD_Connection*, void** context, MHD_RequestTerminationCode code) {
  auto* state = static_cast<ServerState*>(cls);
  std::unique_ptr<Request> req(static_cast<Request*>(*context));
  *context = nullptr;
  if (req && req->openedMatch && code != MHD_REQUEST_TERMINATED_COMPLETED_OK) {
    std::lock_guard<std::mutex> lock(state->storeMu);
    state->store.cancelMatch(*req->openedMatch);
  }
}

// 127.0.0.1:port without sharing it: a port another server holds is refused, not split.
int listenOn(int port, int& bound, std::string& error) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("cannot make a socket: ") + std::strerror(errno);
    return -1;
  }
  int on = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);  // a restart need not wait out old connections
  // Accepted connections take this on: a reply's last piece never waits for the client's ACK.
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 128) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
    int why = errno;
    error = "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(why) +
            (why == EADDRINUSE ? " (port " + std::to_string(port) + " is taken)" : "");
    ::close(fd);
    return -1;
  }
  bound = ntohs(a.sin_port);
  return fd;
}

}  // namespace

// ---- the public face ----
struct GameServer::Impl : ServerState {
  using ServerState::ServerState;
};

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() { stop(); }

bool GameServer::start(std::string& error) {
  ServerState& s = *impl_;
  std::string db = s.options.db.empty() ? ":memory:" : s.options.db;
  if (!s.store.open(db, error)) return false;
  s.routes();
  int fd = listenOn(s.options.port, s.port, error);
  if (fd < 0) return false;
  // A few event loops serve every connection, so a slow one costs no thread; the limits keep
  // one address's connections from using up the rest.
  constexpr unsigned kFlags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_TURBO | MHD_ALLOW_SUSPEND_RESUME;
  s.http = MHD_start_daemon(kFlags, 0, nullptr, nullptr, &answer, &s,
                            MHD_OPTION_LISTEN_SOCKET, fd,
                            MHD_OPTION_THREAD_POOL_SIZE, kServingThreads,
                            MHD_OPTION_CONNECTION_TIMEOUT, kIdleSeconds,
                            MHD_OPTION_PER_IP_CONNECTION_LIMIT, kConnectionsPerAddress,
                            MHD_OPTION_CONNECTION_LIMIT, kConnections,
                            MHD_OPTION_CONNECTION_MEMORY_LIMIT, kRequestMemory,
                            MHD_OPTION_UNESCAPE_CALLBACK, &keepEscapes, nullptr,
                            MHD_OPTION_NOTIFY_COMPLETED, &finished, &s, MHD_OPTION_END);
  if (!s.http) {
    ::close(fd);
    error = "cannot serve on 127.0.0.1:" + std::to_string(s.port);
    return false;
  }
  s.waker = std::thread([&s] { s.resumeDue(); });
  return true;
}

void GameServer::stop() {
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  // Every delayed reply is resumed (and answers 503) before the library may stop.
  if (impl_->waker.joinable()) impl_->waker.join();
  if (impl_->http) MHD_stop_daemon(impl_->http);
  impl_->http = nullptr;
}

int GameServer::port() const { return impl_->port; }
std::string GameServer::address() const { return impl_->address(); }

void GameServer::setMisbehaviour(const Misbehaviour& m) {
  std::lock_guard<std::mutex> lock(impl_->mu);
  impl_->misbehaviour = m;
}
Misbehaviour GameServer::misbehaviour() const {
  std::lock_guard<std::mutex> lock(impl_->mu);
  return impl_->misbehaviour;
}

}  // namespace gameserver

#include "tools/gameserver/game_server.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <string_view>
#include <thread>

#include "game/soccer/online/protocol.h"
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

json failure(std::string_view code) { return {{"status", 0}, {"code", code}}; }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "%XX" becomes its byte; anything else stays as it is.
std::string percentDecode(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    int hi = -1, lo = -1;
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

long today() {
  using namespace std::chrono;
  return static_cast<long>(floor<days>(system_clock::now()).time_since_epoch().count());
}
int hourNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  return static_cast<int>(duration_cast<hours>(now - floor<days>(now)).count());
}

// Every number but "status" becomes text that reads as no number.
void numbersToText(json& j, bool isStatus = false) {
  if (j.is_number()) {
    if (!isStatus) j = "n/a";
  } else if (j.is_object()) {
    for (auto& [k, v] : j.items()) numbersToText(v, k == "status");
  } else if (j.is_array()) {
    for (auto& v : j) numbersToText(v);
  }
}

// ---- one request of the action table ----
struct ActionRequest {
  const game::soccer::ServerAction* action = nullptr;
  std::vector<std::pair<std::string, std::string>> raw;  // key and value as sent
  std::optional<Token> token;
  bool shortLists = false;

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
  httplib::Server http;
  std::thread thread;
  int port = 0;

  std::mutex storeMu;  // the store and the random source
  UserStore store;
  std::mt19937_64 random{std::random_device{}()};

  mutable std::mutex mu;  // misbehaviour, online counts, stopping
  std::condition_variable wake;
  Misbehaviour misbehaviour;
  bool stopping = false;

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
  // Builds a JSON reply and sends it as this reply's misbehaviour says.
  void serveJson(httplib::Response& res, const std::function<json(bool shortLists)>& build,
                 std::string_view action = {}) {
    Misbehaviour m = takeMisbehaviour(action);
    if (m.delaySeconds > 0) {
      std::unique_lock<std::mutex> lock(mu);
      wake.wait_for(lock, std::chrono::duration<double>(m.delaySeconds), [this] { return stopping; });
      if (stopping) {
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
      reply = build(m.shortLists);
    }
    if (m.stringNumbers) numbersToText(reply);
    std::string text = reply.dump();
    if (m.badJson) text = text.substr(0, text.size() / 2);
    res.set_content(text, "application/json");
  }

  json action(ActionRequest& r);
  json worldCupQuery(const httplib::Request& req, bool shortLists);
  json control(const httplib::Request& req);
};

// ---- the action table's replies ----
using Handler = json (*)(ServerState&, const ActionRequest&, const Token&);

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

json saveName(ServerState& s, const ActionRequest& r, const Token& t) {
  std::string code;
  std::optional<int64_t> id = s.store.registerName(t.device, r.value("username"), code);
  if (!id) return failure(code);
  return {{"status", 1}, {"user_id", *id}};
}

json getBoard(ServerState& s, const ActionRequest& r, const Token& t) {
  int64_t page = std::max<int64_t>(1, wholeNumber(r.value("page")).value_or(1));
  if (page > 1000000) page = 1000000;
  json users = json::array();
  int rows = r.shortLists ? kShortBoard : kBoardPageSize;
  for (const User& u : s.store.ranked(static_cast<int>((page - 1) * kBoardPageSize), rows))
    users.push_back(userRow(u, userOf(t)));
  int pages = std::max(1, (s.store.userCount() + kBoardPageSize - 1) / kBoardPageSize);
  return {{"status", 1}, {"users", users}, {"page_count", pages}};
}

json getMyInfo(ServerState& s, const ActionRequest&, const Token& t) {
  std::optional<User> u = s.store.user(userOf(t));
  if (!u) return failure("unknown user");
  return {{"status", 1},     {"user_status", u->penaltyDue ? 1 : 0}, {"win", u->win},
          {"loss", u->loss}, {"score", u->score},                    {"position", s.store.position(u->id)}};
}

json penalty(ServerState& s, const ActionRequest&, const Token& t) {
  return s.store.applyPenalty(userOf(t)) ? json{{"status", 1}} : failure("no penalty due");
}

json getSeasonInfo(ServerState&, const ActionRequest&, const Token&) {
  long days = std::max(0L, today() - kFirstSeasonDay);
  return {{"status", 1}, {"season", days / kSeasonDays + 1}, {"days_left", kSeasonDays - 1 - days % kSeasonDays}};
}

json getOnlineCount(ServerState& s, const ActionRequest& r, const Token&) {
  std::optional<int64_t> room = wholeNumber(r.value("room_id"));
  if (!room || *room < 1 || *room > 3) return failure("unknown room");
  std::lock_guard<std::mutex> lock(s.mu);
  return {{"status", 1}, {"online_count", s.options.onlineCounts[static_cast<size_t>(*room - 1)]}};
}

json getUsers2(ServerState& s, const ActionRequest& r, const Token& t) {
  int limit = static_cast<int>(std::min<int64_t>(100000, wholeNumber(r.value("score_limit")).value_or(kDefaultScoreLimit)));
  return candidateList(s, userOf(t), limit, r.shortLists);
}

json getUsers(ServerState& s, const ActionRequest& r, const Token& t) {
  return candidateList(s, t.userId, kDefaultScoreLimit, r.shortLists);
}

json startGame(ServerState& s, const ActionRequest& r, const Token& t) {
  std::optional<int64_t> other = wholeNumber(r.value("other_user"));
  if (!other || *other == userOf(t) || !s.store.user(*other)) return failure("unknown opponent");
  s.store.openMatch(userOf(t), *other);
  return {{"status", 1}};
}

json gameData(ServerState& s, const ActionRequest& r, const Token& t) {
  auto ids = splitPair(r.rawValue("user_ids"));
  auto goals = splitPair(r.rawValue("baskets"));
  if (!ids || !goals) return failure("bad parameters");
  std::optional<int64_t> own = wholeNumber(ids->first), other = wholeNumber(ids->second);
  std::optional<int64_t> ownGoals = wholeNumber(goals->first), otherGoals = wholeNumber(goals->second);
  if (!own || *own != userOf(t)) return failure("not your user id");
  if (!other || !ownGoals || !otherGoals || *ownGoals > kMaxGoals || *otherGoals > kMaxGoals)
    return failure("bad parameters");
  if (!s.store.reportMatch(*own, *other, static_cast<int>(*ownGoals), static_cast<int>(*otherGoals)))
    return failure("no open match");
  return {{"status", 1}};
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
json ServerState::action(ActionRequest& r) {
  std::string hash = r.value("hash");
  if (r.action->name == "openGame") {
    std::string identity = r.value("phone_id");
    if (!game::soccer::isUsableId(identity) || game::soccer::ComputeHash(identity) != hash) return failure("bad token");
    Token t{identity, identity, std::nullopt};
    if (size_t us = identity.find('_'); us != std::string::npos) {
      std::optional<int64_t> id = wholeNumber(std::string_view(identity).substr(0, us));
      t.device = identity.substr(us + 1);
      std::optional<User> u = id ? store.user(*id) : std::nullopt;
      if (!u || u->device != t.device) return failure("unknown user");
      t.userId = u->id;
      store.abandonOpenMatches(u->id);
    }
    return store.saveToken(hash, t) ? json{{"status", 1}} : failure("database error");
  }
  std::optional<Token> t = store.token(hash);
  if (!t) return failure("unknown token");
  if (r.has("user_id") && (!t->userId || r.value("user_id") != std::to_string(*t->userId)))
    return failure("not your user id");
  if (r.has("phone_id") && r.value("phone_id") != t->device) return failure("not your device");
  for (const ActionHandler& h : kHandlers)
    if (h.name == r.action->name) return h.handle(*this, r, *t);
  return failure("unknown action");
}

// ---- world cup ----
json ServerState::worldCupQuery(const httplib::Request& req, bool shortLists) {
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
json ServerState::control(const httplib::Request& req) {
  std::lock_guard<std::mutex> lock(mu);
  if (req.has_param("reset")) {
    misbehaviour = Misbehaviour{};
    options.promoLink.clear();
    options.promoImage.clear();
  }
  if (req.has_param("promo_link")) options.promoLink = req.get_param_value("promo_link");
  if (req.has_param("promo_image")) options.promoImage = req.get_param_value("promo_image");
  auto flag = [&](const char* name, bool& field) {
    if (req.has_param(name)) field = req.get_param_value(name) != "0";
  };
  if (req.has_param("delay")) misbehaviour.delaySeconds = std::max(0.0, std::atof(req.get_param_value("delay").c_str()));
  flag("status500", misbehaviour.status500);
  flag("empty", misbehaviour.emptyBody);
  flag("badjson", misbehaviour.badJson);
  flag("shortlists", misbehaviour.shortLists);
  flag("stringnumbers", misbehaviour.stringNumbers);
  flag("netdown", misbehaviour.netDown);
  if (req.has_param("action")) misbehaviour.action = req.get_param_value("action");
  if (req.has_param("count")) misbehaviour.count = std::max(0, std::atoi(req.get_param_value("count").c_str()));
  if (req.has_param("online")) {
    std::string v = req.get_param_value("online");
    std::array<int, 3> counts{};
    if (std::sscanf(v.c_str(), "%d,%d,%d", &counts[0], &counts[1], &counts[2]) == 3) options.onlineCounts = counts;
  }
  const Misbehaviour& m = misbehaviour;
  return {{"delay", m.delaySeconds}, {"status500", m.status500}, {"empty", m.emptyBody},
          {"badjson", m.badJson},    {"shortlists", m.shortLists}, {"stringnumbers", m.stringNumbers},
          {"netdown", m.netDown},    {"count", m.count}, {"action", m.action},
          {"online", options.onlineCounts}, {"promo_link", options.promoLink},
          {"promo_image", options.promoImage}};
}

void ServerState::routes() {
  const std::string import = std::string(game::soccer::kImportPath);
  http.Get(import + ".*", [this](const httplib::Request& req, httplib::Response& res) {
    std::string why;
    std::optional<ActionRequest> r = parseAction(req.target, why);
    serveJson(
        res,
        [&](bool shortLists) {
          if (!r) return failure(why);
          r->shortLists = shortLists;
          return action(*r);
        },
        r ? r->action->name : std::string_view());
  });
  http.Get("/export.php", [this](const httplib::Request& req, httplib::Response& res) {
    serveJson(res, [&](bool shortLists) { return worldCupQuery(req, shortLists); });
  });
  http.Post("/import.php", [this](const httplib::Request& req, httplib::Response& res) {
    serveJson(res, [&](bool) {
      int cpu = -1, player = -1;
      std::string score = req.get_param_value("score");
      bool scoreOk = std::sscanf(score.c_str(), "%d-%d", &cpu, &player) == 2 && cpu >= 0 && player >= 0;
      bool booked = req.has_param("send_score") && scoreOk &&
                    store.bookLeagueScore(req.get_param_value("sess_id"), req.get_param_value("team"), cpu, player);
      return json::array({booked ? 1 : 0});
    });
  });
  http.Get(std::string(game::soccer::kPromotionPath), [this](const httplib::Request& req, httplib::Response& res) {
    serveJson(res, [&](bool) {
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
  http.Get("/promo/landscape.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(promotionPicture(), "image/png");
  });
  // Pictures a client must refuse: another format, and a PNG whose header claims 20000 x 20000.
  http.Get("/promo/picture.gif", [](const httplib::Request&, httplib::Response& res) {
    static constexpr char kGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00;";
    res.set_content(std::string(kGif, sizeof kGif - 1), "image/gif");
  });
  http.Get("/promo/huge.png", [](const httplib::Request&, httplib::Response& res) {
    std::string png = promotionPicture();
    for (size_t at : {size_t(16), size_t(20)}) {  // IHDR width and height, big-endian
      const unsigned char side[4] = {0, 0, 0x4e, 0x20};
      png.replace(at, 4, reinterpret_cast<const char*>(side), 4);
    }
    res.set_content(png, "image/png");
  });
  http.Get("/netcheck.txt", [this](const httplib::Request&, httplib::Response& res) {
    std::lock_guard<std::mutex> lock(mu);
    if (misbehaviour.netDown) {
      res.status = 503;
      return;
    }
    res.set_content("ok", "text/plain");
  });
  http.Get("/control", [this](const httplib::Request& req, httplib::Response& res) {
    res.set_content(control(req).dump(), "application/json");
  });
}

}  // namespace

// ---- the public face ----
struct GameServer::Impl : ServerState {
  using ServerState::ServerState;
};

GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

GameServer::~GameServer() { stop(); }

bool GameServer::start(std::string& error) {
  std::string db = impl_->options.db.empty() ? ":memory:" : impl_->options.db;
  if (!impl_->store.open(db, error)) return false;
  // Delayed replies hold their thread, so there are enough for a few at once.
  impl_->http.new_task_queue = [] { return new httplib::ThreadPool(32); };
  impl_->routes();
  Impl& s = *impl_;
  s.port = s.options.port == 0 ? s.http.bind_to_any_port("127.0.0.1")
                               : (s.http.bind_to_port("127.0.0.1", s.options.port) ? s.options.port : -1);
  if (s.port <= 0) {
    error = "cannot listen on 127.0.0.1:" + std::to_string(s.options.port);
    return false;
  }
  s.thread = std::thread([&s] { s.http.listen_after_bind(); });
  while (!s.http.is_running()) std::this_thread::yield();
  return true;
}

void GameServer::stop() {
  {
    std::lock_guard<std::mutex> lock(impl_->mu);
    impl_->stopping = true;
  }
  impl_->wake.notify_all();
  impl_->http.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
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

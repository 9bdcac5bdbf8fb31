/*
 * Answers the HTTP requests of a loopback game server, turning each into a reply built from SQLite
 * stores. A request is matched against a route table, and the JSON routes then pass through one
 * function that applies the current misbehaviour, runs the reply's builder in a transaction and
 * sends the text. Reads run on pooled reader stores, while writes are handed back as work to be
 * run later on a single locked writer. Action requests are also checked against per-address limits
 * before they run, and counted afterwards. Routes must be filled in and the database opened before
 * the HTTP adapter starts.
 */
#include "tools/gameserver/game_server.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string_view>

#include "game/soccer/online/protocol.h"
#include "tools/gameserver/actions.h"
#include "tools/gameserver/attempt_limiter.h"
#include "tools/gameserver/http_adapter.h"
#include "tools/gameserver/limits.h"
#include "tools/gameserver/misbehaviour.h"
#include "tools/gameserver/png.h"
#include "tools/gameserver/user_store.h"
#include "tools/gameserver/world_cup.h"

namespace gameserver {

using nlohmann::json;

namespace {

// Also the shortened length of the league table, not only of the country list.
constexpr int kShortCountries = 10;
constexpr int kFixtureDays = 7;
constexpr int kShortFixtures = 3;
constexpr auto kAttemptWindow = std::chrono::minutes(1);
constexpr auto kPruneEvery = std::chrono::hours(1);

// Wall-clock time, used for what goes to the store. The limits and the pruning use the steady
// clock instead, so setting the system clock cannot stretch or cut their windows.
double secondsNow() {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}
// Whole days since the epoch in UTC, so a fixture day changes at midnight UTC whatever the
// machine's time zone.
long today() {
  using namespace std::chrono;
  return static_cast<long>(floor<days>(system_clock::now()).time_since_epoch().count());
}
// The UTC hour, 0 to 23: the time since the last UTC midnight, rounded down, so 19:59 gives 19.
int hourNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  return static_cast<int>(duration_cast<hours>(now - floor<days>(now)).count());
}

// A folder of our own for a database that keeps nothing: readers need a file to share.
struct ScratchFolder {
  std::filesystem::path path;
  ~ScratchFolder() {
    std::error_code ec;
    // An empty path means no folder was made, so a database file named by the user is left alone.
    // The error code overload keeps a failed removal from throwing out of the destructor.
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
};

// The database: one writer, whose transactions take the write lock in turn, and readers, one
// for each serving thread at a time, which read their own snapshot and never wait for a write.
class Stores {
 public:
  // Opens the writer only. The path and wait are kept because readers are opened later, when a
  // read finds none idle.
  bool open(const std::string& path, int busyMs, std::string& error) {
    path_ = path;
    busyMs_ = busyMs;
    return writer_.open(path, error, UserStore::Role::Writer, busyMs);
  }
  // The lock is held for as long as f runs, and the mutex is not recursive, so f must not call
  // write again.
  template <class F>
  auto write(F&& f) {
    std::lock_guard<std::mutex> lock(writeMu_);
    return f(writer_);
  }
  template <class F>
  auto read(F&& f) {
    std::unique_ptr<UserStore> reader = takeReader();
    // Gives the reader back from a destructor, so it returns to the idle list even when f throws.
    // It is made after takeReader has succeeded, so a reader that failed to open never enters the
    // list.
    struct Give {
      Stores& s;
      std::unique_ptr<UserStore>& r;
      ~Give() {
        std::lock_guard<std::mutex> lock(s.readersMu_);
        s.idle_.push_back(std::move(r));
      }
    } give{*this, reader};
    return f(*reader);
  }

 private:
  std::unique_ptr<UserStore> takeReader() {
    {
      std::lock_guard<std::mutex> lock(readersMu_);
      if (!idle_.empty()) {
        std::unique_ptr<UserStore> r = std::move(idle_.back());
        idle_.pop_back();
        return r;
      }
    }
    // Opened outside the lock, so a slow open holds up no other thread taking or returning a
    // reader. The list therefore grows to the largest number of reads that ran at once.
    auto r = std::make_unique<UserStore>();
    std::string error;
    if (!r->open(path_, error, UserStore::Role::Reader, busyMs_)) throw StoreError("database error");
    return r;
  }
  std::string path_;
  int busyMs_ = 2000;
  std::mutex writeMu_;
  UserStore writer_;
  std::mutex readersMu_;
  std::vector<std::unique_ptr<UserStore>> idle_;
};

// What a reply needs from the database: with Nothing its builder gets a null store and must not
// touch it.
enum class Uses { Nothing, Reads, Writes };

// A stored row that is no UTF-8 is served with its bad bytes replaced, never a failed list.
std::string text(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

// ---- the server's state ----
struct GameServer::Impl {
  // Members are initialised in the order they are declared, so options must stay declared before
  // switches, attempts and guesses, which read it here.
  explicit Impl(ServerOptions o)
      : options(std::move(o)),
        switches(options),
        attempts(options.identityAttemptsAMinute, kAttemptWindow),
        guesses(options.failedLoginsADay) {}

  ServerOptions options;
  ScratchFolder scratch;  // outlives the stores
  Stores stores;
  Switches switches;
  AttemptLimiter attempts;
  GuessBudget guesses;
  std::atomic<bool> stopping{false};
  std::unique_ptr<HttpAdapter> http;

  std::mutex mu;  // the random source and the last pruning
  std::mt19937_64 random{std::random_device{}()};
  std::chrono::steady_clock::time_point lastPrune{};

  struct Route {
    const char* method;
    std::string path;
    bool prefix;  // the path starts with it, else is it
    std::function<void(Request&, Response&)> serve;
  };
  std::vector<Route> routeTable;

  std::string address() const { return "http://127.0.0.1:" + std::to_string(http ? http->port() : 0); }
  void routes();
  void serve(Request& req, Response& res);
  void serveAction(Request& req, Response& res);
  void finishAction(Request& req, Response& res, ActionRequest& r);
  json worldCupQuery(const Request& req, UserStore* store, bool shortLists);
  bool pruneDue() {
    std::lock_guard<std::mutex> lock(mu);
    auto now = std::chrono::steady_clock::now();
    // A zero lastPrune means no pruning yet, so the first call is due at once. After that a call
    // is due an hour or more after the last due one, and saying yes starts the next hour.
    if (lastPrune != std::chrono::steady_clock::time_point{} && now - lastPrune < kPruneEvery) return false;
    lastPrune = now;
    return true;
  }

  // Builds a JSON reply in one transaction on the store it uses and sends it as this reply's
  // misbehaviour says; a delayed one asks for its wait first and is built when asked again.
  // A reply the switches spoil, or whose transaction fails, changes nothing. True when the
  // reply's transaction was committed.
  bool serveJson(Request& req, Response& res, Uses uses, std::string_view action,
                 const std::function<std::string(UserStore*, bool shortLists)>& build) {
    // The switches are taken once for each reply: a delayed request carries its misbehaviour along
    // and reuses it when asked again. With a delay of 2, the first pass stores it, sets
    // waitSeconds to 2 and builds nothing; the second finds waited set and goes on.
    Misbehaviour m = req.misbehaviour ? *req.misbehaviour : switches.take(action);
    if (m.delaySeconds > 0 && !req.waited) {
      req.misbehaviour = m;
      req.waitSeconds = m.delaySeconds;
      return false;
    }
    // A client that gave up waiting changes nothing.
    if (m.delaySeconds > 0 && (stopping || req.clientLeft())) {
      res.status = 503;
      return false;
    }
    if (m.status500) {
      res.status = 500;
      res.set_content("Internal Server Error", "text/plain");
      return false;
    }
    if (m.emptyBody) {
      res.set_content("", "application/json");
      return false;
    }
    std::string reply;
    bool committed = false;
    // Runs the builder inside a transaction, for reads too, so all its queries see one state of
    // the database. A spoiled reply is rolled back but its text is still sent, so the client gets
    // the bad answer while the store stays as it was.
    auto once = [&](UserStore& store) {
      UserStore::Transaction tx(store);
      reply = build(&store, m.shortLists);
      bool spoiled = m.stringNumbers ? numbersToText(reply) || m.badJson : m.badJson;
      if (spoiled) return tx.rollback();
      tx.commit();
      committed = true;
    };
    try {
      if (uses == Uses::Writes) stores.write(once);
      else if (uses == Uses::Reads) stores.read(once);
      else {
        reply = build(nullptr, m.shortLists);
        if (m.stringNumbers) numbersToText(reply);
      }
    } catch (const StoreError& e) {
      // Replaces whatever the builder had written with the error. The HTTP status is left alone,
      // so a database failure reaches the client as JSON and not as a server error.
      reply = failureText(e.what());
      committed = false;
    }
    // Cut last, so an error text is halved too: 21 bytes become the first 10.
    if (m.badJson) reply = reply.substr(0, reply.size() / 2);
    res.set_content(reply, "application/json");
    return committed;
  }
};

// An address out of identity attempts, or with a failed one still waiting, is refused every
// action: otherwise a right guess (answered) would tell from a wrong one (refused).
void GameServer::Impl::serveAction(Request& req, Response& res) {
  std::string why;
  std::optional<ActionRequest> r = parseAction(req.path + (req.query.empty() ? "" : "?" + req.query), why);
  if (!r) {
    serveJson(req, res, Uses::Nothing, {}, [&](UserStore*, bool) { return failureText(why); });
    return;
  }
  auto now = std::chrono::steady_clock::now();
  // Checked before any work is queued, so a refused address costs no database access.
  if (attempts.limited(req.address, now) || guesses.waiting(req.address)) {
    res.status = 429;
    res.set_content(failureText("too many attempts"), "application/json");
    // At least 1, because an address refused only for a waiting failed login may have no window in
    // attempts, and secondsLeft then gives 0.
    res.headers.emplace_back("Retry-After", std::to_string(std::max(1, attempts.secondsLeft(req.address, now))));
    return;
  }
  r->address = req.address;
  r->now = secondsNow();
  r->options = &options;
  r->settings = switches.settings();
  if (r->action->name == "openGame") r->pruneDevices = pruneDue();
  if (!writes(*r->action)) return finishAction(req, res, *r);
  // A write waits for the writer: off the event loops, so reads go on meanwhile.
  req.work = [this, &req, w = std::make_shared<ActionRequest>(std::move(*r))](Response& out) {
    finishAction(req, out, *w);
  };
}

// Runs the action through serveJson, then acts on what the handler noted in r. The identity flags
// count even when the reply was rolled back, so spoiling a reply gives no free attempts; an opened
// match counts only if committed.
void GameServer::Impl::finishAction(Request& req, Response& res, ActionRequest& r) {
  auto now = std::chrono::steady_clock::now();
  std::string_view name = r.action->name;
  bool committed = serveJson(req, res, writes(*r.action) ? Uses::Writes : Uses::Reads, name, [&](UserStore* store, bool s) {
    r.shortLists = s;
    // Cleared before the handler runs, so the notes read below describe this run alone.
    r.identityAttempt = r.identityFailed = false;
    r.openedMatch.reset();
    return runAction(*store, r);
  });
  if (req.waitSeconds > 0) return;  // asked again after its wait
  if (r.identityAttempt) attempts.count(req.address, now);
  if (r.identityFailed) {
    // Past the day's shared budget a failure waits, its address refused meanwhile.
    auto wait = guesses.failed(now);
    if (wait > std::chrono::steady_clock::duration::zero()) {
      // The reply is held for the wait, and its address is marked as waiting until onDone, which
      // clears the mark whether or not the reply arrived whole.
      req.holdSeconds = std::chrono::duration<double>(wait).count();
      guesses.startWaiting(req.address);
      req.onDone = [this, address = req.address](bool) { guesses.stopWaiting(address); };
    }
  }
  // A match whose start never reached its player in full is taken back: no penalty for it.
  if (committed && r.openedMatch) {
    // Runs after the reply has been sent or lost, when r may be gone, so the match number is
    // copied. The opening is already committed by then, so undoing it takes a second write
    // transaction.
    req.onDone = [this, match = *r.openedMatch](bool whole) {
      if (whole) return;
      try {
        stores.write([&](UserStore& store) {
          UserStore::Transaction tx(store);
          store.cancelMatch(match);
          tx.commit();
        });
      } catch (const StoreError& e) {
        std::fprintf(stderr, "gameserver: a match never announced stays open: %s\n", e.what());
      }
    };
  }
}

// ---- world cup ----
json GameServer::Impl::worldCupQuery(const Request& req, UserStore* store, bool shortLists) {
  json out = json::array();
  auto cap = [&](size_t full, size_t shortened) { return shortLists ? shortened : full; };
  UserStore::LeagueRules rules{options.minMatchSeconds, options.leagueADay};
  if (req.has("countries")) {
    for (size_t i = 0; i < cap(kCountries.size(), kShortCountries); ++i)
      out.push_back(json::array({kCountries[i].name, kCountries[i].code}));
  } else if (req.has("league")) {
    auto rows = store->league();
    // The shortened length can exceed the table: with 4 rows the cap is still 10, and the second
    // test stops at 4.
    for (size_t i = 0; i < cap(rows.size(), kShortCountries) && i < rows.size(); ++i)
      out.push_back(json::array({rows[i].first, rows[i].second}));
  } else if (req.has("start_match")) {
    std::string id;
    {
      // Requests run on several threads and the generator changes with each draw, so it is locked.
      // The lock ends before the store is used, so a slow write does not block pruneDue.
      std::lock_guard<std::mutex> lock(mu);
      id = std::to_string(random());
    }
    // A session the store refuses leaves the list empty, which is how the client learns of it.
    if (store->saveSession(id, req.address, secondsNow(), rules)) out.push_back(id);
  } else if (req.has("my_matches")) {
    std::string team = req.value("team");
    long day = today();
    // The team test sits in the loop condition, so an unknown code gives an empty list. Otherwise
    // there is one row a day from today on, 7 in full or 3 when shortened.
    for (int d = 0; isCountryCode(team) && d < static_cast<int>(cap(kFixtureDays, kShortFixtures)); ++d)
      out.push_back(json::array({opponentOn(team, day + d), team, std::string(kMatchTime)}));
  } else if (req.has("now_playing")) {
    std::string team = req.value("team");
    if (isCountryCode(team)) {
      // Flag 0 means today's match is still to come. From the match hour itself onwards it is 1,
      // and the opponent is tomorrow's.
      int dayFlag = hourNow() < kMatchHour ? 0 : 1;
      out = json::array({opponentOn(team, today() + dayFlag), team, std::string(kMatchTime), dayFlag});
      // Keeps the first two of the four values, the opponent and the team.
      if (shortLists) out.erase(out.begin() + 2, out.end());
    }
  }
  return out;
}

// Fills the route table in the order serve searches it. The handlers keep this, so the table must
// not outlive the Impl.
void GameServer::Impl::routes() {
  auto get = [this](std::string path, bool prefix, std::function<void(Request&, Response&)> serve) {
    routeTable.push_back({"GET", std::move(path), prefix, std::move(serve)});
  };
  get(std::string(game::soccer::kImportPath), true, [this](Request& req, Response& res) { serveAction(req, res); });
  get("/export.php", false, [this](Request& req, Response& res) {
    bool league = req.has("league") && !req.has("countries");
    // Follows the order of worldCupQuery: a request with both league and start_match is answered
    // as the league and so only reads, while start_match alone needs the writer.
    Uses uses = req.has("countries") ? Uses::Nothing : req.has("start_match") && !league ? Uses::Writes : Uses::Reads;
    auto answer = [this, &req, uses](Response& out) {
      serveJson(req, out, uses, {}, [&](UserStore* store, bool s) { return text(worldCupQuery(req, store, s)); });
    };
    // Only the write is queued; the other answers are built at once on the calling thread.
    if (uses == Uses::Writes) req.work = answer;
    else answer(res);
  });
  routeTable.push_back({"POST", "/import.php", false, [this](Request& req, Response&) {
    req.work = [this, &req](Response& res) {
      serveJson(req, res, Uses::Writes, {}, [&](UserStore* store, bool) {
        int cpu = -1, player = -1;
        std::string score = req.value("score");
        // Both numbers must be read and neither may be negative: "2-1" gives cpu 2 and player 1,
        // "2" reads just one number and fails, and "2--1" fails on player -1. Text after the
        // second number is ignored.
        bool scoreOk = std::sscanf(score.c_str(), "%d-%d", &cpu, &player) == 2 && cpu >= 0 && player >= 0;
        UserStore::LeagueRules rules{options.minMatchSeconds, options.leagueADay};
        // The store is asked only when send_score is present and the score was read. A score it
        // declines gives the same [0] as a malformed one.
        bool booked = req.has("send_score") && scoreOk &&
                      store->bookLeagueScore(req.value("sess_id"), req.value("team"), cpu, player, req.address,
                                             secondsNow(), rules);
        return text(json::array({booked ? 1 : 0}));
      });
    };
  }});
  get(std::string(game::soccer::kPromotionPath), false, [this](Request& req, Response& res) {
    serveJson(req, res, Uses::Nothing, {}, [&](UserStore*, bool) {
      std::string device = req.value("device");
      if (device != "android" && device != "ios") return text(json{{"status", 0}});
      // One copy of the settings serves the whole reply, so the link and the picture belong to the
      // same moment even if control changes them meanwhile.
      Settings s = switches.settings();
      std::string image = s.promoImage.empty() ? "/promo/landscape.png" : s.promoImage;
      // A path on this server gets its address in front, since the client needs a full one; other
      // picture addresses go out unchanged.
      if (image.starts_with("/")) image = address() + image;
      return text(json{{"status", 1},
                       {"game_name", "Harbour Hoppers"},
                       {"link", s.promoLink.empty() ? "https://example.com/harbour-hoppers" : s.promoLink},
                       {"img_land", image}});
    });
  });
  get("/promo/landscape.png", false, [](Request&, Response& res) { res.set_content(promotionPicture(), "image/png"); });
  // Pictures a client must refuse: another format, and a PNG whose header claims 20000 x 20000.
  get("/promo/picture.gif", false, [](Request&, Response& res) {
    static constexpr char kGif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00;";
    // The length is given because the data holds zero bytes: read as a C string it would end after
    // 7 of its 14 bytes. The 1 taken off is the literal's own terminator.
    res.set_content(std::string(kGif, sizeof kGif - 1), "image/gif");
  });
  get("/promo/huge.png", false, [](Request&, Response& res) {
    std::string png = promotionPicture();
    for (size_t at : {size_t(16), size_t(20)}) {  // IHDR width and height, big-endian
      // 0x4e20 is 20000. The offsets follow from the PNG layout: 8 bytes of signature, 4 of chunk
      // length and 4 of chunk type put the width at 16 and the height at 20.
      const unsigned char side[4] = {0, 0, 0x4e, 0x20};
      png.replace(at, 4, reinterpret_cast<const char*>(side), 4);
    }
    res.set_content(png, "image/png");
  });
  get("/netcheck.txt", false, [this](Request&, Response& res) {
    // netDown is tested here because serveJson does not look at it; the other switches leave this
    // page alone.
    if (switches.settings().misbehaviour.netDown) {
      res.status = 503;
      return;
    }
    res.set_content("ok", "text/plain");
  });
  // Control changes the server for every client, so it is there only when asked for.
  if (options.control) {
    get("/control", false, [this](Request& req, Response& res) {
      std::string error;
      std::string reply = switches.control(req.params, error);
      if (!error.empty()) res.status = 400;
      res.set_content(reply, "application/json");
    });
  }
}

// A GET route answers only GET, a POST route only POST.
void GameServer::Impl::serve(Request& req, Response& res) {
  if (req.method != "GET" && req.method != "POST") {
    res.status = 405;
    return;
  }
  // Stands unless a route matches, so a POST to a GET path gets 404, not 405. The first match
  // wins.
  res.status = 404;
  for (Route& r : routeTable) {
    if (req.method != r.method || !(r.prefix ? req.path.starts_with(r.path) : req.path == r.path)) continue;
    res.status = 200;
    r.serve(req, res);
    return;
  }
}

// ---- the public face ----
GameServer::GameServer(ServerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// Stops serving before members are destroyed: the handlers use the route table and the stores, and
// the table, declared last, would go first.
GameServer::~GameServer() { stop(); }

// The order matters: the routes are complete before the adapter starts, because serving threads
// read the table without a lock.
bool GameServer::start(std::string& error) {
  Impl& s = *impl_;
  std::string db = s.options.db;
  if (db.empty() || db == ":memory:") {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "gameserver.XXXXXX").string();
    // mkdtemp writes the folder's real name over the X's, so it needs the string's own buffer, and
    // pattern holds the final path afterwards.
    if (!::mkdtemp(pattern.data())) {
      error = "cannot make a folder for the database in memory";
      return false;
    }
    // Set before the database is opened, so the folder is removed even if opening fails.
    s.scratch.path = pattern;
    db = pattern + "/gameserver.db";
  }
  if (!s.stores.open(db, s.options.busyMs, error)) return false;
  s.routes();
  HttpLimits limits;
  limits.requestsASecond = s.options.requestsASecond;
  // Three seconds' worth of requests at once: 30 at the default 10 a second.
  limits.burst = 3.0 * s.options.requestsASecond;
  limits.trustedProxy = s.options.trustedProxy;
  limits.requestSeconds = s.options.requestSeconds;
  s.http = std::make_unique<HttpAdapter>(limits, [&s](Request& req, Response& res) { s.serve(req, res); });
  return s.http->start(s.options.port, error);
}

void GameServer::stop() {
  // Set before the adapter stops, so a delayed reply woken by the stop sees it and answers 503
  // without changing anything. Calling stop before start, or again from the destructor, is allowed
  // for.
  impl_->stopping = true;
  if (impl_->http) impl_->http->stop();
}

// 0 until start has made the adapter.
int GameServer::port() const { return impl_->http ? impl_->http->port() : 0; }
std::string GameServer::address() const { return impl_->address(); }

void GameServer::setMisbehaviour(const Misbehaviour& m) { impl_->switches.setMisbehaviour(m); }
Misbehaviour GameServer::misbehaviour() const { return impl_->switches.settings().misbehaviour; }

}  // namespace gameserver

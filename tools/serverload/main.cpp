// A bounded load run against the game server on the loopback address: it starts the server
// with a fresh database, measures reads and writes a second and their p99 with concurrent
// clients, reads again while writers write, then SIGKILLs the server under write load and
// checks, after a restart on the same database, that every acknowledged write is still there.
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/hash.h"
#include "game/soccer/online/protocol.h"

using nlohmann::json;
using Clock = std::chrono::steady_clock;

namespace {

// Also the first number given to the extra writers: players take 0 to 63 and writers start at 64,
// so their names, devices and client addresses never collide.
constexpr int kMaxClients = 64;
constexpr double kMaxSeconds = 60;
// Refilled at the start of each phase and shared by its threads, so a fast server ends a phase
// early instead of running it without bound.
constexpr long kMaxRequestsPerPhase = 2'000'000;
constexpr int kPointsPerWin = 3;  // a league win, as the server books it

struct Options {
  std::string server;
  int clients = 20;
  int writers = 4;  // writing beside the readers in the third phase
  double seconds = 5;
  double killAfter = 2;
  std::vector<std::string> serverArgs;
  bool help = false;
};

std::string usage() {
  return "usage: serverload [--server PATH] [--clients N] [--writers W] [--seconds S] [--kill-after S]\n"
         "                  [--server-arg ARG]...\n"
         "Starts the game server PATH (default: the gameserver built next to this program) on\n"
         "127.0.0.1 with a fresh database in a temporary folder, then with N clients (default 20,\n"
         "at most 64): S seconds of reads (default 5, at most 60), S seconds of writes, S seconds\n"
         "of reads while W more clients write (default 4, at most 64), and writes for\n"
         "--kill-after seconds (default 2) ended by SIGKILL; the server is started\n"
         "again on the same database and every acknowledged write is looked for. Each\n"
         "--server-arg is passed to the server. Exit code 0 when nothing failed or was lost.\n";
}

// Accepts the text only if strtod consumed the whole of it: "5s" and an empty string fail. errno
// is cleared first because strtod sets it on overflow but never resets it. A NaN fails the range
// comparisons.
bool number(const std::string& s, double lo, double hi, double& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return end != s.c_str() && *end == '\0' && errno == 0 && out >= lo && out <= hi;
}

// Empty after a message on stderr when an option is bad. Help returns at once, so the arguments
// after it are not looked at.
std::optional<Options> parse(int argc, char** argv) {
  Options o;
  std::error_code ec;
  // Two levels up from the running binary, then gameserver/gameserver: build/serverload/serverload
  // leads to build/gameserver/gameserver. If the link can't be read, the path is relative to the
  // current directory.
  o.server = (std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "gameserver" /
              "gameserver").string();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
      return o;
    }
    // Every option but help takes a value, so this test comes before the name is even known to be
    // valid.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "serverload: '%s' needs a value\n", a.c_str());
      return std::nullopt;
    }
    std::string v = argv[++i];
    double n = 0;
    if (a == "--server") {
      o.server = v;
    } else if (a == "--server-arg") {
      o.serverArgs.push_back(v);
    } else if (a == "--clients" && number(v, 1, kMaxClients, n)) {
      // A fraction is cut off: 2.7 becomes 2. Values below 1 were already refused by number(),
      // which sends them to the last branch together with unknown options.
      o.clients = static_cast<int>(n);
    } else if (a == "--writers" && number(v, 1, kMaxClients, n)) {
      o.writers = static_cast<int>(n);
    } else if (a == "--seconds" && number(v, 0.1, kMaxSeconds, n)) {
      o.seconds = n;
    } else if (a == "--kill-after" && number(v, 0.1, kMaxSeconds, n)) {
      o.killAfter = n;
    } else {
      std::fprintf(stderr, "serverload: bad option '%s %s'\n", a.c_str(), v.c_str());
      return std::nullopt;
    }
  }
  return o;
}

// ---- the server process ----
class ServerProcess {
 public:
  // Covers the early returns of main, and a start() that failed after the fork; after an explicit
  // kill it does nothing.
  ~ServerProcess() { stop(); }

  // Starts the server on any free loopback port and waits for its "listening" line.
  bool start(const Options& o, const std::string& db) {
    int out[2];
    if (pipe(out) != 0) return false;
    // Port 0 lets the system choose, so the real port has to be read back from the output. The
    // strings must outlive the argv pointers taken from them in the child.
    std::vector<std::string> args = {o.server, "--port", "0", "--db", db};
    args.insert(args.end(), o.serverArgs.begin(), o.serverArgs.end());
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], STDOUT_FILENO);
      close(out[0]);
      close(out[1]);
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only when execv fails. _exit skips the parent's exit handlers and buffered output,
      // which the child holds copies of; its end closes the pipe and so ends the parent's wait.
      _exit(127);
    }
    // While the parent held this end open, read() would never report end of file for a server that
    // died early.
    close(out[1]);
    std::string line;
    auto deadline = Clock::now() + std::chrono::seconds(30);
    while (pid_ > 0 && line.find('\n') == std::string::npos && Clock::now() < deadline) {
      pollfd p{out[0], POLLIN, 0};
      // The short poll brings the loop back to its deadline check ten times a second even when the
      // server prints nothing.
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[256];
      ssize_t n = read(out[0], buf, sizeof buf);
      // End of file: the server exited before finishing a line. What it did print goes into the
      // message below.
      if (n <= 0) break;
      line.append(buf, static_cast<size_t>(n));
    }
    close(out[0]);
    size_t at = line.find("http://127.0.0.1:");
    if (at == std::string::npos) {
      std::fprintf(stderr, "serverload: %s did not start: %s\n", o.server.c_str(), line.c_str());
      return false;
    }
    port_ = std::atoi(line.c_str() + at + 17);
    return port_ > 0;
  }
  // Returns once the child is gone and reaped, so a restart never runs beside the old process. The
  // check on pid_ matters: ::kill with -1 would signal every process this user may signal.
  // Resetting pid_ makes a second call harmless.
  void kill(int signal) {
    if (pid_ <= 0) return;
    ::kill(pid_, signal);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  void stop() { kill(SIGTERM); }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// ---- one client ----
struct Player {
  std::string id, device, token;
};

class Client {
 public:
  // Each client names itself in X-Forwarded-For as a proxy would, so a server started with
  // --trusted-proxy 127.0.0.1 limits each on its own; others ignore the header.
  Client(int port, int who) : http_("127.0.0.1", port) {
    http_.set_default_headers({{"X-Forwarded-For", "10.0." + std::to_string(who / 250) + "." + std::to_string(1 + who % 250)}});
    // Every request opens its own connection, so the measured latencies include the connect.
    http_.set_keep_alive(false);
    // Paths go out exactly as given; the caller must pass them already encoded.
    http_.set_url_encode(false);
    http_.set_connection_timeout(5, 0);
    // Bounds how long a thread can overrun its phase on a silent server: the request then counts
    // as failed with a null reply.
    http_.set_read_timeout(5, 0);
  }
  // The reply as JSON; discarded (null) when the request failed or the body is not JSON.
  json get(const std::string& path) {
    auto r = http_.Get(path.c_str());
    // A refused connection, a timeout and any status other than 200 all become null, which
    // writeLoop takes as "not answered". The false makes parse report bad JSON in its result
    // instead of throwing.
    return r && r->status == 200 ? json::parse(r->body, nullptr, false) : json();
  }
  json post(const std::string& path, const httplib::Params& form) {
    auto r = http_.Post(path.c_str(), form);
    return r && r->status == 200 ? json::parse(r->body, nullptr, false) : json();
  }
  json act(std::string_view action, std::initializer_list<std::string_view> values, const std::string& hash) {
    return get(game::soccer::actionUrl("", action, values, hash));
  }

 private:
  httplib::Client http_;
};

// The object check must come first, since value() throws on any other JSON type.
bool ok(const json& j) { return j.is_object() && j.value("status", 0) == 1; }

// Opens the game under the device's token, saves a name, then opens it again under a token built
// from "id_device", the one all later calls use. Each token is introduced by openGame before
// anything else relies on it. n must be unique within the run: 64 gives device 700064 and name
// Load64.
std::optional<Player> registerPlayer(Client& c, int n) {
  Player p;
  p.device = std::to_string(700000 + n);
  std::string deviceToken = eng::md5Hex(p.device);
  if (!ok(c.act("openGame", {p.device}, deviceToken))) return std::nullopt;
  json saved = c.act("saveName", {"Load" + std::to_string(n)}, deviceToken);
  // On a missing key, [] inserts null, so a reply without an id fails the number test instead of
  // throwing.
  if (!ok(saved) || !saved["user_id"].is_number()) return std::nullopt;
  p.id = std::to_string(saved["user_id"].get<int64_t>());
  std::string registered = p.id + "_" + p.device;
  p.token = eng::md5Hex(registered);
  if (!ok(c.act("openGame", {registered}, p.token))) return std::nullopt;
  return p;
}

// The sum over all teams, since the check after the kill compares only totals. -1 tells a failed
// request from a league with no points; rows of another shape are skipped.
int leaguePoints(Client& c) {
  json rows = c.get("/export.php?league");
  int sum = 0;
  if (rows.is_array())
    for (const json& r : rows)
      if (r.is_array() && r.size() == 2 && r[1].is_number()) sum += r[1].get<int>();
  return rows.is_array() ? sum : -1;
}

// ---- the phases ----
struct Tally {
  long done = 0, failed = 0;
  std::vector<double> latencies;  // ms, of the requests done
};

struct Report {
  long done = 0, failed = 0;
  double seconds = 0, p50 = 0, p99 = 0;
};

// Merges the single latencies before ranking them, as percentiles of separate threads can't be
// averaged. With 200 samples p50 is the one at index 100 and p99 the one at index 198. Without
// samples both stay 0.
Report summarise(std::vector<Tally>& tallies, double seconds) {
  Report r;
  r.seconds = seconds;
  std::vector<double> all;
  for (Tally& t : tallies) {
    r.done += t.done;
    r.failed += t.failed;
    all.insert(all.end(), t.latencies.begin(), t.latencies.end());
  }
  if (!all.empty()) {
    std::sort(all.begin(), all.end());
    r.p50 = all[all.size() / 2];
    r.p99 = all[std::min(all.size() - 1, all.size() * 99 / 100)];
  }
  return r;
}

void print(const char* what, const Report& r, int clients) {
  std::printf("%-7s %2d clients %5.1f s  %8ld done %6ld failed  %8.0f /s  p50 %6.2f ms  p99 %6.2f ms\n", what,
              clients, r.seconds, r.done, r.failed, r.seconds > 0 ? double(r.done) / r.seconds : 0, r.p50, r.p99);
}

// Filled by main before the first phase and only read by the threads, which is why the lists need
// no lock. The budget is the one member that changes while they run.
struct Shared {
  int port = 0;
  std::vector<Player> players, writers;
  std::vector<std::string> opponents, teams;
  std::atomic<long> budget{kMaxRequestsPerPhase};
};

// Times one request and counts it when `accepted` says it was.
template <class F>
bool timed(Tally& t, F&& request) {
  auto start = Clock::now();
  bool accepted = request();
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  // Failures add no latency, so a five-second timeout shows in the failed count and not in p99.
  if (accepted) {
    ++t.done;
    t.latencies.push_back(ms);
  } else {
    ++t.failed;
  }
  return accepted;
}

// Cycles through four reads in equal shares until the time or the budget runs out. The client's
// number seeds the generator, so a client draws the same random sequence in each phase and run.
void readLoop(Shared& s, int who, Clock::time_point end, Tally& t) {
  Client c(s.port, who);
  const Player& p = s.players[static_cast<size_t>(who)];
  std::mt19937 random(static_cast<unsigned>(who));
  int pages = 1;
  // fetch_sub returns the value before the subtraction, so a budget of 1 still allows one request
  // and 0 allows none.
  for (int step = 0; Clock::now() < end && s.budget.fetch_sub(1) > 0; ++step) {
    switch (step % 4) {
      case 0:
        timed(t, [&] {
          json j = c.act("getBoard", {p.id, std::to_string(1 + random() % static_cast<unsigned>(pages))}, p.token);
          // The next board request picks from the page count just learned. Keeping it at 1 or more
          // protects the modulo above from a zero.
          if (ok(j)) pages = std::max(1, j.value("page_count", 1));
          return ok(j);
        });
        break;
      case 1: timed(t, [&] { return ok(c.act("getMyInfo", {p.id, p.device}, p.token)); }); break;
      case 2: timed(t, [&] { return ok(c.act("getUsers2", {p.id, "200"}, p.token)); }); break;
      default: timed(t, [&] { return ok(c.act("getUsers", {}, p.token)); }); break;
    }
  }
}

// What a writer knows of its own writes when the server is killed under it.
struct WriteLog {
  long wins = 0;                          // acknowledged match results won
  long bookings = 0;                      // acknowledged league bookings
  bool inFlight = false;                  // a write was sent and not answered
  std::vector<std::string> openSessions;  // acknowledged, not booked, none in flight
};

// One round: a match opened and won against a house player, a league match started and won.
// Stops at the first request that goes unanswered (the server was killed).
void writeLoop(Shared& s, const Player& p, int who, Clock::time_point end, Tally& t, WriteLog& log) {
  Client c(s.port, who);
  // Starting at the client's number spreads the writers over different opponents and teams instead
  // of having all hit the same rows.
  size_t round = static_cast<size_t>(who);
  // Sends one write, times it and keeps log.inFlight up to date. Returns the reply when accepted,
  // and empty both for a refusal and for no answer; inFlight tells the two apart.
  auto write = [&](auto&& request) {
    log.inFlight = true;
    json reply;
    bool accepted = timed(t, [&] {
      reply = request();
      // Two kinds of refusal exist: the actions answer an object whose status is not 1, the league
      // pages answer [0].
      return !reply.is_null() && reply != json::array({0}) && !(reply.is_object() && !ok(reply));
    });
    // Without an answer the write may or may not have reached the database. A refusal is an
    // answer, so it leaves nothing uncertain.
    log.inFlight = reply.is_null();
    return accepted ? std::optional<json>(reply) : std::nullopt;
  };
  // A full round sends four writes, so it takes four from the budget at once.
  while (Clock::now() < end && s.budget.fetch_sub(4) > 0) {
    const std::string& other = s.opponents[round % s.opponents.size()];
    const std::string& team = s.teams[round % s.teams.size()];
    ++round;
    if (!write([&] { return c.act("startGame", {p.id, other, p.device}, p.token); })) break;
    if (!write([&] { return c.act("gameData", {game::soccer::pairValue(p.id, other), "1,0", p.device}, p.token); }))
      break;
    // Counted only after the reply, so the database may hold one win more than this when the
    // server dies, but must not hold fewer.
    ++log.wins;
    // Each round books the league match started the round before, so one acknowledged
    // session always waits unbooked.
    auto session = write([&] { return c.get("/export.php?start_match=1"); });
    if (!session || !session->is_array() || session->empty() || !(*session)[0].is_string()) break;
    log.openSessions.push_back((*session)[0].get<std::string>());
    // The first round only opens a session. From the second on, two are waiting and the older one
    // is booked.
    if (log.openSessions.size() < 2) continue;
    std::string id = log.openSessions.front();
    auto booked = write([&] {
      return c.post("/import.php", {{"send_score", "1"}, {"sess_id", id}, {"team", team}, {"score", "0-1"}});
    });
    // The test on inFlight separates the outcomes: a refused session must still be bookable after
    // the restart, while an unanswered one can't be checked either way and leaves the list.
    if (!booked && !log.inFlight) break;  // refused: the session stays open
    log.openSessions.erase(log.openSessions.begin());  // booked, or perhaps booked when unanswered
    if (!booked) break;
    ++log.bookings;
  }
}

// `count` threads running `loop` for `seconds`, and beside them `besideCount` running `beside`
// (whose tallies go to besideReport).
template <class Loop, class Beside>
Report phase(Shared& s, double seconds, size_t count, Loop&& loop, size_t besideCount, Beside&& beside,
             Report* besideReport) {
  s.budget = kMaxRequestsPerPhase;
  // Sized before any thread starts, so the references handed to the threads stay valid.
  std::vector<Tally> tallies(count), besideTallies(besideCount);
  auto start = Clock::now();
  auto end = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  std::vector<std::thread> threads;
  // i is captured by value because the loop goes on changing it while the thread starts.
  for (size_t i = 0; i < count; ++i) threads.emplace_back([&, i] { loop(static_cast<int>(i), end, tallies[i]); });
  for (size_t i = 0; i < besideCount; ++i)
    threads.emplace_back([&, i] { beside(static_cast<int>(i), end, besideTallies[i]); });
  for (std::thread& th : threads) th.join();
  // Taken after the last join, so requests that ran past the end are matched by the time they
  // took.
  double took = std::chrono::duration<double>(Clock::now() - start).count();
  if (besideReport) *besideReport = summarise(besideTallies, took);
  return summarise(tallies, took);
}
// The plain form: one thread per registered player and nobody beside them, so the empty function
// is never called.
template <class Loop>
Report phase(Shared& s, double seconds, Loop&& loop) {
  return phase(s, seconds, s.players.size(), loop, 0, [](int, Clock::time_point, Tally&) {}, nullptr);
}

}  // namespace

// Exit code 2 means bad options, 1 a failed setup, failed requests or lost writes. The order of
// phases matters: the kill check needs its baselines read while no writer runs, and the restarted
// server must get the same database path.
int main(int argc, char** argv) {
  std::optional<Options> o = parse(argc, argv);
  if (!o || o->help) {
    std::fputs(usage().c_str(), o ? stdout : stderr);
    return o ? 0 : 2;
  }
  // A write to a connection the killed server dropped must return an error, not end this program.
  // An ignored signal stays ignored across exec, so the server starts with it ignored too.
  std::signal(SIGPIPE, SIG_IGN);
  char folder[] = "/tmp/serverload.XXXXXX";
  // mkdtemp writes the chosen name over the X's, so folder has to be a writable array.
  if (!mkdtemp(folder)) {
    std::perror("serverload: mkdtemp");
    return 1;
  }
  const std::string db = std::string(folder) + "/gameserver.db";
  // Declared before the server so that it is destroyed after it: the process is stopped before its
  // database folder is removed.
  struct Cleanup {
    std::string dir;
    ~Cleanup() { std::filesystem::remove_all(dir); }
  } cleanup{folder};

  auto server = std::make_unique<ServerProcess>();
  if (!server->start(*o, db)) return 1;
  Shared s;
  s.port = server->port();
  {
    Client c(s.port, 0);
    for (int i = 0; i < o->clients; ++i) {
      std::optional<Player> p = registerPlayer(c, i);
      if (!p) {
        std::fprintf(stderr, "serverload: could not register client %d\n", i);
        return 1;
      }
      s.players.push_back(*p);
    }
    for (int i = 0; i < o->writers; ++i) {
      std::optional<Player> p = registerPlayer(c, kMaxClients + i);
      if (!p) {
        std::fprintf(stderr, "serverload: could not register writer %d\n", i);
        return 1;
      }
      s.writers.push_back(*p);
    }
    // The house players, who never play themselves, are the opponents.
    json list = c.act("getUsers", {}, s.players[0].token);
    for (const json& row : list.value("users", json::array())) {
      std::string id = std::to_string(row[0].get<int64_t>());
      auto same = [&](const Player& p) { return p.id == id; };
      // Leaves out the accounts registered above, since a player must not face itself or another
      // client that is playing.
      if (std::none_of(s.players.begin(), s.players.end(), same) && std::none_of(s.writers.begin(), s.writers.end(), same))
        s.opponents.push_back(id);
    }
    for (const json& row : c.get("/export.php?countries")) s.teams.push_back(row[1].get<std::string>());
    if (s.opponents.empty() || s.teams.empty()) {
      std::fprintf(stderr, "serverload: no opponents or teams to play\n");
      return 1;
    }
  }

  std::vector<WriteLog> logs(s.players.size());
  Report reads = phase(s, o->seconds, [&](int who, Clock::time_point end, Tally& t) { readLoop(s, who, end, t); });
  print("reads", reads, o->clients);
  Report writes = phase(s, o->seconds, [&](int who, Clock::time_point end, Tally& t) {
    writeLoop(s, s.players[static_cast<size_t>(who)], who, end, t, logs[static_cast<size_t>(who)]);
  });
  print("writes", writes, o->clients);
  std::vector<WriteLog> besideLogs(s.writers.size());
  Report besideWrites;
  Report readsBeside = phase(
      s, o->seconds, s.players.size(), [&](int who, Clock::time_point end, Tally& t) { readLoop(s, who, end, t); },
      s.writers.size(),
      [&](int who, Clock::time_point end, Tally& t) {
        // The offset gives these writers client numbers, and so forwarded addresses, apart from
        // those of the readers running at the same time.
        writeLoop(s, s.writers[static_cast<size_t>(who)], kMaxClients + who, end, t, besideLogs[static_cast<size_t>(who)]);
      },
      &besideWrites);
  print("reads+w", readsBeside, o->clients);
  print(" writes", besideWrites, o->writers);

  // ---- SIGKILL under write load ----
  Client before(s.port, 0);
  // Earlier phases have already booked points and wins, so the check compares growth from here,
  // not totals.
  int points0 = leaguePoints(before);
  std::vector<long> wins0;
  for (const Player& p : s.players) wins0.push_back(before.act("getMyInfo", {p.id, p.device}, p.token).value("win", -1L));
  // New logs, because the counts must cover just the writes made after the baselines above.
  std::vector<WriteLog> killLogs(s.players.size());
  std::thread killer([&] {
    std::this_thread::sleep_for(std::chrono::duration<double>(o->killAfter));
    server->kill(SIGKILL);
  });
  // Runs ten seconds past the planned kill, so that the writers normally stop on an unanswered
  // request and not on the clock.
  Report underKill = phase(s, o->killAfter + 10, [&](int who, Clock::time_point end, Tally& t) {
    writeLoop(s, s.players[static_cast<size_t>(who)], who, end, t, killLogs[static_cast<size_t>(who)]);
  });
  // The killer thread uses server by reference, so it must finish before the pointer is replaced.
  killer.join();

  server = std::make_unique<ServerProcess>();
  if (!server->start(*o, db)) return 1;
  // The restarted server has its own port, so the old client can't be used again.
  Client after(server->port(), 0);
  long bookings = 0, uncertain = 0, sessions = 0, sessionsKept = 0, winsLost = 0, winsMadeUp = 0;
  for (size_t i = 0; i < s.players.size(); ++i) {
    const WriteLog& log = killLogs[i];
    const Player& p = s.players[i];
    bookings += log.bookings;
    uncertain += log.inFlight ? 1 : 0;
    long wins = after.act("getMyInfo", {p.id, p.device}, p.token).value("win", -1L) - wins0[i];
    winsLost += std::max(0L, log.wins - wins);
    // One unanswered request may have been stored, so one extra win is allowed. With 10
    // acknowledged and one in flight, 10 or 11 pass, 9 counts as one lost and 12 as one made up.
    winsMadeUp += std::max(0L, wins - log.wins - (log.inFlight ? 1 : 0));
    for (const std::string& id : log.openSessions) {
      ++sessions;
      // Booking is the test that a session survived: it succeeds only if the session is stored and
      // still unused. The draw adds a point, which is taken off again below.
      json booked = after.post("/import.php", {{"send_score", "1"}, {"sess_id", id}, {"team", s.teams[0]}, {"score", "1-1"}});
      if (booked == json::array({1})) ++sessionsKept;
    }
  }
  int points = leaguePoints(after) - points0 - static_cast<int>(sessionsKept);  // a draw is one point
  // Each client left with an unanswered write may have booked one more win. With 40 bookings and 2
  // uncertain, anything from 120 to 126 points passes. The upper bound is loose, as the unanswered
  // write need not have been a booking.
  bool pointsKept = points >= kPointsPerWin * bookings && points <= kPointsPerWin * (bookings + uncertain);
  bool kept = pointsKept && sessionsKept == sessions && winsLost == 0 && winsMadeUp == 0;
  std::printf("kill    %2d clients %5.1f s  %8ld acknowledged writes before SIGKILL, %ld in flight\n", o->clients,
              underKill.seconds, underKill.done, uncertain);
  std::printf("        after restart: league points +%d for %ld acknowledged bookings, %ld/%ld open sessions kept,\n"
              "        %ld acknowledged results lost, %ld results never acknowledged found\n",
              points, bookings, sessionsKept, sessions, winsLost, winsMadeUp);
  std::printf("%s\n", kept ? "durability: no acknowledged write lost" : "durability: FAILED, acknowledged writes lost");
  server->stop();
  // Failures under the kill are left out, since the kill itself causes them.
  return kept && reads.failed == 0 && writes.failed == 0 && readsBeside.failed == 0 ? 0 : 1;
}

// The loopback game server: the soccer game's online actions, the world-cup league scripts,
// the cross-promotion query and the reachability page, over HTTP on 127.0.0.1, with its
// users in SQLite (one writer, a reader per serving thread). It can be told to misbehave, so
// the client's error paths can be tried.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// ---- misbehaviour (flags at start, or GET /control?... while running with --control) ----
struct Misbehaviour {
  double delaySeconds = 0;     // wait this long before each reply
  bool status500 = false;      // answer "500 Internal Server Error"
  bool emptyBody = false;      // answer 200 with nothing
  bool badJson = false;        // answer the reply cut in half
  bool shortLists = false;     // fewer rows than the panels have
  bool stringNumbers = false;  // every number but "status" becomes the text "n/a"
  bool netDown = false;        // the reachability page fails
  int count = 0;               // replies that misbehave before it stops; 0: until changed
  std::string action{};        // only replies to this action misbehave; empty: every reply

  bool any() const {
    return delaySeconds > 0 || status500 || emptyBody || badJson || shortLists || stringNumbers;
  }
};

// Each on-off switch by its command-line and its /control name.
struct MisbehaviourFlag {
  const char* option;
  const char* control;
  bool Misbehaviour::*field;
};
inline constexpr MisbehaviourFlag kMisbehaviourFlags[] = {
    {"--status-500", "status500", &Misbehaviour::status500},
    {"--empty-body", "empty", &Misbehaviour::emptyBody},
    {"--bad-json", "badjson", &Misbehaviour::badJson},
    {"--short-lists", "shortlists", &Misbehaviour::shortLists},
    {"--string-numbers", "stringnumbers", &Misbehaviour::stringNumbers},
    {"--net-down", "netdown", &Misbehaviour::netDown},
};

// ---- options ----
struct ServerOptions {
  int port = 8765;                       // 0: any free port
  std::string db;                        // SQLite file; ":memory:" keeps nothing
  std::array<int, 3> onlineCounts = {37, 12, 5};  // players online in rooms 1, 2, 3
  Misbehaviour misbehaviour;
  // The promotion's store link and picture address in place of the server's own ("" keeps
  // them); the picture may also be one of the server's refused ones, "/promo/picture.gif" or
  // "/promo/huge.png".
  std::string promoLink, promoImage;
  bool control = false;             // GET /control exists only then
  double minMatchSeconds = 30;      // a result comes no sooner after its match's start
  int resultsADay = 5;              // results a day between two users, and against house players, that move points
  int identityAttemptsAMinute = 20;  // registrations and failed logins per client address
  int requestsASecond = 10;          // per client address, in front of every route
  int failedLoginsADay = 1000;       // failed logins of every address together before they wait
  int leagueADay = 20;               // league sessions, and scores, per client address and day
  std::string trustedProxy;          // its connections name their client in X-Forwarded-For
  // Not on the command line: how long a step waits for another connection's write lock, and
  // for a whole request to arrive.
  int busyMs = 2000;
  unsigned requestSeconds = 10;
  bool help = false;
};
std::string serverUsage();
std::string defaultDatabasePath();
// The command line after the program name; empty with the reason in error when it is wrong.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error);

// ---- values, checked alike on the command line and by /control ----
std::optional<double> delayValue(const std::string& text);               // 0 to 3600 seconds
std::optional<int> countValue(const std::string& text);                  // 0 to 1000000
std::optional<std::array<int, 3>> onlineValue(const std::string& text);  // "37,12,5"
bool isActionName(const std::string& text);
std::optional<std::string> proxyValue(const std::string& text);          // an IPv4 address

// ---- the server ----
class GameServer {
 public:
  explicit GameServer(ServerOptions options);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Opens the database (seeding the house players into a new one; ":memory:" is a file
  // removed at the end) and serves on its own threads; false with the reason in error.
  bool start(std::string& error);
  // Wakes delayed replies and stops serving.
  void stop();
  int port() const;
  std::string address() const;  // "http://127.0.0.1:PORT"

  void setMisbehaviour(const Misbehaviour& m);
  Misbehaviour misbehaviour() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace gameserver

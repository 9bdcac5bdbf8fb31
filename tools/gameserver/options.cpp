/*
 * Turns the command line into a ServerOptions, or into an error text and no options at the first
 * argument it can't use. The value checkers take raw text and answer nullopt when it is malformed
 * or out of range; those outside the unnamed namespace can be called from other files, so the same
 * limits can hold there. parseServerOptions tries the switches that stand alone first, then the
 * options that take the next argument, and fills in the database path last.
 */
#include "tools/gameserver/game_server.h"

#include <arpa/inet.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/soccer/online/protocol.h"

namespace gameserver {

namespace {
// Reads the whole text as a decimal number within lo to hi. Each test catches a different failure:
// no digits at all (end has not moved), something after the number as in "12x", and a value too
// big for long, which strtol clamps and reports only through errno, hence the clearing before the
// call. out is written even when the answer is false.
bool toLong(const std::string& s, long lo, long hi, long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  return end != s.c_str() && *end == '\0' && errno == 0 && out >= lo && out <= hi;
}
// Works like toLong, but takes fractions such as "0.5". strtod also reads "inf" and "nan" as
// numbers, and neither gets through.
bool toSeconds(const std::string& s, double& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return end != s.c_str() && *end == '\0' && errno == 0 && std::isfinite(out) && out >= 0 && out <= 3600;
}
}  // namespace

std::optional<double> delayValue(const std::string& text) {
  double v = 0;
  return toSeconds(text, v) ? std::optional<double>(v) : std::nullopt;
}
std::optional<int> countValue(const std::string& text) {
  long v = 0;
  // The upper bound keeps the cast to int lossless; 0 is accepted.
  return toLong(text, 0, 1000000, v) ? std::optional<int>(static_cast<int>(v)) : std::nullopt;
}
std::optional<std::array<int, 3>> onlineValue(const std::string& text) {
  int c[3] = {0, 0, 0};
  char tail = 0;
  // The %c matches only if something follows the third number, so exactly 3 conversions means
  // three counts and no tail: "37,12,5" gives 3, "37,12" gives 2 and "37,12,5x" gives 4.
  if (std::sscanf(text.c_str(), "%d,%d,%d%c", &c[0], &c[1], &c[2], &tail) != 3 || c[0] < 0 || c[1] < 0 || c[2] < 0)
    return std::nullopt;
  return std::array<int, 3>{c[0], c[1], c[2]};
}
bool isActionName(const std::string& text) { return game::soccer::findServerAction(text) != nullptr; }
// Parses the address and prints it back, so the result is in inet_ntop's dotted form. Host names
// and IPv6 addresses give nullopt.
std::optional<std::string> proxyValue(const std::string& text) {
  in_addr a{};
  char out[INET_ADDRSTRLEN] = "";
  if (::inet_pton(AF_INET, text.c_str(), &a) != 1) return std::nullopt;
  return std::string(::inet_ntop(AF_INET, &a, out, sizeof out));
}

std::string serverUsage() {
  return "usage: gameserver [--port N] [--db FILE] [--online N1,N2,N3]\n"
         "                  [--min-match-seconds S] [--results-a-day N] [--identity-attempts N]\n"
         "                  [--requests-a-second N] [--failed-logins-a-day N] [--league-a-day N]\n"
         "                  [--trusted-proxy ADDR]\n"
         "                  [--control] [--delay SECONDS] [--status-500] [--empty-body] [--bad-json]\n"
         "                  [--short-lists] [--string-numbers] [--net-down] [--misbehave-count N]\n"
         "                  [--misbehave-action NAME]\n"
         "Serves the soccer game's online mode on 127.0.0.1 (port 0: any free port) and prints\n"
         "the address. A result is booked no sooner than S seconds (30) after its match's start,\n"
         "and moves points for at most N results a day between the same two users, and of a user\n"
         "against the house players (5); an address makes at most N registrations and failed\n"
         "logins a minute (20) and N requests a second (10, after a burst of three times that);\n"
         "past N failed logins a day of all addresses together (1000) each failure waits longer;\n"
         "an address starts and books N league matches a day (20). Behind a reverse proxy at\n"
         "ADDR the client's address is the last one of the proxy's X-Forwarded-For.\n"
         "The misbehaviour switches, also settable while running with --control by\n"
         "GET /control?delay=35&status500=1&empty=1&badjson=1&shortlists=1&stringnumbers=1\n"
         "&netdown=1&count=N&action=NAME&online=N1,N2,N3 (or /control?reset=1), make the replies\n"
         "fail (only the replies to action NAME when one is given);\n"
         "/control?promo_link=URL&promo_image=URL (a path such as /promo/huge.png or\n"
         "/promo/picture.gif is on this server) changes what the promotion offers.\n";
}

// A variable that is set but empty counts as unset. With neither set, the file is relative to the
// working directory.
std::string defaultDatabasePath() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/partygame/gameserver.db";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/partygame/gameserver.db";
  return "gameserver.db";
}

// An option given twice keeps its last value, as both write the same field. --help does not end
// the parsing, so a bad argument after it is still an error.
std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error) {
  ServerOptions o;
  // Pairs an option with the field it sets, so all the whole-number limits share one check and one
  // assignment below. A new limit needs a row here and its own words in serverUsage.
  struct Limit {
    const char* name;
    int ServerOptions::*field;
  };
  static constexpr Limit kLimits[] = {
      {"--results-a-day", &ServerOptions::resultsADay},
      {"--identity-attempts", &ServerOptions::identityAttemptsAMinute},
      {"--requests-a-second", &ServerOptions::requestsASecond},
      {"--failed-logins-a-day", &ServerOptions::failedLoginsADay},
      {"--league-a-day", &ServerOptions::leagueADay},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool matched = false;
    for (const MisbehaviourFlag& s : kMisbehaviourFlags) {
      if (a == s.option) {
        // The member pointer comes from the table's row: s.field is read first, then applied to
        // o.misbehaviour.
        o.misbehaviour.*s.field = true;
        matched = true;
      }
    }
    if (matched) continue;
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (a == "--control") {
      o.control = true;
      continue;
    }
    const Limit* limit = nullptr;
    for (const Limit& l : kLimits)
      if (a == l.name) limit = &l;
    // Whatever gets this far takes a value or is unknown, and the last argument has no value after
    // it. The names listed here only choose the message: a new option with a value must be added,
    // or giving it last would be reported as unknown.
    if (i + 1 >= args.size()) {
      error = limit || a == "--port" || a == "--db" || a == "--delay" || a == "--online" || a == "--misbehave-count" ||
                      a == "--misbehave-action" || a == "--min-match-seconds" || a == "--trusted-proxy"
                  ? a + " needs a value"
                  : "unknown option '" + a + "'";
      return std::nullopt;
    }
    // The next argument is the value whatever it looks like, so "--db --control" names a file
    // called "--control".
    const std::string& v = args[i + 1];
    long n = 0;
    if (limit) {
      // The range fits an int, so the cast below loses nothing. Zero is refused, so a limit can't
      // be switched off this way.
      if (!toLong(v, 1, 1000000, n)) {
        error = a + " needs a whole number from 1, not '" + v + "'";
        return std::nullopt;
      }
      o.*limit->field = static_cast<int>(n);
    } else if (a == "--min-match-seconds") {
      if (!toSeconds(v, o.minMatchSeconds)) {
        error = "--min-match-seconds needs seconds from 0 to 3600, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--port") {
      if (!toLong(v, 0, 65535, n)) { error = "--port must be 0 to 65535, not '" + v + "'"; return std::nullopt; }
      o.port = static_cast<int>(n);
    } else if (a == "--db") {
      if (v.empty()) { error = "--db needs a file"; return std::nullopt; }
      o.db = v;
    } else if (a == "--delay") {
      auto d = delayValue(v);
      if (!d) {
        error = "--delay needs seconds from 0 to 3600, not '" + v + "'";
        return std::nullopt;
      }
      o.misbehaviour.delaySeconds = *d;
    } else if (a == "--misbehave-count") {
      auto c = countValue(v);
      if (!c) { error = "--misbehave-count needs a whole number, not '" + v + "'"; return std::nullopt; }
      o.misbehaviour.count = *c;
    } else if (a == "--misbehave-action") {
      if (!isActionName(v)) { error = "--misbehave-action needs an action, not '" + v + "'"; return std::nullopt; }
      o.misbehaviour.action = v;
    } else if (a == "--trusted-proxy") {
      auto proxy = proxyValue(v);
      if (!proxy) { error = "--trusted-proxy needs an IPv4 address, not '" + v + "'"; return std::nullopt; }
      o.trustedProxy = *proxy;
    } else if (a == "--online") {
      auto counts = onlineValue(v);
      if (!counts) {
        error = "--online needs three counts like 37,12,5, not '" + v + "'";
        return std::nullopt;
      }
      o.onlineCounts = *counts;
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
    // Steps over the value; the loop's own increment steps over the option. The switches without a
    // value have continued before this point.
    ++i;
  }
  // An empty --db was refused above, so a path given by the user is never replaced here.
  if (o.db.empty()) o.db = defaultDatabasePath();
  return o;
}

}  // namespace gameserver

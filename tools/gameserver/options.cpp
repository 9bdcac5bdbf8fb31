#include "tools/gameserver/game_server.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "game/soccer/online/protocol.h"

namespace gameserver {

namespace {
bool toLong(const std::string& s, long lo, long hi, long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  return end != s.c_str() && *end == '\0' && errno == 0 && out >= lo && out <= hi;
}
bool toSeconds(const std::string& s, double& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return end != s.c_str() && *end == '\0' && errno == 0 && std::isfinite(out) && out >= 0 && out <= 3600;
}
}  // namespace

std::string serverUsage() {
  return "usage: gameserver [--port N] [--db FILE] [--online N1,N2,N3]\n"
         "                  [--delay SECONDS] [--status-500] [--empty-body] [--bad-json]\n"
         "                  [--short-lists] [--string-numbers] [--net-down] [--misbehave-count N]\n"
         "                  [--misbehave-action NAME]\n"
         "Serves the soccer game's online mode on 127.0.0.1 (port 0: any free port) and prints\n"
         "the address. The misbehaviour switches, also settable while running with\n"
         "GET /control?delay=35&status500=1&empty=1&badjson=1&shortlists=1&stringnumbers=1\n"
         "&netdown=1&count=N&action=NAME&online=N1,N2,N3 (or /control?reset=1), make the replies\n"
         "fail (only the replies to action NAME when one is given);\n"
         "/control?promo_link=URL&promo_image=URL (a path such as /promo/huge.png or\n"
         "/promo/picture.gif is on this server) changes what the promotion offers.\n";
}

std::string defaultDatabasePath() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/partygame/gameserver.db";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/partygame/gameserver.db";
  return "gameserver.db";
}

std::optional<ServerOptions> parseServerOptions(const std::vector<std::string>& args, std::string& error) {
  ServerOptions o;
  struct Switch {
    const char* name;
    bool Misbehaviour::*field;
  };
  static constexpr Switch kSwitches[] = {
      {"--status-500", &Misbehaviour::status500},     {"--empty-body", &Misbehaviour::emptyBody},
      {"--bad-json", &Misbehaviour::badJson},         {"--short-lists", &Misbehaviour::shortLists},
      {"--string-numbers", &Misbehaviour::stringNumbers}, {"--net-down", &Misbehaviour::netDown},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    bool matched = false;
    for (const Switch& s : kSwitches) {
      if (a == s.name) {
        o.misbehaviour.*s.field = true;
        matched = true;
      }
    }
    if (matched) continue;
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      error = a == "--port" || a == "--db" || a == "--delay" || a == "--online" || a == "--misbehave-count" ||
                      a == "--misbehave-action"
                  ? a + " needs a value"
                  : "unknown option '" + a + "'";
      return std::nullopt;
    }
    const std::string& v = args[i + 1];
    long n = 0;
    if (a == "--port") {
      if (!toLong(v, 0, 65535, n)) { error = "--port must be 0 to 65535, not '" + v + "'"; return std::nullopt; }
      o.port = static_cast<int>(n);
    } else if (a == "--db") {
      if (v.empty()) { error = "--db needs a file"; return std::nullopt; }
      o.db = v;
    } else if (a == "--delay") {
      if (!toSeconds(v, o.misbehaviour.delaySeconds)) {
        error = "--delay needs seconds from 0 to 3600, not '" + v + "'";
        return std::nullopt;
      }
    } else if (a == "--misbehave-count") {
      if (!toLong(v, 0, 1000000, n)) { error = "--misbehave-count needs a whole number, not '" + v + "'"; return std::nullopt; }
      o.misbehaviour.count = static_cast<int>(n);
    } else if (a == "--misbehave-action") {
      if (!game::soccer::findServerAction(v)) { error = "--misbehave-action needs an action, not '" + v + "'"; return std::nullopt; }
      o.misbehaviour.action = v;
    } else if (a == "--online") {
      int c[3] = {0, 0, 0};
      char tail = 0;
      if (std::sscanf(v.c_str(), "%d,%d,%d%c", &c[0], &c[1], &c[2], &tail) != 3 || c[0] < 0 || c[1] < 0 || c[2] < 0) {
        error = "--online needs three counts like 37,12,5, not '" + v + "'";
        return std::nullopt;
      }
      o.onlineCounts = {c[0], c[1], c[2]};
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
    ++i;
  }
  if (o.db.empty()) o.db = defaultDatabasePath();
  return o;
}

}  // namespace gameserver

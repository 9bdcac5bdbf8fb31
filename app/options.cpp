#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace app {

namespace {
bool toDouble(const std::string& s, double& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return end != s.c_str() && *end == '\0' && errno == 0 && std::isfinite(out) && out >= 0;
}
bool toLong(const std::string& s, long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  return end != s.c_str() && *end == '\0' && errno == 0 && out >= 0;
}
}  // namespace

std::string usage() {
  return "usage: partygame [--headless] [--data-dir DIR] [--seed N] [--script FILE] [--until SECONDS]\n"
         "                 [--frames N] [--shot SECONDS:FILE.png] [--language CODE]\n"
         "                 [--platform android|ios|editor|other] [--server URL] [--dev-keys]\n"
         "                 [--game SCENE [--players 1-4]]\n";
}

std::string defaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/partygame";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/partygame";
  return ".partygame";
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool playersGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--headless") o.headless = true;
    else if (a == "--dev-keys") o.devKeys = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--data-dir") { auto v = value(); if (!v) return std::nullopt; o.dataDir = *v; }
    else if (a == "--script") { auto v = value(); if (!v) return std::nullopt; o.script = *v; }
    else if (a == "--language") { auto v = value(); if (!v) return std::nullopt; o.language = *v; }
    else if (a == "--server") { auto v = value(); if (!v) return std::nullopt; o.server = *v; }
    else if (a == "--game") {
      auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) { error = "--game needs a scene name"; return std::nullopt; }
      o.game = *v;
    }
    else if (a == "--platform") {
      auto v = value();
      if (!v) return std::nullopt;
      if (*v != "android" && *v != "ios" && *v != "editor" && *v != "other") {
        error = "--platform must be android, ios, editor or other, not '" + *v + "'";
        return std::nullopt;
      }
      o.platform = *v;
    } else if (a == "--seed") {
      auto v = value();
      long n = 0;
      if (!v) return std::nullopt;
      if (!toLong(*v, n)) { error = "--seed needs a whole number, not '" + *v + "'"; return std::nullopt; }
      o.seed = static_cast<uint64_t>(n);
    } else if (a == "--players") {
      auto v = value();
      long n = 0;
      if (!v) return std::nullopt;
      if (!toLong(*v, n) || n < 1 || n > 4) { error = "--players must be 1 to 4, not '" + *v + "'"; return std::nullopt; }
      o.players = static_cast<int>(n);
      playersGiven = true;
    } else if (a == "--until") {
      auto v = value();
      double d = 0;
      if (!v) return std::nullopt;
      if (!toDouble(*v, d)) { error = "--until needs seconds, not '" + *v + "'"; return std::nullopt; }
      o.until = d;
    } else if (a == "--frames") {
      auto v = value();
      long n = 0;
      if (!v) return std::nullopt;
      if (!toLong(*v, n)) { error = "--frames needs a whole number, not '" + *v + "'"; return std::nullopt; }
      o.frames = n;
    } else if (a == "--shot") {
      auto v = value();
      if (!v) return std::nullopt;
      size_t colon = v->find(':');
      double d = 0;
      if (colon == std::string::npos || !toDouble(v->substr(0, colon), d) || v->size() < colon + 6 ||
          v->substr(v->size() - 4) != ".png") {
        error = "--shot needs SECONDS:FILE.png, not '" + *v + "'";
        return std::nullopt;
      }
      o.shots.push_back({d, v->substr(colon + 1)});
    } else {
      error = "unknown option '" + a + "'";
      return std::nullopt;
    }
  }
  // Only a match opened from the command line has seats to fill.
  if (playersGiven && o.game.empty()) {
    error = "--players goes with --game";
    return std::nullopt;
  }
  return o;
}

}  // namespace app

/*
 * Turns the argument list into an Options value, or into one error text that start prints above
 * the usage. The parser walks the arguments once, checking each value as it is read, and leaves
 * the checks that need several options together until the walk is over. The number readers accept
 * a text only when all of it is a number in range. Nothing is created or written here; the folders
 * of the pictures are only looked at.
 */
#include "app/options.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/services/device.h"
#include "engine/services/hash.h"

namespace app {

namespace {
// The end pointer must have moved, which rules out an empty text, and must stand on the closing
// zero, which rules out "3s". The finite check turns away "inf" and "nan", which strtod itself
// accepts.
bool toDouble(const std::string& s, double& out) {
  char* end = nullptr;
  // strtod sets errno on a range error but does not clear it on success, so an old value would
  // make a good number look bad.
  errno = 0;
  out = std::strtod(s.c_str(), &end);
  return end != s.c_str() && *end == '\0' && errno == 0 && std::isfinite(out) && out >= 0;
}
// Base 10 is fixed, so "010" is ten and "0x10" is refused at the x. Negative numbers parse but
// fail the last test.
bool toLong(const std::string& s, long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtol(s.c_str(), &end, 10);
  return end != s.c_str() && *end == '\0' && errno == 0 && out >= 0;
}
// from_chars takes no leading space or sign for an unsigned type, so "-1" is refused here, where
// strtoull would wrap it to the largest value. A number too large comes back as an error code.
bool toUint64(const std::string& s, uint64_t& out) {
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}
// Empty when a file can be made in the folder of path; else why not.
std::string unwritableFolder(const std::string& path) {
  namespace fs = std::filesystem;
  // A bare "a.png" has an empty parent path, which stands for the current folder, hence the "."
  // below.
  fs::path folder = fs::path(path).parent_path();
  if (folder.empty()) folder = ".";
  // With an error code passed in, is_directory answers false on trouble instead of throwing, so a
  // folder that cannot be looked up is reported as no folder.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return "'" + folder.string() + "' is not a folder";
  if (::access(folder.c_str(), W_OK) != 0) return "the folder '" + folder.string() + "' cannot be written";
  return {};
}
}  // namespace

std::string usage() {
  return "usage: partygame [--headless] [--data-dir DIR] [--seed N] [--script FILE] [--until SECONDS]\n"
         "                 [--frames N] [--shot SECONDS:FILE.png] [--language CODE]\n"
         "                 [--platform android|ios|editor|other] [--server URL] [--dev-keys]\n"
         "                 [--game SCENE [--players 1-4]]\n";
}

std::string defaultDataDir() {
  // A variable that is set but empty counts as unset, since it would otherwise give a path at the
  // root such as "/partygame". With neither variable the folder is relative to the current one.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/partygame";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/partygame";
  return ".partygame";
}

// Stops at the first bad option with error set. A repeated option overwrites its earlier value,
// except --shot, which adds a picture each time.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // players is 1 by default, so its value alone cannot tell whether --players 1 was given.
  bool playersGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Moves i on to the next argument, so the loop does not read the value as an option. The
    // argument is taken whatever it looks like: "--data-dir --headless" names a folder called
    // "--headless". Null means that error is already set.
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
    else if (a == "--data-dir") {
      auto v = value();
      if (!v) return std::nullopt;
      if (v->empty()) { error = "--data-dir needs a folder"; return std::nullopt; }
      o.dataDir = *v;
    }
    else if (a == "--script") { auto v = value(); if (!v) return std::nullopt; o.script = *v; }
    else if (a == "--language") {
      auto v = value();
      if (!v) return std::nullopt;
      // Unlike the other checked values, a bad code here does not stop the parse; language stays
      // empty and the warning is printed before the run.
      if (eng::parseSystemLanguage(*v) == eng::SystemLanguage::Unknown)
        o.warnings.push_back("unknown language '" + *v + "'; the system's language is used");
      else
        o.language = *v;
    }
    else if (a == "--server") {
      auto v = value();
      if (!v) return std::nullopt;
      if (!eng::isWebUrl(*v)) { error = "--server must be an http or https address, not '" + *v + "'"; return std::nullopt; }
      o.server = *v;
    }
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
      if (!v) return std::nullopt;
      if (!toUint64(*v, o.seed)) {
        error = "--seed needs a whole number from 0 to 18446744073709551615, not '" + *v + "'";
        return std::nullopt;
      }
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
      // Splits at the first colon, so later ones belong to the path. The length test wants at
      // least one character before ".png": in "2:a.png" the colon is at 1 and the size is 7, just
      // enough, while "2:.png" is one short. It also comes before the suffix test, which needs at
      // least four characters to cut from.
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
  // Shots are taken in time order whatever order they were given in.
  std::stable_sort(o.shots.begin(), o.shots.end(), [](const Shot& a, const Shot& b) { return a.at < b.at; });
  // Runs after the walk because --until may follow --shot on the command line. A shot at exactly
  // the --until time is allowed, as the frame hook still takes it.
  for (const Shot& shot : o.shots) {
    if (o.until && shot.at > *o.until) {
      // "%g" prints 2.5 as "2.5", where std::to_string would give "2.500000".
      char at[32];
      std::snprintf(at, sizeof at, "%g", shot.at);
      error = std::string("--shot at ") + at + " s comes after --until ends the run";
      return std::nullopt;
    }
    if (std::string why = unwritableFolder(shot.path); !why.empty()) {
      error = "--shot " + shot.path + ": " + why;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace app

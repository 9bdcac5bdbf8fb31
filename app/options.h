// The program's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Shot {
  double at = 0;
  std::string path;
};

struct Options {
  bool headless = false;
  std::string dataDir;  // empty: the user's data folder
  uint64_t seed = 1;
  std::string script;
  std::optional<double> until;
  std::optional<long> frames;
  std::vector<Shot> shots;
  std::string language;
  std::string platform = "android";
  std::string server;
  bool devKeys = false;
  // --game: open this scene with the hand-off keys a menu launch writes; empty: the first scene.
  std::string game;
  int players = 1;
  bool help = false;
  std::vector<std::string> warnings;  // said before the run, which goes on
};

// Parses argv; on a bad option (or a --shot that could not be taken) returns nothing and
// sets error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usage();
// $XDG_DATA_HOME/partygame, else ~/.local/share/partygame.
std::string defaultDataDir();

}  // namespace app

// The loopback game server: `gameserver --port 8765`, then `./play --server http://127.0.0.1:8765`.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/gameserver/game_server.h"

// Exits with 2 for bad options, 1 when the server cannot start, and 0 after help or a clean stop.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = gameserver::parseServerOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "gameserver: %s\n%s", error.c_str(), gameserver::serverUsage().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(gameserver::serverUsage().c_str(), stdout);
    return 0;
  }
  if (options->db != ":memory:") {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(options->db).parent_path();
    // A bare file name has no parent folder to make. With ec a failed creation does not throw.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  }

  // Ctrl-C and kill end the server cleanly; the serving threads never see the signals.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  // Must come before the server starts its threads, which inherit this mask. sigwait needs the
  // signals blocked too, or their default action would end the process.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  gameserver::GameServer server(*options);
  if (!server.start(error)) {
    std::fprintf(stderr, "gameserver: %s\n", error.c_str());
    return 1;
  }
  std::printf("gameserver listening on %s (users in %s)\n", server.address().c_str(), options->db.c_str());
  // Output to a pipe or file is buffered, so a script waiting for this line would not see it yet.
  std::fflush(stdout);
  int signal = 0;
  sigwait(&stopSignals, &signal);
  server.stop();
  return 0;
}

// The game server in the test process on a free loopback port, and raw connections from any
// address of 127.0.0.0/8: the fixture every game server test shares.
#pragma once

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/services/hash.h"
#include "game/soccer/online/protocol.h"
#include "tests/fixtures/engine_fixture.h"
#include "tools/gameserver/game_server.h"

namespace gameserver_test {

using nlohmann::json;

// A socket bound to the source address `from` (127.0.0.1 or 127.0.0.2) and connected to the
// server; -1 when that fails.
// How long the slow-connection tests hold their crowd: 4 s in the suite,
// GAMESERVER_SLOW_SECONDS (1 to 120) for as long as a figure asks.
inline std::chrono::seconds holdTime() {
  const char* hold = std::getenv("GAMESERVER_SLOW_SECONDS");
  return std::chrono::seconds(hold ? std::clamp(std::atoi(hold), 1, 120) : 4);
}

inline int connectFrom(const char* from, int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return -1;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, from, &local.sin_addr);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(static_cast<uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// One GET from the source address `from` over its own connection, with any extra header lines:
// the HTTP status (0 when no reply came within `patience`), the headers and the body.
struct RawReply {
  int status = 0;
  std::string headers, body;
};
inline RawReply getFrom(const char* from, int port, const std::string& path,
                        std::chrono::milliseconds patience = std::chrono::milliseconds(5000),
                        const std::string& extraHeaders = "") {
  RawReply reply;
  int fd = connectFrom(from, port);
  if (fd < 0) return reply;
  timeval tv{static_cast<time_t>(patience.count() / 1000), static_cast<suseconds_t>(patience.count() % 1000 * 1000)};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  std::string request =
      "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n" + extraHeaders + "\r\n";
  ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  std::string text;
  char buf[4096];
  auto until = std::chrono::steady_clock::now() + patience;
  for (ssize_t n; std::chrono::steady_clock::now() < until && (n = ::recv(fd, buf, sizeof buf, 0)) > 0;)
    text.append(buf, static_cast<size_t>(n));
  ::close(fd);
  size_t split = text.find("\r\n\r\n");
  if (text.rfind("HTTP/1.", 0) != 0 || split == std::string::npos) return reply;
  reply.status = std::atoi(text.c_str() + 9);
  reply.headers = text.substr(0, split);
  reply.body = text.substr(split + 4);
  return reply;
}

class GameServerTest : public ::testing::Test {
 protected:
  void SetUp() override { startServer(":memory:"); }

  // Tests switch misbehaviour at run time, report results right after the start and
  // register many devices from one address as fast as it goes.
  static gameserver::ServerOptions testOptions(const std::string& db) {
    gameserver::ServerOptions o;
    o.port = 0;
    o.db = db;
    o.control = true;
    o.minMatchSeconds = 0;
    o.identityAttemptsAMinute = 1000;
    o.requestsASecond = 1000000;
    return o;
  }
  void startServer(const std::string& db) { startServer(testOptions(db)); }
  // The server again on a database file in a folder of its own: the file's path.
  std::string restartOnFile() {
    std::string db = dir.str() + "/users.db";
    startServer(db);
    return db;
  }
  // Any server already running stops first, so a test may start it again with other options.
  void startServer(const gameserver::ServerOptions& o) {
    server.reset();
    server = std::make_unique<gameserver::GameServer>(o);
    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_read_timeout(10, 0);
    client->set_url_encode(false);  // addresses go as the game writes them
  }

  httplib::Result raw(const std::string& path) { return client->Get(path.c_str()); }
  json get(const std::string& path) {
    auto r = raw(path);
    if (!r) return json();
    return json::parse(r->body, nullptr, false);
  }
  // One action of the table, values percent-encoded as the client sends them.
  json act(std::string_view action, std::initializer_list<std::string_view> values, const std::string& hash) {
    std::string url = game::soccer::actionUrl("", action, values, hash);
    EXPECT_FALSE(url.empty()) << action;
    return get(url);
  }
  void control(const std::string& query) { ASSERT_TRUE(raw("/control?" + query)); }

  // A device that opened the game and registered `name`: its user id, device and token.
  struct Player {
    std::string id, device, token;
  };
  Player registered(const std::string& device, const std::string& name) {
    std::string deviceToken = eng::md5Hex(device);
    EXPECT_EQ(act("openGame", {device}, deviceToken)["status"], 1);
    json saved = act("saveName", {name}, deviceToken);
    EXPECT_EQ(saved["status"], 1) << saved.dump();
    std::string id = saved["user_id"].is_number() ? std::to_string(saved["user_id"].get<int64_t>()) : "";
    std::string registeredId = id + "_" + device;
    Player p{id, device, eng::md5Hex(registeredId)};
    EXPECT_EQ(act("openGame", {registeredId}, p.token)["status"], 1);
    return p;
  }
  json myInfo(const Player& p) { return act("getMyInfo", {p.id, p.device}, p.token); }
  // The board's row of the named user (empty when it is on no page).
  json boardRow(const Player& asker, const std::string& name) {
    int pages = act("getBoard", {asker.id, "1"}, asker.token)["page_count"];
    for (int page = 1; page <= pages; ++page) {
      json rows = act("getBoard", {asker.id, std::to_string(page)}, asker.token)["users"];
      for (const json& u : rows)
        if (u["username"] == name) return u;
    }
    return json();
  }

  fixtures::TempDir dir;
  std::unique_ptr<gameserver::GameServer> server;
  std::unique_ptr<httplib::Client> client;
};


}  // namespace gameserver_test

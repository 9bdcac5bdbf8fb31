// The game server's read actions as its users grow: a database filled to 10,000, 100,000 and
// 1,000,000 users (random scores 0-4999, wins and losses 0-99), served on the loopback address
// and asked one request at a time, each on its own connection, by a player who has just
// registered (start score, so most of the table ranks above them); the rank also for a
// player in the middle of the table, its dearest case.
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "engine/services/hash.h"
#include "game/soccer/online/protocol.h"
#include "tools/gameserver/game_server.h"
#include "tools/gameserver/user_store.h"

using nlohmann::json;

namespace {

struct Asker {
  std::string id, device, token;
};

// A server on a database of `users` rows, a new player and one in the middle of the table.
struct FilledServer {
  std::filesystem::path dir;
  std::unique_ptr<gameserver::GameServer> server;
  Asker newcomer, midTable;

  ~FilledServer() {
    server.reset();
    std::filesystem::remove_all(dir);
  }
};

bool fill(const std::string& path, int users) {
  {
    gameserver::UserStore store;  // the tables and the house players
    std::string error;
    if (!store.open(path, error)) return false;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT INTO users(username, score, win, loss) VALUES(?, ?, ?, ?)", -1, &st, nullptr);
  std::mt19937 random(32);
  sqlite3_stmt* count = nullptr;
  sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM users", -1, &count, nullptr);
  int have = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : 0;
  sqlite3_finalize(count);
  for (int i = have; i < users - 1; ++i) {
    std::string name = "Filler" + std::to_string(i);
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, static_cast<int>(random() % 5000));
    sqlite3_bind_int(st, 3, static_cast<int>(random() % 100));
    sqlite3_bind_int(st, 4, static_cast<int>(random() % 100));
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  bool ok = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

json get(int port, const std::string& path) {
  httplib::Client c("127.0.0.1", port);
  c.set_url_encode(false);
  auto r = c.Get(path.c_str());
  return r ? json::parse(r->body, nullptr, false) : json();
}

std::optional<Asker> registerAsker(int port, const std::string& device, const std::string& name) {
  Asker a{"", device, ""};
  std::string deviceToken = eng::md5Hex(device);
  get(port, game::soccer::actionUrl("", "openGame", {device}, deviceToken));
  json saved = get(port, game::soccer::actionUrl("", "saveName", {name}, deviceToken));
  if (!saved["user_id"].is_number()) return std::nullopt;
  a.id = std::to_string(saved["user_id"].get<int64_t>());
  a.token = eng::md5Hex(a.id + "_" + device);
  if (get(port, game::soccer::actionUrl("", "openGame", {a.id + "_" + device}, a.token)).value("status", 0) != 1)
    return std::nullopt;
  return a;
}

// One filled server per size, kept for every action of that size.
FilledServer* filled(int users) {
  static std::map<int, std::unique_ptr<FilledServer>> servers;
  auto& f = servers[users];
  if (f) return f.get();
  f = std::make_unique<FilledServer>();
  f->dir = std::filesystem::temp_directory_path() / ("gameserver_bench." + std::to_string(getpid()) + "." + std::to_string(users));
  std::filesystem::create_directories(f->dir);
  std::string path = (f->dir / "gameserver.db").string();
  if (!fill(path, users)) return nullptr;
  gameserver::ServerOptions o;
  o.port = 0;
  o.db = path;
  o.requestsASecond = 1000000;  // the bench asks as fast as the server answers
  f->server = std::make_unique<gameserver::GameServer>(o);
  std::string error;
  if (!f->server->start(error)) return nullptr;
  int port = f->server->port();
  auto newcomer = registerAsker(port, "555123", "BenchNewcomer");
  auto midTable = registerAsker(port, "555124", "BenchMidTable");
  if (!newcomer || !midTable) return nullptr;
  f->newcomer = *newcomer;
  f->midTable = *midTable;
  // Half the random scores are above 2500; the server sees the change as another connection's.
  sqlite3* db = nullptr;
  sqlite3_open(path.c_str(), &db);
  std::string raise = "UPDATE users SET score = 2500 WHERE id = " + f->midTable.id;
  bool raised = sqlite3_exec(db, raise.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  // The first request after the fill reads the table in from the disk; the bench times the
  // ones after it.
  get(port, game::soccer::actionUrl("", "getBoard", {f->newcomer.id, "1"}, f->newcomer.token));
  return raised ? f.get() : nullptr;
}

enum class Read { Board, BoardMiddle, MyInfo, MyInfoMidTable, Users2, Users };

void BM_Read(benchmark::State& state, Read what) {
  FilledServer* f = filled(static_cast<int>(state.range(0)));
  if (!f) {
    state.SkipWithError("could not fill the database");
    return;
  }
  const Asker& a = what == Read::MyInfoMidTable ? f->midTable : f->newcomer;
  std::string url;
  switch (what) {
    case Read::Board: url = game::soccer::actionUrl("", "getBoard", {a.id, "500"}, a.token); break;
    case Read::BoardMiddle: {  // the page furthest from both ends of the ranking
      std::string page = std::to_string(state.range(0) / 20);
      url = game::soccer::actionUrl("", "getBoard", {a.id, page}, a.token);
      break;
    }
    case Read::MyInfo:
    case Read::MyInfoMidTable: url = game::soccer::actionUrl("", "getMyInfo", {a.id, a.device}, a.token); break;
    case Read::Users2: url = game::soccer::actionUrl("", "getUsers2", {a.id, "200"}, a.token); break;
    case Read::Users: url = game::soccer::actionUrl("", "getUsers", {}, a.token); break;
  }
  for (auto _ : state) {
    json reply = get(f->server->port(), url);
    if (!reply.is_object() || reply.value("status", 0) != 1) {
      state.SkipWithError("the server refused the request");
      return;
    }
  }
}

// Three runs each, of which the median counts: on a busy machine a new connection now and
// then waits a second for the kernel to retry it, and one such wait should not be the figure.
#define READ_BENCH(name, what)                                                                          \
  BENCHMARK_CAPTURE(BM_Read, name, what)->Arg(10000)->Arg(100000)->Arg(1000000)->UseRealTime()          \
      ->MinTime(0.3)->Repetitions(3)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)
READ_BENCH(getBoard_page500, Read::Board);
READ_BENCH(getBoard_middlePage, Read::BoardMiddle);
READ_BENCH(getMyInfo, Read::MyInfo);
READ_BENCH(getMyInfo_midTable, Read::MyInfoMidTable);
READ_BENCH(getUsers2, Read::Users2);
READ_BENCH(getUsers, Read::Users);

}  // namespace

BENCHMARK_MAIN();

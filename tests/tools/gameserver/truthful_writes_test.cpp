// Writes that cannot be made are answered as failures and leave nothing behind: another
// connection holding the write lock, a full disk, and the server killed under a write load,
// after which every booked result is whole and every acknowledged one is there.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "tests/tools/gameserver/second_connection.h"
#include "tests/tools/gameserver/server_fixture.h"

using nlohmann::json;
using namespace std::chrono_literals;
using gameserver_test::Db;
using gameserver_test::GameServerTest;

namespace {

// Puts a game server where a write cannot finish and compares its replies with what is stored
// afterwards. The first two tests register a player, open a match with start, then call report and
// start again while a lock or a size limit stands in the way; once it is gone, the first match
// must still take its result. The third runs the server in a child process, loads it from several
// threads, and kills and restarts it on the same file in rounds. A second SQLite connection, Db,
// checks the tables without going through the server.
class TruthfulWrites : public GameServerTest {
 protected:
  // The server on a file whose write lock a test may take, waiting little for it.
  std::string startOnFile() {
    std::string db = dir.str() + "/users.db";
    gameserver::ServerOptions o = testOptions(db);
    // Keeps each refused write short, since the server gives up on a held lock after this wait.
    o.busyMs = 100;
    startServer(o);
    return db;
  }
  std::string opponentOf(const Player& p) {
    return std::to_string(act("getUsers", {}, p.token)["users"][0][0].get<int64_t>());
  }
  json start(const Player& p, const std::string& opp) { return act("startGame", {p.id, opp, p.device}, p.token); }
  // Both pairs put the reporting player first, so the default goals are a 5 to 0 win, worth 25
  // points.
  json report(const Player& p, const std::string& opp, const char* goals = "5,0") {
    return act("gameData", {game::soccer::pairValue(p.id, opp), goals, p.device}, p.token);
  }
};

TEST_F(TruthfulWrites, AHeldWriteLockIsAnsweredBusyAndStoresNothing) {
  std::string path = startOnFile();
  Player p = registered("910001", "Locked");
  std::string opp = opponentOf(p);
  ASSERT_EQ(start(p, opp)["status"], 1);
  Db other(path);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first write,
  // and the server's writes would go through.
  other.exec("BEGIN IMMEDIATE");
  json result = report(p, opp);
  EXPECT_EQ(result["status"], 0);
  EXPECT_EQ(result["code"], "busy");
  json second = start(p, opp);
  EXPECT_EQ(second["code"], "busy") << second.dump();
  EXPECT_EQ(myInfo(p)["score"], 100) << "reads go on while the lock is held";
  other.exec("COMMIT");

  EXPECT_EQ(myInfo(p)["win"], 0) << "the refused result booked nothing";
  EXPECT_EQ(other.number("SELECT COUNT(*) FROM matches"), 1) << "the refused start opened nothing";
  EXPECT_EQ(report(p, opp)["status"], 1) << "the first match is still open for its result";
  EXPECT_EQ(myInfo(p)["score"], 125);
}

TEST_F(TruthfulWrites, AFullDiskIsADatabaseErrorAndStoresNothing) {
  std::string path = startOnFile();
  Player p = registered("920001", "Crowded");
  std::string opp = opponentOf(p);
  ASSERT_EQ(start(p, opp)["status"], 1);

  // No file of this process may grow past one byte: every database write fails as on a full disk.
  struct FileSizeLimit {
    rlimit before{};
    // SIGXFSZ would end the process at the first oversized write; ignored, the write returns an
    // error that the server can answer.
    FileSizeLimit() {
      ::signal(SIGXFSZ, SIG_IGN);
      ::getrlimit(RLIMIT_FSIZE, &before);
      rlimit tiny = before;
      // Only the soft limit drops. The hard limit keeps its old value, so the destructor can raise
      // the soft one again without privileges.
      tiny.rlim_cur = 1;
      ::setrlimit(RLIMIT_FSIZE, &tiny);
    }
    ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &before); }
  };
  {
    FileSizeLimit full;
    for (json reply : {report(p, opp), start(p, opp), act("saveName", {"Later"}, eng::md5Hex("920002"))}) {
      EXPECT_EQ(reply["status"], 0) << reply.dump();
      EXPECT_NE(reply["code"], nullptr) << reply.dump();
    }
    EXPECT_EQ(report(p, opp)["code"], "database error");
  }
  startServer(testOptions(path));
  json info = myInfo(p);
  EXPECT_EQ(info["win"], 0);
  EXPECT_EQ(info["score"], 100);
  Db db(path);
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM matches"), 1);
  EXPECT_EQ(report(p, opp)["status"], 1) << "the match opened before the disk filled is still open";
}

// The server in a child process, killed with SIGKILL while writers book results.
TEST_F(TruthfulWrites, KilledUnderWritesEveryBookedResultIsWholeAndNoneAcknowledgedIsLost) {
  server.reset();  // a fork copies only the thread that makes it
  const std::string path = dir.str() + "/killed.db";
  gameserver::ServerOptions o = testOptions(path);
  o.resultsADay = 1000000;
  o.identityAttemptsAMinute = 1000000;
  // Returns the child's port, or 0 when the pipe or the server's start failed. Callers check it
  // before they call kill, because after a failed pipe pid is still 0, and a signal to 0 goes to
  // the whole process group, the test included.
  auto spawn = [&](pid_t& pid) {
    int out[2];
    if (::pipe(out) != 0) return 0;
    pid = ::fork();
    if (pid == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
      ::close(out[0]);
      gameserver::GameServer child(o);
      std::string error;
      int port = child.start(error) ? child.port() : 0;
      [[maybe_unused]] ssize_t sent = ::write(out[1], &port, sizeof port);
      for (;;) ::pause();
    }
    ::close(out[1]);
    int port = 0;
    // The parent has closed its own writing end, so a child that dies early gives a short read and
    // not an endless wait.
    if (::read(out[0], &port, sizeof port) != sizeof port) port = 0;
    ::close(out[0]);
    return port;
  };
  // Waits until the child is gone, and its file locks with it, before anything reopens the
  // database.
  auto kill = [](pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
  };

  constexpr int kWriters = 4;
  std::vector<Player> players;
  std::vector<std::string> opponents;
  {
    pid_t pid = 0;
    int port = spawn(pid);
    ASSERT_GT(port, 0);
    client = std::make_unique<httplib::Client>("127.0.0.1", port);
    client->set_url_encode(false);
    for (int i = 0; i < kWriters; ++i) players.push_back(registered(std::to_string(930001 + i), "Killed" + std::to_string(i)));
    json users = act("getUsers", {}, players[0].token)["users"];
    for (const json& u : users) {
      std::string id = std::to_string(u[0].get<int64_t>());
      // The draw leaves out player 0 alone; the other writers are filtered here, so under the load
      // writers only win and opponents only lose.
      if (std::none_of(players.begin(), players.end(), [&](const Player& p) { return p.id == id; })) opponents.push_back(id);
    }
    kill(pid);
  }
  ASSERT_FALSE(opponents.empty());
  {
    Db db(path);
    db.exec("CREATE TABLE before AS SELECT id, score, win, loss FROM users");
  }

  std::vector<long> acknowledged(kWriters, 0), unsure(kWriters, 0);
  std::mt19937 random(7);
  for (int round = 0; round < 6; ++round) {
    pid_t pid = 0;
    int port = spawn(pid);
    ASSERT_GT(port, 0) << round;
    std::atomic<bool> killed{false};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
      writers.emplace_back([&, w] {
        httplib::Client c("127.0.0.1", port);
        c.set_url_encode(false);
        c.set_read_timeout(5, 0);
        const Player& p = players[static_cast<size_t>(w)];
        for (size_t n = static_cast<size_t>(w); !killed; ++n) {
          const std::string& opp = opponents[n % opponents.size()];
          auto s = c.Get(game::soccer::actionUrl("", "startGame", {p.id, opp, p.device}, p.token).c_str());
          if (!s) break;
          auto r = c.Get(game::soccer::actionUrl("", "gameData", {game::soccer::pairValue(p.id, opp), "1,0", p.device},
                                                 p.token)
                             .c_str());
          // Without a reply the result may or may not have been stored. The writer stops here, so
          // a round adds at most one such result for each writer.
          if (!r) {
            ++unsure[static_cast<size_t>(w)];
            break;
          }
          if (json::parse(r->body, nullptr, false).value("status", 0) == 1) ++acknowledged[static_cast<size_t>(w)];
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150 + random() % 250));
    // The kill comes before the flag: set first, the flag could let the writers finish and leave
    // nothing in flight to interrupt.
    kill(pid);
    killed = true;
    for (std::thread& t : writers) t.join();
  }

  Db db(path);
  // Every user's wins, losses and points follow from the booked results, over the whole table.
  const std::string won =
      "(SELECT COUNT(*) FROM matches m WHERE m.counted = 1 AND ((m.user_id = u.id AND m.own_goals > m.other_goals)"
      " OR (m.other_user = u.id AND m.other_goals > m.own_goals)))";
  const std::string lost =
      "(SELECT COUNT(*) FROM matches m WHERE m.counted = 1 AND ((m.user_id = u.id AND m.own_goals < m.other_goals)"
      " OR (m.other_user = u.id AND m.other_goals < m.own_goals)))";
  // A writer at 100 with 3 wins must stand at 175, an opponent at 100 with 5 losses at max(0, 100
  // - 125) = 0. Clamping the total once equals clamping after each result, since nobody both wins
  // and loses under this load.
  EXPECT_EQ(db.number("SELECT COUNT(*) FROM users u JOIN before b ON b.id = u.id WHERE u.win != b.win + " + won +
                      " OR u.loss != b.loss + " + lost + " OR u.score != max(0, b.score + 25 * " + won + " - 25 * " +
                      lost + ")"),
            0);
  EXPECT_GT(db.number("SELECT COUNT(*) FROM matches WHERE counted = 1"), 0) << "the load booked something";
  for (int w = 0; w < kWriters; ++w) {
    const Player& p = players[static_cast<size_t>(w)];
    int64_t booked = db.number("SELECT COUNT(*) FROM matches WHERE counted = 1 AND user_id = " + p.id);
    EXPECT_GE(booked, acknowledged[static_cast<size_t>(w)]) << "acknowledged results are all there";
    // A refused result is in neither tally, so one that was booked all the same would break this
    // bound.
    EXPECT_LE(booked, acknowledged[static_cast<size_t>(w)] + unsure[static_cast<size_t>(w)]) << "and no others";
  }
}

}  // namespace

// The user store's ranked reads against the plain queries they replaced, on a table full of
// ties: the board pages, the rank and the opponent draw give the same rows in the same order;
// their plans walk indexes instead of the whole table; an older database gets the indexes
// and keeps its rows; the kept user count follows every change.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "tests/fixtures/engine_fixture.h"
#include "tests/tools/gameserver/second_connection.h"
#include "tools/gameserver/user_store.h"

namespace {

using gameserver_test::Db;


// The queries the store ran before its indexes, the reference for every reply.
constexpr const char* kOldPage = "SELECT id FROM users ORDER BY score DESC, win DESC, id ASC LIMIT ? OFFSET ?";
constexpr const char* kOldPosition =
    "SELECT COUNT(*) + 1 FROM users u, users me WHERE me.id = ? AND (u.score > me.score OR"
    " (u.score = me.score AND (u.win > me.win OR (u.win = me.win AND u.id < me.id))))";
constexpr const char* kOldDraw =
    "SELECT id FROM users WHERE id != ? ORDER BY abs(score - ?) > ?, abs(score - ?), id LIMIT ?";

std::vector<int64_t> idsOf(const std::vector<gameserver::User>& users) {
  std::vector<int64_t> out;
  for (const gameserver::User& u : users) out.push_back(u.id);
  return out;
}

// Rows in id order, so a later account ties with an earlier one.
struct Row {
  const char* name;
  int score, win;
};
constexpr Row kTies[] = {
    {"Top", 4999, 10},       {"TopTwin", 4999, 10},  // equal score and wins: the older first
    {"TopMoreWins", 4999, 50},                       // newer, but more wins: ahead of both
    {"Up110a", 110, 5},      {"Down90a", 90, 5},     // as far above 100 as below: by id across both
    {"At100a", 100, 7},      {"At100b", 100, 7},      {"At100c", 100, 3},
    {"Up110b", 110, 5},      {"Down90b", 90, 9},
    {"Low", 0, 0},           {"LowTwin", 0, 0},       {"LowWins", 0, 4},  // the bottom end
    {"Page1", 300, 2},       {"Page2", 300, 2},       {"Page3", 300, 2},  // one tie across page ends
    {"Page4", 300, 2},       {"Page5", 300, 2},       {"Page6", 300, 1},
    {"Step1", 301, 0},       {"Step2", 299, 9},       {"Step3", 4998, 99},
    {"Near0", 1, 0},         {"Near4999", 4999, 0},   {"Gap", 2500, 3},
};

class UserStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(store.open(path, error)) << error;
    db.exec("DELETE FROM users");  // no house players: only the ties
    for (const Row& r : kTies)
      db.exec(std::string("INSERT INTO users(username, score, win, loss) VALUES('") + r.name + "', " +
              std::to_string(r.score) + ", " + std::to_string(r.win) + ", 0)");
    for (const std::string& id : db.rows("SELECT id FROM users ORDER BY id")) ids.push_back(std::stoll(id));
  }

  fixtures::TempDir dir;
  std::string path = dir.str() + "/gameserver.db";
  gameserver::UserStore store;
  Db db{path};
  std::vector<int64_t> ids;
};

TEST_F(UserStoreTest, BoardPagesMatchTheOldOrderAtEveryOffset) {
  const int count = static_cast<int>(ids.size());
  ASSERT_EQ(store.userCount(), count);
  for (int limit : {1, 4, 10}) {
    for (int offset = 0; offset <= count + 2; ++offset) {
      EXPECT_EQ(idsOf(store.ranked(offset, limit)), db.ids(kOldPage, {limit, offset}))
          << "offset " << offset << ", limit " << limit;
    }
  }
}

TEST_F(UserStoreTest, EveryRankMatchesTheOldCount) {
  // The table is small enough that each side gets counted for some player.
  for (int64_t id : ids) EXPECT_EQ(std::to_string(store.position(id)), db.rows(kOldPosition, {id})[0]) << "id " << id;
  EXPECT_EQ(store.position(999999), 1) << "an unknown id, as before";

  // After a result moves two players and a newer account ties an older one.
  db.exec("UPDATE users SET score = 300, win = 2 WHERE username = 'Top'");
  db.exec("UPDATE users SET score = 0 WHERE username = 'Gap'");
  for (int64_t id : ids) EXPECT_EQ(std::to_string(store.position(id)), db.rows(kOldPosition, {id})[0]) << "id " << id;
}

TEST_F(UserStoreTest, TheOpponentDrawMatchesTheOldOrder) {
  const int64_t count = static_cast<int64_t>(ids.size());
  // Each player drawing for themselves, with the panel's limits and more than the table holds.
  for (int64_t id : ids) {
    int64_t score = std::stoll(db.rows("SELECT score FROM users WHERE id = ?", {id})[0]);
    for (int64_t limit : {int64_t{3}, int64_t{30}, count + 5}) {
      for (int64_t scoreLimit : {int64_t{0}, int64_t{200}}) {
        EXPECT_EQ(idsOf(store.candidates(id, static_cast<int>(score), static_cast<int>(scoreLimit), static_cast<int>(limit))),
                  db.ids(kOldDraw, {id, score, scoreLimit, score, limit}))
            << "self " << id << " at " << score << ", limit " << limit << ", score limit " << scoreLimit;
      }
    }
  }
  // No player of one's own, at scores on, between and beyond the stored ones.
  for (int64_t score : {int64_t{0}, int64_t{95}, int64_t{100}, int64_t{2000}, int64_t{4999}, int64_t{100000}}) {
    EXPECT_EQ(idsOf(store.candidates(std::nullopt, static_cast<int>(score), 200, 30)),
              db.ids(kOldDraw, {-1, score, 200, score, 30}))
        << "no self, at " << score;
  }
}

TEST_F(UserStoreTest, ReadPlansWalkIndexesWithoutSortingOrScanningTheTable) {
  for (const auto& [name, sql] : gameserver::UserStore::readStatements()) {
    std::vector<std::string> plan = db.rows("EXPLAIN QUERY PLAN " + sql);
    ASSERT_FALSE(plan.empty()) << name;
    for (const std::string& step : plan) {
      std::string detail = step.substr(step.rfind('|') + 1);
      EXPECT_EQ(detail.find("TEMP B-TREE"), std::string::npos) << name << ": " << detail;
      bool scansUsers = detail.starts_with("SCAN users") || detail.starts_with("SCAN me");
      EXPECT_TRUE(!scansUsers || detail.find("INDEX") != std::string::npos) << name << ": " << detail;
    }
  }
}

TEST_F(UserStoreTest, TheUserCountFollowsEveryChange) {
  auto expectCount = [&](const char* after) {
    EXPECT_EQ(store.userCount(), std::stoi(db.rows("SELECT COUNT(*) FROM users")[0])) << after;
  };
  expectCount("the start");
  std::string code;
  ASSERT_TRUE(store.registerName("400001", "Newcomer", code)) << code;
  expectCount("a registration here");
  EXPECT_FALSE(store.registerName("400002", "newcomer", code));
  expectCount("a refused registration");
  EXPECT_FALSE(store.registerName("400001", "Renamed", code)) << "a device registers once";
  expectCount("a refused rename");
  db.exec("INSERT INTO users(username, score) VALUES('Elsewhere', 10)");
  expectCount("a row added by another connection");
  db.exec("DELETE FROM users WHERE username IN ('Top', 'Low')");
  expectCount("rows removed by another connection");
}

TEST_F(UserStoreTest, DeviceRowsThatNeverRegisteredGoAfterAWeekUnseen) {
  const double now = 1.8e9, week = gameserver::UserStore::kDeviceRowDays * 86400;
  struct Device {
    const char* id;
    double seen;   // seconds before now
    bool registers;
    bool kept;
  };
  const Device devices[] = {
      {"500001", week + 60, false, false},  // opened once, long ago, never registered
      {"500002", week - 60, false, true},   // seen within the week
      {"500003", week + 60, true, true},    // registered: its user needs the device
  };
  for (const Device& d : devices) {
    store.saveToken(std::string("hash") + d.id, {d.id, d.id, std::nullopt}, now - d.seen);
    std::string code;
    if (d.registers) {
      ASSERT_TRUE(store.registerName(d.id, std::string("Player") + d.id, code)) << code;
    }
  }
  EXPECT_EQ(store.pruneDevices(now - week), 1);
  for (const Device& d : devices) EXPECT_EQ(store.token(std::string("hash") + d.id).has_value(), d.kept) << d.id;
}

TEST(UserStoreMigration, AnOlderDatabaseGetsTheIndexesAndKeepsEveryRow) {
  fixtures::TempDir dir;
  const std::string path = dir.str() + "/gameserver.db";
  std::vector<std::string> before;
  {
    Db old(path);
    old.exec(
        "CREATE TABLE users(id INTEGER PRIMARY KEY, username TEXT NOT NULL COLLATE NOCASE UNIQUE,"
        " device TEXT UNIQUE, score INTEGER NOT NULL, win INTEGER NOT NULL DEFAULT 0, loss INTEGER NOT NULL DEFAULT 0,"
        " penalty_due INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE tokens(hash TEXT PRIMARY KEY, identity TEXT NOT NULL, device TEXT NOT NULL, user_id INTEGER);"
        "CREATE TABLE matches(id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL, other_user INTEGER NOT NULL,"
        " open INTEGER NOT NULL DEFAULT 1);"
        "CREATE TABLE league(code TEXT PRIMARY KEY, points INTEGER NOT NULL DEFAULT 0);"
        "CREATE TABLE sessions(id TEXT PRIMARY KEY, used INTEGER NOT NULL DEFAULT 0);");
    old.exec(
        "INSERT INTO users(id, username, device, score, win, loss, penalty_due) VALUES"
        " (3, 'Third', '100003', 140, 4, 1, 0), (7, 'Seventh', NULL, 140, 4, 2, 1), (9, 'Ninth', '100009', 90, 0, 5, 0);"
        "INSERT INTO tokens VALUES('abc', '3_100003', '100003', 3);"
        "INSERT INTO matches(user_id, other_user) VALUES(3, 9);");
    before = old.rows("SELECT * FROM users ORDER BY id");
  }
  gameserver::UserStore store;
  std::string error;
  ASSERT_TRUE(store.open(path, error)) << error;
  Db db(path);
  EXPECT_EQ(db.rows("SELECT * FROM users ORDER BY id"), before) << "no row changed, no house player added";
  EXPECT_EQ(db.rows("SELECT identity FROM tokens"), std::vector<std::string>{"3_100003"});
  EXPECT_EQ(db.rows("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'users' AND sql IS NOT NULL"
                    " ORDER BY name"),
            (std::vector<std::string>{"users_rank", "users_score_down", "users_score_up"}));
  EXPECT_EQ(idsOf(store.ranked(0, 10)), (std::vector<int64_t>{3, 7, 9}));
  EXPECT_EQ(store.position(7), 2);
  EXPECT_EQ(store.userCount(), 3);
}

}  // namespace

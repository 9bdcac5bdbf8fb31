#include "tools/gameserver/user_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "tools/gameserver/names.h"
#include "tools/gameserver/world_cup.h"

namespace gameserver {

namespace {

// The reply's code for a failed step: the lock held past the wait, or anything else.
[[noreturn]] void fail(int rc) {
  int primary = rc & 0xff;
  throw StoreError(primary == SQLITE_BUSY || primary == SQLITE_LOCKED ? "busy" : "database error");
}

// One prepared statement with its values bound in order: its own, or one the store keeps
// prepared, which is left reset for its next use. Every step is checked.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    int rc = sqlite3_prepare_v2(db, sql, -1, &st_, nullptr);
    if (rc != SQLITE_OK) fail(rc);
  }
  explicit Statement(sqlite3_stmt* kept) : st_(kept), owned_(false) {}
  ~Statement() {
    if (owned_) {
      sqlite3_finalize(st_);
    } else if (st_) {
      sqlite3_reset(st_);
      sqlite3_clear_bindings(st_);
    }
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& bind(int64_t v) {
    sqlite3_bind_int64(st_, ++at_, v);
    return *this;
  }
  Statement& bind(const std::string& v) {
    sqlite3_bind_text(st_, ++at_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(double v) {
    sqlite3_bind_double(st_, ++at_, v);
    return *this;
  }
  Statement& bindNull() {
    sqlite3_bind_null(st_, ++at_);
    return *this;
  }
  // Ready to run again with new values.
  Statement& reset() {
    sqlite3_reset(st_);
    at_ = 0;
    return *this;
  }
  // True while a row is ready, false at the end.
  bool row() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fail(rc);
    return false;
  }
  // Runs a statement that returns no rows.
  void run() { row(); }
  // Runs an insert: false when a constraint refused the row.
  bool insert() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_DONE) return true;
    if ((rc & 0xff) == SQLITE_CONSTRAINT) return false;
    fail(rc);
  }
  int64_t integer(int col) const { return sqlite3_column_int64(st_, col); }
  double real(int col) const { return sqlite3_column_double(st_, col); }
  bool isNull(int col) const { return sqlite3_column_type(st_, col) == SQLITE_NULL; }
  std::string text(int col) const {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, col))) : std::string();
  }

 private:
  sqlite3_stmt* st_ = nullptr;
  bool owned_ = true;
  int at_ = 0;
};

constexpr const char* kUserColumns = "id, username, COALESCE(device, ''), score, win, loss, penalty_due";

User userFrom(const Statement& s) {
  return {s.integer(0), s.text(1), s.text(2), static_cast<int>(s.integer(3)), static_cast<int>(s.integer(4)),
          static_cast<int>(s.integer(5)), s.integer(6) != 0};
}

std::string userQuery(const char* tail) { return std::string("SELECT ") + kUserColumns + " FROM users " + tail; }

// The orders the read actions walk, so none reads or sorts the whole table: the ranking (best
// first, the older account first on a tie), and the scores up and down from a player's own,
// each the older account first. A database from before them gets them at start.
constexpr const char* kIndexes =
    "CREATE INDEX IF NOT EXISTS users_rank ON users(score DESC, win DESC, id);"
    "CREATE INDEX IF NOT EXISTS users_score_up ON users(score, id);"
    "CREATE INDEX IF NOT EXISTS users_score_down ON users(score DESC, id);";

struct ReadStatements {
  // A page's ids walk the ranking index alone, which is twice as fast as taking each row
  // along; the rows come after by id. Worst first for the pages nearer the end.
  std::string rankedPage = "SELECT id FROM users ORDER BY score DESC, win DESC, id ASC LIMIT ? OFFSET ?";
  std::string rankedFromEnd = "SELECT id FROM users ORDER BY score ASC, win ASC, id DESC LIMIT ? OFFSET ?";
  // The players ranked ahead of one: a higher score, the same score and more wins, the same
  // of both and an older account; three ranges of the ranking. Those behind are the same
  // the other way; the rank counts the shorter side. The long range is counted on the index
  // that runs from the score to its end, which needs no end test on each row.
  std::string ahead =
      "SELECT (SELECT COUNT(*) FROM users INDEXED BY users_score_up WHERE score > me.score)"
      " + (SELECT COUNT(*) FROM users WHERE score = me.score AND win > me.win)"
      " + (SELECT COUNT(*) FROM users WHERE score = me.score AND win = me.win AND id < me.id)"
      " FROM users me WHERE me.id = ?";
  std::string behind =
      "SELECT (SELECT COUNT(*) FROM users INDEXED BY users_score_down WHERE score < me.score)"
      " + (SELECT COUNT(*) FROM users WHERE score = me.score AND win < me.win)"
      " + (SELECT COUNT(*) FROM users WHERE score = me.score AND win = me.win AND id > me.id)"
      " FROM users me WHERE me.id = ?";
  // Players spread over the table, to tell which side of a score is the shorter.
  std::string idRange = "SELECT (SELECT min(id) FROM users), (SELECT max(id) FROM users)";
  std::string scoreFrom = "SELECT score FROM users WHERE id >= ? ORDER BY id LIMIT 1";
  // Each side of a score, nearest first; merged they are every other player nearest first.
  std::string atOrAbove = userQuery("WHERE score >= ? AND id != ? ORDER BY score ASC, id ASC LIMIT ?");
  std::string below = userQuery("WHERE score < ? AND id != ? ORDER BY score DESC, id ASC LIMIT ?");
  std::string byId = userQuery("WHERE id = ?");
  // A read of several statements sees one state of the table.
  std::string beginRead = "SAVEPOINT read", endRead = "RELEASE read";
  std::string dataVersion = "PRAGMA data_version";
};
const ReadStatements& readSql() {
  static const ReadStatements statements;
  return statements;
}

std::optional<User> nextUser(Statement& s) { return s.row() ? std::optional<User>(userFrom(s)) : std::nullopt; }

constexpr std::array<const char*, 8> kHouseFirst = {"Swift", "Lucky", "Brave", "Sly", "Jolly", "Mighty", "Quiet", "Wild"};
constexpr std::array<const char*, 5> kHouseSecond = {"Otter", "Falcon", "Badger", "Heron", "Lynx"};

constexpr double kDay = 86400;
double dayStart(double now) { return std::floor(now / kDay) * kDay; }

}  // namespace

UserStore::UserStore() : names_(std::make_unique<NameRules>()) {}

UserStore::~UserStore() {
  for (auto& [sql, st] : kept_) sqlite3_finalize(st);
  if (db_) sqlite3_close(db_);
}

sqlite3_stmt* UserStore::kept(const std::string& sql) {
  sqlite3_stmt*& st = kept_[&sql];
  if (!st) {
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
    if (rc != SQLITE_OK) {
      kept_.erase(&sql);
      fail(rc);
    }
  }
  return st;
}

bool UserStore::tryExec(const char* sql, std::string* error) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
  sqlite3_free(msg);
  return rc == SQLITE_OK;
}

void UserStore::exec(const char* sql) {
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) fail(rc);
}

UserStore::Transaction::Transaction(UserStore& store) : store_(store) {
  store_.exec(store_.role_ == Role::Writer ? "BEGIN IMMEDIATE" : "BEGIN");
}

UserStore::Transaction::~Transaction() {
  if (open_) rollback();
}

void UserStore::Transaction::commit() {
  open_ = false;
  int rc = sqlite3_exec(store_.db_, "COMMIT", nullptr, nullptr, nullptr);
  if (rc == SQLITE_OK) return;
  // A failed commit may leave the transaction open: it is taken back whole.
  rollback();
  fail(rc);
}

void UserStore::Transaction::rollback() {
  open_ = false;
  if (!sqlite3_get_autocommit(store_.db_)) sqlite3_exec(store_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
  store_.userCount_.reset();  // a count taken inside may hold rows taken back
}

bool UserStore::open(const std::string& path, std::string& error, Role role, int busyMs) {
  role_ = role;
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    error = "cannot open the database '" + path + "': " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
  }
  sqlite3_busy_timeout(db_, busyMs);
  tryExec("PRAGMA cache_size=-65536;");  // room for the ranking indexes of a large table
  // Rows added or removed here drop the kept user count.
  sqlite3_update_hook(
      db_,
      [](void* self, int op, const char*, const char* table, sqlite3_int64) {
        if (op != SQLITE_UPDATE && std::string_view(table) == "users") static_cast<UserStore*>(self)->userCount_.reset();
      },
      this);
  if (role == Role::Reader) {
    tryExec("PRAGMA query_only=1;");
    return true;
  }
  static constexpr const char* kSchema =
      "CREATE TABLE IF NOT EXISTS users(id INTEGER PRIMARY KEY, username TEXT NOT NULL COLLATE NOCASE UNIQUE,"
      " device TEXT UNIQUE, score INTEGER NOT NULL, win INTEGER NOT NULL DEFAULT 0, loss INTEGER NOT NULL DEFAULT 0,"
      " penalty_due INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE IF NOT EXISTS tokens(hash TEXT PRIMARY KEY, identity TEXT NOT NULL, device TEXT NOT NULL,"
      " user_id INTEGER);"
      "CREATE TABLE IF NOT EXISTS matches(id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL,"
      " other_user INTEGER NOT NULL, open INTEGER NOT NULL DEFAULT 1);"
      "CREATE INDEX IF NOT EXISTS matches_pair ON matches(user_id, other_user);"
      "CREATE TABLE IF NOT EXISTS league(code TEXT PRIMARY KEY, points INTEGER NOT NULL DEFAULT 0);"
      "CREATE TABLE IF NOT EXISTS sessions(id TEXT PRIMARY KEY, used INTEGER NOT NULL DEFAULT 0);"
      // The look-alike key of each name, beside the users so their rows stay as they were.
      // A row counts only while its user still bears its name (rows may be removed by other means).
      "CREATE TABLE IF NOT EXISTS name_keys(user_id INTEGER PRIMARY KEY, username TEXT NOT NULL,"
      " look_alike TEXT NOT NULL);"
      "CREATE INDEX IF NOT EXISTS name_keys_look_alike ON name_keys(look_alike);";
  std::string why;
  if (!tryExec("PRAGMA journal_mode=WAL;", &why)) {
    error = "cannot use the database '" + path + "': " + why;
    return false;
  }
  if (!tryExec(kSchema, &why) || !tryExec(kIndexes, &why)) {
    error = "cannot set up the database '" + path + "': " + why;
    return false;
  }
  // Columns later than the first tables; a database that has them already refuses them again.
  struct Column {
    const char* table;
    const char* column;
  };
  static constexpr Column kLater[] = {
      {"matches", "opened_at REAL NOT NULL DEFAULT 0"}, {"matches", "reported_at REAL"},
      {"matches", "own_goals INTEGER"},                  {"matches", "other_goals INTEGER"},
      {"matches", "counted INTEGER NOT NULL DEFAULT 0"}, {"tokens", "seen_at REAL NOT NULL DEFAULT 0"},
      {"sessions", "made_at REAL NOT NULL DEFAULT 0"},   {"sessions", "address TEXT"},
      {"sessions", "booked_at REAL"},                    {"sessions", "booked_by TEXT"},
  };
  for (const Column& c : kLater) tryExec((std::string("ALTER TABLE ") + c.table + " ADD COLUMN " + c.column).c_str());
  if (!tryExec("CREATE INDEX IF NOT EXISTS sessions_made ON sessions(address, made_at);"
               "CREATE INDEX IF NOT EXISTS sessions_booked ON sessions(booked_by, booked_at);",
               &why)) {
    error = "cannot set up the database '" + path + "': " + why;
    return false;
  }
  try {
    Transaction tx(*this);
    if (userCount() == 0) seedHousePlayers();
    seedLeague();
    keyNames();
    tx.commit();
  } catch (const StoreError& e) {
    error = "cannot set up the database '" + path + "': " + e.what();
    return false;
  }
  return true;
}

// Forty players without a device, so boards and rooms are full on a new server.
void UserStore::seedHousePlayers() {
  int n = 0;
  for (const char* second : kHouseSecond) {
    for (const char* first : kHouseFirst) {
      Statement s(db_, "INSERT INTO users(username, score, win, loss) VALUES(?, ?, ?, ?)");
      int wins = (n * 7) % 23, losses = (n * 5) % 17;
      s.bind(std::string(first) + second).bind(int64_t{40 + (n * 37) % 460}).bind(int64_t{wins}).bind(int64_t{losses});
      s.run();
      ++n;
    }
  }
}

void UserStore::seedLeague() {
  for (const Country& c : kCountries) {
    Statement s(db_, "INSERT OR IGNORE INTO league(code) VALUES(?)");
    s.bind(std::string(c.code)).run();
  }
}

// Names from before the look-alike keys, or written by other means, get theirs.
void UserStore::keyNames() {
  Statement missing(db_,
                    "SELECT id, username FROM users WHERE NOT EXISTS (SELECT 1 FROM name_keys k"
                    " WHERE k.user_id = users.id AND k.username = users.username)");
  Statement add(db_, "INSERT OR REPLACE INTO name_keys(user_id, username, look_alike) VALUES(?, ?, ?)");
  while (missing.row())
    add.reset().bind(missing.integer(0)).bind(missing.text(1)).bind(names_->lookAlikeKey(missing.text(1))).run();
}

void UserStore::saveToken(const std::string& hash, const Token& t, double now) {
  Statement s(db_, "INSERT OR REPLACE INTO tokens(hash, identity, device, user_id, seen_at) VALUES(?, ?, ?, ?, ?)");
  s.bind(hash).bind(t.identity).bind(t.device);
  if (t.userId) s.bind(*t.userId); else s.bindNull();
  s.bind(now).run();
}

std::optional<Token> UserStore::token(const std::string& hash) {
  Statement s(db_, "SELECT identity, device, user_id FROM tokens WHERE hash = ?");
  s.bind(hash);
  if (!s.row()) return std::nullopt;
  Token t{s.text(0), s.text(1), std::nullopt};
  if (!s.isNull(2)) t.userId = s.integer(2);
  return t;
}

int UserStore::pruneDevices(double before) {
  Statement s(db_,
              "DELETE FROM tokens WHERE user_id IS NULL AND seen_at < ? AND NOT EXISTS"
              " (SELECT 1 FROM users WHERE users.device = tokens.device)");
  s.bind(before).run();
  return sqlite3_changes(db_);
}

std::optional<User> UserStore::user(int64_t id) {
  Statement s(kept(readSql().byId));
  s.bind(id);
  if (!s.row()) return std::nullopt;
  return userFrom(s);
}

std::optional<User> UserStore::userOfDevice(const std::string& device) {
  Statement s(db_, userQuery("WHERE device = ?").c_str());
  s.bind(device);
  if (!s.row()) return std::nullopt;
  return userFrom(s);
}

std::optional<int64_t> UserStore::registerName(const std::string& device, const std::string& name, std::string& code) {
  std::string key = NameRules::acceptable(name) ? names_->lookAlikeKey(name) : std::string();
  if (key.empty()) {
    code = "bad name";
    return std::nullopt;
  }
  // A device registers once. The same name again is that registration repeated (its reply
  // was lost) and answers the same user; any other name is refused, so nobody renames a user.
  if (std::optional<User> mine = userOfDevice(device)) {
    if (mine->username == name) return mine->id;
    code = "already registered";
    return std::nullopt;
  }
  Statement alike(db_,
                  "SELECT 1 FROM name_keys k JOIN users u ON u.id = k.user_id AND u.username = k.username"
                  " WHERE k.look_alike = ?");
  if (alike.bind(key).row()) {
    code = "name taken";
    return std::nullopt;
  }
  Statement s(db_, "INSERT INTO users(username, device, score) VALUES(?, ?, ?)");
  if (!s.bind(name).bind(device).bind(int64_t{kStartScore}).insert()) {
    code = "name taken";
    return std::nullopt;
  }
  int64_t id = sqlite3_last_insert_rowid(db_);
  Statement keyed(db_, "INSERT OR REPLACE INTO name_keys(user_id, username, look_alike) VALUES(?, ?, ?)");
  keyed.bind(id).bind(name).bind(key).run();
  return id;
}

int UserStore::userCount() {
  Statement version(kept(readSql().dataVersion));
  int64_t now = version.row() ? version.integer(0) : -1;
  if (!userCount_ || now != userCountVersion_) {
    Statement s(db_, "SELECT COUNT(*) FROM users");
    if (!s.row()) return 0;
    userCount_ = static_cast<int>(s.integer(0));
    userCountVersion_ = now;
  }
  return *userCount_;
}

std::vector<User> UserStore::ranked(int offset, int limit) {
  std::vector<User> out;
  if (limit <= 0) return out;
  Statement(kept(readSql().beginRead)).run();  // the count and the rows from one state of the table
  int total = userCount();
  // A page walks the ranking from the nearer end; past the end there is nothing to walk.
  bool fromEnd = offset > total / 2;
  int end = std::min(total, offset + limit);
  std::vector<int64_t> ids;
  if (offset < total) {
    Statement s(kept(fromEnd ? readSql().rankedFromEnd : readSql().rankedPage));
    if (fromEnd) s.bind(int64_t{end - offset}).bind(int64_t{total - end});
    else s.bind(int64_t{limit}).bind(int64_t{offset});
    while (s.row()) ids.push_back(s.integer(0));
  }
  if (fromEnd) std::reverse(ids.begin(), ids.end());
  for (int64_t id : ids)
    if (std::optional<User> u = user(id)) out.push_back(std::move(*u));
  Statement(kept(readSql().endRead)).run();
  return out;
}

int UserStore::position(int64_t id) {
  Statement(kept(readSql().beginRead)).run();  // the player, the count and the side from one state
  int ahead = 0;  // nobody is ahead of an unknown id
  if (std::optional<User> me = user(id)) {
    int total = userCount();
    bool countAhead = aheadIsShorter(me->score);
    Statement s(kept(countAhead ? readSql().ahead : readSql().behind));
    s.bind(id);
    int counted = s.row() ? static_cast<int>(s.integer(0)) : 0;
    ahead = countAhead ? counted : total - 1 - counted;
  }
  Statement(kept(readSql().endRead)).run();
  return ahead + 1;
}

// A sample of players spread over the ids says which side of the score is the shorter one;
// a wrong guess costs time, never the answer.
bool UserStore::aheadIsShorter(int score) {
  constexpr int kProbes = 32;
  Statement range(kept(readSql().idRange));
  if (!range.row() || range.isNull(0)) return true;
  int64_t first = range.integer(0), span = range.integer(1) - first;
  int higher = 0, lower = 0;
  Statement probe(kept(readSql().scoreFrom));
  for (int i = 0; i < kProbes; ++i) {
    if (!probe.reset().bind(first + span * i / kProbes).row()) continue;
    higher += probe.integer(0) > score;
    lower += probe.integer(0) < score;
  }
  return higher <= lower;
}

std::vector<User> UserStore::candidates(std::optional<int64_t> self, int score, int, int limit) {
  Statement above(kept(readSql().atOrAbove)), below(kept(readSql().below));
  int64_t me = self.value_or(-1);
  above.bind(int64_t{score}).bind(me).bind(int64_t{limit});
  below.bind(int64_t{score}).bind(me).bind(int64_t{limit});
  std::optional<User> up = nextUser(above), down = nextUser(below);
  std::vector<User> out;
  while (static_cast<int>(out.size()) < limit && (up || down)) {
    // The nearer first; at the same distance the older account.
    bool takeUp = up && (!down || std::make_pair(up->score - score, up->id) < std::make_pair(score - down->score, down->id));
    out.push_back(std::move(takeUp ? *up : *down));
    if (takeUp) up = nextUser(above); else down = nextUser(below);
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> UserStore::readStatements() {
  const ReadStatements& q = readSql();
  return {{"board page", q.rankedPage}, {"board page from the end", q.rankedFromEnd}, {"ranks ahead", q.ahead},  {"ranks behind", q.behind},
          {"id range", q.idRange},       {"score from", q.scoreFrom}, {"opponents at or above", q.atOrAbove},
          {"opponents below", q.below},  {"user", q.byId}};
}

bool UserStore::applyPenalty(int64_t id) {
  Statement s(db_,
              "UPDATE users SET score = max(0, score - ?), penalty_due = 0 WHERE id = ? AND penalty_due = 1");
  s.bind(int64_t{kResultPoints}).bind(id).run();
  return sqlite3_changes(db_) == 1;
}

int64_t UserStore::openMatch(int64_t user, int64_t other, double now) {
  // One open match a user: many at once would let a farmer book whichever turns out well.
  Statement earlier(db_, "UPDATE matches SET open = 0 WHERE user_id = ? AND open = 1");
  earlier.bind(user).run();
  Statement s(db_, "INSERT INTO matches(user_id, other_user, opened_at) VALUES(?, ?, ?)");
  s.bind(user).bind(other).bind(now).run();
  return sqlite3_last_insert_rowid(db_);
}

void UserStore::cancelMatch(int64_t match) {
  Statement s(db_, "DELETE FROM matches WHERE id = ? AND open = 1");
  s.bind(match).run();
}

void UserStore::abandonOpenMatches(int64_t user) {
  Statement close(db_, "UPDATE matches SET open = 0 WHERE user_id = ? AND open = 1");
  close.bind(user).run();
  if (sqlite3_changes(db_) == 0) return;
  Statement due(db_, "UPDATE users SET penalty_due = 1 WHERE id = ?");
  due.bind(user).run();
}

UserStore::Report UserStore::reportMatch(int64_t user, int64_t other, int ownGoals, int otherGoals, double now,
                                         const ResultRules& rules) {
  Statement open(db_, "SELECT max(id), opened_at FROM matches WHERE user_id = ? AND other_user = ? AND open = 1");
  open.bind(user).bind(other);
  if (!open.row() || open.isNull(0)) return Report::NoOpenMatch;
  int64_t match = open.integer(0);
  if (now < open.real(1) + rules.minMatchSeconds) return Report::TooEarly;

  double since = dayStart(now);
  Statement pair(db_,
                 "SELECT COUNT(*) FROM matches WHERE counted = 1 AND reported_at >= ? AND"
                 " ((user_id = ? AND other_user = ?) OR (user_id = ? AND other_user = ?))");
  pair.bind(since).bind(user).bind(other).bind(other).bind(user);
  bool counts = pair.row() && pair.integer(0) < rules.resultsADay;
  // The house players are many, so the pair's limit alone would let one user farm them all.
  Statement house(db_, "SELECT device IS NULL FROM users WHERE id = ?");
  if (counts && house.bind(other).row() && house.integer(0) != 0) {
    Statement played(db_,
                     "SELECT COUNT(*) FROM matches m JOIN users o ON o.id = m.other_user"
                     " WHERE m.user_id = ? AND m.counted = 1 AND m.reported_at >= ? AND o.device IS NULL");
    played.bind(user).bind(since);
    counts = played.row() && played.integer(0) < rules.resultsADay;
  }

  Statement close(db_,
                  "UPDATE matches SET open = 0, reported_at = ?, own_goals = ?, other_goals = ?, counted = ?"
                  " WHERE id = ? AND open = 1");
  close.bind(now).bind(int64_t{ownGoals}).bind(int64_t{otherGoals}).bind(int64_t{counts ? 1 : 0}).bind(match).run();
  if (sqlite3_changes(db_) != 1) return Report::NoOpenMatch;
  if (!counts || ownGoals == otherGoals) return Report::Booked;
  int64_t winner = ownGoals > otherGoals ? user : other, loser = ownGoals > otherGoals ? other : user;
  Statement won(db_, "UPDATE users SET score = score + ?, win = win + 1 WHERE id = ?");
  won.bind(int64_t{kResultPoints}).bind(winner).run();
  Statement lost(db_, "UPDATE users SET score = max(0, score - ?), loss = loss + 1 WHERE id = ?");
  lost.bind(int64_t{kResultPoints}).bind(loser).run();
  return Report::Booked;
}

std::vector<std::pair<std::string, int>> UserStore::league() {
  Statement s(db_, "SELECT code, points FROM league ORDER BY points DESC, code ASC");
  std::vector<std::pair<std::string, int>> out;
  while (s.row()) out.emplace_back(s.text(0), static_cast<int>(s.integer(1)));
  return out;
}

bool UserStore::saveSession(const std::string& sessionId, const std::string& address, double now,
                            const LeagueRules& rules) {
  Statement today(db_, "SELECT COUNT(*) FROM sessions WHERE address = ? AND made_at >= ?");
  if (today.bind(address).bind(dayStart(now)).row() && today.integer(0) >= rules.perAddressADay) return false;
  Statement s(db_, "INSERT INTO sessions(id, made_at, address) VALUES(?, ?, ?)");
  return s.bind(sessionId).bind(now).bind(address).insert();
}

bool UserStore::bookLeagueScore(const std::string& sessionId, const std::string& team, int cpuGoals, int playerGoals,
                                const std::string& address, double now, const LeagueRules& rules) {
  if (!isCountryCode(team)) return false;
  Statement today(db_, "SELECT COUNT(*) FROM sessions WHERE booked_by = ? AND booked_at >= ?");
  if (today.bind(address).bind(dayStart(now)).row() && today.integer(0) >= rules.perAddressADay) return false;
  Statement use(db_,
                "UPDATE sessions SET used = 1, booked_at = ?, booked_by = ? WHERE id = ? AND used = 0 AND made_at <= ?");
  use.bind(now).bind(address).bind(sessionId).bind(now - rules.minMatchSeconds).run();
  if (sqlite3_changes(db_) != 1) return false;
  int points = playerGoals > cpuGoals ? 3 : playerGoals == cpuGoals ? 1 : 0;
  Statement add(db_, "UPDATE league SET points = points + ? WHERE code = ?");
  add.bind(int64_t{points}).bind(team).run();
  return true;
}

}  // namespace gameserver

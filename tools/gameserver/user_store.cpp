#include "tools/gameserver/user_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "tools/gameserver/world_cup.h"

namespace gameserver {

namespace {

// One prepared statement with its values bound in order: its own, or one the store keeps
// prepared, which is left reset for its next use.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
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
  // True while a row is ready.
  bool row() { return st_ && sqlite3_step(st_) == SQLITE_ROW; }
  // Runs a statement that returns no rows; the SQLite result code.
  int run() { return st_ ? sqlite3_step(st_) : SQLITE_ERROR; }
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

constexpr int kMaxNameLetters = 16;  // the client's own limit

// The code point that starts at name[at] (advancing at), or -1 for bytes that are no UTF-8:
// stray or missing continuations, overlong forms, surrogates and values past U+10FFFF.
long nextCodePoint(const std::string& name, size_t& at) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(name[i]); };
  unsigned char lead = byte(at);
  int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0 || name.size() - at <= static_cast<size_t>(extra)) return -1;
  long cp = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(at + static_cast<size_t>(k)) & 0xC0) != 0x80) return -1;
    cp = (cp << 6) | (byte(at + static_cast<size_t>(k)) & 0x3F);
  }
  static constexpr long kLeast[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  at += static_cast<size_t>(extra) + 1;
  return cp;
}

// A name every list can serve and a leaderboard can show: valid UTF-8, not blank, 1 to 16
// letters, no control characters (C0, DEL, C1).
bool acceptableName(const std::string& name) {
  if (name.find_first_not_of(' ') == std::string::npos) return false;
  int letters = 0;
  for (size_t at = 0; at < name.size();) {
    long cp = nextCodePoint(name, at);
    if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || ++letters > kMaxNameLetters) return false;
  }
  return true;
}

constexpr std::array<const char*, 8> kHouseFirst = {"Swift", "Lucky", "Brave", "Sly", "Jolly", "Mighty", "Quiet", "Wild"};
constexpr std::array<const char*, 5> kHouseSecond = {"Otter", "Falcon", "Badger", "Heron", "Lynx"};

}  // namespace

UserStore::~UserStore() {
  for (auto& [sql, st] : kept_) sqlite3_finalize(st);
  if (db_) sqlite3_close(db_);
}

sqlite3_stmt* UserStore::kept(const std::string& sql) {
  sqlite3_stmt*& st = kept_[&sql];
  if (!st) sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr);
  return st;
}

bool UserStore::exec(const char* sql, std::string* error) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
  sqlite3_free(msg);
  return rc == SQLITE_OK;
}

bool UserStore::open(const std::string& path, std::string& error) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    error = "cannot open the database '" + path + "': " + (db_ ? sqlite3_errmsg(db_) : "out of memory");
    return false;
  }
  sqlite3_busy_timeout(db_, 2000);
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
      "CREATE TABLE IF NOT EXISTS sessions(id TEXT PRIMARY KEY, used INTEGER NOT NULL DEFAULT 0);";
  std::string why;
  exec("PRAGMA cache_size=-65536;");  // room for the ranking indexes of a large table
  if (!exec("PRAGMA journal_mode=WAL;", &why) && path != ":memory:") {
    error = "cannot use the database '" + path + "': " + why;
    return false;
  }
  if (!exec(kSchema, &why) || !exec(kIndexes, &why)) {
    error = "cannot set up the database '" + path + "': " + why;
    return false;
  }
  // Columns later than the first tables; a database that has them already refuses them again.
  for (const char* column : {"opened_at REAL NOT NULL DEFAULT 0", "reported_at REAL", "own_goals INTEGER",
                             "other_goals INTEGER", "counted INTEGER NOT NULL DEFAULT 0"})
    exec((std::string("ALTER TABLE matches ADD COLUMN ") + column).c_str());
  // Rows added or removed here drop the kept user count.
  sqlite3_update_hook(
      db_,
      [](void* self, int op, const char*, const char* table, sqlite3_int64) {
        if (op != SQLITE_UPDATE && std::string_view(table) == "users") static_cast<UserStore*>(self)->userCount_.reset();
      },
      this);
  if (userCount() == 0) seedHousePlayers();
  seedLeague();
  return true;
}

// Forty players without a device, so boards and rooms are full on a new server.
void UserStore::seedHousePlayers() {
  exec("BEGIN");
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
  exec("COMMIT");
}

void UserStore::seedLeague() {
  for (const Country& c : kCountries) {
    Statement s(db_, "INSERT OR IGNORE INTO league(code) VALUES(?)");
    s.bind(std::string(c.code)).run();
  }
}

bool UserStore::saveToken(const std::string& hash, const Token& t) {
  Statement s(db_, "INSERT OR REPLACE INTO tokens(hash, identity, device, user_id) VALUES(?, ?, ?, ?)");
  s.bind(hash).bind(t.identity).bind(t.device);
  if (t.userId) s.bind(*t.userId); else s.bindNull();
  return s.run() == SQLITE_DONE;
}

std::optional<Token> UserStore::token(const std::string& hash) {
  Statement s(db_, "SELECT identity, device, user_id FROM tokens WHERE hash = ?");
  s.bind(hash);
  if (!s.row()) return std::nullopt;
  Token t{s.text(0), s.text(1), std::nullopt};
  if (!s.isNull(2)) t.userId = s.integer(2);
  return t;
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
  if (!acceptableName(name)) {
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
  Statement s(db_, "INSERT INTO users(username, device, score) VALUES(?, ?, ?)");
  int rc = s.bind(name).bind(device).bind(int64_t{kStartScore}).run();
  if (rc == SQLITE_CONSTRAINT) {
    code = "name taken";
    return std::nullopt;
  }
  if (rc != SQLITE_DONE) {
    code = "database error";
    return std::nullopt;
  }
  return sqlite3_last_insert_rowid(db_);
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

  constexpr double kDay = 86400;
  double dayStart = std::floor(now / kDay) * kDay;
  Statement today(db_,
                  "SELECT COUNT(*) FROM matches WHERE counted = 1 AND reported_at >= ? AND"
                  " ((user_id = ? AND other_user = ?) OR (user_id = ? AND other_user = ?))");
  today.bind(dayStart).bind(user).bind(other).bind(other).bind(user);
  bool counts = today.row() && today.integer(0) < rules.resultsADay;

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

void UserStore::begin() { exec("SAVEPOINT spoiled"); }
void UserStore::commit() { exec("RELEASE spoiled"); }
void UserStore::rollback() {
  exec("ROLLBACK TO spoiled; RELEASE spoiled");
  userCount_.reset();  // a count kept inside the savepoint may hold rows it took back
}

std::vector<std::pair<std::string, int>> UserStore::league() {
  Statement s(db_, "SELECT code, points FROM league ORDER BY points DESC, code ASC");
  std::vector<std::pair<std::string, int>> out;
  while (s.row()) out.emplace_back(s.text(0), static_cast<int>(s.integer(1)));
  return out;
}

bool UserStore::saveSession(const std::string& sessionId) {
  Statement s(db_, "INSERT INTO sessions(id) VALUES(?)");
  return s.bind(sessionId).run() == SQLITE_DONE;
}

bool UserStore::bookLeagueScore(const std::string& sessionId, const std::string& team, int cpuGoals, int playerGoals) {
  if (!isCountryCode(team)) return false;
  Statement use(db_, "UPDATE sessions SET used = 1 WHERE id = ? AND used = 0");
  use.bind(sessionId).run();
  if (sqlite3_changes(db_) != 1) return false;
  int points = playerGoals > cpuGoals ? 3 : playerGoals == cpuGoals ? 1 : 0;
  Statement add(db_, "UPDATE league SET points = points + ? WHERE code = ?");
  add.bind(int64_t{points}).bind(team).run();
  return true;
}

}  // namespace gameserver

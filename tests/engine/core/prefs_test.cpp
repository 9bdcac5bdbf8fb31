// The preferences store: typed reads, persistence, crash safety, damaged, hostile, locked,
// shared and unwritable files, and the last good copy.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <future>
#include <limits>
#include <random>
#include <thread>

#include "engine/services/prefs/prefs_internal.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

std::string dbPath(const fixtures::TempDir& d) { return (d.path() / "prefs.db").string(); }

// Saves moved aside (their -wal and -shm go with them).
int countAsides(const fixtures::TempDir& d) {
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(d.path())) {
    const std::string name = e.path().filename().string();
    n += name.find("prefs.db.corrupt-") == 0 && !name.ends_with("-wal") && !name.ends_with("-shm");
  }
  return n;
}

int linesWith(const Log::Capture& cap, std::string_view part) {
  int n = 0;
  for (const auto& line : cap.lines()) n += line.text.find(part) != std::string::npos;
  return n;
}

// A second connection to the file, as another program would have.
class Raw {
 public:
  // The store's copier may hold the file for a moment after a load, so a read waits for it.
  explicit Raw(const std::string& path) {
    sqlite3_open(path.c_str(), &db_);
    sqlite3_busy_timeout(db_, 5000);
  }
  ~Raw() { sqlite3_close(db_); }
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;
  bool exec(const std::string& sql) {
    char* err = nullptr;
    bool ok = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) == SQLITE_OK;
    if (!ok) ADD_FAILURE() << sql.substr(0, 80) << ": " << (err ? err : "?");
    sqlite3_free(err);
    return ok;
  }
  // The first column of the first row ("" or -1 when there is none).
  std::string text(const std::string& sql) {
    sqlite3_stmt* st = nullptr;
    std::string v;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW &&
        sqlite3_column_text(st, 0))
      v = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    return v;
  }
  long long number(const std::string& sql) {
    std::string v = text(sql);
    return v.empty() ? -1 : std::stoll(v);
  }

 private:
  sqlite3* db_ = nullptr;
};

// Rows kept aside in prefs_unreadable (0 when there is no such table).
long long keptAside(const std::string& path) {
  Raw raw(path);
  return raw.number("SELECT count(*) FROM sqlite_master WHERE name = 'prefs_unreadable'") == 1
             ? raw.number("SELECT count(*) FROM prefs_unreadable")
             : 0;
}

// A save holding "gold" 5000, closed.
void writeSave(const std::string& path) {
  PrefsStore s(path);
  s.setInt("gold", 5000);
  ASSERT_TRUE(s.flush());
}

// Runs body in a child process and returns its exit code (0: its checks passed).
template <class F>
int inChild(F body) {
  pid_t pid = fork();
  if (pid == 0) {
    int code = body();
    _exit(code != 0 ? code : ::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST(PrefsTest, MissingAndMistypedKeysReadAsZeroOrEmpty) {
  PrefsStore s;
  EXPECT_EQ(s.getInt("nothing"), 0);
  EXPECT_EQ(s.getFloat("nothing"), 0.0f);
  EXPECT_EQ(s.getString("nothing"), "");
  EXPECT_EQ(s.getInt("nothing", 7), 7);
  s.setString("gameType", "Sumos");
  s.setFloat("speed", 0.5f);
  EXPECT_EQ(s.getInt("gameType"), 0);
  EXPECT_EQ(s.getFloat("gameType"), 0.0f);
  EXPECT_EQ(s.getString("speed"), "");
  EXPECT_EQ(s.getInt("speed"), 0);
  EXPECT_TRUE(s.hasKey("speed"));
  s.setInt("speed", 3);  // a write of another kind replaces the value
  EXPECT_EQ(s.getInt("speed"), 3);
  EXPECT_EQ(s.getFloat("speed"), 0.0f);
}

TEST(PrefsTest, SurvivesAReopenWithKindsAndDeletes) {
  fixtures::TempDir dir;
  {
    PrefsStore s(dbPath(dir));
    s.setInt("currentGold_", 50);
    s.setFloat("globalSound_playerWalkSoundPlayFactor", 0.65f);
    s.setString("localUsername_Player1", "Zoë 'quoted'; DROP TABLE prefs;--");
    s.setInt("gone", 1);
    ASSERT_TRUE(s.flush());
    s.deleteKey("gone");
  }  // closing flushes
  PrefsStore s(dbPath(dir));
  EXPECT_EQ(s.getInt("currentGold_"), 50);
  EXPECT_EQ(s.getFloat("globalSound_playerWalkSoundPlayFactor"), 0.65f);
  EXPECT_EQ(s.getString("localUsername_Player1"), "Zoë 'quoted'; DROP TABLE prefs;--");
  EXPECT_FALSE(s.hasKey("gone"));
  s.deleteAll();
  s.setInt("after", 2);
  ASSERT_TRUE(s.flush());
  PrefsStore again(dbPath(dir));
  EXPECT_EQ(again.size(), 1u);
  EXPECT_EQ(again.getInt("after"), 2);
}

TEST(PrefsTest, KeepsEveryKeyWrittenMoreThanASecondBeforeAKill) {
  fixtures::TempDir dir;
  std::string path = dbPath(dir);
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The child plays a game that never stops: it ticks the store like the frame loop does.
    PrefsStore s(path);
    auto start = std::chrono::steady_clock::now();
    auto now = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    for (int i = 0; i < 200; ++i) s.setInt("early" + std::to_string(i), i);
    bool wroteMid = false;
    for (;;) {
      if (!wroteMid && now() > 0.3) {
        for (int i = 0; i < 200; ++i) s.setString("mid" + std::to_string(i), "v" + std::to_string(i));
        wroteMid = true;
        char c = 1;
        if (write(ready[1], &c, 1) != 1) _exit(2);
      }
      s.setFloat("hot", static_cast<float>(now()));  // the blackboard keeps it dirty
      s.tick(now());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  char c = 0;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(ready[0]);
  close(ready[1]);
  PrefsStore s(path);
  for (int i = 0; i < 200; ++i) {
    ASSERT_EQ(s.getInt("early" + std::to_string(i)), i);
    ASSERT_EQ(s.getString("mid" + std::to_string(i)), "v" + std::to_string(i));
  }
}

TEST(PrefsTest, ACorruptDatabaseIsMovedAsideAndANewStoreStarts) {
  fixtures::TempDir dir;
  std::string path = dbPath(dir);
  {
    std::ofstream f(path, std::ios::binary);
    f << "this is not a database, it is a save file that got cut in half ....................";
  }
  Log::Capture cap;
  PrefsStore s(path);
  EXPECT_TRUE(cap.contains("moved to", LogLevel::Warning));
  EXPECT_EQ(s.size(), 0u);
  s.setInt("fresh", 1);
  ASSERT_TRUE(s.flush());
  int asides = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    asides += e.path().filename().string().find("prefs.db.corrupt-") == 0;
  EXPECT_EQ(asides, 1);
  PrefsStore again(path);
  EXPECT_EQ(again.getInt("fresh"), 1);
}

// Rows the store did not write as they stand are skipped, logged and left in the file;
// the rest of the save loads.
TEST(PrefsTest, RowsThatCannotBeReadAsWrittenAreSkippedWithALogLine) {
  struct Case {
    const char* insert;
    const char* key;
    const char* logPart;
    bool keptWhenWritten = true;  // a key the game can write
  };
  const Case cases[] = {
      {"INSERT INTO prefs VALUES(NULL, 'int', 1)", "", "a row has no key", false},
      {"INSERT INTO prefs VALUES('k', NULL, 1)", "k", "'k' has no kind"},
      {"INSERT INTO prefs VALUES('k', 'int', 4294967296)", "k", "outside the int range"},
      {"INSERT INTO prefs VALUES('k', 'int', -2147483649)", "k", "outside the int range"},
      {"INSERT INTO prefs VALUES('k', 'int', '12abc')", "k", "holds text, not an int"},
      {"INSERT INTO prefs VALUES('k', 'int', 2.5)", "k", "holds a real, not an int"},
      {"INSERT INTO prefs VALUES('k', 'int', 4294967296.0)", "k", "holds a real, not an int"},
      {"INSERT INTO prefs VALUES('k', 'float', NULL)", "k", "holds no value, not a float"},  // how NaN comes back
      {"INSERT INTO prefs VALUES('k', 'float', 1e300)", "k", "outside the float range"},
      {"INSERT INTO prefs VALUES('k', 'float', '1e39')", "k", "holds text, not a float"},
      {"INSERT INTO prefs VALUES('k', 'float', '1e300')", "k", "holds text, not a float"},
      {"INSERT INTO prefs VALUES('k', 'string', NULL)", "k", "holds no value, not a string"},
      {"INSERT INTO prefs VALUES('k', 'string', replace(hex(zeroblob(1048577)), '00', 'x'))", "k", "over-long"},
      {"INSERT INTO prefs VALUES(CAST(X'6B006B' AS TEXT), 'int', 1)", "k", "holds a NUL byte", false},
  };
  for (const Case& c : cases) {
    fixtures::TempDir dir;
    std::string path = dbPath(dir);
    writeSave(path);
    Raw(path).exec(c.insert);
    Log::Capture cap;
    PrefsStore s(path);
    EXPECT_TRUE(cap.contains(c.logPart, LogLevel::Warning)) << c.insert;
    EXPECT_FALSE(s.hasKey(c.key)) << c.insert;
    EXPECT_EQ(s.getInt(c.key, -7), -7) << c.insert;
    EXPECT_EQ(s.getInt("gold"), 5000) << c.insert;
    s.setInt("later", 1);
    EXPECT_TRUE(s.flush()) << c.insert;
    EXPECT_EQ(Raw(path).number("SELECT count(*) FROM prefs"), 3) << c.insert;  // the odd row stays as it was
    EXPECT_EQ(keptAside(path), 0) << c.insert;
    // Written at last: the row is kept aside first, said once.
    const std::string row = Raw(path).text("SELECT quote(key) || quote(kind) || quote(value) FROM prefs WHERE key <> 'gold' AND key <> 'later'");
    s.setInt("k", 2);
    ASSERT_TRUE(s.flush()) << c.insert;
    EXPECT_EQ(keptAside(path), c.keptWhenWritten ? 1 : 0) << c.insert;
    if (c.keptWhenWritten) {
      EXPECT_EQ(Raw(path).text("SELECT quote(key) || quote(kind) || quote(value) FROM prefs_unreadable"), row) << c.insert;
      EXPECT_EQ(linesWith(cap, "prefs_unreadable"), 1) << c.insert;
    }
  }
}

TEST(PrefsTest, ValuesRoundTripWholeAndBadOnesAreRefused) {
  fixtures::TempDir dir;
  const std::string withNuls("a\0b\0", 4);
  const std::string longest(PrefsStore::kMaxBytes, 's');
  {
    PrefsStore s(dbPath(dir));
    s.setString("name", withNuls);
    s.setString("longest", longest);
    s.setInt("min", INT_MIN);
    s.setInt("max", INT_MAX);
    s.setFloat("inf", std::numeric_limits<float>::infinity());
    s.setFloat("speed", 1.5f);
    s.setString("title", "old");
    ASSERT_TRUE(s.flush());
    Log::Capture cap;
    s.setInt(std::string("a\0b", 3), 1);
    s.setString(std::string("a\0c", 3), "x");
    s.setFloat("speed", std::nanf(""));
    s.setString("title", std::string(PrefsStore::kMaxBytes + 1, 't'));
    s.setString(std::string(PrefsStore::kMaxBytes + 1, 'k'), "x");
    EXPECT_EQ(cap.count(LogLevel::Error), 5);
    EXPECT_FALSE(s.hasKey(std::string("a\0b", 3)));
    EXPECT_FALSE(s.hasKey("a"));
    EXPECT_EQ(s.getFloat("speed"), 1.5f);
    EXPECT_EQ(s.getString("title"), "old");
    EXPECT_EQ(s.size(), 7u);
    EXPECT_TRUE(s.flush());
  }
  PrefsStore s(dbPath(dir));
  EXPECT_EQ(s.getString("name"), withNuls);
  EXPECT_EQ(s.getString("longest"), longest);
  EXPECT_EQ(s.getInt("min"), INT_MIN);
  EXPECT_EQ(s.getInt("max"), INT_MAX);
  EXPECT_EQ(s.getFloat("inf"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(s.getFloat("speed"), 1.5f);
  EXPECT_EQ(s.getString("title"), "old");
  EXPECT_EQ(s.size(), 7u);
}

TEST(PrefsTest, APrefsTableOfAnotherShapeIsKeptUnderADatedNameAndAFreshOneMade) {
  const std::pair<const char*, const char*> tables[] = {
      {"CREATE TABLE prefs(name TEXT, v)", "INSERT INTO prefs VALUES('gold', 5000)"},
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", "INSERT INTO prefs VALUES('gold', 5000)"},
      // a column no new row could fill
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, added TEXT NOT NULL)",
       "INSERT INTO prefs VALUES('gold', 'int', 5000, 'x')"},
  };
  for (auto [create, insert] : tables) {
    fixtures::TempDir dir;
    std::string path = dbPath(dir);
    {
      Raw raw(path);
      raw.exec(create);
      raw.exec(insert);
    }
    {
      Log::Capture cap;
      PrefsStore s(path);
      EXPECT_TRUE(cap.contains("has another shape", LogLevel::Warning)) << create;
      s.setInt("fresh", 1);
      EXPECT_TRUE(s.flush()) << create;
    }
    PrefsStore again(path);
    EXPECT_EQ(again.getInt("fresh"), 1) << create;
    Raw raw(path);
    EXPECT_EQ(raw.number("SELECT count(*) FROM sqlite_master WHERE name LIKE 'prefs_moved_%'"), 1) << create;
    std::string moved = raw.text("SELECT name FROM sqlite_master WHERE name LIKE 'prefs_moved_%'");
    EXPECT_EQ(raw.number("SELECT count(*) FROM \"" + moved + "\""), 1) << create;
    EXPECT_EQ(countAsides(dir), 0);
  }
}

// A table a newer version widened: key, kind and value are read and written by name, the
// other columns keep what they hold.
TEST(PrefsTest, APrefsTableWithMoreColumnsIsReadThroughAndItsColumnsKept) {
  struct Case {
    const char* create;
    const char* insert;
    const char* kept;  // read after the store has written gold
    const char* value;
  };
  const Case cases[] = {
      {"CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value, note TEXT, since INTEGER NOT NULL DEFAULT 5)",
       "INSERT INTO prefs VALUES('gold', 'int', 777, 'from a newer version', 9)",
       "SELECT note || since FROM prefs WHERE key = 'gold'", "from a newer version9"},
      {"CREATE TABLE prefs(note TEXT, value, kind TEXT, key TEXT PRIMARY KEY)",
       "INSERT INTO prefs VALUES('reordered', 777, 'int', 'gold')", "SELECT note FROM prefs WHERE key = 'gold'",
       "reordered"},
      {"CREATE TABLE prefs(key TEXT, kind TEXT, value)", "INSERT INTO prefs VALUES('gold', 'int', 777)",
       "SELECT count(*) FROM prefs WHERE key = 'gold'", "1"},
  };
  for (const Case& c : cases) {
    fixtures::TempDir dir;
    std::string path = dbPath(dir);
    {
      Raw raw(path);
      raw.exec(c.create);
      raw.exec(c.insert);
    }
    {
      Log::Capture cap;
      PrefsStore s(path);
      EXPECT_FALSE(cap.contains("has another shape")) << c.create;
      EXPECT_EQ(s.getInt("gold"), 777) << c.create;
      s.setInt("gold", 787);
      s.setString("fresh", "new row");
      EXPECT_TRUE(s.flush()) << c.create;
    }
    Raw raw(path);
    EXPECT_EQ(raw.text(c.kept), c.value) << c.create;
    EXPECT_EQ(raw.number("SELECT count(*) FROM sqlite_master WHERE name LIKE 'prefs_moved_%'"), 0) << c.create;
    PrefsStore again(path);
    EXPECT_EQ(again.getInt("gold"), 787) << c.create;
    EXPECT_EQ(again.getString("fresh"), "new row") << c.create;
  }
}

// Another program holding the save locked at start: waited for while the wait lasts; past
// it the file is kept and read at the first flush that gets in.
TEST(PrefsTest, ALockedSaveIsWaitedForOrKeptNeverMovedAside) {
  for (bool releasedDuringTheWait : {true, false}) {
    fixtures::TempDir dir;
    std::string path = dbPath(dir);
    writeSave(path);
    std::promise<void> locked, storeOpened;
    std::thread holder([&] {
      Raw raw(path);
      raw.exec("PRAGMA locking_mode=EXCLUSIVE");
      raw.exec("BEGIN EXCLUSIVE");
      raw.exec("UPDATE prefs SET value = value WHERE key = 'gold'");
      locked.set_value();
      if (releasedDuringTheWait) std::this_thread::sleep_for(std::chrono::milliseconds(200));
      else storeOpened.get_future().wait();
      raw.exec("COMMIT");
    });
    locked.get_future().wait();
    Log::Capture cap;
    PrefsStore s(path);
    if (!releasedDuringTheWait) storeOpened.set_value();
    holder.join();
    EXPECT_EQ(countAsides(dir), 0);
    EXPECT_EQ(s.getInt("gold", -1), releasedDuringTheWait ? 5000 : -1);
    EXPECT_EQ(cap.contains("locked by another program", LogLevel::Error), !releasedDuringTheWait);
    s.setInt("fresh", 1);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(s.getInt("gold"), 5000);  // read late, when it could be
    PrefsStore again(path);
    EXPECT_EQ(again.getInt("gold"), 5000);
    EXPECT_EQ(again.getInt("fresh"), 1);
  }
}

// A save the player may read but not write is loaded, kept, and its changes wait.
TEST(PrefsTest, AReadOnlySaveIsLoadedAndKept) {
  fixtures::TempDir dir;
  std::string path = dbPath(dir);
  writeSave(path);
  chmod(path.c_str(), 0444);
  chmod(dir.str().c_str(), 0777);  // moving it aside would be possible
  int code = inChild([&] {
    if (geteuid() == 0 && setuid(65534) != 0) return 77;  // root writes anything: read as nobody
    Log::Capture cap;
    PrefsStore s(path);
    EXPECT_TRUE(s.readOnly());
    EXPECT_EQ(s.getInt("gold"), 5000);
    s.setInt("gold", 6000);
    EXPECT_FALSE(s.flush());
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(cap.count(LogLevel::Error), 1);  // said once, not every second
    EXPECT_TRUE(cap.contains("read-only", LogLevel::Error));
    return 0;
  });
  if (code == 77) GTEST_SKIP() << "cannot drop root to test a read-only file";
  EXPECT_EQ(code, 0);
  EXPECT_EQ(countAsides(dir), 0);
  chmod(path.c_str(), 0644);
  PrefsStore s(path);
  EXPECT_EQ(s.getInt("gold"), 5000);
}

// Several copies of the game starting together on an empty folder make one database and
// never move each other's new file aside.
TEST(PrefsTest, ProgramsStartedAtOnceOnAnEmptyFolderShareOneDatabase) {
  constexpr int kRounds = 6, kPrograms = 4;
  for (int round = 0; round < kRounds; ++round) {
    fixtures::TempDir dir;
    std::string path = dbPath(dir);
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> kids;
    for (int i = 0; i < kPrograms; ++i) {
      pid_t pid = fork();
      ASSERT_GE(pid, 0);
      if (pid == 0) {
        close(go[1]);
        char c;
        if (read(go[0], &c, 1) != 0) _exit(3);  // every program starts when the pipe closes
        {
          PrefsStore s(path);
          s.setInt("program" + std::to_string(i), i);
        }  // closing waits for the others' writes
        _exit(countAsides(dir) == 0 ? 0 : 4);
      }
      kids.push_back(pid);
    }
    close(go[0]);
    close(go[1]);
    for (pid_t pid : kids) {
      int status = 0;
      waitpid(pid, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "round " << round;
    }
    EXPECT_EQ(countAsides(dir), 0) << "round " << round;
    PrefsStore s(path);
    for (int i = 0; i < kPrograms; ++i) EXPECT_EQ(s.getInt("program" + std::to_string(i), -1), i) << "round " << round;
  }
}

// A flush that meets another writer's lock gives up at once and the keys go at the next
// one; closing waits for the lock.
TEST(PrefsTest, AFlushThatMeetsALockReturnsAndTriesAgainLater) {
  fixtures::TempDir dir;
  std::string path = dbPath(dir);
  writeSave(path);
  auto store = std::make_unique<PrefsStore>(path);
  auto hold = [&](std::future<void> release, std::promise<void>& locked) {
    Raw raw(path);
    raw.exec("BEGIN IMMEDIATE");
    locked.set_value();
    // Released when the flush has returned; far later if it waits for the lock instead.
    release.wait_for(std::chrono::milliseconds(1500));
    raw.exec("COMMIT");
  };
  std::promise<void> locked, release;
  std::thread holder(hold, release.get_future(), std::ref(locked));
  locked.get_future().wait();
  store->setInt("gold", 6000);
  Log::Capture cap;
  EXPECT_FALSE(store->flush());
  EXPECT_FALSE(store->flush());
  release.set_value();
  holder.join();
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
  EXPECT_TRUE(store->dirty());
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(PrefsStore(path).getInt("gold"), 6000);

  std::promise<void> lockedAgain, later;
  std::thread second(hold, later.get_future(), std::ref(lockedAgain));
  lockedAgain.get_future().wait();
  store->setInt("gold", 7000);
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    later.set_value();
  });
  store.reset();  // the last save waits for the lock
  releaser.join();
  second.join();
  EXPECT_EQ(PrefsStore(path).getInt("gold"), 7000);
}

// ---- numbers written in another kind ----

// The save of writeSave with one more row; its path.
std::string saveWithRow(const fixtures::TempDir& dir, const char* insert) {
  std::string path = dbPath(dir);
  writeSave(path);
  Raw(path).exec(insert);
  return path;
}

// A number the reader can read cleanly is taken as its kind and stored again as one; any
// other value stays as it was, in memory and in the file, and is answered "unreadable" once.
TEST(PrefsTest, ANumberWrittenInAnotherKindIsReadAsItselfAndStoredAgainInItsKind) {
  using K = PrefsStore::Kind;
  struct Case {
    const char* insert;
    K readAs;
    double value;        // read after readAs
    const char* kind;    // in the file after a flush
    const char* type;
  };
  const Case cases[] = {
      {"INSERT INTO prefs VALUES('k', 'string', '777')", K::Int, 777, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'string', '-3')", K::Int, -3, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'string', '1')", K::Int, 1, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'string', '0.25')", K::Float, 0.25, "float", "real"},
      {"INSERT INTO prefs VALUES('k', 'string', '120')", K::Float, 120, "float", "real"},
      // the same number in other forms
      {"INSERT INTO prefs VALUES('k', 'string', ' 777')", K::Int, 777, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'string', '777 ')", K::Int, 777, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'string', '+777')", K::Int, 777, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'string', '777.0')", K::Int, 777, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'string', ' +0.5 ')", K::Float, 0.5, "float", "real"},
      {"INSERT INTO prefs VALUES('k', 'float', 777.0)", K::Int, 777, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'float', -3.0)", K::Int, -3, "int", "integer"},
      // rows whose own kind says what the value is, read so at load
      {"INSERT INTO prefs VALUES('k', 'int', '777')", K::Int, 777, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'int', ' +777')", K::Int, 777, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'int', 777.0)", K::Int, 777, "int", "integer"},
      {"INSERT INTO prefs VALUES('k', 'float', '0.5')", K::Float, 0.5, "float", "real"},
      {"INSERT INTO prefs VALUES('k', 'float', '+0.5 ')", K::Float, 0.5, "float", "real"},
  };
  for (const Case& c : cases) {
    fixtures::TempDir dir;
    std::string path = saveWithRow(dir, c.insert);
    {
      Log::Capture cap;
      PrefsStore s(path);
      EXPECT_EQ(s.readAs("k", c.readAs), PrefsStore::Reading::Holds) << c.insert;
      EXPECT_EQ(s.readAs("k", c.readAs), PrefsStore::Reading::Holds) << c.insert;
      if (c.readAs == K::Int) {
        EXPECT_EQ(s.getInt("k"), static_cast<int>(c.value)) << c.insert;
      } else {
        EXPECT_FLOAT_EQ(s.getFloat("k"), static_cast<float>(c.value)) << c.insert;
      }
      EXPECT_EQ(cap.count(LogLevel::Warning), 1) << c.insert;  // said once
      EXPECT_TRUE(s.flush()) << c.insert;
    }
    Raw raw(path);
    EXPECT_EQ(raw.text("SELECT kind FROM prefs WHERE key = 'k'"), c.kind) << c.insert;
    EXPECT_EQ(raw.text("SELECT typeof(value) FROM prefs WHERE key = 'k'"), c.type) << c.insert;
    EXPECT_EQ(raw.number("SELECT value = " + std::to_string(c.value) + " FROM prefs WHERE key = 'k'"), 1) << c.insert;
    EXPECT_EQ(raw.number("SELECT value FROM prefs WHERE key = 'gold'"), 5000) << c.insert;
  }
}

TEST(PrefsTest, AValueThatCannotBeReadAsItsReadersKindIsKeptUntilTheKeyIsWritten) {
  using K = PrefsStore::Kind;
  struct Case {
    const char* insert;
    K readAs;
  };
  const Case cases[] = {
      {"INSERT INTO prefs VALUES('k', 'string', '777 gold')", K::Int},
      {"INSERT INTO prefs VALUES('k', 'string', '7 7')", K::Int},
      {"INSERT INTO prefs VALUES('k', 'string', '+-7')", K::Int},
      {"INSERT INTO prefs VALUES('k', 'string', '4294967296')", K::Int},
      {"INSERT INTO prefs VALUES('k', 'string', '777.5')", K::Int},
      {"INSERT INTO prefs VALUES('k', 'string', 'inf')", K::Float},
      {"INSERT INTO prefs VALUES('k', 'string', '1e39')", K::Float},  // beyond the float range
      {"INSERT INTO prefs VALUES('k', 'string', '1e300')", K::Float},
      {"INSERT INTO prefs VALUES('k', 'string', '')", K::Float},
      {"INSERT INTO prefs VALUES('k', 'float', 4.5)", K::Int},  // a fraction is no int
      {"INSERT INTO prefs VALUES('k', 'float', 4294967296.0)", K::Int},
      {"INSERT INTO prefs VALUES('k', 'int', 120)", K::Float},  // nor an int a float
      {"INSERT INTO prefs VALUES('k', 'int', 7)", K::String},
  };
  for (const Case& c : cases) {
    fixtures::TempDir dir;
    std::string path = saveWithRow(dir, c.insert);
    const std::string before = Raw(path).text("SELECT quote(value) || kind FROM prefs WHERE key = 'k'");
    Log::Capture cap;
    PrefsStore s(path);
    EXPECT_EQ(s.readAs("k", c.readAs), PrefsStore::Reading::Unreadable) << c.insert;
    EXPECT_EQ(s.readAs("k", c.readAs), PrefsStore::Reading::UnreadableAgain) << c.insert;
    if (c.readAs == K::Int) {
      EXPECT_EQ(s.getInt("k", -7), -7) << c.insert;  // the default, in memory
    }
    s.setInt("later", 1);
    ASSERT_TRUE(s.flush()) << c.insert;
    EXPECT_EQ(Raw(path).text("SELECT quote(value) || kind FROM prefs WHERE key = 'k'"), before) << c.insert;
    EXPECT_EQ(cap.count(LogLevel::Warning), 0) << c.insert;  // the reader says it
    // A reader's stand-in is seen by every read and never saved.
    s.setIntInMemory("k", 3);
    EXPECT_EQ(s.getInt("k"), 3) << c.insert;
    EXPECT_FALSE(s.dirty()) << c.insert;
    s.setInt("later", 2);
    ASSERT_TRUE(s.flush()) << c.insert;
    EXPECT_EQ(Raw(path).text("SELECT quote(value) || kind FROM prefs WHERE key = 'k'"), before) << c.insert;
    EXPECT_EQ(keptAside(path), 0) << c.insert;
    // The player's own change writes over it, the stored row kept aside first (said once),
    // and a later bad value is answered anew.
    s.setInt("k", 9);
    ASSERT_TRUE(s.flush()) << c.insert;
    Raw raw(path);
    EXPECT_EQ(raw.text("SELECT quote(value) || kind FROM prefs_unreadable WHERE key = 'k'"), before) << c.insert;
    EXPECT_EQ(raw.number("SELECT count(*) FROM prefs_unreadable WHERE time LIKE '____-__-__ __:__:__'"), 1) << c.insert;
    EXPECT_EQ(linesWith(cap, "prefs_unreadable"), 1) << c.insert;
    EXPECT_EQ(raw.number("SELECT value FROM prefs WHERE key = 'k'"), 9) << c.insert;
    EXPECT_EQ(s.readAs("k", K::Int), PrefsStore::Reading::Holds) << c.insert;
    s.setString("k", "x");
    EXPECT_EQ(s.readAs("k", K::Int), PrefsStore::Reading::Unreadable) << c.insert;
  }
  PrefsStore memory;
  EXPECT_EQ(memory.readAs("none", K::Int), PrefsStore::Reading::Absent);
}

// ---- saves that can be read but not written ----

// A read-only folder (as on a read-only mount) and a full disk: no journal can be made. The
// save is played from a read-only connection, said once, and saving is retried.
TEST(PrefsTest, ASaveThatCanBeReadButNotWrittenIsPlayedAndRetried) {
  enum class Where { ReadOnlyFolder, FullDisk };
  for (Where where : {Where::ReadOnlyFolder, Where::FullDisk}) {
    SCOPED_TRACE(where == Where::FullDisk ? "a full disk" : "a read-only folder");
    fixtures::TempDir dir;
    std::string path = dbPath(dir);
    writeSave(path);
    const auto size = std::filesystem::file_size(path);
    if (where == Where::ReadOnlyFolder) {
      chmod(path.c_str(), 0444);
      chmod(dir.str().c_str(), 0555);
    }
    int code = inChild([&] {
      if (where == Where::ReadOnlyFolder && geteuid() == 0 && setuid(65534) != 0) return 77;
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      const rlimit open = limit;
      if (where == Where::FullDisk) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails as on a full disk
        limit.rlim_cur = size;
        setrlimit(RLIMIT_FSIZE, &limit);
      }
      Log::Capture cap;
      PrefsStore s(path);
      EXPECT_TRUE(s.readOnly());
      EXPECT_EQ(s.getInt("gold"), 5000);
      s.setInt("gold", 6000);
      EXPECT_FALSE(s.flush());
      EXPECT_EQ(s.getInt("gold"), 6000);  // kept in memory
      EXPECT_TRUE(s.dirty());
      EXPECT_EQ(cap.count(LogLevel::Error), 1);
      EXPECT_TRUE(cap.contains("progress is not being saved", LogLevel::Error));
      EXPECT_FALSE(cap.contains("cannot be read"));
      if (where == Where::FullDisk) {
        setrlimit(RLIMIT_FSIZE, &open);  // space again: the next flush saves
        EXPECT_TRUE(s.flush());
        EXPECT_FALSE(s.readOnly());
      }
      return 0;
    });
    if (code == 77) continue;  // cannot drop root to make a folder read-only
    EXPECT_EQ(code, 0);
    chmod(dir.str().c_str(), 0755);
    chmod(path.c_str(), 0644);
    EXPECT_EQ(countAsides(dir), 0);
    EXPECT_EQ(PrefsStore(path).getInt("gold"), where == Where::FullDisk ? 6000 : 5000);
  }
}

// A save whose newest commits are still in its -wal, on a folder that cannot be written (no
// -shm can be made): read through the -wal, never the older state.
TEST(PrefsTest, AReadOnlySaveIsReadThroughItsWal) {
  fixtures::TempDir dir, crashed;
  std::string path = dbPath(dir);
  writeSave(path);
  const std::string save = dbPath(crashed);
  {
    Raw raw(path);
    raw.exec("PRAGMA wal_autocheckpoint=0");
    raw.exec("UPDATE prefs SET value = 6000 WHERE key = 'gold'");
    // As a killed program leaves them: the newest commit only in the -wal.
    std::filesystem::copy_file(path, save);
    std::filesystem::copy_file(path + "-wal", save + "-wal");
  }
  ASSERT_GT(std::filesystem::file_size(save + "-wal"), 0u);
  chmod(save.c_str(), 0444);
  chmod((save + "-wal").c_str(), 0444);
  chmod(crashed.str().c_str(), 0555);
  int code = inChild([&] {
    if (geteuid() == 0 && setuid(65534) != 0) return 77;
    Log::Capture cap;
    PrefsStore s(save);
    EXPECT_TRUE(s.readOnly());
    EXPECT_EQ(s.getInt("gold"), 6000);
    EXPECT_TRUE(cap.contains("progress is not being saved", LogLevel::Error));
    return 0;
  });
  chmod(crashed.str().c_str(), 0755);
  if (code == 77) GTEST_SKIP() << "cannot drop root to make a folder read-only";
  EXPECT_EQ(code, 0);
}

// ---- one copy of the program writes a folder ----

// Two programs on one folder, each earning gold: the second plays read-only, says so, tries
// at every flush, and once it may write, the first one's gold stays and its own other
// changes are saved.
TEST(PrefsTest, ASecondProgramOnTheFolderPlaysReadOnlyAndNeverWritesOverTheFirst) {
  fixtures::TempDir dir;
  std::string path = dbPath(dir);
  writeSave(path);
  int opened[2], earned[2];
  ASSERT_EQ(pipe(opened), 0);
  ASSERT_EQ(pipe(earned), 0);
  pid_t first = fork();
  ASSERT_GE(first, 0);
  if (first == 0) {
    char c = 1;
    {
      PrefsStore s(path);
      if (s.readOnly() || write(opened[1], &c, 1) != 1) _exit(2);
      if (read(earned[0], &c, 1) != 1) _exit(3);  // the second has earned and tried to save
      s.setInt("gold", s.getInt("gold") + 1000);
      if (!s.flush()) _exit(4);
    }
    _exit(0);
  }
  char c = 0;
  ASSERT_EQ(read(opened[0], &c, 1), 1);
  Log::Capture cap;
  PrefsStore second(path);
  EXPECT_TRUE(second.readOnly());
  EXPECT_EQ(second.getInt("gold"), 5000);
  EXPECT_TRUE(cap.contains("progress is not being saved", LogLevel::Error));
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
  second.setInt("gold", second.getInt("gold") + 10);
  second.setInt("secondPlayed", 1);
  EXPECT_FALSE(second.flush());
  ASSERT_EQ(write(earned[1], &c, 1), 1);
  int status = 0;
  waitpid(first, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_EQ(Raw(path).number("SELECT value FROM prefs WHERE key = 'gold'"), 6000);
  EXPECT_TRUE(second.flush());  // the first has gone: this flush takes the folder
  EXPECT_FALSE(second.readOnly());
  EXPECT_EQ(second.getInt("gold"), 6000);
  EXPECT_TRUE(cap.contains("'gold' was changed in " + path + " by another program", LogLevel::Warning));
  Raw raw(path);
  EXPECT_EQ(raw.number("SELECT value FROM prefs WHERE key = 'gold'"), 6000);
  EXPECT_EQ(raw.number("SELECT value FROM prefs WHERE key = 'secondPlayed'"), 1);
  for (int fd : {opened[0], opened[1], earned[0], earned[1]}) close(fd);
}

// A store that may not write tries again at every flush, but from the tick only every
// kReadOnlyRetrySeconds.
TEST(PrefsTest, AReadOnlySaveRetriesFromTheTickAtItsIntervalNotEveryTick) {
  fixtures::TempDir dir;
  std::string path = dbPath(dir);
  writeSave(path);
  auto first = std::make_unique<PrefsStore>(path);
  PrefsStore second(path);
  ASSERT_TRUE(second.readOnly());
  second.setInt("gold", 6000);
  second.tick(100);  // tries, and meets the first
  first.reset();
  struct Step {
    double at;
    long long saved;
  };
  static_assert(PrefsStore::kReadOnlyRetrySeconds == 30);
  for (Step step : {Step{101, 5000}, Step{115, 5000}, Step{129.5, 5000}, Step{130.5, 6000}}) {
    second.tick(step.at);
    EXPECT_EQ(Raw(path).number("SELECT value FROM prefs WHERE key = 'gold'"), step.saved) << "at " << step.at;
  }
  EXPECT_FALSE(second.readOnly());
}

// ---- the last good copy ----

std::string copyOf(const std::string& path) { return path + ".backup"; }

TEST(PrefsTest, ADamagedSaveIsReplacedByItsLastGoodCopy) {
  enum class Damage { TruncatedToHalf, RandomBytesInTheMiddle, NoHeaderWithItsWalBeside };
  for (Damage damage : {Damage::TruncatedToHalf, Damage::RandomBytesInTheMiddle, Damage::NoHeaderWithItsWalBeside}) {
    SCOPED_TRACE(damage == Damage::TruncatedToHalf          ? "truncated to half"
                 : damage == Damage::RandomBytesInTheMiddle ? "4 kB of random bytes in the middle"
                                                            : "no header, a newer -wal and -shm beside it");
    fixtures::TempDir dir;
    std::string path = dbPath(dir);
    {
      PrefsStore s(path);
      s.setInt("currentGold_", 777);
      for (int i = 0; i < 1000; ++i) s.setString("filler" + std::to_string(i), "some stored text " + std::to_string(i));
      ASSERT_TRUE(s.flush());
    }
    { PrefsStore loaded(path); }  // a load copies; closing waits for the copy
    ASSERT_TRUE(std::filesystem::exists(copyOf(path)));
    const auto size = std::filesystem::file_size(path);
    if (damage == Damage::TruncatedToHalf) {
      std::filesystem::resize_file(path, size / 2);
    } else if (damage == Damage::NoHeaderWithItsWalBeside) {
      // The -wal and -shm of a later run that was killed: they belong to the damaged file.
      {
        Raw raw(path);
        raw.exec("PRAGMA wal_autocheckpoint=0");
        raw.exec("UPDATE prefs SET value = 1 WHERE key = 'currentGold_'");
        for (const char* suffix : {"-wal", "-shm"})
          std::filesystem::copy_file(path + suffix, path + suffix + ".kept");
      }
      for (const char* suffix : {"-wal", "-shm"}) std::filesystem::rename(path + suffix + ".kept", path + suffix);
      std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
      f.write(std::string(100, 'x').data(), 100);
    } else {
      std::mt19937 random(29);
      std::string noise(4096, '\0');
      for (char& c : noise) c = static_cast<char>(random());
      std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
      f.seekp(static_cast<std::streamoff>(size / 2));
      f.write(noise.data(), static_cast<std::streamsize>(noise.size()));
    }
    {
      Log::Capture cap;
      PrefsStore s(path);
      EXPECT_EQ(s.getInt("currentGold_"), 777);
      EXPECT_EQ(s.getString("filler999"), "some stored text 999");
      EXPECT_TRUE(cap.contains("moved to", LogLevel::Warning));
      EXPECT_TRUE(cap.contains("loaded the last good copy", LogLevel::Warning));
      EXPECT_EQ(countAsides(dir), 1);  // the damaged file is kept
    }
    if (damage == Damage::NoHeaderWithItsWalBeside) {
      int beside = 0;
      for (auto& e : std::filesystem::directory_iterator(dir.path())) {
        const std::string name = e.path().filename().string();
        beside += name.find("prefs.db.corrupt-") == 0 && (name.ends_with("-wal") || name.ends_with("-shm"));
      }
      EXPECT_EQ(beside, 2);  // moved with it
    }
    Raw raw(path);
    EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.number("SELECT value FROM prefs WHERE key = 'currentGold_'"), 777);
  }
}

// A save emptied to zero bytes or left without its table is no new player: the last good copy
// comes back, said with its time; without one, a line says a new save was started and why.
TEST(PrefsTest, AnEmptyOrTablelessSaveComesBackFromItsLastGoodCopy) {
  struct Case {
    const char* what;
    void (*damage)(const std::string& path);
    const char* problem;
  };
  const Case cases[] = {
      {"zero bytes", [](const std::string& path) { std::filesystem::resize_file(path, 0); }, "is empty"},
      {"no prefs table", [](const std::string& path) { Raw(path).exec("DROP TABLE prefs"); }, "holds no prefs table"},
      {"another table only",
       [](const std::string& path) {
         Raw raw(path);
         raw.exec("CREATE TABLE notes(x)");
         raw.exec("DROP TABLE prefs");
       },
       "holds no prefs table"},
  };
  for (const Case& c : cases) {
    for (bool withCopy : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (withCopy ? ", a last good copy" : ", no copy"));
      fixtures::TempDir dir;
      std::string path = dbPath(dir);
      writeSave(path);
      if (withCopy) {
        PrefsStore loaded(path);  // a load copies; closing waits for the copy
      }
      ASSERT_EQ(std::filesystem::exists(copyOf(path)), withCopy);
      c.damage(path);
      Log::Capture cap;
      {
        PrefsStore s(path);
        EXPECT_EQ(s.getInt("gold", -1), withCopy ? 5000 : -1);
        EXPECT_TRUE(cap.contains(std::string(path) + " " + c.problem, LogLevel::Warning));
        if (withCopy) {
          EXPECT_TRUE(cap.contains("loaded the last good copy of " + path + ", made " + prefs::stamp("%Y-"),
                                   LogLevel::Warning));
        } else {
          EXPECT_TRUE(cap.contains(std::string(c.problem) + " and there is no last good copy; started a new save",
                                   LogLevel::Warning));
        }
        s.setInt("after", 1);
        EXPECT_TRUE(s.flush());
      }
      EXPECT_EQ(countAsides(dir), withCopy ? 1 : 0);  // what was found is kept
      PrefsStore again(path);
      EXPECT_EQ(again.getInt("gold", -1), withCopy ? 5000 : -1);
      EXPECT_EQ(again.getInt("after"), 1);
    }
  }
}

TEST(PrefsTest, TheCopyFollowsTheSaveAtMostOnceAMinuteAndIsAlwaysWhole) {
  fixtures::TempDir dir;
  std::string path = dbPath(dir);
  writeSave(path);
  PrefsStore s(path);
  s.waitForCopy();
  auto copied = [&] { return Raw(copyOf(path)).number("SELECT value FROM prefs WHERE key = 'gold'"); };
  EXPECT_EQ(copied(), 5000);
  struct Step {
    double at;
    int gold;
    int copy;
  };
  // The first tick's flush starts the minute (the load has just copied).
  for (Step step : {Step{100, 1, 5000}, Step{159, 2, 5000}, Step{161, 3, 3}, Step{200, 4, 3}, Step{222, 5, 5}}) {
    s.setInt("gold", step.gold);
    s.tick(step.at);
    s.waitForCopy();
    EXPECT_EQ(copied(), step.copy) << "at " << step.at;
  }
  // A whole database of its own, with nothing beside it.
  Raw raw(copyOf(path));
  EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "delete");
  for (auto& e : std::filesystem::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

// A store with nothing to read copies nothing at its start, and its first copy keeps the
// earlier save's copy under a dated name before it takes its place.
TEST(PrefsTest, AFreshStartKeepsTheEarlierLastGoodCopyBeforeItsFirstCopy) {
  fixtures::TempDir dir;
  std::string path = dbPath(dir);
  writeSave(path);
  { PrefsStore loaded(path); }
  std::filesystem::remove(path);
  auto kept = [&] {
    std::vector<std::string> names;
    for (auto& e : std::filesystem::directory_iterator(dir.path()))
      if (e.path().filename().string().find("prefs.db.backup-") == 0) names.push_back(e.path().string());
    return names;
  };
  auto gold = [](const std::string& file) { return Raw(file).number("SELECT value FROM prefs WHERE key = 'gold'"); };
  Log::Capture cap;
  PrefsStore fresh(path);
  fresh.setInt("gold", 50);
  fresh.tick(100);  // the first tick starts the minute
  fresh.waitForCopy();
  EXPECT_EQ(gold(copyOf(path)), 5000);
  EXPECT_TRUE(kept().empty());
  fresh.setInt("gold", 60);
  fresh.tick(161);
  fresh.waitForCopy();
  EXPECT_EQ(gold(copyOf(path)), 60);
  ASSERT_EQ(kept().size(), 1u);
  EXPECT_EQ(gold(kept()[0]), 5000);
  EXPECT_TRUE(cap.contains("started from nothing; kept the last good copy of the earlier save as " + kept()[0],
                           LogLevel::Warning));
  // Later copies follow the new save.
  fresh.setInt("gold", 70);
  fresh.tick(222);
  fresh.waitForCopy();
  EXPECT_EQ(gold(copyOf(path)), 70);
  EXPECT_EQ(kept().size(), 1u);
}

TEST(PrefsTest, TheEngineStoreLivesInTheDataDirAndIsFlushedOnSceneLoad) {
  fixtures::TempDir dir;
  {
    EngineConfig cfg;
    cfg.dataDir = dir.str();
    Engine e(cfg);
    e.registry().add("Menu", 0, [](Scene&) {});
    Prefs::SetInt("playerCount", 2);
    ASSERT_TRUE(e.loadSceneNow("Menu"));
    PrefsStore peek(dbPath(dir));  // another reader sees the flushed value
    EXPECT_EQ(peek.getInt("playerCount"), 2);
  }
}

}  // namespace

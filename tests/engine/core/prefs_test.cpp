// The preferences store: typed reads, persistence, crash safety and damaged files.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

std::string dbPath(const fixtures::TempDir& d) { return (d.path() / "prefs.db").string(); }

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

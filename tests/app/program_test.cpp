// The program: its options, and headless runs with scripts and limits.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "engine/core/eng.h"
#include "engine/services/prefs/prefs.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

// Checks the command line at two depths: the parser by itself, then whole headless runs judged by
// exit code, standard error and what they leave on disk. The fixture hands each test a data
// folder, and many checks open the prefs.db a finished run left there. Exit code 2 stands for
// options or a script refused before the scene starts, 1 for a run that failed on its way, 0 for
// one that ended well. Runs that need other privileges or another environment happen in a forked
// child, so the test process keeps its own.
TEST(OptionsTest, GoodAndBadCommandLines) {
  fixtures::TempDir out;
  std::string shot = (out.path() / "a.png").string();
  std::string err;
  auto o = app::parseOptions({"--headless", "--seed", "9", "--until", "2.5", "--frames", "10", "--shot",
                              "1.5:" + shot, "--platform", "ios", "--players", "3", "--game", "Tanks"},
                             err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->seed, 9u);
  EXPECT_DOUBLE_EQ(*o->until, 2.5);
  EXPECT_EQ(*o->frames, 10);
  ASSERT_EQ(o->shots.size(), 1u);
  EXPECT_DOUBLE_EQ(o->shots[0].at, 1.5);
  EXPECT_EQ(o->shots[0].path, shot);
  EXPECT_EQ(o->platform, "ios");
  EXPECT_EQ(o->players, 3);
  EXPECT_EQ(o->game, "Tanks");

  // A failure prints args[0], so a row needs at least one argument.
  struct Bad {
    std::vector<std::string> args;
    const char* fragment;
  };
  // The two --players rows also pin the order of checks: 5 is reported as out of range although
  // --game is missing too, while 2 is in range and so gets as far as the rule about --game.
  const Bad bad[] = {
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "x"}, "whole number"},
      {{"--until", "-1"}, "--until needs seconds"},
      {{"--shot", "1.5"}, "SECONDS:FILE.png"},
      {{"--shot", "1:pic.jpg"}, "SECONDS:FILE.png"},
      {{"--platform", "windows"}, "android, ios, editor or other"},
      {{"--players", "5"}, "1 to 4"},
      {{"--fly"}, "unknown option"},
      {{"--players", "2"}, "--players goes with --game"},
      {{"--game", ""}, "--game needs a scene name"},
  };
  for (const auto& b : bad) {
    // Fresh for each row, so a message left by the row before cannot satisfy the search.
    std::string e;
    EXPECT_FALSE(app::parseOptions(b.args, e)) << b.args[0];
    EXPECT_NE(e.find(b.fragment), std::string::npos) << e;
  }
  // The whole unsigned range; shots in time order whatever order they came in.
  auto big = app::parseOptions({"--seed", "18446744073709551615", "--shot", "2:" + shot, "--shot", "1:" + shot}, err);
  ASSERT_TRUE(big) << err;
  EXPECT_EQ(big->seed, UINT64_MAX);
  ASSERT_EQ(big->shots.size(), 2u);
  EXPECT_DOUBLE_EQ(big->shots[0].at, 1.0);
}

class ProgramTest : public ::testing::Test {
 protected:
  // Options made by one test all point at the same folder, so its runs share one prefs.db and
  // their counters add up.
  app::Options options() {
    app::Options o;
    o.headless = true;
    o.dataDir = dir.str();
    return o;
  }
  // Opening the stream empties an existing file, so a second script under the default name
  // replaces the first; give another name when both must exist. The stream is a temporary, closed
  // at the end of its statement, so the text is on disk before the path is returned.
  std::string writeScript(const std::string& text, const char* name = "script.txt") {
    std::string path = (dir.path() / name).string();
    std::ofstream(path) << text;
    return path;
  }
  fixtures::TempDir dir;
};

TEST_F(ProgramTest, HostileOptionsAreRefusedBeforeTheRun) {
  std::string folder = dir.str();
  std::string big = (dir.path() / "big.txt").string();
  std::ofstream(big).close();
  // One byte over the limit: 16 << 20 is 16777216, so the file is 16777217 bytes long.
  std::filesystem::resize_file(big, (16u << 20) + 1);
  std::string longLine = writeScript(std::string(5000, 'x') + " tap Button\n");
  // A regular file that one --shot row uses as if it were a folder. It needs its own name, or it
  // would overwrite the script with the long line.
  std::string aFile = writeScript("1 quit\n", "file.txt");
  // Both args[0] and args[1] are printed on failure, so a row needs at least two arguments.
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    const char* fragment;  // on standard error
  };
  // The seed rows sit on either side of the 64-bit limit: 18446744073709551615 fits, one more must
  // be refused and not wrap round to 0. An unknown language only warns, so that run still exits 0.
  const Case cases[] = {
      {{"--script", folder}, 2, "is a folder"},
      {{"--script", big}, 2, "is over 16 MiB"},
      {{"--script", "/dev/zero"}, 2, "is not a file"},
      {{"--script", longLine}, 2, "line 1: bad time 'xxxxxxxxxxxxxxxxxxxxxxxx...' in \"xxxxxxxx"},
      {{"--data-dir", ""}, 2, "--data-dir needs a folder"},
      {{"--until", "1", "--shot", "2:" + folder + "/a.png"}, 2, "comes after --until"},
      {{"--shot", "1:" + folder + "/missing/a.png"}, 2, "is not a folder"},
      {{"--shot", "1:" + aFile + "/a.png"}, 2, "is not a folder"},
      {{"--seed", "18446744073709551615"}, 0, ""},
      {{"--seed", "18446744073709551616"}, 2, "--seed needs a whole number"},
      {{"--seed", "-1"}, 2, "--seed needs a whole number"},
      {{"--server", "ftp://example.org"}, 2, "http or https"},
      {{"--server", "https://"}, 2, "http or https"},
      {{"--server", "https://example.org/games"}, 0, ""},
      {{"--language", "Klingon"}, 0, "warning: unknown language 'Klingon'"},
  };
  for (const Case& c : cases) {
    // Valid arguments come first and the row's own are appended, so a refusal can only come from
    // the row. Two frames are enough for an accepted run to start the demo and count it.
    std::vector<std::string> args = {"--headless", "--data-dir", folder, "--frames", "2", "--game", "Demo"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // GoogleTest allows one capture of standard error at a time, so it is ended right after the
    // run, before the checks.
    testing::internal::CaptureStderr();
    int code = app::start(args);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, c.exitCode) << c.args[0] << " " << c.args[1] << "\n" << err;
    EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
    // A bad line is quoted once, cut short.
    EXPECT_LT(err.size(), 1000u) << c.args[0];
  }
  // Only the three accepted runs started the demo.
  eng::PrefsStore store((dir.path() / "prefs.db").string());
  // The three are the largest seed, the https server and the unknown language, each adding one to
  // the same store.
  EXPECT_EQ(store.getInt("demoRuns"), 3);
}

TEST_F(ProgramTest, TheHeadlessDemoEndsByItselfAndKeepsItsCounter) {
  auto o = options();
  o.game = "Demo";
  EXPECT_EQ(app::run(o), 0);
  // The second run has to read the count the first one saved: 1 after the first, 2 after this.
  EXPECT_EQ(app::run(o), 0);
  eng::PrefsStore store((dir.path() / "prefs.db").string());
  EXPECT_EQ(store.getInt("demoRuns"), 2);
}

TEST_F(ProgramTest, WithoutGameTheMenuOpensFirst) {
  auto o = options();
  o.frames = 10;
  EXPECT_EQ(app::run(o), 0);
  eng::PrefsStore store((dir.path() / "prefs.db").string());
  EXPECT_EQ(store.getInt("firstOpenforDailyRew"), 1);  // the menu's first start ran
  // Asks for the key itself, since a stored 0 would also mean that something had written it.
  EXPECT_FALSE(store.hasKey("demoRuns"));
  EXPECT_FALSE(store.hasKey(key::isMultiplayer_));  // no --game: no match hand-off
}

TEST_F(ProgramTest, ScriptsAndLimitsDecideTheExitCode) {
  struct Case {
    const char* script;
    int exitCode;
  };
  const Case cases[] = {
      {"0.5 scene Demo\n1 call Counter finish\n", 0},
      {"0.5 scene Menu\n", 1},
      {"0.5 tap Nobody\n", 1},
      {"0.5 wave Counter\n", 2},  // does not parse: the run never starts
  };
  for (const auto& c : cases) {
    // Built anew for each row, but on the same folder, so the demo's count runs on from row to
    // row.
    auto o = options();
    o.game = "Demo";
    o.script = writeScript(c.script);
    EXPECT_EQ(app::run(o), c.exitCode) << c.script;
  }
  auto o = options();
  o.game = "Demo";
  // Reaching the time limit is a normal end, hence exit code 0.
  o.until = 0.5;
  EXPECT_EQ(app::run(o), 0);
  eng::PrefsStore store((dir.path() / "prefs.db").string());
  EXPECT_EQ(store.getInt("demoRuns"), 4);  // the unparsable script never started the demo
}

TEST_F(ProgramTest, GameOpensTheNamedSceneWithTheMenusHandOffKeys) {
  auto o = options();
  o.game = "Demo";
  o.players = 2;
  EXPECT_EQ(app::run(o), 0);
  eng::PrefsStore store((dir.path() / "prefs.db").string());
  EXPECT_EQ(store.getInt("demoRuns"), 1);  // the demo ran
  EXPECT_EQ(store.getString(key::gameType), "Demo");
  struct Key {
    std::string_view key;
    int value;
  };
  for (const Key& k : {Key{key::playerCount, 2}, Key{key::isMultiplayer_, 0}, Key{key::championshipMode, 0},
                       Key{key::tournamentMode, 0}, Key{key::customizeInputMode, 0},
                       Key{key::cameLocalGamePlay, 1}}) {
    EXPECT_TRUE(store.hasKey(k.key)) << k.key;
    // The default of -1 keeps a missing key from passing as one of the expected zeros.
    EXPECT_EQ(store.getInt(k.key, -1), k.value) << k.key;
  }
  // The menu's start values are there too, as after a launch from the menu: the bots' waits.
  EXPECT_FLOAT_EQ(store.getFloat(key::const_Bot_RandomFactor_1_25), 1.25f);
  EXPECT_EQ(store.getInt(key::currentSelectedBots_Status), 1);
  // and the names the match shows over the characters and on the end banner.
  EXPECT_EQ(store.getString(key::localUsernames[0]), "Player-1");
  // Which names the bots get is left open; they only have to be there.
  for (std::string_view bot : key::localBotnames) EXPECT_FALSE(store.getString(bot).empty()) << bot;
}

TEST_F(ProgramTest, AnUnknownGameExitsBeforeTheRunListingTheScenes) {
  auto o = options();
  o.game = "Nope";
  testing::internal::CaptureStderr();
  // The name is checked inside run, so a caller that fills in Options without the parser is
  // refused as well.
  EXPECT_EQ(app::run(o), 2);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no scene named 'Nope'"), std::string::npos) << err;
  EXPECT_NE(err.find("the scenes are: Menu, Loading, Demo"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.db"));  // nothing started
}

// ---- a save the program cannot write, and one it finds damaged ----

// What the menu's purse shows, frame by frame ("" before the menu is up).
std::string menuPurse() {
  // Each lookup can come back null while the menu is still being built, so each is tested before
  // the next uses it. Reading the label and not the store checks what a player would see.
  eng::GameObject* bar = eng::GameObject::Find("GoldBar");
  eng::Transform* label = bar ? bar->transform().Find("goldLabel") : nullptr;
  eng::UILabel* text = label ? label->gameObject().GetComponent<eng::UILabel>() : nullptr;
  return text ? text->text() : std::string();
}

// The store is destroyed on return, so the run that follows opens the file with no other store on
// it. ASSERT_TRUE leaves only this helper: after a failure the calling test goes on.
void writePurse(const std::filesystem::path& dir, int gold) {
  eng::PrefsStore save((dir / "prefs.db").string());
  save.setInt(key::firstOpenforDailyRew, 1);  // an install that has played
  save.setInt(key::currentGold_, gold);
  ASSERT_TRUE(save.flush());
}

TEST_F(ProgramTest, AReadOnlySaveShowsItsGoldInTheMenu) {
  writePurse(dir.path(), 777);
  const std::string path = (dir.path() / "prefs.db").string();
  // The save has to be written before this, while file and folder still allow it.
  chmod(path.c_str(), 0444);
  chmod(dir.str().c_str(), 0555);  // as on a read-only mount: no journal can be made beside it
  // Giving up root cannot be undone, so the run is made in a child. It leaves through _exit, which
  // skips destructors and GoogleTest's own shutdown, and its exit status carries the verdict to
  // the parent.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(77);  // root writes anything: run as nobody
    auto o = options();
    o.frames = 90;
    std::string shown;
    eng::Log::Capture cap;
    // The callback overwrites the text each time, so what is compared is the last purse shown.
    int code = app::run(o, [&](eng::Engine&) { shown = menuPurse(); });
    // Logged as an error, yet the run must still exit 0: a save that cannot be written does not
    // stop play.
    bool warned = cap.contains("progress is not being saved", eng::LogLevel::Error);
    _exit(code == 0 && shown == "777" && warned ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // The modes are put back before the skip and the checks below can leave the test, because
  // removing files from a folder needs write permission on it.
  chmod(dir.str().c_str(), 0755);
  chmod(path.c_str(), 0644);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop root";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the menu did not show 777, or said nothing";
  EXPECT_EQ(eng::PrefsStore(path).getInt(key::currentGold_), 777);
}

// Truncated, emptied or without its table after a clean start: the purse shows the gold of
// the last good copy, never a new player's.
TEST_F(ProgramTest, ASaveDamagedAfterACleanStartComesBackFromItsLastCopy) {
  struct Case {
    const char* what;
    void (*damage)(const std::filesystem::path& save);
  };
  const Case cases[] = {
      {"truncated to half",
       [](const std::filesystem::path& save) {
         std::filesystem::resize_file(save, std::filesystem::file_size(save) / 2);
       }},
      {"zero bytes", [](const std::filesystem::path& save) { std::filesystem::resize_file(save, 0); }},
      {"no prefs table",
       [](const std::filesystem::path& save) {
         // Dropping the table through SQLite leaves a valid database file, so this damage shows
         // only when the table is used, unlike the two cases above.
         sqlite3* db = nullptr;
         sqlite3_open(save.c_str(), &db);
         sqlite3_exec(db, "DROP TABLE prefs", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case, or files set aside by one would be counted in the next.
    fixtures::TempDir folder;
    writePurse(folder.path(), 777);
    auto o = options();
    o.dataDir = folder.str();
    o.frames = 30;
    ASSERT_EQ(app::run(o), 0);  // a clean start: its load left the last good copy
    const auto path = folder.path() / "prefs.db";
    c.damage(path);
    std::string shown;
    // Starts after the clean run, so the warning can only come from the run on the damaged file.
    eng::Log::Capture cap;
    EXPECT_EQ(app::run(o, [&](eng::Engine&) { shown = menuPurse(); }), 0);
    EXPECT_EQ(shown, "777");
    EXPECT_TRUE(cap.contains("loaded the last good copy", eng::LogLevel::Warning));
    int asides = 0;
    for (auto& e : std::filesystem::directory_iterator(folder.path())) {
      const std::string name = e.path().filename().string();
      // Adds 1 for each database set aside. SQLite's -wal and -shm companions are passed over,
      // since they belong to the same damaged save: prefs.db.corrupt-1 would count,
      // prefs.db.corrupt-1-wal would not.
      asides += name.find("prefs.db.corrupt-") == 0 && !name.ends_with("-wal") && !name.ends_with("-shm");
    }
    EXPECT_EQ(asides, 1);
    // The gold must be back in the store too, not just on the label.
    EXPECT_EQ(eng::PrefsStore(path.string()).getInt(key::currentGold_), 777);
  }
}

// ---- without OpenGL ----

// The program run as a child with its standard error in a file; `set` entries "NAME=value".
int runProgram(const std::vector<std::string>& args, const std::vector<std::string>& set, const std::string& errFile) {
  pid_t pid = fork();
  if (pid == 0) {
    for (const std::string& e : set) {
      // Splits at the first '=', so a value may hold more of them: A=b=c sets A to b=c.
      const size_t eq = e.find('=');
      setenv(e.substr(0, eq).c_str(), e.substr(eq + 1).c_str(), 1);
    }
    unsetenv("DISPLAY");
    // 126 and 127 mark a failed redirection and a failed exec, apart from the program's own 0, 1
    // and 2.
    if (!freopen(errFile.c_str(), "w", stderr) || !freopen("/dev/null", "w", stdout)) _exit(126);
    // The pointers lead into the strings of args, which live until execv replaces the process. The
    // list must end in a null pointer, and args[0] must be a path, as execv does not search PATH.
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which no real exit status can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A picture asked for where no OpenGL context can be made: the error names the library that
// is missing, no picture is written and the run exits 1.
TEST_F(ProgramTest, WithoutOpenGLAPictureRunNamesTheMissingLibraryAndExits1) {
  const std::filesystem::path empty = dir.path() / "empty";
  std::filesystem::create_directories(empty);
  struct Case {
    const char* variable;  // pointed at an empty folder
    const char* library;
  };
  const Case cases[] = {
      {"__EGL_VENDOR_LIBRARY_DIRS", "libEGL_mesa.so.0 (Debian libegl-mesa0) is missing"},
      {"LIBGL_DRIVERS_PATH", "swrast_dri.so, Mesa's llvmpipe (Debian libgl1-mesa-dri) is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    // Both rows use the same paths: reopening err.txt for writing empties it, and shot.png must be
    // absent after either run.
    const std::string shot = (dir.path() / "shot.png").string(), err = (dir.path() / "err.txt").string();
    const int code = runProgram({PARTYGAME_EXE, "--headless", "--data-dir", dir.str(), "--game", "Demo", "--until",
                                 "1", "--shot", "0.5:" + shot},
                                {std::string(c.variable) + "=" + empty.string()}, err);
    std::ifstream in(err);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(code, 1) << text;
    EXPECT_NE(text.find("no OpenGL context can be made"), std::string::npos) << text;
    EXPECT_NE(text.find(c.library), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(shot));
  }
}

}  // namespace

// The program: its options, and headless runs with scripts and limits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/options.h"
#include "app/runner.h"
#include "engine/services/prefs/prefs.h"
#include "game/core/prefs_keys.h"
#include "tests/fixtures/engine_fixture.h"

namespace {

TEST(OptionsTest, GoodAndBadCommandLines) {
  std::string err;
  auto o = app::parseOptions({"--headless", "--seed", "9", "--until", "2.5", "--frames", "10", "--shot",
                              "1.5:out/a.png", "--platform", "ios", "--players", "3", "--game", "Tanks"},
                             err);
  ASSERT_TRUE(o) << err;
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->seed, 9u);
  EXPECT_DOUBLE_EQ(*o->until, 2.5);
  EXPECT_EQ(*o->frames, 10);
  ASSERT_EQ(o->shots.size(), 1u);
  EXPECT_DOUBLE_EQ(o->shots[0].at, 1.5);
  EXPECT_EQ(o->shots[0].path, "out/a.png");
  EXPECT_EQ(o->platform, "ios");
  EXPECT_EQ(o->players, 3);
  EXPECT_EQ(o->game, "Tanks");

  struct Bad {
    std::vector<std::string> args;
    const char* fragment;
  };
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
    std::string e;
    EXPECT_FALSE(app::parseOptions(b.args, e)) << b.args[0];
    EXPECT_NE(e.find(b.fragment), std::string::npos) << e;
  }
}

class ProgramTest : public ::testing::Test {
 protected:
  app::Options options() {
    app::Options o;
    o.headless = true;
    o.dataDir = dir.str();
    return o;
  }
  std::string writeScript(const std::string& text) {
    std::string path = (dir.path() / "script.txt").string();
    std::ofstream(path) << text;
    return path;
  }
  fixtures::TempDir dir;
};

TEST_F(ProgramTest, TheHeadlessDemoEndsByItselfAndKeepsItsCounter) {
  EXPECT_EQ(app::run(options()), 0);
  EXPECT_EQ(app::run(options()), 0);
  eng::PrefsStore store((dir.path() / "prefs.db").string());
  EXPECT_EQ(store.getInt("demoRuns"), 2);
  EXPECT_FALSE(store.hasKey(key::gameType));  // no --game: no match hand-off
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
    auto o = options();
    o.script = writeScript(c.script);
    EXPECT_EQ(app::run(o), c.exitCode) << c.script;
  }
  auto o = options();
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
    EXPECT_EQ(store.getInt(k.key, -1), k.value) << k.key;
  }
}

TEST_F(ProgramTest, AnUnknownGameExitsBeforeTheRunListingTheScenes) {
  auto o = options();
  o.game = "Nope";
  testing::internal::CaptureStderr();
  EXPECT_EQ(app::run(o), 2);
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("no scene named 'Nope'"), std::string::npos) << err;
  EXPECT_NE(err.find("the scenes are: Demo"), std::string::npos) << err;
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "prefs.db"));  // nothing started
}

}  // namespace

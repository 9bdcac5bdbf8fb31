// Scripted input: parsing, timing, and runs that must fail loudly.
#include <gtest/gtest.h>

#include "engine/core/input_script.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Checks that scripted input is parsed strictly, runs at the stated times and ends the run with
// exit code 1 when an action cannot be carried out. A script goes through InputScript::parse, is
// attached to an engine and acts as frames advance. Pad is the target: it counts pointer events,
// takes the called page number and samples the polled input in Update.
class Pad : public Behaviour {
  ENG_COMPONENT(Pad)
  int downs = 0, ups = 0, page = 0;
  bool keySeen = false;
  static void registerMethods(MethodTable& m) { m.method("open", &Pad::open); }
  void open(int p) { page = p; }
  void OnPointerDown(const PointerEventData&) override { ++downs; }
  void OnPointerUp(const PointerEventData&) override { ++ups; }
  int touches = 0, touchedX = -1;
  bool held = false;
  void Update() override {
    // Latched with |= so that a press seen in one frame is still known later; held below is
    // overwritten each frame and shows the latest state.
    keySeen |= Input::GetKeyDown(KeyCode::A);
    if (Input::GetMouseButtonDown(0)) {
      ++touches;
      touchedX = static_cast<int>(Input::mousePosition().x);
    }
    held = Input::GetMouseButton(0);
  }
};

class ScriptTest : public fixtures::EngineTest {};

TEST_F(ScriptTest, ABadLineStopsTheRunBeforeItStartsNamingTheLine) {
  struct Case {
    const char* text;
    const char* fragment;
  };
  const Case cases[] = {
      {"0.5 tap Button\nabc tap Button\n", "line 2: bad time"},
      {"0.5 jump Button\n", "line 1: unknown action 'jump'"},
      {"0.5 key NotAKey\n", "line 1: unknown key"},
      {"1 tap\n", "line 1: wrong number of arguments"},
      {"2 quit\n1 quit\n", "line 2: time goes backwards"},
      {"1 tap \"Online Root\n", "line 1: unclosed quote"},
      {"1 shot picture.jpg\n", "line 1: a shot needs a .png file"},
      {"1 touch 40\n", "line 1: wrong number of arguments"},
      {"1 touch 40 -3\n", "line 1: a touch needs two pixel coordinates"},
      {"1 touch here 3\n", "line 1: a touch needs two pixel coordinates"},
  };
  for (const auto& c : cases) {
    std::string err;
    EXPECT_FALSE(InputScript::parse(c.text, err).has_value()) << c.text;
    EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
  }
  std::string err;
  // The comment and blank line yield no action, which leaves three, and the quotes keep a name
  // with a space as one argument.
  auto ok = InputScript::parse("# a comment\n\n0.1 tap \"Online Root\"\n0.2 call Pad open 3\n1 quit\n", err);
  ASSERT_TRUE(ok.has_value()) << err;
  EXPECT_EQ(ok->actions().size(), 3u);
  EXPECT_EQ(ok->actions()[0].args[0], "Online Root");
}

TEST_F(ScriptTest, ActionsRunAtTheirTimesAndReachObjects) {
  GameObject* g = make("Pad");
  auto* p = g->AddComponent<Pad>();
  std::string err;
  auto s = InputScript::parse("0.1 tap Pad\n0.2 call Pad open 3\n0.3 key A\n0.5 quit\n", err);
  ASSERT_TRUE(s) << err;
  s->attach(*engine);
  // Stops between the tap at 0.1 and the call at 0.2.
  engine->runFor(0.15);
  EXPECT_EQ(p->downs, 1);
  // Asks for 5 s, but the quit action at 0.5 ends the run, as the clock check shows.
  engine->runFor(5.0);
  EXPECT_EQ(p->ups, 1);
  EXPECT_EQ(p->page, 3);
  EXPECT_TRUE(p->keySeen);
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(engine->exitCode(), 0);
  EXPECT_NEAR(engine->time().unscaledTime, 0.5, 0.02);
}

TEST_F(ScriptTest, ATouchPressesThePointerAtItsPixelForOneFrame) {
  auto* p = make("Pad")->AddComponent<Pad>();
  std::string err;
  auto s = InputScript::parse("0.1 touch 120 80\n", err);
  ASSERT_TRUE(s) << err;
  s->attach(*engine);
  // Leaves many frames after the touch at 0.1, so held must have fallen back to false.
  engine->runFor(0.3);
  EXPECT_EQ(p->touches, 1);
  EXPECT_EQ(p->touchedX, 120);
  EXPECT_FALSE(p->held) << "released again";
}

TEST(ScriptRunTest, AnActionOnAnInactiveObjectOrAWrongSceneExitsNonZero) {
  struct Case {
    const char* text;
    bool padActive;
  };
  // Three ways to fail: a tap on an inactive object, a scene check while the scene is Test, and a
  // call to a method Pad does not register.
  for (const Case& c : {Case{"0.1 tap Pad\n", false}, Case{"0.1 scene Menu\n", true},
                        Case{"0.1 call Pad nothing\n", true}}) {
    // Each case needs a new engine, since the quit request and exit code are kept in it.
    Engine engine;
    engine.createEmptyScene("Test");
    GameObject* pad = GameObject::Create("Pad");
    pad->AddComponent<Pad>();
    pad->SetActive(c.padActive);
    std::string err;
    auto s = InputScript::parse(c.text, err);
    ASSERT_TRUE(s);
    Log::Capture cap;
    s->attach(engine);
    engine.runFor(1.0);
    EXPECT_TRUE(engine.quitRequested()) << c.text;
    EXPECT_EQ(engine.exitCode(), 1) << c.text;
    EXPECT_FALSE(s->error().empty());
    EXPECT_EQ(cap.count(LogLevel::Error), 1) << c.text;
  }
}

}  // namespace

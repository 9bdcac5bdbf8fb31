// Timed routines: when segments run, what stops them, and how waits follow the clocks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Checks when coroutine segments run, what ends them and how their waits follow scaled, real,
// fixed-step and end-of-frame time. Small behaviours hold routines that leave a trace in a log or
// counter; the tests start some, advance the engine by frames or seconds, then read the trace.
// Blinker's log points to a vector owned by the test and must be set before a logging routine
// starts, because the first segment runs at once.
class Blinker : public Behaviour {
  ENG_COMPONENT(Blinker)
  std::vector<std::string>* log = nullptr;
  int ticks = 0;
  int restarts = 0;

  // Starting by name works through this table, so scaled and realtime, which are absent from it,
  // are started from the Routine object they return.
  static void registerMethods(MethodTable& m) {
    m.routine("blink", &Blinker::blink);
    m.routine("loop", &Blinker::loop);
    m.routine("countTo", &Blinker::countTo);
  }
  Routine blink() {
    log->push_back("first");
    co_await Wait(1.0);
    log->push_back("second");
    co_await Wait(1.0);
    log->push_back("third");
  }
  // The wait comes before the restart because a started routine runs its first segment inside the
  // start call; without it, each start would call the next one with no end.
  Routine loop() {
    co_await NextFrame();
    ++restarts;
    StartCoroutine("loop");
  }
  // The first tick falls inside the start call and later ones a frame apart, so n = 3 gives three
  // ticks and n = 0 none.
  Routine countTo(int n) {
    for (int i = 0; i < n; ++i) {
      ++ticks;
      co_await NextFrame();
    }
  }
  Routine scaled(double s) {
    co_await Wait(s);
    log->push_back("scaled");
  }
  Routine realtime(double s) {
    co_await WaitRealtime(s);
    log->push_back("realtime");
  }
};

class RoutineTest : public fixtures::EngineTest {};

TEST_F(RoutineTest, FirstSegmentRunsInsideTheStartCall) {
  std::vector<std::string> log;
  auto* b = make("A")->AddComponent<Blinker>();
  b->log = &log;
  b->StartCoroutine("blink");
  ASSERT_EQ(log, std::vector<std::string>{"first"});
  // The second wait begins when the first ends, at about 1.0 s, so 1.1 s reaches "second" and 2.1
  // s in total reaches "third".
  engine->runFor(1.1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  engine->runFor(1.0);
  EXPECT_EQ(log.back(), "third");
}

TEST_F(RoutineTest, StopByNameStopsEveryInstanceOnThatBehaviourOnly) {
  std::vector<std::string> log1, log2;
  auto* a = make("A")->AddComponent<Blinker>();
  auto* b = make("B")->AddComponent<Blinker>();
  a->log = &log1;
  b->log = &log2;
  a->StartCoroutine("blink");
  a->StartCoroutine("blink");
  b->StartCoroutine("blink");
  engine->runFor(0.5);  // all three asleep
  a->StopCoroutine("blink");
  engine->runFor(3.0);
  EXPECT_EQ(log1, (std::vector<std::string>{"first", "first"}));
  EXPECT_EQ(log2, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(RoutineTest, StopByHandleStopsOneInstance) {
  auto* a = make("A")->AddComponent<Blinker>();
  std::vector<std::string> log;
  a->log = &log;
  Coroutine h = a->StartCoroutine("blink");
  a->StartCoroutine("blink");
  a->StopCoroutine(h);
  engine->runFor(1.1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "second"), 1);
}

TEST_F(RoutineTest, DiesWhenObjectGoesInactiveButNotWhenComponentIsDisabled) {
  std::vector<std::string> log1, log2;
  GameObject* parent = make("Parent");
  auto* a = make("A", parent)->AddComponent<Blinker>();
  auto* b = make("B")->AddComponent<Blinker>();
  a->log = &log1;
  b->log = &log2;
  a->StartCoroutine("blink");
  b->StartCoroutine("blink");
  parent->SetActive(false);  // A is inactive in the hierarchy
  b->setEnabled(false);
  engine->runFor(1.1);
  // Waking the parent gives a stopped routine the chance to resume if it could; A's log must still
  // hold one entry.
  parent->SetActive(true);
  engine->runFor(1.1);
  EXPECT_EQ(log1, std::vector<std::string>{"first"});
  EXPECT_EQ(log2, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(RoutineTest, ScaledWaitsStandStillAtTimeScaleZeroRealtimeWaitsGoOn) {
  std::vector<std::string> log;
  auto* a = make("A")->AddComponent<Blinker>();
  a->log = &log;
  Time::setTimeScale(0);
  a->StartCoroutine(a->scaled(0.5));
  a->StartCoroutine(a->realtime(0.5));
  engine->runFor(2.0);
  EXPECT_EQ(log, std::vector<std::string>{"realtime"});
  Time::setTimeScale(1.4f);
  engine->runFor(0.4);  // 0.56 scaled seconds
  EXPECT_EQ(log, (std::vector<std::string>{"realtime", "scaled"}));
}

TEST_F(RoutineTest, TimeScaleMakesWaitsRunFaster) {
  std::vector<std::string> log;
  auto* a = make("A")->AddComponent<Blinker>();
  a->log = &log;
  Time::setTimeScale(1.4f);
  // 1.4 scaled seconds at scale 1.4 take 1.0 real second: 0.95 s gives 1.33, too little, and 1.05
  // s gives 1.47.
  a->StartCoroutine(a->scaled(1.4));
  engine->runFor(0.95);
  EXPECT_TRUE(log.empty());
  engine->runFor(0.1);
  EXPECT_EQ(log, std::vector<std::string>{"scaled"});
}

TEST_F(RoutineTest, RestartingItselfByNameKeepsOneInstance) {
  auto* a = make("A")->AddComponent<Blinker>();
  a->StartCoroutine("loop");
  engine->step(2000);
  // Each pass waits one frame, so 2000 frames give about 2000 restarts; the bound leaves room for
  // one frame.
  EXPECT_GE(a->restarts, 1999);
  // Stopping by name finds exactly the one live instance.
  a->StopCoroutine("loop");
  int before = a->restarts;
  engine->step(10);
  EXPECT_EQ(a->restarts, before);
}

TEST_F(RoutineTest, RoutinesThatRestartThemselvesReuseTheirFrames) {
  auto* a = make("A")->AddComponent<Blinker>();
  a->StartCoroutine("loop");
  engine->step(10);
  // Read after ten warm-up frames; from here 500 more restarts must leave the heap counter as it
  // is.
  const long warm = eng::detail::routineFramesFromHeap();
  engine->step(500);
  EXPECT_GE(a->restarts, 500);
  EXPECT_EQ(eng::detail::routineFramesFromHeap(), warm);
}

TEST_F(RoutineTest, NamedStartParsesTheArgumentAndUnknownNamesDoNothing) {
  auto* a = make("A")->AddComponent<Blinker>();
  // The text "3" must become the int that countTo takes; ten frames are more than its three ticks
  // need.
  a->StartCoroutine("countTo", Arg("3"));
  engine->step(10);
  EXPECT_EQ(a->ticks, 3);
  Log::Capture cap;
  Coroutine h = a->StartCoroutine("noSuchRoutine");
  EXPECT_FALSE(h.valid());
  EXPECT_EQ(cap.count(LogLevel::Error), 0);
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDestroyed) {
  std::vector<std::string> log;
  GameObject* g = make("A");
  auto* a = g->AddComponent<Blinker>();
  a->log = &log;
  a->StartCoroutine("blink");
  Destroy(g);
  engine->runFor(3.0);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
}

class Thrower : public Behaviour {
  ENG_COMPONENT(Thrower)
  int after = 0;
  // Throws after a wait, so the exception arises while the engine resumes the routine and not
  // inside the StartCoroutine call.
  Routine boom() {
    co_await NextFrame();
    throw std::runtime_error("kaboom");
  }
  // Two waits put the increment a frame later than boom's throw, so it proves that routines still
  // resume after it.
  Routine fine() {
    co_await NextFrame();
    co_await NextFrame();
    ++after;
  }
};

TEST_F(RoutineTest, AnExceptionInARoutineIsLoggedAndOthersGoOn) {
  Log::Capture cap;
  auto* t = make("T")->AddComponent<Thrower>();
  t->StartCoroutine(t->boom(), "boom");
  t->StartCoroutine(t->fine());
  engine->step(5);
  EXPECT_TRUE(cap.contains("Thrower on 'T' in boom: kaboom", LogLevel::Error));
  EXPECT_EQ(t->after, 1);
}

class Stepper : public Behaviour {
  ENG_COMPONENT(Stepper)
  int fixedResumes = 0, endOfFrames = 0, untilDone = 0;
  bool flag = false;
  // The loop has no end of its own; the co_await in each pass hands control back to the engine,
  // and without it the frame would hang.
  Routine fixed() {
    for (;;) {
      co_await NextFixedStep();
      ++fixedResumes;
    }
  }
  Routine eof() {
    for (;;) {
      co_await EndOfFrame();
      ++endOfFrames;
    }
  }
  Routine until() {
    co_await WaitUntil([this] { return flag; });
    ++untilDone;
  }
};

TEST_F(RoutineTest, FixedStepEndOfFrameAndUntilWaits) {
  auto* s = make("S")->AddComponent<Stepper>();
  s->StartCoroutine(s->fixed());
  s->StartCoroutine(s->eof());
  s->StartCoroutine(s->until());
  engine->runFor(1.0);  // 60 frames, 50 fixed steps
  EXPECT_EQ(s->fixedResumes, 50);
  EXPECT_EQ(s->endOfFrames, 60);
  EXPECT_EQ(s->untilDone, 0);
  s->flag = true;
  engine->step(1);
  EXPECT_EQ(s->untilDone, 1);
}

}  // namespace

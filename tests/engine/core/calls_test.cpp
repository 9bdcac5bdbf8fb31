// Calls by name that carry a JSON value (reply handlers started by name with the parsed reply)
// or a 2D vector (a stick's value, every frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Exercises calls made by name, where the argument is converted to the type the target takes.
// ReplyHandler offers targets that take JSON, text or a vector, by value or by reference, and each
// one that runs adds a line to seen for the tests to compare. Plain methods add it at once,
// routines only after the engine has been advanced. An argument that cannot be converted must log
// an error and leave seen empty.
class ReplyHandler : public Behaviour {
  ENG_COMPONENT(ReplyHandler)
  std::vector<std::string> seen;

  // Functions that return a Routine are registered apart from plain methods; the strings are the
  // names the tests call.
  static void registerMethods(MethodTable& m) {
    m.method("showScores", &ReplyHandler::showScores);
    m.method("countUsers", &ReplyHandler::countUsers);
    m.method("say", &ReplyHandler::say);
    m.method("steer", &ReplyHandler::steer);
    m.routine("onReply", &ReplyHandler::onReply);
    m.routine("onReplyCopy", &ReplyHandler::onReplyCopy);
    m.routine("echo", &ReplyHandler::echo);
  }
  void showScores(const Json& j) { seen.push_back(j["users"][0]["username"].text() + " " + j["users"][0]["score"].text()); }
  void countUsers(Json j) { seen.push_back(std::to_string(j["users"].size()) + " users"); }
  void say(const std::string& s) { seen.push_back(s); }
  // std::to_string writes six decimals, so 0.5 is seen as 0.500000.
  void steer(Vector2 v) { seen.push_back(std::to_string(v.x) + " " + std::to_string(v.y)); }
  // Both read the reply only after a wait, when the caller's value is long gone.
  Routine onReply(const Json& j) {
    // A coroutine keeps only the reference for a reference parameter, so the reply is intact here
    // only if the call keeps its own value alive.
    co_await Wait(0.5);
    seen.push_back("status " + j["status"].text());
  }
  Routine onReplyCopy(Json j) {
    co_await NextFrame();
    seen.push_back("copy " + j["status"].text());
  }
  Routine echo(const std::string& s) {
    co_await NextFrame();
    seen.push_back(s);
  }
};

class CallsTest : public fixtures::EngineTest {};

// Also compared letter for letter in the "say" case, so spacing and key order must match what Json
// writes back.
const char* const kReply = R"({"status":1,"users":[{"username":"Zoë","score":120},{"username":"Ann","score":95}]})";

TEST_F(CallsTest, MethodsAndRoutinesByNameTakeTheParsedReply) {
  GameObject* g = make("Online Root");
  auto* h = g->AddComponent<ReplyHandler>();
  struct Case {
    const char* how;
    const char* name;
    const char* seen;
  };
  const Case cases[] = {
      {"call", "showScores", "Zoë 120"},  {"send", "countUsers", "2 users"},
      {"start", "onReply", "status 1"},   {"send", "onReplyCopy", "copy 1"},
      {"call", "say", kReply},  // a string parameter gets the JSON text
  };
  for (const Case& c : cases) {
    h->seen.clear();
    {
      // Destroyed at the end of this block, before runFor resumes the waiting routines.
      Json reply = Json::parse(kReply);
      ASSERT_TRUE(reply.ok());
      std::string how = c.how;
      if (how == "call") EXPECT_TRUE(h->CallByName(c.name, reply));
      else if (how == "send") g->SendMessage(c.name, reply);
      else EXPECT_TRUE(h->StartCoroutine(c.name, reply).valid());
    }
    // Longer than the half second onReply waits.
    engine->runFor(1.0);
    EXPECT_EQ(h->seen, std::vector<std::string>{c.seen}) << c.name;
  }
}

TEST_F(CallsTest, JsonTextIsParsedAndAnythingElseIsRefusedWithALogLine) {
  auto* h = make("Online Root")->AddComponent<ReplyHandler>();
  EXPECT_TRUE(h->CallByName("showScores", Arg(std::string(kReply))));
  EXPECT_EQ(h->seen, std::vector<std::string>{"Zoë 120"});
  h->seen.clear();
  // Cut-off JSON, a number, no value and an object.
  for (const Arg& bad : {Arg("{\"status\":"), Arg(3), Arg(), Arg(make("Other"))}) {
    Log::Capture cap;
    h->CallByName("showScores", bad);
    h->StartCoroutine("onReply", bad);
    engine->runFor(1.0);
    // One error from the method and one from the routine.
    EXPECT_EQ(cap.count(LogLevel::Error), 2) << bad.describe();
    EXPECT_TRUE(cap.contains("as JSON", LogLevel::Error)) << bad.describe();
  }
  EXPECT_TRUE(h->seen.empty());
}

TEST_F(CallsTest, ARoutineTakingTextByReferenceKeepsItsArgument) {
  auto* h = make("A")->AddComponent<ReplyHandler>();
  // Too long for the usual in-place storage of std::string, so a reference outliving its text
  // would point at freed memory.
  h->StartCoroutine("echo", Arg(std::string(200, 'x')));
  engine->step(3);
  EXPECT_EQ(h->seen, std::vector<std::string>{std::string(200, 'x')});
}

}  // namespace

namespace {

TEST_F(CallsTest, AVectorReachesAVectorParameterAndNothingElseDoes) {
  auto* h = make("Stick")->AddComponent<ReplyHandler>();
  EXPECT_TRUE(h->CallByName("steer", Vector2{0.5f, -1}));
  EXPECT_EQ(h->seen, std::vector<std::string>{"0.500000 -1.000000"});
  h->seen.clear();
  // Text, numbers and nothing are not vectors; a vector passed as text reads as its numbers.
  for (const Arg& bad : {Arg("0.5,1"), Arg(2.0f), Arg()}) {
    Log::Capture cap;
    h->CallByName("steer", bad);
    EXPECT_TRUE(cap.contains("as a 2D vector", LogLevel::Error)) << bad.describe();
  }
  EXPECT_TRUE(h->seen.empty());
  EXPECT_TRUE(h->CallByName("say", Vector2{1, 0.25f}));
  // Text made from a vector has no padding zeros, unlike the line steer writes.
  EXPECT_EQ(h->seen, std::vector<std::string>{"(1, 0.25)"});
}

}  // namespace

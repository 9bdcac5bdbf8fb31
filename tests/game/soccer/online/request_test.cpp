// The request routine against the loopback server: replies reach the handler named by the
// caller; every kind of failure is retried twice and then ends in the handler's failure
// branch once; the time-out counts real time; the token stays out of the log.
#include <gtest/gtest.h>

#include <vector>

#include "engine/services/hash.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/online/api_class.h"
#include "tests/game/soccer/online/online_fixture.h"

namespace gs = game::soccer;
using eng::Json;
using eng::Prefs;

namespace {

// Sends requests through a client that has one extra handler, probeReply, and looks at what that
// handler receives. A test calls build, sets up the token or a server misbehaviour, calls send
// with the handler's name, and then pumps frames until a reply lands in the fixture's Replies.
// Failures arrive through the same handler as a reply with status 0 and a code, so success and
// failure are read from one list. The captured log shows how many attempts were made.
struct Replies {
  std::vector<Json> got;
};

// The client with one more handler that keeps what it was given.
class RecordingClient : public gs::ApiClass_ {
  ENG_COMPONENT(RecordingClient)
  Replies* sink = nullptr;
  // The base class registers its own handlers first and the probe is added to the same table. The
  // name here has to match the string the tests give to send.
  static void registerMethods(eng::MethodTable& m) {
    ApiClass_::registerMethods(m);
    m.routine("probeReply", &RecordingClient::probeReply);
  }
  // The reply is taken by value, so the coroutine frame holds its own copy. The co_return is what
  // makes this body a coroutine, as it awaits nothing.
  eng::Routine probeReply(Json reply) {
    if (sink) sink->got.push_back(reply);
    co_return;
  }
};

class RequestTest : public online_test::ServerTest {
 protected:
  // Makes a new engine and a new scene on each call, so a test may call it again in a loop. The
  // old root, client and probe pointers are replaced here, but replies is not emptied; a looping
  // test clears it itself.
  void build(bool withServer = true) {
    makeEngine(withServer);
    engine->createEmptyScene("Online", 0);
    root = eng::GameObject::Create("Online Root");
    client = root->AddComponent<RecordingClient>();
    client->sink = &replies;
    probe = eng::GameObject::Create("MainObj")->AddComponent<online_test::PanelProbe>();
    engine->step();
  }

  Replies replies;
  eng::GameObject* root = nullptr;
  RecordingClient* client = nullptr;
  online_test::PanelProbe* probe = nullptr;
};

TEST_F(RequestTest, TheReplyReachesTheNamedHandlerParsed) {
  build();
  eng::Log::Capture log;
  Prefs::SetString(key::currentHash, eng::md5Hex("123456"));
  client->send("openGame", {"123456"}, "probeReply");
  ASSERT_TRUE(pump([&] { return !replies.got.empty(); }, 5));
  EXPECT_EQ(replies.got[0]["status"].toInt(), 1);
  EXPECT_TRUE(log.contains("Sayfa yüklendi. - probeReply"));
  // Waits on after the first reply, so that a second delivery would show up in the count.
  run(0.5);
  EXPECT_EQ(replies.got.size(), 1u);
}

// GCC 12 at -O2 takes the defaulted string of the table's misbehaviours for uninitialised.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
TEST_F(RequestTest, EachFailureIsTriedThreeTimesThenEndsInTheFailureBranchOnce) {
  struct Case {
    online_test::Misbehaving m;
    const char* code;
    std::string retryLine, giveUpLine;
  };
  // Each row gives the line expected for a retry and the one expected on giving up. Two of the
  // first and one of the second add up to three attempts. An empty body and invalid JSON share the
  // same final line and differ only in their code. The time-out row has a bound of 95 s: three
  // waits of about 30 s end near 90, before the server's 100 s delay is over.
  const Case cases[] = {
      {{"status 500", {.status500 = true}, 5, true}, "http error", "Yüklendi ama hata var  - probeReply = HTTP 500",
       "Yüklendi ama hata var 3 times - probeReply"},
      {{"an empty body", {.emptyBody = true}, 5, true}, "empty reply",
       "Sayfa yüklendi. Hata Yok ama Boş sayfa. - probeReply",
       "Sayfa yüklendi. Hata Yok ama Boş sayfa. 3 times - probeReply"},
      {{"invalid JSON", {.badJson = true}, 5, true}, "bad json", "JSON Bozuk - probeReply",
       "Sayfa yüklendi. Hata Yok ama Boş sayfa. 3 times - probeReply"},
      {{"no reply for 100 s", {.delaySeconds = 100}, 95, false}, "timeout", "Timeout. - probeReply",
       "Timeout 3 times - probeReply"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.m.what);
    replies.got.clear();
    build();
    misbehave(c.m.misbehaviour);
    // Made anew for each row, so the line counts below start from zero and hold nothing from the
    // row before.
    eng::Log::Capture log;
    Prefs::SetString(key::currentHash, eng::md5Hex("123456"));
    client->send("openGame", {"123456"}, "probeReply");
    ASSERT_TRUE(pump([&] { return !replies.got.empty(); }, c.m.bound, c.m.realReplies));
    EXPECT_EQ(replies.got[0]["status"].toInt(), 0);
    EXPECT_EQ(replies.got[0]["code"].text(), c.code);
    EXPECT_EQ(linesWith(log, c.retryLine), 2);
    EXPECT_EQ(linesWith(log, c.giveUpLine), 1);
    // Runs on for another second to catch a late fourth attempt or a second call of the handler.
    run(1, c.m.realReplies);
    EXPECT_EQ(replies.got.size(), 1u) << "the handler runs once";
    EXPECT_EQ(probe->count("serverErrorOccurredFirstIn"), 0) << "this handler opens no panel";
    misbehave({});
  }
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

TEST_F(RequestTest, TheTimeOutCountsRealTimeWhileTheGameIsFrozen) {
  build();
  // The delay is longer than three time-outs together, so no real reply can arrive during the
  // marks.
  misbehave({.delaySeconds = 200});
  eng::Time::setTimeScale(0);
  eng::Log::Capture log;
  client->send("getUsers", {}, "probeReply");
  struct Mark {
    double at;         // unscaled seconds after the send
    int retries;       // "Timeout. - " lines by then
    bool handlerRan;
  };
  // The attempts end at about 30, 60 and 90 s. The third one writes the final line and no retry
  // line, so the count stays at 2 at 90.3 s while the handler has run.
  const Mark marks[] = {{29.9, 0, false}, {30.2, 1, false}, {60.2, 2, false}, {89.9, 2, false}, {90.3, 2, true}};
  double start = eng::Time::unscaledTime();
  float gameTime = eng::Time::time();
  for (const Mark& m : marks) {
    // Each wait is worked out from the common start, so a frame that runs over one mark does not
    // push the later ones back. From 29.9 to 30.2 this runs only about 0.3 s.
    run(start + m.at - eng::Time::unscaledTime(), false);
    EXPECT_EQ(linesWith(log, "Timeout. - probeReply"), m.retries) << m.at;
    EXPECT_EQ(!replies.got.empty(), m.handlerRan) << m.at;
  }
  EXPECT_EQ(eng::Time::time(), gameTime) << "game time stood still";
}

TEST_F(RequestTest, ARetryThatGetsThroughReachesTheHandlerOnce) {
  build();
  // Only the first request fails, so the second attempt gets the normal reply.
  misbehave({.status500 = true, .count = 1});
  eng::Log::Capture log;
  Prefs::SetString(key::currentHash, eng::md5Hex("123456"));
  client->send("openGame", {"123456"}, "probeReply");
  ASSERT_TRUE(pump([&] { return !replies.got.empty(); }, 5));
  run(0.5);
  ASSERT_EQ(replies.got.size(), 1u);
  EXPECT_EQ(replies.got[0]["status"].toInt(), 1);
  EXPECT_EQ(linesWith(log, "Yüklendi ama hata var  - probeReply"), 1);
  // The closing lines of a failed request contain "3 times", so none of them may appear once a
  // retry has succeeded.
  EXPECT_EQ(linesWith(log, "3 times"), 0);
}

TEST_F(RequestTest, TheTokenNeverReachesTheLog) {
  build();
  const std::string token = eng::md5Hex("654321");
  Prefs::SetString(key::currentHash, token);
  eng::Log::Capture log;
  // Failing replies make the client log its retries and its giving up too, so the search below
  // covers those lines as well as the address.
  misbehave({.status500 = true});
  client->send("getMyInfo", {"7", "654321"}, "probeReply");
  ASSERT_TRUE(pump([&] { return !replies.got.empty(); }, 5));
  EXPECT_GT(linesWith(log, "getMyInfo&user_id=7&phone_id=654321&hash=***"), 0) << "the address is logged redacted";
  for (const eng::LogLine& l : log.lines()) EXPECT_EQ(l.text.find(token), std::string::npos) << l.text;
}

TEST_F(RequestTest, AReplyAfterTheClientWentIsDropped) {
  build();
  Prefs::SetString(key::currentHash, eng::md5Hex("123456"));
  client->send("openGame", {"123456"}, "probeReply");
  // The request is still under way when its client is destroyed. The list belongs to the fixture,
  // so it can still be read afterwards.
  eng::Destroy(root);
  run(1);
  EXPECT_TRUE(replies.got.empty());
}

TEST_F(RequestTest, WithoutAServerNothingWaits) {
  build(false);
  client->send("getUsers", {}, "probeReply");
  ASSERT_TRUE(pump([&] { return !replies.got.empty(); }, 1, false)) << "three refused attempts end at once";
  // A refused connection gives the same code as a reply with HTTP 500.
  EXPECT_EQ(replies.got[0]["code"].text(), "http error");

  client->startFake();
  EXPECT_EQ(probe->count("firstconnectionErrorFirstIn"), 1);
  EXPECT_FALSE(Prefs::HasKey(key::phone_id)) << "offline, no identity is made";
}

}  // namespace

// The limits in front of the actions, from many loopback addresses: a request bucket per
// address that successful logins use too, failed logins of every address together slowed past
// a day's budget, a crowd of slow connections that leaves a normal client its answers, a
// trickle cut at its deadline, and the real client's address behind a trusted proxy.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "tests/tools/gameserver/server_fixture.h"
#include "tools/gameserver/limits.h"

using nlohmann::json;
using namespace std::chrono_literals;
using gameserver_test::connectFrom;
using gameserver_test::GameServerTest;
using gameserver_test::getFrom;
using gameserver_test::holdTime;
using gameserver_test::RawReply;

namespace {

std::string openGamePath(const std::string& id) {
  return game::soccer::actionUrl("", "openGame", {id}, eng::md5Hex(id));
}

// Asks until refused, at most 8 times: the answers before the refusal (8: never refused). A
// bucket of 3 that fills again once a second is refused by the fourth or fifth unless every
// request takes a second.
template <class Ask>
int answeredUntilRefused(Ask&& ask) {
  int answered = 0;
  while (answered < 8 && ask() != 429) ++answered;
  return answered;
}


TEST_F(GameServerTest, EachAddressHasABucketOfRequestsThatLoginsUseToo) {
  gameserver::ServerOptions o = testOptions(":memory:");
  o.requestsASecond = 1;  // a burst of 3
  startServer(o);
  RawReply limited;
  int device = 940001;
  int answered = answeredUntilRefused([&] {
    limited = getFrom("127.0.0.2", server->port(), openGamePath(std::to_string(device++)));
    EXPECT_TRUE(limited.status == 429 || json::parse(limited.body, nullptr, false)["status"] == 1) << limited.body;
    return limited.status;
  });
  EXPECT_GE(answered, 3) << "the burst";
  EXPECT_LT(answered, 8) << "successful logins run out too";
  EXPECT_EQ(json::parse(limited.body, nullptr, false)["code"], "too many requests");
  EXPECT_NE(limited.headers.find("Retry-After: 1"), std::string::npos) << limited.headers;
  EXPECT_LT(answeredUntilRefused([&] { return getFrom("127.0.0.2", server->port(), "/netcheck.txt").status; }), 2)
      << "before routing: every path";
  EXPECT_EQ(getFrom("127.0.0.3", server->port(), openGamePath("940009")).status, 200) << "another address";
}

TEST_F(GameServerTest, PastTheDaysFailedLoginsAFailureWaitsAndHoldsItsAddressButNoSuccess) {
  gameserver::ServerOptions o = testOptions(":memory:");
  o.failedLoginsADay = 1;
  startServer(o);
  Player p = registered("950001", "Guarded");
  auto guess = [&](int n) { return openGamePath(p.id + "_" + std::to_string(960000 + n)); };
  EXPECT_EQ(json::parse(getFrom("127.0.0.3", server->port(), guess(1)).body, nullptr, false)["code"], "unknown user")
      << "within the budget at once";
  EXPECT_EQ(json::parse(getFrom("127.0.0.6", server->port(), guess(2)).body, nullptr, false)["code"], "unknown user")
      << "the next one after a second";

  // The third failure of the day waits two seconds: sent, not yet answered.
  int held = connectFrom("127.0.0.4", server->port());
  ASSERT_GE(held, 0);
  std::string request = "GET " + guess(3) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
  ASSERT_GT(::send(held, request.data(), request.size(), MSG_NOSIGNAL), 0);
  std::this_thread::sleep_for(100ms);  // it has reached the server
  RawReply same = getFrom("127.0.0.4", server->port(), openGamePath(p.id + "_" + p.device));
  EXPECT_EQ(same.status, 429) << "its address is refused meanwhile, even a right guess";
  std::string right = p.id + "_" + p.device;
  RawReply login = getFrom("127.0.0.5", server->port(), openGamePath(right));
  EXPECT_EQ(json::parse(login.body, nullptr, false)["status"], 1) << "a successful login never waits";
  pollfd pending{held, POLLIN, 0};
  EXPECT_EQ(::poll(&pending, 1, 0), 0) << "the failure still waits";

  std::string text;
  char buf[4096];
  timeval tv{10, 0};
  ::setsockopt(held, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  for (ssize_t n; (n = ::recv(held, buf, sizeof buf, 0)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(held);
  EXPECT_NE(text.find("unknown user"), std::string::npos) << text;
  EXPECT_EQ(getFrom("127.0.0.4", server->port(), "/netcheck.txt").body, "ok") << "free again once answered";
}

TEST(GuessBudget, FailuresPastTheDaysBudgetWaitLongerEachUpToAnHour) {
  gameserver::GuessBudget budget(2);
  auto t0 = gameserver::LimitClock::time_point{} + 1000h;
  struct Step {
    std::chrono::seconds after;  // since t0
    std::chrono::seconds wait;
  };
  const Step steps[] = {{0s, 0s}, {1s, 0s}, {2s, 1s}, {3s, 2s}, {4s, 3s}, {25h, 0s}, {25h + 1s, 0s}, {25h + 2s, 1s}};
  for (const Step& s : steps)
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(budget.failed(t0 + s.after)), s.wait) << s.after.count();
  gameserver::GuessBudget flooded(0);
  for (int i = 0; i < 5000; ++i) flooded.failed(t0);
  EXPECT_EQ(flooded.failed(t0), gameserver::GuessBudget::kMaxDelay);
}

// 17 addresses with 64 slow connections each and 250 with 5, all reconnecting what the server
// closes, while a normal client asks 20 times.
TEST_F(GameServerTest, ACrowdOfAddressesStarvesNobody) {
  Player p = registered("970001", "Normal");
  const std::string users = game::soccer::actionUrl("", "getUsers", {}, p.token);
  const std::string start = "GET " + users + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  struct Slow {
    std::string from;
    int fd = -1;
  };
  std::vector<Slow> crowd;
  auto add = [&](const std::string& from, int count) {
    for (int i = 0; i < count; ++i) crowd.push_back({from, -1});
  };
  for (int a = 0; a < 17; ++a) add("127.0.0." + std::to_string(2 + a), 64);
  for (int a = 0; a < 250; ++a) add("127.0.1." + std::to_string(1 + a), 5);
  auto keepUp = [&] {
    for (Slow& s : crowd) {
      pollfd closed{s.fd, POLLRDHUP, 0};
      if (s.fd >= 0 && ::poll(&closed, 1, 0) == 0 && ::send(s.fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL | MSG_DONTWAIT) > 0)
        continue;
      if (s.fd >= 0) ::close(s.fd);
      s.fd = connectFrom(s.from.c_str(), server->port());
      if (s.fd >= 0) ::send(s.fd, start.data(), start.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
  };
  const auto hold = holdTime();
  const auto began = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration slowest{};
  int answered = 0;
  for (int asked = 0; asked < 20; ++asked) {
    keepUp();
    auto sent = std::chrono::steady_clock::now();
    RawReply r = getFrom("127.0.0.1", server->port(), users, 2000ms);
    slowest = std::max(slowest, std::chrono::steady_clock::now() - sent);
    answered += r.status == 200 && json::parse(r.body, nullptr, false)["status"] == 1;
    std::this_thread::sleep_until(began + hold * (asked + 1) / 20);
  }
  for (Slow& s : crowd)
    if (s.fd >= 0) ::close(s.fd);
  EXPECT_EQ(answered, 20);
  EXPECT_LT(slowest, 1s);
  RecordProperty("slowest_ms", static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(slowest).count()));
}

TEST_F(GameServerTest, ARequestThatTricklesInIsCutAtItsDeadline) {
  gameserver::ServerOptions o = testOptions(":memory:");
  o.requestSeconds = 2;
  startServer(o);
  int fd = connectFrom("127.0.0.2", server->port());
  ASSERT_GE(fd, 0);
  std::string line = "GET /netcheck.txt HTTP/1.1\r\n";
  ::send(fd, line.data(), line.size(), MSG_NOSIGNAL);
  // One header byte at a time, never idle long enough for the idle time-out.
  bool cut = false;
  auto until = std::chrono::steady_clock::now() + 8s;
  while (!cut && std::chrono::steady_clock::now() < until) {
    cut = ::send(fd, "X", 1, MSG_NOSIGNAL) < 0;
    pollfd p{fd, POLLIN | POLLRDHUP, 0};
    cut = cut || (::poll(&p, 1, 0) > 0 && (p.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLIN)));
    std::this_thread::sleep_for(200ms);
  }
  ::close(fd);
  EXPECT_TRUE(cut);
  EXPECT_EQ(getFrom("127.0.0.2", server->port(), "/netcheck.txt").body, "ok");
}

TEST_F(GameServerTest, BehindATrustedProxyTheLimitsGoByTheRealClient) {
  gameserver::ServerOptions o = testOptions(":memory:");
  o.trustedProxy = "127.0.0.1";
  o.requestsASecond = 1;  // a burst of 3
  startServer(o);
  auto via = [&](const char* from, const char* client) {
    return getFrom(from, server->port(), "/netcheck.txt", 2000ms, std::string("X-Forwarded-For: ") + client + "\r\n")
        .status;
  };
  int answered = answeredUntilRefused([&] { return via("127.0.0.1", "10.0.0.1"); });
  EXPECT_GE(answered, 3);
  EXPECT_LT(answered, 8) << "one real client runs out of requests";
  EXPECT_EQ(via("127.0.0.1", "198.51.100.7, 10.0.0.2"), 200) << "the proxy's own entry is the last";
  EXPECT_EQ(via("127.0.0.1", "not an address"), 200) << "the proxy's own address then";
  int spoofed = 0;
  EXPECT_LT(answeredUntilRefused([&] { return via("127.0.0.2", ("10.0.1." + std::to_string(++spoofed)).c_str()); }), 8)
      << "anybody else's header is ignored";

  // The proxy's connections are not capped as one address's.
  std::vector<int> idle;
  for (int i = 0; i < 40; ++i) idle.push_back(connectFrom("127.0.0.1", server->port()));
  EXPECT_EQ(via("127.0.0.1", "10.0.0.3"), 200);
  for (int fd : idle) ::close(fd);
}

}  // namespace

// The loopback game server driven over HTTP: identity and token mapping, the boards and
// candidate lists, match results and penalties, the world-cup scripts, the promotion query,
// each misbehaviour, and its options.
#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "engine/services/hash.h"
#include "game/soccer/online/protocol.h"
#include "tests/fixtures/engine_fixture.h"
#include "tools/gameserver/game_server.h"

using nlohmann::json;

namespace {

class GameServerTest : public ::testing::Test {
 protected:
  void SetUp() override { startServer(":memory:"); }

  void startServer(const std::string& db) {
    gameserver::ServerOptions o;
    o.port = 0;
    o.db = db;
    server = std::make_unique<gameserver::GameServer>(o);
    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
    client = std::make_unique<httplib::Client>("127.0.0.1", server->port());
    client->set_read_timeout(10, 0);
    client->set_url_encode(false);  // addresses go as the game writes them
  }

  httplib::Result raw(const std::string& path) { return client->Get(path.c_str()); }
  json get(const std::string& path) {
    auto r = raw(path);
    if (!r) return json();
    return json::parse(r->body, nullptr, false);
  }
  // One action of the table, values percent-encoded as the client sends them.
  json act(std::string_view action, std::initializer_list<std::string_view> values, const std::string& hash) {
    std::string url = game::soccer::actionUrl("", action, values, hash);
    EXPECT_FALSE(url.empty()) << action;
    return get(url);
  }
  void control(const std::string& query) { ASSERT_TRUE(raw("/control?" + query)); }

  // A device that opened the game and registered `name`: its user id, device and token.
  struct Player {
    std::string id, device, token;
  };
  Player registered(const std::string& device, const std::string& name) {
    std::string deviceToken = eng::md5Hex(device);
    EXPECT_EQ(act("openGame", {device}, deviceToken)["status"], 1);
    json saved = act("saveName", {name}, deviceToken);
    EXPECT_EQ(saved["status"], 1) << saved.dump();
    std::string id = saved["user_id"].is_number() ? std::to_string(saved["user_id"].get<int64_t>()) : "";
    std::string registeredId = id + "_" + device;
    Player p{id, device, eng::md5Hex(registeredId)};
    EXPECT_EQ(act("openGame", {registeredId}, p.token)["status"], 1);
    return p;
  }
  json myInfo(const Player& p) { return act("getMyInfo", {p.id, p.device}, p.token); }

  std::unique_ptr<gameserver::GameServer> server;
  std::unique_ptr<httplib::Client> client;
};

TEST_F(GameServerTest, TheTokenMapsBackToTheDeviceAfterRegistration) {
  Player p = registered("123456", "Kaan");
  ASSERT_FALSE(p.id.empty());
  json info = myInfo(p);
  EXPECT_EQ(info["status"], 1) << info.dump();
  EXPECT_EQ(info["user_status"], 0);
  EXPECT_EQ(info["score"], 100);
  EXPECT_GE(info["position"].get<int>(), 1);

  // The device token, used again after registration, still names the same user.
  json again = act("saveName", {"Kaan2"}, eng::md5Hex("123456"));
  EXPECT_EQ(again["status"], 1);
  EXPECT_EQ(std::to_string(again["user_id"].get<int64_t>()), p.id);

  struct Refused {
    const char* what;
    std::string url;
    const char* code;
  };
  const Refused refused[] = {
      {"a token that is not the digest of its id",
       game::soccer::actionUrl("", "openGame", {"654321"}, eng::md5Hex("123456")), "bad token"},
      {"a registered id of another device",
       game::soccer::actionUrl("", "openGame", {p.id + "_999999"}, eng::md5Hex(p.id + "_999999")), "unknown user"},
      {"a token never opened", game::soccer::actionUrl("", "getUsers", {}, eng::md5Hex("777777")), "unknown token"},
      {"another user's id", game::soccer::actionUrl("", "getMyInfo", {"1", p.device}, p.token), "not your user id"},
      {"another device", game::soccer::actionUrl("", "getMyInfo", {p.id, "111111"}, p.token), "not your device"},
      {"an unknown action", "/games/Murrowfield/import/getEverything&hash=" + p.token, "unknown action"},
      {"parameters out of order",
       "/games/Murrowfield/import/getBoard&page=1&user_id=" + p.id + "&hash=" + p.token, "bad parameters"},
      {"a query form", "/games/Murrowfield/import/getUsers?hash=" + p.token, "unknown action"},
  };
  for (const Refused& r : refused) {
    json reply = get(r.url);
    EXPECT_EQ(reply["status"], 0) << r.what << ": " << reply.dump();
    EXPECT_EQ(reply["code"], r.code) << r.what;
  }
}

TEST_F(GameServerTest, NicknamesAreStoredLiterallyAndOncePerName) {
  Player a = registered("200001", "Ayşe & Co ='x");
  json board = act("getBoard", {a.id, "1"}, a.token);
  bool found = false;
  for (int page = 1; page <= board["page_count"].get<int>() && !found; ++page) {
    json rows = act("getBoard", {a.id, std::to_string(page)}, a.token)["users"];
    for (const json& u : rows)
      if (u["is_me"] == 1) found = u["username"] == "Ayşe & Co ='x";
  }
  EXPECT_TRUE(found);

  std::string other = eng::md5Hex("200002");
  ASSERT_EQ(act("openGame", {"200002"}, other)["status"], 1);
  struct Case {
    std::string name;
    const char* code;  // nullptr: accepted
  };
  const Case cases[] = {
      {"AYŞE & co ='x", nullptr},  // only ASCII letters fold, so this one is new
      {"ayşe & Co ='X", "name taken"},
      {"swiftotter", "name taken"},  // a house player
      {"", "bad name"},
      {"   ", "bad name"},
      {"tab\there", "bad name"},
      {std::string(65, 'n'), "bad name"},
      {"'); DROP TABLE users;--", nullptr},
  };
  for (const Case& c : cases) {
    json reply = act("saveName", {c.name}, other);
    if (c.code) {
      EXPECT_EQ(reply["status"], 0) << c.name;
      EXPECT_EQ(reply["code"], c.code) << c.name;
    } else {
      EXPECT_EQ(reply["status"], 1) << c.name << ": " << reply.dump();
    }
  }
  EXPECT_EQ(myInfo(a)["status"], 1);  // the users table is still there
}

TEST_F(GameServerTest, BoardPagesHoldAtMostTenAndTheFirstAtLeastSeven) {
  Player p = registered("300001", "Pager");
  json first = act("getBoard", {p.id, "1"}, p.token);
  ASSERT_EQ(first["status"], 1);
  int pages = first["page_count"].get<int>();
  EXPECT_GE(first["users"].size(), 7u);
  int seen = 0, mine = 0, last = 1 << 30;
  for (int page = 1; page <= pages; ++page) {
    json reply = act("getBoard", {p.id, std::to_string(page)}, p.token);
    EXPECT_LE(reply["users"].size(), 10u) << page;
    for (const json& u : reply["users"]) {
      EXPECT_LE(u["score"].get<int>(), last) << "ranked best first";
      last = u["score"].get<int>();
      mine += u["is_me"].get<int>();
      ++seen;
    }
  }
  EXPECT_EQ(mine, 1);
  EXPECT_EQ(act("getBoard", {p.id, std::to_string(pages + 1)}, p.token)["users"].size(), 0u);
  EXPECT_EQ(act("getBoard", {p.id, "0"}, p.token)["users"], first["users"]) << "page 0 is page 1";
  EXPECT_EQ(act("getBoard", {p.id, "x"}, p.token)["users"], first["users"]);
  json info = myInfo(p);
  EXPECT_EQ((info["position"].get<int>() + 9) / 10 <= pages, true);
  EXPECT_EQ(seen, (pages - 1) * 10 + static_cast<int>(act("getBoard", {p.id, std::to_string(pages)}, p.token)["users"].size()));
}

TEST_F(GameServerTest, CandidateListsCoverTheRoomsOnlineCounts) {
  Player p = registered("400001", "Seeker");
  for (const char* counts : {"57,7,0", "24,25,3"}) {
    control(std::string("online=") + counts);
    for (int room = 1; room <= 3; ++room) {
      json count = act("getOnlineCount", {std::to_string(room), p.device}, p.token);
      ASSERT_EQ(count["status"], 1);
      size_t needed = std::min(24, count["online_count"].get<int>());
      for (json list : {act("getUsers2", {p.id, "200"}, p.token), act("getUsers", {}, p.token)}) {
        ASSERT_EQ(list["status"], 1);
        EXPECT_GE(list["users"].size(), needed) << counts << " room " << room;
        for (const json& u : list["users"]) {
          ASSERT_EQ(u.size(), 3u);
          EXPECT_NE(std::to_string(u[0].get<int64_t>()), p.id) << "never oneself";
          EXPECT_TRUE(u[1].is_string());
        }
      }
    }
  }
  EXPECT_EQ(act("getOnlineCount", {"4", p.device}, p.token)["code"], "unknown room");
}

TEST_F(GameServerTest, ResultsCountOnceAndAForfeitIsALoss) {
  Player p = registered("500001", "Striker");
  json users = act("getUsers2", {p.id, "200"}, p.token)["users"];
  std::string opp = std::to_string(users[0][0].get<int64_t>());
  EXPECT_EQ(act("startGame", {p.id, p.id, p.device}, p.token)["code"], "unknown opponent");
  EXPECT_EQ(act("startGame", {p.id, "99999", p.device}, p.token)["code"], "unknown opponent");

  struct Match {
    const char* baskets;
    int score, win, loss;
  };
  const Match matches[] = {{"5,3", 125, 1, 0}, {"2,5", 100, 1, 1}, {"0,5", 75, 1, 2}, {"4,4", 75, 1, 2}};
  for (const Match& m : matches) {
    ASSERT_EQ(act("startGame", {p.id, opp, p.device}, p.token)["status"], 1);
    json done = act("gameData", {game::soccer::pairValue(p.id, opp), m.baskets, p.device}, p.token);
    EXPECT_EQ(done["status"], 1) << m.baskets << done.dump();
    EXPECT_EQ(act("gameData", {game::soccer::pairValue(p.id, opp), m.baskets, p.device}, p.token)["code"],
              "no open match")
        << "a repeated upload books nothing";
    json info = myInfo(p);
    EXPECT_EQ(info["score"], m.score) << m.baskets;
    EXPECT_EQ(info["win"], m.win) << m.baskets;
    EXPECT_EQ(info["loss"], m.loss) << m.baskets;
  }
  ASSERT_EQ(act("startGame", {p.id, opp, p.device}, p.token)["status"], 1);
  json notMine = act("gameData", {game::soccer::pairValue("1", opp), "5,0", p.device}, p.token);
  EXPECT_EQ(notMine["code"], "not your user id");
  EXPECT_EQ(act("gameData", {p.id + "-" + opp, "5,0", p.device}, p.token)["code"], "bad parameters");
}

TEST_F(GameServerTest, ALeaverPaysThePenaltyOnce) {
  Player p = registered("600001", "Runner");
  std::string opp = std::to_string(act("getUsers", {}, p.token)["users"][0][0].get<int64_t>());
  ASSERT_EQ(act("startGame", {p.id, opp, p.device}, p.token)["status"], 1);
  EXPECT_EQ(myInfo(p)["user_status"], 0) << "a running match is no leave";
  EXPECT_EQ(act("penalty", {p.id, p.device}, p.token)["status"], 0);

  // The game opens again without the match ever reported.
  ASSERT_EQ(act("openGame", {p.id + "_" + p.device}, p.token)["status"], 1);
  EXPECT_EQ(myInfo(p)["user_status"], 1);
  EXPECT_EQ(act("penalty", {p.id, p.device}, p.token)["status"], 1);
  json info = myInfo(p);
  EXPECT_EQ(info["user_status"], 0);
  EXPECT_EQ(info["score"], 75);
  EXPECT_EQ(act("penalty", {p.id, p.device}, p.token)["code"], "no penalty due");

  json season = act("getSeasonInfo", {p.id, p.device}, p.token);
  EXPECT_GE(season["season"].get<int>(), 1);
  EXPECT_GE(season["days_left"].get<int>(), 0);
  EXPECT_LT(season["days_left"].get<int>(), 30);
}

TEST_F(GameServerTest, EachMisbehaviourShowsAndCountsDown) {
  Player p = registered("700001", "Tester");
  const std::string board = game::soccer::actionUrl("", "getBoard", {p.id, "1"}, p.token);
  const std::string info = game::soccer::actionUrl("", "getMyInfo", {p.id, p.device}, p.token);
  const std::string users = game::soccer::actionUrl("", "getUsers2", {p.id, "200"}, p.token);
  struct Case {
    const char* query;
    std::string path;
    std::function<void(const httplib::Result&)> check;
  };
  const Case cases[] = {
      {"status500=1", info, [](const httplib::Result& r) { EXPECT_EQ(r->status, 500); }},
      {"empty=1", info, [](const httplib::Result& r) {
         EXPECT_EQ(r->status, 200);
         EXPECT_EQ(r->body, "");
       }},
      {"badjson=1", info, [](const httplib::Result& r) {
         EXPECT_FALSE(r->body.empty());
         EXPECT_TRUE(json::parse(r->body, nullptr, false).is_discarded()) << r->body;
       }},
      {"shortlists=1", board, [](const httplib::Result& r) {
         EXPECT_LT(json::parse(r->body)["users"].size(), 7u);
       }},
      {"shortlists=1", users, [](const httplib::Result& r) {
         EXPECT_LT(json::parse(r->body)["users"].size(), 12u) << "fewer than room 2 has online";
       }},
      {"stringnumbers=1", info, [](const httplib::Result& r) {
         json j = json::parse(r->body);
         EXPECT_EQ(j["status"], 1);
         for (const char* k : {"score", "win", "loss", "position", "user_status"}) EXPECT_EQ(j[k], "n/a") << k;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    control(std::string("reset=1&count=1&") + c.query);
    auto bad = raw(c.path);
    ASSERT_TRUE(bad);
    c.check(bad);
    auto good = raw(c.path);
    ASSERT_TRUE(good);
    EXPECT_EQ(json::parse(good->body, nullptr, false)["status"], 1) << "count=1 misbehaves once: " << good->body;
  }

  // Limited to one action, the others answer well.
  control("reset=1&status500=1&action=getUsers2");
  EXPECT_EQ(raw(users)->status, 500);
  EXPECT_EQ(json::parse(raw(info)->body)["status"], 1);

  control("reset=1&netdown=1");
  EXPECT_EQ(raw("/netcheck.txt")->status, 503);
  EXPECT_EQ(json::parse(raw(info)->body)["status"], 1) << "a lost network is only the reachability page";
  control("reset=1");
  EXPECT_EQ(raw("/netcheck.txt")->body, "ok");
}

TEST_F(GameServerTest, ADelayedReplyHoldsTheRequestAndStopWakesIt) {
  control("delay=600");
  httplib::Client impatient("127.0.0.1", server->port());
  impatient.set_read_timeout(0, 300000);
  auto r = impatient.Get(game::soccer::actionUrl("", "getUsers", {}, eng::md5Hex("1")).c_str());
  EXPECT_FALSE(r) << "the reply waits past the client's patience";
  // Stopping does not wait the ten minutes out (ctest's time-out would catch it).
  server->stop();
}

TEST_F(GameServerTest, WorldCupScriptsAnswerByPosition) {
  json countries = get("/export.php?countries");
  ASSERT_EQ(countries.size(), 48u);
  for (const json& c : countries) {
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[1].get<std::string>().size(), 3u);
  }
  json fixtures = get("/export.php?my_matches&team=TUR");
  ASSERT_EQ(fixtures.size(), 7u);
  for (const json& f : fixtures) {
    EXPECT_EQ(f[1], "TUR");
    EXPECT_NE(f[0], "TUR");
  }
  json now = get("/export.php?now_playing&team=TUR");
  ASSERT_EQ(now.size(), 4u);
  EXPECT_TRUE(now[3] == 0 || now[3] == 1);
  EXPECT_EQ(get("/export.php?now_playing&team=XXX").size(), 0u);

  json session = get("/export.php?start_match");
  ASSERT_EQ(session.size(), 1u);
  std::string id = session[0];
  auto send = [&](const std::string& sess, const char* score) {
    auto r = client->Post("/import.php?send_score", "team=TUR&score=" + std::string(score) + "&sess_id=" + sess,
                          "application/x-www-form-urlencoded");
    return r ? json::parse(r->body, nullptr, false) : json();
  };
  EXPECT_EQ(send(id, "1-3"), json::array({1}));
  EXPECT_EQ(send(id, "1-3"), json::array({0})) << "a session books one score";
  EXPECT_EQ(send("nope", "1-3"), json::array({0}));
  json league = get("/export.php?league");
  ASSERT_EQ(league.size(), 48u);
  EXPECT_EQ(league[0], json::array({"TUR", 3}));
}

TEST_F(GameServerTest, PromotionNamesAPictureTheServerServes) {
  for (const char* device : {"android", "ios"}) {
    json promo = get(std::string("/games/Murrowfield/export/oyun_reklam?device=") + device);
    EXPECT_EQ(promo["status"], 1) << device;
    EXPECT_EQ(promo["link"].get<std::string>().rfind("https://", 0), 0u);
    std::string img = promo["img_land"];
    ASSERT_EQ(img.rfind(server->address(), 0), 0u) << img;
    auto picture = raw(img.substr(server->address().size()));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
  }
  EXPECT_EQ(get("/games/Murrowfield/export/oyun_reklam?device=other")["status"], 0);
}

TEST_F(GameServerTest, UsersOutliveARestartAndHousePlayersAreSeededOnce) {
  fixtures::TempDir dir;
  std::string db = dir.str() + "/users.db";
  server.reset();
  startServer(db);
  Player p = registered("800001", "Keeper");
  int count = act("getBoard", {p.id, "1"}, p.token)["page_count"];
  server.reset();
  startServer(db);
  EXPECT_EQ(act("openGame", {p.id + "_" + p.device}, p.token)["status"], 1);
  EXPECT_EQ(myInfo(p)["status"], 1);
  EXPECT_EQ(act("getBoard", {p.id, "1"}, p.token)["page_count"], count);
}

TEST(GameServerOptions, CommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // part of the error, nullptr: accepted
  };
  const Case cases[] = {
      {{}, nullptr},
      {{"--port", "0", "--db", ":memory:", "--online", "57,7,0"}, nullptr},
      {{"--delay", "35", "--status-500", "--empty-body", "--bad-json", "--short-lists", "--string-numbers",
        "--net-down", "--misbehave-count", "2"},
       nullptr},
      {{"--port", "70000"}, "--port must be 0 to 65535"},
      {{"--port"}, "--port needs a value"},
      {{"--delay", "-1"}, "--delay needs seconds"},
      {{"--online", "1,2"}, "--online needs three counts"},
      {{"--online", "1,2,3,4"}, "--online needs three counts"},
      {{"--db", ""}, "--db needs a file"},
      {{"--misbehave-action", "startGame"}, nullptr},
      {{"--misbehave-action", "dance"}, "--misbehave-action needs an action"},
      {{"--loud"}, "unknown option '--loud'"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto o = gameserver::parseServerOptions(c.args, error);
    if (c.error) {
      EXPECT_FALSE(o) << c.error;
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    } else {
      EXPECT_TRUE(o) << error;
    }
  }
  std::string error;
  auto o = gameserver::parseServerOptions({"--delay", "35", "--bad-json", "--online", "57,7,0", "--port", "9"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->misbehaviour.delaySeconds, 35);
  EXPECT_TRUE(o->misbehaviour.badJson);
  EXPECT_FALSE(o->misbehaviour.status500);
  EXPECT_EQ(o->onlineCounts, (std::array<int, 3>{57, 7, 0}));
  EXPECT_EQ(o->port, 9);
}

}  // namespace

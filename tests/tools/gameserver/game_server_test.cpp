// The loopback game server driven over HTTP: identity and token mapping, the boards and
// candidate lists, match results and penalties, the world-cup scripts, the promotion query,
// each misbehaviour, and its options; and the server against hostile clients: bad text, device
// searches, made-up results, slow connections, a taken port.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/hash.h"
#include "game/soccer/online/protocol.h"
#include "tests/fixtures/engine_fixture.h"
#include "tests/tools/gameserver/server_fixture.h"
#include "tools/gameserver/attempt_limiter.h"
#include "tools/gameserver/game_server.h"

using nlohmann::json;
using namespace std::chrono_literals;
using gameserver_test::connectFrom;
using gameserver_test::GameServerTest;
using gameserver_test::getFrom;
using gameserver_test::RawReply;

namespace {

// Follows one device from its first token to its registered one. Before registration the token is
// the digest of the bare device id, afterwards that of "id_device"; both stay known to the server,
// but the old one can no longer create or rename a user.
TEST_F(GameServerTest, TheTokenMapsBackToTheDeviceAfterRegistration) {
  Player p = registered("123456", "Kaan");
  ASSERT_FALSE(p.id.empty());
  json info = myInfo(p);
  EXPECT_EQ(info["status"], 1) << info.dump();
  EXPECT_EQ(info["user_status"], 0);
  // A new user starts with 100 points. The results and penalties in the later tests are all
  // reckoned from this number.
  EXPECT_EQ(info["score"], 100);
  EXPECT_GE(info["position"].get<int>(), 1);

  // The device token, used again after registration, registers nothing and renames nobody.
  json again = act("saveName", {"Kaan2"}, eng::md5Hex("123456"));
  EXPECT_EQ(again["status"], 0);
  EXPECT_EQ(again["code"], "already registered");
  EXPECT_EQ(boardRow(p, "Kaan")["is_me"], 1);
  // The same name again is the registration repeated after a lost reply: the same user.
  json repeated = act("saveName", {"Kaan"}, eng::md5Hex("123456"));
  EXPECT_EQ(repeated["status"], 1);
  // The reply carries the id as a JSON number while Player keeps it as text, so it is converted
  // before comparing.
  EXPECT_EQ(std::to_string(repeated["user_id"].get<int64_t>()), p.id);

  struct Refused {
    const char* what;
    std::string url;
    const char* code;
  };
  // Each row differs from a good request in the one thing it names, and the expected code tells
  // which check caught it. The seven-digit and 16 KB device ids, for example, come with their own
  // right digest, so the refusal cannot be about the token.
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
      {"a device id of seven digits", game::soccer::actionUrl("", "openGame", {"1234567"}, eng::md5Hex("1234567")),
       "bad device"},
      {"a device id of 16 KB",
       game::soccer::actionUrl("", "openGame", {std::string(16384, '7')}, eng::md5Hex(std::string(16384, '7'))),
       "bad device"},
      {"a registered id with a long device",
       game::soccer::actionUrl("", "openGame", {p.id + "_1234567"}, eng::md5Hex(p.id + "_1234567")), "bad device"},
  };
  for (const Refused& r : refused) {
    json reply = get(r.url);
    EXPECT_EQ(reply["status"], 0) << r.what << ": " << reply.dump();
    EXPECT_EQ(reply["code"], r.code) << r.what;
  }
}

// Covers what a nickname may contain and when two count as the same. The first user's name holds a
// space, an ampersand, an equals sign and a quote, so it must survive the URL, the database and
// the JSON unchanged.
TEST_F(GameServerTest, NicknamesAreStoredLiterallyAndOncePerName) {
  Player a = registered("200001", "Ayşe & Co ='x");
  json board = act("getBoard", {a.id, "1"}, a.token);
  bool found = false;
  // The user's page is not known beforehand, so the pages are walked until the name turns up. The
  // row is picked by is_me and not by its name: a name altered on the way then fails the
  // comparison instead of matching some other row.
  for (int page = 1; page <= board["page_count"].get<int>() && !found; ++page) {
    json rows = act("getBoard", {a.id, std::to_string(page)}, a.token)["users"];
    for (const json& u : rows)
      if (u["is_me"] == 1) found = u["username"] == "Ayşe & Co ='x";
  }
  EXPECT_TRUE(found);

  struct Case {
    std::string name;
    const char* code;  // nullptr: accepted
  };
  // The limit is 16 letters, not bytes: 16 times "n" passes and 17 do not, while 16 times "ş"
  // passes with 32 bytes. Accepted names are really stored and stay taken for the rows after them,
  // so a new row must not fold to the same name as an earlier accepted one.
  const Case cases[] = {
      {"AYŞE & co ='x", "name taken"},  // every letter's case folds
      {"ayşe & Co ='X", "name taken"},
      {"swiftotter", "name taken"},  // a house player
      {"", "bad name"},
      {"   ", "bad name"},
      {"tab\there", "bad name"},
      {std::string(65, 'n'), "bad name"},
      {"');DROP TABLE--", nullptr},
      {"'); DROP TABLE users;--", "bad name"},  // too long
      {std::string(16, 'n'), nullptr},
      {std::string(17, 'n'), "bad name"},
      {[] { std::string s; for (int i = 0; i < 16; ++i) s += "ş"; return s; }(), nullptr},  // 16 letters, 32 bytes
      {"\xFF\xFE\xC0\xAF", "bad name"},  // no UTF-8 at all
      {"x\xC0\xAF", "bad name"},           // an overlong "/"
      {"x\xED\xA0\x80", "bad name"},       // a surrogate half
      {"x\xC3", "bad name"},                // cut inside a letter
      {"x\xC2\x85y", "bad name"},           // a control character beyond ASCII
      {"x\x7Fy", "bad name"},
      // Look-alikes of the house player "SwiftOtter", and names with nothing to see.
      {"Swift\u200BOtter", "bad name"},   // zero-width space
      {"Swift\u200DOtter", "bad name"},   // zero-width joiner
      {"\uFEFFSwiftOtter", "bad name"},   // byte order mark
      {"Swift\u202EOtter", "bad name"},   // right-to-left override
      {"Swift\u2028Otter", "bad name"},   // line separator
      {"Swift\u2029Otter", "bad name"},   // paragraph separator
      {"Swift\u115FOtter", "bad name"},   // an invisible filler
      {" SwiftOtter", "bad name"},
      {"SwiftOtter ", "bad name"},
      {"Swift\u00A0Otter", "bad name"},   // no-break space
      {"Swift\u3000Otter", "bad name"},   // ideographic space
      {"\u200B\u200B", "bad name"},
      {"\u3000", "bad name"},
      {"\u00A0\u00A0", "bad name"},
      {"\u115F\u115F", "bad name"},
      {"\u0301\u0301", "bad name"},      // marks with nothing to sit on
      {"Swift\u041Etter", "name taken"},  // a Cyrillic capital O
      {"\uFF33\uFF57\uFF49\uFF46\uFF54\uFF2F\uFF54\uFF54\uFF45\uFF52", "name taken"},  // fullwidth
      {"SWIFTOTTER", "name taken"},
      {"Swift0tter", "name taken"},        // a zero for the O
      {"Swift Otter", nullptr},            // an ASCII space inside shows
      {"\u2764\uFE0F Fan", nullptr},      // an emoji's style selector
  };
  int device = 200100;
  for (const Case& c : cases) {
    // Each on its own device: a device registers once.
    std::string other = eng::md5Hex(std::to_string(++device));
    // The token has to be opened first, because saveName looks up the device by it; without this
    // step the reply would be about an unknown token and not about the name.
    ASSERT_EQ(act("openGame", {std::to_string(device)}, other)["status"], 1);
    json reply = act("saveName", {c.name}, other);
    if (c.code) {
      EXPECT_EQ(reply["status"], 0) << c.name;
      EXPECT_EQ(reply["code"], c.code) << c.name;
    } else {
      EXPECT_EQ(reply["status"], 1) << c.name << ": " << reply.dump();
    }
  }
  EXPECT_EQ(myInfo(a)["status"], 1);  // the users table is still there
  // Both list actions put stored names into their JSON, so one badly stored name could fail the
  // whole reply for every player who asks.
  for (json list : {act("getUsers", {}, a.token), act("getUsers2", {a.id, "200"}, a.token)})
    EXPECT_EQ(list["status"], 1) << "no refused name poisoned a list";
}

// Names that come in through saveName are checked, so the bad one is written straight into the
// database. That takes a server on a file: a second connection cannot see into another one's
// in-memory database.
TEST_F(GameServerTest, AStoredNameThatIsNoTextIsServedWithItsBytesReplaced) {
  std::string db = restartOnFile();
  Player p = registered("210001", "Reader");
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    char* err = nullptr;
    // The bytes are "B", "a", a lead byte D0 with no continuation after it, and FF, which UTF-8
    // does not use. The cast stores them as text unchecked. Each of the two bad bytes becomes its
    // own U+FFFD, hence the two marks expected below.
    EXPECT_EQ(sqlite3_exec(raw, "INSERT INTO users(username, score) VALUES(CAST(X'4261D0FF' AS TEXT), 100)", nullptr,
                           nullptr, &err),
              SQLITE_OK)
        << (err ? err : "");
    // SQLite allocates the error text, so it is given back with sqlite3_free, which does nothing
    // on null. The connection is closed before the server is asked, so that it holds no lock on
    // the file.
    sqlite3_free(err);
    sqlite3_close(raw);
  }
  bool seen = false;
  for (json list : {act("getUsers", {}, p.token), act("getUsers2", {p.id, "200"}, p.token)}) {
    ASSERT_EQ(list["status"], 1) << list.dump();
    // Rows of the candidate lists are arrays, with the name at index 1; the board's rows are
    // objects with named fields.
    for (const json& u : list["users"]) seen = seen || u[1] == "Ba\uFFFD\uFFFD";
  }
  EXPECT_TRUE(seen) << "the row is in the list, its bad bytes replaced";
  EXPECT_EQ(boardRow(p, "Ba\uFFFD\uFFFD")["score"], 100) << "and on its board page";
}

// Walks the whole board once and checks it as one list: the order runs on across page borders, the
// asking user appears exactly once, and the rows add up to the page count.
TEST_F(GameServerTest, BoardPagesHoldAtMostTenAndTheFirstAtLeastSeven) {
  Player p = registered("300001", "Pager");
  json first = act("getBoard", {p.id, "1"}, p.token);
  ASSERT_EQ(first["status"], 1);
  int pages = first["page_count"].get<int>();
  EXPECT_GE(first["users"].size(), 7u);
  // The last score starts at 1073741824, above any score on the board, so the first row passes the
  // order check. It is not reset between pages, so a page starting higher than the one before
  // ended would fail.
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
  // A page past the end is an empty list and no error, whereas 0 and text that is no number both
  // fall back to the first page.
  EXPECT_EQ(act("getBoard", {p.id, std::to_string(pages + 1)}, p.token)["users"].size(), 0u);
  EXPECT_EQ(act("getBoard", {p.id, "0"}, p.token)["users"], first["users"]) << "page 0 is page 1";
  EXPECT_EQ(act("getBoard", {p.id, "x"}, p.token)["users"], first["users"]);
  json info = myInfo(p);
  // Adding 9 before the division rounds up to the page of a position: position 10 is on page 1 and
  // position 11 on page 2. The user's own page must exist.
  EXPECT_EQ((info["position"].get<int>() + 9) / 10 <= pages, true);
  // All pages but the last are full. With 3 pages and 4 rows on the last, the walk must have seen
  // 2 * 10 + 4 = 24 rows.
  EXPECT_EQ(seen, (pages - 1) * 10 + static_cast<int>(act("getBoard", {p.id, std::to_string(pages)}, p.token)["users"].size()));
}

// A room that announces players online needs enough candidates to fill it, whichever of the two
// list actions is asked. The counts are set through the control page, so that rooms below, at and
// above the ceiling of 24 occur.
TEST_F(GameServerTest, CandidateListsCoverTheRoomsOnlineCounts) {
  Player p = registered("400001", "Seeker");
  for (const char* counts : {"57,7,0", "24,25,3"}) {
    control(std::string("online=") + counts);
    for (int room = 1; room <= 3; ++room) {
      json count = act("getOnlineCount", {std::to_string(room), p.device}, p.token);
      ASSERT_EQ(count["status"], 1);
      // A list has to cover 24 players at most: the counts "57,7,0" need 24, 7 and 0 candidates,
      // and "24,25,3" need 24, 24 and 3.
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

// Plays four matches in a row with the same opponent, each opened by startGame and closed by
// gameData. An upload is only booked while a match is open, so the same upload sent twice must
// count once.
TEST_F(GameServerTest, ResultsCountOnceAndAForfeitIsALoss) {
  Player p = registered("500001", "Striker");
  json users = act("getUsers2", {p.id, "200"}, p.token)["users"];
  std::string opp = std::to_string(users[0][0].get<int64_t>());
  // One's own id is refused with the same code as an id that no user has.
  EXPECT_EQ(act("startGame", {p.id, p.id, p.device}, p.token)["code"], "unknown opponent");
  EXPECT_EQ(act("startGame", {p.id, "99999", p.device}, p.token)["code"], "unknown opponent");

  struct Match {
    const char* baskets;
    int score, win, loss;
  };
  // The expected values are running totals, so the order of the rows matters. From 100 points, 5:3
  // gives 125, 2:5 takes it back to 100, 0:5 leaves 75, and the draw changes neither the points
  // nor the counts.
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
  // A match is opened once more so that the two refusals below are for their parameters and not
  // for want of an open match.
  ASSERT_EQ(act("startGame", {p.id, opp, p.device}, p.token)["status"], 1);
  json notMine = act("gameData", {game::soccer::pairValue("1", opp), "5,0", p.device}, p.token);
  EXPECT_EQ(notMine["code"], "not your user id");
  EXPECT_EQ(act("gameData", {p.id + "-" + opp, "5,0", p.device}, p.token)["code"], "bad parameters");
}

// The cap is 99 goals for either side. A refused count must leave both players untouched and the
// match open, so a proper upload can still follow.
TEST_F(GameServerTest, AGoalCountAboveTheCapBooksNothing) {
  Player p = registered("510001", "Capped");
  json candidate = act("getUsers", {}, p.token)["users"][0];
  std::string opp = std::to_string(candidate[0].get<int64_t>()), oppName = candidate[1];
  // The opponent's whole board row is kept and compared later, so that a change in any of its
  // fields shows, not just one in the score.
  json oppBefore = boardRow(p, oppName);
  ASSERT_EQ(act("startGame", {p.id, opp, p.device}, p.token)["status"], 1);
  // Both orders are tried, since each side's count has to be checked: "0,100" would otherwise book
  // a loss for the caller.
  for (const char* baskets : {"100,0", "0,100"}) {
    json reply = act("gameData", {game::soccer::pairValue(p.id, opp), baskets, p.device}, p.token);
    EXPECT_EQ(reply["code"], "bad parameters") << baskets;
  }
  json info = myInfo(p);
  EXPECT_EQ(info["score"], 100);
  EXPECT_EQ(info["win"], 0);
  EXPECT_EQ(info["loss"], 0);
  EXPECT_EQ(boardRow(p, oppName), oppBefore);
  EXPECT_EQ(act("gameData", {game::soccer::pairValue(p.id, opp), "99,0", p.device}, p.token)["status"], 1)
      << "the match stayed open for a real result";
}

TEST_F(GameServerTest, AResultComesNoSoonerThanAMatchCanEnd) {
  gameserver::ServerOptions o = testOptions(":memory:");
  // The upload below follows the start at once, far inside the 30 seconds. The option is set
  // before startServer, and the player registers after it because the new server has its own empty
  // in-memory database.
  o.minMatchSeconds = 30;
  startServer(o);
  Player p = registered("520001", "Hasty");
  std::string opp = std::to_string(act("getUsers", {}, p.token)["users"][0][0].get<int64_t>());
  ASSERT_EQ(act("startGame", {p.id, opp, p.device}, p.token)["status"], 1);
  EXPECT_EQ(act("gameData", {game::soccer::pairValue(p.id, opp), "5,0", p.device}, p.token)["code"], "too early");
  EXPECT_EQ(myInfo(p)["score"], 100);
}

// A pair's results keep being accepted past the day's limit but stop moving points and win counts.
// Three opponents are needed: two house players, who share one limit, and a registered rival, who
// has a limit of his own.
TEST_F(GameServerTest, BeyondAFewResultsADayAPairMovesNoPoints) {
  Player p = registered("530001", "Farmer");
  Player rival = registered("530002", "Rival");
  json users = act("getUsers", {}, p.token)["users"];
  std::string victim, victimName, otherHouse;
  for (const json& u : users) {
    std::string id = std::to_string(u[0].get<int64_t>());
    // The rival is in the candidate list as well and must not be taken for a house player, or the
    // check of the shared limit would measure the wrong pair.
    if (id == rival.id) continue;
    if (victim.empty()) {
      victim = id;
      victimName = u[1];
    } else if (otherHouse.empty()) {
      otherHouse = id;
    }
  }
  int victimScore = boardRow(p, victimName)["score"];
  // The bound is read from the default options, so the test follows when the default changes. It
  // relies on the running server using that default too.
  const int limit = gameserver::ServerOptions{}.resultsADay;
  // The replies must be good ones even beyond the limit; only the scores read afterwards show
  // whether the result counted.
  auto play = [&](const std::string& other) {
    EXPECT_EQ(act("startGame", {p.id, other, p.device}, p.token)["status"], 1);
    EXPECT_EQ(act("gameData", {game::soccer::pairValue(p.id, other), "5,0", p.device}, p.token)["status"], 1)
        << "answered as ever";
  };
  // Two rounds go past the limit. With a limit of 3, say, the score would run 125, 150, 175 and
  // then stay at 175 in rounds 4 and 5.
  for (int round = 1; round <= limit + 2; ++round) {
    SCOPED_TRACE(round);
    play(victim);
    int counted = std::min(round, limit);
    EXPECT_EQ(myInfo(p)["score"], 100 + 25 * counted);
    EXPECT_EQ(myInfo(p)["win"], counted);
    // The loser pays the same 25 points, but a score does not go below zero: a victim with 40
    // points would go to 15 and then to 0.
    EXPECT_EQ(boardRow(p, victimName)["score"], std::max(0, victimScore - 25 * counted));
  }
  // This is the first result against the second house player, yet it moves nothing, because the
  // results against the first have used up the shared limit.
  play(otherHouse);
  EXPECT_EQ(myInfo(p)["score"], 100 + 25 * limit) << "the house players share one limit";
  play(rival.id);
  EXPECT_EQ(myInfo(p)["score"], 100 + 25 * (limit + 1)) << "another user counts";
}

// A start counts only if the player got a good answer. When the reply is spoiled the server must
// take the match back, or the player would be charged at the next login for a match he never saw
// begin.
TEST_F(GameServerTest, ASpoiledStartOpensNoMatch) {
  Player p = registered("540001", "Unlucky");
  std::string opp = std::to_string(act("getUsers", {}, p.token)["users"][0][0].get<int64_t>());
  const std::string start = game::soccer::actionUrl("", "startGame", {p.id, opp, p.device}, p.token);
  for (const char* spoil : {"badjson=1", "empty=1", "status500=1"}) {
    SCOPED_TRACE(spoil);
    // The reset clears what the previous round left, and the count of 1 limits the damage to the
    // next startGame. Naming the action keeps the other requests of the test out of it.
    control(std::string("reset=1&count=1&action=startGame&") + spoil);
    auto r = raw(start);
    ASSERT_TRUE(r);
    json spoiled = json::parse(r->body, nullptr, false);
    // An empty or broken body does not parse, while an error reply may still be JSON with another
    // status. The test for a discarded value comes first because looking up a key in one throws.
    EXPECT_TRUE(spoiled.is_discarded() || spoiled["status"] != 1) << r->body;
    EXPECT_EQ(act("gameData", {game::soccer::pairValue(p.id, opp), "5,0", p.device}, p.token)["code"], "no open match");
    // The next login gives no penalty for the match the player never saw start.
    ASSERT_EQ(act("openGame", {p.id + "_" + p.device}, p.token)["status"], 1);
    EXPECT_EQ(myInfo(p)["user_status"], 0);
  }
}

// The same rule for a client that hangs up while the server is still holding the reply back.
// Whether the start counts can only be settled when the reply is due, after the delay.
TEST_F(GameServerTest, AStartThePlayerGaveUpOnOpensNoMatch) {
  Player p = registered("545001", "Impatient");
  std::string opp = std::to_string(act("getUsers", {}, p.token)["users"][0][0].get<int64_t>());
  control("count=1&action=startGame&delay=1");
  httplib::Client impatient("127.0.0.1", server->port());
  // The client waits 0.2 seconds and the server holds the reply for one, so the request times out
  // well before the answer.
  impatient.set_read_timeout(0, 200000);
  impatient.set_url_encode(false);
  EXPECT_FALSE(impatient.Get(game::soccer::actionUrl("", "startGame", {p.id, opp, p.device}, p.token).c_str()));
  // Closes the connection, so that the server finds nobody there when the delay ends.
  impatient.stop();
  std::this_thread::sleep_for(1500ms);  // the delayed reply has come and gone
  EXPECT_EQ(act("gameData", {game::soccer::pairValue(p.id, opp), "5,0", p.device}, p.token)["code"], "no open match");
  ASSERT_EQ(act("openGame", {p.id + "_" + p.device}, p.token)["status"], 1);
  EXPECT_EQ(myInfo(p)["user_status"], 0) << "no penalty for a start never answered";
}

// Uses up the attempts of one address with wrong identities, then checks that even the right one
// is refused there while another address gets in at once. Attempts that register a name count as
// well, whether they succeed or not.
TEST_F(GameServerTest, FailedIdentityAttemptsAreLimitedPerAddress) {
  const int limit = gameserver::ServerOptions{}.identityAttemptsAMinute;
  gameserver::ServerOptions o = testOptions(":memory:");
  // Set explicitly to the default, so the server and the loop below are sure to go by the same
  // number.
  o.identityAttemptsAMinute = limit;
  startServer(o);
  Player victim = registered("550001", "Victim");
  // A bare device id opens the game but registers nothing for a device that has a user.
  std::string bare = eng::md5Hex(victim.device);
  ASSERT_EQ(act("openGame", {victim.device}, bare)["status"], 1);
  EXPECT_EQ(act("saveName", {"Thief"}, bare)["code"], "already registered");
  EXPECT_FALSE(boardRow(victim, "Victim").is_null()) << "the victim keeps the name";

  // The loop starts at 2 and so makes limit - 2 wrong guesses. Starting at 0 would run into the
  // limit inside the loop, where the test means to have plain refusals.
  int failed = 2;  // the victim's registration and the refused one count too
  for (int guess = 0; failed < limit; ++guess, ++failed) {
    // The guesses alternate between two ways in, which share one count: guess 0 asks getMyInfo
    // with device 600000, guess 1 opens the game as the victim's id with device 600001. Each token
    // is the right digest of the guessed pair, so only the device is wrong.
    std::string id = guess % 2 ? victim.id + "_" + std::to_string(600000 + guess) : std::to_string(600000 + guess);
    json reply = guess % 2 ? act("openGame", {id}, eng::md5Hex(id))
                           : act("getMyInfo", {victim.id, id}, eng::md5Hex(victim.id + "_" + id));
    EXPECT_EQ(reply["status"], 0) << guess;
  }
  std::string right = victim.id + "_" + victim.device;
  auto limited = raw(game::soccer::actionUrl("", "openGame", {right}, eng::md5Hex(right)));
  ASSERT_TRUE(limited);
  EXPECT_EQ(limited->status, 429);
  EXPECT_EQ(json::parse(limited->body, nullptr, false)["code"], "too many attempts");
  // This token was never opened, but the answer is about the attempts: the limit is looked at
  // before the token.
  EXPECT_EQ(act("saveName", {"Fresh"}, eng::md5Hex("650000"))["code"], "too many attempts");

  auto started = std::chrono::steady_clock::now();
  RawReply elsewhere =
      getFrom("127.0.0.2", server->port(), game::soccer::actionUrl("", "openGame", {right}, eng::md5Hex(right)));
  EXPECT_EQ(elsewhere.status, 200);
  EXPECT_EQ(json::parse(elsewhere.body, nullptr, false)["status"], 1) << elsewhere.body;
  // The bound of one second shows that the failures of the first address put no waiting time on a
  // good login from elsewhere.
  EXPECT_LT(std::chrono::steady_clock::now() - started, 1s) << "another address is not slowed";
}

// Drives the limiter with made-up clock readings, so that minutes pass without waiting. Asking
// whether an address is limited and counting an attempt are separate calls, and asking alone uses
// nothing up.
TEST(AttemptLimiter, AWindowPerAddressThatPasses) {
  gameserver::AttemptLimiter limiter(3, std::chrono::seconds(60));
  // An hour past the clock's zero, so that no reading used here lies near the default time_point.
  auto t0 = gameserver::AttemptLimiter::Clock::time_point{} + std::chrono::hours(1);
  for (int i = 0; i < 3; ++i) {
    // Asked before counting: the three rounds find 0, 1 and 2 attempts, all below 3, and only
    // after the third is the address limited.
    EXPECT_FALSE(limiter.limited("a", t0 + std::chrono::seconds(i)));
    limiter.count("a", t0 + std::chrono::seconds(i));
  }
  EXPECT_TRUE(limiter.limited("a", t0 + std::chrono::seconds(10)));
  EXPECT_FALSE(limiter.limited("b", t0 + std::chrono::seconds(10)));
  EXPECT_TRUE(limiter.limited("a", t0 + std::chrono::seconds(59)));
  EXPECT_FALSE(limiter.limited("a", t0 + std::chrono::seconds(61))) << "the window has passed";
  // The seconds left round up: the whole minute just after the window starts, one just before it ends.
  EXPECT_EQ(limiter.secondsLeft("a", t0 + std::chrono::milliseconds(1)), 60);
  // With one millisecond to go the answer is 1, not 0, so a client told to wait that long does not
  // come back while it is still limited. Zero means the window is over.
  EXPECT_EQ(limiter.secondsLeft("a", t0 + std::chrono::milliseconds(59999)), 1);
  EXPECT_EQ(limiter.secondsLeft("a", t0 + std::chrono::seconds(60)), 0);

  // A later window limits again.
  auto t1 = t0 + std::chrono::seconds(120);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(limiter.limited("a", t1)) << i;
    limiter.count("a", t1);
  }
  EXPECT_TRUE(limiter.limited("a", t1 + std::chrono::seconds(1))) << "the second window is used up too";
  EXPECT_EQ(limiter.secondsLeft("a", t1 + std::chrono::milliseconds(1)), 60);
}

// With number fields turned into text the client cannot learn its new user id, so the registration
// behind such a reply is undone. If it were kept, the second name would be refused as already
// registered.
TEST_F(GameServerTest, AReplySpoiledToTextNumbersTakesItsRequestBack) {
  ASSERT_EQ(act("openGame", {"580001"}, eng::md5Hex("580001"))["status"], 1);
  control("reset=1&count=1&action=saveName&stringnumbers=1");
  json spoiled = act("saveName", {"Spoiled"}, eng::md5Hex("580001"));
  EXPECT_EQ(spoiled["user_id"], "n/a");
  json again = act("saveName", {"Other"}, eng::md5Hex("580001"));
  EXPECT_EQ(again["status"], 1) << "the device is still free to register: " << again.dump();
  EXPECT_TRUE(again["user_id"].is_number());
}

// Here the reply is not spoiled on purpose: the connection is gone when the server writes it. A
// failed write must take the start back just as a spoiled reply does.
TEST_F(GameServerTest, AStartWhoseReplyCouldNotBeSentOpensNoMatch) {
  Player p = registered("581001", "Reset");
  std::string opp = std::to_string(act("getUsers", {}, p.token)["users"][0][0].get<int64_t>());
  // The client sends the start and resets its connection at once.
  int fd = connectFrom("127.0.0.1", server->port());
  ASSERT_GE(fd, 0);
  std::string request = "GET " + game::soccer::actionUrl("", "startGame", {p.id, opp, p.device}, p.token) +
                        " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
  ASSERT_GT(::send(fd, request.data(), request.size(), MSG_NOSIGNAL), 0);
  // Lingering switched on with a time of zero makes close() drop the connection with a reset
  // instead of the usual orderly end. After an orderly end the server's write could still succeed,
  // and the start would stand.
  linger reset{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
  ::close(fd);
  std::this_thread::sleep_for(500ms);  // the server has answered into the reset connection
  ASSERT_EQ(act("openGame", {p.id + "_" + p.device}, p.token)["status"], 1);
  EXPECT_EQ(myInfo(p)["user_status"], 0) << "no penalty for a start never announced";
  EXPECT_EQ(act("gameData", {game::soccer::pairValue(p.id, opp), "5,0", p.device}, p.token)["code"], "no open match");
}

// A second start replaces the first match without booking it as a win, a loss or a leave. That
// matters at the next login, where a match still open turns into a penalty.
TEST_F(GameServerTest, AUserHasOneOpenMatchAndAnEarlierOneClosesUnbooked) {
  Player p = registered("582001", "Hopper");
  json users = act("getUsers", {}, p.token)["users"];
  std::string first = std::to_string(users[0][0].get<int64_t>()), second = std::to_string(users[1][0].get<int64_t>());
  ASSERT_EQ(act("startGame", {p.id, first, p.device}, p.token)["status"], 1);
  ASSERT_EQ(act("startGame", {p.id, second, p.device}, p.token)["status"], 1);
  EXPECT_EQ(act("gameData", {game::soccer::pairValue(p.id, first), "5,0", p.device}, p.token)["code"], "no open match")
      << "the earlier match was closed";
  EXPECT_EQ(act("gameData", {game::soccer::pairValue(p.id, second), "5,0", p.device}, p.token)["status"], 1);
  ASSERT_EQ(act("openGame", {p.id + "_" + p.device}, p.token)["status"], 1);
  json info = myInfo(p);
  EXPECT_EQ(info["user_status"], 0) << "closed unbooked, not left";
  // 100 and one win of 25: the second match counted and the first left no trace.
  EXPECT_EQ(info["score"], 125);
}

// Two limits protect the league table: a session must be as old as a match lasts, and an address
// has a daily number both of sessions started and of scores booked, here 2 each. The first server
// checks age and sessions, the second the scores.
TEST_F(GameServerTest, TheLeagueBooksOnlyMatchesOldEnoughAndAFewADayAnAddress) {
  gameserver::ServerOptions o = testOptions(":memory:");
  o.minMatchSeconds = 30;
  o.leagueADay = 2;
  startServer(o);
  auto session = [&](const char* from) {
    json j = json::parse(getFrom(from, server->port(), "/export.php?start_match").body, nullptr, false);
    // A refused start comes back as something other than a filled array; the helper turns that
    // into an empty id, which the checks below read as "no session".
    return j.is_array() && !j.empty() ? j[0].get<std::string>() : std::string();
  };
  auto send = [&](const std::string& sess) {
    auto r = client->Post("/import.php?send_score", "team=TUR&score=0-3&sess_id=" + sess,
                          "application/x-www-form-urlencoded");
    return r ? json::parse(r->body, nullptr, false) : json();
  };
  // This first session counts towards the two of the day although its score is turned down, so the
  // address can start just one more.
  std::string young = session("127.0.0.1");
  ASSERT_FALSE(young.empty());
  EXPECT_EQ(send(young), json::array({0})) << "a session younger than a match books nothing";
  EXPECT_FALSE(session("127.0.0.1").empty());
  EXPECT_TRUE(session("127.0.0.1").empty()) << "the address has started its sessions of the day";
  EXPECT_FALSE(session("127.0.0.2").empty()) << "another address has its own";
  json league = get("/export.php?league");
  EXPECT_EQ(league[0][1], 0) << "no points";

  // With no minimum age a score can be booked straight after the start, which leaves the daily
  // number as the only thing that can refuse it.
  o.minMatchSeconds = 0;  // the same rules for scores, at once
  startServer(o);
  // Three sessions are needed but an address may start only two, so they come from two addresses.
  // The scores all go out through the one client, so it is the sender's limit that the third one
  // meets, not that of the address which started the session.
  std::vector<std::string> sessions = {session("127.0.0.3"), session("127.0.0.4"), session("127.0.0.4")};
  for (const std::string& id : sessions) ASSERT_FALSE(id.empty());
  EXPECT_EQ(send(sessions[0]), json::array({1}));
  EXPECT_EQ(send(sessions[1]), json::array({1}));
  EXPECT_EQ(send(sessions[2]), json::array({0})) << "this address has booked its scores of the day";
}

TEST_F(GameServerTest, SlowConnectionsFromOneAddressStallNobodyElse) {
  Player p = registered("560001", "Patient");
  const std::string users = game::soccer::actionUrl("", "getUsers", {}, p.token);
  // 300 connections from 127.0.0.2 that send a header line now and then and never end it.
  std::vector<int> slow;
  for (int i = 0; i < 300; ++i) {
    int fd = connectFrom("127.0.0.2", server->port());
    // The server may turn away connections beyond what it grants one address, so a failed one is
    // skipped and the test goes on with those it got.
    if (fd < 0) continue;
    std::string start = "GET " + users + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    ::send(fd, start.data(), start.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    slow.push_back(fd);
  }
  ASSERT_FALSE(slow.empty());
  auto until = std::chrono::steady_clock::now() + gameserver_test::holdTime();
  int asked = 0;
  while (std::chrono::steady_clock::now() < until) {
    // Keeps the requests alive without finishing them. The results are ignored because the server
    // may have closed some; the flags keep a closed socket from raising SIGPIPE and a full one
    // from blocking the loop.
    for (int fd : slow) ::send(fd, "X-Slow: 1\r\n", 11, MSG_NOSIGNAL | MSG_DONTWAIT);
    auto sent = std::chrono::steady_clock::now();
    RawReply r = getFrom("127.0.0.1", server->port(), users, 2000ms);
    auto took = std::chrono::steady_clock::now() - sent;
    EXPECT_EQ(r.status, 200) << "request " << asked;
    EXPECT_LT(took, 1s) << "request " << asked;
    ++asked;
    std::this_thread::sleep_for(250ms);
  }
  for (int fd : slow) ::close(fd);
  // Guards against a loop that ran once or twice and so proved little.
  EXPECT_GE(asked, 3);
}

// The second server is told the port the first one is listening on. Its start must return false
// with the port in the message, and must not disturb the first.
TEST_F(GameServerTest, ATakenPortIsRefused) {
  gameserver::ServerOptions o = testOptions(":memory:");
  o.port = server->port();
  gameserver::GameServer second(o);
  std::string error;
  EXPECT_FALSE(second.start(error));
  EXPECT_NE(error.find(std::to_string(o.port)), std::string::npos) << error;
  EXPECT_EQ(raw("/netcheck.txt")->body, "ok") << "the first server serves on";
}

// The control page changes how the running server behaves, so a bad query has to be refused as a
// whole, and without the option the page must not exist at all.
TEST_F(GameServerTest, ControlNeedsItsSwitchAndTakesOnlyGoodValues) {
  Player p = registered("570001", "Operator");
  const std::string info = game::soccer::actionUrl("", "getMyInfo", {p.id, p.device}, p.token);
  struct Bad {
    const char* query;
    const char* error;  // part of the reason
  };
  // The last row pairs a good value with a bad one: status500=1 must not take effect when
  // online=1,2 is refused, so the values are checked before any is applied.
  const Bad bad[] = {
      {"online=-1,-2,-3", "online"}, {"online=1,2", "online"},    {"online=1,2,3,4", "online"},
      {"delay=-1", "delay"},         {"delay=abc", "delay"},      {"delay=9999", "delay"},
      {"count=-5", "count"},         {"count=x", "count"},        {"action=dance", "action"},
      {"status500=maybe", "status500"}, {"status500=1&online=1,2", "online"},
  };
  for (const Bad& b : bad) {
    auto r = raw(std::string("/control?") + b.query);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400) << b.query;
    EXPECT_NE(r->body.find(b.error), std::string::npos) << b.query << ": " << r->body;
    EXPECT_EQ(json::parse(raw(info)->body, nullptr, false)["status"], 1) << b.query << " changed nothing";
    // Room 1 has 37 players online as long as no control request has changed it; a half-applied
    // list such as "1,2" would show here.
    EXPECT_EQ(act("getOnlineCount", {"1", p.device}, p.token)["online_count"], 37) << b.query;
  }
  // The delay and the count are tied to getMyInfo, so the request on the next line is answered
  // with the new count and without waiting.
  EXPECT_EQ(raw("/control?online=1,2,3&action=getMyInfo&delay=0.5&count=2")->status, 200);
  EXPECT_EQ(act("getOnlineCount", {"1", p.device}, p.token)["online_count"], 1);

  // Without the switch there is no control at all.
  gameserver::ServerOptions o = testOptions(":memory:");
  o.control = false;
  startServer(o);
  EXPECT_EQ(raw("/control?status500=1")->status, 404);
  EXPECT_EQ(raw("/netcheck.txt")->body, "ok");
  Player q = registered("570002", "Player");
  EXPECT_EQ(myInfo(q)["status"], 1);
}

// An open match turns into a leave only when the game is opened again. Until then user_status
// stays 0 and the penalty is refused; afterwards it can be paid exactly once.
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
  // The penalty costs as much as a lost match: 100 - 25 = 75.
  EXPECT_EQ(info["score"], 75);
  EXPECT_EQ(act("penalty", {p.id, p.device}, p.token)["code"], "no penalty due");

  json season = act("getSeasonInfo", {p.id, p.device}, p.token);
  EXPECT_GE(season["season"].get<int>(), 1);
  EXPECT_GE(season["days_left"].get<int>(), 0);
  // The days left run from 0 to 29.
  EXPECT_LT(season["days_left"].get<int>(), 30);
}

// Each row switches one misbehaviour on for a single reply, looks at that reply, and asks the same
// again to see a good one. A misbehaviour that did not wear off would fail the second request.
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
  // The bounds for short lists come from what the game expects: the first board page otherwise has
  // at least 7 rows. With text numbers the status stays a number, so the reply still looks like a
  // success and only the fields inside are unusable.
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
    // The reset comes first so that nothing from the row before mixes in, then the count of 1
    // covers just the next reply.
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
  // No count is given this time, so the misbehaviour goes on until the next reset; the getMyInfo
  // request below shows that it is the action that spares it.
  EXPECT_EQ(raw(users)->status, 500);
  EXPECT_EQ(json::parse(raw(info)->body)["status"], 1);

  // The reset ends the endless status500 above. A network that is down is acted out on the
  // reachability page alone, so the game's own requests go on working.
  control("reset=1&netdown=1");
  EXPECT_EQ(raw("/netcheck.txt")->status, 503);
  EXPECT_EQ(json::parse(raw(info)->body)["status"], 1) << "a lost network is only the reachability page";
  control("reset=1");
  EXPECT_EQ(raw("/netcheck.txt")->body, "ok");
}

// A reply held for 600 seconds must neither reach the client early nor keep the server from
// shutting down. The token was never opened, so even a refusal is held back.
TEST_F(GameServerTest, ADelayedReplyHoldsTheRequestAndStopWakesIt) {
  control("delay=600");
  httplib::Client impatient("127.0.0.1", server->port());
  impatient.set_read_timeout(0, 300000);
  auto r = impatient.Get(game::soccer::actionUrl("", "getUsers", {}, eng::md5Hex("1")).c_str());
  EXPECT_FALSE(r) << "the reply waits past the client's patience";
  // Stopping does not wait the ten minutes out (ctest's time-out would catch it).
  server->stop();
}

// These replies are bare arrays without field names, so the client depends on each value's place
// and on the lengths checked here. A new value may not be put in between.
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
    // The team asked for stands second in each of its fixtures and its opponent first, which also
    // fixes how a score is read: in "1-3" the 3 goals are TUR's.
    EXPECT_EQ(f[1], "TUR");
    EXPECT_NE(f[0], "TUR");
  }
  json now = get("/export.php?now_playing&team=TUR");
  ASSERT_EQ(now.size(), 4u);
  EXPECT_TRUE(now[3] == 0 || now[3] == 1);
  // An unknown team gets an empty array and no error.
  EXPECT_EQ(get("/export.php?now_playing&team=XXX").size(), 0u);

  json session = get("/export.php?start_match");
  ASSERT_EQ(session.size(), 1u);
  std::string id = session[0];
  auto send = [&](const std::string& sess, const char* score) {
    auto r = client->Post("/import.php?send_score", "team=TUR&score=" + std::string(score) + "&sess_id=" + sess,
                          "application/x-www-form-urlencoded");
    return r ? json::parse(r->body, nullptr, false) : json();
  };
  // The session's id works once: the first score is answered with 1, the repeat and an id never
  // given out with 0.
  EXPECT_EQ(send(id, "1-3"), json::array({1}));
  EXPECT_EQ(send(id, "1-3"), json::array({0})) << "a session books one score";
  EXPECT_EQ(send("nope", "1-3"), json::array({0}));
  json league = get("/export.php?league");
  ASSERT_EQ(league.size(), 48u);
  // One win makes 3 points and puts TUR on top. The repeated upload added none, or there would be
  // 6.
  EXPECT_EQ(league[0], json::array({"TUR", 3}));
}

TEST_F(GameServerTest, PromotionNamesAPictureTheServerServes) {
  for (const char* device : {"android", "ios"}) {
    json promo = get(std::string("/games/Murrowfield/export/oyun_reklam?device=") + device);
    EXPECT_EQ(promo["status"], 1) << device;
    // rfind with position 0 looks only at the start of the text, so this asks whether the link
    // begins with https.
    EXPECT_EQ(promo["link"].get<std::string>().rfind("https://", 0), 0u);
    std::string img = promo["img_land"];
    ASSERT_EQ(img.rfind(server->address(), 0), 0u) << img;
    // The address is cut off the front because the client asks this same server by path: the
    // picture named in the reply must really be there.
    auto picture = raw(img.substr(server->address().size()));
    ASSERT_TRUE(picture);
    // A PNG file starts with one byte that is no letter, followed by the letters PNG, so the
    // comparison begins at index 1.
    EXPECT_EQ(picture->body.substr(1, 3), "PNG");
  }
  EXPECT_EQ(get("/games/Murrowfield/export/oyun_reklam?device=other")["status"], 0);
}

// Starts a second server on the file the first one filled. The registered player must be able to
// log in with the old id, and the page count must not grow, as it would if the house players were
// added again.
TEST_F(GameServerTest, UsersOutliveARestartAndHousePlayersAreSeededOnce) {
  std::string db = restartOnFile();
  Player p = registered("800001", "Keeper");
  int count = act("getBoard", {p.id, "1"}, p.token)["page_count"];
  startServer(db);
  EXPECT_EQ(act("openGame", {p.id + "_" + p.device}, p.token)["status"], 1);
  EXPECT_EQ(myInfo(p)["status"], 1);
  EXPECT_EQ(act("getBoard", {p.id, "1"}, p.token)["page_count"], count);
}

// Runs the parser alone, without a server. The first part goes through accepted and refused lines,
// the second checks that the values given arrive and that options left out keep their defaults.
TEST(GameServerOptions, CommandLines) {
  struct Case {
    std::vector<std::string> args;
    const char* error;  // part of the error, nullptr: accepted
  };
  // The rows mark where the ranges begin: 0 is fine for the port and the shortest match but not
  // for the identity attempts or the requests a second. An option without its value is told apart
  // from one with a bad value.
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
      {{"--control", "--min-match-seconds", "0", "--results-a-day", "3", "--identity-attempts", "50"}, nullptr},
      {{"--min-match-seconds", "-1"}, "--min-match-seconds needs seconds"},
      {{"--results-a-day", "x"}, "--results-a-day needs a whole number"},
      {{"--identity-attempts", "0"}, "--identity-attempts needs a whole number"},
      {{"--requests-a-second", "5", "--failed-logins-a-day", "9", "--league-a-day", "3", "--trusted-proxy", "127.0.0.1"},
       nullptr},
      {{"--requests-a-second", "0"}, "--requests-a-second needs a whole number"},
      {{"--league-a-day", "x"}, "--league-a-day needs a whole number"},
      {{"--trusted-proxy", "proxy.example"}, "--trusted-proxy needs an IPv4 address"},
      {{"--trusted-proxy"}, "--trusted-proxy needs a value"},
      {{"--loud"}, "unknown option '--loud'"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto o = gameserver::parseServerOptions(c.args, error);
    if (c.error) {
      EXPECT_FALSE(o) << c.error;
      // Only a part of the message is compared, so its wording may grow around that part.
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
  // One misbehaviour must not switch on another: only --bad-json was given.
  EXPECT_FALSE(o->misbehaviour.status500);
  EXPECT_EQ(o->onlineCounts, (std::array<int, 3>{57, 7, 0}));
  EXPECT_EQ(o->port, 9);
  EXPECT_FALSE(o->control) << "control is off unless asked for";
  EXPECT_EQ(o->minMatchSeconds, 30);
  EXPECT_TRUE(o->trustedProxy.empty()) << "no proxy is trusted unless named";
}

}  // namespace

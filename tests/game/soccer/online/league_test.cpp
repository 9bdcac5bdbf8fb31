// The world-cup league panel against the loopback server (and, for replies it never gives,
// a server of canned replies): the first opening, the country buttons, the league table,
// joining and leaving with the endless setting, the refresh lock, the score post, and
// replies that fail, come short, come long or carry markup.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/colliders.h"
#include "engine/services/http.h"
#include "engine/ui/controls.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/online/league.h"
#include "tests/engine/services/loopback_server.h"
#include "tests/game/soccer/online/online_fixture.h"
#include "tools/gameserver/world_cup.h"

namespace gs = game::soccer;
using eng::GameObject;
using eng::Prefs;

namespace {

// The settings' endless button: each press flips the setting, as the main script's does.
class EndlessSetting : public eng::Behaviour {
  // Registers flip under a name, because build() connects the button with onClick.add(endless,
  // "flip"), which looks the method up by that string.
  ENG_COMPONENT(EndlessSetting)
  static void registerMethods(eng::MethodTable& m) { m.method("flip", &EndlessSetting::flip); }
  // Besides flipping the setting, this records what a test can't see afterwards: how often the
  // button was pressed, and whether its object was active in the hierarchy at that moment. build()
  // leaves the settings panel inactive, so shownWhenPressed turns true only if the panel was
  // switched on for the press.
  void flip() {
    ++presses;
    shownWhenPressed = gameObject().activeInHierarchy();
    Prefs::SetInt(key::endlessToggleStatus, Prefs::GetInt(key::endlessToggleStatus) ? 0 : 1);
  }
  int presses = 0;
  bool shownWhenPressed = false;
};

// std::count returns a signed difference; the cast lets results be compared with unsigned literals
// such as 10u without mixing signs.
size_t count(const std::string& s, char c) { return static_cast<size_t>(std::count(s.begin(), s.end(), c)); }

// Builds the league panel by hand instead of loading a scene. The order matters to the tests:
// build the panel, write the Prefs the case needs, then call settle(), because the first frame
// already reads the joined state and sends requests.
class LeagueTest : public online_test::ServerTest {
 protected:
  // The panel with every object it holds; `address` "" has no server.
  void build(const std::string& address) {
    // The old engine goes before the new one is made; assigning over it would leave two alive at
    // once. It also leaves cup and endless dangling until they are set again below.
    engine.reset();
    eng::EngineConfig cfg;
    cfg.seed = 7;
    cfg.server = address;
    engine = std::make_unique<eng::Engine>(cfg);
    // pump() sets this too, but settle() steps the engine directly, so the wait has to be in place
    // before the first frame.
    engine->module<eng::Http>().replyWaitSeconds = kReplyWaitSeconds;
    engine->createEmptyScene("Soccer", 0);

    GameObject* settings = GameObject::Create("SettingsPanel");
    endless = settings->AddComponent<EndlessSetting>();
    eng::UIButton* toggle = button("endlessToggle", settings);
    toggle->onClick.add(endless, "flip");
    // Switched off after the button is wired, so the panel stands closed when joining has to press
    // a button inside it.
    settings->SetActive(false);

    GameObject* holder = GameObject::Create("worldCupPanel");
    // The component is added first and its references filled in afterwards, which works because no
    // frame runs in between. A reference the first frame uses must be set before build() returns.
    cup = holder->AddComponent<gs::globalWorldCup>();
    cup->menuEndessToggleButton = toggle;
    cup->worldCupMainPanel = group("worldCupMainPanel", holder);
    cup->chooseCountryPanel = group("chooseCountryPanel", holder);
    cup->currentMatchMenuWidget = group("currentMatchMenuWidget", holder);
    cup->featuresWidget = group("featuresWidget", holder);
    cup->fullFixtureWidget = group("fullFixtureWidget", holder);
    for (const char* name : {"Table", "Points"}) label(name, cup->fullFixtureWidget.get());
    cup->joinToCupButton = button("joinToCupButton", holder);
    cup->leaveToCupButton = button("leaveToCupButton", holder);
    cup->refreshButton = button("refreshButton", holder);
    cup->yourCountryButton = button("yourCountryButton", holder);
    cup->top10List = label("top10List", holder);
    cup->yourStatusBar = label("yourStatusBar", holder);
    cup->currentCountryName = label("currentCountryName", holder);
    cup->opponentCountryName = label("opponentCountryName", holder);
    cup->currentMatchTimeonMenu = label("currentMatchTimeonMenu", holder);
    cup->currentCountryFlag = GameObject::Create("currentCountryFlag", &holder->transform())->AddComponent<eng::UISprite>();
    cup->opponentCountryFlag = GameObject::Create("opponentCountryFlag", &holder->transform())->AddComponent<eng::UISprite>();
    for (size_t g = 0; g < gs::globalWorldCup::kGroups; ++g)
      for (size_t k = 0; k < gs::globalWorldCup::kGroupSize; ++k) {
        // Names count from 1 across the groups: group 1, slot 2 gives 1 * 8 + 2 + 1 = "country11",
        // the button that countryButton(10) returns. The short-list case relies on this name.
        eng::UIButton* b = button("country" + std::to_string(g * 8 + k + 1), cup->chooseCountryPanel.get());
        label("CountryName", &b->gameObject());
        GameObject::Create("Sprite", &b->transform())->AddComponent<eng::UISprite>();
        (cup->*gs::globalWorldCup::kCountryGroups[g]).emplace_back(&b->gameObject());
      }
  }
  void buildWithServer() { build(server->address()); }

  static GameObject* group(const char* name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    // Panels start transparent, so opening one has to fade it in.
    g->AddComponent<eng::CanvasGroup>()->setAlpha(0);
    return g;
  }
  static eng::UIButton* button(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->AddComponent<eng::UISprite>();
    g->AddComponent<eng::BoxCollider>();
    g->AddComponent<eng::CanvasGroup>();
    return g->AddComponent<eng::UIButton>();
  }
  static eng::UILabel* label(const char* name, GameObject* parent) {
    return GameObject::Create(name, &parent->transform())->AddComponent<eng::UILabel>();
  }
  // Where an object's fade is heading (1 when it never faded).
  static float fadingTo(const GameObject* g) {
    // Reads the target of the fade, not the alpha reached so far, so a test can check the outcome
    // straight after a call without running frames. A group that has not faded yet also reads 1,
    // although group() builds it at alpha 0.
    auto* t = g->GetComponent<eng::TweenAlpha>();
    return t ? t->to : 1.0f;
  }
  // Both halves are needed: a button can be dimmed while still enabled, or disabled while at full
  // alpha, and neither counts as lit.
  static bool lit(const eng::UIButton* b) { return b->isEnabled() && fadingTo(&b->gameObject()) == 1.0f; }
  // Maps a list position to its button in the order build() filled the groups: index 10 is group
  // 1, slot 2, and index 47 is group 5, slot 7. The index must stay below 48.
  GameObject* countryButton(size_t index) const {
    return (cup->*gs::globalWorldCup::kCountryGroups[index / 8])[index % 8].get();
  }
  // The child must exist and carry a label; nothing here checks for null.
  static std::string text(const GameObject* g, const char* child) {
    return g->transform().Find(child)->gameObject().GetComponent<eng::UILabel>()->text();
  }
  bool idle() const { return engine->module<eng::Http>().inFlight() == 0; }
  // The first frame's requests have all been answered.
  void settle() {
    // Frames must run before drain(): until the first one has sent its requests nothing is in
    // flight, and drain() would take that for finished.
    engine->step(2);
    drain();
  }
  // Every request answered and its handler run (a reply lands on a later frame).
  void drain() {
    // pump() tests idle() before stepping, so with nothing in flight it runs no frame. A failed
    // assertion here leaves drain() but does not stop the calling test.
    ASSERT_TRUE(pump([&] { return idle(); }, 10));
    engine->step(2);
  }

  // Both objects belong to the engine's scene, so these pointers are valid only until the engine
  // is reset or build() runs again.
  gs::globalWorldCup* cup = nullptr;
  EndlessSetting* endless = nullptr;
};

TEST_F(LeagueTest, OnlyTheFirstOpeningShowsTheCountryChoice) {
  build("");
  // With no server there are no replies to wait for, hence false.
  run(0.2, false);
  cup->openWorldCupPanel();
  EXPECT_EQ(fadingTo(cup->worldCupMainPanel.get()), 1);
  EXPECT_EQ(fadingTo(cup->chooseCountryPanel.get()), 1);
  EXPECT_EQ(Prefs::GetInt(key::firstTimeChoose), 1);
  cup->chooseCountryPanelClose();
  cup->closeWorldCupPanel();
  // Gives the closing fade time to finish before the raycast check.
  run(0.5, false);
  EXPECT_FALSE(cup->worldCupMainPanel->GetComponent<eng::CanvasGroup>()->blocksRaycasts);
  cup->openWorldCupPanel();
  // chooseCountryPanelClose() left this target at 0; a second opening that showed the choice again
  // would have set it back to 1.
  EXPECT_EQ(fadingTo(cup->chooseCountryPanel.get()), 0);
  // No frame has run since the opening, so the panel must take clicks at once, while it is still
  // fading in.
  EXPECT_TRUE(cup->worldCupMainPanel->GetComponent<eng::CanvasGroup>()->blocksRaycasts);
}

TEST_F(LeagueTest, TheCountryListNamesTheButtonsAndEachButtonChoosesItsCountry) {
  buildWithServer();
  settle();
  ASSERT_EQ(cup->countriesIOC.size(), 48u);
  for (size_t i = 0; i < 48; ++i) {
    SCOPED_TRACE(i);
    const std::string code(gameserver::kCountries[i].code);
    EXPECT_EQ(cup->countries[i], gameserver::kCountries[i].name);
    GameObject* b = countryButton(i);
    EXPECT_EQ(b->name, code);
    EXPECT_EQ(text(b, "CountryName"), code);
    EXPECT_EQ(b->transform().Find("Sprite")->gameObject().GetComponent<eng::UISprite>()->spriteName, code);
  }
  // Opened first so that the fade to 0 below can be credited to the click.
  cup->chooseCountryPanelOpen();
  // The last slot of the last group, so a handler bound to the wrong index, or a list that stops
  // early, shows up here.
  GameObject* last = countryButton(47);
  last->GetComponent<eng::UIButton>()->onClick.fire(*last->GetComponent<eng::UIButton>());
  EXPECT_EQ(Prefs::GetString(key::currentCountryIOC), "URU");
  EXPECT_EQ(fadingTo(cup->chooseCountryPanel.get()), 0);
  EXPECT_TRUE(idle());  // choosing asks nothing
}

TEST_F(LeagueTest, TheLeagueTableFillsTheTopTenAndAnElevenRowTable) {
  buildWithServer();
  settle();
  ASSERT_EQ(cup->scoreBoardCountryNames.size(), 48u);
  const std::string top = cup->top10List->text(), table = text(cup->fullFixtureWidget.get(), "Table"),
                    points = text(cup->fullFixtureWidget.get(), "Points");
  // Both texts hold ten line ends, for different reasons: the top ten ends each of its ten rows,
  // while the table has eleven rows and leaves the last one open.
  EXPECT_EQ(count(top, '\n'), 10u);
  EXPECT_EQ(top.back(), '\n');
  // Checks that the text ends with the tenth row. "10. " and the line end make 5 characters, so
  // for a three-letter code the row must start 8 characters before the end.
  EXPECT_EQ(top.rfind("10. " + cup->scoreBoardCountryNames[9] + "\n"), top.size() - 5 - cup->scoreBoardCountryNames[9].size());
  // rfind with position 0 can match only at the start, so this is a starts-with check.
  EXPECT_EQ(table.rfind("1. " + cup->scoreBoardCountryNames[0] + "\n", 0), 0u);
  EXPECT_EQ(count(table, '\n'), 10u);  // none after the 11th
  EXPECT_NE(table.back(), '\n');
  EXPECT_TRUE(table.ends_with("11. " + cup->scoreBoardCountryNames[10]));
  EXPECT_EQ(count(points, '\n'), 10u);
  EXPECT_TRUE(points.ends_with(cup->scoreBoardCountryScores[10]));
}

TEST_F(LeagueTest, JoiningAsksOnceLocksEndlessModeAndLeavingGivesTheChoiceBack) {
  buildWithServer();
  // Endless mode is on before the first frame, so that joining has something to switch off.
  Prefs::SetInt(key::endlessToggleStatus, 1);
  settle();
  EXPECT_FALSE(lit(cup->leaveToCupButton.get()));
  EXPECT_FALSE(lit(cup->refreshButton.get()));
  EXPECT_TRUE(cup->menuEndessToggleButton->isEnabled());

  Prefs::SetString(key::currentCountryIOC, "TUR");
  cup->joinToCup();
  EXPECT_EQ(Prefs::GetInt(key::isInTheCup), 1);
  EXPECT_EQ(endless->presses, 1);
  EXPECT_TRUE(endless->shownWhenPressed);  // its look follows while its panel is closed
  EXPECT_FALSE(endless->gameObject().activeSelf());
  EXPECT_EQ(Prefs::GetInt(key::endlessToggleStatus), 0);
  EXPECT_FALSE(cup->menuEndessToggleButton->isEnabled());
  EXPECT_FALSE(lit(cup->joinToCupButton.get()));
  EXPECT_FALSE(lit(cup->yourCountryButton.get()));
  EXPECT_TRUE(lit(cup->leaveToCupButton.get()));
  EXPECT_TRUE(lit(cup->refreshButton.get()));
  EXPECT_EQ(fadingTo(cup->currentMatchMenuWidget.get()), 1);
  // Read before any frame runs, so these are the requests joinToCup() itself sent; settle() had
  // already emptied the queue.
  EXPECT_EQ(engine->module<eng::Http>().inFlight(), 4);
  drain();

  EXPECT_FALSE(Prefs::GetString(key::sessionID).empty());
  ASSERT_EQ(cup->currentMatchInfo.size(), 3u);
  EXPECT_EQ(cup->getCurrentTeam(), "TUR");
  EXPECT_EQ(cup->todayFixtureMyOpponents.size(), 7u);
  // The own-team list runs parallel to the opponents, repeating the player's team once per
  // fixture.
  EXPECT_EQ(cup->todayFixtureMyTeam, std::vector<std::string>(7, "TUR"));
  EXPECT_EQ(cup->currentCountryName->text(), "TUR");
  EXPECT_EQ(cup->currentCountryFlag->spriteName, "TUR");
  // The test does not fix who the opponent is, so the flag is compared with the name shown beside
  // it.
  EXPECT_EQ(cup->opponentCountryFlag->spriteName, cup->opponentCountryName->text());

  cup->joinToCup();  // already in: nothing more is asked
  EXPECT_TRUE(idle());

  cup->leaveToCup();
  EXPECT_EQ(Prefs::GetInt(key::isInTheCup), 0);
  EXPECT_EQ(cup->yourStatusBar->text(), "Choose Your Team !");
  EXPECT_TRUE(lit(cup->joinToCupButton.get()));
  EXPECT_TRUE(lit(cup->yourCountryButton.get()));
  EXPECT_FALSE(lit(cup->leaveToCupButton.get()));
  EXPECT_TRUE(lit(cup->refreshButton.get()));  // keeps its state
  EXPECT_EQ(fadingTo(cup->currentMatchMenuWidget.get()), 0);
  EXPECT_TRUE(cup->menuEndessToggleButton->isEnabled());
  EXPECT_EQ(endless->presses, 1);  // leaving does not switch endless mode back on
}

TEST_F(LeagueTest, AJoinedPlayerFindsTheCupAsLeftAtTheNextStart) {
  buildWithServer();
  // Written after the build but before the first frame, this stands for a choice kept from an
  // earlier run; joinToCup() is not called.
  Prefs::SetInt(key::isInTheCup, 1);
  Prefs::SetString(key::currentCountryIOC, "BRA");
  settle();
  EXPECT_FALSE(lit(cup->joinToCupButton.get()));
  EXPECT_FALSE(lit(cup->yourCountryButton.get()));
  EXPECT_TRUE(lit(cup->leaveToCupButton.get()));
  EXPECT_FALSE(cup->menuEndessToggleButton->isEnabled());
  EXPECT_EQ(endless->presses, 0);  // it was off already
  EXPECT_EQ(fadingTo(cup->currentMatchMenuWidget.get()), 1);
  EXPECT_EQ(cup->getCurrentTeam(), "BRA");
  // Appending the second reply instead of replacing the first would give 96 rows.
  EXPECT_EQ(cup->scoreBoardCountryNames.size(), 48u);  // both league replies rebuilt the same rows
  EXPECT_EQ(count(cup->top10List->text(), '\n'), 10u);
}

TEST_F(LeagueTest, TheFirstFrameOnlyDimsTheButtonsOfTheOtherSide) {
  for (int joined : {1, 0}) {
    SCOPED_TRACE(joined ? "joined" : "not joined");
    // Each case gets a new panel, so a fade started in the first case can't satisfy the checks of
    // the second.
    buildWithServer();
    Prefs::SetInt(key::isInTheCup, joined);
    // As a scene might build them: every button switched off.
    eng::UIButton* buttons[] = {cup->joinToCupButton.get(), cup->leaveToCupButton.get(), cup->refreshButton.get(),
                                cup->yourCountryButton.get()};
    // Must come before settle(), so that the first frame meets disabled buttons and any attempt to
    // enable one shows.
    for (eng::UIButton* b : buttons) b->setIsEnabled(false);
    settle();
    for (eng::UIButton* b : buttons) EXPECT_FALSE(b->isEnabled()) << b->gameObject().name << " is not lit at start";
    if (joined) {
      // A button that never faded reads 1, so a value below 1 proves it was dimmed without fixing
      // how far.
      EXPECT_LT(fadingTo(&cup->joinToCupButton->gameObject()), 1);
      EXPECT_LT(fadingTo(&cup->yourCountryButton->gameObject()), 1);
    } else {
      EXPECT_LT(fadingTo(&cup->leaveToCupButton->gameObject()), 1);
      EXPECT_LT(fadingTo(&cup->refreshButton->gameObject()), 1);
    }
  }
}

TEST_F(LeagueTest, RefreshLocksItsButtonForTenGameSeconds) {
  build("");
  Prefs::SetInt(key::isInTheCup, 1);
  run(0.1, false);
  cup->refreshAllLists();
  // The flag reads the other way round from a lock: false while refreshing is barred, true once it
  // is allowed again.
  EXPECT_FALSE(cup->refreshClick);
  EXPECT_FALSE(lit(cup->refreshButton.get()));
  run(5, false);
  cup->refreshAllLists();  // locked: no second routine
  // This reaches 10.3 seconds after the first press. Had the press at 5 seconds restarted the
  // wait, the button would stay locked until about 15.
  run(5.3, false);
  EXPECT_TRUE(cup->refreshClick);
  EXPECT_TRUE(lit(cup->refreshButton.get()));
}

TEST_F(LeagueTest, AScoreIsBookedOnceForItsSessionWhichStaysOutOfTheLog) {
  buildWithServer();
  settle();
  eng::Log::Capture log;
  Prefs::SetString(key::currentCountryIOC, "GER");
  cup->joinToCup();
  drain();
  const std::string session = Prefs::GetString(key::sessionID);
  // An empty session would be found in every line and make the log check below meaningless.
  ASSERT_FALSE(session.empty());
  EXPECT_EQ(linesWith(log, session), 0);
  EXPECT_EQ(linesWith(log, "session: ***"), 1);
  // The same score goes out twice under one session, with a drain between so the two answers
  // arrive in order.
  for (int i = 0; i < 2; ++i) {
    cup->sendScore(1, 3);
    drain();
  }
  // The server's answers are logged as bare lines: "1" for the score that was booked and "0" for
  // the repeat.
  std::vector<std::string> status;
  for (const eng::LogLine& l : log.lines())
    if (l.text == "1" || l.text == "0") status.push_back(l.text);
  EXPECT_EQ(status, (std::vector<std::string>{"1", "0"}));
  // The table on the panel dates from before the score, so it has to be asked for again. Booking
  // the win twice would show 6 points.
  cup->getScoreBoard();
  drain();
  EXPECT_EQ(cup->scoreBoardCountryNames[0], "GER");  // a win is 3 points, booked once
  EXPECT_EQ(cup->scoreBoardCountryScores[0], "3");
}

// A failed reply keeps what the panel showed; a short one fills what came and blanks the rest.
TEST_F(LeagueTest, FailedRepliesChangeNothingAndShortOnesFillWhatCame) {
  struct Case {
    const char* what;
    gameserver::Misbehaviour m;
    size_t rows;  // countries and league rows afterwards
    size_t fixtures;
    // Points are kept as text, so a reply that sends "n/a" in place of a number shows just that.
    const char* firstPoints;
  };
  const Case cases[] = {
      {"status 500", {.status500 = true}, 48, 7, "0"},
      {"an empty body", {.emptyBody = true}, 48, 7, "0"},
      {"invalid JSON", {.badJson = true}, 48, 7, "0"},
      {"short lists", {.shortLists = true}, 10, 3, "0"},
      {"strings for numbers", {.stringNumbers = true}, 48, 7, "n/a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The server lives for the whole test while the engine is rebuilt per case, so the previous
    // case's misbehaviour has to be cleared before a good state can be loaded.
    misbehave({});
    buildWithServer();
    Prefs::SetString(key::currentCountryIOC, "TUR");
    cup->joinToCup();
    settle();
    // Taken while the server still answers properly; the replies that follow must leave both
    // values as they are.
    const std::vector<std::string> match = cup->currentMatchInfo;
    const std::string status = cup->yourStatusBar->text();
    // Without this, two empty lists would compare equal and the case would prove nothing.
    ASSERT_EQ(match.size(), 3u);
    misbehave(c.m);
    cup->getAllCountries();
    cup->getAllData();
    drain();
    EXPECT_EQ(cup->countriesIOC.size(), c.rows);
    EXPECT_EQ(cup->scoreBoardCountryNames.size(), c.rows);
    EXPECT_EQ(cup->scoreBoardCountryScores[0], c.firstPoints);
    EXPECT_EQ(cup->todayFixtureMyOpponents.size(), c.fixtures);
    // Index 9 is the last row the short lists fill, so it can be checked in every case.
    EXPECT_EQ(countryButton(9)->name, cup->countriesIOC[9]);
    // No reply here carries a day flag the panel can read: the current match stays.
    EXPECT_EQ(cup->currentMatchInfo, match);
    EXPECT_EQ(cup->yourStatusBar->text(), status);
    GameObject* eleventh = countryButton(10);
    // The good replies had already named this button, so the short list must undo that: the built
    // name returns, the text empties and the click handler goes, or the button could still choose
    // a country no longer listed.
    if (c.rows == 10) {
      EXPECT_EQ(eleventh->name, "country11");
      EXPECT_EQ(text(eleventh, "CountryName"), "");
      EXPECT_TRUE(eleventh->GetComponent<eng::UIButton>()->onClick.empty());
      EXPECT_EQ(count(cup->top10List->text(), '\n'), 10u);
      EXPECT_EQ(count(text(cup->fullFixtureWidget.get(), "Table"), '\n'), 10u);  // ten rows, each ended
    } else {
      EXPECT_EQ(eleventh->name, cup->countriesIOC[10]);
    }
  }
}

// ---- replies the loopback server never gives ----
class CannedLeagueTest : public LeagueTest {
 protected:
  // The base server still starts, but these tests build the panel against the canned one. The
  // route is registered before start() so that no request can arrive without a handler.
  void SetUp() override {
    LeagueTest::SetUp();
    canned.routes().Get("/export.php", [this](const httplib::Request& req, httplib::Response& res) {
      // The handler runs on the server's own threads while the test adds answers, so both sides
      // take the lock.
      std::lock_guard<std::mutex> lock(mu);
      // The first entry whose query is present wins, in the order added; a request matching none
      // gets an empty list.
      for (const auto& [query, body] : bodies)
        if (req.has_param(query)) return res.set_content(body, "application/json");
      res.set_content("[]", "application/json");
    });
    ASSERT_TRUE(canned.start());
  }
  void TearDown() override {
    // The engine goes first, so that no client is left talking to a stopped server. The base
    // TearDown() then finds it already gone and stops the other server.
    engine.reset();
    canned.stop();
    LeagueTest::TearDown();
  }
  // Adds to the list without replacing: a second answer for the same query would never be reached
  // unless bodies is cleared first.
  void answer(std::string query, std::string body) {
    std::lock_guard<std::mutex> lock(mu);
    bodies.emplace_back(std::move(query), std::move(body));
  }
  fixtures::LoopbackServer canned;
  std::mutex mu;
  std::vector<std::pair<std::string, std::string>> bodies;
};

TEST_F(CannedLeagueTest, LongRepliesAreCutToThePanelAndServerTextShowsAsItCame) {
  std::string countries = "[", league = "[";
  // Sixty rows against the panel's 48. The countries come as arrays and the league rows as
  // objects, so both row forms are read, and the first code carries a colour tag.
  for (int i = 0; i < 60; ++i) {
    std::string code = i == 0 ? "[ff0000]RED" : "C" + std::to_string(i);
    countries += std::string(i ? "," : "") + "[\"Name " + std::to_string(i) + "\",\"" + code + "\"]";
    league += std::string(i ? "," : "") + "{\"team\":\"" + code + "\",\"points\":" + std::to_string(100 - i) + "}";
  }
  answer("countries", countries + "]");
  answer("league", league + "]");
  build(canned.url(""));
  settle();
  EXPECT_EQ(cup->countriesIOC.size(), 48u);
  EXPECT_EQ(cup->scoreBoardCountryNames.size(), 48u);
  // Row 1 was given 100 - 1 = 99 points.
  EXPECT_EQ(cup->scoreBoardCountryScores[1], "99");  // an object row is read by its values
  auto* name = countryButton(0)->transform().Find("CountryName")->gameObject().GetComponent<eng::UILabel>();
  // The printed text still holds the tag, so it was shown as plain characters and not taken as a
  // colour.
  EXPECT_EQ(name->printedText(), "[ff0000]RED");
  EXPECT_TRUE(cup->top10List->printedText().starts_with("1. [ff0000]RED\n"));
  EXPECT_EQ(count(cup->top10List->text(), '\n'), 10u);
}

TEST_F(CannedLeagueTest, TheCurrentMatchFollowsItsDayFlag) {
  // A reply lists the opponent, the player's team, the time and a day flag. The flag and the
  // stored setting run opposite ways: 0 in the reply stores 1 (a match today), and 1 stores 0. The
  // text "1" is accepted as a number; 2, 0.5, a missing flag or an object leaves everything
  // untouched.
  struct Case {
    const char* reply;
    bool changes;
    const char* status;
    const char* time;
    int today;
  };
  const Case cases[] = {
      {R"(["GER","TUR","21:00",0])", true, "TUR Vs. GER\n21:00", "21:00", 1},
      {R"(["GER","TUR","21:00",1])", true, "You're next match is tomorrow Vs. GER",
       "You have not more match today. Your next match is : 21:00", 0},
      {R"(["GER","TUR","21:00","1"])", true, "You're next match is tomorrow Vs. GER",
       "You have not more match today. Your next match is : 21:00", 0},
      {R"(["[b]GER","TUR","21:00",0])", true, "TUR Vs. [b]GER\n21:00", "21:00", 1},
      {R"(["GER","TUR","21:00",2])", false, "", "", -1},
      {R"(["GER","TUR","21:00",0.5])", false, "", "", -1},
      {R"(["GER","TUR"])", false, "", "", -1},
      {R"({"status":0})", false, "", "", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reply);
    // The previous case's answer would match first and hide the new one.
    bodies.clear();
    answer("now_playing", c.reply);
    build(canned.url(""));
    // A value the panel never stores in these cases, so finding -1 afterwards shows that the
    // setting was not written.
    Prefs::SetInt(key::isTodayMatchAvailable, -1);
    settle();
    cup->getCurrentMatch();
    drain();
    // The panel is new in each case, so an empty list means the reply was rejected, not that an
    // older match was erased.
    EXPECT_EQ(cup->currentMatchInfo.empty(), !c.changes);
    EXPECT_EQ(cup->yourStatusBar->printedText(), c.status);
    EXPECT_EQ(cup->currentMatchTimeonMenu->printedText(), c.time);
    EXPECT_EQ(Prefs::GetInt(key::isTodayMatchAvailable), c.today);
    if (c.changes) { EXPECT_EQ(cup->getCurrentTeam(), "TUR"); }
  }
}

}  // namespace

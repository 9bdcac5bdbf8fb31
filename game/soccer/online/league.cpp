// The world-cup league: its panels, joining and leaving, the two web-root scripts and
// their replies.
#include "game/soccer/online/league.h"

#include <algorithm>
#include <initializer_list>

#include "engine/services/hash.h"
#include "engine/services/http.h"
#include "engine/ui/tweeners.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/online/protocol.h"

namespace game::soccer {

using eng::GameObject;
using eng::Json;
using eng::Log;
using eng::Prefs;

// Six lists of eight buttons cover the 48 countries. The order here fixes which countries a list
// shows: list g, counted from 0, starts at country 8 * g.
const std::array<std::vector<eng::Ref<GameObject>> globalWorldCup::*, globalWorldCup::kGroups>
    globalWorldCup::kCountryGroups = {&globalWorldCup::countryButtons1, &globalWorldCup::countryButtons2,
                                      &globalWorldCup::countryButtons3, &globalWorldCup::countryButtons4,
                                      &globalWorldCup::countryButtons5, &globalWorldCup::countryButtons6};

namespace {

// kDimAlpha is above zero, so a dimmed button remains visible and fade keeps its raycasts on. What
// stops presses is the disabling in light.
constexpr float kPanelFade = 0.15f, kChooseFade = 0.2f, kButtonFade = 0.25f, kDimAlpha = 0.2f;
constexpr float kWidgetIn = 0.5f, kWidgetOut = 0.25f, kWidgetTurn = 0.3f;

// A faded-out panel stays active, so it must also stop taking touches.
void fade(GameObject* g, float alpha, float seconds) {
  // Objects without a CanvasGroup just change alpha.
  if (!g) return;
  eng::TweenAlpha::Begin(*g, seconds, alpha);
  if (auto* cg = g->GetComponent<eng::CanvasGroup>()) cg->blocksRaycasts = alpha > 0;
}

// Look and function change together here, so a dimmed button is also a disabled one.
void light(eng::UIButton* b, bool on) {
  if (!b) return;
  fade(&b->gameObject(), on ? 1.0f : kDimAlpha, kButtonFade);
  b->setIsEnabled(on);
}

// Gives null when the object, the named child or the widget on it is missing. setText and setFlag
// accept null, so a scene without that child simply shows nothing there.
template <class W>
W* child(GameObject* g, const char* name) {
  eng::Transform* t = g ? g->transform().Find(name) : nullptr;
  return t ? t->gameObject().GetComponent<W>() : nullptr;
}

void setText(eng::UILabel* l, std::string text) {
  if (l) l->setText(std::move(text));
}
// Flags are named by country code; a blank code shows no flag.
void setFlag(eng::UISprite* s, const std::string& code) {
  if (!s) return;
  s->spriteName = code;
  s->setAlpha(code.empty() ? 0.0f : 1.0f);
}

// The first `rows` rows of a reply, one list per column.
void readColumns(const Json& reply, size_t rows, std::initializer_list<std::vector<std::string>*> columns) {
  // Old rows go first, so a shorter reply leaves none of them behind.
  for (auto* c : columns) c->clear();
  for (size_t i = 0; i < std::min(reply.size(), rows); ++i) {
    size_t k = 0;
    // A row adds one entry to every list, which keeps the lists equally long. leagueReply relies
    // on this when it indexes the scores by the number of names.
    for (auto* c : columns) c->push_back(reply[i][k++].text());
  }
}

// One row per query: where it goes and what its log lines call it.
struct QueryRow {
  const char* query;
  // When true, ask appends the chosen country's code, so the query text has to end in "team=".
  bool withTeam;
  const char* what;
};
// Rows stand in the order of the Query enum, because ask and awaitReply use the enum value as the
// index. A new query needs its row at the matching place.
constexpr QueryRow kQueries[] = {
    {"countries", false, "country list"},
    {"league", false, "league table"},
    {"start_match", false, "session"},
    {"my_matches&team=", true, "fixture list"},
    {"now_playing&team=", true, "current match"},
};

}  // namespace

// These strings are the names used at run time: StartCoroutine looks for "widgetSwitcher" and
// "refreshFlagChanger", and the country buttons call "chooseCountry". awaitReply and
// sendedScoreStatus are started from a routine object and need no name.
void globalWorldCup::registerMethods(eng::MethodTable& m) {
  m.method("openWorldCupPanel", &globalWorldCup::openWorldCupPanel)
      .method("closeWorldCupPanel", &globalWorldCup::closeWorldCupPanel)
      .method("chooseCountryPanelOpen", &globalWorldCup::chooseCountryPanelOpen)
      .method("chooseCountryPanelClose", &globalWorldCup::chooseCountryPanelClose)
      .method("chooseCountry", &globalWorldCup::chooseCountry)
      .method("joinToCup", &globalWorldCup::joinToCup)
      .method("leaveToCup", &globalWorldCup::leaveToCup)
      .method("refreshAllLists", &globalWorldCup::refreshAllLists)
      .routine("refreshFlagChanger", &globalWorldCup::refreshFlagChanger)
      .method("joinLeague", &globalWorldCup::joinLeague)
      .method("getAllData", &globalWorldCup::getAllData)
      .method("getAllCountries", &globalWorldCup::getAllCountries)
      .method("getScoreBoard", &globalWorldCup::getScoreBoard)
      .method("getMyTodayFixture", &globalWorldCup::getMyTodayFixture)
      .method("getCurrentMatch", &globalWorldCup::getCurrentMatch)
      .routine("widgetSwitcher", &globalWorldCup::widgetSwitcher);
}

void globalWorldCup::Start() {
  // The country list and the table are asked for whether or not the player has joined, since both
  // are shown either way.
  getAllCountries();
  getScoreBoard();
  StartCoroutine("widgetSwitcher");
  bool joined = Prefs::GetInt(key::isInTheCup) == 1;
  // A joined player also gets the session and match data. Otherwise the refresh button is dimmed
  // until joinToCup lights it.
  if (joined) getAllData();
  else light(refreshButton.get(), false);
  // The first frame only dims: what the side in use lights stays as the scene built it.
  setJoinedLook(joined, false);
}

// ---- panels ----
void globalWorldCup::openWorldCupPanel() {
  fade(worldCupMainPanel.get(), 1, kPanelFade);
  // The country chooser opens by itself on the first opening of the panel, and the stored flag
  // keeps it closed on later ones.
  if (Prefs::GetInt(key::firstTimeChoose) == 0) {
    fade(chooseCountryPanel.get(), 1, kChooseFade);
    Prefs::SetInt(key::firstTimeChoose, 1);
  }
}
void globalWorldCup::closeWorldCupPanel() { fade(worldCupMainPanel.get(), 0, kPanelFade); }
void globalWorldCup::chooseCountryPanelOpen() { fade(chooseCountryPanel.get(), 1, kChooseFade); }
void globalWorldCup::chooseCountryPanelClose() { fade(chooseCountryPanel.get(), 0, kChooseFade); }

void globalWorldCup::chooseCountry(std::string code) {
  // Storing the code sends no request. The team queries pick it up the next time they are asked,
  // for example by joinToCup.
  Prefs::SetString(key::currentCountryIOC, code);
  Log::info(code);
  chooseCountryPanelClose();
}

// ---- joining ----
void globalWorldCup::joinToCup() {
  // A repeated press while already in the cup changes nothing and sends no requests.
  if (Prefs::GetInt(key::isInTheCup) != 0) return;
  getAllData();
  Prefs::SetInt(key::isInTheCup, 1);
  light(refreshButton.get(), true);
  setJoinedLook(true);
}

// Leaving resets the stored flag and the look. The chosen country, the lists and currentMatchInfo
// keep their last contents.
void globalWorldCup::leaveToCup() {
  Prefs::SetInt(key::isInTheCup, 0);
  setText(yourStatusBar.get(), "Choose Your Team !");
  setJoinedLook(false);  // the refresh button keeps its state
}

// Joined: join and country dimmed, leave lit, the match widget shown, endless mode off and
// locked. Not joined: the other way round. Without `lightToo` only the dims are made.
void globalWorldCup::setJoinedLook(bool joined, bool lightToo) {
  // With joined true and lightToo false, the join and country buttons are dimmed and the leave
  // button is not touched.
  auto set = [lightToo](eng::UIButton* b, bool on) {
    if (!on || lightToo) light(b, on);
  };
  set(joinToCupButton.get(), !joined);
  set(leaveToCupButton.get(), joined);
  set(yourCountryButton.get(), !joined);
  fade(currentMatchMenuWidget.get(), joined ? 1.0f : 0.0f, joined ? kWidgetIn : kWidgetOut);
  // Joining forces endless mode off, but leaving just unlocks the button: the mode stays off until
  // the player turns it on.
  if (joined) switchEndlessOff();
  else if (menuEndessToggleButton) menuEndessToggleButton->setIsEnabled(true);
}

// The endless setting is a button that flips it; switching it off is one press of it while on,
// made while its panel is shown so its look follows.
void globalWorldCup::switchEndlessOff() {
  eng::UIButton* b = menuEndessToggleButton.get();
  if (!b) return;
  if (Prefs::GetInt(key::endlessToggleStatus) != 0) {
    // Remembers the inactive objects from the button up to the root. activeSelf is used because it
    // tells an object's own switch from that of its parents, so exactly the ones turned on here
    // are turned off again.
    std::vector<GameObject*> hidden;
    for (eng::Transform* t = &b->transform(); t; t = t->parent())
      if (!t->gameObject().activeSelf()) hidden.push_back(&t->gameObject());
    for (GameObject* g : hidden) g->SetActive(true);
    // Runs the button's own listeners, so the setting and its look change by the same path as a
    // real press. The test above matters, as a press while the mode is off would turn it on.
    b->onClick.fire(*b);
    for (GameObject* g : hidden) g->SetActive(false);
  }
  b->setIsEnabled(false);
}

void globalWorldCup::refreshAllLists() {
  // While refreshClick is false, presses are ignored. refreshFlagChanger sets it back after 10
  // seconds, and as it waits first, clearing the flag after starting it is not undone.
  if (!refreshClick) return;
  light(refreshButton.get(), false);
  StartCoroutine("refreshFlagChanger");
  refreshClick = false;
}

eng::Routine globalWorldCup::refreshFlagChanger() {
  co_await eng::Wait(kRefreshLockSeconds);
  light(refreshButton.get(), true);
  refreshClick = true;
}

void globalWorldCup::joinLeague(std::string code) {
  // Stored before the requests, because ask reads the code from there when it builds the team
  // queries.
  Prefs::SetString(key::currentCountryIOC, code);
  getAllData();
}

// ---- requests ----
void globalWorldCup::getAllData() {
  // The four requests go out without waiting for one another, so their replies may come in any
  // order and no handler may count on another having run.
  ask(Query::Session);
  ask(Query::NowPlaying);
  ask(Query::MyMatches);
  ask(Query::League);
}
void globalWorldCup::getAllCountries() { ask(Query::Countries); }
void globalWorldCup::getScoreBoard() { ask(Query::League); }
void globalWorldCup::getMyTodayFixture() { ask(Query::MyMatches); }
void globalWorldCup::getCurrentMatch() { ask(Query::NowPlaying); }

// Builds the address from the query's row and hands the request to awaitReply. With TUR chosen,
// MyMatches ends in "/export.php?my_matches&team=TUR".
void globalWorldCup::ask(Query query) {
  const QueryRow& q = kQueries[static_cast<size_t>(query)];
  std::string url = serverUrl("/export.php?");
  if (url.empty()) return;  // offline: the panel stays as it is
  url += q.query;
  // The code becomes part of a query string, so characters with a meaning there have to be
  // encoded.
  if (q.withTeam) url += eng::percentEncode(Prefs::GetString(key::currentCountryIOC));
  StartCoroutine(awaitReply(eng::Http::Get(std::move(url), this), query));
}

void globalWorldCup::sendScore(int cpuScore, int yourScore) {
  eng::HttpForm form;
  form.AddField("team", Prefs::GetString(key::currentCountryIOC));
  // The computer's goals come first: sendScore(2, 1) posts "2-1", a match the player lost.
  form.AddField("score", std::to_string(cpuScore) + "-" + std::to_string(yourScore));
  // This is the id sessionReply stored last.
  form.AddField("sess_id", Prefs::GetString(key::sessionID));
  std::string url = serverUrl("/import.php?send_score");
  if (!url.empty()) StartCoroutine(sendedScoreStatus(eng::Http::Post(std::move(url), form, this)));
}

eng::Routine globalWorldCup::sendedScoreStatus(std::shared_ptr<eng::HttpRequest> request) {
  while (!request->isDone()) co_await eng::NextFrame();
  // The answer is just logged and changes nothing on the panel. A failed post is reported by
  // listReply.
  if (std::optional<Json> reply = listReply(*request, "score")) Log::info((*reply)[0].text());
}

// Turns a finished request into a list or into nothing, with one warning for the first thing that
// went wrong: a transport error, unreadable JSON, or JSON that is a single value.
std::optional<Json> globalWorldCup::listReply(const eng::HttpRequest& request, const char* what) const {
  std::string why = request.error();
  Json reply;
  if (why.empty()) {
    // The parser's reason quotes the reply, which may hold the session id.
    reply = Json::parse(request.text());
    if (!reply.ok()) why = "invalid JSON";
    else if (!reply.isArray() && !reply.isObject()) why = "not a list";
  }
  if (why.empty()) return reply;
  Log::warning(eng::describe(*this) + ": the " + what + " did not come (" + why + ")");
  return std::nullopt;
}

// The request is shared and passed by value, so it stays alive inside the routine across the
// frames spent waiting.
eng::Routine globalWorldCup::awaitReply(std::shared_ptr<eng::HttpRequest> request, Query query) {
  while (!request->isDone()) co_await eng::NextFrame();
  std::optional<Json> reply = listReply(*request, kQueries[static_cast<size_t>(query)].what);
  // After a failure no handler runs, so the panel keeps what it showed before.
  if (!reply) co_return;
  switch (query) {
    case Query::Countries: countriesReply(*reply); break;
    case Query::League: leagueReply(*reply); break;
    case Query::Session: sessionReply(*reply); break;
    case Query::MyMatches: myMatchesReply(*reply); break;
    case Query::NowPlaying: nowPlayingReply(*reply); break;
  }
}

// ---- replies ----
// Buttons past the rows that came are blanked and press nothing.
void globalWorldCup::countriesReply(const Json& reply) {
  readColumns(reply, kCountries, {&countries, &countriesIOC});
  for (size_t g = 0; g < kGroups; ++g) {
    const auto& group = this->*kCountryGroups[g];
    for (size_t k = 0; k < std::min(group.size(), kGroupSize); ++k) {
      GameObject* b = group[k].get();
      if (!b) continue;
      // Button 3 of list 2, both counted from 0, shows country 8 * 2 + 3 = 19.
      const size_t index = kGroupSize * g + k;
      const std::string code = index < countriesIOC.size() ? countriesIOC[index] : std::string();
      // The "CountryName" label gets the code, not the name from the first column. Reply text is
      // escaped so that the label doesn't read it as markup.
      setText(child<eng::UILabel>(b, "CountryName"), eng::UILabel::escape(code));
      setFlag(child<eng::UISprite>(b, "Sprite"), code);
      // A blank button gets a numbered name instead, such as "country20" for index 19.
      b->name = code.empty() ? "country" + std::to_string(index + 1) : code;
      if (auto* button = b->GetComponent<eng::UIButton>()) {
        // Cleared on every reply, so a repeated country list replaces the listener instead of
        // adding a second one.
        button->onClick.clear();
        if (!code.empty()) button->onClick.add(this, "chooseCountry", code);
      }
    }
  }
}

void globalWorldCup::leagueReply(const Json& reply) {
  readColumns(reply, kCountries, {&scoreBoardCountryNames, &scoreBoardCountryScores});
  const size_t rows = scoreBoardCountryNames.size();
  std::string top, table, points;
  for (size_t r = 0; r < std::min(rows, kTopRows); ++r)
    top += std::to_string(r + 1) + ". " + eng::UILabel::escape(scoreBoardCountryNames[r]) + "\n";
  for (size_t r = 0; r < std::min(rows, kTableRows); ++r) {
    // The eleventh row ends without a line break. A shorter table keeps the break after its last
    // row. Names and points share the same ending, which keeps the two labels aligned line by
    // line.
    const char* end = r + 1 < kTableRows ? "\n" : "";
    table += std::to_string(r + 1) + ". " + eng::UILabel::escape(scoreBoardCountryNames[r]) + end;
    points += eng::UILabel::escape(scoreBoardCountryScores[r]) + end;
  }
  setText(top10List.get(), std::move(top));
  setText(child<eng::UILabel>(fullFixtureWidget.get(), "Table"), std::move(table));
  setText(child<eng::UILabel>(fullFixtureWidget.get(), "Points"), std::move(points));
}

// The session id lets its holder post a score, so the log shows only that one came.
void globalWorldCup::sessionReply(const Json& reply) {
  std::string id = reply[0].text();
  Log::info(id.empty() ? "session: none" : "session: ***");
  // An empty id is stored too, so an earlier session doesn't outlive a reply that brought none.
  Prefs::SetString(key::sessionID, id);
}

void globalWorldCup::myMatchesReply(const Json& reply) {
  // The three lists are parallel, with at most seven fixtures, and are stored without changing a
  // label.
  readColumns(reply, kFixtures, {&todayFixtureMyOpponents, &todayFixtureMyTeam, &todayFixtureMyMatchTimes});
}

// A day flag that is missing or not 0 or 1 changes nothing.
void globalWorldCup::nowPlayingReply(const Json& reply) {
  const std::optional<int64_t> flag = reply[3].asInt();
  if (!flag || (*flag != 0 && *flag != 1)) return;
  const std::string opponent = reply[0].text(), own = reply[1].text(), time = reply[2].text();
  // 0 means the match is today, and 1 means the next one is tomorrow. The choice decides the
  // status text and isTodayMatchAvailable.
  if (*flag == 0) {
    // Kept unescaped, in the order opponent, own team, time, which the three getters below rely
    // on. Escaping happens where the text goes into a label.
    currentMatchInfo = {opponent, own, time};
    Prefs::SetInt(key::isTodayMatchAvailable, 1);
    setText(yourStatusBar.get(),
            eng::UILabel::escape(own) + " Vs. " + eng::UILabel::escape(opponent) + "\n" + eng::UILabel::escape(time));
  } else {
    // Here the first and third entries are whole sentences, so getOpponentTeam and
    // getCurrentMatchTime return those sentences rather than a bare team or time.
    currentMatchInfo = {"You're next match is tomorrow Vs. " + opponent, own,
                        "You have not more match today. Your next match is : " + time};
    setText(yourStatusBar.get(), eng::UILabel::escape(currentMatchInfo[0]));
    Prefs::SetInt(key::isTodayMatchAvailable, 0);
  }
  // The two name labels take the plain names from the reply in both cases, while the time label
  // takes the third entry, which may be a sentence.
  setText(currentCountryName.get(), eng::UILabel::escape(own));
  setText(opponentCountryName.get(), eng::UILabel::escape(opponent));
  setText(currentMatchTimeonMenu.get(), eng::UILabel::escape(currentMatchInfo[2]));
  // The same string serves as the shown name and as the flag's sprite name. An empty one hides the
  // flag.
  setFlag(currentCountryFlag.get(), own);
  setFlag(opponentCountryFlag.get(), opponent);
}

// ---- the current match ----
namespace {
// Before the first valid current-match reply the list is empty, and the getters then return an
// empty string instead of reading past its end.
std::string element(const std::vector<std::string>& v, size_t i) { return i < v.size() ? v[i] : std::string(); }
}  // namespace
std::string globalWorldCup::getOpponentTeam() const { return element(currentMatchInfo, 0); }
std::string globalWorldCup::getCurrentTeam() const { return element(currentMatchInfo, 1); }
std::string globalWorldCup::getCurrentMatchTime() const { return element(currentMatchInfo, 2); }

// Swaps two widgets every 5 seconds, so a full turn takes 10. The table shows first, then the
// features return. fade also moves touch handling to the visible one if they have a CanvasGroup.
eng::Routine globalWorldCup::widgetSwitcher() {
  co_await eng::Wait(kWidgetTurnSeconds);
  fade(featuresWidget.get(), 0, kWidgetTurn);
  fade(fullFixtureWidget.get(), 1, kWidgetTurn);
  co_await eng::Wait(kWidgetTurnSeconds);
  fade(featuresWidget.get(), 1, kWidgetTurn);
  fade(fullFixtureWidget.get(), 0, kWidgetTurn);
  // Starts the next turn by name, so one start in Start keeps the widgets alternating.
  StartCoroutine("widgetSwitcher");
}

}  // namespace game::soccer

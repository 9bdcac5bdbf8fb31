// The world-cup league panel: a server-run league of national teams. The player picks a
// country, joins or leaves the cup, and sees the country list, the league table, the
// chosen country's current or next match and two widgets that take turns. Replies of the
// two web-root scripts are positional arrays, read tolerantly: short ones fill what came
// and blank the rest, long ones are cut to what the panel shows.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/eng.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"

namespace eng {
class HttpRequest;
}

namespace game::soccer {

class globalWorldCup : public eng::Behaviour {
  ENG_COMPONENT(globalWorldCup)

  // ---- what the panel shows ----
  static constexpr size_t kCountries = 48, kGroups = 6, kGroupSize = 8;
  static constexpr size_t kFixtures = 7, kTopRows = 10, kTableRows = 11;
  static constexpr float kRefreshLockSeconds = 10, kWidgetTurnSeconds = 5;

  bool refreshClick = true;

  // ---- lists, in reply order ----
  std::vector<std::string> countries, countriesIOC;
  std::vector<std::string> scoreBoardCountryNames, scoreBoardCountryScores;
  std::vector<std::string> todayFixtureMyOpponents, todayFixtureMyTeam, todayFixtureMyMatchTimes;
  std::vector<std::string> currentMatchInfo;

  // ---- the scene's objects ----
  eng::Ref<eng::UIButton> joinToCupButton, leaveToCupButton, refreshButton, yourCountryButton;
  eng::Ref<eng::GameObject> worldCupMainPanel, chooseCountryPanel;
  eng::Ref<eng::GameObject> currentMatchMenuWidget, featuresWidget, fullFixtureWidget;  // the last has "Table", "Points"
  eng::Ref<eng::UILabel> top10List, yourStatusBar, currentCountryName, opponentCountryName, currentMatchTimeonMenu;
  eng::Ref<eng::UISprite> currentCountryFlag, opponentCountryFlag;
  eng::Ref<eng::UIButton> menuEndessToggleButton;
  // Eight buttons each, with the children "CountryName" (a label) and "Sprite" (a flag).
  std::vector<eng::Ref<eng::GameObject>> countryButtons1, countryButtons2, countryButtons3, countryButtons4,
      countryButtons5, countryButtons6;
  static const std::array<std::vector<eng::Ref<eng::GameObject>> globalWorldCup::*, kGroups> kCountryGroups;

  static void registerMethods(eng::MethodTable& m);
  void Start() override;

  // ---- panels ----
  void openWorldCupPanel();
  void closeWorldCupPanel();
  void chooseCountryPanelOpen();
  void chooseCountryPanelClose();
  void chooseCountry(std::string code);

  // ---- joining ----
  void joinToCup();
  void leaveToCup();
  void refreshAllLists();
  eng::Routine refreshFlagChanger();
  void joinLeague(std::string code);

  // ---- requests ----
  void getAllData();
  void getAllCountries();
  void getScoreBoard();
  void getMyTodayFixture();
  void getCurrentMatch();
  void sendScore(int cpuScore, int yourScore);

  // ---- the current match ----
  std::string getOpponentTeam() const;
  std::string getCurrentTeam() const;
  std::string getCurrentMatchTime() const;

  eng::Routine widgetSwitcher();
  eng::Routine sendedScoreStatus(std::shared_ptr<eng::HttpRequest> request);

 private:
  enum class Query : size_t { Countries, League, Session, MyMatches, NowPlaying };
  void ask(Query query);
  eng::Routine awaitReply(std::shared_ptr<eng::HttpRequest> request, Query query);
  // The reply when it is a list (an array, or an object read by its values), else null.
  std::optional<eng::Json> listReply(const eng::HttpRequest& request, const char* what) const;

  void countriesReply(const eng::Json& reply);
  void leagueReply(const eng::Json& reply);
  void sessionReply(const eng::Json& reply);
  void myMatchesReply(const eng::Json& reply);
  void nowPlayingReply(const eng::Json& reply);

  void setJoinedLook(bool joined, bool lightToo = true);
  void switchEndlessOff();
};

}  // namespace game::soccer

// The online road in the soccer scene against the loopback server: register, read the
// lobby, enter a paid room, play the match against the computer, upload the result, ask
// for a rematch and take the next match; every misbehaviour of the room's requests ends in
// the server-error panel once with no gold taken; replies read tolerantly.
#include <gtest/gtest.h>

#include <string>

#include "assets/scenes/scenes.h"
#include "engine/media/renderers.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/shop/customization.h"
#include "game/soccer/match/button_controls.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/online/api_class.h"
#include "game/soccer/online/protocol.h"
#include "tests/game/soccer/online/online_fixture.h"

namespace gs = game::soccer;
using eng::GameObject;
using eng::Prefs;

namespace {

constexpr int kGold = 1000;

class OnlineRoad : public online_test::SoccerOnline {
 protected:
  void load() {
    SoccerOnline::load();
    Prefs::SetInt("currentGold_", kGold);
  }

  // First entry, the nickname, and the lobby with the own record.
  void registerAndOpenLobby(const std::string& name) {
    api->startFake();
    ASSERT_TRUE(pump([&] { return main->firstRegistertoMultiplayer; }, 10));
    input->setValue(name);
    engine->step();
    api->tryRegisterUsername();
    ASSERT_TRUE(pump([&] { return main->multiplayerOpenFlag && api->myCurrentlyRank > 0; }, 20)) << name;
  }

  // A fresh load, registered, with the room list open and its online counts in.
  void roomsOpen(const std::string& name) {
    load();
    registerAndOpenLobby(name);
    main->openRoomsButtonIn();
    ASSERT_TRUE(pump([&] { return api->ONLINECOUNT_1int > 0 && api->ONLINECOUNT_2int > 0 && api->ONLINECOUNT_3int > 0; }, 5));
  }
  // The search was closed with nothing prepared, and the rooms can be entered again.
  void expectSearchClosed(int goldLeft) {
    EXPECT_EQ(gold(), goldLeft);
    EXPECT_EQ(Prefs::GetInt(key::isMultiplayer_), 0);
    EXPECT_FALSE(main->inMultiOppSearching);
    EXPECT_FALSE(main->_1player) << "no match starts";
    EXPECT_TRUE(main->mpRoomEnterSpamFlag);
  }

  // From the lobby into room 1 up to the kick-off of the online match.
  void playRoomOne() {
    main->openRoomsButtonIn();
    ASSERT_TRUE(pump([&] { return api->ONLINECOUNT_1int > 0; }, 5));
    api->mpRoom_1();
    ASSERT_TRUE(pump([&] { return main->_1player; }, 25));
  }

  int gold() const { return Prefs::GetInt("currentGold_"); }
  eng::Json myInfo() { return ask("getMyInfo", {Prefs::GetString(key::myUserID), Prefs::GetString(key::phone_id)}); }
};

TEST_F(OnlineRoad, RegisterReadTheLobbyPlayARoomUploadAskARematchAndTakeTheNextMatch) {
  load();
  const std::string name = "[ff0000]Ace & Co";
  registerAndOpenLobby(name);
  const std::string shown = eng::UILabel::escape(name);

  // The lobby: the top seven, the own record with the name shown literally, the season.
  EXPECT_EQ(api->myNick->text(), shown);
  for (const auto& row : api->nick_) EXPECT_FALSE(row->text().empty());
  EXPECT_EQ(api->myinfoRanking->text(), "RANK: [ffcc00]" + std::to_string(api->myCurrentlyRank) + "[-]");
  EXPECT_EQ(api->myinfoPoint->text(), "POINT: [ffcc00]" + std::to_string(api->myCurrentlyScore) + "[-]");
  ASSERT_TRUE(pump([&] { return api->whichSeason->text().rfind("SEASON [ffcc00]", 0) == 0; }, 5));
  EXPECT_EQ(api->howManyDaysLeft->text().substr(0, 8), "[ffcc00]");

  // The full board opens on the own page with the own row green in every column.
  main->leaderBoardFullMenuIn();
  int page = (api->myCurrentlyRank + 9) / 10;
  ASSERT_TRUE(pump([&] { return api->LPage->text() == "PAGE [FBC000FF]" + std::to_string(page) + ".[-]"; }, 5));
  int own = -1;
  for (size_t i = 0; i < api->LNobjs.size(); ++i)
    if (api->LNobjs[i]->text() == "[00ff00]" + shown + "[-]") own = static_cast<int>(i);
  ASSERT_GE(own, 0);
  EXPECT_EQ(api->Lobjs[static_cast<size_t>(own)]->text(), "[00ff00]" + std::to_string(api->myCurrentlyRank) + ".[-]");
  EXPECT_EQ(api->LWobjs[static_cast<size_t>(own)]->text(), "[00ff00]0[-]");
  main->leaderBoardFullMenuOut();

  // Room 1: a second tap sends nothing; the gold goes only once the server took the match.
  int scoreBefore = api->myCurrentlyScore;
  main->openRoomsButtonIn();
  ASSERT_TRUE(pump([&] { return api->ONLINECOUNT_1int == 37; }, 5));
  EXPECT_EQ(api->ONLINECOUNT_1->text(), "37 Online");
  eng::Log::Capture log;
  api->mpRoom_1();
  api->mpRoom_1();
  ASSERT_TRUE(pump([&] { return main->inMultiOppSearching; }, 5));
  EXPECT_EQ(gold(), kGold) << "nothing is taken before the server accepts the match";
  EXPECT_EQ(Prefs::GetInt(key::isMultiplayer_), 1);
  ASSERT_TRUE(pump([&] { return main->_1player; }, 25));
  EXPECT_EQ(linesWith(log, "getUsers2&"), 1);
  EXPECT_EQ(gold(), kGold - 100);
  EXPECT_FALSE(main->inMultiOppSearching);
  int side = Prefs::GetInt(key::currentSide);
  ASSERT_TRUE(side == gs::RedTeam || side == gs::BlueTeam);
  size_t s = static_cast<size_t>(api->selectedOpponentHomeArrayId);
  ASSERT_LT(s, static_cast<size_t>(std::max(api->oppCount, 1)));
  EXPECT_GE(api->oppCount, 20) << "37 online: 20 to 24 are rolled";
  EXPECT_LE(api->oppCount, 24);
  const std::string opp = side == gs::BlueTeam ? "Red" : "Blue", mine = side == gs::BlueTeam ? "Blue" : "Red";
  EXPECT_EQ(textOf(opp + "NickSearchingPlayer_mp"), eng::UILabel::escape(api->opponentName[s]));
  EXPECT_EQ(textOf(mine + "NickSearchingPlayer_mpS"), shown);
  // On the pitch the player's team wears its own picks and the opponent the kits drawn for it.
  auto* cust = gs::findOn<game::shop::Customization>(gs::MainObjName);
  ASSERT_NE(cust, nullptr);
  auto kitOn = [](const std::string& player) {
    eng::Transform* kit = GameObject::Find(player)->transform().Find("Base_mesh");
    return kit ? kit->gameObject().GetComponent<eng::SkinnedMeshRenderer>()->material().mainTexture : nullptr;
  };
  auto drawn = [&](const std::vector<int>& forms) { return s < forms.size() ? forms[s] : 0; };
  const auto& ownKits = side == gs::BlueTeam ? cust->Blue_formalar : cust->Red_formalar;
  const auto& oppKits = side == gs::BlueTeam ? cust->Red_formalar : cust->Blue_formalar;
  EXPECT_EQ(kitOn(mine + "Player1"), ownKits.at(static_cast<size_t>(Prefs::GetInt("sira_bluepivot"))));
  EXPECT_EQ(kitOn(mine + "Player2"), ownKits.at(static_cast<size_t>(Prefs::GetInt("sira_blueguard"))));
  EXPECT_EQ(kitOn(opp + "Player1"), oppKits.at(static_cast<size_t>(drawn(cust->oppFoundedForms1))));
  EXPECT_EQ(kitOn(opp + "Player2"), oppKits.at(static_cast<size_t>(drawn(cust->oppFoundedForms2))));

  // The match against the computer runs to its end panel, the player tapping the own team's
  // button in a steady rhythm; its result reaches the server.
  auto* buttons = gs::findOn<gs::PlayerButtonControls>(gs::ControlsName);
  ASSERT_NE(buttons, nullptr);
  int frame = 0;
  ASSERT_TRUE(pump(
      [&] {
        int phase = frame++ % 75;
        if (phase == 0) side == gs::BlueTeam ? buttons->multiplayer_onebuttonBluemodeKickHold()
                                             : buttons->multiplayer_onebuttonRedmodeKickHold();
        if (phase == 15) side == gs::BlueTeam ? buttons->multiplayer_onebuttonBluemodeKickRelease()
                                              : buttons->multiplayer_onebuttonRedmodeKickRelease();
        return main->MultiEndGamePanel->activeSelf();
      },
      900))
      << "side " << side << ", " << main->blueTeamScore << "-" << main->redTeamScore;
  int goalsOwn = side == gs::BlueTeam ? main->blueTeamScore : main->redTeamScore;
  int goalsOpp = side == gs::BlueTeam ? main->redTeamScore : main->blueTeamScore;
  bool won = goalsOwn > goalsOpp;
  ASSERT_TRUE(pump([&] { return linesWith(log, "oyun basarili sekilde bitti") == 1; }, 5));
  eng::Json record = myInfo();
  EXPECT_EQ(record["win"].toInt(), won ? 1 : 0);
  EXPECT_EQ(record["loss"].toInt(), won ? 0 : 1);
  EXPECT_EQ(record["score"].toInt(), won ? scoreBefore + 25 : std::max(0, scoreBefore - 25));
  EXPECT_EQ(textOf("MpEndStatusText_"), won ? "VICTORY" : "DEFEAT");
  const std::string ownColumn = side == gs::BlueTeam ? "Left" : "Right";
  EXPECT_EQ(textOf("EndMulti" + ownColumn + "Rank_mp"),
            std::to_string(scoreBefore) + (won ? "[00ff00] + 25[-]" : "[ff0000] - 25[-]"));

  // A rematch request is declined after 3 to 9 s; a second one in this match is ignored.
  main->RematchRequestMenuIn();
  ASSERT_TRUE(pump([&] { return api->RematchResultLabel->gameObject().activeSelf(); }, 12));
  EXPECT_EQ(api->RematchResultLabel->text(), "The opponent has declined your rematch request.");
  int shownCount = std::stoi(api->RematchRequestCounter->text());
  EXPECT_GE(shownCount, 1);
  EXPECT_LE(shownCount, 7);
  EXPECT_FALSE(api->RematchRequestButton->GetComponent<eng::UIButton>()->isEnabled());
  main->RematchRequestMenuIn();
  EXPECT_FALSE(api->RematchRequestLabel->gameObject().activeSelf()) << "not started again";
  api->RematchRequestCanceledButton();
  EXPECT_FALSE(main->multiRematchRequestFlag);

  // The next match takes the room's price once more, again only after the server's yes.
  main->MultiGoNextMatch();
  EXPECT_EQ(gold(), kGold - 100);
  ASSERT_TRUE(pump([&] { return main->_1player; }, 25));
  EXPECT_EQ(gold(), kGold - 200);
  EXPECT_TRUE(api->RematchRequestButton->GetComponent<eng::UIButton>()->isEnabled()) << "a new match, a new request";
}

// The menu's level bar and purse give way to the score on the pitch, as in a one-player
// match: left shown, they lay over the own name beside the score.
TEST_F(OnlineRoad, TheOnlineMatchHidesTheMenusLevelBar) {
  load();
  registerAndOpenLobby("Tester");
  GameObject* level = GameObject::Find("levelPanel");
  ASSERT_NE(level, nullptr);
  playRoomOne();
  run(1);
  EXPECT_LT(level->GetComponent<eng::UIPanel>()->alpha(), 0.01f);
}

TEST_F(OnlineRoad, EachMisbehaviourOfARoomEndsInTheServerErrorPanelOnceAndTakesNoGold) {
  struct Case {
    const char* what;
    gameserver::Misbehaviour misbehaviour;
    double bound;
    bool realReplies;
  };
  auto on = [](const char* action, gameserver::Misbehaviour m) {
    m.action = action;
    return m;
  };
  const Case cases[] = {
      {"candidates: status 500", on("getUsers2", {.status500 = true}), 5, true},
      {"candidates: an empty body", on("getUsers2", {.emptyBody = true}), 5, true},
      {"candidates: invalid JSON", on("getUsers2", {.badJson = true}), 5, true},
      {"candidates: no reply past 30 s", on("getUsers2", {.delaySeconds = 100}), 95, false},
      {"candidates: strings for numbers", on("getUsers2", {.stringNumbers = true}), 5, true},
      {"the start: status 500", on("startGame", {.status500 = true}), 5, true},
      {"the start: invalid JSON", on("startGame", {.badJson = true}), 5, true},
      {"the start: no reply past 30 s", on("startGame", {.delaySeconds = 100}), 95, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load();
    // Each load draws the same device, which registers once: the same name is the same user.
    registerAndOpenLobby("Unlucky");
    main->openRoomsButtonIn();
    ASSERT_TRUE(pump([&] { return api->ONLINECOUNT_1int > 0; }, 5));
    misbehave(c.misbehaviour);
    api->mpRoom_1();
    ASSERT_TRUE(pump([&] { return probe->count("serverErrorOccurredFirstIn") > 0; }, c.bound, c.realReplies));
    run(2, c.realReplies);
    EXPECT_EQ(probe->count("serverErrorOccurredFirstIn"), 1);
    EXPECT_EQ(gold(), kGold);
    EXPECT_EQ(Prefs::GetInt(key::isMultiplayer_), 0);
    EXPECT_FALSE(main->inMultiOppSearching);
    EXPECT_FALSE(main->_1player);
    EXPECT_TRUE(main->mpRoomEnterSpamFlag) << "the rooms can be entered again";
    EXPECT_TRUE(main->multiplayerOpenFlag) << "back in the lobby";
    misbehave({});
  }
  // After a refused start the same room works at once, and charges once.
  main->serverErrorOccurredFirstOut();
  playRoomOne();
  EXPECT_EQ(gold(), kGold - 100);
}

TEST_F(OnlineRoad, ACandidateListAfterThePlayerLeftTheRoomsIsDropped) {
  load();
  registerAndOpenLobby("Hasty");
  main->openRoomsButtonIn();
  ASSERT_TRUE(pump([&] { return api->ONLINECOUNT_1int > 0; }, 5));
  misbehave({.delaySeconds = 0.5, .action = "getUsers2"});
  eng::Log::Capture log;
  api->mpRoom_1();
  main->openRoomsButtonOut();  // back to the lobby before the list comes
  EXPECT_TRUE(main->mpRoomEnterSpamFlag);
  ASSERT_TRUE(pump([&] { return linesWith(log, "mac baslatilmaya") == 1; }, 60));
  run(1);
  EXPECT_FALSE(main->inMultiOppSearching);
  EXPECT_EQ(Prefs::GetInt(key::isMultiplayer_), 0);
  EXPECT_EQ(gold(), kGold);
  EXPECT_EQ(linesWith(log, "startGame&"), 0);
  EXPECT_TRUE(main->multiplayerOpenFlag);
  misbehave({});
}

// A list with nobody on it ends the search in the same step: no start is asked for, the
// match stays unprepared, and the real list coming later is dropped.
TEST_F(OnlineRoad, AnEmptyCandidateListAbandonsTheSearchAtOnce) {
  roomsOpen("Lonely");
  misbehave({.delaySeconds = 0.5, .action = "getUsers2"});
  eng::Log::Capture log;
  api->mpRoom_1();
  api->StartCoroutine("getOpponentUsers", eng::Json::parse(R"({"status":1,"users":[]})"));
  EXPECT_EQ(probe->count("serverErrorOccurredFirstIn"), 1);
  EXPECT_EQ(Prefs::GetInt(key::isMultiplayer_), 0);
  EXPECT_TRUE(main->mpRoomEnterSpamFlag);
  ASSERT_TRUE(pump([&] { return linesWith(log, "mac baslatilmaya") == 2; }, 5)) << "the real list comes";
  run(1);
  EXPECT_EQ(linesWith(log, "startGame&"), 0);
  expectSearchClosed(kGold);
  EXPECT_EQ(probe->count("serverErrorOccurredFirstIn"), 1);
  misbehave({});
}

// Gold spent while the server takes its time over the start: the room cannot be paid for,
// so the search is abandoned and nothing is taken.
TEST_F(OnlineRoad, ARoomThatCanNoLongerBePaidForIsAbandonedAndTakesNoGold) {
  roomsOpen("Spender");
  misbehave({.delaySeconds = 0.5, .action = "startGame"});
  api->mpRoom_1();
  ASSERT_TRUE(pump([&] { return main->inMultiOppSearching; }, 5));
  Prefs::SetInt("currentGold_", 60);  // below room 1's price of 100
  ASSERT_TRUE(pump([&] { return probe->count("serverErrorOccurredFirstIn") > 0; }, 5));
  run(2);
  expectSearchClosed(60);
  misbehave({});
}

// A negative count of players online reads as nobody online: the room rolls no candidate and
// still starts its match.
TEST_F(OnlineRoad, ANegativeOnlineCountReadsAsNobody) {
  roomsOpen("Counter");
  api->StartCoroutine("getHourlyOnlineCountNum_1", eng::Json::parse(R"({"status":1,"online_count":-3})"));
  EXPECT_EQ(api->ONLINECOUNT_1int, 0);
  api->mpRoom_1();
  ASSERT_TRUE(pump([&] { return main->_1player; }, 25));
  EXPECT_EQ(api->oppCount, 0);
  EXPECT_EQ(api->selectedOpponentHomeArrayId, 0);
  EXPECT_EQ(gold(), kGold - 100);
}

TEST_F(OnlineRoad, ShortListsAndTextForNumbersFillWhatCameAndBlankTheRest) {
  load();
  registerAndOpenLobby("Reader");
  misbehave({.shortLists = true});
  api->updateLastInfoStatus();
  ASSERT_TRUE(pump([&] { return api->nick_[6]->text().empty(); }, 5));
  EXPECT_FALSE(api->nick_[3]->text().empty());
  main->leaderBoardFullMenuIn();
  ASSERT_TRUE(pump([&] { return !api->LNobjs[4]->gameObject().activeSelf(); }, 5));
  EXPECT_TRUE(api->LNobjs[3]->gameObject().activeSelf());
  EXPECT_FALSE(api->LLobjs[9]->gameObject().activeSelf());
  main->leaderBoardFullMenuOut();

  // With a few candidates only those are rolled, and the match still starts.
  playRoomOne();
  EXPECT_LE(api->oppCount, 3);
  EXPECT_EQ(gold(), kGold - 100);
  main->returnMenuinGame();

  // Text where numbers belong reads as shown, and as 0 where a number is needed; with no
  // rank yet the full board opens on page 1.
  misbehave({.stringNumbers = true});
  api->updateLastInfoStatus();
  ASSERT_TRUE(pump([&] { return api->puan_[0]->text() == "n/a"; }, 5));
  EXPECT_EQ(api->lastPage, 0);
  api->myCurrentlyRank = 0;
  main->leaderBoardFullMenuIn();
  EXPECT_EQ(api->currentPage, 1);
  ASSERT_TRUE(pump([&] { return api->LSobjs[0]->text() == "n/a"; }, 5));
  EXPECT_EQ(api->LPage->text(), "PAGE [FBC000FF]1.[-]");
  eng::Log::Capture log;
  api->LeaderBoardFullStartPrev();
  api->LeaderBoardFullStartNext();
  EXPECT_EQ(linesWith(log, "getBoard&"), 0) << "no page before the first, no page count to go past";
  misbehave({});
}

}  // namespace

// The cross-promotion panel against the loopback server: the countdown, the fetched
// promotion with its picture and store link, addresses and pictures that must be refused,
// failed or empty replies, and a reply that comes after the player left the menu.
#include <gtest/gtest.h>

#include <httplib.h>

#include <string>

#include "engine/services/device.h"
#include "engine/services/http.h"
#include "engine/ui/tweeners.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/online/promotion.h"
#include "game/soccer/online/protocol.h"
#include "tests/engine/services/loopback_server.h"
#include "tests/game/soccer/online/online_fixture.h"

namespace gs = game::soccer;
using eng::GameObject;
using eng::Prefs;

namespace {

// Builds a small scene by hand with just the objects the promotion script works on, and points its
// engine at the loopback server. The tests start a fetch, let time run and judge the result by the
// panel, the script's fields and the addresses the device opened.
class PromotionTest : public online_test::ServerTest {
 protected:
  void build(const std::string& address, const char* platform = "android") {
    // The old engine goes before the new one is made, so the two never exist side by side when a
    // test builds several times.
    engine.reset();
    eng::EngineConfig cfg;
    cfg.seed = 11;
    cfg.server = address;
    cfg.platform = platform;
    engine = std::make_unique<eng::Engine>(cfg);
    engine->createEmptyScene("Soccer", 0);
    // The main script only answers whether the daily reward is open.
    main = GameObject::Create("MainObj")->AddComponent<gs::MainScript>();
    // Disabled, so the script does not run a match here; the tests just set its flag.
    main->setEnabled(false);
    menu = GameObject::Create("MenuButtons");
    // A child of the menu, so switching the menu off also makes the script and its panel inactive
    // in the hierarchy. The late reply test depends on this.
    ads = GameObject::Create("promotion", &menu->transform())->AddComponent<gs::velmar_ads>();
    GameObject* panel = GameObject::Create("AdsUnitInGamePanel", &ads->transform());
    panel->AddComponent<eng::UIPanel>()->setAlpha(0);
    GameObject* picture = GameObject::Create("AdsUnitInGame", &panel->transform());
    picture->AddComponent<eng::UITexture>();
    panel->SetActive(false);
    // Wired by hand, as there is no scene asset to fill these fields; the panel starts inactive
    // and at alpha 0.
    ads->AdsUnitInGamePanel = panel;
    ads->AdsUnitInGame = picture;
    engine->step();
  }
  void buildWithServer() { build(server->address()); }
  void control(const std::string& query) {
    httplib::Client c("127.0.0.1", server->port());
    // A true result means that the server answered, whatever the status of the answer.
    ASSERT_TRUE(c.Get("/control?" + query));
  }
  GameObject& panel() const { return *ads->AdsUnitInGamePanel; }
  // Active alone is not enough, since a panel still fading in is active too; the alpha must have
  // all but reached 1.
  bool shown() const {
    return panel().activeSelf() && panel().GetComponent<eng::UIPanel>()->alpha() > 0.99f;
  }
  const eng::DeviceModule& device() { return engine->module<eng::DeviceModule>(); }
  // Long enough for the query, the picture and the fade-in.
  void settle() { run(2); }

  // These three belong to the current engine's scene, and each build replaces them.
  gs::MainScript* main = nullptr;
  GameObject* menu = nullptr;
  gs::velmar_ads* ads = nullptr;
};

// From 2 and 1 the counter just drops by one. At 0 it fetches and is set to 3, unless the daily
// reward is open, when it stays at 0; a value of -1 is left alone.
TEST_F(PromotionTest, TheCountdownFetchesOnlyAtZeroAndNotOverTheDailyReward) {
  struct Case {
    int before;
    bool dailyOpen;
    int after;
    bool fetched;
  };
  const Case cases[] = {{2, false, 1, false}, {1, false, 0, false}, {0, true, 0, false},
                        {0, false, 3, true},  {-1, false, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.before << (c.dailyOpen ? " daily open" : ""));
    buildWithServer();
    Prefs::SetInt(key::adsShowd, c.before);
    main->dailyRewardOpenFlag = c.dailyOpen;
    ads->StartCoroutine("adChecker");
    settle();
    EXPECT_EQ(Prefs::GetInt(key::adsShowd), c.after);
    EXPECT_EQ(shown(), c.fetched);
    EXPECT_EQ(ads->adsName.empty(), !c.fetched);
  }
}

TEST_F(PromotionTest, APromotionFadesInWithItsPictureAndATapOpensItsStorePage) {
  buildWithServer();
  // Asks directly, past the countdown.
  ads->getAllAdsData();
  settle();
  ASSERT_TRUE(shown());
  EXPECT_EQ(ads->adsName, "Harbour Hoppers");
  auto* picture = ads->AdsUnitInGame->GetComponent<eng::UITexture>();
  ASSERT_TRUE(picture->mainTexture);
  EXPECT_EQ(picture->mainTexture->width(), 256);
  EXPECT_EQ(picture->mainTexture->height(), 128);

  eng::Log::Capture log;
  ads->linkOpeningOnStore();
  EXPECT_EQ(device().openedUrls(), std::vector<std::string>{"https://example.com/harbour-hoppers"});
  EXPECT_TRUE(log.contains("link aciliyor https://example.com/harbour-hoppers"));
  // A tap sets a longer pause than a mere showing: 5 here against 3 in the countdown test.
  EXPECT_EQ(Prefs::GetInt(key::adsShowd), 5);
  run(0.5, false);
  EXPECT_FALSE(panel().activeSelf());
}

TEST_F(PromotionTest, OnlyWebAddressesAndPicturesTheEngineTakesAreShown) {
  struct Case {
    const char* what;
    std::string control;
  };
  // Four rows spoil the picture and two the store link; one bad part is enough to keep the whole
  // promotion hidden.
  const Case cases[] = {
      {"a file as the picture", "promo_image=file:///etc/passwd"},
      {"a picture of another format", "promo_image=/promo/picture.gif"},
      {"a picture larger than the engine decodes", "promo_image=/promo/huge.png"},
      {"a picture that is not there", "promo_image=/promo/gone.png"},
      {"a script as the store link", "promo_link=javascript:alert(1)"},
      {"an app scheme as the store link", "promo_link=market://details"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset drops the setting of the case before, so each case differs from a good promotion
    // in one point.
    control("reset=1&" + c.control);
    buildWithServer();
    ads->getAllAdsData();
    settle();
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_TRUE(device().openedUrls().empty());
  }
}

TEST_F(PromotionTest, AFailedOrEmptyReplyShowsNothing) {
  const online_test::Misbehaving cases[] = {
      {"status 500", {.status500 = true}, 2, true},
      {"an empty body", {.emptyBody = true}, 2, true},
      {"invalid JSON", {.badJson = true}, 2, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    buildWithServer();
    misbehave(c.misbehaviour);
    eng::Log::Capture log;
    ads->getAllAdsData();
    run(c.bound);
    // Each kind of failure has to end in the same single log line.
    EXPECT_EQ(linesWith(log, "Reklam yok."), 1);
    EXPECT_FALSE(panel().activeSelf());
    EXPECT_TRUE(ads->adsStoreURL.empty());
  }
}

// Replies the loopback server never gives.
TEST_F(PromotionTest, AReplyWithoutStatusOneOrWithoutAddressesShowsNothing) {
  fixtures::LoopbackServer canned;
  std::string body;
  // The handler reads body when a request comes in, so the loop changes the reply by assigning the
  // text before it fetches.
  canned.routes().Get(std::string(gs::kPromotionPath), [&](const httplib::Request&, httplib::Response& res) {
    res.set_content(body, "application/json");
  });
  ASSERT_TRUE(canned.start());
  // In turn: a status of 0 with good addresses, a status of 1 with nothing else, a status of 1
  // with only a name, and a list where an object belongs.
  for (const char* reply : {R"({"status":"0","link":"https://a.example","img_land":"https://a.example/p.png"})",
                            R"({"status":1})", R"({"status":"1","game_name":"X"})", R"([1,"https://a.example"])"}) {
    SCOPED_TRACE(reply);
    body = reply;
    build(canned.url(""));
    ads->getAllAdsData();
    settle();
    EXPECT_FALSE(panel().activeSelf());
  }
  // The server is local to this test and dies at its end, before the fixture's members do, so the
  // engine that talks to it must go first.
  engine.reset();
}

TEST_F(PromotionTest, APromotionThatComesAfterThePlayerLeftTheMenuIsDropped) {
  buildWithServer();
  gameserver::Misbehaviour slow;
  slow.delaySeconds = 0.5;
  slow.count = 1;
  misbehave(slow);
  ads->getAllAdsData();
  // Well short of the half second of delay, so the request is out and unanswered when the menu
  // closes.
  run(0.1, false);  // the reply is held back meanwhile
  menu->SetActive(false);  // a match starts
  run(1.5);
  menu->SetActive(true);
  // Opens the menu again and waits, to show that the reply was dropped and not merely kept for
  // later.
  settle();
  EXPECT_FALSE(panel().activeSelf());
  EXPECT_TRUE(ads->adsName.empty());
}

TEST_F(PromotionTest, ThePlatformNamesTheDeviceAskedFor) {
  // The editor asks as an android device. A platform with no promotions has an empty path, and
  // then nothing may appear.
  const std::pair<const char*, std::string> cases[] = {
      {"android", "/games/Murrowfield/export/oyun_reklam?device=android"},
      {"editor", "/games/Murrowfield/export/oyun_reklam?device=android"},
      {"ios", "/games/Murrowfield/export/oyun_reklam?device=ios"},
      {"other", ""},
  };
  for (const auto& [platform, path] : cases) {
    SCOPED_TRACE(platform);
    build(server->address(), platform);
    EXPECT_EQ(gs::promotionPath(), path);
    ads->getAllAdsData();
    settle();
    EXPECT_EQ(shown(), !path.empty());
  }
}

}  // namespace

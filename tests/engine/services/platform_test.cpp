// Localisation, device services, the ads stand-in and the reachability verifier.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/services/ads.h"
#include "engine/services/device.h"
#include "engine/services/http.h"
#include "engine/services/localization.h"
#include "engine/services/localize.h"
#include "engine/ui/widgets.h"
#include "engine/physics/colliders.h"
#include "engine/ui/root.h"
#include "engine/ui/controls.h"
#include "engine/services/reachability.h"
#include "tests/engine/services/loopback_server.h"
#include "tests/fixtures/engine_fixture.h"

using namespace eng;

namespace {

// Starts a real engine for each case, calls the services much as game code would, and then reads
// what their modules recorded. The engine advances only when a test steps it, so results,
// destruction and events are checked after an explicit number of frames. Cases that need a
// particular platform, language, server or visible window build their engine from an EngineConfig;
// the others take the ready one of the shared fixture. The reachability cases add a loopback HTTP
// server on its own thread, and there the engine must be torn down before the server and the data
// its handler reads.
class Listener : public Behaviour {
  ENG_COMPONENT(Listener)
};

// An engine whose configuration the test chooses.
class ConfiguredTest : public ::testing::Test {
 protected:
  // make_unique finishes before the assignment destroys the previous engine, so a second start()
  // in one test has two engines alive for a moment. Pointers into the earlier engine are dead once
  // this returns.
  void start(EngineConfig cfg) {
    engine = std::make_unique<Engine>(cfg);
    engine->createEmptyScene("Test", 0);
  }
  // A derived fixture's members are destroyed before this class's engine pointer, so the engine is
  // released here, while everything its callbacks captured from the fixture still exists.
  void TearDown() override { engine.reset(); }
  std::unique_ptr<Engine> engine;
};

// ---- localisation ----

class LocalizationTest : public fixtures::EngineTest {
 protected:
  Localization& loc() { return engine->module<Localization>(); }
  // The German table lacks "close" and "multi" and has two malformed lines, which gives the tests
  // both a fallback and a warning to look for. The third string of an entry is the file name that
  // warnings quote.
  void loadSmall() {
    loc().load({{"English", "title = DAILY REWARDS\nclose = CLOSE\nmulti = one\\ntwo\n", "English.txt"},
                {"German", "# comment\ntitle = TÄGLICHE BELOHNUNGEN\nno equals sign here\n = empty key\n", "German.txt"}});
  }
};

TEST_F(LocalizationTest, MissingKeyFallsBackToTheFirstLanguageThenTheKey) {
  // Opened before the tables load, so the complaints about malformed lines land in this capture.
  Log::Capture log;
  loadSmall();
  ASSERT_TRUE(loc().setLanguage("German"));
  EXPECT_EQ(loc().get("title"), "TÄGLICHE BELOHNUNGEN");
  EXPECT_EQ(loc().get("close"), "CLOSE");  // not in German: English
  EXPECT_EQ(loc().get("nothing"), "nothing");
  // The table holds a backslash followed by n, not a line break; the lookup returns it as a real
  // newline.
  EXPECT_EQ(loc().get("multi"), "one\ntwo");
  // Lines count from 1 and the comment line counts too: the comment is 1, the title 2, the line
  // without an equals sign 3 and the one with an empty key 4.
  EXPECT_TRUE(log.contains("German.txt:3:"));
  EXPECT_TRUE(log.contains("German.txt:4:"));
  EXPECT_EQ(loc().knownLanguages(), (std::vector<std::string>{"English", "German"}));
}

TEST_F(LocalizationTest, ChangeEventReachesLiveListenersOnly) {
  loadSmall();
  GameObject* label = make("Label");
  auto* owner = label->AddComponent<Listener>();
  std::vector<std::string> seen;
  // Passing the owner ties the subscription to that component's life, so nobody has to remove it
  // by hand.
  loc().onChange.add([&] { seen.push_back(loc().language()); }, owner);
  // An unknown language is refused and raises no event, which is why "seen" ends with one entry
  // and not two.
  EXPECT_FALSE(loc().setLanguage("Klingon"));
  EXPECT_TRUE(loc().setLanguage("German"));
  Destroy(label);
  // The destroyed label is gone after this frame; without the step the last language change could
  // still reach its listener.
  engine->step();
  loc().setLanguage("English");
  EXPECT_EQ(seen, std::vector<std::string>{"German"});
}

TEST_F(LocalizationTest, ShippedTablesLoadCleanly) {
  Log::Capture log;
  EXPECT_GE(loc().knownLanguages().size(), 12u);
  EXPECT_EQ(loc().knownLanguages().front(), "English");
  for (const std::string& l : loc().knownLanguages()) {
    loc().setLanguage(l);
    // A key without text comes back as itself, so a different result proves that text was found,
    // in this language or in the first one.
    EXPECT_NE(loc().get("ads.advertisement"), "ads.advertisement") << l;
  }
  EXPECT_EQ(log.count(LogLevel::Warning), 0);
}

TEST_F(ConfiguredTest, CurrentLanguageStartsFromTheSystemLanguage) {
  // The setting may be a bare code, a locale with region and encoding, or a language name. "sv" is
  // expected to end at English, the first language.
  const std::pair<const char*, const char*> cases[] = {
      {"de", "German"}, {"tr_TR.UTF-8", "Turkish"}, {"zh_CN", "Chinese"}, {"sv", "English"}, {"Korean", "Korean"}};
  for (auto [code, expected] : cases) {
    EngineConfig cfg;
    cfg.language = code;
    start(cfg);
    EXPECT_EQ(Localization::instance().language(), expected) << code;
  }
}

// ---- device ----

TEST(SystemLanguageTest, FromNamesCodesAndLocales) {
  // For Chinese the suffix picks the value: TW gives traditional, Hans gives simplified, and a
  // bare "zh" stays neutral. Case endings such as ".UTF-8" and either separator, "_" or "-", must
  // not disturb the match.
  const std::pair<const char*, SystemLanguage> cases[] = {
      {"German", SystemLanguage::German},           {"de_DE.UTF-8", SystemLanguage::German},
      {"pt-BR", SystemLanguage::Portuguese},        {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh-Hans", SystemLanguage::ChineseSimplified}, {"zh", SystemLanguage::Chinese},
      {"C", SystemLanguage::English},               {"nb_NO", SystemLanguage::Norwegian},
      {"xx", SystemLanguage::Unknown},              {"", SystemLanguage::Unknown},
  };
  for (auto [text, lang] : cases) EXPECT_EQ(parseSystemLanguage(text), lang) << text;
}

TEST_F(ConfiguredTest, PlatformAndLanguageComeFromTheOptions) {
  EngineConfig cfg;
  cfg.platform = "ios";
  cfg.language = "ar";
  start(cfg);
  EXPECT_EQ(Device::platform(), RuntimePlatform::IPhonePlayer);
  // The text is the language's name, not the code "ar" that was configured.
  EXPECT_EQ(Device::systemLanguageText(), "Arabic");
}

class DeviceTest : public fixtures::EngineTest {};

TEST_F(DeviceTest, UrlOpenerRefusesAnythingButWebPages) {
  auto& dev = engine->module<DeviceModule>();
  std::vector<std::vector<std::string>> launched;
  // Records the argument vector instead of starting a program; returning true stands for a
  // successful launch. It captures a local vector, so nothing may open a URL once the test body
  // has ended.
  dev.setLauncher([&](const std::vector<std::string>& argv) {
    launched.push_back(argv);
    return true;
  });
  Log::Capture log;
  // These cover other schemes, a web address with no host, a space inside the address, and a
  // leading dash that a program could read as an option.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "http://", "ftp://host/x",
                          "https://host/a b", "-oProxyCommand=x", "market://details?id=x"})
    EXPECT_FALSE(Device::OpenURL(bad)) << bad;
  EXPECT_TRUE(launched.empty());
  EXPECT_TRUE(log.contains("refused to open"));
  EXPECT_TRUE(Device::OpenURL("https://example.org/privacy?x=1&y=$(id)"));
  ASSERT_EQ(launched.size(), 1u);
  // One argument, exactly the address: nothing in it reaches a shell.
  EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", "https://example.org/privacy?x=1&y=$(id)"}));
}

TEST_F(DeviceTest, HeadlessRunsRecordVibrationsAndOpenNothing) {
  Device::Vibrate(50);
  // The frames in between move the unscaled clock on, so the two records carry different times.
  engine->step(3);
  Device::Vibrate();
  auto& dev = engine->module<DeviceModule>();
  ASSERT_EQ(dev.vibrations().size(), 2u);
  // The call without an argument is recorded with the same 50 milliseconds as the explicit one.
  EXPECT_EQ(dev.vibrations()[1].milliseconds, 50);
  EXPECT_GT(dev.vibrations()[1].unscaledTime, dev.vibrations()[0].unscaledTime);
  EXPECT_TRUE(Device::OpenURL("http://example.org/"));  // recorded only
  EXPECT_EQ(dev.openedUrls().back(), "http://example.org/");
  Device::setKeepAwake(true);
  EXPECT_TRUE(Device::keepAwake());
  // Quitting only leaves a request and an exit code on the engine; the test process goes on and
  // can read both.
  Device::Quit(3);
  EXPECT_TRUE(engine->quitRequested());
  EXPECT_EQ(engine->exitCode(), 3);
}

TEST(SpawnTest, StartsAProgramFromAnArgumentVector) {
  EXPECT_TRUE(spawnDetached({"true"}));
  // An empty vector names no program, so there is nothing to start and the call reports failure.
  EXPECT_FALSE(spawnDetached({}));
}

// ---- ads ----

class AdsTest : public fixtures::EngineTest {
 protected:
  Ads& ads() { return engine->module<Ads>(); }
};

TEST_F(AdsTest, ResultsArriveOnALaterFrame) {
  Ads::Initialize("5810962", true);
  ASSERT_TRUE(Ads::IsReady("rewardedVideo"));
  // Scripted results are used up in order, one per show: the first show gets Skipped, the second
  // Finished.
  ads().scriptResults({ShowResult::Skipped, ShowResult::Finished});
  std::vector<ShowResult> got;
  ShowOptions opts{[&](ShowResult r) { got.push_back(r); }};
  Ads::Show("rewardedVideo", opts);
  Ads::Show("", opts);  // the default placement
  EXPECT_TRUE(got.empty());  // never inside the call
  engine->step();
  EXPECT_EQ(got, (std::vector<ShowResult>{ShowResult::Skipped, ShowResult::Finished}));
  ASSERT_EQ(ads().shows().size(), 2u);
  EXPECT_EQ(ads().shows()[1].placement, "video");
  EXPECT_EQ(ads().gameId(), "5810962");
  EXPECT_TRUE(ads().testMode());
}

TEST_F(AdsTest, AdsFreeRefusalMeansNothingShows) {
  engine->prefs().setInt("adsFree", 1);
  // The game initialises only while "adsFree" is 0.
  if (engine->prefs().getInt("adsFree") == 0) Ads::Initialize("5810962", false);
  EXPECT_FALSE(Ads::IsReady("interstitial"));
  std::vector<ShowResult> got;
  Ads::Show("interstitial", {[&](ShowResult r) { got.push_back(r); }});
  engine->step();
  EXPECT_TRUE(ads().shows().empty());
  // A show that cannot happen still answers its caller, with Failed, so game code waiting for a
  // result is not left hanging; it adds no entry to shows().
  EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Failed});
}

TEST_F(AdsTest, NoResultReachesADestroyedComponent) {
  Ads::Initialize("5810963", false);
  ads().resultDelayFrames = 3;  // the owner goes at the end of the first frame
  GameObject* g = make("_Scene");
  auto* owner = g->AddComponent<Listener>();
  bool called = false;
  Ads::Show("rewardedVideo", {[&](ShowResult) { called = true; }}, owner);
  Destroy(g);
  // Three frames are enough for the delayed result to fall due, so the silence comes from the
  // missing owner and not from a test that stopped too early.
  engine->step(3);
  EXPECT_FALSE(called);
}

TEST_F(AdsTest, PlacementContentOfKnownPlacements) {
  EXPECT_EQ(Ads::GetPlacementContent("nope"), nullptr);
  Ads::Initialize("5810962", false);
  auto inter = Ads::GetPlacementContent("interstitial");
  // Fatal on null because the lines below dereference the pointer.
  ASSERT_NE(inter, nullptr);
  EXPECT_TRUE(inter->ready());
  EXPECT_TRUE(inter->showable());
  EXPECT_FALSE(inter->rewarded());
  // A placement can be known and have content, yet not be one that can be shown this way.
  EXPECT_FALSE(Ads::GetPlacementContent("banner")->showable());
  // The content object obtained earlier follows the module's state: it turns unready and ready
  // again without being fetched anew.
  ads().setReady("interstitial", false);
  EXPECT_FALSE(inter->ready());
  ads().setReady("interstitial", true);
  inter->Show();
  engine->step();
  EXPECT_EQ(ads().shows().size(), 1u);
  Ads::Initialize("", false);  // refused, the earlier id stays
  EXPECT_EQ(ads().gameId(), "5810962");
}

TEST_F(ConfiguredTest, TheWindowShowsACardThatATapSkips) {
  EngineConfig cfg;
  // With a window the ad becomes a card in the scene that needs a tap or time to end, unlike the
  // headless runs above, where results arrive by frame count.
  cfg.headless = false;
  start(cfg);
  Ads& ads = engine->module<Ads>();
  Ads::Initialize("5810962", false);
  std::vector<ShowResult> got;
  Ads::Show("video", {[&](ShowResult r) { got.push_back(r); }});
  engine->step();
  EXPECT_TRUE(ads.cardShowing());
  EXPECT_NE(GameObject::Find("AdvertisementCard"), nullptr);
  EXPECT_FALSE(Ads::IsReady("video"));  // one at a time
  engine->input().pointerDown(0, {100, 100});
  engine->step(2);
  EXPECT_FALSE(ads.cardShowing());
  EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Skipped});
  Ads::Show("video", {[&](ShowResult r) { got.push_back(r); }});
  // Pointer 0 has not been released since the tap. A held pointer is not a new press, so this
  // second card runs its full time and ends as Finished.
  engine->runFor(ads.cardSeconds + 0.1);
  EXPECT_EQ(got.back(), ShowResult::Finished);
  EXPECT_EQ(GameObject::Find("AdvertisementCard"), nullptr);
}

// A video opened by a press: on its button's click (down and up between two frames) or at the
// press itself. That press is not also a tap on the card; the next tap skips it.
class VideoOpener : public Behaviour {
  ENG_COMPONENT(VideoOpener)
  bool onPress = false;
  // Not owned: it points at the test's vector and must be set before open() runs.
  std::vector<ShowResult>* got = nullptr;
  void open() {
    // Copies the pointer into the callback, so a late result does not go through this component.
    Ads::Show("video", {[g = got](ShowResult r) { g->push_back(r); }});
  }
  void OnPointerDown(const PointerEventData&) override {
    if (onPress) open();
  }
  // The button's click binding finds its target by the string "open", so the method has to be
  // registered under exactly that name.
  static void registerMethods(MethodTable& t) { t.method("open", &VideoOpener::open); }
};

TEST_F(ConfiguredTest, ThePressThatOpensTheCardDoesNotSkipIt) {
  for (bool onPress : {false, true}) {
    SCOPED_TRACE(onPress ? "opened at the press" : "opened by the click");
    EngineConfig cfg;
    cfg.headless = false;
    start(cfg);
    // Makes (640, 360) the middle of the screen, where the button object stands at the root's
    // origin.
    engine->input().setScreenSize(1280, 720);
    Ads::Initialize("5810962", false);
    GameObject* root = GameObject::Create("UI Root");
    root->layer = UILayer;
    root->AddComponent<UIRoot>();
    GameObject* watch = GameObject::Create("WatchVideo", &root->transform());
    watch->layer = UILayer;
    // The press needs a collider to hit; 300 by 80 around the centre leaves 150 and 40 units on
    // either side of the pointer.
    watch->AddComponent<BoxCollider>()->size = {300, 80, 1};
    std::vector<ShowResult> got;
    auto* opener = watch->AddComponent<VideoOpener>();
    opener->onPress = onPress;
    opener->got = &got;
    // Added in the click round alone, while onPress is false there, so either round opens exactly
    // one video.
    if (!onPress) watch->AddComponent<UIButton>()->onClick.add(Ref<Behaviour>(opener), "open");
    engine->step();
    engine->input().pointerDown(0, {640, 360});
    // Down and up are queued with no step between them, so one frame has to handle the whole
    // click.
    engine->input().pointerUp(0, {640, 360});
    engine->step(3);
    Ads& ads = engine->module<Ads>();
    EXPECT_TRUE(ads.cardShowing());
    // No result yet: the opening press was not taken for a skip, even after three frames.
    EXPECT_TRUE(got.empty());
    engine->input().pointerDown(0, {100, 100});
    engine->input().pointerUp(0, {100, 100});
    engine->step(2);
    EXPECT_FALSE(ads.cardShowing());
    EXPECT_EQ(got, std::vector<ShowResult>{ShowResult::Skipped});
    // The opener holds a pointer to this round's "got", so the engine must go before that vector
    // leaves scope.
    engine.reset();
  }
}

// ---- reachability ----

class ReachabilityTest : public ConfiguredTest {
 protected:
  void SetUp() override {
    // The route is registered before the server starts. Its handler reads "page" on a server
    // thread at request time, so a test can change the answer, but should do so only when no check
    // is under way.
    server.routes().Get("/netcheck.txt", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(page, "text/plain");
    });
    ASSERT_TRUE(server.start());
  }
  // The engine goes first, while the server can still answer its requests. The explicit stop then
  // joins the server thread before "page" is destroyed; the server's own destructor would run
  // after that, because "page" is declared later.
  void TearDown() override {
    ConfiguredTest::TearDown();
    server.stop();
  }
  Reachability* verifier(const std::string& serverUrl) {
    EngineConfig cfg;
    cfg.server = serverUrl;
    start(cfg);
    GameObject* g = GameObject::Create("Online Root");
    auto* r = g->AddComponent<Reachability>();
    // Subscribed before the first step, so the initial PendingVerification is recorded as well.
    r->onStatus.add([this](NetStatus s) { seen.push_back(netStatusName(s)); });
    return r;
  }
  // Steps until a status has been seen and is no longer pending, or 4000 rounds have passed. On a
  // later call "seen" is already filled, so only the pending status keeps the loop going;
  // forceReverification() therefore has to set it before returning.
  void settle(Reachability& r) {
    for (int i = 0; i < 4000 && (seen.empty() || r.status() == NetStatus::PendingVerification); ++i) {
      engine->module<Http>().waitForActivity(5);
      engine->step();
    }
  }
  fixtures::LoopbackServer server;
  std::string page = "ok\n";
  std::vector<std::string> seen;
};

TEST_F(ReachabilityTest, VerifiedByTheConfiguredPageAndReVerifiedOnRequest) {
  Reachability* r = verifier(server.url(""));
  settle(*r);
  EXPECT_EQ(seen, (std::vector<std::string>{"PendingVerification", "NetVerified"}));
  page = "<html>captive portal</html>";
  r->forceReverification();
  settle(*r);
  EXPECT_EQ(seen.back(), "Mismatch");
  // Two statuses per check: pending and verified, then pending and mismatch.
  EXPECT_EQ(seen.size(), 4u);
}

TEST_F(ReachabilityTest, ErrorsAndNoServerAreReported) {
  // Nothing is expected to listen on port 1, so the connection fails rather than returning a wrong
  // page.
  Reachability* r = verifier("http://127.0.0.1:1");
  settle(*r);
  EXPECT_EQ(seen.back(), "Error");
  // Cleared so that the last entry below can only come from the second verifier, whose start()
  // also destroys the first engine and "r" with it.
  seen.clear();
  Reachability* none = verifier("");
  engine->step();
  EXPECT_EQ(none->status(), NetStatus::Offline);
  EXPECT_EQ(seen.back(), "Offline");
}

}  // namespace

namespace {

TEST_F(LocalizationTest, LocalisedLabelsFollowTheLanguage) {
  loadSmall();
  GameObject* g = make("Title");
  auto* label = g->AddComponent<UILabel>();
  // Kept inactive while it is put together, so the component has its key before it first becomes
  // active and looks up the text.
  g->SetActive(false);
  // This local hides the fixture's loc() accessor, hence Localization::instance() below.
  auto* loc = g->AddComponent<UILocalize>();
  loc->key = "title";
  g->SetActive(true);
  EXPECT_EQ(label->text(), "DAILY REWARDS");
  Localization::instance().setLanguage("German");
  EXPECT_EQ(label->text(), "TÄGLICHE BELOHNUNGEN");
  g->SetActive(false);
  Localization::instance().setLanguage("English");
  EXPECT_EQ(label->text(), "TÄGLICHE BELOHNUNGEN");  // an inactive label waits
  // Becoming active reads the current language again and catches up on the change missed while
  // inactive.
  g->SetActive(true);
  EXPECT_EQ(label->text(), "DAILY REWARDS");
}

}  // namespace

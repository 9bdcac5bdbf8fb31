// The online entry in the soccer scene against the loopback server: the device id and its
// token, the nickname registration and the token mapping that follows, the login of a
// registered device, each misbehaviour ending in its error path once, the one client kept
// across reloads (with the new scene's screens and buttons), and the reachability status.
#include <gtest/gtest.h>

#include <string>

#include "assets/scenes/scenes.h"
#include "engine/services/hash.h"
#include "engine/services/reachability.h"
#include "engine/ui/controls.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/online/api_class.h"
#include "game/soccer/online/net_status_reporter.h"
#include "game/soccer/online/protocol.h"
#include "tests/game/soccer/online/online_fixture.h"

namespace gs = game::soccer;
using eng::GameObject;
using eng::Prefs;

namespace {

// Takes the client from its first online entry to a registered, logged-in device, then breaks the
// server's replies, the connection and the scene to see how the entry ends. A test calls load
// first, which finds the client and its labels; enterFirstTime then reaches the register screen,
// and registerAs sends a name from there. Waiting is done by pump, which runs frames until a
// condition holds or its bound passes. Results are read from the preferences, the label texts, the
// log, where the token is masked as ***, and the probe, which counts calls by name. The reporter
// test at the end builds its own engine and uses none of this.
class IdentityTest : public online_test::SoccerOnline {
 protected:
  // The soccer scene and its register screen's status and login texts.
  void load(bool withServer = true) {
    SoccerOnline::load(withServer);
    // A failed ASSERT in the base load returns from that function only, so this stops before api
    // is used.
    if (HasFatalFailure()) return;
    // The labels belong to the scene just loaded. Tests that call load once per case get fresh
    // pointers here each time.
    status = api->RegisterScreenPanel->transform().Find("statusregLabel_")->gameObject().GetComponent<eng::UILabel>();
    login = api->LoggingScreenPanel->transform().Find("ldslds")->gameObject().GetComponent<eng::UILabel>();
  }

  bool registerScreenShown() const { return main->firstRegistertoMultiplayer; }

  // First entry up to the register screen.
  void enterFirstTime() {
    api->startFake();
    ASSERT_TRUE(pump([&] { return registerScreenShown(); }, 10));
  }
  // Types a name and presses the enabled button; true once the device is registered.
  bool registerAs(const std::string& name) {
    // The button turns green only once a frame has seen the new value, hence the step before the
    // check.
    input->setValue(name);
    engine->step();
    EXPECT_TRUE(api->okButtonGreen->activeSelf()) << name;
    api->tryRegisterUsername();
    // Works only while no user id is stored, as an id from an earlier registration would end the
    // wait at once. A refused name stores none, so the pump runs to its 10 s bound and the result
    // is false.
    return pump([] { return !Prefs::GetString(key::myUserID).empty(); }, 10);
  }
  eng::UILabel* status = nullptr;
  eng::UILabel* login = nullptr;
};

TEST_F(IdentityTest, FirstEntryMakesASixDigitDeviceIdAndItsToken) {
  load();
  // Capturing starts before the entry because the request is logged inside startFake; the count
  // below is taken without running a frame.
  eng::Log::Capture log;
  api->startFake();
  std::string id = Prefs::GetString(key::phone_id);
  ASSERT_EQ(id.size(), 6u);
  EXPECT_GE(std::stoi(id), 100000);
  // Together with the line above, the accepted ids run from 100000 to 999998.
  EXPECT_LT(std::stoi(id), 999999);
  EXPECT_EQ(Prefs::GetInt(key::firstTimeOpen), 1);
  std::string token = Prefs::GetString(key::currentHash);
  EXPECT_EQ(token, eng::md5Hex(id));
  // npos means that no character lies outside the lower-case hex digits.
  EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_FALSE(main->escCanClickable) << "the back key no longer quits";
  EXPECT_EQ(linesWith(log, "openGame&phone_id=" + id + "&hash=***"), 1);

  // The register screen comes 3.05 s of game time after the reply.
  ASSERT_TRUE(pump([&] { return log.contains("Üyelik açılması gerekli."); }, 5));
  double replied = eng::Time::time();
  // This wait is meant to run out. 2.9 / 1.4 is about 2.07, which ends just short of the delay,
  // and the 3.3 s limit further down bounds it from the other side.
  pump([&] { return registerScreenShown(); }, 2.9 / 1.4);
  EXPECT_FALSE(registerScreenShown()) << eng::Time::time() - replied;
  ASSERT_TRUE(pump([&] { return registerScreenShown(); }, 0.5));
  EXPECT_LT(eng::Time::time() - replied, 3.3);
  EXPECT_EQ(api->validLabel->text(), "CHECKING.");
  EXPECT_EQ(status->text(), "PLease Enter a Username For Register.");
  EXPECT_EQ(input->label->text(), "Enter a Nickname");
  EXPECT_TRUE(api->okButtonRed->activeSelf());
  EXPECT_FALSE(api->okButtonGreen->activeSelf());
}

TEST_F(IdentityTest, ARegisteredNicknameMapsTheTokenToTheDevice) {
  load();
  enterFirstTime();
  eng::Log::Capture log;
  input->setValue("Ayşe & Co");
  engine->step();
  api->tryRegisterUsername();
  api->tryRegisterUsername();  // a second press in the same moment sends nothing
  ASSERT_TRUE(pump([&] { return linesWith(log, "saveName&") > 0; }, 6));
  input->setValue("Someone Else");  // typing on after the press changes nothing registered
  api->tryRegisterUsername();
  ASSERT_TRUE(pump([] { return !Prefs::GetString(key::myUserID).empty(); }, 5));
  // The name is percent-encoded as UTF-8 bytes: ş is the two bytes C5 9F, a space becomes %20 and
  // & becomes %26. A bare & would end the username and start another parameter.
  EXPECT_EQ(linesWith(log, "saveName&username=Ay%C5%9Fe%20%26%20Co&hash=***"), 1);
  // One line in all covers the three presses: the first, the immediate repeat, and the one made
  // after the text changed.
  EXPECT_EQ(linesWith(log, "saveName&"), 1);

  std::string userId = Prefs::GetString(key::myUserID), device = Prefs::GetString(key::phone_id);
  // User id 12 on device 345678 would give 12_345678. From now on the token is the hash of this
  // whole string, no longer of the device id alone.
  std::string registeredId = userId + "_" + device;
  EXPECT_EQ(Prefs::GetString(key::myRUserID), registeredId);
  EXPECT_EQ(Prefs::GetString(key::myUserNickName), "Ayşe & Co");
  EXPECT_EQ(Prefs::GetInt(key::alreadyRegisteredAsUser), 1);
  EXPECT_EQ(Prefs::GetString(key::currentHash), eng::md5Hex(registeredId));
  EXPECT_EQ(api->validLabel->text(), "SUCCEEDED!");
  EXPECT_EQ(status->text(), "           Registration Succeeded!           ");
  EXPECT_FALSE(registerScreenShown());

  // The login that follows sends the registered id, and the server takes the new token.
  ASSERT_TRUE(pump([&] { return probe->count("MuliplayerMenuIn") == 1; }, 3));
  EXPECT_EQ(linesWith(log, "openGame&phone_id=" + registeredId + "&hash=***"), 1);
  EXPECT_EQ(linesWith(log, "Server oyun açma isteği onaylandi."), 1);
  eng::Json info = ask("getMyInfo", {userId, device});
  EXPECT_EQ(info["status"].toInt(), 1) << info.dump();
  EXPECT_GE(info["position"].toInt(), 1);

  // The next entry logs the registered device in.
  log.clear();
  api->startFake();
  EXPECT_EQ(linesWith(log, "openGame&phone_id=" + registeredId + "&hash=***"), 1);
  // The probe keeps its count when the log is cleared, so the second opening of the menu makes 2,
  // while the log counts cover this entry alone.
  ASSERT_TRUE(pump([&] { return probe->count("MuliplayerMenuIn") == 2; }, 10));
  EXPECT_TRUE(log.contains("login done"));
  EXPECT_EQ(login->text(), " SUCCEDD!   ");
  EXPECT_TRUE(main->escCanClickable);
  EXPECT_EQ(linesWith(log, "getBoard&user_id=" + userId + "&page=1&hash=***"), 1);
  EXPECT_EQ(linesWith(log, "getMyInfo&user_id=" + userId + "&phone_id=" + device + "&hash=***"), 1);
  EXPECT_EQ(probe->count("serverErrorOccurredFirstIn"), 0);
}

// While "LOGGING IN" shows, a tap where the main menu's SETTINGS lies behind it reaches nothing.
TEST_F(IdentityTest, TheLoginScreenTakesTheTouchesWhileItShows) {
  load();
  enterFirstTime();
  ASSERT_TRUE(registerAs("Touchy"));
  ASSERT_TRUE(pump([&] { return probe->count("MuliplayerMenuIn") == 1; }, 5));
  main->MuliplayerMenuPanel->SetActive(false);  // back on the main menu
  api->startFake();
  ASSERT_TRUE(pump([&] { return api->LoggingScreenPanel->activeInHierarchy(); }, 10));
  run(0.3);
  // rfind from position 0 can match only at the very start, so this is a prefix test that allows
  // for whatever follows the words. It also proves that the login is still showing when the tap is
  // made.
  ASSERT_EQ(login->text().rfind("LOGGING IN", 0), 0u) << login->text();
  GameObject* settings = eng::GameObject::Find("settingsButton");
  ASSERT_TRUE(settings);
  const eng::Vector2 at = eng::controlRect(*settings).center();
  // Control positions have their origin at the screen's centre with y upward, while the pointer
  // counts from the top left with y downward. So (0, 0) becomes (640, 360), and (100, 50) becomes
  // (740, 310).
  const eng::Vector2 px{at.x + 640, 360 - at.y};
  engine->input().pointerDown(0, px);
  engine->input().pointerUp(0, px);
  run(0.2);
  EXPECT_FALSE(main->settingsOpenFlag);
}

TEST_F(IdentityTest, ARefusedNicknameCanBeTriedAgain) {
  load();
  enterFirstTime();
  // registerAs still expects the green button, so the refusal comes from the server and not from a
  // check of the field.
  EXPECT_FALSE(registerAs("SwiftOtter")) << "a house player has it";
  EXPECT_EQ(api->validLabel->text(), "ERROR");
  EXPECT_EQ(status->text(), "An error occurred. Please try again.");
  // With the permission back, the next press can send again, as the second name below does.
  EXPECT_TRUE(api->permissionFlag);
  EXPECT_EQ(Prefs::GetInt(key::alreadyRegisteredAsUser), 0);
  run(1);
  EXPECT_EQ(api->validLabel->text(), "ERROR") << "the checking animation stopped";
  // The name comes from the input itself, not its label, which shows markup escaped.
  EXPECT_TRUE(registerAs("[ff0000]Brand"));
  EXPECT_EQ(Prefs::GetString(key::myUserNickName), "[ff0000]Brand");
}

TEST_F(IdentityTest, EachMisbehaviourEndsTheEntryInTheServerErrorPanelOnce) {
  // The last two values are the bound for the wait and whether it depends on real replies. In the
  // last row the reply is due after 100 s but the bound is 95 s, so only the client's own time
  // limit can end that wait in time.
  const online_test::Misbehaving cases[] = {
      {"status 500", {.status500 = true}, 5, true},
      {"an empty body", {.emptyBody = true}, 5, true},
      {"invalid JSON", {.badJson = true}, 5, true},
      {"no reply past 30 s", {.delaySeconds = 100}, 95, false},
  };
  for (const online_test::Misbehaving& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case loads the scene anew, so a count of 1 below belongs to that case alone.
    load();
    misbehave(c.misbehaviour);
    api->startFake();
    ASSERT_TRUE(pump([&] { return probe->count("serverErrorOccurredFirstIn") > 0; }, c.bound, c.realReplies));
    // Runs on for 2 s after the first error so that a second report, say from a late reply, would
    // be counted.
    run(2, c.realReplies);
    EXPECT_EQ(probe->count("serverErrorOccurredFirstIn"), 1);
    EXPECT_FALSE(registerScreenShown());
    EXPECT_EQ(probe->count("MuliplayerMenuIn"), 0);
    auto* back = api->ConnectingToserverPanel->transform().Find("ConnectingBack")->gameObject().GetComponent<eng::UISprite>();
    // A transparent sprite could still catch touches, so the alpha and the hit test at the
    // screen's centre are checked separately.
    EXPECT_EQ(back->resolvedAlpha(), 0) << "not left over the menu";
    EXPECT_NE(engine->module<eng::UIModule>().hitTest({0, 0}), &back->gameObject()) << "nor over its touches";
    EXPECT_TRUE(main->escCanClickable) << "the back key works again";
    // Clears the fault before the next case loads its scene.
    misbehave({});
  }
}

TEST_F(IdentityTest, ANicknameSaveWithoutAUsableReplyReArmsTheButton) {
  // Here a reply can also parse and still be unusable: a user id sent as a string must be refused
  // just like broken JSON.
  const online_test::Misbehaving cases[] = {
      {"status 500", {.status500 = true}, 10, true},
      {"invalid JSON", {.badJson = true}, 10, true},
      {"a string for the user id", {.stringNumbers = true}, 10, true},
      {"no reply past 30 s", {.delaySeconds = 100}, 100, false},
  };
  for (const online_test::Misbehaving& c : cases) {
    SCOPED_TRACE(c.what);
    load();
    enterFirstTime();
    // The fault is set only now because the register screen itself needs a good reply to the entry
    // request.
    misbehave(c.misbehaviour);
    input->setValue("Patient");
    engine->step();
    api->tryRegisterUsername();
    ASSERT_TRUE(pump([&] { return api->permissionFlag; }, c.bound, c.realReplies));
    EXPECT_EQ(api->validLabel->text(), "ERROR");
    // A failed save must leave no half-made registration: neither the user id nor the registered
    // mark is stored.
    EXPECT_EQ(Prefs::GetString(key::myUserID), "");
    EXPECT_EQ(Prefs::GetInt(key::alreadyRegisteredAsUser), 0);
    misbehave({});
    // The same name goes out again, so the failed attempt must not have claimed it on the server.
    EXPECT_TRUE(registerAs("Patient")) << "the button works again";
  }
}

TEST_F(IdentityTest, OfflineTheEntryShowsTheConnectionErrorAndSendsNothing) {
  load(false);
  run(0.5, false);
  EXPECT_NE(Prefs::GetString(key::netStatus_), "NetVerified");
  eng::Log::Capture log;
  api->startFake();
  // Checked with no frame in between: the error is raised inside startFake itself.
  EXPECT_EQ(probe->count("firstconnectionErrorFirstIn"), 1);
  // Since no id or first-open mark is written, a later entry with a connection still starts as a
  // first one.
  EXPECT_FALSE(Prefs::HasKey(key::phone_id));
  EXPECT_FALSE(Prefs::HasKey(key::firstTimeOpen));
  EXPECT_EQ(linesWith(log, "GET "), 0);
}

TEST_F(IdentityTest, AReloadKeepsTheFirstClientAndItsStatus) {
  load();
  // The reloaded scene brings a client of its own; the frames that follow give it time to go
  // before the count.
  ASSERT_TRUE(engine->loadSceneNow("SoccerGame"));
  engine->step(3);
  int clients = 0;
  engine->visitAll(true, [&](GameObject& g) {
    clients += static_cast<int>(g.GetComponents<gs::ApiClass_>().size());
    return true;
  });
  EXPECT_EQ(clients, 1);
  EXPECT_EQ(gs::findOn<gs::ApiClass_>("Online Root"), api) << "the newcomer went, not the first";
  EXPECT_EQ(Prefs::GetString(key::netStatus_), "NetVerified") << "the newcomer's status writer never started";
  // It took the new scene's screens, so they open.
  ASSERT_TRUE(api->ConnectingToserverPanel && api->myNick && api->RematchRequestButton);
  // The screen must hang under the root panel that the same client now holds, so both references
  // were renewed together.
  EXPECT_EQ(api->ConnectingToserverPanel->transform().parent(), &api->OnlineRootPanel->transform());
  api->startFake();  // the survivor still works
  EXPECT_TRUE(api->ConnectingToserverPanel->activeInHierarchy());
  EXPECT_EQ(Prefs::GetInt(key::firstTimeOpen), 1);
}

TEST_F(IdentityTest, AfterAReloadTheSceneButtonsReachTheClientThatStayed) {
  load();
  ASSERT_TRUE(engine->loadSceneNow("SoccerGame"));
  engine->step(3);
  ASSERT_EQ(gs::findOn<gs::ApiClass_>("Online Root"), api);
  // No button of the new scene calls a client that went.
  int toClient = 0;
  engine->visitAll(true, [&](GameObject& g) {
    // Click, press and release bindings are all walked, as a button may reach the client through
    // any of the three.
    for (auto* b : g.GetComponents<eng::UIButton>())
      for (const eng::UIEvent* list : {&b->onClick, &b->onPress, &b->onRelease})
        for (const eng::UIEventBinding& e : list->bindings()) {
          EXPECT_TRUE(e.target) << g.name << " '" << e.method << "'";
          // The comparison adds 1 or 0. The total must end above 0, or the loop would have met no
          // button wired to the client.
          toClient += e.target.get() == api;
        }
    return true;
  });
  EXPECT_GT(toClient, 0);

  // The menu's ONLINE button starts the entry on the client that stayed.
  GameObject* online = GameObject::Find("onlineButton");
  ASSERT_NE(online, nullptr);
  eng::Log::Capture log;
  // The events go straight to the button's object without a hit test, so this checks its wiring
  // and not what lies over it.
  engine->dispatchPointerDown(*online, {});
  engine->dispatchPointerUp(*online, {});
  EXPECT_FALSE(log.contains("is none"));
  EXPECT_TRUE(api->ConnectingToserverPanel->activeInHierarchy());
  // The prefix leaves the id out, so any device id counts; exactly one line means that press and
  // release together start a single entry.
  EXPECT_EQ(linesWith(log, "openGame&phone_id="), 1);
}

TEST(NetStatusReporter, CopiesEveryReportedStatus) {
  eng::Engine engine;
  engine.createEmptyScene("Net", 0);
  Prefs::SetString(key::netStatus_, "NetVerified");  // left from an earlier run
  GameObject* g = GameObject::Create("Online Root");
  auto* verifier = g->AddComponent<eng::Reachability>();
  auto* reporter = g->AddComponent<gs::NetStatusReporter>();
  engine.step();
  EXPECT_EQ(Prefs::GetString(key::netStatus_), "Offline") << "no server address: offline";
  // NetVerified comes twice in a row to show that a repeated status is handled like a new one, and
  // Offline last to show that a verified state is given up again.
  for (eng::NetStatus s : {eng::NetStatus::Mismatch, eng::NetStatus::Error, eng::NetStatus::NetVerified,
                           eng::NetStatus::NetVerified, eng::NetStatus::Offline}) {
    verifier->setStatus(s);
    // No frame runs after setStatus, so the reporter must copy the value during that call.
    EXPECT_EQ(Prefs::GetString(key::netStatus_), eng::netStatusName(s));
    EXPECT_EQ(reporter->netStatus, eng::netStatusName(s));
    EXPECT_EQ(reporter->isNetVerified(), s == eng::NetStatus::NetVerified);
  }

  GameObject* alone = GameObject::Create("No Verifier");
  // A verified status is put back first, so the check after the step can tell that a reporter
  // without a verifier overwrites it instead of leaving it.
  Prefs::SetString(key::netStatus_, "NetVerified");
  alone->AddComponent<gs::NetStatusReporter>();
  eng::Log::Capture log;
  engine.step();
  EXPECT_EQ(Prefs::GetString(key::netStatus_), "");
  EXPECT_TRUE(log.contains("no reachability verifier"));
}

}  // namespace

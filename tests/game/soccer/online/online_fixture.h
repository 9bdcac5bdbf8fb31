// A headless engine that talks to the loopback game server, and a stand-in for the main
// script's online panels that counts how often each is opened.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "assets/scenes/scenes.h"
#include "engine/core/eng.h"
#include "engine/services/http.h"
#include "engine/ui/controls.h"
#include "engine/ui/widgets.h"
#include "game/core/prefs_keys.h"
#include "game/soccer/match/main_script.h"
#include "game/soccer/match/soccer_common.h"
#include "game/soccer/online/api_class.h"
#include "game/soccer/online/protocol.h"
#include "tools/gameserver/game_server.h"

namespace online_test {

// Answers the panel operations the client calls on "MainObj" by name.
class PanelProbe : public eng::Behaviour {
  ENG_COMPONENT(PanelProbe)
  static constexpr const char* kPanels[] = {"firstconnectionErrorFirstIn", "serverErrorOccurredFirstIn",
                                            "MuliplayerMenuIn"};
  static void registerMethods(eng::MethodTable& m) {
    m.method("firstconnectionErrorFirstIn", &PanelProbe::firstConnectionError)
        .method("serverErrorOccurredFirstIn", &PanelProbe::serverError)
        .method("MuliplayerMenuIn", &PanelProbe::lobby);
  }
  void firstConnectionError() { ++opened["firstconnectionErrorFirstIn"]; }
  void serverError() { ++opened["serverErrorOccurredFirstIn"]; }
  void lobby() { ++opened["MuliplayerMenuIn"]; }
  int count(const std::string& panel) const {
    auto it = opened.find(panel);
    return it == opened.end() ? 0 : it->second;
  }
  std::map<std::string, int> opened;
};

// One way for the server to misbehave, and how long (unscaled seconds) its error path may take;
// without realReplies nothing comes back, so frames need not wait for the network.
struct Misbehaving {
  const char* what;
  gameserver::Misbehaviour misbehaviour;
  double bound;
  bool realReplies;
};

class ServerTest : public ::testing::Test {
 protected:
  // Only a hung server takes this long (real seconds) over one reply.
  static constexpr double kReplyWaitSeconds = 30;

  void SetUp() override {
    gameserver::ServerOptions o;
    o.port = 0;
    o.db = ":memory:";
    o.control = true;        // the promotion tests change the offer while running
    o.minMatchSeconds = 0;   // headless matches end in less real time than a real one
    o.identityAttemptsAMinute = 1000;
    o.requestsASecond = 1000000;  // headless frames ask far faster than a player, all from one address
    server = std::make_unique<gameserver::GameServer>(o);
    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
  }
  void TearDown() override {
    engine.reset();
    server->stop();
  }

  // An engine whose server setting is the loopback server (or none).
  void makeEngine(bool withServer = true, uint64_t seed = 1234, bool devKeys = false) {
    engine.reset();
    eng::EngineConfig cfg;
    cfg.seed = seed;
    cfg.devKeys = devKeys;
    if (withServer) cfg.server = server->address();
    engine = std::make_unique<eng::Engine>(cfg);
    engine->module<eng::Http>().replyWaitSeconds = kReplyWaitSeconds;
  }
  void misbehave(const gameserver::Misbehaviour& m) { server->setMisbehaviour(m); }
  static int linesWith(const eng::Log::Capture& log, const std::string& text) {
    int n = 0;
    for (const eng::LogLine& l : log.lines()) n += l.text.find(text) != std::string::npos;
    return n;
  }

  // Frames run until done() holds or the unscaled seconds run out. With waitForReplies each
  // frame first waits for the replies under way, so every run sees the same frames however
  // loaded the machine; without, frames go on while the server holds a reply back.
  template <class F>
  bool pump(F&& done, double unscaledSeconds, bool waitForReplies = true) {
    eng::Http& http = engine->module<eng::Http>();
    http.replyWaitSeconds = waitForReplies ? kReplyWaitSeconds : 0;
    double end = eng::Time::unscaledTime() + unscaledSeconds;
    bool held = false;
    while (!(held = done()) && eng::Time::unscaledTime() < end) {
      engine->step();
      if (waitForReplies && http.replyWaitSeconds == 0) {
        ADD_FAILURE() << "the server did not answer within " << kReplyWaitSeconds << " s";
        return false;
      }
    }
    http.replyWaitSeconds = kReplyWaitSeconds;
    return held;
  }
  void run(double unscaledSeconds, bool waitForReplies = true) {
    pump([] { return false; }, unscaledSeconds, waitForReplies);
  }

  std::unique_ptr<gameserver::GameServer> server;
  std::unique_ptr<eng::Engine> engine;
};

// The soccer scene on an engine that talks to the loopback server (or to none), with the
// client, the main script, the panel probe on "MainObj" and the register screen's input.
class SoccerOnline : public ServerTest {
 protected:
  void load(bool withServer = true, bool devKeys = false) {
    makeEngine(withServer, 1234, devKeys);
    assets::registerScenes(engine->registry());
    eng::Prefs::SetInt("firstOpenforDailyRew", 1);
    ASSERT_TRUE(engine->loadSceneNow("SoccerGame"));
    engine->step(2);
    main = game::soccer::findMain();
    api = game::soccer::findOn<game::soccer::ApiClass_>("Online Root");
    ASSERT_TRUE(main && api && api->nicknameField);
    probe = eng::GameObject::Find(game::soccer::MainObjName)->AddComponent<PanelProbe>();
    input = api->nicknameField->gameObject().parentObject()->GetComponent<eng::UIInput>();
    ASSERT_NE(input, nullptr);
    if (withServer) {
      ASSERT_TRUE(pump([] { return eng::Prefs::GetString(key::netStatus_) == "NetVerified"; }, 5));
    }
  }
  // The text of the active label of that name.
  std::string textOf(const std::string& name) {
    eng::GameObject* g = eng::GameObject::Find(name);
    eng::UILabel* l = g ? g->GetComponent<eng::UILabel>() : nullptr;
    return l ? l->text() : "<missing " + name + ">";
  }
  // The reply of one request the test sends itself with the stored identity.
  eng::Json ask(std::string_view action, std::initializer_list<std::string_view> values) {
    auto r = eng::Http::Get(game::soccer::actionUrl(server->address(), action, values, eng::Prefs::GetString(key::currentHash)));
    EXPECT_TRUE(pump([&] { return r->isDone(); }, 5));
    return eng::Json::parse(r->text());
  }

  game::soccer::MainScript* main = nullptr;
  game::soccer::ApiClass_* api = nullptr;
  PanelProbe* probe = nullptr;
  eng::UIInput* input = nullptr;
};

}  // namespace online_test

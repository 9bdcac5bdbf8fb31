// What the match screen shows: the cameras keep the ball and the four players in the middle of
// the picture, in every preset and through the goals of a computer match, once a camera has
// turned to the side that kicks off (the low view turns round on the spot then, and cannot hold
// the pitch meanwhile); the high view holds both goals with the players large; the back buttons
// hide and show whole; the names' plates show only with a name; the goal banner is unstretched.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/media/camera.h"
#include "engine/ui/root.h"
#include "engine/ui/ui_module.h"
#include "engine/ui/widgets.h"
#include "tests/game/soccer/soccer_fixture.h"

namespace soccer_test {
namespace {

using eng::Vector3;

class SoccerCameras : public SoccerScene {
 public:  // for the tables' openings
  using SoccerScene::engine;
  using SoccerScene::main;
  using SoccerScene::runGame;
  using SoccerScene::startOnePlayer;
  using SoccerScene::startTwoPlayers;

 protected:
  static constexpr double kTurnSeconds = 2.5;  // game seconds a camera is given to turn round

  // The active camera's view of the ball and the players, as the worst share of the picture
  // from its centre (0.5 is the edge, 0.4 the middle 80%) over the frames looked at.
  struct Framing {
    float worstX = 0, worstY = 0;
    bool behind = false;
    int frames = 0;
  };
  eng::Camera* activeCamera() {
    for (const char* name : {game::soccer::CameraName, "InGameCamera", "SideCamera"})
      if (eng::GameObject* g = eng::GameObject::Find(name); g && g->activeInHierarchy())
        return g->GetComponentInChildren<eng::Camera>();
    return nullptr;
  }
  void look(Framing& f) {
    eng::Camera* cam = activeCamera();
    ASSERT_NE(cam, nullptr);
    std::vector<Vector3> points{eng::GameObject::Find(game::soccer::BallName)->transform().position()};
    for (const auto& p : game::soccer::Players) points.push_back(eng::GameObject::Find(p.name)->transform().position());
    for (Vector3 w : points) {
      Vector3 v = cam->WorldToViewportPoint(w);
      if (v.z <= 0) f.behind = true;
      f.worstX = std::max(f.worstX, std::fabs(v.x - 0.5f));
      f.worstY = std::max(f.worstY, std::fabs(v.y - 0.5f));
    }
    ++f.frames;
  }
};

TEST_F(SoccerCameras, EveryPresetKeepsTheBallAndThePlayersInTheMiddleOfThePicture) {
  for (int preset = 0; preset < 3; ++preset) {
    SCOPED_TRACE(testing::Message() << "camera " << preset);
    load();
    eng::Prefs::SetInt("currentCam_", preset);
    startCpuVsCpu();
    engine->step(2);
    main->CheckCam();
    Framing f;
    int attack = -1, goalsSeen = 0;
    double turnedAt = 0;
    runUntil(
        [&] {
          int now = main->blueAttacking ? 0 : main->redttacking ? 1 : 2;
          if (now != attack) turnedAt = eng::Time::time();
          attack = now;
          if (eng::Time::time() - turnedAt >= kTurnSeconds) {
            look(f);
            goalsSeen = main->blueTeamScore + main->redTeamScore;
          }
          return goalsSeen >= 3;
        },
        120);
    EXPECT_GE(goalsSeen, 3);
    EXPECT_GT(f.frames, 600);
    EXPECT_FALSE(f.behind);
    EXPECT_LE(f.worstX, 0.4f);
    EXPECT_LE(f.worstY, 0.4f);
  }
}

// The high view, settled on either side's kick-off: both goals show whole, and the players stand
// large enough to tell apart (their drawn size, the larger of width and height, on a 720-unit-high
// picture).
TEST_F(SoccerCameras, TheHighViewHoldsBothGoalsWholeAndShowsThePlayersLarge) {
  constexpr float kHalfW = eng::UIRoot::width / 2, kHalfH = eng::UIRoot::height / 2;
  constexpr float kLeastPlayerSize = 110;  // the earlier, farther lens drew them at about 100
  startCpuVsCpu();
  runGame(2);
  for (bool redKicksOff : {false, true}) {
    SCOPED_TRACE(redKicksOff ? "red kicks off" : "blue kicks off");
    main->blueAttacking = !redKicksOff;
    main->redttacking = redKicksOff;
    runGame(4);
    const auto& ui = engine->module<eng::UIModule>();
    for (const char* goal : {"Kale_Blue", "Kale_Red"}) {
      const std::optional<eng::Rect> r = ui.drawnRect(*eng::GameObject::Find(goal));
      ASSERT_TRUE(r.has_value()) << goal;
      EXPECT_TRUE(r->x >= -kHalfW && r->max().x <= kHalfW && r->y >= -kHalfH && r->max().y <= kHalfH)
          << goal << " [" << r->x << ".." << r->max().x << " x " << r->y << ".." << r->max().y << "] is cut by the edge";
    }
    float sizes = 0;
    for (const auto& p : game::soccer::Players) {
      const std::optional<eng::Rect> r = ui.drawnRect(*eng::GameObject::Find(p.name));
      ASSERT_TRUE(r.has_value()) << p.name;
      sizes += std::max(r->width, r->height);
    }
    EXPECT_GE(sizes / static_cast<float>(std::size(game::soccer::Players)), kLeastPlayerSize);
  }
}

// The widgets of the match screen that can be seen (alpha above 1%) whose object or parent has
// that name.
std::vector<eng::UIRoot::DrawItem> shownUnder(std::string_view name) {
  std::vector<eng::UIRoot::DrawItem> items, out;
  eng::GameObject::Find("UI Root")->GetComponent<eng::UIRoot>()->collectVisible(items);
  for (const auto& it : items) {
    eng::Transform& t = it.widget->transform();
    bool named = t.gameObject().name == name || (t.parent() && t.parent()->gameObject().name == name);
    if (named && it.alpha > 0.01f) out.push_back(it);
  }
  return out;
}

TEST_F(SoccerCameras, BackButtonsHideAndShowWithTheirPlatesAndCaptionsTogether) {
  startCpuVsCpu();
  runGame(2);
  for (const char* name : {"pauseButton", "camButton"}) {
    SCOPED_TRACE(name);
    main->backButtonOutFunction();
    runGame(0.5);
    EXPECT_TRUE(shownUnder(name).empty());  // no caption left on thin air
    main->backButtonInFunction();
    runGame(0.5);
    auto shown = shownUnder(name);
    ASSERT_EQ(shown.size(), 2u);  // the plate and its caption
    for (const auto& it : shown) EXPECT_GT(it.alpha, 0.8f) << it.widget->gameObject().name;
  }
}

// A name's plate shows while its name does and only then: the pause fades the names, and a
// two-player match has none, and neither leaves an empty box on the screen.
TEST_F(SoccerCameras, ANamePlateShowsOnlyWithItsName) {
  struct Moment {
    const char* what;
    std::function<void(SoccerCameras&)> open;
    bool names;
  };
  const Moment moments[] = {
      {"a one-player match", [](SoccerCameras& t) { t.startOnePlayer(); t.runGame(3); }, true},
      {"its pause", [](SoccerCameras& t) { t.startOnePlayer(); t.runGame(3); t.main->stopFunction(); t.engine->step(60); },
       false},
      {"its pause resumed", [](SoccerCameras& t) {
         t.startOnePlayer();
         t.runGame(3);
         t.main->stopFunction();
         t.engine->step(60);
         t.main->contiuneFunction();
         t.runGame(1);
       }, true},
      {"a two-player match", [](SoccerCameras& t) { t.startTwoPlayers(); t.runGame(3); }, false},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    load();
    m.open(*this);
    for (const char* name : {"playerinfo_Blue", "playerinfo_Red"}) {
      bool text = false, plate = false;
      for (const auto& it : shownUnder(name)) {
        if (auto* l = dynamic_cast<eng::UILabel*>(it.widget)) text = !l->printedText().empty() && it.alpha > 0.5f;
        if (it.widget->gameObject().name == "NamePlate") plate = true;
      }
      EXPECT_EQ(text, m.names) << name;
      EXPECT_EQ(plate, text) << name << (text ? " has no plate" : " leaves an empty plate");
    }
  }
}

TEST_F(SoccerCameras, TheGoalBannerPopsUpUnstretched) {
  startCpuVsCpu();
  runGame(3);
  putBall(InRedGoal);
  auto popped = [] {
    eng::GameObject* g = eng::GameObject::Find("goalSprite");
    return g && shownUnder("goalSprite").size() == 2 &&
           std::fabs(g->transform().localScale().y - game::soccer::GoalBannerScale.y) < 1e-3f;
  };
  ASSERT_TRUE(runUntil(popped, 3));
  auto size = [](const eng::UIRoot::DrawItem& it) {
    return eng::Vector2{eng::Vector2::Distance(it.corners[0], it.corners[3]),
                        eng::Vector2::Distance(it.corners[0], it.corners[1])};
  };
  for (const auto& it : shownUnder("goalSprite")) {
    eng::Vector2 s = size(it);
    if (it.widget->gameObject().name == "goalSprite") {
      EXPECT_NEAR(s.x, 420, 2);
      EXPECT_NEAR(s.y, 120, 2);
    } else {  // the text: its box keeps the shape it was given
      eng::Rect r = it.widget->localRect();
      EXPECT_NEAR(s.x / s.y, r.width / r.height, 0.01f * r.width / r.height);
    }
  }
}

}  // namespace
}  // namespace soccer_test

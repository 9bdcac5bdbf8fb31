// Key bindings and pointers on 3D objects on a headless engine, with no window or renderer:
// the way scenes are built and played in tests and headless runs.
#include <gtest/gtest.h>

#include "engine/media/camera.h"
#include "engine/ui/key_binding.h"
#include "engine/ui/world_pointer.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace eng;
using uitest::Probe;
using uitest::Receiver;

namespace {

class BindingsTest : public uitest::UITest {
 protected:
  // The frame after each change puts a press and its release in separate frames, so the button
  // sees a normal press and click.
  void key(KeyCode k, bool down) {
    down ? engine->input().keyDown(k) : engine->input().keyUp(k);
    engine->step(1);
  }
};

TEST_F(BindingsTest, EachPlayersKeyClicksThatPlayersButtonWithoutAWindow) {
  // These are the keys a KeyBinding listens to for players 1 to 4, so the order has to match the
  // player numbers assigned in the loop.
  const KeyCode keys[] = {KeyCode::A, KeyCode::L, KeyCode::V, KeyCode::UpArrow};
  auto* r = make("Match")->AddComponent<Receiver>();
  for (int p = 0; p < 4; ++p) {
    UIButton* b = button("Button_" + std::to_string(p + 1), {-450.0f + 300 * p, -250});
    b->onClick.add(r, "setPage", std::to_string(p + 1));
    b->gameObject().AddComponent<KeyBinding>()->player = p + 1;
  }
  engine->step(1);
  for (int p = 0; p < 4; ++p) {
    SCOPED_TRACE(p + 1);
    key(keys[p], true);
    key(keys[p], false);
    // The calls add up over the players. A key that also clicked another player's button would
    // push the count past p + 1, and lastInt shows whose button it was.
    EXPECT_EQ(r->calls.size(), static_cast<size_t>(p + 1));
    EXPECT_EQ(r->lastInt, p + 1);
  }
}

// A key, a mouse click and a finger each tapped down and up between two frames: the control is
// pressed for one frame (a held control sees it) and clicked once; two taps click twice.
TEST_F(BindingsTest, ATapShorterThanAFrameIsOnePressThenOneRelease) {
  // With a window of 1280 by 720, pixel (640, 360) is its centre, which is where the button at (0,
  // 0) lies.
  engine->input().setScreenSize(1280, 720);
  auto* r = make("Match")->AddComponent<Receiver>();
  UIButton* b = button("Button_1", {0, 0});
  b->onClick.add(r, "ping");
  b->gameObject().AddComponent<KeyBinding>()->player = 1;
  auto* probe = b->gameObject().AddComponent<Probe>();
  engine->step(1);
  struct Way {
    const char* what;
    void (*tap)(InputState&);
  };
  // The mouse is pointer 0 and the finger pointer 3. None of the lambdas captures anything, which
  // is what lets them be stored as plain function pointers.
  const Way ways[] = {
      {"key", [](InputState& in) { in.keyDown(KeyCode::A), in.keyUp(KeyCode::A); }},
      {"mouse", [](InputState& in) { in.pointerDown(0, {640, 360}), in.pointerUp(0, {640, 360}); }},
      {"finger", [](InputState& in) { in.pointerDown(3, {640, 360}), in.pointerUp(3, {640, 360}); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.what);
    r->calls.clear();
    probe->downs = probe->ups = 0;
    w.tap(engine->input());
    engine->step(1);
    EXPECT_EQ(probe->downs, 1);
    EXPECT_EQ(probe->ups, 0);  // held through this frame
    engine->step(1);
    EXPECT_EQ(probe->ups, 1);
    EXPECT_EQ(r->calls.size(), 1u);
    // Four changes are now waiting, and a down and its up are not handed out in the same frame.
    // The taps therefore need four frames, and the five stepped below suffice. Downs go from 1 to
    // 3.
    w.tap(engine->input());
    w.tap(engine->input());
    engine->step(5);
    EXPECT_EQ(probe->downs, 3);
    EXPECT_EQ(r->calls.size(), 3u);
  }
}

TEST_F(BindingsTest, AKeyPressesNothingBelowANonInteractableGroup) {
  auto* r = make("Match")->AddComponent<Receiver>();
  GameObject* group = sprite("Group", {0, 0});
  auto* cg = group->AddComponent<CanvasGroup>();
  UIButton* b = button("Button_1", {0, -250}, {100, 100}, 0, group);
  b->onClick.add(r, "ping");
  b->gameObject().AddComponent<KeyBinding>()->player = 1;
  engine->step(1);
  // The button is a child of the group, so this flag must stop the key just as it stops a touch.
  cg->interactable = false;
  key(KeyCode::A, true);
  key(KeyCode::A, false);
  EXPECT_TRUE(r->calls.empty());
  cg->interactable = true;
  key(KeyCode::A, true);
  key(KeyCode::A, false);
  EXPECT_EQ(r->calls.size(), 1u);
}

TEST_F(BindingsTest, APressOnA3DObjectReachesItWithoutARenderer) {
  // The returned module is not used; the call is there so that the engine has it before the first
  // frame.
  engine->module<WorldPointers>();
  engine->input().setScreenSize(1280, 720);
  GameObject* cam = make("Main Camera");
  // The camera stands 5 units in front of the crate, which is at the origin, so the ray through
  // the window's centre meets the box.
  cam->transform().setPosition({0, 0, -5});
  cam->AddComponent<Camera>();
  GameObject* crate = make("Crate");
  crate->AddComponent<BoxCollider>();
  auto* probe = crate->AddComponent<Probe>();
  engine->step(1);
  engine->input().pointerDown(0, {640, 360});
  engine->step(1);
  engine->input().pointerUp(0, {640, 360});
  engine->step(1);
  EXPECT_EQ(probe->downs, 1);
  EXPECT_EQ(probe->ups, 1);
  EXPECT_TRUE(probe->lastInside);
  // A ray through the corner of the window passes the crate, so the count stays at 1.
  engine->input().pointerDown(0, {20, 20});  // beside it
  engine->step(1);
  EXPECT_EQ(probe->downs, 1);
}

}  // namespace

// Input read by game code: developer keys (pressed, held, released) act only when the engine
// runs with them; presses shorter than a frame are queued, so each one counts.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/eng.h"

using namespace eng;

namespace {

TEST(InputTest, DeveloperKeysActLikeKeyDownOnlyWhenSwitchedOn) {
  for (bool devKeys : {false, true}) {
    EngineConfig cfg;
    cfg.devKeys = devKeys;
    Engine engine(cfg);
    engine.createEmptyScene("Test");
    engine.input().keyDown(KeyCode::K);
    engine.step(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::K));
    EXPECT_EQ(Input::GetDevKeyDown(KeyCode::K), devKeys) << "devKeys " << devKeys;
    EXPECT_FALSE(Input::GetDevKeyDown(KeyCode::L));
    // Held on: no longer a fresh press, for either kind.
    engine.step(1);
    EXPECT_TRUE(Input::GetKey(KeyCode::K));
    EXPECT_EQ(Input::GetDevKey(KeyCode::K), devKeys);
    EXPECT_FALSE(Input::GetDevKey(KeyCode::L));
    EXPECT_FALSE(Input::GetDevKeyDown(KeyCode::K));
    engine.input().keyUp(KeyCode::K);
    engine.step(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::K));
    EXPECT_EQ(Input::GetDevKeyUp(KeyCode::K), devKeys);
    EXPECT_FALSE(Input::GetDevKey(KeyCode::K));
  }
}

// What one frame shows of a key or of the mouse: pressed, held, released.
struct Seen {
  bool down, held, up;
  bool operator==(const Seen&) const = default;
};
std::ostream& operator<<(std::ostream& o, const Seen& s) {
  return o << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}

TEST(InputTest, EventsQueuedInOneFrameAreSpreadSoEveryPressCounts) {
  const Seen press{true, true, false}, hold{false, true, false}, release{false, false, true}, idle{false, false, false};
  struct Case {
    const char* what;
    bool startHeld;
    std::vector<bool> queued;  // true a down, false an up, all between two frames
    std::vector<Seen> frames;
  };
  const Case cases[] = {
      {"a tap", false, {true, false}, {press, release, idle}},
      {"two taps", false, {true, false, true, false}, {press, release, press, release, idle}},
      {"let go and pressed again", true, {false, true}, {release, press, hold}},
      {"a plain press", false, {true}, {press, hold, hold}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (bool mouse : {false, true}) {
      SCOPED_TRACE(mouse ? "mouse" : "key");
      Engine engine;
      engine.createEmptyScene("Test");
      InputState& in = engine.input();
      auto queue = [&](bool down) {
        if (!mouse) down ? in.keyDown(KeyCode::Space) : in.keyUp(KeyCode::Space);
        else down ? in.pointerDown(0, {10, 10}) : in.pointerUp(0, {10, 10});
      };
      if (c.startHeld) {
        queue(true);
        engine.step(1);
      }
      for (bool down : c.queued) queue(down);
      for (size_t f = 0; f < c.frames.size(); ++f) {
        engine.step(1);
        Seen seen = mouse ? Seen{Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)}
                          : Seen{Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space),
                                 Input::GetKeyUp(KeyCode::Space)};
        EXPECT_EQ(seen, c.frames[f]) << "frame " << f;
      }
    }
  }
}

TEST(InputTest, AFingerTappedWithinAFrameBeginsThenEndsOnTheNext) {
  Engine engine;
  engine.createEmptyScene("Test");
  engine.input().pointerDown(1, {50, 50});
  engine.input().pointerMove(1, {60, 50});
  engine.input().pointerUp(1, {60, 50});
  engine.input().keyDown(KeyCode::A);  // another input goes on at once
  engine.step(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Began);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 60);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  engine.step(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, Touch::Phase::Ended);
  engine.step(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace

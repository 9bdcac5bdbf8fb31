// Input read by game code: developer keys (pressed, held, released) act only when the engine
// runs with them.
#include <gtest/gtest.h>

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

}  // namespace

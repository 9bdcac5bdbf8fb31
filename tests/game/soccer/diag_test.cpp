/*
 * Runs a match after cpuVsCpu() for 20 game seconds and prints a line every half second with two
 * players' pitch, position and leg contact, the ball's motion and the score. It asserts nothing,
 * so its result lies in the printed trace.
 */
#include <cstdio>
#include "tests/game/soccer/soccer_fixture.h"

namespace soccer_test {
TEST_F(SoccerScene, Diag) {
  starter().cpuVsCpu();
  for (int s = 0; s < 40; ++s) {
    runGame(0.5);
    auto& b = player("BluePlayer1");
    auto& r = player("RedPlayer2");
    std::printf("t=%.1f b1 pitch %.0f y %.2f z %.2f legs %d%d | r2 pitch %.0f y %.2f z %.2f | ball %.2f %.2f v %.1f %.1f score %d-%d\n",
                eng::Time::time(), b.pitch(), b.transform().position().y, b.transform().position().z,
                b.leftLegOnGround, b.rightLegOnGround, r.pitch(), r.transform().position().y, r.transform().position().z,
                ball().transform().position().y, ball().transform().position().z, ballBody().velocity().y,
                ballBody().velocity().z, main->blueTeamScore, main->redTeamScore);
  }
}
}  // namespace soccer_test

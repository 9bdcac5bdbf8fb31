/*
 * Plays one match in 1.4-second slices, at most 60 of them or 84 seconds, printing scores, round
 * and sumo positions after each; no value is checked here.
 */
#include <cstdio>
#include "tests/game/match/match_fixture.h"
#include "game/minigames/onebutton/sumo_controller.h"
namespace {
using namespace matchtest;
TEST_F(MatchTest, Debug) {
  auto& gc = start();
  for (int i = 0; i < 60; ++i) {
    runFor(1.4);
    std::printf("t=%.1f scores %d %d %d %d round %d over %d | ", gameTime(), gc.sumo1_Score, gc.sumo2_Score, gc.sumo3_Score, gc.sumo4_Score, gc.sumoRoundCount, gc.sumoGameOver);
    for (auto* p : gc.pawns(game::match::PawnFamily::Sumo)) {
      auto* s = static_cast<game::onebutton::SumoController*>(p);
      auto pos = s->transform().position();
      // X marks an inactive sumo; rotateAvailable splits active ones into S and C.
      std::printf("%s(%.1f,%.1f,%.1f)%s ", s->tankName.c_str(), pos.x, pos.y, pos.z, s->sumoActive ? (s->rotateAvailable ? "S" : "C") : "X");
    }
    std::printf("\n");
    if (gc.sumoGameOver) break;
  }
}
}

// The gates of the lap races and the truck lanes as a player sees them: every checkpoint and
// the finish line draws a gate that stands where its trigger is, spans the road from kerb to
// kerb (both ways across a corner's square) and rises above the vehicles.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/media/renderers.h"
#include "engine/physics/colliders.h"
#include "tests/game/match/match_fixture.h"

namespace {

using matchtest::HandOff;
using matchtest::MatchTest;

struct GateCase {
  const char* scene;
  int checkpoints;
};
constexpr GateCase kCases[] = {{"Racing", 6}, {"Trucks", 6}, {"MotoCross", 10}, {"MonsterTrucks", 8}};

constexpr float kTolerance = 1;     // world units

// The world box round everything the object and its children draw now.
std::optional<eng::Bounds> drawnBounds(const eng::GameObject& g) {
  std::optional<eng::Bounds> out;
  for (eng::Renderer* r : g.GetComponentsInChildren<eng::Renderer>()) {
    if (!r->isActiveAndEnabled()) continue;
    const eng::Bounds b = r->bounds();
    if (!out) {
      out = b;
    } else {
      out->Encapsulate(b.min());
      out->Encapsulate(b.max());
    }
  }
  return out;
}
constexpr float kAboveTheCars = 3;  // the posts' tops at least this high

TEST_F(MatchTest, EveryCheckpointAndTheLineDrawAGateAcrossTheRoadAtTheirTrigger) {
  for (const GateCase& c : kCases) {
    SCOPED_TRACE(c.scene);
    HandOff h = matchtest::withPlayers(4);
    h.gameType = c.scene;
    start(h);
    std::vector<std::string> gates{"FinishLine"};
    for (int k = 1; k <= c.checkpoints; ++k) gates.push_back("CheckPoint_" + std::to_string(k));
    for (const std::string& name : gates) {
      SCOPED_TRACE(name);
      eng::GameObject* g = eng::GameObject::Find(name);
      ASSERT_NE(g, nullptr);
      const auto* trigger = g->GetComponent<eng::BoxCollider>();
      ASSERT_NE(trigger, nullptr);
      const std::optional<eng::Bounds> drawn = drawnBounds(*g);
      ASSERT_TRUE(drawn.has_value()) << "draws nothing";
      const eng::Vector3 at = g->transform().position(), size = trigger->size;
      EXPECT_NEAR(drawn->center.x, at.x, kTolerance);
      EXPECT_NEAR(drawn->center.z, at.z, kTolerance);
      // Across the road is the trigger's long side; a corner's square is crossed both ways.
      const float across = std::max(size.x, size.z);
      if (size.x >= across - kTolerance) {
        EXPECT_GE(drawn->size().x, size.x - kTolerance);
      }
      if (size.z >= across - kTolerance) {
        EXPECT_GE(drawn->size().z, size.z - kTolerance);
      }
      EXPECT_GE(drawn->max().y, kAboveTheCars);
    }
  }
}

}  // namespace

// Every one-button and joystick match, its bots playing and its players' keys pressed at random,
// keeps each pawn in play inside its arena on every frame, over many seeds.
#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "assets/scenes/framing.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/key_binding.h"
#include "game/core/game_type.h"
#include "game/match/match_rules.h"
#include "game/minigames/common/pawn.h"
#include "tests/game/match/match_fixture.h"

namespace {

using eng::Vector3;
using GameType = ::GameType;

// The arena: the objects so named (their colliders, else what they draw), seen from above. A
// pawn's centre stays on it where walls or a rim hold it in; where leaving a volume takes a
// pawn out of play, some of its body stays in the volume while it is in play.
enum class Held : bool { Centre, Body };
struct ArenaRow {
  std::string_view scene;
  std::string_view arena;
  Held held;
};
constexpr ArenaRow kArenas[] = {
    {"Sumos", "ColSphere", Held::Body},         {"KnockOut", "ColSphere", Held::Body},
    {"Tanks", "TankMap_1/Pad", Held::Centre},   {"WarShips", "Shallows", Held::Centre},
    {"Combat", "DesertMapBorders1", Held::Centre}, {"PushCars", "Track/Ground", Held::Centre},
    {"Reflex", "Pond", Held::Centre},           {"Run", "Course", Held::Centre},
    {"Racing", "ColSphere", Held::Body},        {"Trucks", "ColSphere", Held::Body},
    {"MotoCross", "ColSphere", Held::Body},     {"Parking", "ColSphere", Held::Body},
    {"MonsterTrucks", "ColSphere", Held::Body}, {"Soccer", "Pitch", Held::Centre},
    {"Chicken", "ColSphere", Held::Body},       {"Basketball", "ColSphere", Held::Body},
    {"RunAway", "ColSphere", Held::Body},       {"Steal", "ColSphere", Held::Body},
    {"Street", "ColSphere", Held::Body},        {"Camping", "ColSphere", Held::Body},
    {"WreckedShip", "ColSphere", Held::Body},   {"Seed", "ColSphere", Held::Body},
};
// How far a body moves in the frame it takes to notice it left a volume.
constexpr float kFrameTravel = 1;
// Rows print as their scene's name.
void PrintTo(const ArenaRow& row, std::ostream* os) { *os << row.scene; }

constexpr uint64_t kSeeds = 4;
constexpr double kPlaySeconds = 15;

struct Box2 {
  float minX = 1e30f, maxX = -1e30f, minZ = 1e30f, maxZ = -1e30f;
  bool empty() const { return minX > maxX; }
  void add(Vector3 p) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minZ = std::min(minZ, p.z), maxZ = std::max(maxZ, p.z);
  }
  bool holds(Vector3 p) const { return p.x >= minX && p.x <= maxX && p.z >= minZ && p.z <= maxZ; }
  bool meets(const Box2& o, float slack) const {
    return o.minX <= maxX + slack && o.maxX >= minX - slack && o.minZ <= maxZ + slack && o.maxZ >= minZ - slack;
  }
};

// Adds a box or sphere collider's corners; false for other shapes.
bool addCollider(Box2& b, const eng::Collider& c) {
  Vector3 centre, h;
  if (auto* box = dynamic_cast<const eng::BoxCollider*>(&c)) {
    centre = box->center, h = box->size * 0.5f;
  } else if (auto* ball = dynamic_cast<const eng::SphereCollider*>(&c)) {
    centre = ball->center, h = Vector3::one() * ball->radius;
  } else {
    return false;
  }
  for (int i = 0; i < 8; ++i)
    b.add(c.transform().TransformPoint(centre + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
  return true;
}

// The arena of the row in the loaded scene.
Box2 arenaOf(const eng::Scene& scene, std::string_view pattern) {
  Box2 b;
  scene.visit(true, [&](const eng::GameObject& g) {
    if (!assets::framing::matches(pattern, g)) return true;
    if (auto* c = g.GetComponent<eng::Collider>(); c && addCollider(b, *c)) return true;
    for (const eng::Renderer* r : g.GetComponentsInChildren<eng::Renderer>()) {
      b.add(r->bounds().min());
      b.add(r->bounds().max());
    }
    return true;
  });
  return b;
}

// What the pawn's solid colliders cover.
Box2 bodyOf(const eng::GameObject& pawn) {
  Box2 b;
  for (const eng::Collider* c : pawn.GetComponentsInChildren<eng::Collider>())
    if (!c->isTrigger) addCollider(b, *c);
  if (b.empty()) b.add(pawn.transform().position());
  return b;
}

std::string show(Vector3 p) {
  std::ostringstream s;
  s << "(" << p.x << ", " << p.z << ")";
  return s.str();
}

// Each human seat's keys change at random times: a button held up to three seconds (long
// enough to cross the arena) and let go, a stick pushed one of eight ways or let go.
class RandomPlayers {
 public:
  RandomPlayers(uint64_t seed, int players, bool joystick) : rng_(seed), players_(players), joystick_(joystick) {}
  void press(eng::InputState& in, double now) {
    for (int seat = 1; seat <= players_; ++seat) {
      double& due = next_[static_cast<size_t>(seat - 1)];
      if (now < due) continue;
      const eng::PlayerKeys& k = eng::defaultKeys(seat);
      if (!joystick_) {
        const bool held = in.key(k.button);
        held ? in.keyUp(k.button) : in.keyDown(k.button);
        due = now + (held ? rng_.range(0.1f, 1.5f) : rng_.range(0.1f, kLongestHold));
      } else {
        for (eng::KeyCode d : {k.up, k.left, k.down, k.right}) rng_.value() < 0.4f ? in.keyDown(d) : in.keyUp(d);
        due = now + rng_.range(0.2f, kLongestHold);
      }
    }
  }

 private:
  static constexpr float kLongestHold = 3;
  eng::RandomSource rng_;
  int players_;
  bool joystick_;
  std::array<double, 4> next_{};
};

class ArenaBoundsTest : public matchtest::MatchTest, public ::testing::WithParamInterface<ArenaRow> {};

TEST_P(ArenaBoundsTest, NoPawnInPlayLeavesItsArena) {
  const ArenaRow& row = GetParam();
  const GameType type = *gameTypeFromName(row.scene);
  const game::match::GameRow& game = game::match::gameRow(type);
  for (int players : {1, 4})
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      SCOPED_TRACE(testing::Message() << players << " players, seed " << seed);
      boot(seed);
      applyMenuStartDefaults(engine->prefs(), "other", false);
      handOff({std::string(row.scene), players});
      ASSERT_TRUE(engine->loadSceneNow(std::string(row.scene)));
      const Box2 arena = arenaOf(*engine->activeScene(), row.arena);
      ASSERT_FALSE(arena.empty()) << "no arena " << row.arena;
      RandomPlayers humans(seed, players, game.joystick);
      int strays = 0;
      runUntil(
          [&] {
            humans.press(engine->input(), gameTime());
            game::match::GameController& gc = controller();
            if (!gc.GAMESTARTED_ || gc.*game.over) return false;
            for (game::minigames::Pawn* p : gc.pawns(game.family)) {
              if (!p || !p->gameObject().activeInHierarchy() || !p->isAlive()) continue;
              const Vector3 at = p->transform().position();
              const bool in = row.held == Held::Centre ? arena.holds(at) : arena.meets(bodyOf(p->gameObject()), kFrameTravel);
              if (in || strays++ > 0) continue;
              ADD_FAILURE() << p->gameObject().name << " at " << show(at) << " after " << gameTime()
                            << " s, outside " << row.arena << " " << show({arena.minX, 0, arena.minZ}) << ".."
                            << show({arena.maxX, 0, arena.maxZ});
            }
            return false;
          },
          kPlaySeconds);
    }
}

INSTANTIATE_TEST_SUITE_P(Matches, ArenaBoundsTest, ::testing::ValuesIn(kArenas),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace

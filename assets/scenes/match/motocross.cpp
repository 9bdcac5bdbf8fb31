// "MotoCross": four laps of a dirt ring on motorbikes, ten checkpoints a lap taken in order,
// then the chequered line; the clock decides a race nobody finishes.
#include "assets/scenes/kit/vehicles.h"
#include "assets/scenes/scenes.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/motocross_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::Vector3;
using game::joystick::MotoCrossController;
namespace v = vehicles;

constexpr v::Ring kRing = {{36, 20}, 9, Color::FromBytes(160, 110, 60), Color::FromBytes(110, 140, 60),
                           Color::FromBytes(60, 60, 70)};
// Counter-clockwise from the finish at the middle of the bottom straight.
const std::vector<v::RingGate> kTenGates = {{0.5f, -1}, {1, -1}, {1, 0},  {1, 1},  {0.33f, 1},
                                            {-0.33f, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {-0.5f, -1}};

game::joystick::CarPawn* addBike(eng::GameObject& g, game::match::GameController& gc, int seat) {
  auto* p = g.AddComponent<MotoCrossController>();
  game::match::PawnRef<MotoCrossController>* refs[] = {&gc.MotoCross_1C, &gc.MotoCross_2C, &gc.MotoCross_3C,
                                                      &gc.MotoCross_4C};
  *refs[seat - 1] = p;
  return p;
}

// Ruts and bumps across the dirt: only a look, the bikes ride over them.
void bumps() {
  const Vector3 mid = v::ringCorner(kRing, 1, 1);
  for (float x : {-0.75f, -0.2f, 0.25f, 0.75f})
    for (float z : {-1.0f, 1.0f})
      v::box("Bump", nullptr, {mid.x * x, 0.08f, mid.z * z}, {2.2f, 0.12f, kRing.width}, Color::FromBytes(120, 80, 45),
             v::BoxKind::Seen, -6);
  for (float z : {-0.45f, 0.45f})
    for (float x : {-1.0f, 1.0f})
      v::box("Bump", nullptr, {mid.x * x, 0.08f, mid.z * z}, {kRing.width, 0.12f, 2.2f}, Color::FromBytes(120, 80, 45),
             v::BoxKind::Seen, -6);
}
}  // namespace

// Steep over the ring, like Racing's: the far straight's bikes stay big enough to follow.
void buildMotoCross(eng::Scene&) {
  v::buildRingRace({v::Kind::Bike, kRing, kTenGates, "MotoCross_", "MotoCross_SoundSource", 42, 90,
                    "Ten checkpoints a lap!", {{0, 106, -52}, {0, 0, 8}, 37, 0, Color::FromBytes(150, 190, 230), {60, -30, 0}},
                    Color::FromBytes(130, 160, 75), &addBike});
  bumps();
}

}  // namespace assets

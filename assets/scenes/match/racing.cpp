// "Racing" and "Trucks": four laps of a ring course, six checkpoints taken in order and then
// the chequered line. Racing is raced in cars against the clock; Trucks in heavy trucks on a
// wider dirt ring without a clock: the first to four laps wins.
#include "assets/scenes/kit/vehicles.h"
#include "assets/scenes/scenes.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/racing_controller2.h"

namespace assets {

namespace {
using eng::Color;
using game::joystick::RacingController2;
namespace v = vehicles;

// Counter-clockwise from the finish: the corners and the middle of each side.
const std::vector<v::RingGate> kSixGates = {{1, -1}, {1, 0}, {1, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

game::joystick::CarPawn* addCar(eng::GameObject& g, game::match::GameController& gc, int seat) {
  auto* p = g.AddComponent<RacingController2>();
  game::match::PawnRef<RacingController2>* refs[] = {&gc.Race_1C, &gc.Race_2C, &gc.Race_3C, &gc.Race_4C};
  *refs[seat - 1] = p;
  return p;
}

v::RingRace race(v::Kind kind, v::Ring ring, float force, int clock, const char* tip, eng::Vector3 camera,
                 eng::Vector3 lookAt, float fov, Color ground, Color sky) {
  return {kind, ring, kSixGates, "Racing_", "Racing_SoundSource", force, clock, tip,
          {camera, lookAt, fov, 0, sky, {60, -30, 0}}, ground, &addCar};
}
}  // namespace

// Racing's camera stands steep over the ring, so a car on the far straight reads nearly as big
// as one on the near, with the ring between the four sticks and under the lap scores.
void buildRacing(eng::Scene&) {
  v::buildRingRace(race(v::Kind::Car,
                        {{40, 22}, 10.5f, Color::FromBytes(70, 72, 80), Color::FromBytes(70, 145, 60),
                         Color::FromBytes(235, 235, 240)},
                        44, 90, "Take the checkpoints in order!", {0, 118, -58}, {0, 0, 7.5f}, 37,
                        Color::FromBytes(95, 170, 80), Color::FromBytes(120, 180, 230)));
}

void buildTrucks(eng::Scene&) {
  v::buildRingRace(race(v::Kind::Truck,
                        {{44, 24}, 12.5f, Color::FromBytes(105, 80, 58), Color::FromBytes(125, 135, 70),
                         Color::FromBytes(80, 60, 45)},
                        40, 0, "Four laps - heavy trucks, wide turns!", {0, 130, -64}, {0, 0, 8}, 37,
                        Color::FromBytes(175, 140, 95), Color::FromBytes(235, 200, 150)));
}

}  // namespace assets

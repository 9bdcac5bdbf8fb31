// Parking on the real scene: a car stopped with its middle near the spot's scores whichever
// way it stands, as far off to its side and along its length one way as the other.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"
#include "game/minigames/joystick/racing_controller2.h"
#include "tests/game/match/match_fixture.h"

namespace {

using game::joystick::RacingController2;

struct Stop {
  float yaw;
  float side, along;  // how far off the spot's middle, in the car's own frame
};
void PrintTo(const Stop& s, std::ostream* os) { *os << s.yaw << " deg, " << s.side << " aside, " << s.along << " along"; }
constexpr Stop kStops[] = {
    {0, 0, 0},   {90, 0, 0},   {180, 0, 0},   {270, 0, 0},  {45, 0, 0},
    {0, 0.9f, 0}, {90, 0.9f, 0}, {270, -0.9f, 0}, {0, 0, 1.6f}, {90, 0, 1.6f}, {45, 0.5f, 0.5f},
};

class ParkingSpotTest : public matchtest::MatchTest, public ::testing::WithParamInterface<Stop> {};

TEST_P(ParkingSpotTest, ACarStoppedOnTheSpotScoresWhicheverWayItStands) {
  start({"Parking", 2});
  untilGo();
  runFor(1.5);  // the first spot is out
  auto& car = *static_cast<RacingController2*>(controller().pawns(game::match::PawnFamily::Race)[0]);
  const eng::Vector3 spot = car.parkHereObj->transform().position();
  const Stop& stop = GetParam();
  car.transform().setEulerAngles({0, stop.yaw, 0});
  const eng::Vector3 off = car.transform().right() * stop.side + car.transform().forward() * stop.along;
  car.transform().setPosition({spot.x + off.x, car.transform().position().y, spot.z + off.z});
  if (auto* body = car.GetComponent<eng::Rigidbody>()) {
    body->setVelocity({});
    body->setAngularVelocity({});
  }
  EXPECT_TRUE(runUntil([&] { return controller().racing1_Score == 1; }, 1));
}

INSTANTIATE_TEST_SUITE_P(Stops, ParkingSpotTest, ::testing::ValuesIn(kStops));

}  // namespace

// "Basketball": a court with a hoop in each player's colour along its far side and the balls
// spread over its near half. Players pick a ball up by running into it, dribble it to a hoop's
// key and shoot it in; each ball shot in a hoop's key is a point for that hoop's colour.
#include <array>

#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/on_foot.h"
#include "assets/scenes/scenes.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/basketball_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::Vector3;
using game::joystick::BasketballController;
namespace f = onfoot;

// ---- the court: the controller places the three-player hoops and players on this frame ----
constexpr float kCentreX = -56.73f;
constexpr float kNetLine = -60.7f, kNetDepth = -3.3f;  // a hoop's origin sits under the floor
constexpr float kStartLine = -77.1f;
constexpr float kHalfWidth = 29.5f;
constexpr float kNearSide = -96, kFarSide = -55;
constexpr float kWallHeight = 1.2f;
constexpr Color kWood = Color::FromBytes(206, 152, 92);
constexpr Color kLine = Color::FromBytes(250, 246, 235);

// Green, Blue, Red, Yellow from left to right, 15.5 apart; two players keep the middle pair.
constexpr float kSpacing = 15.5f;
constexpr float kHoopX[4] = {kCentreX - 0.5f * kSpacing, kCentreX + 0.5f * kSpacing, kCentreX - 1.5f * kSpacing,
                             kCentreX + 1.5f * kSpacing};
constexpr float kRimHeight = 5, kRimReach = 1.3f;  // in front of the board
constexpr Vector3 kKey{7, 3, 6};                     // the zone in front of each hoop

// ---- the balls ----
constexpr int kBalls = 8;
constexpr float kBallRadius = 0.6f;
constexpr float kShotMass = 0.25f;  // a shot of 125 lifts it at 10 units a second
constexpr Color kLeather = Color::FromBytes(232, 118, 40);

// ---- the players: as a normal bot's force, heavy enough to run at about 10 units a second ----
constexpr float kForce = 500, kMass = 10, kDrag = 5;
constexpr std::array<f::Seat, 4> kSeats = {{
    {{kHoopX[0], 0, kStartLine}, 0},
    {{kHoopX[1], 0, kStartLine}, 0},
    {{kHoopX[2], 0, kStartLine}, 0},
    {{kHoopX[3], 0, kStartLine}, 0},
}};

// ---- the match ----
constexpr int kClockSeconds = 90;
// From far off with a long lens: the far side shrinks little, so a player there stays as easy
// to follow as one near, and the court's near corners stay clear of the bottom sticks.
constexpr match::CameraSpec kView{
    .position = {kCentreX, 150, -230}, .lookAt = {kCentreX, 0, -70}, .fieldOfView = 16,
    .background = Color::FromBytes(40, 44, 60)};

game::joystick::RespawnPawn* addPlayer(eng::GameObject& g, game::match::GameController& gc, int seat) {
  auto* p = g.AddComponent<BasketballController>();
  game::match::PawnRef<BasketballController>* refs[] = {&gc.Basketball_1C, &gc.Basketball_2C, &gc.Basketball_3C,
                                                         &gc.Basketball_4C};
  *refs[seat - 1] = p;
  return p;
}

eng::GameObject* ballLook(const std::string& name, eng::Transform* parent, Vector3 at) {
  return match::shape(name, parent, eng::PrimitiveType::Sphere, Vector3::one() * (2 * kBallRadius), at, kLeather);
}

eng::GameObject* ball(const std::string& name, Vector3 at, float mass) {
  eng::GameObject* g = ballLook(name, nullptr, at);
  auto* body = g->AddComponent<eng::Rigidbody>();
  body->setMass(mass);
  body->setDrag(1);
  body->setAngularDrag(1);
  auto* sphere = g->AddComponent<eng::SphereCollider>();
  sphere->radius = kBallRadius;
  sphere->material().bounciness = 0.6f;
  return g;
}

void buildCourt() {
  const float depth = kFarSide - kNearSide, midZ = (kFarSide + kNearSide) / 2;
  match::pattern(*f::ground("Court", {kCentreX, 0, midZ}, {2 * kHalfWidth, depth}, kWood), "floorPlanks");
  // The hall's floor round the court, out to the edges of the view.
  match::pattern(*f::box("HallFloor", nullptr, {kCentreX, -0.6f, midZ}, {300, 1, 220}, Color::FromBytes(72, 76, 96),
                         f::BoxKind::Seen, f::kFloorOrder - 1),
                 "floorTiles");
  f::box("CentreLine", nullptr, {kCentreX, 0.02f, midZ}, {2 * kHalfWidth - 2, 0.04f, 0.35f}, kLine, f::BoxKind::Seen,
         f::kFloorOrder + 1);
  struct Side {
    Vector3 at, size;
  };
  const Side sides[] = {
      {{kCentreX, 0, kFarSide}, {2 * kHalfWidth + 1, kWallHeight, 1}},
      {{kCentreX, 0, kNearSide}, {2 * kHalfWidth + 1, kWallHeight, 1}},
      {{kCentreX - kHalfWidth, 0, midZ}, {1, kWallHeight, depth}},
      {{kCentreX + kHalfWidth, 0, midZ}, {1, kWallHeight, depth}},
  };
  for (const Side& s : sides)
    f::box("wallCollider_", nullptr, s.at + Vector3{0, kWallHeight / 2, 0}, s.size, Color::FromBytes(70, 60, 80),
           f::BoxKind::SeenSolid);
  f::box("ColSphere", nullptr, {kCentreX, 4, midZ}, {2 * kHalfWidth + 4, 10, depth + 4}, Color::white(),
         f::BoxKind::Trigger);
}

// "BasketNet_<Colour>": a pole, a board and a rim in the colour, the key in front of it with
// the zone "boatTrigger_<Colour>", the shot's release point at the rim and the bots' point.
f::CarrySeats buildHoops() {
  f::CarrySeats seats;
  for (size_t k = 0; k < 4; ++k) {
    const std::string colour(colorName(static_cast<PlayerColor>(k)));
    const Color paint = match::seatColor(static_cast<int>(k) + 1);
    eng::GameObject* net = eng::GameObject::Create("BasketNet_" + colour);
    net->transform().setPosition({kHoopX[k], kNetDepth, kNetLine});
    eng::Transform* at = &net->transform();
    // Children in the hoop's own frame, its floor at y = -kNetDepth.
    const float floor = -kNetDepth;
    match::shape("Pole", at, eng::PrimitiveType::Cylinder, {0.4f, kRimHeight + 1.5f, 0.4f},
                 {0, floor + (kRimHeight + 1.5f) / 2, 0.8f}, Color::FromBytes(90, 90, 100));
    match::shape("Board", at, eng::PrimitiveType::Cube, {3.6f, 2.4f, 0.2f}, {0, floor + kRimHeight + 0.9f, 0.2f},
                 Color::white());
    match::shape("BoardFrame", at, eng::PrimitiveType::Cube, {1.4f, 1.0f, 0.22f}, {0, floor + kRimHeight + 0.5f, 0.15f},
                 paint);
    match::shape("Rim", at, eng::PrimitiveType::Cylinder, {1.5f, 0.12f, 1.5f}, {0, floor + kRimHeight, -kRimReach + 0.5f},
                 paint);
    const Vector3 key{0, floor, -kRimReach - kKey.z / 2};
    f::box("Key", at, key + Vector3{0, 0.02f, 0}, {kKey.x, 0.04f, kKey.z}, paint, f::BoxKind::Seen, f::kFloorOrder + 1);
    f::box("boatTrigger_" + colour, at, key + Vector3{0, kKey.y / 2, 0}, kKey, Color::white(), f::BoxKind::Trigger);
    eng::GameObject* point = eng::GameObject::Create("ScorePoint_" + colour, at);
    point->transform().setLocalPosition(key);
    seats.scorePoints[k] = point;
    eng::GameObject* release = eng::GameObject::Create("ReleaseAnimationPoint_" + colour, at);
    release->transform().setLocalPosition({0, floor + kRimHeight, -kRimReach + 0.5f});
    seats.releasePoints[k] = release;

    eng::GameObject* shot = ball("ShotBall_" + colour, {}, kShotMass);
    shot->SetActive(false);
    seats.templates[k] = shot;
  }
  return seats;
}

void buildBalls() {
  for (int i = 0; i < kBalls; ++i) {
    // Two staggered rows across the near half.
    const float x = kCentreX - 22 + 44.0f * static_cast<float>(i % 4) / 3 + (i < 4 ? 0 : 5);
    const float z = i < 4 ? -86.0f : -91.0f;
    eng::GameObject* g = ball("BasketballBalls_", {x, kBallRadius, z}, 0.6f);
    g->tag = "BasketballBalls_";
    g->AddComponent<BasketballController>()->isThisChicken = true;
  }
}
}  // namespace

void buildBasketball(eng::Scene&) {
  buildCourt();
  f::CarrySeats seats = buildHoops();
  buildBalls();

  f::FrameSpec spec;
  spec.camera = kView;
  spec.players = {"Basketball_", kSeats, kMass, kDrag, kForce, &addPlayer};
  spec.scores = game::match::ScoreLabels::Sumo;
  spec.tip = "Grab a ball and shoot it in a hoop!";
  spec.scoredText = "scores a basket";
  spec.clockSeconds = kClockSeconds;
  spec.podium = {kCentreX, 0, -78};
  f::Frame frame = f::buildFrame(spec);
  seats.indicators = f::carryIcons(frame, "BALL!");
  std::array<eng::GameObject*, 4> keys{}, players{};
  for (size_t k = 0; k < 4; ++k) {
    auto* p = static_cast<BasketballController*>(frame.pawns[k]);
    p->releaseAnimatonPoint = f::wireCarry(*p, seats, *ballLook("CarriedBall", &p->transform(), {0, 2.0f, 1.1f}));
    p->basketballerShootSound = eng::AudioClip::named("basketballerShootSound");
    p->basketScoreSumo = eng::AudioClip::named("scoreSumoSound");
    p->basketballerGrabBallSound = eng::AudioClip::named("basketballerGrabBallSound");
    keys[k] = eng::GameObject::Find("boatTrigger_" + std::string(colorName(static_cast<PlayerColor>(k))));
    players[k] = &p->gameObject();
  }
  // Seat k: its joystick, its score panel, its hoop's zone (whose parent is the hoop) and its player.
  f::setControls(frame, frame.scorePanels, {keys, players});
}

}  // namespace assets

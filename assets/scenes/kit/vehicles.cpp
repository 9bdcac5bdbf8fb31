/*
 * Builds complete race scenes for four seats out of boxes, cylinders and pawns. buildRingRace is
 * the top of the path: it makes the scene object, lays the world, the ring and the gates, turns
 * them into a SceneSpec with the grid and the bots' targets, and hands that to buildScene. There a
 * seat goes through buildVehicle, the spec's addPawn and wireCar, in that order, since the wiring
 * looks up parts the earlier steps created. The controller is shared by all steps, and the HUD,
 * joysticks and panels are attached to it once the pawns exist. The sizes in kLooks feed the
 * models, the colliders, the discs and the grid spacing alike.
 */
#include "assets/scenes/kit/vehicles.h"

#include <cmath>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/character_shapes.h"
#include "assets/scenes/kit/joystick.h"
#include "assets/scenes/kit/match.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/camera.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/match/scene_behaviours.h"
#include "game/minigames/joystick/car_pawn.h"
#include "game/minigames/joystick/monster_truck_controller.h"

namespace assets::vehicles {

using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;

namespace {

constexpr Color kTyre = Color::FromBytes(30, 30, 34);
constexpr Color kGlass = Color::FromBytes(170, 215, 240);
constexpr Color kKerbRed = Color::FromBytes(210, 40, 40);
constexpr Color kKerbWhite = Color::FromBytes(240, 240, 240);
// Width of a kerb strip. The kerbs lie outside the road's own width, so the island shrinks by it
// and the gates widen by it; change it here and those follow.
constexpr float kKerb = 0.8f;

// One vehicle's look: chassis, cabin and wheels in its own units, and where the driver sits.
struct Look {
  Vector3 body, bodyAt;     // collider and chassis
  Vector3 cabin, cabinAt;
  float wheel, wheelWidth;  // diameter, width
  Vector3 wheelAt;          // the front right wheel; the others mirror it
  float mass, drag;
  Vector3 driverAt;
  float driverScale;
  float disc;  // the seat's disc under it, across, in lengths of the body
};
// Indexed by the value of Kind, so the rows must keep the order Car, Bike, Truck, MonsterTruck.
// The last two rows differ in drag (1.2 against 2.4) and in the disc (1.5 against 1.6).
constexpr Look kLooks[4] = {
    // car
    {{kCarWidth, 1.0f, kCarLength}, {0, 0.75f, 0}, {1.9f, 0.8f, 2.0f}, {0, 1.55f, -0.35f}, 1.1f, 0.45f,
     {1.25f, 0.55f, 1.35f}, 1, 1.4f, {0, 0.95f, -0.35f}, 1.5f, 1.5f},
    // bike: a big rider, so a bike reads nearly as well as a car
    {{kBikeWidth, 1.0f, kBikeLength}, {0, 0.8f, 0}, {0.5f, 0.5f, 1.2f}, {0, 1.25f, 0.4f}, 1.2f, 0.35f,
     {0, 0.6f, 1.15f}, 1, 1.3f, {0, 1.0f, -0.2f}, 1.9f, 1.8f},
    // monster truck: tall wheels, the body high up
    {{kTruckWidth, 1.4f, kTruckLength}, {0, 2.0f, 0}, {2.8f, 1.0f, 2.4f}, {0, 3.1f, -0.6f}, 2.0f, 0.9f,
     {1.85f, 1.0f, 1.8f}, 1.6f, 1.2f, {0, 2.6f, -0.6f}, 1.6f, 1.5f},
    // the monster truck turns quicker: its lanes zigzag; seen straight down from high up, its
    // disc is what reads
    {{kTruckWidth, 1.4f, kTruckLength}, {0, 2.0f, 0}, {2.8f, 1.0f, 2.4f}, {0, 3.1f, -0.6f}, 2.0f, 0.9f,
     {1.85f, 1.0f, 1.8f}, 1.6f, 2.4f, {0, 2.6f, -0.6f}, 1.6f, 1.6f},
};

const Look& lookOf(Kind k) { return kLooks[static_cast<size_t>(k)]; }

constexpr Puff kWheelDust = {6, 1, 0.5f, 0.6f, Color::FromBytes(190, 175, 150, 140)};
constexpr Puff kSmoke = {20, 2, 0.9f, 0.9f, Color::FromBytes(90, 90, 90, 170)};

// Mirrors the front right wheel by the signs in sx and sz: 0 is front right, 1 front left, 2 back
// right and 3 back left. A bike takes 0 and 2, so its generated names are Wheel_0 and Wheel_2.
// When names is given it is indexed the same way and needs an entry for each wheel built.
void addWheels(eng::Transform& model, const Look& l, bool bike, const char* const* names) {
  const float sx[4] = {1, -1, 1, -1}, sz[4] = {1, 1, -1, -1};
  const int count = bike ? 2 : 4;
  for (int i = 0; i < count; ++i) {
    const int w = bike ? i * 2 : i;  // a bike has its front and back wheel on the midline
    const Vector3 at{l.wheelAt.x * sx[w], l.wheelAt.y, l.wheelAt.z * sz[w]};
    const std::string name = names ? names[w] : "Wheel_" + std::to_string(w);
    // The quarter turn about z lays the cylinder's axis along x, the axle. The name is held in a
    // local string because the part takes a bare character pointer.
    eng::GameObject* wheel =
        addPart(model, {name.c_str(), PrimitiveType::Cylinder, {l.wheel, l.wheelWidth, l.wheel}, at, {0, 0, 90}, kTyre});
    // Slightly longer than the tyre is wide, so its ends stand out of the tyre instead of being
    // buried in it: 0.45 becomes about 0.47 on a car.
    addPart(wheel->transform(), {"Hub", PrimitiveType::Cylinder, {l.wheel * 0.5f, l.wheelWidth * 1.05f, l.wheel * 0.5f},
                                 {}, {}, Color::FromBytes(200, 200, 200)});
  }
}

}  // namespace

// ---- the world ----

eng::Camera* buildWorld(game::match::GameController& gc, const match::CameraSpec& camera, eng::Vector2 groundSize,
                        Color ground) {
  eng::Camera* c = match::buildMatchCamera(gc, camera);
  c->farClipPlane = 2000;
  // One unit thick and centred at -0.5, so the top is at y = 0. The small heights of roads, kerbs
  // and gates are measured from there.
  eng::GameObject* floor = box("Ground", nullptr, {0, -0.5f, 0}, {groundSize.x, 1, groundSize.y}, ground,
                               BoxKind::SeenSolid, -10);
  floor->GetComponent<eng::BoxCollider>()->material().dynamicFriction = 0.2f;
  match::pattern(*floor, "floorStripes");
  return c;
}

void road(eng::Transform* parent, Vector3 a, Vector3 b, float width, Color surface, int order) {
  const Vector3 d = b - a;
  const float length = d.magnitude();
  // The angle from +z towards +x, as a yaw about y: a road along +x gets 90, one along +z gets 0.
  const float yaw = std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg;
  const Vector3 mid = (a + b) * 0.5f;
  // The strip runs half a width past a and b. Two roads meeting at a right angle therefore both
  // cover the corner square, and no notch is left at its outside.
  box("Road", parent, {mid.x, 0.02f, mid.z}, {width, 0.04f, length + width}, surface, BoxKind::Seen, order, yaw);
  // Red and white kerbs along both edges.
  const Vector3 side = Vector3{d.z, 0, -d.x}.normalized() * (width * 0.5f + kKerb * 0.5f);
  // Pieces of about 3 units, stretched to fill the length exactly: 40 units give 13 pieces of
  // about 3.08. The minimum of one also keeps the divisions below from dividing by zero on a very
  // short road.
  const int pieces = std::max(1, static_cast<int>(length / 3));
  for (int i = 0; i < pieces; ++i) {
    const float t = (i + 0.5f) / pieces;
    const Vector3 at = a + d * t;
    // The side vector is level and at right angles to the road, and its length reaches the middle
    // of a kerb: half the road plus half the kerb. The two signs place the pair on opposite edges.
    for (float s : {1.0f, -1.0f})
      box("Kerb", parent, {at.x + side.x * s, 0.05f, at.z + side.z * s}, {kKerb, 0.06f, length / pieces},
          i % 2 ? kKerbRed : kKerbWhite, BoxKind::Seen, order + 1, yaw);
  }
}

void chequer(eng::Transform* parent, Vector3 at, float width, float yaw, int order) {
  constexpr float kSquare = 1.0f;
  // Whole squares only, so a fraction of the width is dropped: 12.6 gives 12 squares, with centres
  // from -5.5 to 5.5. The squares are placed in the line's own frame, and the yaw on their parent
  // turns them together.
  const int n = std::max(2, static_cast<int>(width / kSquare));
  eng::GameObject* line = eng::GameObject::Create("ChequeredLine", parent);
  line->transform().setLocalPosition(at);
  line->transform().setLocalEulerAngles({0, yaw, 0});
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < n; ++i)
      box("Square", &line->transform(), {(i + 0.5f) * kSquare - n * kSquare * 0.5f, 0.07f, (row - 0.5f) * kSquare},
          {kSquare, 0.04f, kSquare}, (i + row) % 2 ? Color::black() : Color::white(), BoxKind::Seen, order);
}

void arena(Vector3 center, Vector3 size) { box("ColSphere", nullptr, center, size, {}, BoxKind::Trigger); }

// ---- the vehicles ----

eng::GameObject* buildModel(Kind kind, int seat, eng::Transform& under) {
  const Look& l = lookOf(kind);
  const Color paint = match::seatColor(seat);
  const bool truck = kind == Kind::MonsterTruck;
  eng::GameObject* m = eng::GameObject::Create(truck ? game::joystick::kTruckModel : "Car_", &under);
  eng::Transform& model = m->transform();
  addPart(model, {"Chassis", PrimitiveType::Cube, l.body, l.bodyAt, {}, paint});
  addPart(model, {"Cabin", PrimitiveType::Cube, l.cabin, l.cabinAt, {}, kind == Kind::Bike ? paint : kGlass});
  addPart(model, {"Nose", PrimitiveType::Cube, {l.body.x * 0.8f, 0.2f, 0.5f},
                  l.bodyAt + Vector3{0, l.body.y * 0.5f, l.body.z * 0.4f}, {}, Color::white()});
  // The plain truck takes the named wheels too, although its model is called "Car_" and it skips
  // the wreck set-up below.
  addWheels(model, l, kind == Kind::Bike, kind == Kind::Car || kind == Kind::Bike ? nullptr : game::joystick::kTruckWheels);
  if (truck) {
    // The wreck flies apart from these: their shapes wait switched off, and each piece gets
    // its body when it breaks away (a body riding along the whole race costs every step).
    auto keepStill = [](eng::GameObject& piece, Vector3 size) {
      auto* c = piece.AddComponent<eng::BoxCollider>();
      c->size = size;
      c->isTrigger = true;
      c->setEnabled(false);
    };
    // The hull's box is deeper than the chassis by half a wheel: 1.4 + 1.0 = 2.4 high for the
    // monster truck.
    keepStill(*m, {l.body.x, l.body.y + l.wheel * 0.5f, l.body.z});
    // Finds the wheels by the names addWheels has just given them, so this has to come after that
    // call and use the same list. A name that is not found is passed over.
    for (const char* w : game::joystick::kTruckWheels)
      if (eng::Transform* wheel = model.Find(w)) keepStill(wheel->gameObject(), {l.wheelWidth, l.wheel, l.wheel});
    // Parented beside the model and not inside it, so moving or hiding the model does not carry
    // the shadow along.
    eng::GameObject* shadow = eng::GameObject::Create("shadow_", &under);
    shadow->transform().setLocalPosition(game::joystick::kTruckShadowRest);
    addPart(shadow->transform(), {"Shade", PrimitiveType::Cube, {l.body.x + 0.6f, 0.02f, l.body.z + 0.6f},
                                  {0, -0.5f, 0}, {}, {0, 0, 0, 0.35f}});
  } else {
    const char* dust = kind == Kind::Bike ? "MotoCrossWheelParticle" : "Racing_WheelParticle";  // a lap truck races
    // Dust from the back wheels; the blink of a lap leaves it be.
    for (float x : {l.wheelAt.x, -l.wheelAt.x}) puff(dust, model, {x, 0.2f, -l.wheelAt.z}, kWheelDust);
  }
  return m;
}

eng::GameObject* buildDriver(Kind kind, int seat, eng::Transform& under) {
  const Look& l = lookOf(kind);
  // "SumoGuy" straight under the pawn (the bike's rider under "Moto_<Colour>").
  eng::Transform* seatOf = &under;
  if (kind == Kind::Bike) {
    // The seat must have a colour, because the lookup is dereferenced unchecked. The holder stays
    // at the vehicle's origin, so driverAt means the same place for a rider as for a driver.
    eng::GameObject* moto = eng::GameObject::Create("Moto_" + std::string(colorName(*colorOfSeat(seat))), seatOf);
    seatOf = &moto->transform();
  }
  eng::GameObject* driver = buildCharacter(seatOf, seat, l.driverScale);
  if (kind == Kind::Bike) driver->name = "SumoMotoCrossPlayer";
  driver->transform().setLocalPosition(l.driverAt);
  match::addCharacterAnimator(*driver);
  return driver;
}

// Makes everything on the vehicle except its pawn. The wiring later searches the finished object
// for the driver's animator and the box collider, so both must be in place when this returns.
Vehicle buildVehicle(Kind kind, const std::string& name, int seat, Vector3 at, float yaw, Vector3 nameShift) {
  const Look& l = lookOf(kind);
  Vehicle v;
  v.disc = l.disc;
  v.object = eng::GameObject::Create(name);
  eng::GameObject& g = *v.object;
  g.transform().setPosition(at);
  g.transform().setEulerAngles({0, yaw, 0});
  v.body = g.AddComponent<eng::Rigidbody>();
  v.body->setMass(l.mass);
  v.body->setDrag(l.drag);
  v.body->setAngularDrag(5);
  // Collisions can push the body along but not tip or spin it.
  v.body->setFreezeRotation(true);
  v.body->setCollisionDetectionMode(eng::CollisionDetectionMode::Continuous);
  auto* collider = g.AddComponent<eng::BoxCollider>();
  collider->size = l.body;
  collider->center = l.bodyAt;
  collider->material().dynamicFriction = 0.1f;
  collider->material().bounciness = 0.2f;
  // The loop starts with the scene but at volume 0, so the engine is heard once something raises
  // the volume, without a start of the clip at that moment.
  v.engine = g.AddComponent<eng::AudioSource>();
  v.engine->clip = eng::AudioClip::named("engineLoopSound");
  v.engine->loop = true;
  v.engine->volume = 0;
  v.engine->playOnAwake = true;

  v.model = buildModel(kind, seat, g.transform());
  buildDriver(kind, seat, g.transform());

  eng::GameObject* tag = eng::GameObject::Create("Floatag", &g.transform());
  // The height follows the driver: 0.95 + 2.6 = 3.55 for a car, 2.6 + 2.6 = 5.2 for a truck. The
  // shift is in world axes, so it does not turn with the vehicle.
  tag->AddComponent<eng::FloatingTextFollower>()->worldOffset = nameShift + Vector3{0, l.driverAt.y + 2.6f, 0};
  return v;
}

// Call once per pawn, after buildVehicle. The crash sounds and the targets are appended, so a
// second call would double them, while the checkpoint flags are replaced.
void wireCar(game::joystick::CarPawn& pawn, const Vehicle& v, game::match::GameController& gc, int seat,
             size_t checkpoints, const std::vector<eng::GameObject*>& targets, float humanForce) {
  pawn.GM = &gc;
  pawn.tankName = v.object->name;
  pawn.thisPlayerColor = std::string(colorName(*colorOfSeat(seat)));
  pawn.m_Rigidbody = v.body;
  pawn.st = v.engine;
  pawn.soccerPlayerForceFactor = humanForce;
  // The argument true includes inactive objects in the search, so the animator is found even while
  // the driver is switched off.
  pawn.a = v.object->GetComponentInChildren<eng::Animator>(true);  // the driver's
  pawn.scoreSumoSound = eng::AudioClip::named("scoreSumoSound");
  pawn.hitHurtSound = eng::AudioClip::named("hitHurtSound");
  pawn.sumoWalkSound = eng::AudioClip::named("sumoWalkSound");
  for (const char* c : {"carCrashSound1", "carCrashSound2", "carCrashSound3", "carCrashSound4"})
    pawn.carCrashSounds.push_back(eng::AudioClip::named(c));
  pawn.checkPoints.assign(checkpoints, false);
  for (eng::GameObject* t : targets) pawn.checkpointObjList.emplace_back(t);

  // A disc in the seat's colour under a vehicle still in play, smoke once it is out.
  const float across = v.body ? v.object->GetComponent<eng::BoxCollider>()->size.z * v.disc : 3;
  const Color seatColour = match::seatColor(seat);
  // As wide as the body's length times the look's factor, 4.4 * 1.5 = 6.6 for a car, or 3 when the
  // vehicle has no body. It is almost flat, half transparent and ordered just below the default,
  // so it reads as a mark on the ground.
  pawn.arrowIndicatorObj = match::shape("ArrowIndicator", &v.object->transform(), PrimitiveType::Cylinder,
                                        {across, 0.04f, across}, {0, 0.05f, 0},
                                        {seatColour.r, seatColour.g, seatColour.b, 0.45f}, -1);
  eng::GameObject* smoke = puff("DeathParticle", v.object->transform(), {}, kSmoke);
  // Switched off at once so that no smoke shows at the start; the pawn keeps the reference for
  // turning it on.
  smoke->SetActive(false);
  pawn.deathParticleFX = smoke;
}

void soundSource(const char* name) {
  eng::GameObject* g = eng::GameObject::Create(name);
  g->AddComponent<eng::AudioSource>()->playOnAwake = false;
}

// ---- a ring course ----

Vector3 ringCorner(const Ring& r, float sx, float sz) {
  // The midline lies half a road inside the fence. With half-extents of 60 by 40 and a road 14
  // wide, the corner is at x = 53, z = 33; the y of the 2D extents becomes z.
  const float h = r.width * 0.5f;
  return {sx * (r.outerHalf.x - h), 0, sz * (r.outerHalf.y - h)};
}

void buildRing(const Ring& r) {
  eng::GameObject* course = eng::GameObject::Create("Course");
  eng::Transform* c = &course->transform();
  // In order round the ring, so that neighbours in the array share a side and the modulo below
  // closes the last road back to the first corner.
  const Vector3 corners[4] = {ringCorner(r, -1, -1), ringCorner(r, 1, -1), ringCorner(r, 1, 1), ringCorner(r, -1, 1)};
  for (int i = 0; i < 4; ++i) road(c, corners[i], corners[(i + 1) % 4], r.width, r.surface, -8);
  // The island keeps the cars on the road; the fence keeps them on the course.
  const eng::Vector2 in{r.outerHalf.x - r.width, r.outerHalf.y - r.width};
  // Smaller than the hole in the road by one kerb on each side, so the inner kerbs stay in view.
  // With the 60 by 40 ring above, the hole is 92 long and the island 90.4. Its top is at 1.2.
  match::pattern(*box("collider_", c, {0, 0.6f, 0}, {2 * in.x - 2 * kKerb, 1.2f, 2 * in.y - 2 * kKerb}, r.island,
                      BoxKind::SeenSolid, -9),
                 "floorStripes");
  constexpr float kFence = 1.2f, kFenceHeight = 1.6f;
  // Middle lines of the fence walls, whose inner faces lie exactly on outerHalf. The two walls
  // along x are lengthened by a wall's thickness and the two along z reach into them, so the
  // corners have no gap.
  const float ox = r.outerHalf.x + kFence * 0.5f, oz = r.outerHalf.y + kFence * 0.5f;
  box("collider_", c, {0, kFenceHeight * 0.5f, -oz}, {2 * ox + kFence, kFenceHeight, kFence}, r.fence, BoxKind::SeenSolid, -7);
  box("collider_", c, {0, kFenceHeight * 0.5f, oz}, {2 * ox + kFence, kFenceHeight, kFence}, r.fence, BoxKind::SeenSolid, -7);
  box("collider_", c, {-ox, kFenceHeight * 0.5f, 0}, {kFence, kFenceHeight, 2 * oz}, r.fence, BoxKind::SeenSolid, -7);
  box("collider_", c, {ox, kFenceHeight * 0.5f, 0}, {kFence, kFenceHeight, 2 * oz}, r.fence, BoxKind::SeenSolid, -7);
  // Reaches 10 units past the ring's half-extents on all sides, and from y = -10 to 20.
  arena({0, 5, 0}, {2 * r.outerHalf.x + 20, 30, 2 * r.outerHalf.y + 20});
}

eng::GameObject* gate(const std::string& name, Vector3 at, const Ring& r, bool corner, bool alongZ) {
  const float across = r.width + 2 * kKerb;
  const Vector3 size = corner ? Vector3{across, 4, across} : alongZ ? Vector3{across, 4, 2} : Vector3{2, 4, across};
  // Raised by 2 so that the trigger, 4 high, stands on the ground. gateLook counts on this height
  // when it goes back down to the road.
  return box(name, nullptr, at + Vector3{0, 2, 0}, size, {}, BoxKind::Trigger);
}

void gateLook(eng::GameObject& gate, Vector3 from, Vector3 to, const GateLook& look) {
  // The trigger's middle stands 2 above the road; the look hangs under it in the road's frame.
  const Vector3 centre = gate.transform().position();
  // Only the position is taken off, not a rotation, so the gate's object must be unturned for
  // these to be its local points.
  const Vector3 a = from - centre, b = to - centre;
  const Vector3 d = b - a;
  const float span = d.magnitude();
  const float yaw = std::atan2(d.x, d.z) * eng::Mathf::Rad2Deg;
  const Vector3 mid = (a + b) * 0.5f;
  constexpr float kGround = -2, kPost = 0.7f, kBand = 1.4f, kBanner = 0.8f;
  eng::Transform* g = &gate.transform();
  // The band across the road, in the gate's colours.
  const int pieces = std::max(2, static_cast<int>(span / 1.6f));
  for (int i = 0; i < pieces; ++i) {
    // Colours alternate from look.a at the from end. A span of 15.6 is cut into 9 pieces of about
    // 1.73, so an odd count ends in look.a as well.
    const Vector3 at = a + d * ((i + 0.5f) / pieces);
    box("GateBand", g, {at.x, kGround + 0.09f, at.z}, {kBand, 0.04f, span / pieces}, i % 2 ? look.b : look.a,
        BoxKind::Seen, -4, yaw);
  }
  // A post at each kerb and the banner between their tops.
  for (const Vector3& end : {a, b})
    match::shape("GatePost", g, PrimitiveType::Cylinder, {kPost, look.height, kPost},
                 {end.x, kGround + look.height * 0.5f, end.z}, look.post);
  // The banner's top is level with the posts' tops: with posts of 3.6 its middle is at -2 + 3.6 -
  // 0.4 = 1.2 from the trigger's middle.
  box("GateBanner", g, {mid.x, kGround + look.height - kBanner * 0.5f, mid.z}, {0.3f, kBanner, span}, look.a,
      BoxKind::Seen, 0, yaw);
}

// ---- the frame of every vehicle scene ----

Scene buildScene(const match::SceneObject& so, const SceneSpec& spec) {
  Scene out;
  game::match::GameController& gc = *so.controller;
  out.gc = &gc;
  gc._321Mode = true;
  gc.isThisGameContainsTimeEnd = spec.clockSeconds > 0;
  // Without a clock the controller's gameTime is left as it was, and the HUD below is built
  // without one too.
  if (spec.clockSeconds > 0) gc.gameTime = spec.clockSeconds;
  soundSource(spec.soundObject);

  std::array<game::joystick::JoystickPawn*, 4> joystickPawns{};
  for (int seat = 1; seat <= 4; ++seat) {
    const size_t i = static_cast<size_t>(seat - 1);
    Vehicle v =
        buildVehicle(spec.kind, spec.prefix + std::to_string(seat), seat, spec.grid[i], spec.gridYaw, spec.nameShift[i]);
    // The pawn goes onto the finished vehicle and is wired straight after. addPawn must return a
    // pawn, since the result is dereferenced unchecked.
    game::joystick::CarPawn* pawn = spec.addPawn(*v.object, gc, seat);
    wireCar(*pawn, v, gc, seat, spec.checkpoints, spec.targets[i], spec.humanForce);
    out.vehicles[i] = v;
    out.pawns[i] = pawn;
    joystickPawns[i] = pawn;
    gc.startIndicators.emplace_back(match::buildStartIndicator(seat, spec.grid[i]));
  }
  // Scaled like the drivers of this kind of vehicle, so that the hats fit their heads.
  buildHatTemplates(nullptr, lookOf(spec.kind).driverScale);
  match::placePodium(spec.podium, 180, 3);

  out.ui = match::buildUIRoot();
  match::HudOptions hud;
  hud.scoreLabels = game::match::ScoreLabels::Racing;
  hud.tip = spec.tip;
  hud.scoredText = spec.scoredText;
  hud.clock = spec.clockSeconds > 0;
  match::buildHud(out.ui->transform(), gc, hud);
  // Needs the pawns of all four seats and the UI root, and its joysticks and captions are what the
  // control list below refers to.
  out.joysticks = buildJoystickControls(out.ui->transform(), gc, joystickPawns);
  match::buildEndPanel(out.ui->transform(), gc, *so.rewarded);
  match::buildPausePanels(out.ui->transform(), gc, *so.rewarded);

  // The seats' controls in the order the set-up hides them.
  gc.SumoObjects.assign(16, {});
  // The third seat, i = 2, fills entries 4, 5, 10 and 14. The indices are fixed places in the list
  // of 16, so a new kind of control cannot be slipped in between without moving the others.
  for (size_t i = 0; i < 4; ++i) {
    gc.SumoObjects[2 * i] = out.joysticks[i].joystick;
    const Vector3 slot = spec.grid[i];
    // One unit larger than the body both ways, 3.4 by 5.4 for a car, and turned with the grid so
    // that a rim shows round the parked vehicle.
    gc.SumoObjects[2 * i + 1] = box("GridSlot_" + std::to_string(i + 1), nullptr, {slot.x, 0.06f, slot.z},
                                    {lookOf(spec.kind).body.x + 1, 0.03f, lookOf(spec.kind).body.z + 1},
                                    match::seatColor(static_cast<int>(i) + 1), BoxKind::Seen, -6, spec.gridYaw);
    gc.SumoObjects[8 + i] = out.joysticks[i].caption;
    gc.SumoObjects[12 + i] = out.vehicles[i].object;
  }
  // A car the set-up takes off the grid takes its lap score with it.
  match::linkScorePanels(out.ui->transform(), {out.vehicles[0].object, out.vehicles[1].object, out.vehicles[2].object,
                                               out.vehicles[3].object});
  return out;
}

// ---- a lap race on a ring ----

Scene buildRingRace(const RingRace& race) {
  const match::SceneObject so = match::buildSceneObject();
  buildWorld(*so.controller, race.camera, {420, 320}, race.ground);
  buildRing(race.ring);
  const Ring& r = race.ring;
  const Vector3 mid = ringCorner(r, 1, 1);
  // Scales the positive corner of the midline, whose coordinates are also its half-extents. With a
  // corner at (53, 33), the gate {1, 0} lands at x = 53, z = 0 and the finish {0, -1} at x = 0, z
  // = -33.
  auto at = [&](RingGate g) { return Vector3{mid.x * g.fx, 0, mid.z * g.fz}; };
  const float across = r.width + 2 * kKerb;
  std::vector<eng::GameObject*> targets;
  for (size_t k = 0; k < race.checkpoints.size(); ++k) {
    const RingGate g = race.checkpoints[k];
    // An exact comparison, so a gate on a straight or a corner must be given with exactly 1 or -1.
    // {1, 0.3} is on a side running along z, {0.3, 1} on an end running along x, and {1, 1} is
    // both, a corner.
    const bool side = std::fabs(g.fx) == 1, end = std::fabs(g.fz) == 1;
    const Vector3 c = at(g);
    eng::GameObject* trigger = gate("CheckPoint_" + std::to_string(k + 1), c, r, side && end, side && !end);
    // Drawn from kerb to kerb: across a straight, from the island's corner to the fence's at a corner.
    const float h = across * 0.5f;
    const float sx = g.fx < 0 ? -1.0f : 1.0f, sz = g.fz < 0 ? -1.0f : 1.0f;
    // Half the line the driver sees. The signs make a corner's diagonal point outward, so c - half
    // is the island's side and c + half the fence's in all four quadrants.
    const Vector3 half = side && end ? Vector3{sx * h, 0, sz * h} : side ? Vector3{h, 0, 0} : Vector3{0, 0, h};
    gateLook(*trigger, c - half, c + half, kCheckpointLook);
    targets.push_back(trigger);
  }
  const Vector3 finish = at({0, -1});
  eng::GameObject* line = gate("FinishLine", finish, r, false, false);
  gateLook(*line, finish - Vector3{0, 0, across * 0.5f}, finish + Vector3{0, 0, across * 0.5f}, kFinishLook);
  // Last in the list, after the checkpoints in driving order, so that a bot following it ends its
  // round at the line.
  targets.push_back(line);
  // Turned by 90 because the pattern runs along x by itself, while the road at the finish runs
  // along x and must be crossed along z.
  chequer(nullptr, finish, r.width, 90, -5);

  // The grid behind the line, two by two, noses along +x.
  const float gap = lookOf(race.kind).body.z + 2.2f;
  const float lane = r.width * 0.22f;
  SceneSpec spec;
  spec.kind = race.kind;
  spec.prefix = race.prefix;
  spec.soundObject = race.soundObject;
  // Seats 1 and 2 share the front row and 3 and 4 the back. The gap is a body plus 2.2, so cars
  // stand 6.6 and 13.2 behind the line, and on a road 14 wide they are 3.08 to either side of the
  // midline.
  spec.grid = {{{finish.x - gap, 0, finish.z + lane},
                {finish.x - gap, 0, finish.z - lane},
                {finish.x - 2 * gap, 0, finish.z + lane},
                {finish.x - 2 * gap, 0, finish.z - lane}}};
  spec.gridYaw = 90;
  // A car's name is wider than the gap to the one beside it: the front row's go ahead, the
  // back row's behind.
  const float shift = 1.7f * gap;
  spec.nameShift = {{{shift, 0, 0}, {shift, 0, 0}, {-shift, 0, 0}, {-shift, 0, 0}}};
  spec.humanForce = race.humanForce;
  spec.clockSeconds = race.clockSeconds;
  spec.tip = race.tip;
  spec.scoredText = "completed a lap";
  // Counts the checkpoints without the finish, so the flags are one fewer than the targets: 7
  // checkpoints give 7 flags and 8 targets.
  spec.checkpoints = race.checkpoints.size();
  spec.targets.fill(targets);
  // The middle of the ring at the height of the island's top, so the podium stands on the island
  // and not inside it.
  spec.podium = {0, 1.2f, 0};
  spec.addPawn = race.addPawn;
  return buildScene(so, spec);
}

}  // namespace assets::vehicles

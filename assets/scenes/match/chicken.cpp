// "Chicken": a fenced yard on a lake with a boat at each corner in a player's colour. Players
// catch the chickens by running into them and carry them to a boat's landing pad; each chicken
// thrown into a boat is a point for that boat's colour. The chickens run from a chaser who
// comes close facing them, and the fence's inner strips turn them back into the yard.
#include <array>
#include <cmath>

#include "assets/scenes/kit/match.h"
#include "assets/scenes/kit/on_foot.h"
#include "assets/scenes/scenes.h"
#include "engine/core/active_link.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/physics/physics.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/chicken_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::Vector2;
using eng::Vector3;
using game::joystick::ChickenController;
namespace f = onfoot;

// ---- the yard: the controller's top-wall push follows the axis through (-57.11, 2, -89.03) ----
constexpr Vector3 kCentre{-57, 0, -89};
constexpr float kHalfWidth = 22, kHalfDepth = 14;
constexpr float kFenceHeight = 1.2f;
constexpr float kEdgeStrip = 2.5f;  // the inner strips where a chicken is turned back
// The landing pads lie against the near and far fences, off the corners where chased
// chickens end up.
constexpr Vector2 kPad{8, 5};
constexpr float kPadX = 10;
constexpr Color kGrass = Color::FromBytes(118, 178, 84);
constexpr Color kFence = Color::FromBytes(150, 105, 70);
constexpr Color kLake = Color::FromBytes(40, 118, 122);

// ---- the farm round the lake: land beyond a channel, a beach, jetties out to the boats ----
// The lake's open water, from the yard's centre: the near shore shows under the near boats.
constexpr float kLandInX = 31, kLandNear = 22, kLandFar = 25;
constexpr Vector2 kLand{200, 140};
constexpr float kLandTop = -0.2f;
constexpr float kBeachWidth = 2.2f;
constexpr float kJettyOnLand = 0.8f;  // how far the jetties reach onto the beach
constexpr Color kMeadow = Color::FromBytes(100, 152, 72), kSand = Color::FromBytes(206, 188, 138);
constexpr Color kPlank = Color::FromBytes(160, 120, 80);
struct Spot {
  float x, z, size;
};
// From the yard's centre: on the land at the sides and beyond, clear of the jetties.
constexpr Spot kTrees[] = {{-38, -10, 1.32f}, {-37, 21, 1.21f}, {38, -12, 1.21f}, {42, 3, 1.43f},
                           {37, 18, 1.1f},   {-24, 33, 1.32f}, {22, 31, 1.1f}, {2, 34, 1.21f}};
constexpr Spot kBushes[] = {{-34, -2, 1.05f}, {-33, 12, 0.84f}, {34, -4, 0.95f}, {35, 10, 1.05f}, {-14, 28, 0.95f},
                            {14, 28, 0.84f},  {-30, -21, 1.05f}, {31, -20, 0.95f}};
constexpr Spot kHayBales[] = {{-35, -1, 1}, {-35.5f, 1.6f, 1}, {26, 27, 1}, {36, -17, 1}};

// ---- the chickens ----
constexpr int kChickens = 8;
constexpr float kChickenForce = 55;  // a startled chicken's push
constexpr float kChickenMass = 1, kChickenDrag = 4;
// Boxes: they meet the boxes of the yard far cheaper than round shapes do.
constexpr Vector3 kChickenBox{0.8f, 1.0f, 1.0f};  // at the look's scale 1
constexpr float kThrownMass = 20;    // a throw of 2250 lifts it 2.25 units a second each way
constexpr float kThrowOffset = 0.85f;

// ---- the players ----
constexpr float kForce = 60, kMass = 1, kDrag = 6;  // about 10 units a second
constexpr std::array<f::Seat, 4> kSeats = {{
    {{kCentre.x - 9, 0, kCentre.z - 7}, 0},
    {{kCentre.x + 9, 0, kCentre.z - 7}, 0},
    {{kCentre.x - 9, 0, kCentre.z + 7}, 180},
    {{kCentre.x + 9, 0, kCentre.z + 7}, 180},
}};

// ---- the match ----
constexpr int kClockSeconds = 90;
constexpr match::CameraSpec kView{
    .position = {kCentre.x, 56.2f, kCentre.z - 34.2f}, .lookAt = {kCentre.x, 0, kCentre.z + 4.4f}, .fieldOfView = 50,
    .background = kLake};

// Each colour's side of the yard and the way its throw goes, from the thrown chicken's push.
struct Corner {
  float sx, sz;          // the pad's side on x and z
  float throwX, throwZ;  // signs of the throw
};
constexpr Corner kCorners[4] = {{-1, -1, -1, -1}, {1, -1, 1, 1}, {-1, 1, 1, 1}, {1, 1, 1, 1}};

// A chicken's look: a white body, a head with a comb and a beak; its animator bobs the body
// while it walks or runs, lowers the head to eat and turns it.
eng::GameObject* chickenLook(eng::Transform* parent, float scale) {
  eng::GameObject* model = eng::GameObject::Create("ChickenModel", parent);
  model->transform().setLocalScale(Vector3::one() * scale);
  match::shape("Body", &model->transform(), eng::PrimitiveType::Sphere, {0.9f, 0.8f, 1.1f}, {0, 0.55f, 0},
               Color::FromBytes(250, 248, 240));
  match::shape("Tail", &model->transform(), eng::PrimitiveType::Cube, {0.35f, 0.45f, 0.2f}, {0, 0.85f, -0.5f},
               Color::FromBytes(235, 232, 220));
  eng::GameObject* head = eng::GameObject::Create("Head", &model->transform());
  head->transform().setLocalPosition({0, 1.05f, 0.4f});
  match::shape("Skull", &head->transform(), eng::PrimitiveType::Sphere, {0.45f, 0.45f, 0.45f}, {},
               Color::FromBytes(250, 248, 240));
  match::shape("Comb", &head->transform(), eng::PrimitiveType::Cube, {0.1f, 0.22f, 0.3f}, {0, 0.27f, 0},
               Color::FromBytes(220, 40, 40));
  match::shape("Beak", &head->transform(), eng::PrimitiveType::Cube, {0.14f, 0.1f, 0.22f}, {0, -0.02f, 0.28f},
               Color::FromBytes(245, 170, 40));
  for (float x : {-0.18f, 0.18f})
    match::shape("Leg", &model->transform(), eng::PrimitiveType::Cube, {0.08f, 0.3f, 0.08f}, {x, 0.15f, 0},
                 Color::FromBytes(245, 170, 40));
  auto* a = model->AddComponent<eng::Animator>();
  a->poseDriver = [](eng::Animator& anim, float) {
    eng::Transform& body = anim.transform();
    eng::Transform* headOf = body.Find("Head");
    const float t = eng::Time::time();
    const bool run = anim.GetBool("Run"), walk = anim.GetBool("Walk");
    const float bob = run ? 0.12f * std::fabs(std::sin(t * 18)) : walk ? 0.06f * std::fabs(std::sin(t * 10)) : 0;
    body.setLocalPosition({0, bob, 0});
    if (!headOf) return;
    if (anim.GetBool("Eat")) headOf->setLocalEulerAngles({55 * std::fabs(std::sin(t * 4)), 0, 0});
    else if (anim.GetBool("Turn Head")) headOf->setLocalEulerAngles({0, 50 * std::sin(t * 3), 0});
    else headOf->setLocalEulerAngles({});
  };
  return model;
}

// An upright body in a box round a chicken's look at that scale.
eng::Rigidbody* chickenBody(eng::GameObject& g, float scale, float mass, float friction) {
  auto* body = g.AddComponent<eng::Rigidbody>();
  body->setMass(mass);
  body->setFreezeRotation(true);
  auto* box = g.AddComponent<eng::BoxCollider>();
  box->size = kChickenBox * scale;
  box->center = {0, kChickenBox.y * scale / 2, 0};
  box->material().dynamicFriction = friction;
  return body;
}

game::joystick::RespawnPawn* addCatcher(eng::GameObject& g, game::match::GameController& gc, int seat) {
  auto* p = g.AddComponent<ChickenController>();
  game::match::PawnRef<ChickenController>* refs[] = {&gc.Chicken_1C, &gc.Chicken_2C, &gc.Chicken_3C, &gc.Chicken_4C};
  *refs[seat - 1] = p;
  return p;
}

// A seen-only slab of land with its top at `centre`.
eng::GameObject* land(const char* name, Vector3 centre, Vector2 size, Color color, int order) {
  return match::shape(name, nullptr, eng::PrimitiveType::Cube, {size.x, 0.4f, size.y}, centre - Vector3{0, 0.2f, 0},
                      color, order);
}

// A jetty from a boat's stern to the shore, shown while its boat is. It hangs apart from the
// boat, which must stay clear of the HUD: the far shore lies under the tip.
void buildJetty(eng::GameObject& boat, const Corner& c) {
  const float from = kHalfDepth + 5, to = (c.sz < 0 ? kLandNear : kLandFar) + kJettyOnLand;
  eng::GameObject* jetty = land("Jetty", kCentre + Vector3{c.sx * kPadX, 0.05f, c.sz * (from + to) / 2},
                                {2.6f, to - from}, kPlank, f::kFloorOrder + 2);
  for (float z = from + 1; z < to; z += 2)
    match::shape("JettyPost", nullptr, eng::PrimitiveType::Cylinder, {0.35f, 0.5f, 0.35f},
                 kCentre + Vector3{c.sx * (kPadX + 1.4f), 0.2f, c.sz * z}, Color::FromBytes(110, 80, 55))
        ->transform()
        .SetParent(&jetty->transform(), true);
  boat.AddComponent<eng::ActiveLink>()->linked.emplace_back(jetty);
}

// The land round the lake in four slabs, its beach along the water, trees, bushes, hay and a
// barn on it.
void buildFarm() {
  const float outX = kLand.x / 2, outZ = kLand.y / 2;
  struct Slab {
    float x0, x1, z0, z1;
  };
  const Slab slabs[] = {{-outX, outX, kLandFar, outZ},
                        {-outX, outX, -outZ, -kLandNear},
                        {-outX, -kLandInX, -kLandNear, kLandFar},
                        {kLandInX, outX, -kLandNear, kLandFar}};
  for (const Slab& l : slabs) {
    const Vector3 at = kCentre + Vector3{(l.x0 + l.x1) / 2, kLandTop, (l.z0 + l.z1) / 2};
    land("Land", at, {l.x1 - l.x0, l.z1 - l.z0}, kMeadow, f::kFloorOrder);
  }
  // The beach: a frame of sand just inside the land's edge, drawn over it.
  const float bx = kLandInX + kBeachWidth / 2, midZ = (kLandFar - kLandNear) / 2;
  for (float z : {kLandFar + kBeachWidth / 2, -kLandNear - kBeachWidth / 2})
    land("Beach", kCentre + Vector3{0, kLandTop + 0.02f, z}, {2 * kLandInX + 2 * kBeachWidth, kBeachWidth}, kSand,
         f::kFloorOrder + 1);
  for (float side : {-1.0f, 1.0f})
    land("Beach", kCentre + Vector3{side * bx, kLandTop + 0.02f, midZ}, {kBeachWidth, kLandNear + kLandFar}, kSand,
         f::kFloorOrder + 1);
  for (const Spot& t : kTrees) match::tree(kCentre + Vector3{t.x, kLandTop, t.z}, t.size);
  for (const Spot& b : kBushes) match::bush(kCentre + Vector3{b.x, kLandTop, b.z}, b.size);
  for (const Spot& h : kHayBales)
    match::shape("HayBale", nullptr, eng::PrimitiveType::Cylinder, {2, 1.1f, 2}, kCentre + Vector3{h.x, kLandTop + 1, h.z},
                 Color::FromBytes(222, 190, 100))
        ->transform()
        .setEulerAngles({0, 0, 90});
  // The barn the chickens came from, on the left shore, its door to the lake.
  const Vector3 barn = kCentre + Vector3{-41, kLandTop, 8};
  match::shape("Barn", nullptr, eng::PrimitiveType::Cube, {10, 5, 7}, barn + Vector3{0, 2.5f, 0},
               Color::FromBytes(176, 52, 44));
  match::shape("BarnDoor", nullptr, eng::PrimitiveType::Cube, {0.2f, 3.4f, 3}, barn + Vector3{5.05f, 1.7f, 0},
               Color::FromBytes(240, 232, 214));
  for (float side : {-1.0f, 1.0f})
    match::shape("BarnRoof", nullptr, eng::PrimitiveType::Cube, {10.6f, 0.4f, 4.6f},
                 barn + Vector3{0, 6.1f, side * 1.75f}, Color::FromBytes(90, 70, 64))
        ->transform()
        .setEulerAngles({side * 32, 0, 0});
}

void buildYard() {
  // A green-blue lake, so the blue seat's stick and score stand out against it; swells on it.
  match::pattern(*f::ground("Lake", kCentre + Vector3{0, -0.6f, 0}, {200, 140}, kLake, f::kFloorOrder - 1),
                 "floorStripes", {200, 140}, 18);
  buildFarm();
  match::pattern(*f::ground("Yard", kCentre, {2 * kHalfWidth, 2 * kHalfDepth}, kGrass), "floorStripes");

  // The fence the chickens bump into, and the strips inside it where they are turned back.
  struct Side {
    const char* strip;
    Vector3 at, size;  // of the fence, from the centre
    Vector3 stripAt, stripSize;
  };
  const float w = 2 * kHalfWidth, d = 2 * kHalfDepth;
  const Side sides[] = {
      {"wallC_Trigger_Top", {0, 0, kHalfDepth}, {w + 0.5f, kFenceHeight, 0.5f}, {0, 0, kHalfDepth - kEdgeStrip / 2},
       {w, 3, kEdgeStrip}},
      {"wallC_Trigger_Down", {0, 0, -kHalfDepth}, {w + 0.5f, kFenceHeight, 0.5f},
       {0, 0, -kHalfDepth + kEdgeStrip / 2}, {w, 3, kEdgeStrip}},
      {"wallC_Trigger_Right", {kHalfWidth, 0, 0}, {0.5f, kFenceHeight, d}, {kHalfWidth - kEdgeStrip / 2, 0, 0},
       {kEdgeStrip, 3, d}},
      {"wallC_Trigger_Left", {-kHalfWidth, 0, 0}, {0.5f, kFenceHeight, d}, {-kHalfWidth + kEdgeStrip / 2, 0, 0},
       {kEdgeStrip, 3, d}},
  };
  for (const Side& s : sides) {
    f::box("wallCollider_", nullptr, kCentre + s.at + Vector3{0, kFenceHeight / 2, 0}, s.size, kFence,
           f::BoxKind::SeenSolid);
    f::box(s.strip, nullptr, kCentre + s.stripAt + Vector3{0, 1.5f, 0}, s.stripSize, Color::white(),
           f::BoxKind::Trigger);
  }
  // The yard's volume; nobody can leave it past the fence.
  f::box("ColSphere", nullptr, kCentre + Vector3{0, 4, 0}, {w + 1, 10, d + 1}, Color::white(), f::BoxKind::Trigger);
}

// Each colour's landing pad against the fence (Blue and Red along the near side, Green and
// Yellow along the far one, as the controls sit) and its boat moored beyond the fence:
// "Boat_<Colour>" holds them with the delivery zone and its release and score points.
f::CarrySeats buildBoats(std::array<eng::GameObject*, 4>& boats) {
  f::CarrySeats seats;
  for (size_t k = 0; k < 4; ++k) {
    const Corner& c = kCorners[k];
    const std::string colour(colorName(static_cast<PlayerColor>(k)));
    const Color paint = match::seatColor(static_cast<int>(k) + 1);
    const Color dark = paint * Color{0.75f, 0.75f, 0.75f, 1};
    eng::GameObject* boat = eng::GameObject::Create("Boat_" + colour);
    boats[k] = boat;
    eng::Transform* at = &boat->transform();
    buildJetty(*boat, c);
    const Vector3 pad = kCentre + Vector3{c.sx * kPadX, 0, c.sz * (kHalfDepth - kPad.y / 2 - 0.3f)};
    f::box("Pad", at, pad + Vector3{0, 0.02f, 0}, {kPad.x, 0.04f, kPad.y}, paint, f::BoxKind::Seen, f::kFloorOrder + 1);
    f::box("boatTrigger_" + colour, at, pad + Vector3{0, 1.5f, 0}, {kPad.x, 3, kPad.y}, Color::white(),
           f::BoxKind::Trigger);
    eng::GameObject* point = eng::GameObject::Create("ScorePoint_" + colour, at);
    point->transform().setPosition(pad);
    seats.scorePoints[k] = point;

    const Vector3 hull = kCentre + Vector3{c.sx * kPadX, -0.3f, c.sz * (kHalfDepth + 3.2f)};
    // A rough deck holds what lands on it; the gunwales are only seen.
    eng::GameObject* deck = f::box("Hull", at, hull, {6, 0.6f, 3.6f}, paint, f::BoxKind::SeenSolid, f::kFloorOrder + 1);
    deck->GetComponent<eng::BoxCollider>()->material().dynamicFriction = 1;
    for (float side : {-1.0f, 1.0f}) {
      f::box("Side", at, hull + Vector3{0, 0.6f, side * 1.7f}, {6, 0.8f, 0.2f}, dark, f::BoxKind::Seen);
      f::box("End", at, hull + Vector3{side * 2.9f, 0.6f, 0}, {0.2f, 0.8f, 3.6f}, dark, f::BoxKind::Seen);
    }
    // The thrown chicken appears two units up and lands across the hull.
    eng::GameObject* release = eng::GameObject::Create("ChickenReleasePoint_" + colour, at);
    release->transform().setPosition(hull + Vector3{-c.throwX * kThrowOffset, 0.3f, -c.throwZ * kThrowOffset});
    seats.releasePoints[k] = release;

    eng::GameObject* thrown = eng::GameObject::Create("ThrownChicken_" + colour);
    chickenLook(&thrown->transform(), 1.2f);
    chickenBody(*thrown, 1.2f, kThrownMass, 1);
    thrown->SetActive(false);
    seats.templates[k] = thrown;
  }
  return seats;
}

void buildChickens() {
  for (int i = 0; i < kChickens; ++i) {
    // Two loose rows across the middle of the yard.
    const float x = kCentre.x - 14 + 28.0f * static_cast<float>(i % 4) / 3 + (i < 4 ? 0 : 3);
    const float z = kCentre.z + (i < 4 ? -2.5f : 2.5f) + (i % 2 ? 1.0f : -1.0f);
    eng::GameObject* g = eng::GameObject::Create("Chicken_");
    g->tag = "Chickens_";
    g->transform().setPosition({x, 0, z});
    eng::Rigidbody* body = chickenBody(*g, 1.4f, kChickenMass, 0);
    body->setDrag(kChickenDrag);
    g->GetComponent<eng::BoxCollider>()->material().bounciness = 0.3f;
    auto* voice = g->AddComponent<eng::AudioSource>();
    voice->playOnAwake = false;
    auto* hen = g->AddComponent<ChickenController>();
    hen->isThisChicken = true;
    hen->isThisChicken_IdleSound = i % 2 == 0;
    hen->soccerPlayerForceFactor = kChickenForce;
    hen->m_Rigidbody = body;
    hen->st = voice;
    hen->sumoHitSumo = eng::AudioClip::named("punchSound2");
    hen->chickenIdleSound = eng::AudioClip::named("chickenIdleSound");
    hen->a = chickenLook(&g->transform(), 1.4f)->GetComponent<eng::Animator>();
  }
}
}  // namespace

void buildChicken(eng::Scene&) {
  buildYard();
  std::array<eng::GameObject*, 4> boats{};
  f::CarrySeats seats = buildBoats(boats);
  buildChickens();

  f::FrameSpec spec;
  spec.camera = kView;
  spec.players = {"Chicken_", kSeats, kMass, kDrag, kForce, &addCatcher};
  spec.scores = game::match::ScoreLabels::Sumo;
  spec.tip = "Catch the chickens and bring them to the boats!";
  spec.scoredText = "gets a chicken";
  spec.clockSeconds = kClockSeconds;
  spec.podium = kCentre;
  f::Frame frame = f::buildFrame(spec);
  game::match::GameController& gc = *frame.gc;
  seats.indicators = f::carryIcons(frame, "CHICKEN!");
  std::array<eng::GameObject*, 4> pawns{};
  for (size_t k = 0; k < 4; ++k) {
    auto* p = static_cast<ChickenController*>(frame.pawns[k]);
    eng::GameObject* carried = chickenLook(&p->transform(), 1.1f);
    carried->transform().setLocalPosition({0, 2.1f, 1.0f});
    p->chickenReleasePoints = f::wireCarry(*p, seats, *carried);
    pawns[k] = &p->gameObject();
  }
  for (eng::GameObject* g : eng::GameObject::FindGameObjectsWithTag("Chickens_"))
    g->GetComponent<ChickenController>()->GM = &gc;
  // Seat k: its joystick, its score panel, its boat and its catcher.
  f::setControls(frame, frame.scorePanels, {boats, pawns});
}

}  // namespace assets

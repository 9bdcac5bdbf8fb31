// The soccer pitch: ground and lines, both goals with their goal and out zones, the walls
// that keep the ball in play, the stands with the two sides' crowds, and the pickups.
#include <array>
#include <string>

#include "assets/scenes/kit/soccer_scene.h"
#include "engine/media/renderers.h"
#include "engine/media/texture.h"
#include "engine/physics/colliders.h"
#include "game/soccer/match/power_ups.h"
#include "game/soccer/match/sound.h"
#include "game/soccer/match/soccer_common.h"

namespace assets::soccer {

using eng::Color;
using eng::GameObject;
using eng::Vector3;

namespace {

// ---- the pitch's measures ----
constexpr float HalfWidth = 2.3f;      // side walls keep the play near x = 0
constexpr float EndWall = 13.5f;       // behind both goals
constexpr float WallHeight = 30;
constexpr float OutAbove = 5.8f;       // over the crossbar
constexpr float NetBack = 11.75f;      // |z| of the goals' back nets
constexpr float StandX = -10.4f;       // the stands' front step, well behind the far touch line

GameObject* box(const std::string& name, eng::Transform* parent, Vector3 pos, Vector3 size, const Color* color,
                bool collider, bool trigger = false) {
  GameObject* g = GameObject::Create(name, parent);
  g->transform().setLocalPosition(pos);
  if (collider) {
    auto* c = g->AddComponent<eng::BoxCollider>();
    c->size = size;
    c->isTrigger = trigger;
  }
  if (color) {
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->shape = eng::PrimitiveType::Cube;
    r->size = size;
    r->material().color = *color;
  }
  return g;
}

// One goal, modelled in its own unit frame: the parent's scale makes it 4.34 wide and
// 5.68 tall with its bottom on the ground; its depth points out of the pitch for both.
struct GoalSpec {
  const char* name;
  const char* trigger;
  Vector3 position, scale;
};
constexpr std::array<GoalSpec, 2> GoalSpecs = {{
    {"Kale_Blue", "blueGoalTrigger", {0, 3.18f, -10.5f}, {4.34f, 5, 4.705307f}},
    {"Kale_Red", "redGoalTrigger", {0, 3.18f, 10.39f}, {4.34f, 5, -4.705307f}},
}};

void buildGoal(const GoalSpec& s) {
  GameObject* goal = GameObject::Create(s.name);
  goal->transform().setPosition(s.position);
  goal->transform().setLocalScale(s.scale);
  eng::Transform* t = &goal->transform();
  const Color white{0.96f, 0.96f, 0.96f, 1}, net{0.9f, 0.9f, 0.95f, 0.35f};
  constexpr float midY = -0.068f, tall = 1.136f;
  box("PostLeft", t, {-0.5f, midY, 0}, {0.03f, tall, 0.03f}, &white, true);
  box("PostRight", t, {0.5f, midY, 0}, {0.03f, tall, 0.03f}, &white, true);
  box("Crossbar", t, {0, 0.5f, 0}, {1.03f, 0.026f, 0.03f}, &white, true)->tag = "kaleDirekUst";
  box("NetBack", t, {0, midY, -0.25f}, {1, tall, 0.01f}, &net, true);
  box("NetRoof", t, {0, 0.5f, -0.125f}, {1, 0.01f, 0.25f}, &net, true);
  box("NetLeft", t, {-0.5f, midY, -0.125f}, {0.01f, tall, 0.25f}, &net, true);
  box("NetRight", t, {0.5f, midY, -0.125f}, {0.01f, tall, 0.25f}, &net, true);
  box(std::string(s.name) + "Zone", t, {0, -0.1f, -0.14f}, {0.94f, 0.98f, 0.2f}, nullptr, true, true)->tag = s.trigger;
}

// Behind each goal: over the crossbar, and behind the back net.
void buildOutZone(const char* tag, float sign) {
  GameObject* zone = GameObject::Create(tag);
  zone->tag = tag;
  auto* above = zone->AddComponent<eng::BoxCollider>();
  above->isTrigger = true;
  float z0 = 10.45f, z1 = EndWall;
  above->size = {HalfWidth * 2, WallHeight, z1 - z0};
  above->center = {0, OutAbove + WallHeight * 0.5f, sign * (z0 + z1) * 0.5f};
  auto* behind = zone->AddComponent<eng::BoxCollider>();
  behind->isTrigger = true;
  behind->size = {HalfWidth * 2, OutAbove, z1 - NetBack};
  behind->center = {0, OutAbove * 0.5f, sign * (NetBack + z1) * 0.5f};
}

// A crowd: a row of spectators in the side's colour, placed by its anchor so that the
// crowd's own local position (which the bobbing moves) is the one the stands expect.
GameObject* buildCrowd(const char* name, Vector3 world, Vector3 local, Color shirt, int seed) {
  GameObject* anchor = GameObject::Create(std::string(name) + "Anchor");
  anchor->transform().setPosition(world - local);
  GameObject* crowd = GameObject::Create(name, &anchor->transform());
  crowd->transform().setLocalPosition(local);
  for (int i = 0; i < 9; ++i) {
    GameObject* fan = GameObject::Create("Fan", &crowd->transform());
    float dz = -4.4f + i * 1.1f, dy = ((i * 7 + seed) % 3) * 0.06f;
    fan->transform().setLocalPosition({0, dy, dz});
    auto* bodyR = fan->AddComponent<eng::MeshRenderer>();
    bodyR->shape = eng::PrimitiveType::Capsule;
    bodyR->size = {0.5f, 0.9f, 0.5f};
    bodyR->material().color = (i + seed) % 4 == 0 ? Color{1, 1, 1, 1} : shirt;
    GameObject* head = GameObject::Create("FanHead", &fan->transform());
    head->transform().setLocalPosition({0, 0.65f, 0});
    auto* h = head->AddComponent<eng::MeshRenderer>();
    h->shape = eng::PrimitiveType::Sphere;
    h->size = {0.38f, 0.38f, 0.38f};
    h->material().color = Color::FromBytes(230 - (i * 37 + seed * 11) % 90, 190 - (i * 23) % 80, 150 - (i * 13) % 70);
  }
  return crowd;
}

}  // namespace

void buildPitch() {
  // Ground and lines.
  GameObject* ground = GameObject::Create("Ground");
  ground->tag = "Ground";
  ground->transform().setPosition({0, -0.5f, 0});
  auto* gc = ground->AddComponent<eng::BoxCollider>();
  gc->size = {40, 1, 60};
  gc->material().dynamicFriction = 0.6f;
  // The field around the pitch is one wide slab drawn under everything else: its triangles are
  // so large that one of them can lie nearer a camera than the pitch, and the painter's sort
  // would lay it over the pitch's near half.
  const Color field = Color::FromBytes(48, 128, 46);
  box("Field", nullptr, {-30, -0.03f, 30}, {120, 0.02f, 120}, &field, false)->GetComponent<eng::MeshRenderer>()->sortingOrder = -1;
  const Color light = Color::FromBytes(66, 160, 60), dark = Color::FromBytes(54, 140, 50);
  for (int i = 0; i < 12; ++i)
    box("GrassStripe", nullptr, {0, 0.001f, -10.5f + 1.75f * (i + 0.5f)}, {5.6f, 0.002f, 1.75f}, i % 2 ? &dark : &light,
        false);
  const Color line{0.95f, 0.95f, 0.95f, 1};
  box("HalfwayLine", nullptr, {0, 0.005f, 0}, {5.6f, 0.01f, 0.1f}, &line, false);
  for (float s : {-1.0f, 1.0f}) {
    box("GoalLine", nullptr, {0, 0.005f, s * 10.45f}, {5.6f, 0.01f, 0.1f}, &line, false);
    box("BoxLine", nullptr, {0, 0.005f, s * 4.5f}, {5.6f, 0.01f, 0.06f}, &line, false);
  }
  for (float x : {-2.8f, 2.8f}) box("TouchLine", nullptr, {x, 0.005f, 0}, {0.1f, 0.01f, 21}, &line, false);

  // Goals, zones and walls.
  for (const GoalSpec& g : GoalSpecs) buildGoal(g);
  buildOutZone("blueAutTrigger", -1);
  buildOutZone("redAutTrigger", 1);
  for (float x : {-HalfWidth, HalfWidth}) box("SideWall", nullptr, {x, WallHeight * 0.5f, 0}, {0.2f, WallHeight, 30}, nullptr, true);
  for (float z : {-EndWall, EndWall}) box("EndWall", nullptr, {0, WallHeight * 0.5f, z}, {8, WallHeight, 0.2f}, nullptr, true);

  // Stands well back from the far touch line: the high view looks across the pitch's corner,
  // so a stand close to the line lies over half the picture; set back it is a strip at the top.
  const Color concrete = Color::FromBytes(120, 124, 134), seats = Color::FromBytes(70, 74, 88);
  for (int step = 0; step < 3; ++step)
    box("Stand", nullptr, {StandX - step * 1.4f, 0.35f + step * 0.6f, 0}, {1.4f, 0.7f + step * 1.2f, 22},
        step % 2 ? &seats : &concrete, false);
  const Color blue = Color::FromBytes(40, 90, 220), red = Color::FromBytes(220, 50, 40);
  // The crowds' local positions are the resting ends of their bobbing.
  buildCrowd("crowd1", {StandX, 1.35f, -5.2f}, {-7.6f, -12.22f, 14.9f}, blue, 1);
  buildCrowd("crowd1_1", {StandX - 1.4f, 2.0f, -5.2f}, {-8.490974f, -9.81f, 13.16f}, blue, 2);
  buildCrowd("crowd2", {StandX, 1.35f, 5.2f}, {-30.83f, -12.22f, 14.9f}, red, 3);
  buildCrowd("crowd2_1", {StandX - 1.4f, 2.0f, 5.2f}, {-8.39214f, -9.8f, 13.14205f}, red, 4);
}

// ---- power-up pickups ----

void buildPowerUpTemplates(GameObject& ball) {
  auto* spawner = ball.GetComponent<game::soccer::powerUps_>();
  if (!spawner) return;
  struct Kind {
    eng::Ref<GameObject> game::soccer::powerUps_::*field;
    const char* name;
    const char* family;
    Color mark;  // what it changes: ball white, heads skin, jumps sky, freeze ice, goals post
  };
  using P = game::soccer::powerUps_;
  const Color ballC{1, 1, 1, 1}, headC = Color::FromBytes(240, 200, 160), jumpC = Color::FromBytes(120, 200, 255),
              iceC = Color::FromBytes(200, 240, 255), goalC = Color::FromBytes(90, 90, 90);
  const Kind kinds[] = {
      {&P::YELLOWpowerupballBiggerObj, "YELLOWpowerupballBiggerObj", "yellow", ballC},
      {&P::YELLOWpowerupballSmallerObj, "YELLOWpowerupballSmallerObj", "yellow", ballC},
      {&P::GREENpowerupPlayerJumpIncrease, "GREENpowerupPlayerJumpIncrease", "green", jumpC},
      {&P::REDpowerupPlayerJumpDecrease, "REDpowerupPlayerJumpDecrease", "red", jumpC},
      {&P::REDpowerupPlayerOwnFreeze, "REDpowerupPlayerOwnFreeze", "red", iceC},
      {&P::GREENpowerupPlayerOppFreeze, "GREENpowerupPlayerOppFreeze", "green", iceC},
      {&P::GREENpowerupBasketOwnDecrease, "GREENpowerupBasketOwnDecrease", "green", goalC},
      {&P::REDpowerupBasketOppDecrease, "REDpowerupBasketOppDecrease", "red", goalC},
      {&P::GREENpowerupBasketOppIncrease, "GREENpowerupBasketOppIncrease", "green", goalC},
      {&P::REDpowerupBasketOwnIncrease, "REDpowerupBasketOwnIncrease", "red", goalC},
      {&P::REDpowerupHeadOppIncrease, "REDpowerupHeadOppIncrease", "red", headC},
      {&P::GREENpowerupHeadOwnIncrease, "GREENpowerupHeadOwnIncrease", "green", headC},
      {&P::GREENpowerupHeadOppDecrease, "GREENpowerupHeadOppDecrease", "green", headC},
      {&P::REDpowerupHeadOwnDecrease, "REDpowerupHeadOwnDecrease", "red", headC},
  };
  for (const Kind& k : kinds) {
    GameObject* g = GameObject::Create(k.name);
    g->transform().setLocalScale({0.8f, 0.8f, 0.8f});
    auto* c = g->AddComponent<eng::SphereCollider>();
    c->isTrigger = true;
    c->radius = 0.5f;
    auto* r = g->AddComponent<eng::MeshRenderer>();
    r->shape = eng::PrimitiveType::Sphere;
    std::string_view fam = k.family;
    r->material().color = fam == "yellow" ? Color{1, 0.85f, 0.1f, 1} : fam == "green" ? Color{0.2f, 0.8f, 0.3f, 1}
                                                                                      : Color{0.9f, 0.15f, 0.15f, 1};
    GameObject* mark = GameObject::Create("Mark", &g->transform());
    auto* mr = mark->AddComponent<eng::MeshRenderer>();
    mr->shape = eng::PrimitiveType::Cube;
    mr->size = {0.45f, 0.45f, 1.05f};
    mr->material().color = k.mark;
    g->AddComponent<game::soccer::powerUps_Taken>()->thisPowerUp = k.family;
    g->SetActive(false);
    spawner->*k.field = g;
  }
}

}  // namespace assets::soccer

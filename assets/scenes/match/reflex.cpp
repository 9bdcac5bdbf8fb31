// "Reflex": four fishers on the bank of a pond, each with a club and one button. A fish jumps
// now and then: a strike while the golden fish is up scores one, at the spiky one costs two.
// The highest score when the clock runs out wins.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "assets/scenes/kit/arena.h"
#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/match.h"
#include "assets/scenes/scenes.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/renderers.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/match/game_controller.h"
#include "game/minigames/onebutton/reflex_controller.h"

namespace assets {

namespace {
using eng::Color;
using eng::PrimitiveType;
using eng::Vector3;
using game::onebutton::ReflexController;

// ---- the pond: the fish rest under its middle and jump to y = 25 ----
constexpr Vector3 kPond{-116, 0, 4.9f};
constexpr float kPondRadius = 10;
constexpr float kBankRadius = 34;
constexpr float kFisherDistance = 13;  // from the pond's middle, on the far bank
constexpr float kFisherGap = 10;
constexpr int kFloorOrder = -2;

// ---- the fishers ----
constexpr Vector3 kBodySize{2.2f, 5.5f, 2.2f};
constexpr float kCharacterScale = 5.0f;
constexpr float kPodiumScale = 2.0f;
constexpr int kClockSeconds = 60;

// ---- the view ----
constexpr match::CameraSpec kView{
    .position = {-116, 38, -15}, .lookAt = {-116, 0, 13}, .fieldOfView = 56, .background = Color::FromBytes(150, 200, 240)};


// The i-th of n fishers on the far bank, spread evenly over the four seats' row.
Vector3 fisherSpot(int i, int n) {
  const float row = 3 * kFisherGap, step = n > 1 ? row / static_cast<float>(n - 1) : 0;
  return kPond + Vector3{step * static_cast<float>(i) - (n > 1 ? row / 2 : 0), 0, kFisherDistance};
}
Vector3 fisherSpot(int seat) { return fisherSpot(seat - 1, 4); }

// The set-up takes the seats nobody plays away after the scene is built: the fishers left
// spread over the bank again whenever their number changes.
class SpreadFishers : public eng::Behaviour {
  ENG_COMPONENT(SpreadFishers)
 public:
  std::array<eng::Ref<eng::GameObject>, 4> seats;
  void LateUpdate() override {
    int active = 0;
    for (const auto& s : seats) active += s && s->activeInHierarchy() ? 1 : 0;
    if (active == placed_) return;
    placed_ = active;
    int i = 0;
    for (const auto& s : seats)
      if (s && s->activeInHierarchy()) s->transform().setPosition(fisherSpot(i++, active));
  }

 private:
  int placed_ = 4;
};

// Meadow beyond the bank, out to the edges of the view.
constexpr arena::Stripes kMeadow{.size = {240, 200}, .stripes = 24, .base = Color::FromBytes(104, 156, 80),
                                 .stripe = Color::FromBytes(112, 166, 86)};

// ---- the pond's dressing, around its middle ----
struct Disc {
  const char* name;
  float radius, top;  // each a little above the last, so they never fight
  Color color;
};
// Shallow at the edge, deep in the middle; all in the fish's sorting order, so the water still
// hides a fish beneath it.
constexpr Disc kWaterTones[] = {{"Water", kPondRadius, 0.3f, Color::FromBytes(72, 152, 212)},
                                {"WaterMid", 7.6f, 0.36f, Color::FromBytes(46, 122, 196)},
                                {"WaterDeep", 4.6f, 0.42f, Color::FromBytes(30, 96, 176)}};
struct LilyPad {
  float x, z, size;
  bool flower;
};
constexpr LilyPad kLilyPads[] = {{-7.2f, -2.5f, 3.2f, true}, {-5.4f, -6.0f, 2.4f, false}, {6.7f, -4.2f, 3.4f, false},
                                 {7.9f, 0.8f, 2.6f, true},   {-7.9f, 2.8f, 2.2f, false}, {4.4f, -7.4f, 2.3f, false},
                                 {-2.2f, 8.0f, 2.0f, false}};
// Reed beds on the near shore's sides, clear of the fishers' bank.
struct Reeds {
  float x, z;
  int stems;
};
constexpr Reeds kReedBeds[] = {{-10.4f, -1.0f, 9}, {10.6f, -2.2f, 10}, {-6.4f, -8.6f, 7}, {9.8f, 4.6f, 6}, {3.8f, -10.6f, 4}};
// Rings that spread and fade: round the lily pads and where the fish come up.
struct Ripple {
  float x, z;
  float from, to;  // radius
  float period, phase;  // seconds, and where in its period it starts
};
constexpr Ripple kRipples[] = {{0, 0, 1, 5.5f, 3.2f, 0},       {0, 0, 1, 5.5f, 3.2f, 0.5f},   {-7.2f, -2.5f, 1.3f, 3, 2.6f, 0.3f},
                               {6.8f, -4.2f, 1.4f, 3.2f, 2.9f, 0.7f}, {7.9f, 0.6f, 1, 2.6f, 2.4f, 0.1f}, {-2.5f, -6, 0.6f, 2.4f, 2.2f, 0.55f},
                               {3.4f, 4.2f, 0.6f, 2.2f, 2.0f, 0.85f}};
constexpr int kRipplePoints = 40;
constexpr float kRippleAlpha = 0.85f;
// Trees and bushes on the meadow at the sides, between the players' buttons.
struct Tree {
  float x, z, size;
};
constexpr Tree kTrees[] = {{-27, 4, 1.2f}, {-24, 14, 1.0f}, {28, 7, 1.3f}, {24, 17, 0.9f}, {-30, 22, 1.1f}, {31, 24, 1.0f}};
constexpr Tree kBushes[] = {{-18, -3, 1.0f}, {-21, 9, 0.8f}, {19, -1, 1.1f}, {20, 11, 0.8f}, {-14, 24, 0.9f}, {15, 25, 0.9f}};

eng::GameObject* pondPart(eng::Transform& parent, const PartSpec& part, int order) {
  eng::GameObject* g = addPart(parent, part);
  g->GetComponent<eng::MeshRenderer>()->sortingOrder = order;
  return g;
}

void buildLilyPads(eng::Transform& pond) {
  for (const LilyPad& l : kLilyPads) {
    const Vector3 at{l.x, 0.46f, l.z};
    addPart(pond, {"LilyPad", PrimitiveType::Cylinder, {l.size, 0.06f, l.size * 0.9f}, at, {0, 40 * l.x, 0},
                   Color::FromBytes(64, 146, 62)});
    addPart(pond, {"LilyPadVein", PrimitiveType::Cube, {l.size * 0.46f, 0.08f, 0.1f}, at + Vector3{l.size * 0.2f, 0, 0},
                   {0, 40 * l.x, 0}, Color::FromBytes(96, 178, 84)});
    if (!l.flower) continue;
    for (int i = 0; i < 5; ++i) {
      const float a = 2 * eng::Mathf::PI * static_cast<float>(i) / 5;
      addPart(pond, {"LilyPetal", PrimitiveType::Sphere, {0.55f, 0.3f, 0.3f},
                     at + Vector3{0.3f * std::cos(a), 0.18f, 0.3f * std::sin(a)}, {0, -a * eng::Mathf::Rad2Deg, 20},
                     Color::FromBytes(250, 170, 205)});
    }
    addPart(pond, {"LilyHeart", PrimitiveType::Sphere, {0.3f, 0.3f, 0.3f}, at + Vector3{0, 0.3f, 0}, {},
                   Color::FromBytes(255, 220, 80)});
  }
}

void buildReeds(eng::Transform& pond) {
  for (const Reeds& bed : kReedBeds)
    for (int i = 0; i < bed.stems; ++i) {
      // Spread along the shore, each its own height and lean.
      const float k = static_cast<float>(i) - static_cast<float>(bed.stems - 1) / 2;
      const float height = 4.2f + 0.9f * std::sin(1.7f * k + bed.x);
      const Vector3 base{bed.x + 0.45f * k, 0, bed.z + 0.5f * std::sin(2.3f * k)};
      const Vector3 lean{8 * std::sin(1.3f * k), 0, 10 * std::cos(0.9f * k)};
      eng::GameObject* reed = eng::GameObject::Create("Reed", &pond);
      reed->transform().setLocalPosition(base);
      reed->transform().setLocalEulerAngles(lean);
      addPart(reed->transform(), {"ReedStem", PrimitiveType::Cylinder, {0.22f, height / 2, 0.22f}, {0, height / 2, 0},
                                  {}, Color::FromBytes(96, 150, 64)});
      if (i % 2 == 0)
        addPart(reed->transform(), {"ReedHead", PrimitiveType::Capsule, {0.46f, 0.7f, 0.46f}, {0, height - 0.3f, 0},
                                    {}, Color::FromBytes(120, 76, 44)});
      else
        addPart(reed->transform(), {"ReedLeaf", PrimitiveType::Cube, {0.1f, height * 0.7f, 0.42f},
                                    {0.15f, height * 0.35f, 0}, {0, 0, -14}, Color::FromBytes(110, 168, 70)});
    }
}

// Pebbles round the shore, a little apart.
void buildShoreStones(eng::Transform& pond) {
  constexpr int kStones = 26;
  for (int i = 0; i < kStones; ++i) {
    const float a = 2 * eng::Mathf::PI * (static_cast<float>(i) + 0.3f * std::sin(3.0f * static_cast<float>(i))) / kStones;
    const float r = kPondRadius + 0.7f + 0.35f * std::sin(5.0f * static_cast<float>(i));
    const float size = 0.7f + 0.35f * std::fabs(std::sin(2.1f * static_cast<float>(i)));
    addPart(pond, {"ShoreStone", PrimitiveType::Sphere, {size, 0.45f * size, 0.8f * size},
                   {r * std::cos(a), 0.2f, r * std::sin(a)}, {0, a * eng::Mathf::Rad2Deg, 0},
                   i % 3 == 0 ? Color::FromBytes(150, 146, 138) : Color::FromBytes(178, 172, 160)});
  }
}

void buildRipples(eng::Transform& pond) {
  eng::GameObject* ripples = eng::GameObject::Create("Ripples", &pond);
  std::vector<Vector3> circle;
  for (int i = 0; i < kRipplePoints; ++i) {
    const float a = 2 * eng::Mathf::PI * static_cast<float>(i) / kRipplePoints;
    circle.push_back({std::cos(a), 0, std::sin(a)});
  }
  for (const Ripple& r : kRipples) {
    eng::GameObject* ring = eng::GameObject::Create("Ripple", &ripples->transform());
    ring->transform().setLocalPosition({r.x, 0.5f, r.z});
    auto* line = ring->AddComponent<eng::LineRenderer>();
    line->useWorldSpace = false;
    line->loop = true;
    line->startWidth = line->endWidth = 0.2f;
    line->SetPositions(circle);
  }
  // Each ring spreads from its first radius to its last while it fades, and starts again.
  auto* a = ripples->AddComponent<eng::Animator>();
  a->poseDriver = [](eng::Animator& anim, float) {
    const float t = eng::Time::time();
    const eng::Transform& all = anim.transform();
    for (int i = 0; i < all.childCount() && i < static_cast<int>(std::size(kRipples)); ++i) {
      const Ripple& r = kRipples[static_cast<size_t>(i)];
      eng::Transform& ring = *all.GetChild(i);
      const float phase = eng::Mathf::Repeat(t / r.period + r.phase, 1);
      const float radius = r.from + (r.to - r.from) * phase;
      ring.setLocalScale({radius, 1, radius});
      if (auto* line = ring.gameObject().GetComponent<eng::LineRenderer>())
        line->startColor = line->endColor = Color{0.86f, 0.94f, 1, kRippleAlpha * (1 - phase) * std::min(1.0f, 6 * phase)};
    }
  };
}

void buildMeadowPlants() {
  for (const Tree& t : kTrees) match::tree(kPond + Vector3{t.x, 0, t.z}, t.size);
  for (const Tree& b : kBushes) match::bush(kPond + Vector3{b.x, 0, b.z}, b.size);
}

void buildPond() {
  arena::stripedGround("Meadow", kPond + Vector3{0, -1, 20}, kMeadow);
  eng::GameObject* pond = eng::GameObject::Create("Pond");
  pond->transform().setPosition(kPond);
  eng::GameObject* bank = pondPart(pond->transform(), {"Bank", PrimitiveType::Cylinder, {2 * kBankRadius, 1, 2 * kBankRadius},
                                                       {0, -0.5f, 0}, {}, Color::FromBytes(120, 170, 90)},
                                   kFloorOrder - 1);
  auto* ground = bank->AddComponent<eng::CylinderCollider>();
  ground->radius = kBankRadius;
  ground->height = 1;
  pondPart(pond->transform(), {"Shore", PrimitiveType::Cylinder, {2 * kPondRadius + 2.4f, 0.3f, 2 * kPondRadius + 2.4f},
                               {0, 0.05f, 0}, {}, Color::FromBytes(220, 200, 150)},
           kFloorOrder);
  // The water hides the fish that rest beneath it.
  for (const Disc& d : kWaterTones)
    addPart(pond->transform(), {d.name, PrimitiveType::Cylinder, {2 * d.radius, d.top + 0.1f, 2 * d.radius},
                                {0, (d.top - 0.1f) / 2, 0}, {}, d.color});
  buildShoreStones(pond->transform());
  buildLilyPads(pond->transform());
  buildReeds(pond->transform());
  buildRipples(pond->transform());
  buildMeadowPlants();
}

struct FishLook {
  const char* name;
  const char* model;
  Color body, fins;
  bool spikes;
};
constexpr FishLook kGoodFish{"goodFish_", "goodFish_Model", Color::FromBytes(255, 180, 30), Color::FromBytes(255, 120, 20), false};
constexpr FishLook kBadFish{"badFish_", "badFish_Model", Color::FromBytes(120, 40, 150), Color::FromBytes(230, 30, 40), true};

// A fish resting under the water; the match controller makes it jump.
std::pair<eng::GameObject*, eng::GameObject*> buildFish(const FishLook& look) {
  eng::GameObject* fish = eng::GameObject::Create(look.name);
  fish->transform().setPosition({-116, -15, 4.9f});
  eng::GameObject* model = eng::GameObject::Create(look.model, &fish->transform());
  addPart(model->transform(), {"FishBody", PrimitiveType::Sphere, {6.5f, 3, 2.2f}, {}, {}, look.body});
  addPart(model->transform(), {"FishTail", PrimitiveType::Cube, {0.4f, 2.6f, 2.6f}, {-3.6f, 0, 0}, {45, 0, 0}, look.fins});
  addPart(model->transform(), {"FishFin", PrimitiveType::Cube, {1.8f, 1.2f, 0.3f}, {0.2f, 1.5f, 0}, {0, 0, -20}, look.fins});
  for (float z : {-1.0f, 1.0f})
    addPart(model->transform(), {"FishEye", PrimitiveType::Sphere, {0.6f, 0.6f, 0.3f}, {2.2f, 0.5f, z}, {}, Color::white()});
  if (look.spikes)
    for (int i = 0; i < 5; ++i)
      addPart(model->transform(), {"FishSpike", PrimitiveType::Cube, {0.35f, 1.4f, 0.35f},
                                   {-1.6f + 0.8f * static_cast<float>(i), 1.6f, 0}, {0, 0, -25}, look.fins});
  return {fish, model};
}

ReflexController* buildFisher(int seat, game::match::GameController& gc,
                              const std::shared_ptr<eng::PhysicMaterial>& grip) {
  const std::string name = "Reflex_" + std::to_string(seat);
  eng::GameObject* pawn = eng::GameObject::Create(name);
  pawn->transform().setPosition(fisherSpot(seat));
  pawn->transform().setEulerAngles({0, 180, 0});  // facing the pond
  auto* body = pawn->AddComponent<eng::Rigidbody>();
  body->setFreezeRotation(true);
  auto* box = pawn->AddComponent<eng::BoxCollider>();
  box->size = kBodySize;
  box->center = {0, kBodySize.y / 2, 0};

  auto* fisher = pawn->AddComponent<ReflexController>();
  match::fillPawn(*fisher, seat, gc, body);
  fisher->pm = grip;

  // The character stands in the scene with its club; the strike swings it forward.
  eng::GameObject* character = buildCharacter(&pawn->transform(), seat, kCharacterScale);
  match::addCharacterAnimator(*character);
  fisher->a = character->GetComponent<eng::Animator>();
  if (eng::Transform* chest = character->transform().Find("Hips_jnt/Spine_jnt/Spine_jnt 1/Chest_jnt"))
    addPart(*chest, {"Club", PrimitiveType::Cylinder, {0.09f, 0.45f, 0.09f}, {0.3f, 0.18f, 0.28f}, {60, 0, 0},
                     Color::FromBytes(120, 80, 40)});
  // A mat in the seat's colour under each fisher.
  addPart(pawn->transform(), {"FisherMat", PrimitiveType::Cylinder, {4.5f, 0.08f, 4.5f}, {0, 0.05f, 0}, {},
                              match::seatColor(seat)})
      ->GetComponent<eng::MeshRenderer>()->sortingOrder = kFloorOrder + 1;
  eng::GameObject* tag = eng::GameObject::Create("Floatag", &pawn->transform());
  tag->AddComponent<eng::FloatingTextFollower>()->worldOffset = {0, kBodySize.y + 2.2f, 0};
  return fisher;
}
}  // namespace

void buildReflex(eng::Scene&) {
  match::SceneObject scene = match::buildSceneObject();
  game::match::GameController& gc = *scene.controller;
  gc._321Mode = true;
  gc.isThisGameContainsTimeEnd = true;
  gc.gameTime = kClockSeconds;

  match::buildMatchCamera(gc, kView);
  buildPond();
  auto [good, goodModel] = buildFish(kGoodFish);
  auto [bad, badModel] = buildFish(kBadFish);
  gc.goodFish_ = good;
  gc.goodFish_Model = goodModel;
  gc.badFish_ = bad;
  gc.badFish_Model = badModel;

  auto grip = std::make_shared<eng::PhysicMaterial>("FisherGrip");
  grip->dynamicFriction = 1;
  std::array<eng::Behaviour*, 4> pawns{};
  std::array<eng::GameObject*, 4> objects{};
  game::match::PawnRef<ReflexController>* fields[] = {&gc.Reflex_1C, &gc.Reflex_2C, &gc.Reflex_3C, &gc.Reflex_4C};
  for (int seat = 1; seat <= 4; ++seat) {
    ReflexController* fisher = buildFisher(seat, gc, grip);
    *fields[seat - 1] = fisher;
    pawns[static_cast<size_t>(seat - 1)] = fisher;
    objects[static_cast<size_t>(seat - 1)] = &fisher->gameObject();
    gc.startIndicators.emplace_back(match::startIndicator(seat, fisher->transform()));
  }
  auto* spread = eng::GameObject::Create("FisherRow")->AddComponent<SpreadFishers>();
  for (size_t k = 0; k < objects.size(); ++k) spread->seats[k] = objects[k];
  buildHatTemplates(nullptr, kCharacterScale);
  match::placePodium(kPond + Vector3{0, 0, kFisherDistance}, 180, kPodiumScale);

  eng::GameObject* ui = match::buildUIRoot();
  match::HudOptions hud;
  hud.scoreLabels = game::match::ScoreLabels::Reflex;
  hud.tip = "Strike the golden fish, never the spiky one!";
  match::buildHud(ui->transform(), gc, hud);
  match::linkScorePanels(ui->transform(), objects);
  match::buildOneButtonControls(ui->transform(), gc, pawns, gc.SumoObjects);
  for (size_t i = 0; i < pawns.size(); ++i)
    static_cast<ReflexController*>(pawns[i])->tankControlButton = gc.SumoObjects[2 * i];
  match::pairControlsWithPawns(gc.SumoObjects, objects);
  match::buildEndPanel(ui->transform(), gc, *scene.rewarded);
  match::buildPausePanels(ui->transform(), gc, *scene.rewarded);
}

}  // namespace assets

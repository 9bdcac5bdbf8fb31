/*
 * Assembles the parts that a scene of walking thieves needs around a FamilyScene record, which its
 * functions fill and pass along. beginScene comes first, since buildThief and addThiefController
 * write through the gc pointer it sets. Each thief is then registered by seat twice, in the
 * controller and in f.thieves. finishScene goes last: it reads that array and f.homes, which the
 * caller fills, to wire the HUD, joysticks and seat objects. Seats count from 1 in calls and
 * object names but from 0 in the arrays. The shape helpers at the top need no FamilyScene.
 */
#include "assets/scenes/kit/steal_family.h"

#include <cmath>
#include <vector>

#include "assets/scenes/kit/character.h"
#include "assets/scenes/kit/joystick.h"
#include "assets/scenes/kit/ui_build.h"
#include "engine/media/animator.h"
#include "engine/media/audio.h"
#include "engine/media/particles.h"
#include "engine/physics/physics.h"
#include "engine/ui/floating_text.h"
#include "game/core/players.h"
#include "game/match/game_controller.h"
#include "game/minigames/joystick/steal_controller.h"

namespace assets::steal {

using eng::Color;
using eng::Vector3;

namespace {
constexpr Vector3 kBodySize{2.4f, 4.4f, 2.4f};  // for the family's character scale
constexpr float kLoadAbove = 0.8f;
constexpr float kMass = 1;
constexpr float kPodiumScale = 1.6f;
constexpr float kHop = 0.35f;  // a standing figure's jump, in its own units
constexpr float kJumpRate = 9;
constexpr float kTagLift = 0.7f;  // of the load's height, towards the top of the screen

// The pawn's clips, by the sound recipes that play them.
struct ClipSpec {
  // A pointer to member lets one loop fill differently named clip fields, so another clip needs
  // only another row in kClips.
  std::shared_ptr<eng::AudioClip> StealController::*field;
  const char* recipe;
};
constexpr ClipSpec kClips[] = {
    {&StealController::sumoHitSumo, "punchSound1"},
    {&StealController::sumoWalkSound, "sumoWalkSound"},
    {&StealController::scoreSumoSound, "scoreSumoSound"},
    {&StealController::hitHurtSound, "hitHurtSound"},
    {&StealController::scoreSoccerWistleSound, "scoreSoccerWistleSound"},
    {&StealController::scoreSoccerWistleEndSound, "scoreSoccerWistleEndSound"},
    {&StealController::scoreGoalNetSound, "scoreGoalNetSound"},
    {&StealController::cashSound, "cashSound"},
    {&StealController::coinSpending, "Coin_spending"},
    {&StealController::popSound, "popSound"},
    {&StealController::takeWoodSound, "takeWoodSound"},
    {&StealController::fireIncreaseSound, "fireIncreaseSound"},
};

using Field = eng::Ref<eng::GameObject> StealController::*;
// The order is blue, red, green, yellow. setScorePoints pairs entry i with points[i], so a
// caller's array must follow the same order.
constexpr std::array<Field, 4> kPointFields = {&StealController::blueScorePoint, &StealController::redScorePoint,
                                               &StealController::greenScorePoint, &StealController::yellowScorePoint};
// finishScene stores the badge of seat i + 1 through entry i, so this order must stay in step with
// the seats.
constexpr std::array<Field, 4> kIndicatorFields = {
    &StealController::blueScoreIndicator, &StealController::redScoreIndicator, &StealController::greenScoreIndicator,
    &StealController::yellowScoreIndicator};

// Seat 1 becomes colour value 0. Seat 0 would cast -1 to the enum, so callers pass 1 to 4.
std::string colourOf(int seat) { return std::string(colorName(static_cast<PlayerColor>(seat - 1))); }
}  // namespace

// ---- shapes -------------------------------------------------------------------------------------------------

eng::GameObject* slab(const std::string& name, Vector3 centre, eng::Vector2 size, int layer, Color color, bool solid) {
  constexpr float kDepth = 1;
  // Only the top face matters: layer 2 has its top at 0.04, its centre at -0.46 and draw order -6.
  // centre.y is ignored. Layer 6 would reach kMarkOrder and no longer draw below the ground marks,
  // so layers stay under 6.
  const float top = 0.02f * static_cast<float>(layer);
  eng::GameObject* g = shape(name, nullptr, eng::PrimitiveType::Cube, {size.x, kDepth, size.y},
                             {centre.x, top - kDepth / 2, centre.z}, color, kFloorOrder + layer);
  if (solid) {
    auto* box = g->AddComponent<eng::BoxCollider>();
    box->size = {size.x, kDepth, size.y};
    box->material().dynamicFriction = 0.3f;
  }
  return g;
}

eng::GameObject* wall(const std::string& name, Vector3 centre, Vector3 size, Color color) {
  // centre.y is ignored: half the height is used instead, which puts the bottom face at y = 0.
  eng::GameObject* g = shape(name, nullptr, eng::PrimitiveType::Cube, size, {centre.x, size.y / 2, centre.z}, color);
  auto* box = g->AddComponent<eng::BoxCollider>();
  box->size = size;
  box->material().dynamicFriction = 0;
  return g;
}

void fenceIn(float minX, float maxX, float minZ, float maxZ, float height, Color color) {
  constexpr float kThick = 1;
  const float cx = (minX + maxX) / 2, cz = (minZ + maxZ) / 2;
  // The extra thickness closes the corners. With x bounds of -10 and 10 the width is 21, reaching
  // from -10.5 to 10.5, the outer faces of the side walls. Walls are centred on the bounds, so the
  // free space ends half a unit inside them, at 9.5.
  const float w = maxX - minX + kThick, d = maxZ - minZ + kThick;
  wall("Fence_South", {cx, 0, minZ}, {w, height, kThick}, color);
  wall("Fence_North", {cx, 0, maxZ}, {w, height, kThick}, color);
  wall("Fence_West", {minX, 0, cz}, {kThick, height, d}, color);
  wall("Fence_East", {maxX, 0, cz}, {kThick, height, d}, color);
}

eng::GameObject* buildCar(const std::string& name, eng::Transform* parent, Color paint) {
  constexpr Vector3 kCar{3.2f, 2, 6.4f};
  const Color glass = Color::FromBytes(150, 200, 230);
  const Color tyre = Color::FromBytes(30, 30, 34);
  eng::GameObject* car = eng::GameObject::Create(name, parent);
  shape("Body", &car->transform(), eng::PrimitiveType::Cube, {kCar.x, 1.1f, kCar.z}, {0, 0.95f, 0}, paint);
  shape("Cabin", &car->transform(), eng::PrimitiveType::Cube, {kCar.x * 0.9f, 0.9f, kCar.z * 0.5f}, {0, 1.9f, 0.5f},
        glass);
  shape("Bonnet", &car->transform(), eng::PrimitiveType::Cube, {kCar.x * 0.96f, 0.2f, 0.6f},
        {0, 1.2f, -kCar.z / 2 + 0.2f}, Color::FromBytes(250, 240, 170));
  // The signs place one wheel at each corner, 1.6 to the side and about 2.05 along z. A cylinder's
  // axis is upright by default, and the quarter turn about z lays it along x as an axle.
  for (float x : {-1.0f, 1.0f})
    for (float z : {-1.0f, 1.0f})
      shape("Wheel", &car->transform(), eng::PrimitiveType::Cylinder, {0.9f, 0.5f, 0.9f},
            {x * kCar.x / 2, 0.45f, z * kCar.z * 0.32f}, tyre)
          ->transform()
          .setLocalEulerAngles({0, 0, 90});
  // One trigger on the root moves with the whole car. It spans y from 0 to 2, so the cabin's roof
  // at 2.35 stands a little above it.
  triggerBox(*car, kCar, {0, kCar.y / 2, 0});
  return car;
}

eng::BoxCollider* triggerBox(eng::GameObject& g, Vector3 size, Vector3 centre) {
  auto* box = g.AddComponent<eng::BoxCollider>();
  box->size = size;
  box->center = centre;
  box->isTrigger = true;
  return box;
}

eng::GameObject* playArea(Vector3 centre, Vector3 size) {
  eng::GameObject* g = eng::GameObject::Create("ColSphere");
  // The trigger's own centre stays at zero, so the object's position is the middle of the area.
  g->transform().setPosition(centre);
  triggerBox(*g, size);
  return g;
}

eng::GameObject* standingFigure(const std::string& name, eng::Transform* parent, float scale) {
  eng::GameObject* figure = buildCharacter(parent, 0, scale);
  figure->name = name;
  // The figure itself walks, so its pose moves only what it holds: a hop while "Jump_b", a
  // lean while walking.
  struct Part {
    eng::Ref<eng::Transform> t;
    Vector3 base;
  };
  // Rest positions are recorded once, here. A child added to the figure later is not in this list
  // and will not hop with the rest.
  std::vector<Part> parts;
  for (eng::Transform* child : figure->transform().children()) parts.push_back({child, child->localPosition()});
  auto* a = figure->AddComponent<eng::Animator>();
  // The lambda owns a copy of the list, because the driver runs long after this function has
  // returned. Each position is set from its base, not added to, so the offset can't build up, and
  // a lift of 0 puts the parts back.
  a->poseDriver = [parts](eng::Animator& anim, float) {
    // The absolute value turns the sine into a row of bounces, one about every 0.35 seconds (pi /
    // 9). The clock is shared, so figures that jump together rise in step.
    const float lift = anim.GetBool("Jump_b") ? kHop * std::fabs(std::sin(eng::Time::time() * kJumpRate)) : 0;
    for (const Part& p : parts)
      if (p.t) p.t->setLocalPosition(p.base + Vector3{0, lift, 0});
  };
  return figure;
}

// ---- the scene's start --------------------------------------------------------------------------------------

FamilyScene beginScene(const match::CameraSpec& camera, int clockSeconds) {
  FamilyScene f;
  f.scene = match::buildSceneObject();
  f.gc = f.scene.controller;
  f.gc->_321Mode = true;
  f.gc->isThisGameContainsTimeEnd = true;
  f.gc->gameTime = clockSeconds;
  match::buildMatchCamera(*f.gc, camera);
  return f;
}

// ---- the thieves -------------------------------------------------------------------------------------------------

StealController* addThiefController(FamilyScene& f, eng::GameObject& pawn, int seat) {
  auto* voice = pawn.AddComponent<eng::AudioSource>();
  voice->playOnAwake = false;
  auto* thief = pawn.AddComponent<StealController>();
  thief->GM = f.gc;
  thief->tankName = pawn.name;
  thief->thisPlayerColor = colourOf(seat);
  thief->m_Rigidbody = pawn.GetComponent<eng::Rigidbody>();
  thief->st = voice;
  thief->soccerPlayerForceFactor = kThiefForce;
  thief->sumoGuyScale = Vector3::one() * f.characterScale;
  for (const ClipSpec& c : kClips) thief->*c.field = eng::AudioClip::named(c.recipe);

  // The player's name floats over the pawn.
  match::addNameTag(pawn.transform(), loadHeight(f) + 1.5f, kTagLift * loadHeight(f));

  // The controller has a separate field for each seat, so their addresses are listed in seat order
  // to be picked by index.
  game::match::PawnRef<StealController>* fields[] = {&f.gc->Steal_1C, &f.gc->Steal_2C, &f.gc->Steal_3C,
                                                     &f.gc->Steal_4C};
  *fields[seat - 1] = thief;
  f.thieves[static_cast<size_t>(seat - 1)] = thief;
  return thief;
}

// Body height plus the gap, scaled to the scene: 5.2 at the family's scale of 4, and 2.6 at a
// scale of 2. The name tag hangs 1.5 higher, at 6.7 and 4.1.
float loadHeight(const FamilyScene& f) { return (kBodySize.y + kLoadAbove) * f.characterScale / kCharacterScale; }

StealController* buildThief(FamilyScene& f, int seat, Vector3 at, float facing) {
  // Ratio to the scale that kBodySize was measured for. A scene scale of 2 gives 0.5 and a box of
  // 1.2 by 2.2 by 1.2.
  const float k = f.characterScale / kCharacterScale;
  const Vector3 size = kBodySize * k;
  eng::GameObject* pawn = match::pawnObject("Steal_" + std::to_string(seat), at, facing, {kMass, kThiefDrag, size, 0});
  StealController* thief = addThiefController(f, *pawn, seat);
  match::addCharacterTemplate(*thief, seat);
  match::addSeatMarks(*thief, seat, {.discDiameter = size.x * 2.7f, .discOrder = kMarkOrder, .puffSize = 0.5f * k});
  // Appended in the order of the calls, not placed by seat.
  f.gc->startIndicators.emplace_back(match::buildStartIndicator(seat, at));
  return thief;
}

// Reaches only the thieves that exist at the time of the call, so it belongs after the last of
// them is built. Empty seats are skipped.
void setScorePoints(FamilyScene& f, const std::array<eng::GameObject*, 4>& points) {
  for (StealController* t : f.thieves)
    if (t)
      for (size_t i = 0; i < points.size(); ++i) t->*kPointFields[i] = points[i];
}

// ---- the match furniture -------------------------------------------------------------------------------------------

void finishScene(FamilyScene& f, const Finish& o) {
  GameController& gc = *f.gc;
  // The characters' size in the world: the pawn's scale times the character's.
  float worldScale = f.characterScale;
  // Seat 1's pawn stands for all of them. With that seat empty, the character scale is used alone.
  if (const StealController* t = f.thieves[0]) worldScale *= t->transform().lossyScale().x;
  buildHatTemplates(nullptr, worldScale);
  match::placePodium(o.podium, o.podiumFacing, kPodiumScale);

  eng::GameObject* ui = match::buildUIRoot();
  match::HudOptions hud;
  hud.scoreLabels = game::match::ScoreLabels::Sumo;
  hud.tip = o.tip;
  hud.scoredText = o.scoredText;
  match::buildHud(ui->transform(), gc, hud);

  std::array<game::joystick::JoystickPawn*, 4> pawns{};
  for (size_t i = 0; i < 4; ++i) pawns[i] = f.thieves[i];
  const std::array<JoystickSeat, 4> sticks = buildJoystickControls(ui->transform(), gc, pawns);
  std::array<eng::GameObject*, 4> joysticks{}, panels{};
  for (int seat = 1; seat <= 4; ++seat) {
    const size_t i = static_cast<size_t>(seat - 1);
    const JoystickSeat& js = sticks[i];
    linkCaption(js);
    joysticks[i] = js.joystick;
    // Deaths here come and go every few seconds and nothing gives a dimmed control back, so
    // the joystick is no control to dim.
    if (StealController* t = f.thieves[i]) t->tankControlButton = nullptr;
    // Looked up by name, so the panel has to exist by now. If none is found, the seat gets no
    // badge and its indicator fields stay null.
    panels[i] = eng::GameObject::Find("ScorePanel_" + std::to_string(seat));
    // The load indicator beside the seat's score, shown while the seat carries.
    eng::GameObject* indicator = nullptr;
    if (panels[i]) indicator = match::scoreBadge(*panels[i], "LoadIndicator_" + std::to_string(seat), o.loadIcon);
    // Every thief holds the badges of all four seats, not just its own.
    for (StealController* t : f.thieves)
      if (t) t->*kIndicatorFields[i] = indicator;
  }
  // The positions in SumoObjects carry meaning, so the list must be empty before this and the
  // three loops must keep their order. Seat 3 (i = 2) gets its joystick at 4, panel at 5, pawn at
  // 10 and home at 14.
  for (size_t i = 0; i < 4; ++i) {
    gc.SumoObjects.emplace_back(joysticks[i]);
    gc.SumoObjects.emplace_back(panels[i]);
  }
  // An empty seat still adds a null entry. Skipping it would shift every later pawn and home to
  // another seat's position.
  for (StealController* t : f.thieves) gc.SumoObjects.emplace_back(t ? &t->gameObject() : nullptr);
  for (eng::GameObject* home : f.homes) gc.SumoObjects.emplace_back(home);

  match::buildEndPanel(ui->transform(), gc, *f.scene.rewarded);
  match::buildPausePanels(ui->transform(), gc, *f.scene.rewarded);
}

}  // namespace assets::steal
